// The program's top-level window: the menu bar above the unchanged form, the
// session file (open, save, recent files, the title with its modified mark),
// the plate and results windows, exports, the report and printing. The form
// keeps its own controls, texts and exit question; this window only adds.
#pragma once

#include <QMainWindow>

#include <memory>
#include <QString>

#include "assay/Assay.h"
#include "desktop/FormPanel.h"

class QAction;
class QMenu;
class QPrinter;

namespace Titrelle {

class TMainForm;
class TPlateWindow;
class TResultsWindow;
class TTrendsWindow;
struct TReportSource;
struct TSession;

// The plate of a reader file (0-based) and its read and reference read by
// name; empty names: the first read, no reference.
struct TReadChoice {
  std::size_t Plate = 0;
  std::string Read, Reference;
};

// The questions and dialogs of the window, behind one interface so that tests
// can answer them.
class IWindowPrompts {
public:
  enum TAnswer { Save, Discard, Cancel };
  virtual ~IWindowPrompts() = default;
  // An empty text when the user cancels.
  virtual QString OpenFileName(QWidget* Parent, const QString& Caption, const QString& Filter) = 0;
  virtual QString SaveFileName(QWidget* Parent, const QString& Caption, const QString& Suggested,
                               const QString& Filter) = 0;
  virtual TAnswer AskSaveChanges(QWidget* Parent, const QString& Text) = 0;
  virtual void ShowMessage(QWidget* Parent, const QString& Caption, const QString& Text, bool Error) = 0;
  // The print dialog; false when the user cancels.
  virtual bool ChoosePrinter(QWidget* Parent, QPrinter& Printer) = 0;
  // Size in pixels and resolution of an exported plot; false when cancelled.
  virtual bool PlotSize(QWidget* Parent, int& Width, int& Height, int& Dpi) = 0;
  // The plate, read and reference read to import from a reader file that
  // holds several; false when the user cancels.
  virtual bool ChooseRead(QWidget* Parent, const TReaderFile& File, TReadChoice& Choice) = 0;
};

class TMainWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit TMainWindow(QWidget* Parent = nullptr);
  ~TMainWindow() override;

  TMainForm* Form() const { return MainForm; }
  // The form as the windows around it see it.
  IFormPanel& Panel() const;
  TPlateWindow* PlateWindow();
  TResultsWindow* ResultsWindow();

  // Session files. False with a message shown (and nothing changed) when
  // the file cannot be read or written.
  bool OpenSession(const QString& Path);
  bool SaveSession(const QString& Path);
  const QString& SessionPath() const { return Path; }
  // True when the window differs from the session file last opened or saved.
  bool SessionModified();

  // Analyses the plate with the model and options of the form; false with a
  // message shown when there is no plate or it cannot be analysed.
  bool Analyse();
  bool FitChoicesReadable(const QString& Title);
  // "Use these standards": the plate's standards into the sheet, the blank
  // mean into the background when chosen, then the fit of the form.
  bool UseStandards();
  // True when results were computed for the plate and choices shown now.
  bool ResultsCurrent();
  const TAssayResults& Results() const { return LastResults; }
  TAssayInput AssayInput();

  bool ExportCsv(const QString& Path);
  bool ExportXlsx(const QString& Path);
  bool ExportReport(const QString& Path);
  // A reader file into the plate window: its format found, the plate and
  // reads chosen in a dialog when it holds several. False with a message
  // (and nothing changed) when it cannot be read or the choice is cancelled.
  bool ImportPlateFile(const QString& Path);

  // The run history: one SQLite file in the user's data folder (or the one
  // set here). RecordRun records the current results there and judges them
  // against the runs of their assay; false with a message shown.
  void SetHistoryFile(const QString& File) { HistoryFile = File; }
  const QString& HistoryPath() const { return HistoryFile; }
  bool RecordRun();
  TTrendsWindow* TrendsWindow();
  bool ShowTrendsWindow();

  // Who answers the window's questions; nullptr restores the dialogs.
  void SetPrompts(IWindowPrompts* NewPrompts);
  QAction* Action(const QString& Name) const;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void CreateMenus();
  void Retranslate();
  void RemakeResults();
  void WatchForm();
  void ScheduleModifiedCheck();
  void UpdateTitle();
  void UpdateRecentMenu();
  void AddRecent(const QString& File);
  void ApplySession(const TSession& Session);
  TSession CurrentSession();
  QString SessionText(bool WithResults);
  void ShowError(const QString& Title, const QString& Text);
  bool MaySetAside(bool Closing);
  bool HoldsPlateWork();
  QString ResultsText();
  TReportSource ReportSource();
  void RestoreView(int Mode);

  void New();
  void Open();
  bool Save();
  bool SaveAs();
  void ImportPlate();
  void ExportCsvDialog();
  void ExportXlsxDialog();
  void ExportReportDialog();
  void ExportPlotDialog();
  void Print();
  void ShowPlateWindow();
  void ShowResultsWindow();
  void About();

  TMainForm* MainForm = nullptr;
  TPlateWindow* Plate = nullptr;
  TResultsWindow* ResultsView = nullptr;
  TTrendsWindow* Trends = nullptr;
  QString HistoryFile;
  QMenu* FileMenu = nullptr;
  QMenu* EditMenu = nullptr;
  QMenu* AssayMenu = nullptr;
  QMenu* HelpMenu = nullptr;
  QMenu* RecentMenu = nullptr;
  std::unique_ptr<IWindowPrompts> Dialogs;
  IWindowPrompts* Prompts = nullptr;
  QString Path;
  QString SavedText;  // the session as last opened or saved, without its results
  QString SavedResults;  // the results of that file, as ResultsText gives them (without the texts)
  bool CheckPending = false;
  bool ForwardingClose = false;
  bool ResultsValid = false;
  std::string ResultsInput;  // what the results were computed from
  TAssayResults LastResults;
  QString ResultsLanguage;  // the language the results' texts were made in
  TOutOfRangePolicy Policy = TOutOfRangePolicy::Value;
  TAssayOptions SessionOptions;  // a loaded plate's options the windows do not edit
};

}  // namespace Titrelle
