#include "desktop/TMainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

#include "assay/Export.h"
#include "assay/QcTrends.h"
#include "assay/ReaderFiles.h"
#include "assay/Session.h"
#include "assay/Xlsx.h"
#include "report/CurvePlot.h"
#include "report/Language.h"
#include "workbench/MainUnit.h"
#include "report/Report.h"
#include "report/ResultsView.h"
#include "desktop/TMainForm.h"
#include "desktop/TPlateWindow.h"
#include "desktop/TResultsWindow.h"
#include "desktop/TTrendsWindow.h"

namespace Titrelle {

namespace {

// The session files' filter of the file dialogs, in the language in force.
QString SessionFilter() { return TMainWindow::tr("Titrelle session (*.titrelle);;All files (*)"); }
constexpr int MaxRecentFiles = 8;
// Where the window's size and position are kept between runs.
const char* const GeometryKey = "MainWindowGeometry";
// The most sheet rows a session may bring into the form: as many as the
// largest paste the sheet is measured with, few enough that opening takes
// about a second and the check after every key a tenth of one.
constexpr int LargestSessionSheet = 100000;

// The dialogs of a desktop.
class TDialogPrompts : public IWindowPrompts {
public:
  QString OpenFileName(QWidget* Parent, const QString& Caption, const QString& Filter) override
  {
    return QFileDialog::getOpenFileName(Parent, Caption, QString(), Filter);
  }
  QString SaveFileName(QWidget* Parent, const QString& Caption, const QString& Suggested,
                       const QString& Filter) override
  {
    return QFileDialog::getSaveFileName(Parent, Caption, Suggested, Filter);
  }
  TAnswer AskSaveChanges(QWidget* Parent, const QString& Text) override
  {
    const auto B = QMessageBox::question(Parent, QStringLiteral("Titrelle"), Text,
                                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                         QMessageBox::Cancel);
    return B == QMessageBox::Save ? Save : B == QMessageBox::Discard ? Discard : Cancel;
  }
  void ShowMessage(QWidget* Parent, const QString& Caption, const QString& Text, bool Error) override
  {
    if (Error)
      QMessageBox::warning(Parent, Caption, Text);
    else
      QMessageBox::about(Parent, Caption, Text);
  }
  bool ChoosePrinter(QWidget* Parent, QPrinter& Printer) override
  {
    QPrintDialog Dialog(&Printer, Parent);
    Dialog.setWindowTitle(TMainWindow::tr("Print the report"));
    return Dialog.exec() == QDialog::Accepted;
  }
  bool PlotSize(QWidget* Parent, int& Width, int& Height, int& Dpi) override
  {
    QDialog Dialog(Parent);
    Dialog.setObjectName(QStringLiteral("PlotSizeDialog"));
    Dialog.setWindowTitle(TMainWindow::tr("Export plot"));
    auto* W = new QSpinBox(&Dialog);
    auto* H = new QSpinBox(&Dialog);
    auto* D = new QSpinBox(&Dialog);
    W->setRange(200, 10000);
    H->setRange(150, 10000);
    D->setRange(72, 1200);
    W->setValue(Width);
    H->setValue(Height);
    D->setValue(Dpi);
    W->setSuffix(QStringLiteral(" px"));
    H->setSuffix(QStringLiteral(" px"));
    D->setSuffix(QStringLiteral(" dpi"));
    auto* Form = new QFormLayout(&Dialog);
    Form->addRow(TMainWindow::tr("Width:"), W);
    Form->addRow(TMainWindow::tr("Height:"), H);
    Form->addRow(TMainWindow::tr("Resolution of a PNG:"), D);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    Form->addRow(Buttons);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    if (Dialog.exec() != QDialog::Accepted)
      return false;
    Width = W->value();
    Height = H->value();
    Dpi = D->value();
    return true;
  }
  bool ChooseRead(QWidget* Parent, const TReaderFile& File, TReadChoice& Choice) override
  {
    QDialog Dialog(Parent);
    Dialog.setObjectName(QStringLiteral("ChooseReadDialog"));
    Dialog.setWindowTitle(TMainWindow::tr("Import plate"));
    auto* Plates = new QComboBox(&Dialog);
    auto* Reads = new QComboBox(&Dialog);
    auto* References = new QComboBox(&Dialog);
    Plates->setObjectName(QStringLiteral("PlateBox"));
    Reads->setObjectName(QStringLiteral("ReadBox"));
    References->setObjectName(QStringLiteral("ReferenceBox"));
    for (std::size_t I = 0; I < File.Plates.size(); ++I)
      Plates->addItem(File.Plates[I].Name.empty() ? TMainWindow::tr("Plate %1").arg(I + 1)
                                                  : ToQString(File.Plates[I].Name));
    // The reads of the plate shown; a read and its reference by name.
    const auto ShowReads = [&](int Plate) {
      Reads->clear();
      References->clear();
      References->addItem(TMainWindow::tr("none"), QString());
      for (const TReaderRead& R : File.Plates[static_cast<std::size_t>(std::max(Plate, 0))].Reads) {
        const QString Label = ToQString(ReadLabel(R));
        Reads->addItem(Label, ToQString(R.Name));
        References->addItem(Label, ToQString(R.Name));
      }
    };
    ShowReads(0);
    QObject::connect(Plates, &QComboBox::currentIndexChanged, &Dialog, ShowReads);
    auto* Form = new QFormLayout(&Dialog);
    const QString Format = ToQString(ReaderFormatText(File.Format));
    auto* About = new QLabel(File.Plates.size() == 1
                                 ? TMainWindow::tr("The file is a %1 with one plate.").arg(Format)
                                 : TMainWindow::tr("The file is a %1 with %2 plates.").arg(Format).arg(File.Plates.size()),
                             &Dialog);
    About->setObjectName(QStringLiteral("FileKind"));
    Form->addRow(About);
    Form->addRow(TMainWindow::tr("Plate:"), Plates);
    Form->addRow(TMainWindow::tr("Read:"), Reads);
    Form->addRow(TMainWindow::tr("Subtract the reference read:"), References);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    Form->addRow(Buttons);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    if (Dialog.exec() != QDialog::Accepted)
      return false;
    Choice.Plate = static_cast<std::size_t>(std::max(Plates->currentIndex(), 0));
    Choice.Read = Reads->currentData().toString().toUtf8().toStdString();
    Choice.Reference = References->currentData().toString().toUtf8().toStdString();
    return true;
  }
};


// What an analysis starts from, as one text: equal texts, equal results.
// The run's fields go in too, as the results carry them (the unit of the
// tables and the plot).
std::string InputKey(const TAssayInput& In)
{
  TSession S;
  S.HasPlate = true;
  S.Assay = In;
  const TRunInfo& R = In.Run;
  return WriteSession(S) + R.AssayName + '\n' + R.Unit + '\n' + R.Lot + '\n' + R.Analyst + '\n' + R.Reviewer;
}

}  // namespace

TMainWindow::TMainWindow(QWidget* Parent) : QMainWindow(Parent), Dialogs(std::make_unique<TDialogPrompts>())
{
  Prompts = Dialogs.get();
  setObjectName(QStringLiteral("MainWindow"));
  // Made without a parent, the form is a window of its own; as the central
  // widget it becomes a plain child (its frame flags go) and keeps the rest.
  MainForm = new TMainForm;
  setCentralWidget(MainForm);
  HistoryFile = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/history.db");
  CreateMenus();
  WatchForm();
  Retranslate();
  // The window grows from the form's own size (the menu bar adds its
  // height) and opens where and as large as it was last closed.
  resize(MainForm->minimumWidth(), MainForm->minimumHeight() + menuBar()->sizeHint().height());
  if (!restoreGeometry(QSettings().value(QLatin1String(GeometryKey)).toByteArray()))
    if (const QScreen* Screen = screen())
      move(Screen->availableGeometry().center() - rect().center());
  SavedText = SessionText(false);
  UpdateTitle();
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::SetPrompts(IWindowPrompts* NewPrompts) { Prompts = NewPrompts ? NewPrompts : Dialogs.get(); }

// ---------------------------------------------------------------------------
// Menus. The form's mnemonics (M G T B X Y R C P E H L Z) and its sheet keys
// (Ctrl+C, Ctrl+V, Ctrl+N, Ctrl+Y) stay the form's: the menus use F, D and A (every letter of Help is taken)
// and no shortcut of those.

void TMainWindow::CreateMenus()
{
  // The texts come from Retranslate, in the language in force.
  const auto Add = [this](QMenu* Menu, const char* Name, auto Slot, const QKeySequence& Keys = QKeySequence()) {
    QAction* A = Menu->addAction(QString());
    A->setObjectName(QLatin1String(Name));
    if (!Keys.isEmpty())
      A->setShortcut(Keys);
    connect(A, &QAction::triggered, this, Slot);
    return A;
  };
  FileMenu = menuBar()->addMenu(QString());
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  Add(FileMenu, "ActionNew", &TMainWindow::New);
  Add(FileMenu, "ActionOpen", &TMainWindow::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
  RecentMenu = FileMenu->addMenu(QString());
  RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
  Add(FileMenu, "ActionSave", [this] { Save(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
  Add(FileMenu, "ActionSaveAs", [this] { SaveAs(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  FileMenu->addSeparator();
  Add(FileMenu, "ActionImportPlate", &TMainWindow::ImportPlate);
  Add(FileMenu, "ActionExportCsv", &TMainWindow::ExportCsvDialog);
  Add(FileMenu, "ActionExportXlsx", &TMainWindow::ExportXlsxDialog);
  Add(FileMenu, "ActionExportReport", &TMainWindow::ExportReportDialog);
  Add(FileMenu, "ActionExportPlot", &TMainWindow::ExportPlotDialog);
  Add(FileMenu, "ActionPrint", &TMainWindow::Print, QKeySequence(Qt::CTRL | Qt::Key_P));
  FileMenu->addSeparator();
  Add(FileMenu, "ActionQuit", [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));

  EditMenu = menuBar()->addMenu(QString());
  EditMenu->setObjectName(QStringLiteral("EditMenu"));
  // The form's own Copy(C) and Paste(P), for the view it shows.
  Add(EditMenu, "ActionCopy", [this] { Panel().Run(IFormPanel::TCommand::Copy); });
  Add(EditMenu, "ActionPaste", [this] { Panel().Run(IFormPanel::TCommand::Paste); });

  AssayMenu = menuBar()->addMenu(QString());
  AssayMenu->setObjectName(QStringLiteral("AssayMenu"));
  Add(AssayMenu, "ActionPlate", &TMainWindow::ShowPlateWindow);
  Add(AssayMenu, "ActionResults", &TMainWindow::ShowResultsWindow);
  AssayMenu->addSeparator();
  Add(AssayMenu, "ActionRecordRun", [this] { RecordRun(); });
  Add(AssayMenu, "ActionTrends", [this] { ShowTrendsWindow(); });

  // The language of every text, at once and remembered for the next start.
  // Its title and entries are the same in every language, so that a user
  // who cannot read the one in force still finds them.
  QMenu* Languages = menuBar()->addMenu(QStringLiteral("Language / 语言"));
  Languages->setObjectName(QStringLiteral("LanguageMenu"));
  auto* LanguageGroup = new QActionGroup(this);
  // One entry a language the program carries
  // (ActionLanguage_zh, ActionLanguage_en, ...).
  for (const QString& Code : AvailableLanguages()) {
    const QByteArray Name = "ActionLanguage_" + Code.toLatin1();
    QAction* A = Add(Languages, Name.constData(), [Code] {
      if (UseLanguage(Code))
        SaveLanguage(Code);
    });
    A->setText(LanguageName(Code));
    A->setCheckable(true);
    A->setChecked(CurrentLanguage() == Code);
    LanguageGroup->addAction(A);
  }

  HelpMenu = menuBar()->addMenu(QString());
  HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
  Add(HelpMenu, "ActionUserGuide", [this] { Panel().Run(IFormPanel::TCommand::Help); });
  Add(HelpMenu, "ActionAbout", &TMainWindow::About);
}

// Every text the window sets itself, in the language in force: at the start
// and again when the language changes.
void TMainWindow::Retranslate()
{
  FileMenu->setTitle(tr("&File"));
  EditMenu->setTitle(tr("E&dit"));
  AssayMenu->setTitle(tr("&Assay"));
  HelpMenu->setTitle(tr("Help"));
  RecentMenu->setTitle(tr("Recent files"));
  const std::pair<const char*, QString> Texts[] = {
      {"ActionNew", tr("New")},
      {"ActionOpen", tr("Open…")},
      {"ActionSave", tr("Save")},
      {"ActionSaveAs", tr("Save As…")},
      {"ActionImportPlate", tr("Import plate…")},
      {"ActionExportCsv", tr("Export results as CSV…")},
      {"ActionExportXlsx", tr("Export results as Excel…")},
      {"ActionExportReport", tr("Export report as PDF…")},
      {"ActionExportPlot", tr("Export plot as SVG or PNG…")},
      {"ActionPrint", tr("Print…")},
      {"ActionQuit", tr("Quit")},
      {"ActionCopy", tr("Copy")},
      {"ActionPaste", tr("Paste")},
      {"ActionPlate", tr("Plate layout…")},
      {"ActionResults", tr("Results…")},
      {"ActionRecordRun", tr("Record run in history")},
      {"ActionTrends", tr("QC trends…")},
      {"ActionUserGuide", tr("User guide")},
      {"ActionAbout", tr("About")},
  };
  for (const auto& [Name, Text] : Texts)
    Action(QLatin1String(Name))->setText(Text);
  // The language's entry checked, whoever switched it.
  if (QAction* Current = Action(QStringLiteral("ActionLanguage_") + CurrentLanguage()))
    Current->setChecked(true);
  UpdateRecentMenu();
  UpdateTitle();
}

// A change of language: the window's texts, and the results made again so
// that what the analysis wrote (reasons, notes, rule details) follows.
void TMainWindow::changeEvent(QEvent* Event)
{
  QMainWindow::changeEvent(Event);
  if (Event->type() != QEvent::LanguageChange || MainForm == nullptr)
    return;
  Retranslate();
  RemakeResults();
  ScheduleModifiedCheck();
}

// Results made in another language than the one in force, made again in it;
// the run's check against the history is kept as it was recorded.
void TMainWindow::RemakeResults()
{
  if (!ResultsCurrent() || ResultsLanguage == CurrentLanguage())
    return;
  const TAssayInput In = AssayInput();
  TAssayResults R;
  std::string Error;
  if (!AnalysePlate(In, R, Error))
    return;
  R.Run = In.Run;
  R.History = LastResults.History;
  LastResults = std::move(R);
  ResultsLanguage = CurrentLanguage();
  if (ResultsView)
    ResultsView->ShowResults(LastResults, Policy);
}

QAction* TMainWindow::Action(const QString& Name) const { return findChild<QAction*>(Name); }

IFormPanel& TMainWindow::Panel() const { return *MainForm; }

// Every change the user makes in the form can change the session: the sheet,
// the option controls and the buttons (the calculation lists). The check runs
// once the event that made the change is over.
void TMainWindow::WatchForm()
{
  MainForm->installEventFilter(this);
  Panel().WatchChanges([this] { ScheduleModifiedCheck(); });
}

void TMainWindow::ScheduleModifiedCheck()
{
  if (CheckPending)
    return;
  CheckPending = true;
  QTimer::singleShot(0, this, [this] {
    CheckPending = false;
    UpdateTitle();
  });
}

void TMainWindow::UpdateTitle()
{
  // The program's name as the form's own title gives it, in the language in force.
  const QString Name = Path.isEmpty() ? tr("Untitled") : QFileInfo(Path).fileName();
  setWindowTitle(tr("%1[*] - Titrelle Regression/Fitting Calculation Program - v %2")
                     .arg(Name, QStringLiteral(TITRELLE_VERSION)));
  setWindowModified(SessionModified());
}

// ---------------------------------------------------------------------------
// Sessions

TAssayInput TMainWindow::AssayInput()
{
  TAssayInput In;
  if (Plate)
    In = Plate->Input();
  else
    In.Options = SessionOptions;
  TAssayOptions& O = In.Options;
  const TFormChoices C = Panel().Choices();
  O.ModelIndex = C.ModelIndex;
  O.GeneralForm = C.GeneralForm;
  O.ConstantTerm = C.ConstantTerm;
  O.XTransform = C.XTransform;
  O.YTransform = C.YTransform;
  O.Policy = Policy;
  return In;
}

// The session as the windows hold it. An open cell editor's text is not
// stored here (that is for the commands that save or close).
TSession TMainWindow::CurrentSession()
{
  TSession S;
  S.Window = CaptureWindow();
  // Empty rows beyond the bound are not kept, so that the file opens again.
  if (S.Window.RowCount > LargestSessionSheet) {
    int Used = 0;
    for (const TSheetRow& R : S.Window.Rows)
      Used = std::max(Used, R.Row + 1);
    if (Used <= LargestSessionSheet)
      S.Window.RowCount = LargestSessionSheet;
  }
  const TAssayInput In = AssayInput();
  // Anything typed in the plate window is plate work: values, a layout,
  // exclusions, the standards table, the dilution fields, the run's fields.
  std::string Top, Step;
  if (Plate)
    Plate->DilutionTexts(Top, Step);
  const TRunInfo& R = In.Run;
  S.HasPlate = !In.PlateText.empty() || In.LayoutText.find_first_not_of("\t\n") != std::string::npos ||
               !In.Exclusions.empty() || !In.StandardsText.empty() || !Top.empty() || !Step.empty() ||
               !(R.AssayName.empty() && R.Unit.empty() && R.Lot.empty() && R.Analyst.empty() && R.Reviewer.empty());
  if (S.HasPlate) {
    S.Assay = In;
    S.TopText = Top;
    S.StepText = Step;
  }
  return S;
}

// The text compared with the saved session leaves out the results and the
// form's view; the text written holds both.
QString TMainWindow::SessionText(bool WithResults)
{
  TSession S = CurrentSession();
  if (WithResults) {
    if (ResultsCurrent())
      S.Results = ResultsJson(LastResults);
    S.Window.ViewMode = Workbench().ViewMode;
  }
  return ToQString(WriteSession(S));
}

// The results shown, as the session file keeps them without the texts for a
// person, which follow the language: the same results read in another
// language are no change. Empty when there are none.
QString TMainWindow::ResultsText()
{
  return ResultsCurrent() ? ToQString(WithoutHumanTexts(ResultsJson(LastResults)).dump()) : QString();
}

// Changed: what the windows hold differs from the file, or results were
// computed that the file does not hold.
bool TMainWindow::SessionModified()
{
  if (SessionText(false) != SavedText)
    return true;
  const QString Results = ResultsText();
  return !Results.isEmpty() && Results != SavedResults;
}

bool TMainWindow::HoldsPlateWork() { return CurrentSession().HasPlate || ResultsValid; }

void TMainWindow::ApplySession(const TSession& S)
{
  const TWindowSession& W = S.Window;
  Workbench().ViewMode = ModeDataEntry;
  UpdateView();
  RestoreWindow(W);
  Panel().SetChoices({W.ModelIndex, W.GeneralForm, W.ConstantTerm, W.SubtractBackground, W.BackgroundText,
                      W.XTransform, W.YTransform, W.XTitle, W.YTitle});
  ChooseModel(W.ModelIndex);
  UpdateView();
  SessionOptions = S.HasPlate ? S.Assay.Options : TAssayOptions();
  Policy = SessionOptions.Policy;
  QString Error;
  if (S.HasPlate || Plate) {
    // Checked by the session reader already; a plate it cannot show is kept
    // out of the window rather than half shown.
    if (!PlateWindow()->SetInput(S.HasPlate ? S.Assay : TAssayInput(), Error))
      ShowError(tr("Titrelle - Plate layout"), Error);
    Plate->SetDilutionTexts(ToQString(S.TopText), ToQString(S.StepText));
  }
  ResultsValid = false;
  if (ResultsView)
    ResultsView->hide();
  RestoreView(W.ViewMode);
}

// The form's view as saved: the curve comes from the form's own fit of the
// restored sheet, the lists and the report from their buttons after it. A
// fit that fails now leaves the sheet shown, with the form's message.
void TMainWindow::RestoreView(int Mode)
{
  if (Mode == ModeDataEntry)
    return;
  Panel().Run(IFormPanel::TCommand::Fit);
  if (Workbench().ViewMode != ModeCurve)
    return;
  if (Mode == ModeXFromY)
    Panel().Run(IFormPanel::TCommand::XFromY);
  else if (Mode == ModeYFromX)
    Panel().Run(IFormPanel::TCommand::YFromX);
  else if (Mode == ModeReport)
    Panel().Run(IFormPanel::TCommand::Report);
}

bool TMainWindow::OpenSession(const QString& File)
{
  QFile In(File);
  if (!In.open(QIODevice::ReadOnly)) {
    ShowError(tr("Open"), tr("\"%1\" cannot be opened: %2.").arg(File, In.errorString()));
    return false;
  }
  const QByteArray Bytes = In.readAll();
  TSession S;
  std::string Error;
  if (!ReadSession(Bytes.toStdString(), S, Error)) {
    ShowError(tr("Open"), tr("\"%1\" cannot be opened: %2").arg(File, ToQString(Error)));
    return false;
  }
  if (S.Window.RowCount > LargestSessionSheet) {
    ShowError(tr("Open"), tr("\"%1\" cannot be opened: its sheet has %2 rows, and the window "
                                                     "holds at most %3.")
                                          .arg(File)
                                          .arg(S.Window.RowCount)
                                          .arg(LargestSessionSheet));
    return false;
  }
  ApplySession(S);
  Path = QFileInfo(File).absoluteFilePath();
  SavedText = SessionText(false);
  SavedResults = S.Results.is_null() ? QString() : ToQString(WithoutHumanTexts(S.Results).dump());
  AddRecent(Path);
  UpdateTitle();
  return true;
}

bool TMainWindow::SaveSession(const QString& File)
{
  MainForm->StoreOpenEdit();
  const TSession Current = CurrentSession();
  if (Current.Window.RowCount > LargestSessionSheet) {
    ShowError(tr("Save"), tr("The session cannot be saved to \"%1\": its sheet fills %2 rows, "
                                                     "and a session holds at most %3, so that it opens again. Nothing "
                                                     "was lost: the window still holds it.")
                                          .arg(File)
                                          .arg(Current.Window.RowCount)
                                          .arg(LargestSessionSheet));
    return false;
  }
  const QString Text = SessionText(true);
  QSaveFile Out(File);
  if (!Out.open(QIODevice::WriteOnly) || Out.write(Text.toUtf8()) < 0 || !Out.commit()) {
    ShowError(tr("Save"), tr("The session cannot be saved to \"%1\": %2. Nothing was lost: "
                                                     "the window still holds it.")
                                          .arg(File, Out.errorString()));
    return false;
  }
  Path = QFileInfo(File).absoluteFilePath();
  SavedText = SessionText(false);
  SavedResults = ResultsText();
  AddRecent(Path);
  UpdateTitle();
  return true;
}

void TMainWindow::AddRecent(const QString& File)
{
  QSettings Settings;
  QStringList Files = Settings.value(QStringLiteral("RecentFiles")).toStringList();
  Files.removeAll(File);
  Files.prepend(File);
  while (Files.size() > MaxRecentFiles)
    Files.removeLast();
  Settings.setValue(QStringLiteral("RecentFiles"), Files);
  UpdateRecentMenu();
}

void TMainWindow::UpdateRecentMenu()
{
  RecentMenu->clear();
  const QStringList Files = QSettings().value(QStringLiteral("RecentFiles")).toStringList();
  for (int I = 0; I < Files.size(); ++I) {
    const QString File = Files[I];
    QAction* A = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(I + 1).arg(QFileInfo(File).fileName()));
    A->setToolTip(File);
    A->setData(File);
    connect(A, &QAction::triggered, this, [this, File] {
      if (MaySetAside(false))
        OpenSession(File);
    });
  }
  RecentMenu->setEnabled(!Files.isEmpty());
}

// True when the current session may be replaced or closed: it is saved, or
// the user says to save it (and it was saved) or to discard it. Cancel, and
// a save that was cancelled or failed, keep everything as it is.
bool TMainWindow::MaySetAside(bool Closing)
{
  MainForm->StoreOpenEdit();
  if (!SessionModified())
    return true;
  const QString Name = QFileInfo(Path).fileName();
  const QString Question = Path.isEmpty() ? (Closing ? tr("Save the changes to the untitled session before closing?")
                                                     : tr("Save the changes to the untitled session?"))
                           : Closing ? tr("Save the changes to %1 before closing?").arg(Name)
                                     : tr("Save the changes to %1?").arg(Name);
  switch (Prompts->AskSaveChanges(this, Question)) {
  case IWindowPrompts::Save: return Save();
  case IWindowPrompts::Discard: return true;
  case IWindowPrompts::Cancel: return false;
  }
  return false;
}

// A new session keeps the model chosen in the form.
void TMainWindow::New()
{
  if (!MaySetAside(false))
    return;
  TSession Blank;
  const TFormChoices C = Panel().Choices();
  Blank.Window.ModelIndex = C.ModelIndex;
  Blank.Window.GeneralForm = C.GeneralForm;
  Blank.Window.ConstantTerm = C.ConstantTerm;
  ApplySession(Blank);
  Workbench().XFromYInputs.clear();
  Workbench().YFromXInputs.clear();
  Path.clear();
  SavedText = SessionText(false);
  SavedResults.clear();
  UpdateTitle();
}

void TMainWindow::Open()
{
  if (!MaySetAside(false))
    return;
  const QString File = Prompts->OpenFileName(this, tr("Open session"), SessionFilter());
  if (!File.isEmpty())
    OpenSession(File);
}

bool TMainWindow::Save() { return Path.isEmpty() ? SaveAs() : SaveSession(Path); }

bool TMainWindow::SaveAs()
{
  QString File = Prompts->SaveFileName(this, tr("Save session as"),
                                       Path.isEmpty() ? QStringLiteral("plate.titrelle") : Path, SessionFilter());
  if (File.isEmpty())
    return false;
  if (QFileInfo(File).suffix().isEmpty())
    File += QStringLiteral(".titrelle");
  return SaveSession(File);
}

// ---------------------------------------------------------------------------
// The plate and its results

TPlateWindow* TMainWindow::PlateWindow()
{
  if (!Plate) {
    Plate = new TPlateWindow(this);
    connect(Plate, &TPlateWindow::Changed, this, [this] {
      ResultsValid = false;
      ScheduleModifiedCheck();
    });
    connect(Plate, &TPlateWindow::UseStandardsRequested, this, &TMainWindow::UseStandards);
  }
  return Plate;
}

TResultsWindow* TMainWindow::ResultsWindow()
{
  if (!ResultsView) {
    ResultsView = new TResultsWindow(this);
    connect(ResultsView, &TResultsWindow::ExportPlotRequested, this, &TMainWindow::ExportPlotDialog);
    connect(ResultsView, &TResultsWindow::PolicyChanged, this, [this](TOutOfRangePolicy P) {
      Policy = P;
      ScheduleModifiedCheck();
    });
  }
  return ResultsView;
}

void TMainWindow::ShowPlateWindow()
{
  PlateWindow()->show();
  Plate->raise();
  Plate->activateWindow();
}

// The plate window's weighting and held parameters can be read; a message
// under Title when not.
bool TMainWindow::FitChoicesReadable(const QString& Title)
{
  QString Error;
  if (!Plate || Plate->FitChoicesValid(Error))
    return true;
  ShowError(Title, Error);
  return false;
}

bool TMainWindow::Analyse()
{
  if (!FitChoicesReadable(tr("Titrelle - Results")))
    return false;
  const TAssayInput In = AssayInput();
  if (In.PlateText.empty()) {
    ShowError(tr("Titrelle - Results"),
              tr("There is no plate yet: paste the reader values and the layout in Assay > Plate layout…, "
                             "or import a plate (File > Import plate…)."));
    return false;
  }
  TAssayResults R;
  std::string Error;
  if (!AnalysePlate(In, R, Error)) {
    ShowError(tr("Titrelle - Results"), tr("The plate cannot be analysed: %1").arg(ToQString(Error)));
    return false;
  }
  R.Run = In.Run;
  LastResults = std::move(R);
  ResultsLanguage = CurrentLanguage();
  ResultsValid = true;
  ResultsInput = InputKey(In);
  if (ResultsView)
    ResultsView->ShowResults(LastResults, Policy);
  return true;
}

// The results are those of the plate and choices the windows show now.
bool TMainWindow::ResultsCurrent() { return ResultsValid && ResultsInput == InputKey(AssayInput()); }

void TMainWindow::ShowResultsWindow()
{
  if (!ResultsCurrent() && !Analyse())
    return;
  ResultsWindow()->ShowResults(LastResults, Policy);
  ResultsView->show();
  ResultsView->raise();
  ResultsView->activateWindow();
}

namespace {

std::string FromQt(const QString& S) { return S.toUtf8().toStdString(); }

}  // namespace

bool TMainWindow::RecordRun()
{
  const QString Title = tr("Titrelle - Run history");
  if (!ResultsCurrent() && !Analyse())
    return false;
  if (!QFileInfo(HistoryFile).dir().mkpath(QStringLiteral("."))) {
    ShowError(Title, tr("The folder of the run history, \"%1\", cannot be made.")
                         .arg(QFileInfo(HistoryFile).absolutePath()));
    return false;
  }
  THistory History;
  std::string Error;
  const TAssayInput In = AssayInput();
  if (!History.Open(FromQt(HistoryFile), Error) ||
      !RecordAndCheck(History, In, LastResults, FromQt(SessionText(true)), FromQt(QFileInfo(Path).fileName()),
                      Error)) {
    ShowError(Title, ToQString(Error));
    return false;
  }
  if (ResultsView)
    ResultsView->ShowResults(LastResults, Policy);
  if (Trends && Trends->isVisible()) {
    QString Ignored;
    Trends->ShowHistory(HistoryFile, Ignored);
  }
  Prompts->ShowMessage(this, Title, ToQString(HistoryCheckText(LastResults.History)).trimmed(), false);
  return true;
}

TTrendsWindow* TMainWindow::TrendsWindow()
{
  if (!Trends) {
    Trends = new TTrendsWindow(this);
    connect(Trends, &TTrendsWindow::Message, this, [this](const QString& Text, bool Error) {
      Prompts->ShowMessage(Trends, tr("Titrelle - QC trends"), Text, Error);
    });
    connect(Trends, &TTrendsWindow::ExportRequested, this, [this] {
      const QString File = Prompts->SaveFileName(Trends, tr("Export chart"), QStringLiteral("trend.svg"),
                                                 QStringLiteral("SVG (*.svg);;PNG (*.png);;PDF (*.pdf)"));
      QString Error;
      if (!File.isEmpty() && !Trends->ExportChart(File, Error))
        Prompts->ShowMessage(Trends, tr("Titrelle - QC trends"), Error, true);
    });
    connect(Trends, &TTrendsWindow::OpenRunRequested, this, [this](long long, const QString& Json) {
      if (!MaySetAside(false))
        return;
      TSession S;
      std::string Error;
      if (!ReadSession(FromQt(Json), S, Error)) {
        ShowError(tr("Open"), ToQString(Error));
        return;
      }
      ApplySession(S);
      Path.clear();
      SavedText.clear();
      UpdateTitle();
      raise();
      activateWindow();
    });
  }
  return Trends;
}

bool TMainWindow::ShowTrendsWindow()
{
  QString Error;
  if (!QFileInfo::exists(HistoryFile)) {
    ShowError(tr("Titrelle - QC trends"),
              tr("No run has been recorded yet: analyse a plate and choose Assay > Record run in "
                             "history. (The history is kept in \"%1\".)")
                  .arg(HistoryFile));
    return false;
  }
  if (!TrendsWindow()->ShowHistory(HistoryFile, Error)) {
    ShowError(tr("Titrelle - QC trends"), Error);
    return false;
  }
  Trends->show();
  Trends->raise();
  Trends->activateWindow();
  return true;
}

bool TMainWindow::UseStandards()
{
  MainForm->StoreOpenEdit();
  if (!FitChoicesReadable(tr("Titrelle - Plate layout")))
    return false;
  const TAssayInput In = AssayInput();
  if (In.PlateText.empty()) {
    ShowError(tr("Titrelle - Plate layout"),
              tr("There is no plate yet: paste the reader values into the plate first."));
    return false;
  }
  TAssayResults R;
  std::string Error;
  if (!AnalysePlate(In, R, Error)) {
    ShowError(tr("Titrelle - Plate layout"),
              tr("The standards cannot be used: %1").arg(ToQString(Error)));
    return false;
  }
  R.Run = In.Run;
  // The sheet as the analysis leaves it, into the form; the user's
  // calculation list inputs stay.
  TWindowSession W = AnalysisSheet(In.Options, R);
  W.XFromYInputs = Workbench().XFromYInputs;
  W.YFromXInputs = Workbench().YFromXInputs;
  Workbench().ViewMode = ModeDataEntry;
  UpdateView();
  RestoreWindow(W);
  if (In.Options.BlankSubtract) {
    TFormChoices C = Panel().Choices();
    C.SubtractBackground = true;
    C.BackgroundText = W.BackgroundText;
    Panel().SetChoices(C);
  }
  // The form's own fit, with the model chosen there.
  Panel().Run(IFormPanel::TCommand::Fit);
  LastResults = std::move(R);
  ResultsLanguage = CurrentLanguage();
  ResultsValid = true;
  ResultsInput = InputKey(AssayInput());
  if (ResultsView)
    ResultsView->ShowResults(LastResults, Policy);
  ScheduleModifiedCheck();
  return true;
}

// ---------------------------------------------------------------------------
// Import and exports

void TMainWindow::ImportPlate()
{
  const QString File =
      Prompts->OpenFileName(this, tr("Import plate"),
                            tr("Reader export (*.txt *.tsv *.csv *.xlsx);;All files (*)"));
  if (!File.isEmpty())
    ImportPlateFile(File);
}

bool TMainWindow::ImportPlateFile(const QString& File)
{
  const QString Title = tr("Import plate");
  QFile In(File);
  if (!In.open(QIODevice::ReadOnly)) {
    ShowError(Title, tr("\"%1\" cannot be opened: %2.").arg(File, In.errorString()));
    return false;
  }
  // One byte beyond the bound is enough for the reader to refuse the file.
  const QByteArray Bytes = In.read(static_cast<qint64>(MaxReaderFileBytes) + 1);
  TReaderFile Reader;
  std::string Error;
  if (!ReadReaderFile(Bytes.toStdString(), {}, Reader, Error)) {
    ShowError(Title, tr("\"%1\" cannot be read: %2").arg(File, ToQString(Error)));
    return false;
  }
  TReadChoice Choice;
  if ((Reader.Plates.size() > 1 || Reader.Plates[0].Reads.size() > 1) && !Prompts->ChooseRead(this, Reader, Choice))
    return false;
  TPlateValues Values;
  QString Message;
  if (!PlateValues(Reader, Choice.Plate, Choice.Read, Choice.Reference, Values, Error)) {
    ShowError(Title, ToQString(Error));
    return false;
  }
  Values.Notes.insert(Values.Notes.begin(), Reader.Notes.begin(), Reader.Notes.end());
  if (!PlateWindow()->ImportValues(Values, Message)) {
    ShowError(Title, Message);
    return false;
  }
  ShowPlateWindow();
  return true;
}

bool TMainWindow::ExportCsv(const QString& File)
{
  if (!ResultsCurrent() && !Analyse())
    return false;
  QSaveFile Out(File);
  const std::string Csv = ResultsCsv(LastResults, Policy);
  if (!Out.open(QIODevice::WriteOnly) || Out.write(Csv.data(), static_cast<qint64>(Csv.size())) < 0 || !Out.commit()) {
    ShowError(tr("Export results"),
              tr("\"%1\" cannot be written: %2.").arg(File, Out.errorString()));
    return false;
  }
  return true;
}

bool TMainWindow::ExportXlsx(const QString& File)
{
  if (!ResultsCurrent() && !Analyse())
    return false;
  std::string Error;
  if (!WriteResultsXlsx(File.toUtf8().toStdString(), LastResults, Policy, Error)) {
    ShowError(tr("Export results"), ToQString(Error));
    return false;
  }
  return true;
}

TReportSource TMainWindow::ReportSource()
{
  TReportSource Source;
  Source.SessionName = Path.isEmpty() ? tr("not saved yet") : QFileInfo(Path).fileName();
  Source.Made = QDateTime::currentDateTime();
  Source.Input = AssayInput();
  Source.Results = LastResults;
  // The regression report in the language chosen now, which may not be the
  // one the results were analysed in.
  if (!Source.Results.Curve.ReportText.empty()) {
    const std::string Now = Source.Results.Curve.Fit.ReportText();
    if (!Now.empty())
      Source.Results.Curve.ReportText = Now;
  }
  return Source;
}

bool TMainWindow::ExportReport(const QString& File)
{
  if (!ResultsCurrent() && !Analyse())
    return false;
  const TReportSource Source = ReportSource();
  QString Error;
  if (!WriteReportPdf(File, Source, Error)) {
    ShowError(tr("Export report"), Error);
    return false;
  }
  return true;
}

void TMainWindow::ExportCsvDialog()
{
  if (!ResultsCurrent() && !Analyse())
    return;
  const QString File = Prompts->SaveFileName(this, tr("Export results as CSV"),
                                             QStringLiteral("results.csv"), QStringLiteral("CSV (*.csv)"));
  if (!File.isEmpty())
    ExportCsv(File);
}

void TMainWindow::ExportXlsxDialog()
{
  if (!ResultsCurrent() && !Analyse())
    return;
  const QString File = Prompts->SaveFileName(this, tr("Export results as Excel"),
                                             QStringLiteral("results.xlsx"), tr("Excel workbook (*.xlsx)"));
  if (!File.isEmpty())
    ExportXlsx(File);
}

void TMainWindow::ExportReportDialog()
{
  if (!ResultsCurrent() && !Analyse())
    return;
  const QString File = Prompts->SaveFileName(this, tr("Export report as PDF"),
                                             QStringLiteral("report.pdf"), QStringLiteral("PDF (*.pdf)"));
  if (!File.isEmpty())
    ExportReport(File);
}

void TMainWindow::ExportPlotDialog()
{
  if (!ResultsCurrent() && !Analyse())
    return;
  // The plot as the results window shows it (zoomed or not); drawn first
  // when that window has not been opened.
  if (!ResultsView)
    ResultsWindow()->ShowResults(LastResults, Policy);
  int Width = 1600, Height = 1100, Dpi = 300;
  if (!Prompts->PlotSize(this, Width, Height, Dpi))
    return;
  const QString File = Prompts->SaveFileName(this, tr("Export plot"), QStringLiteral("curve.svg"),
                                             tr("SVG drawing (*.svg);;PNG picture (*.png);;PDF (*.pdf)"));
  if (File.isEmpty())
    return;
  QString Error;
  if (!ExportPlot(*ResultsView->Plot(), File, Width, Height, Dpi, Error))
    ShowError(tr("Export plot"), Error);
}

void TMainWindow::Print()
{
  if (!ResultsCurrent() && !Analyse())
    return;
  QPrinter Printer;
  Printer.setPageSize(QPageSize(QPageSize::A4));
  Printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  if (!Prompts->ChoosePrinter(this, Printer))
    return;
  // One unit a point, as the report is laid out.
  Printer.setResolution(72);
  if (!PaintReport(Printer, ReportSource()))
    ShowError(tr("Print"), tr("The printer could not be opened."));
}

void TMainWindow::About()
{
  Prompts->ShowMessage(this, tr("About Titrelle"),
                       tr("Titrelle %1\n\nStandard curves of immunoassays (ELISA): the curve, the plate, "
                                      "the results with their statuses, the acceptance verdict and a report.")
                           .arg(QStringLiteral(TITRELLE_VERSION)),
                       false);
}

void TMainWindow::ShowError(const QString& Title, const QString& Text) { Prompts->ShowMessage(this, Title, Text, true); }

// ---------------------------------------------------------------------------
// Closing

// The form's Exit(E) closes the form; that is the program's close.
bool TMainWindow::eventFilter(QObject* Watched, QEvent* Event)
{
  if (Watched == MainForm && Event->type() == QEvent::Close && !ForwardingClose) {
    Event->ignore();
    close();
    return true;
  }
  return QMainWindow::eventFilter(Watched, Event);
}

// Every way of closing comes here (File > Quit, Ctrl+Q, the close button,
// the form's Exit(E)). A session file or plate work that is not saved asks
// Save / Discard / Cancel, saved work closes without a question, and the
// calculator used on its own (no plate, no session file) asks the form's
// own exit question.
void TMainWindow::closeEvent(QCloseEvent* Event)
{
  MainForm->StoreOpenEdit();
  if (!Path.isEmpty() || HoldsPlateWork()) {
    Event->setAccepted(MaySetAside(true));
  } else {
    QCloseEvent FormClose;
    ForwardingClose = true;
    QApplication::sendEvent(MainForm, &FormClose);
    ForwardingClose = false;
    Event->setAccepted(FormClose.isAccepted());
  }
  if (Event->isAccepted()) {
    QSettings().setValue(QLatin1String(GeometryKey), saveGeometry());
    if (Plate)
      Plate->close();
    if (ResultsView)
      ResultsView->close();
  }
}

}  // namespace Titrelle
