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
#include <sstream>

#include "FakePrompts.h"
#include "GuiDriver.h"
#include "assay/Export.h"
#include "assay/Session.h"
#include "tests/workbench/Fakes.h"
#include "workbench/CurvePlot.h"
#include "workbench/Language.h"
#include "workbench/MainUnit.h"
#include "workbench/Report.h"
#include "workbench/ResultsView.h"
#include "workbench/TMainForm.h"
#include "workbench/TMainWindow.h"
#include "workbench/TPlateWindow.h"
#include "workbench/TResultsWindow.h"

namespace Titrelle {
namespace {

using GuiTesting::TWindowDriver;
using Testing::FakeMessages;
using Testing::FakeShell;
using Testing::TFakePrompts;

const QString Examples = QStringLiteral(TITRELLE_EXAMPLES_DIR);

std::string Slurp(const QString& Path)
{
  std::ifstream In(Path.toStdString(), std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// The example plate as the assay layer reads it from its session file.
TSession ExampleSession()
{
  TSession S;
  std::string Error;
  EXPECT_TRUE(ReadSession(Slurp(Examples + "/plate.titrelle"), S, Error)) << Error;
  return S;
}

// The PDF's text through pdftotext, or an empty text when it cannot be read.
QString PdfText(const QString& Pdf)
{
  QProcess P;
  P.start(QStringLiteral(TITRELLE_PDFTOTEXT), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
  if (!P.waitForFinished(60000) || P.exitCode() != 0)
    return QString();
  return QString::fromUtf8(P.readAllStandardOutput());
}

class AssayWindowTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    Window = std::make_unique<TMainWindow>();
    Window->SetPrompts(&Prompts);
    Window->Form()->SetMessages(&FormMessages);
    Window->show();
    QApplication::processEvents();
  }
  void TearDown() override
  {
    // The exit question, if any, says yes so that the window goes.
    FormMessages.Answer = TMessageResult::Yes;
    Prompts.Answer = IWindowPrompts::Discard;
    Window.reset();
    UseLanguage(SourceLanguage);
  }

  QString Path(const QString& Name) const { return Dir.filePath(Name); }
  TWindowDriver Driver() const { return TWindowDriver(*Window->Form()); }
  void Trigger(const char* Action)
  {
    QAction* A = Window->Action(QLatin1String(Action));
    ASSERT_NE(A, nullptr) << Action;
    A->trigger();
    QApplication::processEvents();
  }
  bool Modified()
  {
    QApplication::processEvents();
    return Window->isWindowModified();
  }
  void OpenExample() { ASSERT_TRUE(Window->OpenSession(Examples + "/plate.titrelle")) << Prompts.Messages.join("\n").toStdString(); }

  QTemporaryDir Dir;
  TFakePrompts Prompts;
  FakeMessages FormMessages;
  std::unique_ptr<TMainWindow> Window;
};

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
  for (const char* Name : {"ActionNew", "ActionImportPlate", "ActionExportCsv", "ActionExportReport",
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
  for (const char* Name : {"ActionResults", "ActionExportCsv", "ActionExportReport", "ActionExportPlot", "ActionPrint"}) {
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

// Closing: a session that was opened or saved and changed asks Save /
// Discard / Cancel; anything else gets the form's own exit question, also
// from the form's Exit(E).
TEST_F(AssayWindowTest, ClosingAsksTheRightQuestion)
{
  TWindowDriver D = Driver();
  ASSERT_TRUE(D.TypeIntoCell(1, 1, QStringLiteral("1")));

  // No session file: the form's question, answered no, then yes.
  FormMessages.Answer = TMessageResult::No;
  D.Click("Button6");
  ASSERT_EQ(FormMessages.Shown.size(), 1u);
  EXPECT_EQ(FormMessages.Shown[0].Buttons, TMessageButtons::YesNo);
  EXPECT_TRUE(Window->isVisible());
  EXPECT_TRUE(Window->Form()->isVisible());
  EXPECT_TRUE(Prompts.Questions.isEmpty());
  FormMessages.Answer = TMessageResult::Yes;
  EXPECT_TRUE(Window->close());
  EXPECT_EQ(FormMessages.Shown.size(), 2u);

  // An opened session, unchanged: the form's question as before.
  Window->show();
  FormMessages.Shown.clear();
  OpenExample();
  FormMessages.Answer = TMessageResult::No;
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(FormMessages.Shown.size(), 1u);
  EXPECT_TRUE(Prompts.Questions.isEmpty());

  // Changed: Save / Discard / Cancel instead, and no exit question.
  FormMessages.Shown.clear();
  ASSERT_TRUE(D.TypeIntoCell(2, 1, QStringLiteral("9.5")));
  Prompts.Answer = IWindowPrompts::Cancel;
  EXPECT_FALSE(Window->close());
  ASSERT_EQ(Prompts.Questions.size(), 1);
  EXPECT_TRUE(Prompts.Questions[0].contains(QStringLiteral("plate.titrelle")));
  ASSERT_TRUE(Window->SaveSession(Path(QStringLiteral("copy.titrelle"))));
  ASSERT_TRUE(D.TypeIntoCell(2, 1, QStringLiteral("8.5")));
  Prompts.Answer = IWindowPrompts::Save;
  D.Click("Button6");  // Exit(E)
  EXPECT_FALSE(Window->isVisible());
  EXPECT_TRUE(FormMessages.Shown.empty());
  TSession S;
  std::string Error;
  ASSERT_TRUE(ReadSession(Slurp(Path(QStringLiteral("copy.titrelle"))), S, Error));
  EXPECT_EQ(S.Window.Rows[0].Y, "8.5");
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
  int Wells = 0;
  for (const TStandardLevel& S : R.Standards)
    Wells += static_cast<int>(S.Wells.size());
  ASSERT_EQ(Wells, 16);
  for (int Row = 1; Row <= Wells; ++Row)
    EXPECT_FALSE(D.Cell(2, Row).isEmpty()) << Row;
  EXPECT_TRUE(D.Cell(2, Wells + 1).isEmpty());
  EXPECT_TRUE(D.Get<QCheckBox>("CheckBox3")->isChecked());
  EXPECT_EQ(D.Get<QLineEdit>("Edit4")->text().toDouble(), R.Blanks.Mean);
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

// ---------------------------------------------------------------------------
// Results window

// The tables hold the assay layer's numbers for the same plate, sort by
// number, show the policy's texts and copy tab-separated text.
TEST_F(AssayWindowTest, ResultsTablesShowTheAssayLayersNumbers)
{
  OpenExample();
  Trigger("ActionResults");
  TResultsWindow* View = Window->ResultsWindow();
  ASSERT_TRUE(View->isVisible());

  TAssayResults Expected;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(Window->AssayInput(), Expected, Error)) << Error;
  EXPECT_EQ(View->findChild<QLabel*>(QStringLiteral("Verdict"))->text().startsWith(QStringLiteral("PASS")),
            Expected.Verdict.Passed);

  const auto Column = [](const QTableWidget* T, const QString& Header) {
    for (int C = 0; C < T->columnCount(); ++C)
      if (T->horizontalHeaderItem(C)->text() == Header)
        return C;
    return -1;
  };
  const QTableWidget* Samples = View->Table(TResultsWindow::SamplesTab);
  ASSERT_EQ(Samples->rowCount(), static_cast<int>(Expected.Samples.size()));
  const int Id = Column(Samples, "Sample"), Final = Column(Samples, "Concentration"),
            Mean = Column(Samples, "Mean response"), Status = Column(Samples, "Status");
  ASSERT_TRUE(Id >= 0 && Final >= 0 && Mean >= 0 && Status >= 0);
  for (int R = 0; R < Samples->rowCount(); ++R) {
    const TSampleResult& S = Expected.Samples[static_cast<std::size_t>(R)];
    EXPECT_EQ(Samples->item(R, Id)->text().toStdString(), S.Id);
    EXPECT_EQ(Samples->item(R, Mean)->data(Qt::UserRole).toString(), FullNumber(S.Mean)) << S.Id;
    EXPECT_EQ(Samples->item(R, Final)->data(Qt::UserRole).toString(), FullNumber(S.Final)) << S.Id;
    EXPECT_TRUE(Samples->item(R, Status)->text().startsWith(StatusWords(S.Status))) << S.Id;
    // The short form shown is the same number to four significant digits.
    if (std::isfinite(S.Final) && S.Final != 0.0) {
      EXPECT_NEAR(Samples->item(R, Final)->text().toDouble() / S.Final, 1.0, 5e-4) << S.Id;
    }
  }
  const QTableWidget* Standards = View->Table(TResultsWindow::StandardsTab);
  ASSERT_EQ(Standards->rowCount(), static_cast<int>(Expected.Standards.size()));
  const int Recovery = Column(Standards, "Recovery %");
  for (int R = 0; R < Standards->rowCount(); ++R)
    EXPECT_EQ(Standards->item(R, Recovery)->data(Qt::UserRole).toString(),
              FullNumber(Expected.Standards[static_cast<std::size_t>(R)].Recovery));
  const QTableWidget* Parameters = View->Table(TResultsWindow::FitTab);
  ASSERT_EQ(Parameters->rowCount(), static_cast<int>(Expected.Curve.Parameters.size()));
  for (int R = 0; R < Parameters->rowCount(); ++R) {
    const TParameter& P = Expected.Curve.Parameters[static_cast<std::size_t>(R)];
    EXPECT_EQ(Parameters->item(R, 1)->data(Qt::UserRole).toString(), FullNumber(P.Value));
    EXPECT_EQ(Parameters->item(R, 2)->data(Qt::UserRole).toString(), FullNumber(P.SE));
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

  // The policy: "<LLOQ" / ">ULOQ" instead of the numbers, in the table and its copy.
  View->findChild<QComboBox*>(QStringLiteral("PolicyBox"))->setCurrentIndex(1);
  const QString Copied = View->TableText(TResultsWindow::SamplesTab);
  int Below = 0;
  for (const TSampleResult& S : Expected.Samples)
    Below += S.Status == TResultStatus::BelowLloq || S.Status == TResultStatus::BelowCurve;
  ASSERT_GT(Below, 0);
  EXPECT_EQ(Copied.count(QStringLiteral("<LLOQ")), 4 * Below);  // well, final and both interval ends
  EXPECT_EQ(Copied.count(QLatin1Char('\n')), static_cast<int>(Expected.Samples.size()) + 1);
  EXPECT_TRUE(Copied.startsWith(QStringLiteral("Sample\tStatus\tWells\t")));
  View->findChild<QPushButton*>(QStringLiteral("CopyTable"))->click();
  EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());

  // The plot: curve, standards and samples drawn; the axis follows the box.
  QCustomPlot* Plot = View->Plot();
  ASSERT_GE(Plot->graphCount(), 3);
  EXPECT_EQ(Plot->graph(0)->dataCount(), static_cast<int>(Expected.Curve.Samples.size()));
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
  TAssayResults Expected;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(Window->AssayInput(), Expected, Error)) << Error;

  Prompts.FileToSave = Path(QStringLiteral("results.csv"));
  Trigger("ActionExportCsv");
  EXPECT_EQ(Slurp(Prompts.FileToSave), ResultsCsv(Expected, TOutOfRangePolicy::Value));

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
  const std::string Svg = Slurp(Path(QStringLiteral("curve.svg")));
  EXPECT_NE(Svg.find("<svg"), std::string::npos);
  EXPECT_NE(Svg.find("Concentration"), std::string::npos);
  EXPECT_EQ(Slurp(Path(QStringLiteral("curve.pdf"))).rfind("%PDF-", 0), 0u);
  // From the results window's button: the plot as zoomed there.
  QCustomPlot* Plot = Window->ResultsWindow()->Plot();
  Plot->xAxis->setRange(5.0, 50.0);
  Prompts.FileToSave = Path(QStringLiteral("zoomed.png"));
  Window->ResultsWindow()->findChild<QPushButton*>(QStringLiteral("ExportPlot"))->click();
  EXPECT_TRUE(QFile::exists(Prompts.FileToSave));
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
                          "Exclusions", "H1: scratched well", "Regression report"};
  for (const TSampleResult& S : R.Samples)
    Expected << ToQString(S.Id);
  for (const TSampleResult& S : R.Controls)
    Expected << ToQString(S.Id);
  for (const QString& E : Expected)
    EXPECT_TRUE(Report.contains(E)) << "missing \"" << E.toStdString() << "\"";
  EXPECT_TRUE(Report.contains(R.Verdict.Passed ? QStringLiteral("PASS") : QStringLiteral("FAIL")));

  Prompts.PrintTo = Path(QStringLiteral("printed.pdf"));
  Trigger("ActionPrint");
  const QString Printed = PdfText(Prompts.PrintTo);
  EXPECT_TRUE(Printed.contains(QStringLiteral("Titrelle assay report")));
  EXPECT_TRUE(Printed.contains(QStringLiteral("H1: scratched well")));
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
