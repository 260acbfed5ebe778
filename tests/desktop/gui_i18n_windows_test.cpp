// Every window and dialog of the menus in each language: the example plate
// analysed, its run recorded, the plate, results and QC trends windows open,
// and every text they show (titles, menus, labels, buttons, boxes, tables,
// tooltips, placeholders, the plots' labels) is in the language chosen.
// Switching the language with every window open changes all of them at once,
// keeps what the user chose and typed, and does not make the session
// modified.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>

#include <functional>

#include <qcustomplot.h>

#include "AssayWindowFixture.h"
#include "LanguageCheck.h"
#include "desktop/TPlateWindow.h"
#include "desktop/TResultsWindow.h"
#include "desktop/TTrendsWindow.h"

namespace Titrelle::GuiTesting {
namespace {

const QString Readers = QStringLiteral(TITRELLE_READERS_DIR);

// The words of the test's own data that a screen shows as they are, in
// either language: the session file's name, the example's control names
// and reader word, the plate name of the reader file; the names of the
// fit's parameters a user types to hold one (bottom=0), the keys as their
// caps name them (Ctrl+V), and the marker words of the reader file's format
// as the file writes them (##BLOCKS, ~End).
const QSet<QString> DataWords = {"plate", "low", "mid", "high", "OVRFLW", "Plate", "bottom", "top", "Ctrl", "Shift",
                                 "BLOCKS", "End"};

// A text on screen and where it is: the object names from the window down.
struct TShown {
  QString Where;
  QString Text;
};

QString PathOf(const QObject* O)
{
  QStringList Names;
  for (; O != nullptr; O = O->parent())
    Names.prepend(O->objectName().isEmpty() ? QString::fromLatin1(O->metaObject()->className()) : O->objectName());
  return Names.join(QLatin1Char('/'));
}

// Rich text as the label shows it, without tags and entities.
QString Plain(const QString& Text)
{
  return Qt::mightBeRichText(Text) ? QTextDocumentFragment::fromHtml(Text).toPlainText() : Text;
}

void Add(QList<TShown>& Out, const QObject* O, const QString& What, const QString& Text)
{
  if (!Text.trimmed().isEmpty())
    Out.push_back({PathOf(O) + QStringLiteral(" [") + What + QLatin1Char(']'), Plain(Text)});
}

// The texts a plot draws: axis labels, the legend's names, text items and titles.
void CollectPlot(QCustomPlot* Plot, QList<TShown>& Out)
{
  for (const QCPAxisRect* Rect : Plot->axisRects())
    for (const QCPAxis* Axis : Rect->axes())
      if (Axis->visible())
        Add(Out, Plot, QStringLiteral("axis label"), Axis->label());
  for (int I = 0; I < Plot->plottableCount(); ++I)
    if (Plot->legend && Plot->legend->visible() && Plot->legend->hasItemWithPlottable(Plot->plottable(I)))
      Add(Out, Plot, QStringLiteral("legend"), Plot->plottable(I)->name());
  for (int I = 0; I < Plot->itemCount(); ++I)
    if (const auto* T = qobject_cast<const QCPItemText*>(Plot->item(I)))
      Add(Out, Plot, QStringLiteral("text item"), T->text());
  for (int I = 0; I < Plot->plotLayout()->elementCount(); ++I)
    if (const auto* T = qobject_cast<const QCPTextElement*>(Plot->plotLayout()->elementAt(I)))
      Add(Out, Plot, QStringLiteral("title"), T->text());
}

void CollectMenu(const QMenu* Menu, QList<TShown>& Out)
{
  for (const QAction* A : Menu->actions()) {
    if (A->isSeparator())
      continue;
    Add(Out, A->menu() ? static_cast<const QObject*>(A->menu()) : A, QStringLiteral("menu entry"), A->text());
    if (A->menu())
      CollectMenu(A->menu(), Out);
  }
}

// Every text a widget and its children show. The calculator form inside
// the main window keeps its own captions in every language and is left
// out; so is the Language menu, whose title and entries name each language
// in its own words.
void CollectWidget(const QWidget* W, QList<TShown>& Out)
{
  if (qobject_cast<const TMainForm*>(W))
    return;
  if (W->isWindow())
    Add(Out, W, QStringLiteral("title"), QString(W->windowTitle()).remove(QStringLiteral("[*]")));
  Add(Out, W, QStringLiteral("tooltip"), W->toolTip());
  if (const auto* L = qobject_cast<const QLabel*>(W))
    Add(Out, W, QStringLiteral("label"), L->text());
  else if (const auto* B = qobject_cast<const QAbstractButton*>(W))
    Add(Out, W, QStringLiteral("button"), B->text());
  else if (const auto* G = qobject_cast<const QGroupBox*>(W))
    Add(Out, W, QStringLiteral("group"), G->title());
  else if (const auto* C = qobject_cast<const QComboBox*>(W)) {
    for (int I = 0; I < C->count(); ++I)
      Add(Out, W, QStringLiteral("entry %1").arg(I), C->itemText(I));
  } else if (const auto* E = qobject_cast<const QLineEdit*>(W)) {
    Add(Out, W, QStringLiteral("text"), E->text());
    Add(Out, W, QStringLiteral("placeholder"), E->placeholderText());
  } else if (const auto* P = qobject_cast<const QPlainTextEdit*>(W)) {
    Add(Out, W, QStringLiteral("text"), P->toPlainText());
    Add(Out, W, QStringLiteral("placeholder"), P->placeholderText());
  } else if (const auto* T = qobject_cast<const QTextEdit*>(W)) {
    Add(Out, W, QStringLiteral("text"), T->toPlainText());
  } else if (const auto* Tabs = qobject_cast<const QTabWidget*>(W)) {
    for (int I = 0; I < Tabs->count(); ++I)
      Add(Out, W, QStringLiteral("tab %1").arg(I), Tabs->tabText(I));
  } else if (const auto* Table = qobject_cast<const QTableWidget*>(W)) {
    for (int C = 0; C < Table->columnCount(); ++C)
      if (const QTableWidgetItem* H = Table->horizontalHeaderItem(C))
        Add(Out, W, QStringLiteral("column %1").arg(C), H->text());
    for (int R = 0; R < Table->rowCount(); ++R)
      for (int C = 0; C < Table->columnCount(); ++C)
        if (const QTableWidgetItem* Item = Table->item(R, C)) {
          Add(Out, W, QStringLiteral("cell %1,%2").arg(R).arg(C), Item->text());
          Add(Out, W, QStringLiteral("cell %1,%2 tooltip").arg(R).arg(C), Item->toolTip());
        }
  } else if (const auto* List = qobject_cast<const QListWidget*>(W)) {
    for (int I = 0; I < List->count(); ++I)
      Add(Out, W, QStringLiteral("item %1").arg(I), List->item(I)->text());
  } else if (const auto* Plot = qobject_cast<const QCustomPlot*>(W)) {
    // QCustomPlot reads its plottables through non-const routines only.
    CollectPlot(const_cast<QCustomPlot*>(Plot), Out);
  } else if (const auto* Bar = qobject_cast<const QMenuBar*>(W)) {
    for (const QAction* A : Bar->actions()) {
      if (A->menu() && A->menu()->objectName() == QLatin1String("LanguageMenu"))
        continue;
      Add(Out, A->menu(), QStringLiteral("menu"), A->text());
      if (A->menu())
        CollectMenu(A->menu(), Out);
    }
  }
  // A spin box's line edit holds its number and unit; a combo box's its entry.
  if (qobject_cast<const QAbstractSpinBox*>(W) || qobject_cast<const QComboBox*>(W))
    return;
  for (const QObject* Child : W->children())
    if (const auto* CW = qobject_cast<const QWidget*>(Child); CW && !CW->isWindow())
      CollectWidget(CW, Out);
}

// Qt's file and print dialogs are Qt's: only the title and the filters'
// names the program gives them are its own.
QList<TShown> Collect(const QWidget* W)
{
  QList<TShown> Out;
  if (const auto* F = qobject_cast<const QFileDialog*>(W)) {
    Add(Out, F, QStringLiteral("title"), F->windowTitle());
    for (const QString& Filter : F->nameFilters())
      Add(Out, F, QStringLiteral("filter"), Filter);
  } else if (W->inherits("QAbstractPrintDialog")) {
    Add(Out, W, QStringLiteral("title"), W->windowTitle());
  } else {
    CollectWidget(W, Out);
  }
  return Out;
}

// Texts of the other language than Code, one line each, naming the widget;
// Allowed adds to the data's words.
QStringList Foreign(const QList<TShown>& Texts, const QString& Code, const QSet<QString>& Allowed)
{
  QStringList Found;
  for (const TShown& S : Texts) {
    const QStringList Words = ForeignWords(S.Text, Code, DataWords + Allowed);
    if (!Words.isEmpty())
      Found << S.Where + QStringLiteral(": \"") + S.Text.left(160) + QStringLiteral("\" (") +
                   Words.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return Found;
}

class WindowLanguageTest : public AssayWindowTest, public testing::WithParamInterface<const char*> {
protected:
  QString Code() const { return QLatin1String(GetParam()); }
  QString Other() const { return Code() == QLatin1String("zh") ? QStringLiteral("en") : QStringLiteral("zh"); }

  void Use(const QString& Language)
  {
    ASSERT_TRUE(UseLanguage(Language)) << Language.toStdString();
    QApplication::processEvents();
    QApplication::processEvents();
  }

  // The example plate with a run's fields, analysed, saved, recorded in a
  // history of its own and shown in every window.
  void OpenEverything()
  {
    // Only the files this test opens and saves in the recent files.
    QSettings().remove(QStringLiteral("RecentFiles"));
    Window->SetHistoryFile(Path(QStringLiteral("history.db")));
    OpenExample();
    TPlateWindow* Plate = Window->PlateWindow();
    Plate->findChild<QLineEdit*>(QStringLiteral("AssayEdit"))->setText(QStringLiteral("IL-6"));
    Plate->findChild<QLineEdit*>(QStringLiteral("UnitEdit"))->setText(QStringLiteral("pg/mL"));
    Plate->findChild<QLineEdit*>(QStringLiteral("LotEdit"))->setText(QStringLiteral("L7"));
    Trigger("ActionPlate");
    Trigger("ActionResults");
    ASSERT_TRUE(Window->ResultsCurrent()) << Prompts.Messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Window->RecordRun()) << Prompts.Messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Window->ShowTrendsWindow()) << Prompts.Messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Window->SaveSession(Path(QStringLiteral("plate.titrelle"))));
    QApplication::processEvents();
  }

  QList<TShown> OpenWindows() const
  {
    QList<TShown> All;
    for (const QWidget* W : {static_cast<QWidget*>(Window.get()), static_cast<QWidget*>(Window->PlateWindow()),
                             static_cast<QWidget*>(Window->ResultsWindow()),
                             static_cast<QWidget*>(Window->TrendsWindow())}) {
      EXPECT_TRUE(W->isVisible()) << W->objectName().toStdString();
      All += Collect(W);
    }
    return All;
  }

  // Opens a modal dialog with Open, walks it once it is shown and closes
  // it; its texts, or a failure when no dialog came.
  QList<TShown> WalkDialog(const char* What, const std::function<void()>& Open)
  {
    QList<TShown> Texts;
    bool Seen = false;
    QTimer Poll;
    Poll.setInterval(20);
    QObject::connect(&Poll, &QTimer::timeout, [&] {
      QWidget* Dialog = QApplication::activeModalWidget();
      if (Dialog == nullptr || Seen)
        return;
      Seen = true;
      Texts = Collect(Dialog);
      // A message box closes through its Cancel or OK button; any other dialog is cancelled.
      auto* Box = qobject_cast<QMessageBox*>(Dialog);
      if (Box && Box->escapeButton())
        Box->escapeButton()->click();
      else if (auto* D = qobject_cast<QDialog*>(Dialog))
        D->reject();
      else
        Dialog->close();
    });
    Poll.start();
    Open();
    Poll.stop();
    EXPECT_TRUE(Seen) << What << ": no dialog was shown";
    return Texts;
  }

  // The dialogs the menus and windows open, with the program's own dialogs
  // in place of the test's answers.
  QList<TShown> Dialogs()
  {
    QList<TShown> All;
    Window->SetPrompts(nullptr);
    All += WalkDialog("About", [&] { Trigger("ActionAbout"); });
    All += WalkDialog("Export plot", [&] { Trigger("ActionExportPlot"); });
    All += WalkDialog("Import plate: the read", [&] { Window->ImportPlateFile(Readers + QStringLiteral("/blocks.txt")); });
    All += WalkDialog("Open session", [&] { Trigger("ActionOpen"); });
    All += WalkDialog("Save session as", [&] { Trigger("ActionSaveAs"); });
    All += WalkDialog("Import plate: the file", [&] { Trigger("ActionImportPlate"); });
    All += WalkDialog("Export CSV", [&] { Trigger("ActionExportCsv"); });
    All += WalkDialog("Export Excel", [&] { Trigger("ActionExportXlsx"); });
    All += WalkDialog("Export PDF", [&] { Trigger("ActionExportReport"); });
    All += WalkDialog("Print", [&] { Trigger("ActionPrint"); });
    All += WalkDialog("Export chart", [&] {
      Window->TrendsWindow()->findChild<QPushButton*>(QStringLiteral("ExportChart"))->click();
    });
    // A message of the trends window: no run chosen.
    All += WalkDialog("Trends message", [&] {
      Window->TrendsWindow()->RunsTable()->setCurrentCell(-1, -1);
      Window->TrendsWindow()->findChild<QPushButton*>(QStringLiteral("OpenRun"))->click();
    });
    // A message of the plate window: no well chosen.
    All += WalkDialog("Plate message", [&] {
      Window->PlateWindow()->Grid()->clearSelection();
      Window->PlateWindow()->findChild<QPushButton*>(QStringLiteral("Assign"))->click();
    });
    // The question before a changed session is set aside.
    Window->PlateWindow()->findChild<QLineEdit*>(QStringLiteral("LotEdit"))->setText(QStringLiteral("L8"));
    All += WalkDialog("Save changes", [&] { Trigger("ActionNew"); });
    Window->PlateWindow()->findChild<QLineEdit*>(QStringLiteral("LotEdit"))->setText(QStringLiteral("L7"));
    // An error: the history cannot be found.
    const QString History = Window->HistoryPath();
    Window->SetHistoryFile(Path(QStringLiteral("x/y.db")));
    All += WalkDialog("Error", [&] { Window->ShowTrendsWindow(); });
    Window->SetHistoryFile(History);
    Window->SetPrompts(&Prompts);
    QApplication::processEvents();
    return All;
  }

  void ExpectIn(const QString& Language, const QList<TShown>& Texts, const char* Where)
  {
    ASSERT_FALSE(Texts.isEmpty()) << Where;
    // The test's folder, as the messages that name a file show it.
    QSet<QString> Folder;
    for (const QString& Word : Dir.path().split(QRegularExpression(QStringLiteral("[^A-Za-z]+")), Qt::SkipEmptyParts))
      Folder.insert(Word);
    const QStringList Found = Foreign(Texts, Language, Folder);
    EXPECT_TRUE(Found.isEmpty()) << Where << " in \"" << Language.toStdString() << "\", " << Found.size()
                                 << " text(s) of the other language:\n"
                                 << Found.join(QLatin1Char('\n')).toStdString();
  }
};

// Every window and dialog in the language chosen before anything opened.
TEST_P(WindowLanguageTest, EveryWindowAndDialogSpeaksTheLanguageChosen)
{
  Use(Code());
  OpenEverything();
  if (HasFatalFailure())
    return;
  ExpectIn(Code(), OpenWindows(), "the open windows");
  QList<TShown> Messages;
  for (const QString& M : Prompts.Messages)
    Messages.push_back({QStringLiteral("message"), M});
  ExpectIn(Code(), Messages, "the messages");
  ExpectIn(Code(), Dialogs(), "the dialogs");
}

// With every window open, the Language menu changes all of them at once,
// there and back; the choices made and the texts typed stay, and a saved
// session stays unmodified.
TEST_P(WindowLanguageTest, SwitchingChangesEveryOpenWindowAtOnce)
{
  Use(Code());
  OpenEverything();
  if (HasFatalFailure())
    return;
  TPlateWindow* Plate = Window->PlateWindow();
  auto* Lod = Plate->findChild<QComboBox*>(QStringLiteral("LodBox"));
  auto* Reason = Plate->findChild<QLineEdit*>(QStringLiteral("ReasonEdit"));
  auto* Tabs = Window->ResultsWindow()->findChild<QTabWidget*>(QStringLiteral("ResultsTabs"));
  ASSERT_TRUE(Lod && Reason && Tabs);
  Reason->setText(QStringLiteral("#42"));
  Tabs->setCurrentIndex(TResultsWindow::SamplesTab);
  ASSERT_FALSE(Modified());
  const QString Title = Window->PlateWindow()->windowTitle();

  for (const QString& Language : {Other(), Code()}) {
    SCOPED_TRACE(Language.toStdString());
    Trigger(("ActionLanguage_" + Language.toStdString()).c_str());
    QApplication::processEvents();
    ASSERT_EQ(CurrentLanguage(), Language);
    ExpectIn(Language, OpenWindows(), "the open windows after the switch");
    EXPECT_EQ(Lod->currentIndex(), 0);
    EXPECT_EQ(Reason->text(), QStringLiteral("#42"));
    EXPECT_EQ(Tabs->currentIndex(), static_cast<int>(TResultsWindow::SamplesTab));
    EXPECT_TRUE(Window->ResultsCurrent());
    EXPECT_FALSE(Modified()) << Window->windowTitle().toStdString();
  }
  // Back in the first language, the texts are those of the start.
  EXPECT_EQ(Window->PlateWindow()->windowTitle(), Title);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest, testing::Values("zh", "en"),
                         [](const testing::TestParamInfo<const char*>& I) { return std::string(I.param); });

}  // namespace
}  // namespace Titrelle::GuiTesting
