// The plate window as a user meets it: the side panel follows the selected
// wells, text that is no number stands out, the status line, the bounds of
// plate shapes and standard levels, and what a session keeps of the window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "AssayWindowFixture.h"
#include "workbench/MainUnit.h"
#include "report/ResultsView.h"
#include "desktop/TPlateWindow.h"

namespace Titrelle {
namespace {

using GuiTesting::AssayWindowTest;
using GuiTesting::ExampleSession;
using GuiTesting::Examples;
using GuiTesting::Slurp;
using GuiTesting::TWindowDriver;

class PlateWindowTest : public AssayWindowTest {
protected:
  void SetUp() override
  {
    AssayWindowTest::SetUp();
    Plate = Window->PlateWindow();
    Plate->show();
  }
  template <class T>
  T* Get(const char* Name)
  {
    T* W = Plate->findChild<T*>(QLatin1String(Name));
    EXPECT_NE(W, nullptr) << Name;
    return W;
  }
  QString Notes() { return Get<QLabel>("PlateNotes")->text(); }
  // A Rows x Columns block of numbers, tab separated.
  static QString Block(int Rows, int Columns)
  {
    QString Text;
    for (int R = 0; R < Rows; ++R) {
      QStringList Cells;
      for (int C = 0; C < Columns; ++C)
        Cells << QString::number(0.01 * (R + C + 1));
      Text += Cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return Text;
  }

  TPlateWindow* Plate = nullptr;
};

// Selecting a well shows what it is now (from the example layout), so that
// Assign without typing keeps it; wells that differ leave the name empty.
TEST_F(PlateWindowTest, SelectingAWellShowsItsRoleNameAndDilution)
{
  OpenExample();
  const struct {
    const char* Well;
    TWellRole Role;
    const char* Name;
    const char* Dilution;
  } Cases[] = {
      {"A1", TWellRole::Standard, "S1", "1"}, {"H2", TWellRole::Standard, "S8", "1"},
      {"A3", TWellRole::Control, "low", "1"}, {"A5", TWellRole::Sample, "P01", "1"},
      {"B11", TWellRole::Sample, "P26", "10"}, {"D3", TWellRole::Blank, "", "1"},
      {"F3", TWellRole::Unused, "", "1"},
  };
  auto* Role = Get<QComboBox>("RoleBox");
  auto* Name = Get<QLineEdit>("NameEdit");
  auto* Dilution = Get<QLineEdit>("DilutionEdit");
  // Something else typed first, as a user who assigned before would have.
  Role->setCurrentIndex(static_cast<int>(TWellRole::Sample));
  Name->setText(QStringLiteral("P99"));
  for (const auto& C : Cases) {
    Plate->SelectWells({QLatin1String(C.Well)});
    EXPECT_EQ(Role->currentIndex(), static_cast<int>(C.Role)) << C.Well;
    EXPECT_EQ(Name->text(), QLatin1String(C.Name)) << C.Well;
    EXPECT_EQ(Dilution->text(), QLatin1String(C.Dilution)) << C.Well;
  }
  // Assign on a standard as shown changes nothing.
  const std::string Before = Plate->Input().LayoutText;
  Plate->SelectWells({QStringLiteral("C1"), QStringLiteral("C2")});
  QString Error;
  ASSERT_TRUE(Plate->AssignRole(Error)) << Error.toStdString();
  EXPECT_EQ(Plate->Input().LayoutText, Before);
  // Two wells of different samples: the role, no name.
  Plate->SelectWells({QStringLiteral("A5"), QStringLiteral("B5")});
  EXPECT_EQ(Role->currentIndex(), static_cast<int>(TWellRole::Sample));
  EXPECT_TRUE(Name->text().isEmpty());
}

// A cell that is no number and no reader word is marked and listed by well;
// a reader word is counted, not listed; the status line ends with one full stop.
TEST_F(PlateWindowTest, TextThatIsNoNumberStandsOut)
{
  EXPECT_TRUE(Notes().endsWith(QStringLiteral("in the grid."))) << Notes().toStdString();
  EXPECT_FALSE(Notes().endsWith(QStringLiteral(".."))) << Notes().toStdString();
  QString Text = Block(8, 12);
  QStringList Lines = Text.split(QLatin1Char('\n'));
  const auto Put = [&](int R, int C, const QString& Cell) {
    QStringList Cells = Lines[R].split(QLatin1Char('\t'));
    Cells[C] = Cell;
    Lines[R] = Cells.join(QLatin1Char('\t'));
  };
  Put(1, 1, QStringLiteral("0.75O"));
  Put(2, 2, QStringLiteral("n/a"));
  Put(3, 3, QStringLiteral("OVRFLW"));
  QString Error;
  ASSERT_TRUE(Plate->PasteValues(Lines.join(QLatin1Char('\n')), Error)) << Error.toStdString();
  const QString N = Notes();
  EXPECT_TRUE(N.contains(QStringLiteral("2 well(s) hold text that is not a number: B2 \"0.75O\", C3 \"n/a\""))) << N.toStdString();
  EXPECT_TRUE(N.contains(QStringLiteral("1 well(s) with a reader word"))) << N.toStdString();
  EXPECT_FALSE(N.contains(QStringLiteral("D4"))) << N.toStdString();
  EXPECT_TRUE(N.endsWith(QLatin1Char('.')) && !N.endsWith(QStringLiteral(".."))) << N.toStdString();
  QTableWidget* Grid = Plate->Grid();
  for (const auto& [R, C, Marked] : {std::tuple{1, 1, true}, std::tuple{2, 2, true}, std::tuple{3, 3, false},
                                     std::tuple{0, 0, false}}) {
    EXPECT_EQ(Grid->item(R, C)->background().color() != RoleColour(TWellRole::Unused), Marked) << R << "," << C;
    EXPECT_EQ(Grid->item(R, C)->font().bold(), Marked) << R << "," << C;
  }
}

// Title lines above a reader's block are left out, and the status line says
// which; the plate is the block's 2 x 3 wells.
TEST_F(PlateWindowTest, TitleLinesLeftOutAreNamed)
{
  QString Error;
  ASSERT_TRUE(Plate->PasteValues(QStringLiteral("Plate Reader Export\nProtocol: IL-6\n\n\t1\t2\t3\n"
                                                "A\t0.1\t0.2\t0.3\nB\t0.4\t0.5\tOVRFLW\n"),
                                 Error))
      << Error.toStdString();
  EXPECT_EQ(Plate->Grid()->rowCount(), 2);
  EXPECT_EQ(Plate->Grid()->columnCount(), 3);
  EXPECT_EQ(Notes(), QStringLiteral("2 x 3 plate; lines 1-2 above the plate's block were left out (\"Plate Reader "
                                    "Export\", ...); 1 well(s) with a reader word and no number."));
}

// A new or opened plate takes the grid's width in columns of its own shape.
TEST_F(PlateWindowTest, ColumnWidthsFollowEachPlate)
{
  QString Error;
  for (const auto& [Rows, Columns] : {std::pair{16, 24}, std::pair{8, 12}, std::pair{4, 6}}) {
    ASSERT_TRUE(Plate->PasteValues(Block(Rows, Columns), Error)) << Error.toStdString();
    QApplication::processEvents();
    QHeaderView* Header = Plate->Grid()->horizontalHeader();
    ASSERT_EQ(Header->count(), Columns);
    int Sum = 0;
    for (int C = 0; C < Columns; ++C) {
      EXPECT_LE(std::abs(Header->sectionSize(C) - Header->sectionSize(0)), 1) << Columns << " columns";
      Sum += Header->sectionSize(C);
    }
    // Stretched sections share the width out to within a pixel each.
    const int Available = Plate->Grid()->viewport()->width();
    EXPECT_LE(std::abs(Sum - Available), Columns) << Columns << " columns take " << Sum << " of " << Available;
  }
}

// Shapes and levels at their limits and just beyond: 32 x 48 wells and
// standard level 2000 are taken; beyond, a message with the sizes, and the
// window keeps what it held.
TEST_F(PlateWindowTest, PlateShapesAndLevelsAreBounded)
{
  QString Error;
  ASSERT_TRUE(Plate->PasteValues(Block(8, 12), Error));
  const struct {
    const char* Name;
    int Rows, Columns;
    bool Ok;
  } Shapes[] = {{"32x48", 32, 48, true}, {"33x48", 33, 48, false}, {"32x49", 32, 49, false}};
  for (const auto& S : Shapes) {
    Error.clear();
    const std::string Before = Plate->Input().PlateText;
    EXPECT_EQ(Plate->PasteValues(Block(S.Rows, S.Columns), Error), S.Ok) << S.Name;
    if (!S.Ok) {
      EXPECT_TRUE(Error.contains(QStringLiteral("%1 rows and %2 columns; a plate has at most 32 rows and 48 columns")
                                     .arg(S.Rows)
                                     .arg(S.Columns)))
          << Error.toStdString();
      EXPECT_EQ(Plate->Input().PlateText, Before);
    }
    EXPECT_EQ(Plate->Grid()->rowCount(), S.Ok ? S.Rows : 32) << S.Name;
  }
  // A ragged 4 KB block: one long line over many short ones.
  QString Ragged = QStringLiteral("1\t").repeated(1000) + QLatin1Char('\n') + QStringLiteral("1\n").repeated(1000);
  EXPECT_FALSE(Plate->PasteValues(Ragged, Error));
  EXPECT_TRUE(Error.contains(QStringLiteral("1001 lines and up to 1001 cells"))) << Error.toStdString();
  EXPECT_FALSE(Plate->PasteLayout(Ragged, Error));
  EXPECT_EQ(Plate->Grid()->rowCount(), 32);

  // A cell far longer than any well's text ("S" and 30,000 digits): a
  // message naming it, in values and in a layout.
  const QString Long = QStringLiteral("S1\tS") + QStringLiteral("1").repeated(30000) + QLatin1Char('\n');
  EXPECT_FALSE(Plate->PasteLayout(Long, Error));
  EXPECT_TRUE(Error.contains(QStringLiteral("Line 1, cell 2 is longer than 200 characters"))) << Error.toStdString();
  EXPECT_FALSE(Plate->PasteValues(Long, Error));
  EXPECT_TRUE(Error.contains(QStringLiteral("Line 1, cell 2"))) << Error.toStdString();
  const QString AtLimit = QStringLiteral("S1\t") + QStringLiteral("x").repeated(200) + QLatin1Char('\n');
  EXPECT_TRUE(Plate->PasteLayout(AtLimit, Error)) << Error.toStdString();

  // Standard levels: 2000 is the last.
  ASSERT_TRUE(Plate->PasteValues(Block(8, 12), Error));
  auto* Role = Get<QComboBox>("RoleBox");
  auto* Name = Get<QLineEdit>("NameEdit");
  for (const auto& [Level, Ok] : {std::pair{"S2000", true}, std::pair{"S2001", false}, std::pair{"S2147483647", false},
                                  std::pair{"S99999999999", false}}) {
    Plate->SelectWells({QStringLiteral("A1")});
    Role->setCurrentIndex(static_cast<int>(TWellRole::Standard));
    Name->setText(QLatin1String(Level));
    EXPECT_EQ(Plate->AssignRole(Error), Ok) << Level;
    EXPECT_EQ(Plate->Layout().At(0, 0).Level, 2000) << Level;
  }
  for (const auto& [Layout, Ok] : {std::pair{"S2000\tS1", true}, std::pair{"S1000000\tS1", false}}) {
    EXPECT_EQ(Plate->PasteLayout(QLatin1String(Layout), Error), Ok) << Layout;
    if (!Ok) {
      EXPECT_TRUE(Error.contains(QStringLiteral("line 1, column 1: \"S1000000\" is no standard level; levels are "
                                                "whole numbers from 0 to 2000")))
          << Error.toStdString();
    }
  }
  // Fill at the highest level: 2000 lines.
  Get<QLineEdit>("TopEdit")->setText(QStringLiteral("1000"));
  Get<QLineEdit>("StepEdit")->setText(QStringLiteral("1.001"));
  ASSERT_TRUE(Plate->FillStandards(Error)) << Error.toStdString();
  EXPECT_EQ(Get<QPlainTextEdit>("StandardsEdit")->toPlainText().count(QLatin1Char('\n')), 2000);
  Get<QLineEdit>("StepEdit")->setText(QStringLiteral("two"));
  EXPECT_FALSE(Plate->FillStandards(Error));
  EXPECT_TRUE(Error.contains(QStringLiteral("as numbers")));
}

// A sheet grown past what a session holds: empty rows beyond the bound are
// left out, so the file opens again; a value beyond it refuses the save with
// a message, and nothing is written.
TEST_F(PlateWindowTest, ASheetBeyondTheBoundSavesOnlyWhatOpensAgain)
{
  auto* Grid = Driver().Get<QTableWidget>("StringGrid1");
  const int Rows = 100000 + 20;  // sheet rows 1 .. Rows-1, as the form counts them
  Grid->setRowCount(Rows - 1);
  for (int R = 1; R < Rows; ++R)
    Grid->setVerticalHeaderItem(R - 1, new QTableWidgetItem(QString::number(R)));
  Grid->setItem(4, 0, new QTableWidgetItem(QStringLiteral("12.5")));
  const QString Fits = Path(QStringLiteral("fits.titrelle"));
  ASSERT_TRUE(Window->SaveSession(Fits));
  TSession Read;
  std::string Error;
  QFile F(Fits);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  ASSERT_TRUE(ReadSession(F.readAll().toStdString(), Read, Error)) << Error;
  EXPECT_EQ(Read.Window.RowCount, 100000);
  ASSERT_EQ(Read.Window.Rows.size(), 1u);
  EXPECT_EQ(Read.Window.Rows[0].X, "12.5");
  EXPECT_TRUE(Window->OpenSession(Fits));

  Grid->setRowCount(Rows - 1);
  for (int R = 100000; R < Rows; ++R)
    Grid->setVerticalHeaderItem(R - 1, new QTableWidgetItem(QString::number(R)));
  Grid->setItem(100005 - 1, 1, new QTableWidgetItem(QStringLiteral("0.9")));
  Prompts.Messages.clear();
  const QString TooLong = Path(QStringLiteral("toolong.titrelle"));
  EXPECT_FALSE(Window->SaveSession(TooLong));
  EXPECT_FALSE(QFile::exists(TooLong));
  ASSERT_EQ(Prompts.Messages.size(), 1);
  EXPECT_TRUE(Prompts.Messages[0].contains(QStringLiteral("its sheet fills %1 rows, and a session holds at most 100000").arg(Rows)))
      << Prompts.Messages[0].toStdString();
  EXPECT_EQ(Driver().Cell(2, 100005), QStringLiteral("0.9"));
}

// A session whose sheet is larger than the window holds is refused with its
// size; the window keeps what it held.
TEST_F(PlateWindowTest, AMillionSheetRowsAreRefused)
{
  int Shown = 0;
  for (const auto& [Rows, Ok] : {std::pair{100000, true}, std::pair{100001, false}, std::pair{1000000, false}}) {
    TSession S;
    S.Window.RowCount = Rows;
    S.Window.Rows.push_back({Rows - 1, std::to_string(Rows - 1), "1", "2"});
    const QString File = Path(QStringLiteral("rows%1.titrelle").arg(Rows));
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(QByteArray::fromStdString(WriteSession(S)));
    F.close();
    Prompts.Messages.clear();
    EXPECT_EQ(Window->OpenSession(File), Ok) << Rows;
    if (!Ok) {
      ASSERT_EQ(Prompts.Messages.size(), 1);
      EXPECT_TRUE(Prompts.Messages[0].contains(QStringLiteral("its sheet has %1 rows, and the window holds at most 100000").arg(Rows)))
          << Prompts.Messages[0].toStdString();
    }
    // The sheet as the last session taken left it.
    if (Ok)
      Shown = Driver().Get<QTableWidget>("StringGrid1")->rowCount();
    EXPECT_EQ(Driver().Get<QTableWidget>("StringGrid1")->rowCount(), Shown);
    EXPECT_EQ(Driver().Cell(2, 99999), QStringLiteral("2"));
  }
}

// What a session keeps of the windows: the Top and step fields as typed,
// the run's fields, the form's view; File > New keeps the model.
TEST_F(PlateWindowTest, SessionsKeepFieldsAndViewAndNewKeepsTheModel)
{
  OpenExample();
  Get<QLineEdit>("TopEdit")->setText(QStringLiteral("1e3"));
  Get<QLineEdit>("StepEdit")->setText(QStringLiteral("2,5"));
  Get<QLineEdit>("AssayEdit")->setText(QStringLiteral("IL-6"));
  EXPECT_TRUE(Modified());
  struct TViewCase {
    int Mode;
    const char* Button;  // pressed after the fit; none for the curve
  };
  for (const TViewCase& V : {TViewCase{ModeCurve, nullptr}, TViewCase{ModeReport, "Button8"}, TViewCase{ModeDataEntry, nullptr}}) {
    TWindowDriver D = Driver();
    if (V.Mode == ModeDataEntry) {
      // Back from the report to the curve, and from the curve to the sheet.
      for (int Clicks = 0; Clicks < 2 && Workbench().ViewMode != ModeDataEntry; ++Clicks)
        D.Click("Button1");
    } else {
      if (Workbench().ViewMode == ModeDataEntry)
        D.Click("Button1");  // the fit: the curve view
      if (V.Button)
        D.Click(V.Button);
    }
    ASSERT_EQ(Workbench().ViewMode, V.Mode);
    const QString File = Path(QStringLiteral("view%1.titrelle").arg(V.Mode));
    ASSERT_TRUE(Window->SaveSession(File));
    // Reopened in a fresh window.
    Window.reset();
    Window = std::make_unique<TMainWindow>();
    Window->SetPrompts(&Prompts);
    Window->Form()->SetMessages(&FormMessages);
    ASSERT_TRUE(Window->OpenSession(File));
    Plate = Window->PlateWindow();
    EXPECT_EQ(Workbench().ViewMode, V.Mode) << File.toStdString();
    EXPECT_EQ(Get<QLineEdit>("TopEdit")->text(), QStringLiteral("1e3"));
    EXPECT_EQ(Get<QLineEdit>("StepEdit")->text(), QStringLiteral("2,5"));
    EXPECT_FALSE(Modified());
  }
  TSession Saved;
  std::string Error;
  ASSERT_TRUE(ReadSession(Slurp(Path(QStringLiteral("view%1.titrelle").arg(ModeCurve))), Saved, Error)) << Error;
  EXPECT_EQ(Saved.TopText, "1e3");
  EXPECT_EQ(Saved.StepText, "2,5");

  // File > New keeps the model chosen in the form.
  TWindowDriver D = Driver();
  if (Workbench().ViewMode != ModeDataEntry)
    D.Click("Button1");
  TWindowDriver::Choose(D.Get<QComboBox>("ComboBox1"), 7);
  Prompts.Answer = IWindowPrompts::Discard;
  Trigger("ActionNew");
  EXPECT_EQ(D.Get<QComboBox>("ComboBox1")->currentIndex(), 7);
  EXPECT_FALSE(Window->PlateWindow()->HasPlate());
  EXPECT_FALSE(Modified());
}

}  // namespace
}  // namespace Titrelle
