// The real window as a user meets it on a Linux desktop: text typed into a
// cell counts before any command or the exit question, keys typed right
// after a click arrive, the sheet pastes and copies like a spreadsheet, a
// bad number's cell becomes current, numbers read the same under a
// decimal-comma locale, and display controls take no paste from a middle
// click. Under Qt's offscreen platform, and (the middle clicks) under X11
// with a primary selection when the test is run there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FormFixture.h"
#include "GuiDriver.h"
#include "models/Models.h"
#include "tests/support/DecimalComma.h"
#include "tests/workbench/Fakes.h"
#include "workbench/MainUnit.h"
#include "desktop/TMainForm.h"

namespace Titrelle {
namespace {

using GuiTesting::TWindowDriver;
using Pairs = std::vector<std::pair<QString, QString>>;

const std::string ExitQuestion = "您确定您真的要退出Titrelle吗?";

class GuiEntryTest : public GuiTesting::TFormTest {
protected:
  // Opens the editor of (Col, Row) and types Text into it, leaving it open.
  QLineEdit* TypeWithoutLeaving(int Col, int Row, const QString& Text)
  {
    Driver->SetCurrentCell(Col, Row);
    QLineEdit* Editor = Driver->OpenEditor();
    EXPECT_NE(Editor, nullptr);
    if (Editor == nullptr)
      return nullptr;
    Editor->selectAll();
    QTest::keyClicks(Editor, Text);
    return Editor;
  }

  // Alt+Key typed in Target: a button's mnemonic shows the button pressed
  // and clicks it when the short press animation ends.
  void Mnemonic(QWidget* Target, Qt::Key Key)
  {
    QTest::keyClick(Target, Key, Qt::AltModifier);
    const auto Buttons = Form->findChildren<QAbstractButton*>();
    for (int Wait = 0; Wait < 100; ++Wait) {
      QTest::qWait(50);
      if (std::none_of(Buttons.begin(), Buttons.end(), [](const QAbstractButton* B) { return B->isDown(); }))
        break;
    }
    QApplication::processEvents();
  }

  // The widget a key typed now reaches: the focused one.
  static QWidget* KeyTarget() { return QApplication::focusWidget(); }

  // Types Text key by key into whatever has the focus at each key, as a
  // user at the keyboard does.
  static void TypeKeys(const QString& Text)
  {
    for (const QChar C : Text)
      QTest::keyClicks(KeyTarget(), QString(C));
  }

  std::vector<std::pair<QString, QString>> ListItems() const
  {
    const QAbstractItemModel* Model = Get<QAbstractItemView>("ListView1")->model();
    std::vector<std::pair<QString, QString>> Items;
    for (int R = 0; R < Model->rowCount(); ++R)
      Items.emplace_back(Model->index(R, 0).data().toString(), Model->index(R, 1).data().toString());
    return Items;
  }

  Pairs SheetRows(int First, int Last) const
  {
    Pairs Rows;
    for (int R = First; R <= Last; ++R)
      Rows.emplace_back(Driver->Cell(1, R), Driver->Cell(2, R));
    return Rows;
  }

};

// ---------------------------------------------------------------------------
// Nothing typed is lost

// Y4 typed but its editor still open: the fit by its mnemonic and the copy
// by its mnemonic read 1.9, not the stale empty cell.
TEST_F(GuiEntryTest, CommandsReadTheOpenCellEditor)
{
  ASSERT_TRUE(Driver->TypePairs({{"1", "0.5"}, {"2", "0.9"}, {"3", "1.4"}}));
  ASSERT_TRUE(Driver->TypeIntoCell(1, 4, "4"));
  QLineEdit* Editor = TypeWithoutLeaving(2, 4, "1.9");
  ASSERT_NE(Editor, nullptr);
  Mnemonic(Editor, Qt::Key_C);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "x\ty\r\n1\t0.5\r\n2\t0.9\r\n3\t1.4\r\n4\t1.9\r\n");

  Editor = TypeWithoutLeaving(2, 4, "1.8");
  ASSERT_NE(Editor, nullptr);
  Mnemonic(Editor, Qt::Key_R);
  EXPECT_TRUE(Messages.Shown.empty()) << (Messages.Shown.empty() ? "" : Messages.Shown[0].Text);
  EXPECT_EQ(Workbench().ViewMode, ModeCurve);
  ASSERT_EQ(Workbench().PointCount, 4);
  EXPECT_EQ(Workbench().DataY[4], 1.8);
}

// The only text of the sheet is still in its editor: closing asks, by the
// window manager's close, by Alt+E and by the exit button alike.
TEST_F(GuiEntryTest, ExitQuestionCountsTheOpenCellEditor)
{
  const std::vector<std::pair<const char*, std::function<void(QLineEdit*)>>> Ways = {
      {"close", [this](QLineEdit*) { Form->close(); }},
      {"Alt+E", [this](QLineEdit* Editor) { Mnemonic(Editor, Qt::Key_E); }},
      {"Exit(E)", [this](QLineEdit*) { Driver->Click("Button6"); }},
  };
  Messages.Answer = TMessageResult::No;
  for (const auto& [Name, Close] : Ways) {
    SCOPED_TRACE(Name);
    Messages.Shown.clear();
    Driver->Click("Button9");
    QLineEdit* Editor = TypeWithoutLeaving(2, 5, "0.5");
    ASSERT_NE(Editor, nullptr);
    Close(Editor);
    QApplication::processEvents();
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Text, ExitQuestion);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Driver->Cell(2, 5), QStringLiteral("0.5"));
  }
}

// A click on the cell that is already current, then keys at once: every
// key reaches the cell.
TEST_F(GuiEntryTest, KeysRightAfterClickingTheCurrentCellArrive)
{
  ASSERT_TRUE(Driver->TypeIntoCell(1, 2, "5"));
  ASSERT_EQ(Driver->CurrentRow(), 2);
  QTableWidget* Grid = Driver->Sheet();
  Grid->setFocus();
  const QPoint At = Grid->visualRect(Grid->currentIndex()).center();
  QTest::mouseClick(Grid->viewport(), Qt::LeftButton, Qt::NoModifier, At);
  TypeKeys("42");
  QTest::keyClick(KeyTarget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Driver->Cell(1, 2), QStringLiteral("42"));
  EXPECT_EQ(Driver->CurrentRow(), 3);
}

// ---------------------------------------------------------------------------
// Paste and copy like a spreadsheet

struct TPasteKey {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  bool EditorOpen;
};

void PrintTo(const TPasteKey& K, std::ostream* Os) { *Os << K.Name; }

class GuiPasteKeyTest : public GuiEntryTest, public testing::WithParamInterface<TPasteKey> {};

// Two lines pasted at row 3 of four filled rows: as the paste button does,
// the old rows 3 and 4 move to 5 and 6; Enter afterwards empties nothing.
TEST_P(GuiPasteKeyTest, BlockPastesAsThePasteButtonDoes)
{
  const TPasteKey& K = GetParam();
  ASSERT_TRUE(Driver->TypePairs({{"1", "0.5"}, {"2", "0.9"}, {"5", "5"}, {"6", "6"}}));
  Driver->SetCurrentCell(2, 3);
  if (K.EditorOpen) {
    ASSERT_NE(Driver->OpenEditor(), nullptr);
  } else {
    Driver->CommitEditor(Driver->OpenEditor());
    Driver->Sheet()->setFocus();
  }
  QGuiApplication::clipboard()->setText("1.5\t0.7\n2.5\t1.1\n");
  QTest::keyClick(KeyTarget(), K.Key, K.Modifiers);
  QApplication::processEvents();
  const Pairs Expected = {{"1", "0.5"}, {"2", "0.9"}, {"1.5", "0.7"}, {"2.5", "1.1"}, {"5", "5"}, {"6", "6"}};
  EXPECT_EQ(SheetRows(1, 6), Expected);
  QTest::keyClick(KeyTarget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(SheetRows(1, 6), Expected);
  EXPECT_TRUE(Messages.Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, GuiPasteKeyTest,
                         testing::Values(TPasteKey{"CtrlVInEditor", Qt::Key_V, Qt::ControlModifier, true},
                                         TPasteKey{"CtrlVOnSheet", Qt::Key_V, Qt::ControlModifier, false},
                                         TPasteKey{"ShiftInsertInEditor", Qt::Key_Insert, Qt::ShiftModifier, true},
                                         TPasteKey{"ShiftInsertOnSheet", Qt::Key_Insert, Qt::ShiftModifier, false}),
                         [](const testing::TestParamInfo<TPasteKey>& I) { return std::string(I.param.Name); });

// Paste from the cell editor's own menu: a block goes into the sheet as the
// paste button puts it, instead of landing in the cell.
TEST_F(GuiEntryTest, EditorMenuPastesABlockIntoTheSheet)
{
  ASSERT_TRUE(Driver->TypePairs({{"5", "5"}}));
  Driver->SetCurrentCell(1, 1);
  QLineEdit* Editor = Driver->OpenEditor();
  ASSERT_NE(Editor, nullptr);
  QGuiApplication::clipboard()->setText(QStringLiteral("1\t0.5\n2\t0.9\n"));
  bool Triggered = false;
  QTimer::singleShot(0, [&Triggered] {
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* Paste = nullptr;
    for (QAction* A : Menu ? Menu->actions() : QList<QAction*>())
      if (A->text().endsWith(QStringLiteral("\tCtrl+V")))
        Paste = A;
    if (Menu)
      Menu->close();
    if (Paste) {
      Paste->trigger();
      Triggered = true;
    }
  });
  QContextMenuEvent Event(QContextMenuEvent::Mouse, Editor->rect().center(), Editor->mapToGlobal(Editor->rect().center()));
  QApplication::sendEvent(Editor, &Event);
  QApplication::processEvents();
  ASSERT_TRUE(Triggered);
  EXPECT_EQ(SheetRows(1, 3), (Pairs{{"1", "0.5"}, {"2", "0.9"}, {"5", "5"}}));
  EXPECT_TRUE(Messages.Shown.empty());
}

// One value, with or without the line end a spreadsheet adds, is an
// ordinary edit of the current cell: the other column stays.
TEST_F(GuiEntryTest, SingleValuePastesIntoTheCurrentCell)
{
  ASSERT_TRUE(Driver->TypePairs({{"1", "0.5"}, {"2", "0.9"}}));
  for (const char* Clip : {"0.75", "0.75\n", "0.75\r\n"}) {
    SCOPED_TRACE(Clip);
    Driver->SetCurrentCell(2, 2);
    ASSERT_NE(Driver->OpenEditor(), nullptr);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(Clip));
    QTest::keyClick(KeyTarget(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(SheetRows(1, 3), (Pairs{{"1", "0.5"}, {"2", "0.75"}, {"", ""}}));
    ASSERT_TRUE(Driver->TypeIntoCell(2, 2, "0.9"));
  }
  EXPECT_TRUE(Messages.Shown.empty());
}

// Ctrl+C in the sheet copies the sheet as the copy button does, the open
// editor's text included.
TEST_F(GuiEntryTest, CtrlCCopiesTheSheet)
{
  ASSERT_TRUE(Driver->TypePairs({{"1", "0.5"}}));
  QLineEdit* Editor = TypeWithoutLeaving(1, 2, "2");
  ASSERT_NE(Editor, nullptr);
  QTest::keyClick(Editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "x\ty\r\n1\t0.5\r\n2\t\r\n");
  Driver->CommitEditor(Editor);
  QGuiApplication::clipboard()->clear();
  Driver->Sheet()->setFocus();
  QTest::keyClick(Driver->Sheet(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "x\ty\r\n1\t0.5\r\n2\t\r\n");
}

// ---------------------------------------------------------------------------
// Bad numbers

// The message about Y3 leaves Y3 current: the user retypes it at once.
TEST_F(GuiEntryTest, BadNumberCellBecomesCurrent)
{
  ASSERT_TRUE(Driver->TypePairs({{"1", "0.5"}, {"2", "0.9"}, {"3", "1,4"}, {"4", "1.9"}}));
  Driver->SetCurrentCell(1, 1);
  Driver->Click("Button1");
  ASSERT_EQ(Messages.Shown.size(), 1u);
  EXPECT_EQ(Messages.Shown[0].Text, "错误: 您输入的不是有效的数字格式 (Y3)");
  EXPECT_EQ(Driver->CurrentCol(), 2);
  EXPECT_EQ(Driver->CurrentRow(), 3);
  TypeKeys("1.4");
  QTest::keyClick(KeyTarget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Driver->Cell(2, 3), QStringLiteral("1.4"));
  Driver->Click("Button1");
  EXPECT_EQ(Messages.Shown.size(), 1u);
  EXPECT_EQ(Workbench().ViewMode, ModeCurve);
}

// ---------------------------------------------------------------------------
// Locale

// What one session shows: the list results, the report and the plot.
struct TShown {
  std::vector<std::pair<QString, QString>> List;
  QString Report;
  QImage Plot;
};

// The same session under "C" and under a decimal-comma locale (as Qt hands
// the desktop's locale to the C library) shows the same numbers.
TEST_F(GuiEntryTest, NumbersReadTheSameUnderADecimalComma)
{
  auto Session = [this] {
    Driver->Click("Button9");
    EXPECT_TRUE(Driver->TypePairs({{"0.5", "0.21"}, {"1", "0.39"}, {"2.5", "1.02"}, {"5", "1.9"}, {"10", "4.1"}}));
    TWindowDriver::Choose(Get<QComboBox>("ComboBox1"), 1);
    Driver->Click("Button1");
    TShown S;
    S.Plot = Form->PlotImage().convertToFormat(QImage::Format_RGB32);
    Driver->Click("Button3");
    Driver->Click("Button9");
    QLineEdit* Edit1 = Get<QLineEdit>("Edit1");
    QTest::keyClicks(Edit1, "0.25 3.5 7");
    QTest::keyClick(Edit1, Qt::Key_Return);
    QApplication::processEvents();
    S.List = ListItems();
    Driver->Click("Button8");
    S.Report = Get<QPlainTextEdit>("Memo1")->toPlainText();
    Driver->Click("Button1");
    Driver->Click("Button1");
    return S;
  };
  const TShown Plain = Session();
  ASSERT_TRUE(Messages.Shown.empty());
  ASSERT_EQ(Plain.List.size(), 3u);
  EXPECT_EQ(Plain.List[0].second.count(QLatin1Char(',')), 0);
  TITRELLE_USE_DECIMAL_COMMA(Comma);
  const TShown Shown = Session();
  EXPECT_TRUE(Messages.Shown.empty());
  EXPECT_EQ(Shown.List, Plain.List);
  EXPECT_EQ(Shown.Report, Plain.Report);
  EXPECT_TRUE(Shown.Plot == Plain.Plot) << "the plot's labels differ";
}

// ---------------------------------------------------------------------------
// Help

// With the desktop's real port: no opener at all, or an opener that fails as
// xdg-open does without a handler (exit status 3): the page opens in the
// program's own help window, and no message is shown.
TEST_F(GuiEntryTest, HelpOpensInTheBuiltInWindowWhenTheDesktopCannot)
{
  Form->SetShell(nullptr);
  const QByteArray OldPath = qgetenv("PATH");
  QTemporaryDir Bin;
  ASSERT_TRUE(Bin.isValid());
  for (const bool FailingOpener : {false, true}) {
    SCOPED_TRACE(FailingOpener ? "failing opener" : "no opener");
    if (FailingOpener) {
      QFile Opener(Bin.filePath(QStringLiteral("xdg-open")));
      ASSERT_TRUE(Opener.open(QIODevice::WriteOnly));
      Opener.write("#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
      Opener.close();
      Opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    qputenv("PATH", Bin.path().toLocal8Bit());
    Driver->Click("Button5");
    // The opener's exit status arrives through the event loop.
    QTextBrowser* Browser = nullptr;
    for (int Wait = 0; Wait < 100 && (Browser == nullptr || !Browser->isVisible()); ++Wait) {
      QTest::qWait(100);
      Browser = Form->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    }
    qputenv("PATH", OldPath);
    ASSERT_NE(Browser, nullptr);
    EXPECT_TRUE(Browser->isVisible());
    EXPECT_TRUE(Browser->toPlainText().contains(QStringLiteral("Titrelle")));
    EXPECT_TRUE(Browser->source().toLocalFile().endsWith(QStringLiteral("EIA_Readme.htm")));
    delete Browser;
  }
  EXPECT_TRUE(Messages.Shown.empty());
}

// ---------------------------------------------------------------------------
// Middle clicks

enum class TSelection { Empty, Text, Image };

// A middle click on every display control with an empty, a text and an
// image primary selection: nothing crashes and nothing changes. Where the
// platform has a primary selection (X11) this pastes it for real.
TEST_F(GuiEntryTest, MiddleClickPastesNothingIntoDisplayControls)
{
  // Something in every display: data, a fit, a list, a report.
  ASSERT_TRUE(Driver->TypePairs({{"1", "2"}, {"2", "4"}, {"3", "6"}}));
  Driver->Click("Button1");
  Driver->Click("Button2");
  QLineEdit* Edit1 = Get<QLineEdit>("Edit1");
  QTest::keyClicks(Edit1, "4");
  QTest::keyClick(Edit1, Qt::Key_Return);
  const auto ListBefore = ListItems();
  Driver->Click("Button8");
  const QString ReportBefore = Get<QPlainTextEdit>("Memo1")->toPlainText();

  QClipboard* Clipboard = QGuiApplication::clipboard();
  QImage Picture(8, 8, QImage::Format_RGB32);
  Picture.fill(Qt::blue);
  for (const TSelection Selection : {TSelection::Empty, TSelection::Text, TSelection::Image}) {
    SCOPED_TRACE(static_cast<int>(Selection));
    for (const QClipboard::Mode Mode : {QClipboard::Selection, QClipboard::Clipboard}) {
      if (Selection == TSelection::Empty)
        Clipboard->setMimeData(new QMimeData(), Mode);
      else if (Selection == TSelection::Text)
        Clipboard->setText(QStringLiteral("9\t9\n8\t8\n"), Mode);
      else
        Clipboard->setImage(Picture, Mode);
    }
    // Each display with its view shown: report, list, curve (plot and labels).
    for (const char* View : {"Button8", "Button2", "Button1"}) {
      Driver->Click(View);
      for (const char* Name : {"Memo1", "ListView1", "Image1", "Label1", "Label2", "Label3", "Label4", "Label5",
                               "Label6", "Panel2"}) {
        QWidget* W = Get<QWidget>(Name);
        if (!W->isVisible())
          continue;
        QWidget* Target = W;
        if (auto* Area = qobject_cast<QAbstractScrollArea*>(W))
          Target = Area->viewport();
        QTest::mouseClick(Target, Qt::MiddleButton, Qt::NoModifier, Target->rect().center());
        QApplication::processEvents();
      }
      if (View == std::string("Button1"))
        Driver->Click("Button8");  // back from the curve to a view with the lists' buttons
    }
    EXPECT_EQ(Get<QPlainTextEdit>("Memo1")->toPlainText(), ReportBefore);
    Driver->Click("Button2");
    EXPECT_EQ(ListItems(), ListBefore);
    Driver->Click("Button8");
  }
  EXPECT_TRUE(Get<QPlainTextEdit>("Memo1")->isReadOnly());
  EXPECT_TRUE(Messages.Shown.empty());
}

// A block of cells in the primary selection, middle-clicked into the open
// cell editor, pastes as the paste button does; a single value is an edit.
// Only where the platform has a primary selection (X11).
TEST_F(GuiEntryTest, MiddleClickInTheCellEditorPastesABlock)
{
  if (!QGuiApplication::clipboard()->supportsSelection())
    GTEST_SKIP() << "no primary selection on this platform";
  ASSERT_TRUE(Driver->TypePairs({{"5", "5"}}));
  Driver->SetCurrentCell(1, 1);
  QLineEdit* Editor = Driver->OpenEditor();
  ASSERT_NE(Editor, nullptr);
  QGuiApplication::clipboard()->setText(QStringLiteral("1\t0.5\n2\t0.9\n"), QClipboard::Selection);
  QTest::mouseClick(Editor, Qt::MiddleButton, Qt::NoModifier, Editor->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(SheetRows(1, 3), (Pairs{{"1", "0.5"}, {"2", "0.9"}, {"5", "5"}}));
  EXPECT_TRUE(Messages.Shown.empty());
}

}  // namespace
}  // namespace Titrelle
