// What the windows draw, print, copy and export, compared with the records
// they claim to show: plot points and SD bars found by their concentration,
// the exported SVG's standards, the PDF's rows against the CSV rows of the
// same ID, the wells column of a copied table. Expected values come from the
// way the fixtures were built (a hand calculation), not from the program.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <qcustomplot.h>

#include <cmath>
#include <map>

#include "AssayWindowFixture.h"
#include "assay/Export.h"
#include "report/CurvePlot.h"
#include "report/Report.h"
#include "report/ResultsView.h"
#include "desktop/TPlateWindow.h"
#include "desktop/TResultsWindow.h"

namespace Titrelle {
namespace {

using GuiTesting::AssayWindowTest;
using GuiTesting::ExampleSession;
using GuiTesting::PdfText;
using GuiTesting::Slurp;

// ---------------------------------------------------------------------------
// A plate built by hand: five standard levels in triplicate, one column a
// level, the columns in the order S3 S1 S5 S2 S4 so that neither the layout
// nor the level numbers run with the concentration. Each level's wells read
// mean - d, mean, mean + d, so its mean is `mean` and its SD is d exactly;
// every level has a different d.

struct TLevel {
  int Level;
  double Nominal, Mean, Delta;
};

// Rising: the response grows with the concentration.
const TLevel RisingLevels[] = {{1, 1000.0, 2.40, 0.150},
                               {2, 200.0, 1.80, 0.080},
                               {3, 40.0, 0.90, 0.050},
                               {4, 8.0, 0.30, 0.020},
                               {5, 1.6, 0.10, 0.005}};
const int ColumnLevels[] = {3, 1, 5, 2, 4};

struct TPlotCase {
  const char* Name;
  bool Falling;   // responses mirrored: 2.5 - mean
  int Excluded;   // the level whose third well (mean + d) is excluded; 0 for none
};

void PrintTo(const TPlotCase& C, std::ostream* Out) { *Out << C.Name; }

TLevel LevelOf(int Level, bool Falling)
{
  for (TLevel L : RisingLevels)
    if (L.Level == Level) {
      if (Falling)
        L.Mean = 2.5 - L.Mean;
      return L;
    }
  ADD_FAILURE() << "no level " << Level;
  return {};
}

TAssayInput HandPlate(const TPlotCase& C)
{
  TAssayInput In;
  for (int Row = 0; Row < 3; ++Row) {
    for (int Column = 0; Column < 5; ++Column) {
      const TLevel L = LevelOf(ColumnLevels[Column], C.Falling);
      In.PlateText += (Column ? "\t" : "") + ExactNumberText(L.Mean + (Row - 1) * L.Delta);
      In.LayoutText += (Column ? "\tS" : "S") + std::to_string(L.Level);
    }
    In.PlateText += "\n";
    In.LayoutText += "\n";
  }
  for (const TLevel& L : RisingLevels)
    In.StandardsText += "S" + std::to_string(L.Level) + "\t" + ExactNumberText(L.Nominal) + "\n";
  if (C.Excluded > 0) {
    int Column = 0;
    while (ColumnLevels[Column] != C.Excluded)
      ++Column;
    In.Exclusions.push_back({WellName(2, Column), "pipetting"});
  }
  In.Options.ModelIndex = 5;  // 4PL
  In.Run.Unit = "ng/mL";
  return In;
}

// What a level's point and bar must be, by hand: with its mean + d well
// excluded, the two wells mean - d and mean give mean - d/2 and SD d/sqrt(2).
struct TExpectedPoint {
  double Mean, SD;
};

std::map<double, TExpectedPoint> ExpectedPoints(const TPlotCase& C)
{
  std::map<double, TExpectedPoint> Points;
  for (const TLevel& Rising : RisingLevels) {
    const TLevel L = LevelOf(Rising.Level, C.Falling);
    Points[L.Nominal] = L.Level == C.Excluded ? TExpectedPoint{L.Mean - L.Delta / 2, L.Delta / std::sqrt(2.0)}
                                              : TExpectedPoint{L.Mean, L.Delta};
  }
  return Points;
}

// Means and SDs of three decimal inputs: a few units of MachineEpsilon of
// responses below 3.
constexpr double PointTolerance = 1e-13;

// Reads every standard point and its SD bar back from the plot, finds the
// level of each by its concentration and compares it with the hand values;
// every level is found exactly once.
void ExpectBarsOnTheirLevels(QCustomPlot& Plot, const TPlotCase& C)
{
  QCPGraph* Means = nullptr;
  for (int I = 0; I < Plot.graphCount(); ++I)
    if (Plot.graph(I)->name() == QStringLiteral("Standard mean ± SD"))
      Means = Plot.graph(I);
  QCPErrorBars* Bars = nullptr;
  for (int I = 0; I < Plot.plottableCount(); ++I)
    if (auto* B = qobject_cast<QCPErrorBars*>(Plot.plottable(I)))
      Bars = B;
  ASSERT_NE(Means, nullptr);
  ASSERT_NE(Bars, nullptr);
  ASSERT_EQ(Bars->dataPlottable(), Means);
  ASSERT_EQ(Bars->dataCount(), Means->dataCount());
  std::map<double, TExpectedPoint> Expected = ExpectedPoints(C);
  ASSERT_EQ(Means->dataCount(), static_cast<int>(Expected.size()));
  for (int I = 0; I < Means->dataCount(); ++I) {
    // The bar is drawn on the data plottable's I-th point: key and value from
    // there, the error from the bar's I-th entry.
    const double X = Means->data()->at(I)->key, Y = Means->data()->at(I)->value;
    const QCPErrorBarsData E = Bars->data()->at(I);
    const auto Found = Expected.find(X);
    ASSERT_NE(Found, Expected.end()) << "a point at concentration " << X << " is no level";
    EXPECT_NEAR(Y, Found->second.Mean, PointTolerance) << "mean at " << X;
    EXPECT_NEAR(E.errorPlus, Found->second.SD, PointTolerance) << "SD bar at " << X;
    EXPECT_NEAR(E.errorMinus, Found->second.SD, PointTolerance) << "SD bar at " << X;
    Expected.erase(Found);
  }
  EXPECT_TRUE(Expected.empty());

  // The excluded well, hollow at its level's concentration and its response.
  QCPGraph* Hollow = nullptr;
  for (int I = 0; I < Plot.graphCount(); ++I)
    if (Plot.graph(I)->name() == QStringLiteral("Excluded well"))
      Hollow = Plot.graph(I);
  ASSERT_NE(Hollow, nullptr);
  if (C.Excluded == 0) {
    EXPECT_EQ(Hollow->dataCount(), 0);
  } else {
    const TLevel L = LevelOf(C.Excluded, C.Falling);
    ASSERT_EQ(Hollow->dataCount(), 1);
    EXPECT_EQ(Hollow->data()->at(0)->key, L.Nominal);
    EXPECT_NEAR(Hollow->data()->at(0)->value, L.Mean + L.Delta, PointTolerance);
  }
}

class StandardBarsTest : public AssayWindowTest, public testing::WithParamInterface<TPlotCase> {};

// The plot as drawn for the results, in the results window, and in the
// exported SVG's description: every level's mean with its own SD.
TEST_P(StandardBarsTest, EveryBarSitsOnItsOwnLevel)
{
  const TPlotCase& C = GetParam();
  const TAssayInput In = HandPlate(C);
  TAssayResults R;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(In, R, Error)) << Error;
  ASSERT_EQ(R.Curve.Increasing, !C.Falling);
  for (bool LogAxis : {true, false}) {
    SCOPED_TRACE(LogAxis ? "log axis" : "linear axis");
    QCustomPlot Plot;
    DrawCurvePlot(Plot, R, LogAxis);
    ExpectBarsOnTheirLevels(Plot, C);
  }

  // The results window, from the plate window's input.
  QString PlateError;
  ASSERT_TRUE(Window->PlateWindow()->SetInput(In, PlateError)) << PlateError.toStdString();
  GuiTesting::TWindowDriver::Choose(Driver().Get<QComboBox>("ComboBox1"), 5);
  Trigger("ActionResults");
  ASSERT_TRUE(Window->ResultsCurrent()) << Prompts.Messages.join("\n").toStdString();
  ExpectBarsOnTheirLevels(*Window->ResultsWindow()->Plot(), C);
  EXPECT_EQ(Window->ResultsWindow()->Plot()->xAxis->label(), QStringLiteral("Concentration (ng/mL)"));

  // The exported SVG names each level with its concentration, mean and SD.
  Prompts.FileToSave = Path(QStringLiteral("curve.svg"));
  Trigger("ActionExportPlot");
  const QString Svg = QString::fromStdString(Slurp(Prompts.FileToSave));
  const QRegularExpression Line(QStringLiteral("S(\\d+): concentration ([0-9.e+-]+) ng/mL, mean response ([0-9.e+-]+), "
                                               "SD ([0-9.e+-]+), (\\d) wells"));
  std::map<double, TExpectedPoint> Expected = ExpectedPoints(C);
  int Found = 0;
  for (auto M = Line.globalMatch(Svg); M.hasNext();) {
    const QRegularExpressionMatch Match = M.next();
    const TLevel L = LevelOf(Match.captured(1).toInt(), C.Falling);
    EXPECT_EQ(Match.captured(2).toDouble(), L.Nominal);
    ASSERT_EQ(Expected.count(L.Nominal), 1u);
    // Written at 15 significant digits.
    EXPECT_NEAR(Match.captured(3).toDouble(), Expected[L.Nominal].Mean, 1e-14 * 3);
    EXPECT_NEAR(Match.captured(4).toDouble(), Expected[L.Nominal].SD, 1e-14);
    EXPECT_EQ(Match.captured(5).toInt(), L.Level == C.Excluded ? 2 : 3);
    ++Found;
  }
  EXPECT_EQ(Found, 5) << Svg.left(2000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(RisingAndFalling, StandardBarsTest,
                         testing::Values(TPlotCase{"Rising", false, 0}, TPlotCase{"Falling", true, 0},
                                         TPlotCase{"RisingExcludedS2", false, 2},
                                         TPlotCase{"FallingExcludedS4", true, 4}),
                         [](const testing::TestParamInfo<TPlotCase>& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------
// The PDF report against the CSV.

// The CSV's rows by ID: header name -> field.
std::map<std::string, std::map<std::string, std::string>> CsvRows(const std::string& Csv)
{
  std::map<std::string, std::map<std::string, std::string>> Rows;
  std::istringstream In(Csv);
  std::string Line;
  std::vector<std::string> Header;
  const auto Split = [](const std::string& L) {
    std::vector<std::string> Cells;
    std::string Cell;
    bool Quoted = false;
    for (char Ch : L) {
      if (Ch == '"')
        Quoted = !Quoted;
      else if (Ch == ',' && !Quoted) {
        Cells.push_back(Cell);
        Cell.clear();
      } else
        Cell += Ch;
    }
    Cells.push_back(Cell);
    return Cells;
  };
  std::getline(In, Line);
  Header = Split(Line);
  while (std::getline(In, Line)) {
    const std::vector<std::string> Cells = Split(Line);
    std::map<std::string, std::string> Row;
    for (std::size_t I = 0; I < Header.size() && I < Cells.size(); ++I)
      Row[Header[I]] = Cells[I];
    Rows[Row["kind"] + ":" + Row["id"]] = Row;
  }
  return Rows;
}

bool IsWellToken(const QString& T) { return QRegularExpression(QStringLiteral("^[A-Z]{1,2}\\d{1,2}\\*?$")).match(T).hasMatch(); }

bool IsNumberToken(const QString& T)
{
  bool Ok = false;
  T.toDouble(&Ok);
  return Ok;
}

// The same number to the four significant digits a table shows.
void ExpectShownAs(const QString& Shown, const std::string& Record, const std::string& What)
{
  const double Expected = std::stod(Record);
  const double Got = Shown.toDouble();
  if (Expected == 0.0)
    EXPECT_EQ(Got, 0.0) << What;
  else
    EXPECT_NEAR(Got / Expected, 1.0, 5e-4) << What << ": shown " << Shown.toStdString() << ", record " << Record;
}

// Each sample and control row of the PDF, found by its ID at the start of a
// line, against the CSV row of that ID: the wells with their marks, the mean
// response and (for results in range) the final concentration.
TEST_F(AssayWindowTest, ReportRowsMatchTheCsvRowsOfTheSameId)
{
  if (QStringLiteral(TITRELLE_PDFTOTEXT).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  OpenExample();
  Window->PlateWindow()->SelectWells({QStringLiteral("E5")});
  Window->PlateWindow()->findChild<QLineEdit*>(QStringLiteral("ReasonEdit"))->setText(QStringLiteral("bubble"));
  Window->PlateWindow()->findChild<QPushButton*>(QStringLiteral("Exclude"))->click();
  Prompts.FileToSave = Path(QStringLiteral("results.csv"));
  Trigger("ActionExportCsv");
  const auto Csv = CsvRows(Slurp(Prompts.FileToSave));
  Prompts.FileToSave = Path(QStringLiteral("report.pdf"));
  Trigger("ActionExportReport");
  const QString Text = PdfText(Prompts.FileToSave);
  ASSERT_FALSE(Text.isEmpty());

  int Compared = 0, Concentrations = 0, Standards = 0;
  for (const auto& [Key, Row] : Csv) {
    const bool Standard = Row.at("kind") == "standard";
    if (Row.at("kind") != "sample" && Row.at("kind") != "control" && !Standard)
      continue;
    const QString Id = ToQString(Row.at("id"));
    SCOPED_TRACE(Key);
    // The row: its ID first on the line, then the status words (not for a
    // standard), the wells and the numbers.
    // (A standard's name also starts the plate map's rows, where no well
    // name follows it.)
    const QString Rest = Standard ? QStringLiteral("\\s+((?:[A-Z]{1,2}\\d{1,2}\\*?\\s+)+[-0-9.].*)$")
                                  : QStringLiteral("\\s+(.*)$");
    // (A control's name, such as "high", can also start a line where a
    // status like "CV too high" wraps: the row is the line whose first well
    // is the CSV row's.)
    const QRegularExpression Start(QStringLiteral("^\\s*") + QRegularExpression::escape(Id) + Rest,
                                   QRegularExpression::MultilineOption);
    const QString FirstWell = ToQString(Row.at("wells")).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('*'));
    QRegularExpressionMatch M;
    for (QRegularExpressionMatchIterator It = Start.globalMatch(Text); It.hasNext();) {
      M = It.next();
      if (M.captured(1).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('*')) == FirstWell ||
          M.captured(1).simplified().contains(FirstWell))
        break;
    }
    ASSERT_TRUE(M.hasMatch()) << "no row for " << Key;
    const QStringList Tokens = M.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList Wells, Numbers;
    for (const QString& T : Tokens) {
      if (IsWellToken(T) && Numbers.isEmpty())
        Wells << T;
      else if (!Wells.isEmpty() && IsNumberToken(T))
        Numbers << T;
    }
    // The same wells as the CSV row, each marked * when it is left out: by
    // hand (E5) or unreadable (D10 reads OVRFLW in the example plate).
    QString CsvWells = ToQString(Row.at("wells"));
    CsvWells.replace(QLatin1Char(';'), QLatin1Char(' ')).remove(QLatin1Char('*'));
    QStringList Names;
    for (const QString& W : Wells) {
      const bool Marked = W.endsWith(QLatin1Char('*'));
      Names << QString(W).remove(QLatin1Char('*'));
      EXPECT_EQ(Marked, Names.last() == QStringLiteral("E5") || Names.last() == QStringLiteral("D10")) << W.toStdString();
    }
    EXPECT_EQ(Names.join(QLatin1Char(' ')), CsvWells.simplified());
    ASSERT_FALSE(Numbers.isEmpty()) << M.captured(0).toStdString();
    // A standard's row has its nominal first, then the mean response, SD,
    // the responses' CV, the concentrations' CV, the back-calculated level
    // and the recovery (every level of the example has both CVs).
    if (Standard) {
      ASSERT_GE(Numbers.size(), 7) << M.captured(0).toStdString();
      ExpectShownAs(Numbers[1], Row.at("mean_response"), "mean response");
      ExpectShownAs(Numbers[3], Row.at("cv_percent"), "response CV");
      ExpectShownAs(Numbers[4], Row.at("conc_cv_percent"), "concentration CV");
      ExpectShownAs(Numbers[5], Row.at("concentration"), "back-calculated");
      ExpectShownAs(Numbers[6], Row.at("recovery_percent"), "recovery");
      ++Standards;
      continue;
    }
    if (!Row.at("mean_response").empty())
      ExpectShownAs(Numbers[0], Row.at("mean_response"), "mean response");
    // In range, every number is there: mean, SD, both CVs, in the well,
    // dilution, final concentration, interval.
    if (Row.at("status") == "ok" && Numbers.size() >= 9) {
      ExpectShownAs(Numbers[2], Row.at("cv_percent"), "response CV");
      ExpectShownAs(Numbers[3], Row.at("conc_cv_percent"), "concentration CV");
      ExpectShownAs(Numbers[4], Row.at("concentration"), "in the well");
      ExpectShownAs(Numbers[6], Row.at("final_concentration"), "final concentration");
      ++Concentrations;
    }
    ++Compared;
  }
  const TSession Example = ExampleSession();
  // 30 samples and 3 controls in the example's layout.
  EXPECT_EQ(Compared, 33);
  EXPECT_EQ(Standards, 8);
  EXPECT_GE(Concentrations, 10);
}

// ---------------------------------------------------------------------------
// What the report says about the run and the wells left out.

struct TLeftOutCase {
  const char* Name;
  bool Overflow;              // D10 reads OVRFLW as in the example, else a number
  const char* HandExcluded;   // a well excluded by hand, or none
  QStringList Says, DoesNotSay;
};

class ReportWellsTest : public AssayWindowTest, public testing::WithParamInterface<TLeftOutCase> {};

void PrintTo(const TLeftOutCase& C, std::ostream* Out) { *Out << C.Name; }

TEST_P(ReportWellsTest, ListsEveryWellLeftOutWithItsReason)
{
  if (QStringLiteral(TITRELLE_PDFTOTEXT).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const TLeftOutCase& C = GetParam();
  TSession S = ExampleSession();
  if (!C.Overflow) {
    const std::size_t At = S.Assay.PlateText.find("OVRFLW");
    ASSERT_NE(At, std::string::npos);
    S.Assay.PlateText.replace(At, 6, "2.900");
  }
  if (C.HandExcluded)
    S.Assay.Exclusions.push_back({C.HandExcluded, "scratched well"});
  TReportSource Source;
  Source.SessionName = QStringLiteral("wells.titrelle");
  Source.Made = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
  Source.Input = S.Assay;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(Source.Input, Source.Results, Error)) << Error;
  QString WriteError;
  ASSERT_TRUE(WriteReportPdf(Path(QStringLiteral("wells.pdf")), Source, WriteError)) << WriteError.toStdString();
  const QString Text = PdfText(Path(QStringLiteral("wells.pdf"))).simplified();
  for (const QString& E : C.Says)
    EXPECT_TRUE(Text.contains(E)) << "missing \"" << E.toStdString() << "\"";
  for (const QString& E : C.DoesNotSay)
    EXPECT_FALSE(Text.contains(E)) << "should not say \"" << E.toStdString() << "\"";
}

// D10 is the second well of sample P20; H1 is the first well of S8 (example layout).
INSTANTIATE_TEST_SUITE_P(
    HandAndReader, ReportWellsTest,
    testing::Values(
        // With the range and limits as SciPy gives them (reference.csv): the
        // profile's 9.387 above S8, S3 the highest passing level, the LoD
        // 1.055 from the blanks' concentrations and S8's spread.
        TLeftOutCase{"None",
                     false,
                     nullptr,
                     {"No well was excluded.", "LLOQ 9.387 (the precision profile, above S8)", "ULOQ 160.0 (S3)",
                      "Limit of detection 1.055 (limit of blank + 1.645 SD of S8's back-calculated well "
                      "concentrations)",
                      "Resp. CV %", "Conc. CV %",
                      "\"Resp. CV %\" is the CV of the wells' responses, \"Conc. CV %\" that of their back-calculated "
                      "concentrations"},
                     {"not measured", "excluded by hand"}},
        TLeftOutCase{"ReaderOnly",
                     true,
                     nullptr,
                     {"D10 sample P20 not measured: the reader wrote \"OVRFLW\""},
                     {"No well was excluded.", "excluded by hand"}},
        TLeftOutCase{"HandOnly",
                     false,
                     "H1",
                     {"H1 standard S8 excluded by hand: scratched well"},
                     {"No well was excluded.", "not measured"}},
        TLeftOutCase{"Both",
                     true,
                     "H1",
                     {"D10 sample P20 not measured: the reader wrote \"OVRFLW\"",
                      "H1 standard S8 excluded by hand: scratched well"},
                     {"No well was excluded."}}),
    [](const testing::TestParamInfo<TLeftOutCase>& Info) { return std::string(Info.param.Name); });

// The run's fields in the report header with lines to sign and date; the
// unit with the concentrations; nominal values read to six digits (500/3
// as 166.667); no cell cut short, and the samples table's header on every
// page it runs over.
TEST_F(AssayWindowTest, ReportHeaderUnitsDigitsAndLongTables)
{
  if (QStringLiteral(TITRELLE_PDFTOTEXT).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  TSession S = ExampleSession();
  // The standards from a top of 500 divided by 3; every sample well an ID
  // of its own, so that the samples table runs over a page.
  S.Assay.StandardsText = "C:low\t8\nC:mid\t80\nC:high\t400\n";
  for (int Level = 1; Level <= 8; ++Level)
    S.Assay.StandardsText += "S" + std::to_string(Level) + "\t" + ExactNumberText(500.0 / std::pow(3.0, Level - 1)) + "\n";
  TLayout L;
  ASSERT_TRUE(ReadLayout(S.Assay.LayoutText, L).Ok);
  std::string Layout;
  int Samples = 0;
  for (int R = 0; R < L.Rows; ++R) {
    for (int Col = 0; Col < L.Columns; ++Col) {
      const TWellLayout& W = L.At(R, Col);
      Layout += Col ? "\t" : "";
      Layout += W.Role == TWellRole::Sample ? "Sample number " + std::to_string(++Samples) + " of the long study name"
                                            : W.Role == TWellRole::Standard ? "S" + std::to_string(W.Level)
                                            : W.Role == TWellRole::Blank    ? "B"
                                            : W.Role == TWellRole::Control  ? "C:" + W.Name
                                                                            : "";
    }
    Layout += "\n";
  }
  S.Assay.LayoutText = Layout;
  S.Assay.Run = {"IL-6 high sensitivity", "pg/mL", "LOT-2026-031", "A. Analyst", "R. Reviewer"};
  TReportSource Source;
  Source.SessionName = QStringLiteral("long.titrelle");
  Source.Made = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
  Source.Input = S.Assay;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(Source.Input, Source.Results, Error)) << Error;
  QString WriteError;
  ASSERT_TRUE(WriteReportPdf(Path(QStringLiteral("long.pdf")), Source, WriteError)) << WriteError.toStdString();
  const QString Text = PdfText(Path(QStringLiteral("long.pdf")));
  const QString Flat = Text.simplified();

  for (const char* E : {"Assay IL-6 high sensitivity", "Concentration unit pg/mL", "Reagent lot LOT-2026-031",
                        "Analyst A. Analyst", "Reviewer R. Reviewer"})
    EXPECT_TRUE(Flat.contains(QLatin1String(E))) << E;
  // Two lines to sign and two to date, each beside its person.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Analyst: A. Analyst\\s+Signature\\s+Date")).match(Flat).hasMatch());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Reviewer: R. Reviewer\\s+Signature\\s+Date")).match(Flat).hasMatch());
  EXPECT_TRUE(Flat.contains(QStringLiteral("LLOQ ")) && QRegularExpression(QStringLiteral("LLOQ [0-9.]+ pg/mL")).match(Flat).hasMatch());
  EXPECT_TRUE(Flat.contains(QStringLiteral("(pg/mL)")));

  // 500/3 and 500/9 as a person reads them; no long tails of digits anywhere.
  EXPECT_TRUE(Flat.contains(QStringLiteral("166.667")));
  EXPECT_TRUE(Flat.contains(QStringLiteral("55.5556")));
  const QRegularExpressionMatch Long = QRegularExpression(QStringLiteral("\\d\\.\\d{8,}")).match(Text);
  EXPECT_FALSE(Long.hasMatch()) << Long.captured(0).toStdString();
  // Nothing elided: every sample's name whole.
  EXPECT_FALSE(Text.contains(QChar(0x2026)));
  // A long ID wraps inside its cell at its blanks: its first line whole
  // (how many words it holds depends on the column's width), the rest below.
  for (int N = 1; N <= Samples; ++N)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Sample number %1(?!\\d)").arg(N)).match(Flat).hasMatch()) << N;

  // Every page that holds sample rows holds the samples table's header.
  const QStringList Pages = Text.split(QLatin1Char('\f'));
  int SamplePages = 0;
  for (const QString& Page : Pages) {
    // A row of the samples table: the ID, then its status.
    static const QRegularExpression Row(QStringLiteral("^\\s*Sample number \\d+[a-z ]*\\s+(in range|below|above|CV|invalid|ambiguous)"),
                                        QRegularExpression::MultilineOption);
    if (!Row.match(Page).hasMatch())
      continue;
    ++SamplePages;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Sample\\s+Status\\s+Wells")).match(Page).hasMatch())
        << Page.left(400).toStdString();
  }
  EXPECT_GE(SamplePages, 2);
  // The first page is filled: more than its header before the next page.
  ASSERT_GE(Pages.size(), 2);
  EXPECT_TRUE(Pages[0].contains(QStringLiteral("Plate map")));
  EXPECT_TRUE(Pages[0].contains(QStringLiteral("The fit")) || Pages[0].contains(QStringLiteral("Standard curve")));
}

// ---------------------------------------------------------------------------
// The results window's tables as shown and as copied.

// The wells column marks excluded and unreadable wells with *, shown and
// copied alike; the nominal values read to six digits; the concentration
// headers carry the unit.
TEST_F(AssayWindowTest, CopiedTablesMarkWellsAndShowReadableNumbers)
{
  OpenExample();
  TPlateWindow* Plate = Window->PlateWindow();
  Plate->findChild<QLineEdit*>(QStringLiteral("UnitEdit"))->setText(QStringLiteral("ng/mL"));
  Plate->SelectWells({QStringLiteral("H1")});
  Plate->findChild<QLineEdit*>(QStringLiteral("ReasonEdit"))->setText(QStringLiteral("scratched"));
  Plate->findChild<QPushButton*>(QStringLiteral("Exclude"))->click();
  // S3 at 1000/6, a nominal with no short decimal form.
  QString Standards = ToQString(ExampleSession().Assay.StandardsText);
  Standards.replace(QStringLiteral("S3\t160.0"), QStringLiteral("S3\t") + ToQString(ExactNumberText(1000.0 / 6.0)));
  Plate->findChild<QPlainTextEdit*>(QStringLiteral("StandardsEdit"))->setPlainText(Standards);
  Trigger("ActionResults");
  TResultsWindow* View = Window->ResultsWindow();
  ASSERT_TRUE(View->isVisible());

  // The rows by ID, as copied: header -> cell.
  const auto Rows = [](const QString& Tsv) {
    std::map<QString, std::map<QString, QString>> Out;
    QStringList Lines = Tsv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList Head = Lines.takeFirst().split(QLatin1Char('\t'));
    for (const QString& L : Lines) {
      const QStringList Cells = L.split(QLatin1Char('\t'));
      for (int I = 0; I < Head.size() && I < Cells.size(); ++I)
        Out[Cells[0]][Head[I]] = Cells[I];
    }
    return Out;
  };
  const auto Samples = Rows(View->TableText(TResultsWindow::SamplesTab));
  const auto Standards_ = Rows(View->TableText(TResultsWindow::StandardsTab));
  // From the example layout: P20 in D9 and D10 (OVRFLW); S8 in H1 and H2.
  ASSERT_EQ(Samples.count(QStringLiteral("P20")), 1u);
  EXPECT_EQ(Samples.at(QStringLiteral("P20")).at(QStringLiteral("Wells")), QStringLiteral("D9 D10*"));
  EXPECT_EQ(Samples.at(QStringLiteral("P01")).at(QStringLiteral("Wells")), QStringLiteral("A5 A6"));
  ASSERT_EQ(Standards_.count(QStringLiteral("S8")), 1u);
  EXPECT_EQ(Standards_.at(QStringLiteral("S8")).at(QStringLiteral("Wells")), QStringLiteral("H1* H2"));
  EXPECT_EQ(Standards_.at(QStringLiteral("S3")).at(QStringLiteral("Nominal (ng/mL)")), QStringLiteral("166.666666666667"));
  EXPECT_TRUE(Samples.at(QStringLiteral("P01")).count(QStringLiteral("Concentration (ng/mL)")));

  // Shown: the same marks; the nominal to six digits.
  const QTableWidget* T = View->Table(TResultsWindow::StandardsTab);
  bool Seen = false;
  for (int R = 0; R < T->rowCount(); ++R)
    if (T->item(R, 0)->text() == QStringLiteral("S3")) {
      EXPECT_EQ(T->item(R, 2)->text(), QStringLiteral("166.667"));
      Seen = true;
    } else if (T->item(R, 0)->text() == QStringLiteral("S8")) {
      EXPECT_EQ(T->item(R, 1)->text(), QStringLiteral("H1* H2"));
    }
  EXPECT_TRUE(Seen);
  EXPECT_TRUE(View->findChild<QLabel*>(QStringLiteral("FitSummary"))->text().contains(QStringLiteral(" ng/mL")));
  // The plate's notes are shown with the fit: the example's D10 holds OVRFLW.
  EXPECT_TRUE(View->findChild<QLabel*>(QStringLiteral("FitSummary"))
                  ->text()
                  .contains(QStringLiteral("Note: 1 well holds no number and counts as invalid: D10 &quot;OVRFLW&quot;.")))
      << View->findChild<QLabel*>(QStringLiteral("FitSummary"))->text().toStdString();

  // Another unit: the results shown are no longer those of the window's
  // input, and are shown again with it.
  Plate->findChild<QLineEdit*>(QStringLiteral("UnitEdit"))->setText(QStringLiteral("pg/mL"));
  EXPECT_FALSE(Window->ResultsCurrent());
  Trigger("ActionResults");
  EXPECT_EQ(View->Plot()->xAxis->label(), QStringLiteral("Concentration (pg/mL)"));
}

}  // namespace
}  // namespace Titrelle
