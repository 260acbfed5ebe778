// Every way of closing the program and of setting the work aside (New,
// Open, a recent file), on every kind of work the windows can hold, with
// every answer to the question; each case says what is on disk afterwards.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "AssayWindowFixture.h"
#include "report/ResultsView.h"
#include "desktop/TPlateWindow.h"

namespace Titrelle {
namespace {

using GuiTesting::AssayWindowTest;
using GuiTesting::ExampleSession;
using GuiTesting::Examples;
using GuiTesting::Slurp;

// What the windows hold when the user closes.
enum class TWork {
  Calculator,       // sheet cells only, no session file: the calculator on its own
  UntitledPlate,    // reader values pasted, never saved
  UntitledLayout,   // a layout pasted, no values, never saved
  UntitledFields,   // only the standards table and the analyst typed, never saved
  TitledUnchanged,  // a session file opened and left as it was
  TitledExcluded,   // a session file with a well excluded since
  TitledSheet,      // a session file with a sheet cell changed since
  TitledResults,    // a session file saved without results, analysed since
  TitledNoPlate,    // a session file of the sheet alone, a cell changed since
};

enum class TWay { QuitMenu, CtrlQ, CloseButton, FormExit, AltE };

// The answer to Save / Discard / Cancel, and how a save then goes.
enum class TReply { Save, Discard, Cancel, SaveFails, SaveCancelled };

// What the session file (the opened one, or the one Save As was given)
// holds afterwards.
enum class TDisk { NoFile, AsBefore, HoldsTheWork };

struct TCloseCase {
  const char* Name;
  TWork Work;
  TWay Way;
  TReply Reply;
  bool SaveQuestion;  // Save / Discard / Cancel asked
  bool FormQuestion;  // the form's own exit question asked
  bool Closes;
  TDisk Disk;
};

void PrintTo(const TCloseCase& C, std::ostream* Out) { *Out << C.Name; }

class ClosingTest : public GuiTesting::AssayWindowTest, public testing::WithParamInterface<TCloseCase> {
protected:
  // The opened session's file; in a folder of its own so that a failing
  // save can be had by removing the folder.
  QString Titled() const { return Path(QStringLiteral("work/work.titrelle")); }
  QString Untitled() const { return Path(QStringLiteral("saved.titrelle")); }

  void OpenCopy()
  {
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("work"))));
    ASSERT_TRUE(QFile::copy(Examples + "/plate.titrelle", Titled()));
    ASSERT_TRUE(Window->OpenSession(Titled())) << Prompts.Messages.join("\n").toStdString();
  }

  void Prepare(TWork Work)
  {
    const TSession Example = ExampleSession();
    QString Error;
    switch (Work) {
    case TWork::Calculator: ASSERT_TRUE(Driver().TypeIntoCell(1, 1, QStringLiteral("3"))); break;
    case TWork::UntitledPlate:
      ASSERT_TRUE(Window->PlateWindow()->PasteValues(ToQString(Example.Assay.PlateText), Error)) << Error.toStdString();
      break;
    case TWork::UntitledLayout:
      ASSERT_TRUE(Window->PlateWindow()->PasteLayout(ToQString(Example.Assay.LayoutText), Error)) << Error.toStdString();
      break;
    case TWork::UntitledFields:
      Window->PlateWindow()->findChild<QPlainTextEdit*>(QStringLiteral("StandardsEdit"))->setPlainText(QStringLiteral("S1\t100\n"));
      Window->PlateWindow()->findChild<QLineEdit*>(QStringLiteral("AnalystEdit"))->setText(QStringLiteral("A. Analyst"));
      break;
    case TWork::TitledUnchanged: OpenCopy(); break;
    case TWork::TitledExcluded: {
      OpenCopy();
      TPlateWindow* Plate = Window->PlateWindow();
      Plate->SelectWells({QStringLiteral("H1")});
      Plate->findChild<QLineEdit*>(QStringLiteral("ReasonEdit"))->setText(QStringLiteral("bubble"));
      Plate->findChild<QPushButton*>(QStringLiteral("Exclude"))->click();
      break;
    }
    case TWork::TitledSheet:
      OpenCopy();
      ASSERT_TRUE(Driver().TypeIntoCell(2, 1, QStringLiteral("9.75")));
      break;
    case TWork::TitledNoPlate:
      ASSERT_TRUE(Driver().TypeIntoCell(1, 1, QStringLiteral("3")));
      ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("work"))));
      ASSERT_TRUE(Window->SaveSession(Titled()));
      ASSERT_TRUE(Driver().TypeIntoCell(2, 1, QStringLiteral("9.75")));
      break;
    case TWork::TitledResults:
      OpenCopy();
      // Saved again without results (none were computed), then analysed.
      ASSERT_TRUE(Window->SaveSession(Titled()));
      ASSERT_TRUE(Window->Analyse());
      break;
    }
    QApplication::processEvents();
  }

  void Answer(TReply Reply, bool IsTitled)
  {
    Prompts.Answer = Reply == TReply::Discard ? IWindowPrompts::Discard
                     : Reply == TReply::Cancel ? IWindowPrompts::Cancel
                                               : IWindowPrompts::Save;
    Prompts.FileToSave = Reply == TReply::SaveCancelled ? QString()
                         : Reply == TReply::SaveFails    ? Path(QStringLiteral("missing/saved.titrelle"))
                                                         : Untitled();
    // A titled session saves to its own file: removing its folder makes
    // that save fail.
    if (Reply == TReply::SaveFails && IsTitled) {
      ASSERT_TRUE(QDir(Path(QStringLiteral("work"))).removeRecursively());
    }
  }

  void Close(TWay Way)
  {
    switch (Way) {
    case TWay::QuitMenu: Trigger("ActionQuit"); break;
    case TWay::CtrlQ:
      Window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
      QTest::keyClick(Window.get(), Qt::Key_Q, Qt::ControlModifier);
      break;
    case TWay::CloseButton: Window->windowHandle()->close(); break;
    case TWay::FormExit: Driver().Click("Button6"); break;
    case TWay::AltE:
      Window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    {
      QWidget* Target = QApplication::focusWidget() ? QApplication::focusWidget() : Window->Form();
      QTest::keyClick(Target, Qt::Key_E, Qt::AltModifier);
      // A mnemonic shows its button pressed and clicks it when the short
      // press animation ends.
      const auto Buttons = Window->Form()->findChildren<QAbstractButton*>();
      for (int Wait = 0; Wait < 100; ++Wait) {
        QTest::qWait(50);
        if (std::none_of(Buttons.begin(), Buttons.end(), [](const QAbstractButton* B) { return B->isDown(); }))
          break;
      }
      break;
    }
    }
    QApplication::processEvents();
  }

  // Whether the file holds the work of its kind, read back by the session reader.
  bool HoldsTheWork(const QString& File, TWork Work)
  {
    TSession S;
    std::string Error;
    if (!ReadSession(Slurp(File), S, Error))
      return false;
    switch (Work) {
    case TWork::Calculator:
    case TWork::TitledUnchanged: return false;
    case TWork::UntitledPlate: return S.HasPlate && S.Assay.PlateText == ExampleSession().Assay.PlateText;
    case TWork::UntitledLayout: {
      TLayout L;
      return S.HasPlate && ReadLayout(S.Assay.LayoutText, L).Ok && L.Rows == 8 && L.At(0, 2).Name == "low";
    }
    case TWork::UntitledFields: return S.HasPlate && S.Assay.StandardsText == "S1\t100\n";
    case TWork::TitledExcluded:
      return S.Assay.Exclusions.size() == 1 && S.Assay.Exclusions[0].Well == "H1" &&
             S.Assay.Exclusions[0].Reason == "bubble";
    case TWork::TitledSheet:
    case TWork::TitledNoPlate:
      return std::any_of(S.Window.Rows.begin(), S.Window.Rows.end(),
                         [](const TSheetRow& R) { return R.Row == 1 && R.Y == "9.75"; });
    case TWork::TitledResults: return S.Results.contains("verdict");
    }
    return false;
  }
};

TEST_P(ClosingTest, AsksWhatTheWorkNeedsAndKeepsTheFileRight)
{
  const TCloseCase& C = GetParam();
  const bool IsTitled = C.Work == TWork::TitledUnchanged || C.Work == TWork::TitledExcluded ||
                        C.Work == TWork::TitledSheet || C.Work == TWork::TitledResults ||
                        C.Work == TWork::TitledNoPlate;
  Prepare(C.Work);
  const std::string Before = IsTitled ? Slurp(Titled()) : std::string();
  Answer(C.Reply, IsTitled);
  // The form's question is answered no: a case that must not ask it and
  // does would stay open and fail on Closes as well.
  FormMessages.Answer = C.Closes ? TMessageResult::Yes : TMessageResult::No;
  FormMessages.Shown.clear();
  Prompts.Questions.clear();
  Prompts.Messages.clear();

  Close(C.Way);

  EXPECT_EQ(Prompts.Questions.size(), C.SaveQuestion ? 1 : 0) << Prompts.Questions.join("\n").toStdString();
  EXPECT_EQ(FormMessages.Shown.size(), C.FormQuestion ? 1u : 0u);
  EXPECT_EQ(!Window->isVisible(), C.Closes);
  if (C.Reply == TReply::SaveFails && C.SaveQuestion) {
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_TRUE(Prompts.Messages[0].contains(QStringLiteral("Nothing was lost"))) << Prompts.Messages[0].toStdString();
  }
  const QString File = IsTitled ? Titled() : Untitled();
  switch (C.Disk) {
  case TDisk::NoFile: EXPECT_FALSE(QFile::exists(File)); break;
  case TDisk::AsBefore: EXPECT_EQ(Slurp(File), Before); break;
  case TDisk::HoldsTheWork: EXPECT_TRUE(HoldsTheWork(File, C.Work)); break;
  }
  // Work that stays open is still all there.
  if (!C.Closes && C.Work != TWork::Calculator) {
    EXPECT_TRUE(Window->isWindowModified());
    if (C.Work == TWork::UntitledPlate) {
      EXPECT_EQ(Window->PlateWindow()->Input().PlateText, ExampleSession().Assay.PlateText);
    }
    if (C.Work == TWork::TitledExcluded) {
      ASSERT_EQ(Window->PlateWindow()->Input().Exclusions.size(), 1u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, ClosingTest,
    testing::Values(
        // The calculator on its own keeps the form's question, from the menu and from Exit(E).
        TCloseCase{"CalculatorQuitNo", TWork::Calculator, TWay::QuitMenu, TReply::Cancel, false, true, false, TDisk::NoFile},
        TCloseCase{"CalculatorExitYes", TWork::Calculator, TWay::FormExit, TReply::Cancel, false, true, true, TDisk::NoFile},
        // Plate work in an untitled window.
        TCloseCase{"UntitledQuitCancel", TWork::UntitledPlate, TWay::QuitMenu, TReply::Cancel, true, false, false, TDisk::NoFile},
        TCloseCase{"UntitledCtrlQDiscard", TWork::UntitledPlate, TWay::CtrlQ, TReply::Discard, true, false, true, TDisk::NoFile},
        TCloseCase{"UntitledCloseButtonSave", TWork::UntitledPlate, TWay::CloseButton, TReply::Save, true, false, true,
                   TDisk::HoldsTheWork},
        TCloseCase{"UntitledExitSaveCancelled", TWork::UntitledPlate, TWay::FormExit, TReply::SaveCancelled, true, false,
                   false, TDisk::NoFile},
        TCloseCase{"UntitledAltESaveFails", TWork::UntitledPlate, TWay::AltE, TReply::SaveFails, true, false, false,
                   TDisk::NoFile},
        TCloseCase{"UntitledLayoutQuitSave", TWork::UntitledLayout, TWay::QuitMenu, TReply::Save, true, false, true,
                   TDisk::HoldsTheWork},
        TCloseCase{"UntitledFieldsQuitCancel", TWork::UntitledFields, TWay::QuitMenu, TReply::Cancel, true, false, false,
                   TDisk::NoFile},
        TCloseCase{"UntitledFieldsExitSave", TWork::UntitledFields, TWay::FormExit, TReply::Save, true, false, true,
                   TDisk::HoldsTheWork},
        // A session file changed since it was opened.
        TCloseCase{"TitledQuitSave", TWork::TitledExcluded, TWay::QuitMenu, TReply::Save, true, false, true,
                   TDisk::HoldsTheWork},
        TCloseCase{"TitledCloseButtonDiscard", TWork::TitledExcluded, TWay::CloseButton, TReply::Discard, true, false,
                   true, TDisk::AsBefore},
        TCloseCase{"TitledExitCancel", TWork::TitledExcluded, TWay::FormExit, TReply::Cancel, true, false, false,
                   TDisk::AsBefore},
        TCloseCase{"TitledCtrlQSaveFails", TWork::TitledExcluded, TWay::CtrlQ, TReply::SaveFails, true, false, false,
                   TDisk::NoFile},
        TCloseCase{"TitledSheetAltESave", TWork::TitledSheet, TWay::AltE, TReply::Save, true, false, true,
                   TDisk::HoldsTheWork},
        TCloseCase{"TitledResultsCloseButtonSave", TWork::TitledResults, TWay::CloseButton, TReply::Save, true, false,
                   true, TDisk::HoldsTheWork},
        // A session file without a plate asks as well.
        TCloseCase{"TitledNoPlateQuitDiscard", TWork::TitledNoPlate, TWay::QuitMenu, TReply::Discard, true, false, true,
                   TDisk::AsBefore},
        TCloseCase{"TitledNoPlateCloseButtonSave", TWork::TitledNoPlate, TWay::CloseButton, TReply::Save, true, false,
                   true, TDisk::HoldsTheWork},
        // Saved work closes without a question.
        TCloseCase{"TitledUnchangedQuit", TWork::TitledUnchanged, TWay::QuitMenu, TReply::Cancel, false, false, true,
                   TDisk::AsBefore},
        TCloseCase{"TitledUnchangedExit", TWork::TitledUnchanged, TWay::FormExit, TReply::Cancel, false, false, true,
                   TDisk::AsBefore}),
    [](const testing::TestParamInfo<TCloseCase>& Info) { return std::string(Info.param.Name); });

// New, Open and a recent file over unsaved plate work in an untitled window:
// Cancel keeps it, Discard drops it without writing, Save writes it first.
TEST_F(AssayWindowTest, SettingUnsavedPlateWorkAsideAsks)
{
  enum TVia { New, Open, Recent };
  const struct {
    TVia Via;
    IWindowPrompts::TAnswer Answer;
    bool Replaced;
    bool Written;
  } Cases[] = {
      {New, IWindowPrompts::Cancel, false, false},  {New, IWindowPrompts::Discard, true, false},
      {New, IWindowPrompts::Save, true, true},      {Open, IWindowPrompts::Cancel, false, false},
      {Open, IWindowPrompts::Discard, true, false}, {Open, IWindowPrompts::Save, true, true},
      {Recent, IWindowPrompts::Cancel, false, false}, {Recent, IWindowPrompts::Discard, true, false},
      {Recent, IWindowPrompts::Save, true, true},
  };
  // The other session: the example with no values, so that a replaced plate shows.
  TSession Other = ExampleSession();
  Other.Assay.PlateText.clear();
  const QString OtherFile = Path(QStringLiteral("other.titrelle"));
  {
    QFile F(OtherFile);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(QByteArray::fromStdString(WriteSession(Other)));
  }
  const std::string Values = ExampleSession().Assay.PlateText;
  int Index = 0;
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << "case " << Index);
    ASSERT_TRUE(Window->OpenSession(OtherFile));  // the recent file, first in the list
    Trigger("ActionNew");
    QString Error;
    ASSERT_TRUE(Window->PlateWindow()->PasteValues(ToQString(Values), Error));
    const QString SaveTo = Path(QStringLiteral("aside%1.titrelle").arg(Index++));
    Prompts.Answer = C.Answer;
    Prompts.FileToSave = SaveTo;
    Prompts.FileToOpen = OtherFile;
    Prompts.Questions.clear();
    switch (C.Via) {
    case New: Trigger("ActionNew"); break;
    case Open: Trigger("ActionOpen"); break;
    case Recent: {
      QMenu* Menu = Window->findChild<QMenu*>(QStringLiteral("RecentMenu"));
      ASSERT_FALSE(Menu->actions().isEmpty());
      ASSERT_EQ(Menu->actions().first()->data().toString(), QFileInfo(OtherFile).absoluteFilePath());
      Menu->actions().first()->trigger();
      QApplication::processEvents();
      break;
    }
    }
    EXPECT_EQ(Prompts.Questions.size(), 1);
    EXPECT_EQ(Window->PlateWindow()->Input().PlateText.empty(), C.Replaced);
    EXPECT_EQ(QFile::exists(SaveTo), C.Written);
    if (C.Written) {
      TSession Saved;
      std::string ReadError;
      ASSERT_TRUE(ReadSession(Slurp(SaveTo), Saved, ReadError)) << ReadError;
      EXPECT_EQ(Saved.Assay.PlateText, Values);
    }
    Prompts.Answer = IWindowPrompts::Discard;
  }
}

// Results the file already holds are no change: a session saved with its
// results, reopened and analysed again, closes without a question.
TEST_F(AssayWindowTest, ResultsTheFileHoldsAreNoChange)
{
  OpenExample();
  ASSERT_TRUE(Window->Analyse());
  // The example file holds the results of this very run (written by
  // titrelle-cli --session), so analysing it again changes nothing.
  EXPECT_FALSE(Modified());
  const QString File = Path(QStringLiteral("analysed.titrelle"));
  ASSERT_TRUE(Window->SaveSession(File));
  EXPECT_FALSE(Modified());
  Window.reset();
  Window = std::make_unique<TMainWindow>();
  Window->SetPrompts(&Prompts);
  Window->Form()->SetMessages(&FormMessages);
  Window->show();
  ASSERT_TRUE(Window->OpenSession(File));
  Trigger("ActionResults");
  ASSERT_TRUE(Window->ResultsCurrent());
  EXPECT_FALSE(Modified());
  Prompts.Questions.clear();
  EXPECT_TRUE(Window->close());
  EXPECT_TRUE(Prompts.Questions.isEmpty());
}

// The file's results were written in English; read in Chinese their
// reasons and notes come out in Chinese, and that is no change to the work.
// The switch back to English is none either.
TEST_F(AssayWindowTest, ResultsReadInAnotherLanguageAreNoChange)
{
  ASSERT_TRUE(UseLanguage(QStringLiteral("zh")));
  OpenExample();
  ASSERT_TRUE(Window->Analyse());
  // The first rule's detail, "status 0" in English, "状态 0" in Chinese.
  const auto Detail = [&] { return QString::fromStdString(Window->Results().Verdict.Rules.at(0).Detail); };
  EXPECT_TRUE(Detail().contains(QStringLiteral("状态"))) << Detail().toStdString();
  EXPECT_FALSE(Modified());
  Trigger("ActionLanguage_en");
  EXPECT_TRUE(Detail().contains(QStringLiteral("status"))) << Detail().toStdString();
  EXPECT_FALSE(Modified());
  // A real change still counts.
  Window->PlateWindow()->findChild<QComboBox*>(QStringLiteral("WeightBox"))->setCurrentIndex(2);
  ASSERT_TRUE(Window->Analyse());
  EXPECT_TRUE(Modified());
}

// The window can be made larger (never smaller than the form), and it
// opens again as large and where it was when it was closed.
TEST_F(AssayWindowTest, TheWindowOpensAgainAsItWasClosed)
{
  EXPECT_GE(Window->width(), Window->Form()->minimumWidth());
  Window->resize(Window->width() + 250, Window->height() + 150);
  Window->move(40, 30);
  QApplication::processEvents();
  EXPECT_EQ(Window->Form()->width(), Window->width());
  const QRect Closed = Window->geometry();
  ASSERT_TRUE(Window->close());
  Window = std::make_unique<TMainWindow>();
  Window->SetPrompts(&Prompts);
  Window->Form()->SetMessages(&FormMessages);
  Window->show();
  QApplication::processEvents();
  EXPECT_EQ(Window->geometry(), Closed);
  Window->resize(10, 10);
  QApplication::processEvents();
  EXPECT_EQ(Window->Form()->size(), Window->Form()->minimumSize());
}

// The desktop's question itself: Save, Discard and Cancel, Cancel the
// default, so that Enter on an unexpected question loses nothing.
TEST_F(AssayWindowTest, TheSaveQuestionDefaultsToCancel)
{
  QString Error;
  ASSERT_TRUE(Window->PlateWindow()->PasteValues(ToQString(ExampleSession().Assay.PlateText), Error));
  Window->SetPrompts(nullptr);
  QMessageBox::StandardButtons Buttons;
  bool CancelIsDefault = false;
  QTimer::singleShot(0, [&] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Box, nullptr);
    Buttons = Box->standardButtons();
    CancelIsDefault = Box->defaultButton() == Box->button(QMessageBox::Cancel);
    QTest::keyClick(Box, Qt::Key_Return);  // the default button
  });
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(Buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  EXPECT_TRUE(CancelIsDefault);
  EXPECT_TRUE(Window->isVisible());
  Window->SetPrompts(&Prompts);
}

}  // namespace
}  // namespace Titrelle
