// The main window's menu bar, sessions, plate window, results window and
// report, driven under Qt's offscreen platform. Dialogs and questions are
// answered by fakes; the numbers shown are checked against the assay layer's
// own records for the same plate.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include <cmath>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "AssayWindowFixture.h"
#include "FakePrompts.h"
#include "GuiDriver.h"
#include "assay/Export.h"
#include "assay/History.h"
#include "assay/Session.h"
#include "tests/workbench/Fakes.h"
#include "report/CurvePlot.h"
#include "report/Language.h"
#include "workbench/MainUnit.h"
#include "report/Report.h"
#include "report/ResultsView.h"
#include "desktop/TMainForm.h"
#include "desktop/TMainWindow.h"
#include "desktop/TPlateWindow.h"
#include "desktop/TResultsWindow.h"
#include "desktop/TTrendsWindow.h"

namespace Titrelle {
namespace {

using GuiTesting::AssayWindowTest;
using GuiTesting::ExampleSession;
using GuiTesting::Examples;
using GuiTesting::PdfText;
using GuiTesting::Slurp;
using GuiTesting::TWindowDriver;
using Testing::FakeMessages;
using Testing::FakeShell;
using Testing::TFakePrompts;

// The example plate read here, not by the program: the plate text has a
// header line of column numbers and rows "A<tab>v1<tab>v2..."; the layout
// text is the bare 8 x 12 grid. Every label gets the numbers of its wells
// (OVRFLW is none) and its dilution; the blanks are under "B".
void ExampleByHand(const TSession& Example, std::map<std::string, std::vector<double>>& Responses,
                   std::map<std::string, double>& Dilutions)
{
  std::istringstream Values(Example.Assay.PlateText), Layout(Example.Assay.LayoutText);
  std::string ValueLine, LayoutLine;
  std::getline(Values, ValueLine);  // column numbers
  while (std::getline(Values, ValueLine) && std::getline(Layout, LayoutLine)) {
    std::vector<std::string> V, L;
    std::stringstream VS(ValueLine), LS(LayoutLine);
    for (std::string Cell; std::getline(VS, Cell, '\t');)
      V.push_back(Cell);
    for (std::string Cell; std::getline(LS, Cell, '\t');)
      L.push_back(Cell);
    for (std::size_t C = 0; C < L.size() && C + 1 < V.size(); ++C) {
      if (L[C].empty())
        continue;
      const std::size_t At = L[C].find('@');
      const std::string Id = L[C].rfind("C:", 0) == 0 ? L[C].substr(2) : L[C].substr(0, At);
      Dilutions[Id] = At == std::string::npos ? 1.0 : std::stod(L[C].substr(At + 1));
      char* End = nullptr;
      const double Number = std::strtod(V[C + 1].c_str(), &End);
      if (End != V[C + 1].c_str() && *End == '\0')
        Responses[Id].push_back(Number);
    }
  }
}

double MeanOf(const std::vector<double>& V)
{
  double Sum = 0;
  for (double X : V)
    Sum += X;
  return Sum / static_cast<double>(V.size());
}

// ---------------------------------------------------------------------------
// Menu bar

// Every menu is there with its entries; the shortcuts are the standard ones
// and no menu takes a mnemonic letter or a sheet key of the form.
TEST_F(AssayWindowTest, MenusKeepClearOfTheFormsKeys)
{
  QSet<QChar> FormLetters;
  const QRegularExpression Mnemonic(QStringLiteral("&([^&])"));
  const auto Collect = [&](const QString& Text) {
    const QRegularExpressionMatch M = Mnemonic.match(Text);
    if (M.hasMatch())
      FormLetters.insert(M.captured(1).at(0).toUpper());
  };
  for (const QAbstractButton* B : Window->Form()->findChildren<QAbstractButton*>())
    Collect(B->text());
  for (const QLabel* L : Window->Form()->findChildren<QLabel*>())
    Collect(L->text());
  ASSERT_GE(FormLetters.size(), 10);  // the form's own letters were found

  QStringList Titles;
  for (QAction* Menu : Window->menuBar()->actions()) {
    Titles << QString(Menu->text()).remove(QLatin1Char('&'));
    const QRegularExpressionMatch M = Mnemonic.match(Menu->text());
    if (M.hasMatch()) {
      EXPECT_FALSE(FormLetters.contains(M.captured(1).at(0).toUpper())) << Menu->text().toStdString();
    }
  }
  EXPECT_EQ(Titles, QStringList({"File", "Edit", "Assay", "Language / 语言", "Help"}));

  const std::vector<std::pair<const char*, QKeySequence>> Shortcuts = {
      {"ActionOpen", QKeySequence(Qt::CTRL | Qt::Key_O)}, {"ActionSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"ActionSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, {"ActionPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {"ActionQuit", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
  for (const auto& [Name, Keys] : Shortcuts)
    EXPECT_EQ(Window->Action(QLatin1String(Name))->shortcut(), Keys) << Name;
  const QList<QKeySequence> SheetKeys = {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_V),
                                         QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_Y)};
  for (QAction* A : Window->findChildren<QAction*>())
    for (const QKeySequence& K : SheetKeys)
      EXPECT_NE(A->shortcut(), K) << A->text().toStdString();
  for (const char* Name : {"ActionNew", "ActionImportPlate", "ActionExportCsv", "ActionExportXlsx", "ActionExportReport",
                           "ActionExportPlot", "ActionCopy", "ActionPaste", "ActionPlate", "ActionResults",
                           "ActionUserGuide", "ActionAbout"})
    EXPECT_NE(Window->Action(QLatin1String(Name)), nullptr) << Name;
}

// Language / 语言 switches every text of the form at once, keeps what is on
// screen, and is remembered for the next start.
TEST_F(AssayWindowTest, LanguageMenuSwitchesAtOnceAndRemembers)
{
  TWindowDriver D = Driver();
  ASSERT_TRUE(D.TypePairs({{"1", "0.2"}, {"2", "0.4"}, {"4", "0.8"}}));
  // Every language the program carries has its entry.
  EXPECT_EQ(Window->Action(QStringLiteral("ActionLanguage_zh"))->text(), QStringLiteral("中文"));
  EXPECT_EQ(Window->Action(QStringLiteral("ActionLanguage_en"))->text(), QStringLiteral("English"));
  Trigger("ActionLanguage_en");
  EXPECT_TRUE(Window->Action(QStringLiteral("ActionLanguage_en"))->isChecked());
  EXPECT_EQ(CurrentLanguage(), QStringLiteral("en"));
  EXPECT_EQ(D.Cell(1, 0), QStringLiteral("X (conc./dose)"));
  EXPECT_EQ(Window->Form()->findChild<QPushButton*>(QStringLiteral("Button1"))->text(), QStringLiteral("&Regression/Fit"));
  EXPECT_EQ(D.Cell(2, 3), QStringLiteral("0.8"));
  EXPECT_EQ(SavedLanguage(), QStringLiteral("en"));

  Trigger("ActionLanguage_zh");
  EXPECT_TRUE(Window->Action(QStringLiteral("ActionLanguage_zh"))->isChecked());
  EXPECT_EQ(D.Cell(1, 0), QStringLiteral("X (浓度/剂量)"));
  EXPECT_EQ(Window->Form()->findChild<QPushButton*>(QStringLiteral("Button1"))->text(), QStringLiteral("回归/拟合(&R)"));
  EXPECT_EQ(SavedLanguage(), SourceLanguage);
}

// The curve's tick labels keep the point under a decimal-comma locale, as
// the tables beside it do.
TEST_F(AssayWindowTest, PlotNumbersDoNotFollowTheLocale)
{
  TAssayResults R;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(ExampleSession().Assay, R, Error)) << Error;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QCustomPlot Plot;
  DrawCurvePlot(Plot, R, false);
  Plot.replot();
  QLocale::setDefault(QLocale::c());
  const QVector<QString> Labels = Plot.yAxis->tickVectorLabels();
  ASSERT_FALSE(Labels.isEmpty());
  bool Fraction = false;
  for (const QString& L : Labels) {
    EXPECT_FALSE(L.contains(QLatin1Char(','))) << L.toStdString();
    Fraction = Fraction || L.contains(QLatin1Char('.'));
  }
  EXPECT_TRUE(Fraction);  // responses 0 to 3 have ticks at halves
}

// Edit > Copy and Paste are the form's Copy(C) and Paste(P).
TEST_F(AssayWindowTest, EditMenuCopiesAndPastesAsTheFormsButtons)
{
  QApplication::clipboard()->setText(QStringLiteral("1\t2.5\r\n2\t4.5\r\n3\t6.5\r\n"));
  Trigger("ActionPaste");
  TWindowDriver D = Driver();
  EXPECT_EQ(D.Cell(1, 2), QStringLiteral("2"));
  EXPECT_EQ(D.Cell(2, 3), QStringLiteral("6.5"));
  QApplication::clipboard()->clear();
  Trigger("ActionCopy");
  const QString Copied = QApplication::clipboard()->text();
  EXPECT_TRUE(Copied.contains(QStringLiteral("4.5"))) << Copied.toStdString();
}

TEST_F(AssayWindowTest, HelpMenuOpensTheGuideAndSaysWhatVersionRuns)
{
  // The guide of the default language.
  ASSERT_TRUE(UseLanguage(SourceLanguage));
  FakeShell Shell;
  Shell.Folder = QCoreApplication::applicationDirPath().toStdString() + "/";
  Window->Form()->SetShell(&Shell);
  Trigger("ActionUserGuide");
  ASSERT_EQ(Shell.Opened.size(), 1u);
  EXPECT_NE(Shell.Opened[0].find("EIA_Readme.htm"), std::string::npos);
  Window->Form()->SetShell(nullptr);

  Trigger("ActionAbout");
  ASSERT_EQ(Prompts.Messages.size(), 1);
  EXPECT_TRUE(Prompts.Messages[0].contains(QStringLiteral("Titrelle " TITRELLE_VERSION)));
  EXPECT_EQ(Prompts.Errors, 0);
}

// The assay entries without a plate say what to do, and nothing opens.
TEST_F(AssayWindowTest, AssayEntriesWithoutAPlateSayWhatToDo)
{
  for (const char* Name :
       {"ActionResults", "ActionExportCsv", "ActionExportXlsx", "ActionExportReport", "ActionExportPlot", "ActionPrint"}) {
    Prompts.Messages.clear();
    Prompts.FileToSave = Path(QStringLiteral("never.out"));
    Trigger(Name);
    ASSERT_EQ(Prompts.Messages.size(), 1) << Name;
    EXPECT_TRUE(Prompts.Messages[0].contains(QStringLiteral("There is no plate yet"))) << Name;
    EXPECT_FALSE(QFile::exists(Prompts.FileToSave)) << Name;
  }
  Trigger("ActionPlate");
  ASSERT_NE(Window->PlateWindow(), nullptr);
  EXPECT_TRUE(Window->PlateWindow()->isVisible());
}

// ---------------------------------------------------------------------------
// Sessions

// Open, change, save, reopen in a new window: the same sheet, controls,
// lists and plate; the title follows the file and its modified mark.
TEST_F(AssayWindowTest, SessionRoundTripThroughTheWindow)
{
  Prompts.FileToOpen = Examples + "/plate.titrelle";
  Trigger("ActionOpen");
  ASSERT_EQ(Window->SessionPath(), QFileInfo(Examples + "/plate.titrelle").absoluteFilePath());
  EXPECT_TRUE(Window->windowTitle().startsWith(QStringLiteral("plate.titrelle[*]")));
  EXPECT_FALSE(Modified());

  const TSession Example = ExampleSession();
  TWindowDriver D = Driver();
  EXPECT_EQ(D.Get<QComboBox>("ComboBox1")->currentIndex(), Example.Window.ModelIndex);
  for (const TSheetRow& R : Example.Window.Rows) {
    EXPECT_EQ(D.Cell(1, R.Row).toStdString(), R.X) << "row " << R.Row;
    EXPECT_EQ(D.Cell(2, R.Row).toStdString(), R.Y) << "row " << R.Row;
  }
  ASSERT_TRUE(Window->PlateWindow()->HasPlate());

  // A change: the modified mark; the model list and a cell.
  ASSERT_TRUE(D.TypeIntoCell(2, 3, QStringLiteral("2.5")));
  TWindowDriver::Choose(D.Get<QComboBox>("ComboBox1"), 6);
  EXPECT_TRUE(Modified());
  Prompts.FileToSave = Path(QStringLiteral("changed"));
  Trigger("ActionSaveAs");
  ASSERT_TRUE(QFile::exists(Path(QStringLiteral("changed.titrelle"))));
  EXPECT_FALSE(Modified());
  EXPECT_TRUE(Window->windowTitle().startsWith(QStringLiteral("changed.titrelle[*]")));

  // Save writes to the same file without asking.
  ASSERT_TRUE(D.TypeIntoCell(2, 4, QStringLiteral("3.25")));
  EXPECT_TRUE(Modified());
  Prompts.FileToSave.clear();
  Trigger("ActionSave");
  EXPECT_FALSE(Modified());

  TSession Saved;
  std::string Error;
  ASSERT_TRUE(ReadSession(Slurp(Path(QStringLiteral("changed.titrelle"))), Saved, Error)) << Error;
  EXPECT_EQ(Saved.Window.ModelIndex, 6);
  bool Found = false;
  for (const TSheetRow& R : Saved.Window.Rows)
    Found = Found || (R.Row == 4 && R.Y == "3.25");
  EXPECT_TRUE(Found);
  EXPECT_EQ(Saved.Assay.PlateText, Example.Assay.PlateText);
  EXPECT_EQ(Saved.Assay.StandardsText, Example.Assay.StandardsText);
  // The layout is written back from the wells: it reads as the same layout.
  TLayout A, B;
  ASSERT_TRUE(ReadLayout(Saved.Assay.LayoutText, A).Ok);
  ASSERT_TRUE(ReadLayout(Example.Assay.LayoutText, B).Ok);
  ASSERT_EQ(A.Wells.size(), B.Wells.size());
  for (std::size_t I = 0; I < A.Wells.size(); ++I)
    EXPECT_TRUE(A.Wells[I].Role == B.Wells[I].Role && A.Wells[I].Name == B.Wells[I].Name &&
                A.Wells[I].Dilution == B.Wells[I].Dilution)
        << "well " << I;

  // Reopened in a window of its own, it captures as saved.
  const TWindowSession Before = CaptureWindow();
  Window.reset();
  Window = std::make_unique<TMainWindow>();
  Window->SetPrompts(&Prompts);
  Window->Form()->SetMessages(&FormMessages);
  ASSERT_TRUE(Window->OpenSession(Path(QStringLiteral("changed.titrelle"))));
  const TWindowSession After = CaptureWindow();
  EXPECT_EQ(After.Rows, Before.Rows);
  EXPECT_EQ(After.ModelIndex, 6);
  EXPECT_EQ(Driver().Cell(2, 3), QStringLiteral("2.5"));

  // The recent files list offers it first, and opens it.
  QMenu* Recent = Window->findChild<QMenu*>(QStringLiteral("RecentMenu"));
  ASSERT_FALSE(Recent->actions().isEmpty());
  EXPECT_EQ(Recent->actions().first()->data().toString(), QFileInfo(Path(QStringLiteral("changed.titrelle"))).absoluteFilePath());
  Trigger("ActionNew");
  EXPECT_TRUE(Driver().Cell(2, 3).isEmpty());
  EXPECT_TRUE(Window->SessionPath().isEmpty());
  Recent->actions().first()->trigger();
  EXPECT_EQ(Driver().Cell(2, 3), QStringLiteral("2.5"));
}

// A damaged, foreign or newer file gets a message and changes nothing.
TEST_F(AssayWindowTest, BadSessionFilesChangeNothing)
{
  TWindowDriver D = Driver();
  ASSERT_TRUE(D.TypeIntoCell(1, 1, QStringLiteral("7")));
  const struct {
    const char* Name;
    const char* Text;
    const char* Says;
  } Cases[] = {
      {"damaged.titrelle", "{\"format\": \"titrelle-session\", ", "not valid JSON"},
      {"foreign.titrelle", "{\"something\": 1}", "not a Titrelle session file"},
      {"newer.titrelle", "{\"format\": \"titrelle-session\", \"format_version\": 99, \"program_version\": \"9\"}",
       "format version 99"},
  };
  for (const auto& C : Cases) {
    QFile F(Path(QLatin1String(C.Name)));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(C.Text);
    F.close();
    Prompts.Messages.clear();
    EXPECT_FALSE(Window->OpenSession(F.fileName()));
    ASSERT_EQ(Prompts.Messages.size(), 1) << C.Name;
    EXPECT_TRUE(Prompts.Messages[0].contains(QLatin1String(C.Says))) << Prompts.Messages[0].toStdString();
    EXPECT_EQ(D.Cell(1, 1), QStringLiteral("7")) << C.Name;
    EXPECT_TRUE(Window->SessionPath().isEmpty());
  }
  // A folder that is not there: the session stays in the window.
  Prompts.Messages.clear();
  EXPECT_FALSE(Window->SaveSession(Path(QStringLiteral("missing/x.titrelle"))));
  ASSERT_EQ(Prompts.Messages.size(), 1);
  EXPECT_TRUE(Prompts.Messages[0].contains(QStringLiteral("Nothing was lost")));
}

// A session can be saved whatever state the fit is in: here the fit failed.
TEST_F(AssayWindowTest, SessionSavesWhenTheFitFailed)
{
  TWindowDriver D = Driver();
  ASSERT_TRUE(D.TypeIntoCell(1, 1, QStringLiteral("1")));
  ASSERT_TRUE(D.TypeIntoCell(2, 1, QStringLiteral("2")));
  D.Click("Button1");  // one pair: the fit says it needs two
  ASSERT_FALSE(FormMessages.Shown.empty());
  ASSERT_TRUE(Window->SaveSession(Path(QStringLiteral("failed.titrelle"))));
  TSession S;
  std::string Error;
  ASSERT_TRUE(ReadSession(Slurp(Path(QStringLiteral("failed.titrelle"))), S, Error)) << Error;
  ASSERT_EQ(S.Window.Rows.size(), 1u);
  EXPECT_EQ(S.Window.Rows[0].Y, "2");
}

// ---------------------------------------------------------------------------
// Plate window

TEST_F(AssayWindowTest, PlatePasteAndRoleAssignment)
{
  TPlateWindow* Plate = Window->PlateWindow();
  const TSession Example = ExampleSession();
  QString Error;

  // A block that cannot be read: the message names the place, nothing changes.
  ASSERT_TRUE(Plate->PasteValues(ToQString(Example.Assay.PlateText), Error)) << Error.toStdString();
  EXPECT_FALSE(Plate->PasteValues(QStringLiteral("1\t2\n3\t4\t5\t6\t7\n1,5\t2.5\n"), Error));
  EXPECT_FALSE(Error.isEmpty());
  EXPECT_EQ(Plate->Input().PlateText, Example.Assay.PlateText);
  EXPECT_EQ(Plate->Grid()->rowCount(), 8);
  EXPECT_EQ(Plate->Grid()->columnCount(), 12);
  EXPECT_TRUE(Plate->Grid()->item(3, 9)->text().contains(QStringLiteral("OVRFLW")));

  // Ctrl+V in the grid: a layout block is told from values and pasted.
  QApplication::clipboard()->setText(ToQString(Example.Assay.LayoutText));
  Plate->show();
  QTest::keyClick(Plate->Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Plate->Layout().At(0, 0).Role, TWellRole::Standard);
  EXPECT_EQ(Plate->Layout().At(1, 10).Name, "P26");
  EXPECT_EQ(Plate->Layout().At(1, 10).Dilution, 10.0);
  EXPECT_EQ(Plate->Grid()->item(0, 2)->background().color(), RoleColour(TWellRole::Control));

  // Roles of selected wells: a table of what is typed and what the wells get.
  auto* Role = Plate->findChild<QComboBox*>(QStringLiteral("RoleBox"));
  auto* Name = Plate->findChild<QLineEdit*>(QStringLiteral("NameEdit"));
  auto* Dilution = Plate->findChild<QLineEdit*>(QStringLiteral("DilutionEdit"));
  const struct {
    TWellRole Role;
    const char* Name;
    const char* Dilution;
    bool Ok;
    const char* Layout;  // the first selected well's layout text
  } Cases[] = {
      {TWellRole::Sample, "Q7", "5", true, "Q7@5"},   {TWellRole::Sample, "Q7", "0", false, nullptr},
      {TWellRole::Sample, "", "1", false, nullptr},   {TWellRole::Standard, "S9", "1", true, "S9"},
      {TWellRole::Standard, "x", "1", false, nullptr}, {TWellRole::Control, "HI", "1", true, "C:HI"},
      {TWellRole::Blank, "", "1", true, "B"},         {TWellRole::Unused, "", "1", true, ""},
  };
  for (const auto& C : Cases) {
    Plate->SelectWells({QStringLiteral("F3"), QStringLiteral("G3")});
    const TLayout Before = Plate->Layout();
    Role->setCurrentIndex(static_cast<int>(C.Role));
    Name->setText(QLatin1String(C.Name));
    Dilution->setText(QLatin1String(C.Dilution));
    EXPECT_EQ(Plate->AssignRole(Error), C.Ok) << C.Name;
    if (!C.Ok) {
      EXPECT_FALSE(Error.isEmpty());
      EXPECT_EQ(Plate->Layout().At(5, 2).Role, Before.At(5, 2).Role);
      continue;
    }
    const std::string Text = Plate->Input().LayoutText;
    std::istringstream Lines(Text);
    std::string Line;
    for (int R = 0; R <= 5; ++R)
      std::getline(Lines, Line);
    std::vector<std::string> Cells;
    std::stringstream Cols(Line);
    for (std::string Cell; std::getline(Cols, Cell, '\t');)
      Cells.push_back(Cell);
    ASSERT_GE(Cells.size(), 3u);
    EXPECT_EQ(Cells[2], C.Layout) << C.Name;
    EXPECT_EQ(Plate->Layout().At(6, 2).Role, C.Role);
  }

  // Exclusion with a reason, and back.
  Plate->SelectWells({QStringLiteral("A1")});
  Plate->findChild<QLineEdit*>(QStringLiteral("ReasonEdit"))->setText(QStringLiteral("bubble"));
  Plate->findChild<QPushButton*>(QStringLiteral("Exclude"))->click();
  ASSERT_EQ(Plate->Input().Exclusions.size(), 1u);
  EXPECT_EQ(Plate->Input().Exclusions[0].Well, "A1");
  EXPECT_EQ(Plate->Input().Exclusions[0].Reason, "bubble");
  EXPECT_TRUE(Plate->Grid()->item(0, 0)->font().strikeOut());
  Plate->findChild<QPushButton*>(QStringLiteral("Include"))->click();
  EXPECT_TRUE(Plate->Input().Exclusions.empty());
}

// An empty plate takes either common shape; a pasted plate keeps its own,
// and a layout larger than it is refused with the sizes.
TEST_F(AssayWindowTest, PlateShapes)
{
  TPlateWindow* Plate = Window->PlateWindow();
  auto* Shape = Plate->findChild<QComboBox*>(QStringLiteral("ShapeBox"));
  Shape->setCurrentIndex(1);
  EXPECT_EQ(Plate->Grid()->rowCount(), 16);
  EXPECT_EQ(Plate->Grid()->columnCount(), 24);
  EXPECT_EQ(Plate->Grid()->verticalHeaderItem(15)->text(), QStringLiteral("P"));

  QString Block;
  for (int R = 0; R < 4; ++R) {
    QStringList Cells;
    for (int C = 0; C < 6; ++C)
      Cells << QString::number(0.1 * (R * 6 + C + 1));
    Block += Cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  QString Error;
  ASSERT_TRUE(Plate->PasteValues(Block, Error)) << Error.toStdString();
  EXPECT_EQ(Plate->Grid()->rowCount(), 4);
  EXPECT_EQ(Plate->Grid()->columnCount(), 6);
  EXPECT_FALSE(Shape->isEnabled());
  EXPECT_FALSE(Plate->PasteLayout(QStringLiteral("S1\tS1\tS1\tS1\tS1\tS1\tS1\n"), Error));
  EXPECT_TRUE(Error.contains(QStringLiteral("7 columns, but the plate has 4 rows and 6 columns"))) << Error.toStdString();
  EXPECT_EQ(Plate->Grid()->columnCount(), 6);
}

// "Use these standards": the sheet holds one row per standard well, the
// background is the blank mean, and the form fits with its own model.
TEST_F(AssayWindowTest, UseTheseStandardsFillsTheSheetAndFits)
{
  OpenExample();
  TWindowDriver D = Driver();
  TWindowDriver::Choose(D.Get<QComboBox>("ComboBox1"), 5);
  TPlateWindow* Plate = Window->PlateWindow();
  Plate->findChild<QCheckBox*>(QStringLiteral("BlankSubtract"))->setChecked(true);
  Plate->findChild<QPushButton*>(QStringLiteral("UseStandards"))->click();
  QApplication::processEvents();
  ASSERT_TRUE(FormMessages.Shown.empty()) << FormMessages.Shown[0].Text;
  ASSERT_TRUE(Window->ResultsCurrent());
  const TAssayResults& R = Window->Results();
  // The sheet holds one row per standard well: its nominal and its response
  // as the example's files give them, in any order.
  std::map<std::string, std::vector<double>> Responses;
  std::map<std::string, double> Dilutions;
  ExampleByHand(ExampleSession(), Responses, Dilutions);
  std::map<std::string, double> Nominals;
  {
    std::istringstream Table(ExampleSession().Assay.StandardsText);
    std::string Name;
    double Value = 0;
    while (Table >> Name >> Value)
      Nominals[Name] = Value;
  }
  std::multiset<std::pair<double, double>> Expected, Sheet;
  for (int Level = 1; Level <= 8; ++Level) {
    const std::string Name = "S" + std::to_string(Level);
    for (double Y : Responses[Name])
      Expected.insert({Nominals[Name], Y});
  }
  ASSERT_EQ(Expected.size(), 16u);
  for (int Row = 1; Row <= 16; ++Row)
    Sheet.insert({D.Cell(1, Row).toDouble(), D.Cell(2, Row).toDouble()});
  EXPECT_EQ(Sheet, Expected);
  EXPECT_TRUE(D.Cell(2, 17).isEmpty());
  EXPECT_TRUE(D.Get<QCheckBox>("CheckBox3")->isChecked());
  // The background is the mean of the eight blank wells.
  ASSERT_EQ(Responses["B"].size(), 8u);
  EXPECT_NEAR(D.Get<QLineEdit>("Edit4")->text().toDouble(), MeanOf(Responses["B"]), 1e-14);
  EXPECT_EQ(Workbench().ViewMode, ModeCurve);
  EXPECT_EQ(R.Curve.ModelIndex, 5);

  // The session keeps the results for the record, with the fitted sheet.
  ASSERT_TRUE(Window->SaveSession(Path(QStringLiteral("used.titrelle"))));
  TSession Saved;
  std::string Error;
  ASSERT_TRUE(ReadSession(Slurp(Path(QStringLiteral("used.titrelle"))), Saved, Error)) << Error;
  ASSERT_TRUE(Saved.Results.contains("verdict"));
  EXPECT_EQ(Saved.Results["verdict"]["passed"].get<bool>(), R.Verdict.Passed);
  EXPECT_EQ(Saved.Window.Rows.size(), 16u);
  EXPECT_TRUE(Saved.Assay.Options.BlankSubtract);

  // Another model in the form: the results are no longer those shown, and
  // the results window computes them again with it.
  D.Click("Button1");  // back to the sheet, where the list is enabled
  TWindowDriver::Choose(D.Get<QComboBox>("ComboBox1"), 6);
  EXPECT_FALSE(Window->ResultsCurrent());
  Trigger("ActionResults");
  EXPECT_TRUE(Window->ResultsCurrent());
  EXPECT_EQ(Window->Results().Curve.ModelIndex, 6);
}

// The plate window's interval choice reaches the analysis, the results and
// the session, and comes back from it.
const TSampleResult* SampleById(const TAssayResults& R, const std::string& Id)
{
  for (const TSampleResult& S : R.Samples)
    if (S.Id == Id)
      return &S;
  return nullptr;
}

TEST_F(AssayWindowTest, IntervalChoiceReachesTheResultsAndTheSession)
{
  OpenExample();
  TPlateWindow* Plate = Window->PlateWindow();
  auto* Box = Plate->findChild<QComboBox*>(QStringLiteral("IntervalBox"));
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->currentIndex(), 0);  // the example was saved with inversion
  Plate->findChild<QPushButton*>(QStringLiteral("UseStandards"))->click();
  QApplication::processEvents();
  ASSERT_TRUE(Window->ResultsCurrent());
  EXPECT_EQ(Window->Results().Interval, TIntervalMethod::Inversion);
  // P07 by inversion: wider above its estimate than below, on a curve that
  // flattens upwards; by the delta method as wide either side in the fit's
  // (plain) scale.
  const TSampleResult* Middle = SampleById(Window->Results(), "P07");
  ASSERT_NE(Middle, nullptr);
  EXPECT_GT(Middle->CIHigh - Middle->Final, 1.1 * (Middle->Final - Middle->CILow));

  Box->setCurrentIndex(1);
  EXPECT_FALSE(Window->ResultsCurrent());
  Trigger("ActionResults");
  ASSERT_TRUE(Window->ResultsCurrent());
  EXPECT_EQ(Window->Results().Interval, TIntervalMethod::Wald);
  Middle = SampleById(Window->Results(), "P07");
  ASSERT_NE(Middle, nullptr);
  EXPECT_NEAR(Middle->CIHigh - Middle->Final, Middle->Final - Middle->CILow, 1e-9 * Middle->Final);

  ASSERT_TRUE(Window->SaveSession(Path(QStringLiteral("wald.titrelle"))));
  TSession Saved;
  std::string Error;
  ASSERT_TRUE(ReadSession(Slurp(Path(QStringLiteral("wald.titrelle"))), Saved, Error)) << Error;
  EXPECT_EQ(Saved.Assay.Options.Interval, TIntervalMethod::Wald);
  ASSERT_TRUE(Window->OpenSession(Path(QStringLiteral("wald.titrelle"))));
  EXPECT_EQ(Window->PlateWindow()->findChild<QComboBox*>(QStringLiteral("IntervalBox"))->currentIndex(), 1);
}

// The plate window's weighting and held parameters reach the analysis (the
// same results as the plate layer gives for those options), the Fit tab and
// the session; an exponent that is not a number stops the analysis with a
// message and stays as typed.
TEST_F(AssayWindowTest, WeightChoiceReachesTheResultsAndTheSession)
{
  OpenExample();
  TPlateWindow* Plate = Window->PlateWindow();
  auto* Weights = Plate->findChild<QComboBox*>(QStringLiteral("WeightBox"));
  auto* Theta = Plate->findChild<QLineEdit*>(QStringLiteral("ThetaEdit"));
  auto* Fixed = Plate->findChild<QLineEdit*>(QStringLiteral("FixedEdit"));
  ASSERT_TRUE(Weights && Theta && Fixed);
  EXPECT_EQ(Weights->currentIndex(), 0);
  EXPECT_FALSE(Theta->isEnabled());
  Weights->setCurrentIndex(static_cast<int>(TWeighting::InverseY2));
  Fixed->setText(QStringLiteral("bottom=0"));
  Trigger("ActionResults");
  ASSERT_TRUE(Window->ResultsCurrent());
  EXPECT_EQ(Prompts.Errors, 0);

  TAssayInput Direct = ExampleSession().Assay;
  Direct.Options.Weights = {TWeighting::InverseY2, 0.0};
  Direct.Options.Fixed = {{"bottom", 0.0}};
  TAssayResults Expected;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(Direct, Expected, Error)) << Error;
  EXPECT_EQ(ResultsJson(Window->Results())["curve"], ResultsJson(Expected)["curve"]);
  EXPECT_EQ(Window->Results().Curve.Weighting, "1/y2");

  const QTableWidget* Parameters = Window->ResultsWindow()->Table(TResultsWindow::FitTab);
  bool HeldShown = false;
  for (int R = 0; R < Parameters->rowCount(); ++R)
    if (Parameters->item(R, 0)->text() == QStringLiteral("D")) {
      HeldShown = Parameters->item(R, 2)->text() == QStringLiteral("held at this value");
      EXPECT_EQ(Parameters->item(R, 1)->data(Qt::UserRole).toString().toDouble(), 0.0);
    }
  EXPECT_TRUE(HeldShown);

  ASSERT_TRUE(Window->SaveSession(Path(QStringLiteral("weighted.titrelle"))));
  ASSERT_TRUE(Window->OpenSession(Path(QStringLiteral("weighted.titrelle"))));
  Plate = Window->PlateWindow();
  Weights = Plate->findChild<QComboBox*>(QStringLiteral("WeightBox"));
  EXPECT_EQ(Weights->currentIndex(), static_cast<int>(TWeighting::InverseY2));
  EXPECT_EQ(Plate->findChild<QLineEdit*>(QStringLiteral("FixedEdit"))->text(), QStringLiteral("bottom=0"));

  Weights->setCurrentIndex(static_cast<int>(TWeighting::Power));
  Theta = Plate->findChild<QLineEdit*>(QStringLiteral("ThetaEdit"));
  EXPECT_TRUE(Theta->isEnabled());
  Theta->setText(QStringLiteral("0,8x"));
  EXPECT_FALSE(Window->Analyse());
  ASSERT_EQ(Prompts.Errors, 1);
  EXPECT_TRUE(Prompts.Messages.back().contains(QStringLiteral("is not a number from 0 to 5"))) << Prompts.Messages.back().toStdString();
  EXPECT_EQ(Theta->text(), QStringLiteral("0,8x"));
  Theta->setText(QStringLiteral("0.8"));
  ASSERT_TRUE(Window->Analyse());
  EXPECT_EQ(Window->Results().Curve.Weighting, "power:0.8");
}

// The limit of detection and how controls are judged, chosen beside the
// rules: they reach the results (the summary says how the limits were found,
// the verdict how controls were counted) and the session, and come back
// with it. The example was saved with the defaults, EP17 and by control.
TEST_F(AssayWindowTest, LodAndControlChoicesReachTheResultsAndTheSession)
{
  OpenExample();
  TPlateWindow* Plate = Window->PlateWindow();
  auto* Lod = Plate->findChild<QComboBox*>(QStringLiteral("LodBox"));
  auto* Controls = Plate->findChild<QComboBox*>(QStringLiteral("ControlRecoveryBox"));
  ASSERT_TRUE(Lod && Controls);
  EXPECT_EQ(Lod->currentIndex(), 0);
  EXPECT_EQ(Controls->currentIndex(), 0);
  const auto Detail = [&](const std::string& Rule) {
    for (const TRuleOutcome& O : Window->Results().Verdict.Rules)
      if (O.Rule == Rule)
        return O.Detail;
    return std::string();
  };
  const auto Summary = [&] {
    return Window->ResultsWindow()->findChild<QLabel*>(QStringLiteral("FitSummary"))->text();
  };
  Plate->findChild<QPushButton*>(QStringLiteral("UseStandards"))->click();
  QApplication::processEvents();
  ASSERT_TRUE(Window->ResultsCurrent());
  EXPECT_EQ(Window->Results().Blanks.Method, TLodMethod::Ep17);
  EXPECT_EQ(Detail("controls within limits").rfind("3 of 3 controls (each control's concentration", 0), 0u)
      << Detail("controls within limits");
  Trigger("ActionResults");
  EXPECT_TRUE(Summary().contains(QStringLiteral("(mean + 1.645 SD of the concentrations of 8 blank wells)")))
      << Summary().toStdString();

  Lod->setCurrentIndex(1);
  Controls->setCurrentIndex(1);
  EXPECT_FALSE(Window->ResultsCurrent());
  Trigger("ActionResults");
  ASSERT_TRUE(Window->ResultsCurrent());
  EXPECT_EQ(Window->Results().Blanks.Method, TLodMethod::ThreeSD);
  EXPECT_EQ(Detail("controls within limits").rfind("5 of 6 control wells within", 0), 0u)
      << Detail("controls within limits");
  EXPECT_TRUE(Summary().contains(QStringLiteral("(mean + 3 SD of the blanks' responses, read from the curve)")))
      << Summary().toStdString();

  ASSERT_TRUE(Window->SaveSession(Path(QStringLiteral("choices.titrelle"))));
  TSession Saved;
  std::string Error;
  ASSERT_TRUE(ReadSession(Slurp(Path(QStringLiteral("choices.titrelle"))), Saved, Error)) << Error;
  EXPECT_EQ(Saved.Assay.Options.Lod, TLodMethod::ThreeSD);
  EXPECT_EQ(Saved.Assay.Options.Rules.ControlRecoveryBy, TControlRecovery::Well);
  ASSERT_TRUE(Window->OpenSession(Path(QStringLiteral("choices.titrelle"))));
  EXPECT_EQ(Window->PlateWindow()->findChild<QComboBox*>(QStringLiteral("LodBox"))->currentIndex(), 1);
  EXPECT_EQ(Window->PlateWindow()->findChild<QComboBox*>(QStringLiteral("ControlRecoveryBox"))->currentIndex(), 1);
}

// Assay > Record run in history records the current results in the history
// file, judges them against it and says so; Assay > QC trends shows the
// assay's series (the chart's points are the recorded values, by run),
// leaves a run out only with a reason, exports the chart and opens a run's
// session again.
TEST_F(AssayWindowTest, RunsRecordedInTheHistoryAndTheirTrends)
{
  const QString Db = Path(QStringLiteral("data/history.db"));
  Window->SetHistoryFile(Db);
  Trigger("ActionTrends");
  ASSERT_EQ(Prompts.Errors, 1);  // nothing recorded yet
  EXPECT_TRUE(Prompts.Messages.back().contains(QStringLiteral("No run has been recorded yet")));
  OpenExample();
  Trigger("ActionRecordRun");
  ASSERT_EQ(Prompts.Errors, 1) << Prompts.Messages.back().toStdString();
  EXPECT_TRUE(Prompts.Messages.back().endsWith(QStringLiteral("(run 1; 1 run(s)): no Westgard rule broken.")))
      << Prompts.Messages.back().toStdString();
  EXPECT_TRUE(Window->Results().History.Checked);
  // A second plate: the example with the low control's wells 5 % higher.
  TAssayInput In = Window->AssayInput();
  ASSERT_TRUE(Window->OpenSession(QString::fromStdString(TITRELLE_EXAMPLES_DIR "/plate.titrelle")));
  TPlateWindow* Plate = Window->PlateWindow();
  In.PlateText.replace(In.PlateText.find("0.324\t0.331"), 11, "0.340\t0.348");
  QString Error;
  ASSERT_TRUE(Plate->SetInput(In, Error)) << Error.toStdString();
  Trigger("ActionRecordRun");
  ASSERT_EQ(Prompts.Errors, 1) << Prompts.Messages.back().toStdString();
  EXPECT_TRUE(Prompts.Messages.back().contains(QStringLiteral("(run 2; 2 run(s))")));

  Trigger("ActionTrends");
  TTrendsWindow* Trends = Window->TrendsWindow();
  ASSERT_TRUE(Trends->isVisible());
  ASSERT_EQ(Trends->Runs().size(), 2u);
  Trends->ShowSeries(QStringLiteral("control low"));
  // The chart's points, by run, are the controls' recorded concentrations.
  const QCPGraph* Points = nullptr;
  for (int G = 0; G < Trends->Chart()->graphCount(); ++G)
    if (Trends->Chart()->graph(G)->name() == QStringLiteral("runs"))
      Points = Trends->Chart()->graph(G);
  ASSERT_NE(Points, nullptr);
  ASSERT_EQ(Points->data()->size(), 2);
  for (int I = 0; I < 2; ++I) {
    const THistoryRun& Run = Trends->Runs()[static_cast<std::size_t>(I)];
    double Expected = std::nan("");
    for (const THistoryControl& C : Run.Controls)
      if (C.Id == "low")
        Expected = C.Concentration;
    EXPECT_EQ((Points->data()->constBegin() + I)->value, Expected) << "run " << Run.Id;
  }
  EXPECT_GT(Trends->Runs()[1].Controls[0].Concentration, Trends->Runs()[0].Controls[0].Concentration);

  Trends->RunsTable()->selectRow(1);
  Trends->findChild<QPushButton*>(QStringLiteral("ExcludeRun"))->click();
  ASSERT_EQ(Prompts.Errors, 2);
  EXPECT_TRUE(Prompts.Messages.back().contains(QStringLiteral("Give the reason why run 2 is left out")));
  Trends->findChild<QLineEdit*>(QStringLiteral("ReasonEdit"))->setText(QStringLiteral("wrong diluent"));
  Trends->RunsTable()->selectRow(1);
  Trends->findChild<QPushButton*>(QStringLiteral("ExcludeRun"))->click();
  EXPECT_EQ(Prompts.Errors, 2);
  EXPECT_TRUE(Trends->Runs()[1].Excluded);
  EXPECT_EQ(Trends->RunsTable()->item(1, 6)->text(), QStringLiteral("wrong diluent"));

  Prompts.FileToSave = Path(QStringLiteral("trend.svg"));
  Trends->findChild<QPushButton*>(QStringLiteral("ExportChart"))->click();
  EXPECT_EQ(Prompts.Errors, 2);
  EXPECT_TRUE(QFile::exists(Prompts.FileToSave));

  Prompts.Answer = IWindowPrompts::Discard;
  Trends->RunsTable()->selectRow(0);
  Trends->findChild<QPushButton*>(QStringLiteral("OpenRun"))->click();
  EXPECT_EQ(Window->PlateWindow()->Input().PlateText, ExampleSession().Assay.PlateText);
}

// The PDF's regression report is in the language chosen when the report is
// made, not the one the plate was analysed in.
TEST_F(AssayWindowTest, ReportFollowsTheLanguageChosenAfterTheAnalysis)
{
  if (std::string(TITRELLE_PDFTOTEXT).empty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  Trigger("ActionLanguage_zh");
  OpenExample();
  ASSERT_TRUE(Window->Analyse());
  Trigger("ActionLanguage_en");
  ASSERT_TRUE(Window->ExportReport(Path(QStringLiteral("en.pdf"))));
  const QString English = PdfText(Path(QStringLiteral("en.pdf")));
  EXPECT_TRUE(English.contains(QStringLiteral("Four-parameter logistic curve fit"))) << English.toStdString();
  EXPECT_FALSE(English.contains(QStringLiteral("四参数Logistic曲线拟合")));
  Trigger("ActionLanguage_zh");
  ASSERT_TRUE(Window->ExportReport(Path(QStringLiteral("zh.pdf"))));
  EXPECT_TRUE(PdfText(Path(QStringLiteral("zh.pdf"))).contains(QStringLiteral("四参数Logistic曲线拟合")));
  Trigger("ActionLanguage_en");
}

// ---------------------------------------------------------------------------
// Results window

// The tables against values worked out here from the example's own files:
// each sample's mean response from the plate and layout texts, and its
// concentration by inverting the four-parameter logistic
// y = D + (A - D) / (1 + (x/C)^B) by hand with the parameters the Fit tab
// shows. Rows are found by ID. The tables sort by number, show the policy's
// texts and copy tab-separated text.
TEST_F(AssayWindowTest, ResultsTablesShowTheAssayLayersNumbers)
{
  OpenExample();
  Trigger("ActionResults");
  TResultsWindow* View = Window->ResultsWindow();
  ASSERT_TRUE(View->isVisible());
  const TSession Example = ExampleSession();
  ASSERT_EQ(Example.Assay.Options.ModelIndex, 5);  // the 4PL
  ASSERT_FALSE(Example.Assay.Options.BlankSubtract);

  std::map<std::string, std::vector<double>> Responses;
  std::map<std::string, double> Dilutions;
  ExampleByHand(Example, Responses, Dilutions);
  ASSERT_EQ(Responses.size(), 30u + 8u + 3u + 1u);  // samples, standards, controls, blanks

  const auto Column = [](const QTableWidget* T, const QString& Header) {
    for (int C = 0; C < T->columnCount(); ++C)
      if (T->horizontalHeaderItem(C)->text() == Header)
        return C;
    return -1;
  };
  // 2. The parameters as the Fit tab copies them.
  std::map<QString, double> P;
  const QTableWidget* Parameters = View->Table(TResultsWindow::FitTab);
  for (int R = 0; R < Parameters->rowCount(); ++R)
    P[Parameters->item(R, 0)->text()] = Parameters->item(R, 1)->data(Qt::UserRole).toString().toDouble();
  ASSERT_EQ(P.size(), 4u);
  const double A = P["A"], B = P["B"], C = P["C"], D = P["D"];

  const QTableWidget* Samples = View->Table(TResultsWindow::SamplesTab);
  ASSERT_EQ(Samples->rowCount(), 30);
  const int Id = Column(Samples, "Sample"), Well = Column(Samples, "In the well"), Final = Column(Samples, "Concentration"),
            Mean = Column(Samples, "Mean response"), Status = Column(Samples, "Status"),
            Dilution = Column(Samples, "Dilution");
  ASSERT_TRUE(Id >= 0 && Well >= 0 && Final >= 0 && Mean >= 0 && Status >= 0 && Dilution >= 0);
  int InRange = 0;
  for (int R = 0; R < Samples->rowCount(); ++R) {
    const std::string Name = Samples->item(R, Id)->text().toStdString();
    ASSERT_EQ(Responses.count(Name), 1u) << Name;
    const double ExpectedMean = MeanOf(Responses[Name]);
    // Copied at 15 significant digits: a relative 1e-14 holds them.
    EXPECT_NEAR(Samples->item(R, Mean)->data(Qt::UserRole).toString().toDouble(), ExpectedMean, 1e-14 * ExpectedMean) << Name;
    EXPECT_EQ(Samples->item(R, Dilution)->text().toDouble(), Dilutions[Name]) << Name;
    if (Samples->item(R, Status)->data(Qt::UserRole).toString() != QStringLiteral("ok"))
      continue;
    ++InRange;
    // x = C ((A - D) / (y - D) - 1)^(1/B); the parameters carry 15 digits,
    // which the inversion inside the range keeps to better than 1e-9.
    const double X = C * std::pow((A - D) / (ExpectedMean - D) - 1.0, 1.0 / B);
    EXPECT_NEAR(Samples->item(R, Well)->data(Qt::UserRole).toString().toDouble() / X, 1.0, 1e-9) << Name;
    EXPECT_NEAR(Samples->item(R, Final)->data(Qt::UserRole).toString().toDouble() / (X * Dilutions[Name]), 1.0, 1e-9)
        << Name;
    // Shown to four significant digits.
    EXPECT_NEAR(Samples->item(R, Final)->text().toDouble() / (X * Dilutions[Name]), 1.0, 5e-4) << Name;
  }
  EXPECT_GE(InRange, 10);

  // The intervals by inversion as the table shows them, by ID: a closed end
  // its number (SciPy's values from tests/assay/data/reference.csv, within
  // the fit's tolerance); none outside the range: P25 (780.4) lies above the
  // ULOQ (S3, 160, as S1 and S2 fail on their concentrations' CV) and P03
  // (3.40) below the LLOQ (the precision profile's 9.387).
  const int Low = Column(Samples, "95 % CI low"), High = Column(Samples, "95 % CI high");
  ASSERT_TRUE(Low >= 0 && High >= 0);
  const auto Row = [&](const char* Name) {
    for (int R = 0; R < Samples->rowCount(); ++R)
      if (Samples->item(R, Id)->text() == QLatin1String(Name))
        return R;
    return -1;
  };
  const int P25 = Row("P25"), P03 = Row("P03"), P07 = Row("P07");
  ASSERT_TRUE(P25 >= 0 && P03 >= 0 && P07 >= 0);
  EXPECT_EQ(Samples->item(P25, Status)->data(Qt::UserRole).toString(), QStringLiteral("above_uloq"));
  EXPECT_EQ(Samples->item(P03, Status)->data(Qt::UserRole).toString(), QStringLiteral("below_lloq"));
  for (const int R : {P25, P03})
    EXPECT_TRUE(Samples->item(R, Low)->text().isEmpty() && Samples->item(R, High)->text().isEmpty());
  EXPECT_NEAR(Samples->item(P07, Low)->data(Qt::UserRole).toString().toDouble(), 52.391022, 1e-4 * 25.3);
  EXPECT_NEAR(Samples->item(P07, High)->data(Qt::UserRole).toString().toDouble(), 77.684749, 1e-4 * 25.3);

  // Standards: the recovery is the back-calculated level over its nominal.
  const QTableWidget* Standards = View->Table(TResultsWindow::StandardsTab);
  const int Nominal = Column(Standards, "Nominal"), Back = Column(Standards, "Back-calculated"),
            Recovery = Column(Standards, "Recovery %");
  ASSERT_TRUE(Nominal >= 0 && Back >= 0 && Recovery >= 0);
  ASSERT_EQ(Standards->rowCount(), 8);
  for (int R = 0; R < Standards->rowCount(); ++R) {
    const double N = Standards->item(R, Nominal)->data(Qt::UserRole).toString().toDouble();
    const double X = Standards->item(R, Back)->data(Qt::UserRole).toString().toDouble();
    EXPECT_NEAR(Standards->item(R, Recovery)->data(Qt::UserRole).toString().toDouble(), 100.0 * X / N, 1e-11)
        << Standards->item(R, 0)->text().toStdString();
  }

  // Sorting by concentration orders by the number, not by its text.
  QTableWidget* Sortable = View->Table(TResultsWindow::SamplesTab);
  Sortable->sortByColumn(Final, Qt::AscendingOrder);
  double Previous = -HUGE_VAL;
  for (int R = 0; R < Sortable->rowCount(); ++R) {
    const QString Text = Sortable->item(R, Final)->data(Qt::UserRole).toString();
    if (Text.isEmpty())
      continue;
    EXPECT_GE(Text.toDouble(), Previous) << "row " << R;
    Previous = Text.toDouble();
  }

  // The policy: "<LLOQ" / ">ULOQ" instead of the numbers, in the table and
  // its copy, on exactly the rows whose status is below the range.
  int Below = 0;
  for (int R = 0; R < Samples->rowCount(); ++R) {
    const QString S = Samples->item(R, Status)->data(Qt::UserRole).toString();
    Below += S == QStringLiteral("below_lloq") || S == QStringLiteral("below_curve");
  }
  ASSERT_GT(Below, 0);
  View->findChild<QComboBox*>(QStringLiteral("PolicyBox"))->setCurrentIndex(1);
  const QString Copied = View->TableText(TResultsWindow::SamplesTab);
  EXPECT_EQ(Copied.count(QStringLiteral("<LLOQ")), 4 * Below);  // well, final and both interval ends
  EXPECT_EQ(Copied.count(QLatin1Char('\n')), 30 + 1);
  EXPECT_TRUE(Copied.startsWith(QStringLiteral("Sample\tStatus\tWells\t")));
  View->ShowTab(TResultsWindow::SamplesTab);
  View->findChild<QPushButton*>(QStringLiteral("CopyTable"))->click();
  EXPECT_EQ(QApplication::clipboard()->text(), Copied);

  // The plot: every point of the fitted curve on the 4PL of the Fit tab's
  // parameters; the axis follows the box.
  QCustomPlot* Plot = View->Plot();
  ASSERT_GE(Plot->graphCount(), 3);
  ASSERT_GE(Plot->graph(0)->dataCount(), 20);
  for (int I = 0; I < Plot->graph(0)->dataCount(); ++I) {
    const double X = Plot->graph(0)->data()->at(I)->key, Y = Plot->graph(0)->data()->at(I)->value;
    EXPECT_NEAR(Y, D + (A - D) / (1.0 + std::pow(X / C, B)), 1e-12) << "curve at " << X;
  }
  // Every sample and control point found by its concentration in the well
  // among the tables' rows, at the mean response of that ID's wells as read
  // here; in range on the samples' graph, out of range on its own.
  struct TPlotted {
    std::string Id;
    double X;
    bool InRange, Control;
  };
  std::vector<TPlotted> Rows;
  View->findChild<QComboBox*>(QStringLiteral("PolicyBox"))->setCurrentIndex(0);  // numbers in every row
  for (const auto& [Tab, IsControl] :
       {std::pair{TResultsWindow::SamplesTab, false}, std::pair{TResultsWindow::ControlsTab, true}}) {
    const QTableWidget* T = View->Table(Tab);
    const int IdColumn = 0, InWell = Column(T, "In the well"), State = Column(T, "Status");
    ASSERT_TRUE(InWell >= 0 && State >= 0);
    for (int R = 0; R < T->rowCount(); ++R) {
      bool Ok = false;
      const double X = T->item(R, InWell)->data(Qt::UserRole).toString().toDouble(&Ok);
      const QString Status = T->item(R, State)->data(Qt::UserRole).toString();
      if (Ok && X > 0.0)  // the log axis shows positive concentrations
        Rows.push_back({T->item(R, IdColumn)->text().toStdString(), X,
                        Status == QStringLiteral("ok") || Status == QStringLiteral("cv_high"), IsControl});
    }
  }
  std::size_t Points = 0;
  for (int G = 0; G < Plot->graphCount(); ++G) {
    const QString Name = Plot->graph(G)->name();
    if (Name != QStringLiteral("Sample") && Name != QStringLiteral("Sample out of range") &&
        Name != QStringLiteral("Control"))
      continue;
    for (int I = 0; I < Plot->graph(G)->dataCount(); ++I) {
      const double X = Plot->graph(G)->data()->at(I)->key, Y = Plot->graph(G)->data()->at(I)->value;
      const auto Found = std::find_if(Rows.begin(), Rows.end(),
                                      [&](const TPlotted& P) { return std::fabs(P.X - X) <= 1e-13 * X; });
      ASSERT_NE(Found, Rows.end()) << Name.toStdString() << " point at " << X << " is no sample or control";
      // Copied at 15 significant digits, read back: a relative 1e-14.
      EXPECT_NEAR(Y, MeanOf(Responses[Found->Id]), 1e-14 * Y) << Found->Id;
      EXPECT_EQ(Name == QStringLiteral("Control"), Found->Control) << Found->Id;
      if (!Found->Control) {
        EXPECT_EQ(Name == QStringLiteral("Sample"), Found->InRange) << Found->Id;
      }
      Rows.erase(Found);
      ++Points;
    }
  }
  EXPECT_TRUE(Rows.empty()) << Rows.size() << " samples or controls not drawn, the first " << Rows.front().Id;
  EXPECT_GE(Points, 30u);
  View->findChild<QCheckBox*>(QStringLiteral("LogAxis"))->setChecked(false);
  EXPECT_EQ(Plot->xAxis->scaleType(), QCPAxis::stLinear);
  View->findChild<QCheckBox*>(QStringLiteral("LogAxis"))->setChecked(true);
  EXPECT_EQ(Plot->xAxis->scaleType(), QCPAxis::stLogarithmic);
}

// ---------------------------------------------------------------------------
// Exports, report and printing

TEST_F(AssayWindowTest, ExportsWriteWhatTheAssayLayerGives)
{
  OpenExample();
  std::map<std::string, std::vector<double>> Responses;
  std::map<std::string, double> Dilutions;
  ExampleByHand(ExampleSession(), Responses, Dilutions);

  // The CSV: every sample, control, standard and blank row, found by its
  // ID, with the mean of its wells as read here.
  Prompts.FileToSave = Path(QStringLiteral("results.csv"));
  Trigger("ActionExportCsv");
  {
    std::istringstream Csv(Slurp(Prompts.FileToSave));
    std::string Line;
    std::getline(Csv, Line);
    ASSERT_EQ(Line.rfind("kind,id,wells,mean_response,", 0), 0u) << Line;
    std::size_t Rows = 0;
    while (std::getline(Csv, Line)) {
      std::vector<std::string> F;
      std::stringstream LS(Line);
      for (std::string Cell; std::getline(LS, Cell, ',');)
        F.push_back(Cell);
      ASSERT_GE(F.size(), 4u) << Line;
      const std::string Id = F[0] == "blank" ? "B" : F[1];
      ASSERT_EQ(Responses.count(Id), 1u) << Line;
      const double Mean = MeanOf(Responses[Id]);
      EXPECT_NEAR(std::stod(F[3]), Mean, 1e-14 * Mean) << Line;
      ++Rows;
    }
    EXPECT_EQ(Rows, Responses.size());
  }

  // The plot at the size asked for: PNG pixels, SVG and PDF vectors.
  Prompts.PlotWidth = 640;
  Prompts.PlotHeight = 480;
  for (const char* Name : {"curve.png", "curve.svg", "curve.pdf"}) {
    Prompts.FileToSave = Path(QLatin1String(Name));
    Trigger("ActionExportPlot");
    ASSERT_TRUE(QFile::exists(Prompts.FileToSave)) << Name;
  }
  const QImage Png(Path(QStringLiteral("curve.png")));
  EXPECT_EQ(Png.size(), QSize(640, 480));
  // The SVG carries each standard level with its mean response as read here.
  const QString Svg = QString::fromStdString(Slurp(Path(QStringLiteral("curve.svg"))));
  EXPECT_TRUE(Svg.startsWith(QStringLiteral("<?xml")) && Svg.contains(QStringLiteral("<svg")));
  for (int Level = 1; Level <= 8; ++Level) {
    const std::string Name = "S" + std::to_string(Level);
    const QRegularExpressionMatch M =
        QRegularExpression(QStringLiteral("%1: concentration [0-9.e+-]+, mean response ([0-9.e+-]+),").arg(ToQString(Name)))
            .match(Svg);
    ASSERT_TRUE(M.hasMatch()) << Name;
    EXPECT_NEAR(M.captured(1).toDouble(), MeanOf(Responses[Name]), 1e-14 * 3) << Name;
  }
  // The PDF plot holds its axes' titles as text.
  const QString PlotPdf = PdfText(Path(QStringLiteral("curve.pdf")));
  EXPECT_TRUE(PlotPdf.contains(QStringLiteral("Concentration")) && PlotPdf.contains(QStringLiteral("Response")))
      << PlotPdf.toStdString();
  // From the results window's button: the plot as zoomed there.
  QCustomPlot* Plot = Window->ResultsWindow()->Plot();
  Plot->xAxis->setRange(5.0, 50.0);
  Prompts.FileToSave = Path(QStringLiteral("zoomed.pdf"));
  Window->ResultsWindow()->findChild<QPushButton*>(QStringLiteral("ExportPlot"))->click();
  // Its concentration axis runs from 5 to 50: a tick at 10, none at the
  // full plot's 100 and 1000 (the responses' ticks stay below 3).
  const QStringList Ticks = PdfText(Prompts.FileToSave).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  EXPECT_TRUE(Ticks.contains(QStringLiteral("10"))) << Ticks.join(' ').toStdString();
  EXPECT_FALSE(Ticks.contains(QStringLiteral("100")) || Ticks.contains(QStringLiteral("1000")))
      << Ticks.join(' ').toStdString();
  const QStringList Full = PdfText(Path(QStringLiteral("curve.pdf"))).split(QRegularExpression(QStringLiteral("\\s+")));
  EXPECT_TRUE(Full.contains(QStringLiteral("1000"))) << Full.join(' ').toStdString();
  EXPECT_EQ(Plot->xAxis->range().lower, 5.0);
  EXPECT_EQ(Plot->xAxis->range().upper, 50.0);

  Prompts.Messages.clear();
  QString ExportError;
  EXPECT_FALSE(ExportPlot(*Window->ResultsWindow()->Plot(), Path(QStringLiteral("curve.bmp")), 100, 100, 96, ExportError));
  EXPECT_TRUE(ExportError.contains(QStringLiteral(".png, .svg or .pdf")));
}

// The report from the window and the printout hold the same texts.
TEST_F(AssayWindowTest, ReportAndPrintoutHoldTheResults)
{
  if (QStringLiteral(TITRELLE_PDFTOTEXT).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  OpenExample();
  Window->PlateWindow()->SelectWells({QStringLiteral("H1")});
  Window->PlateWindow()->findChild<QLineEdit*>(QStringLiteral("ReasonEdit"))->setText(QStringLiteral("scratched well"));
  Window->PlateWindow()->findChild<QPushButton*>(QStringLiteral("Exclude"))->click();
  Prompts.FileToSave = Path(QStringLiteral("report.pdf"));
  Trigger("ActionExportReport");
  const QString Report = PdfText(Prompts.FileToSave);
  ASSERT_FALSE(Report.isEmpty());
  const TAssayResults& R = Window->Results();
  QStringList Expected = {"Titrelle assay report", "plate.titrelle", "Plate data checksum",
                          PlateChecksum(Window->AssayInput().PlateText),
                          "Verdict", "Plate map", "Standard curve", "The fit", "Standards", "Samples", "Controls",
                          "Exclusions", "Regression report"};
  for (const TSampleResult& S : R.Samples)
    Expected << ToQString(S.Id);
  for (const TSampleResult& S : R.Controls)
    Expected << ToQString(S.Id);
  for (const QString& E : Expected)
    EXPECT_TRUE(Report.contains(E)) << "missing \"" << E.toStdString() << "\"";
  EXPECT_TRUE(Report.contains(R.Verdict.Passed ? QStringLiteral("PASS") : QStringLiteral("FAIL")));
  EXPECT_TRUE(Report.simplified().contains(QStringLiteral("H1 standard S8 excluded by hand: scratched well")));

  Prompts.PrintTo = Path(QStringLiteral("printed.pdf"));
  Trigger("ActionPrint");
  const QString Printed = PdfText(Prompts.PrintTo);
  EXPECT_TRUE(Printed.contains(QStringLiteral("Titrelle assay report")));
  EXPECT_TRUE(Printed.simplified().contains(QStringLiteral("H1 standard S8 excluded by hand: scratched well")));
}

TEST_F(AssayWindowTest, ImportPlateFillsThePlateWindow)
{
  Prompts.FileToOpen = Examples + "/plate.tsv";
  Trigger("ActionImportPlate");
  TPlateWindow* Plate = Window->PlateWindow();
  ASSERT_TRUE(Plate->HasPlate());
  EXPECT_TRUE(Plate->isVisible());
  EXPECT_EQ(Plate->Input().PlateText, Slurp(Examples + "/plate.tsv"));
  EXPECT_TRUE(Modified());

  Prompts.FileToOpen = Path(QStringLiteral("none.tsv"));
  Prompts.Messages.clear();
  Trigger("ActionImportPlate");
  ASSERT_EQ(Prompts.Messages.size(), 1);
  EXPECT_EQ(Plate->Input().PlateText, Slurp(Examples + "/plate.tsv"));
}

TEST_F(AssayWindowTest, QuitAsksTheFormsQuestion)
{
  ASSERT_TRUE(Driver().TypeIntoCell(1, 1, QStringLiteral("3")));
  FormMessages.Answer = TMessageResult::No;
  Trigger("ActionQuit");
  EXPECT_TRUE(Window->isVisible());
  FormMessages.Answer = TMessageResult::Yes;
  Trigger("ActionQuit");
  EXPECT_FALSE(Window->isVisible());
  EXPECT_EQ(FormMessages.Shown.size(), 2u);
}

}  // namespace
}  // namespace Titrelle
