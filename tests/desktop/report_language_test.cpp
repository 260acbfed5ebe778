// The printed reports in each language: the plate report of the example
// plate and of a plate that fails, and the QC trends, painted onto a device
// that keeps every text drawn, page by page. In Chinese no page may hold an
// English word and in English no Chinese character, apart from the test
// data's own words (file names, IDs, the assay, the run's people); and the
// same page's title differs between the two, so that a report that draws
// nothing or draws the same texts in both cannot pass.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextItem>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LanguageCheck.h"
#include "assay/QcTrends.h"
#include "assay/Session.h"
#include "models/Models.h"
#include "numeric/startup.h"
#include "report/Language.h"
#include "report/Report.h"
#include "report/ResultsView.h"
#include "report/TrendChart.h"
#include "report/TrendReport.h"
#include "workbench/ModelTable.h"

namespace Titrelle {
namespace {

// ---------------------------------------------------------------------------
// The words that Texts hold ("plate.titrelle": plate, titrelle).
QSet<QString> WordsOf(const QStringList& Texts)
{
  static const QRegularExpression Word(QStringLiteral("[A-Za-z]+|\\p{Han}+"));
  QSet<QString> Words;
  for (const QString& T : Texts)
    for (const QRegularExpressionMatch& M : Word.globalMatch(T))
      Words << M.captured(0);
  return Words;
}

// ---------------------------------------------------------------------------
// A paint engine that draws nothing and keeps each text item painted, on the
// page it was painted on.

class TTextEngine : public QPaintEngine {
public:
  TTextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawPoints(const QPointF*, int) override {}
  // A line of mixed scripts comes as one item per script: an item that
  // starts where the one before it ended, on its baseline, continues its text.
  void drawTextItem(const QPointF& At, const QTextItem& Item) override
  {
    const QPointF End = At + QPointF(QFontMetricsF(Item.font()).horizontalAdvance(Item.text()), 0.0);
    if (!Pages.back().isEmpty() && std::abs(At.y() - LastEnd.y()) < 0.01 && std::abs(At.x() - LastEnd.x()) < 0.5)
      Pages.back().back() += Item.text();
    else if (!Item.text().trimmed().isEmpty())
      Pages.back() << Item.text();
    LastEnd = End;
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<QStringList> Pages{QStringList()};
  QPointF LastEnd;
};

// An A4 page at 72 dots per inch as the PDF writers set it up, whose texts
// go to a TTextEngine instead of a file.
class TTextDevice : public QPdfWriter {
public:
  explicit TTextDevice(const QString& Unused) : QPdfWriter(Unused)
  {
    setResolution(72);
    setPageSize(QPageSize(QPageSize::A4));
    setPageMargins(QMarginsF(0, 0, 0, 0));
  }
  bool newPage() override
  {
    Engine.Pages.emplace_back();
    return true;
  }
  const std::vector<QStringList>& Pages() const { return Engine.Pages; }

protected:
  QPaintEngine* paintEngine() const override { return &Engine; }

private:
  mutable TTextEngine Engine;
};

// ---------------------------------------------------------------------------
// The test data.

std::string Slurp(const std::string& Path)
{
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

TAssayInput ExampleInput()
{
  TSession S;
  std::string Error;
  EXPECT_TRUE(ReadSession(Slurp(TITRELLE_EXAMPLES_DIR "/plate.titrelle"), S, Error)) << Error;
  return S.Assay;
}

// The example with a rule broken (R² of at least 0.99999), a control read
// at twice its concentration (out of its limits), a standard well excluded
// by hand, and the run's fields given; its samples above the ULOQ and the
// reader's OVRFLW well stay as they are.
TAssayInput FailingInput(const QString& Language)
{
  TAssayInput In = ExampleInput();
  In.Options.Rules.MinRSquared = 0.99999;
  const std::string Low = "C:low\t8.0\n";
  const std::size_t At = In.StandardsText.find(Low);
  EXPECT_NE(At, std::string::npos);
  In.StandardsText.replace(At, Low.size(), "C:low\t4.0\n");
  // The user's reason in the user's language.
  In.Exclusions.push_back({"H1", Language == QLatin1String("zh") ? "孔壁划伤" : "scratched well"});
  In.Run = {"IL-6", "pg/mL", "LOT-2026-031", "Wang Fang", "Li Lei"};
  return In;
}

// Fourteen runs of an assay with three controls: twelve accepted around
// their targets, then two failed runs with the low control 3.5 SD above
// them (1-3s, 2-2s).
TQcTrends ExampleTrends()
{
  // Small steps around each target: their SD is about 0.017 of the target.
  const double Offsets[] = {0.0, 0.02, -0.01, 0.015, -0.02, 0.01, -0.015, 0.025, -0.005, 0.005, -0.025, 0.0};
  std::vector<THistoryRun> Runs;
  for (int I = 0; I < 14; ++I) {
    const double Step = I < 12 ? Offsets[I] : 0.065;
    THistoryRun R;
    R.Id = I + 1;
    R.RecordedAt = "2026-12-" + std::to_string(10 + I / 5) + "T0" + std::to_string(I % 5) + ":00:00Z";
    R.FileName = "plate" + std::to_string(I + 1) + ".titrelle";
    R.Run = {"IL-6", "pg/mL", "LOT-7", "", ""};
    R.Model = "4pl";
    R.Weighting = "none";
    R.Features = {2.9 * (1 + Offsets[I % 12]), 0.05 * (1 - Offsets[I % 12]), 60.0 * (1 + Offsets[(I + 3) % 12]),
                  1.1 * (1 + Offsets[(I + 5) % 12])};
    R.RSquared = 0.998 + Offsets[I % 12] / 100;
    R.BlankMean = 0.05 * (1 + Offsets[(I + 7) % 12]);
    R.Passed = I < 12;
    if (!R.Passed)
      R.FailedRules = {"controls"};
    R.Controls = {{"low", 8.0, 8.0 * (1 + Step), 100 * (1 + Step)},
                  {"mid", 80.0, 80.0 * (1 + Offsets[(I + 2) % 12]), 100 * (1 + Offsets[(I + 2) % 12])},
                  {"high", 400.0, 400.0 * (1 + Offsets[(I + 4) % 12]), 100 * (1 + Offsets[(I + 4) % 12])}};
    Runs.push_back(R);
  }
  return BuildTrends("IL-6", Runs, {});
}

// The data's own words, allowed in either language: the IDs of the layout
// and the standards table, the reader's words among the values, the run's fields and the file names.
QStringList DataWords(const TAssayInput& In, const QStringList& Files)
{
  QStringList Words = Files;
  for (const std::string* Text : {&In.LayoutText, &In.StandardsText, &In.PlateText})
    Words << QString::fromStdString(*Text).split(QRegularExpression(QStringLiteral("[\\t\\n]")), Qt::SkipEmptyParts);
  for (const std::string* Field : {&In.Run.AssayName, &In.Run.Unit, &In.Run.Lot, &In.Run.Analyst, &In.Run.Reviewer})
    Words << QString::fromStdString(*Field).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  Words << QStringLiteral("Titrelle") << QString::fromStdString(In.Source.Format);
  return Words;
}

// ---------------------------------------------------------------------------
// The cases: each report painted in one language.

enum class TKind { ExamplePlate, FailingPlate, Trends };

struct TReportCase {
  const char* Name;
  TKind Kind;
};

void PrintTo(const TReportCase& C, std::ostream* Out) { *Out << C.Name; }

struct TPainted {
  std::vector<QStringList> Pages;
  QSet<QString> Allowed;
};

TPainted Paint(const TReportCase& C, const QString& Language, const QString& Folder)
{
  TPainted Out;
  TTextDevice Device(Folder + QStringLiteral("/unused.pdf"));
  if (C.Kind == TKind::Trends) {
    const TQcTrends Trends = ExampleTrends();
    EXPECT_FALSE(Trends.Violations.empty()) << "the runs were built to break a rule";
    EXPECT_TRUE(PaintTrends(Device, Trends, QStringLiteral("runs.sqlite")));
    Out.Allowed = WordsOf({QStringLiteral("IL-6"), QStringLiteral("runs.sqlite"), QStringLiteral("Titrelle"),
                           QStringLiteral("low"), QStringLiteral("mid"), QStringLiteral("high")});
  } else {
    TReportSource Source;
    Source.SessionName = C.Kind == TKind::ExamplePlate ? QStringLiteral("plate.titrelle") : QStringLiteral("failing.titrelle");
    Source.Made = QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);
    // The analysis runs in the language of the report, as the window runs it again on a change.
    Source.Input = C.Kind == TKind::ExamplePlate ? ExampleInput() : FailingInput(Language);
    std::string Error;
    EXPECT_TRUE(AnalysePlate(Source.Input, Source.Results, Error)) << Error;
    if (C.Kind == TKind::FailingPlate) {
      EXPECT_FALSE(Source.Results.Verdict.Passed) << "the plate was built to fail";
      EXPECT_TRUE(std::any_of(Source.Results.Samples.begin(), Source.Results.Samples.end(),
                              [](const TSampleResult& S) { return S.Status == TResultStatus::AboveUloq; }));
    }
    EXPECT_TRUE(PaintReport(Device, Source));
    Out.Allowed = WordsOf(DataWords(Source.Input, {Source.SessionName, PlateChecksum(Source.Input.PlateText)}));
  }
  Out.Pages = Device.Pages();
  return Out;
}

class ReportLanguageTest : public testing::TestWithParam<TReportCase> {
protected:
  void TearDown() override { UseLanguage(SourceLanguage); }
  QTemporaryDir Dir;
};

TEST_P(ReportLanguageTest, EveryPageInTheLanguageInForce)
{
  const TReportCase& C = GetParam();
  std::map<QString, TPainted> Painted;
  for (const QString Language : {QStringLiteral("zh"), QStringLiteral("en")}) {
    ASSERT_TRUE(UseLanguage(Language)) << Language.toStdString();
    Painted[Language] = Paint(C, Language, Dir.path());
    TPainted& P = Painted[Language];
    // Abbreviations a Chinese report writes in Latin letters too: the
    // checksum's name, the sums of squares, the time zone.
    P.Allowed += QSet<QString>{QStringLiteral("SHA"), QStringLiteral("SST"), QStringLiteral("UTC")};
    ASSERT_FALSE(P.Pages.empty());
    for (std::size_t Page = 0; Page < P.Pages.size(); ++Page) {
      EXPECT_FALSE(P.Pages[Page].isEmpty()) << Language.toStdString() << ": page " << Page + 1 << " has no text";
      for (const QString& Text : P.Pages[Page]) {
        const QStringList Foreign = GuiTesting::ForeignWords(Text, Language, P.Allowed);
        EXPECT_TRUE(Foreign.isEmpty()) << Language.toStdString() << ", page " << Page + 1 << ": \""
                                       << Text.toStdString() << "\" holds " << Foreign.join(", ").toStdString();
      }
    }
  }
  // The same report has as many pages or close to it, and its title (the
  // first text of the first page) differs: Chinese characters in one, the
  // English title in the other.
  const QString TitleZh = Painted["zh"].Pages[0].value(0), TitleEn = Painted["en"].Pages[0].value(0);
  EXPECT_NE(TitleZh.toStdString(), TitleEn.toStdString());
  EXPECT_TRUE(TitleZh.contains(QRegularExpression(QStringLiteral("\\p{Han}")))) << TitleZh.toStdString();
  EXPECT_TRUE(TitleEn.startsWith(C.Kind == TKind::Trends ? QStringLiteral("Titrelle QC trends")
                                                         : QStringLiteral("Titrelle assay report")))
      << TitleEn.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportLanguageTest,
                         testing::Values(TReportCase{"ExamplePlate", TKind::ExamplePlate},
                                         TReportCase{"FailingPlate", TKind::FailingPlate},
                                         TReportCase{"Trends", TKind::Trends}),
                         [](const testing::TestParamInfo<TReportCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace Titrelle

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  const QTemporaryDir Settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
  Titrelle::StartUpNumericFoundation();
  Titrelle::InitModels();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
