// Renders the plate and results windows for the documentation: the example
// plate's session opened in the main window, its standards used, the
// results shown. Runs under Qt's offscreen platform.
// With a run history, also the QC trends window on it.
// Usage: render_assay_windows SESSION-FILE OUTPUT-FOLDER [REPORT.pdf [HISTORY.db]]
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QTableWidget>

#include <cstdio>

#include "models/Models.h"
#include "numeric/startup.h"
#include "report/Language.h"
#include "tests/desktop/FakePrompts.h"
#include "desktop/TMainWindow.h"
#include "desktop/TPlateWindow.h"
#include "desktop/TResultsWindow.h"
#include "desktop/TTrendsWindow.h"

namespace {

bool Save(QWidget& Window, const QDir& Folder, const char* Name)
{
  QApplication::processEvents();
  const QString Path = Folder.filePath(QString::fromLatin1(Name) + ".png");
  if (!Window.grab().save(Path)) {
    std::fprintf(stderr, "render_assay_windows: cannot write %s\n", qPrintable(Path));
    return false;
  }
  std::printf("%s\n", qPrintable(Path));
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: render_assay_windows SESSION-FILE OUTPUT-FOLDER [REPORT.pdf [HISTORY.db]]\n");
    return 2;
  }
  // The pictures are in English, as the README that shows them, unless
  // RENDER_LANGUAGE names another language (zh).
  const QString Language = qEnvironmentVariable("RENDER_LANGUAGE", QStringLiteral("en"));
  if (!Titrelle::UseLanguage(Language)) {
    std::fprintf(stderr, "render_assay_windows: the language %s is not carried\n", qPrintable(Language));
    return 1;
  }
  const QDir Folder(QString::fromLocal8Bit(argv[2]));
  QDir().mkpath(Folder.path());
  Titrelle::StartUpNumericFoundation();
  Titrelle::InitModels();

  Titrelle::Testing::TFakePrompts Prompts;
  Titrelle::TMainWindow Window;
  Window.SetPrompts(&Prompts);
  Window.show();
  if (!Window.OpenSession(QString::fromLocal8Bit(argv[1])) || !Window.UseStandards()) {
    for (const QString& M : Prompts.Messages)
      std::fprintf(stderr, "render_assay_windows: %s\n", qPrintable(M));
    return 1;
  }
  QApplication::processEvents();
  bool Ok = Save(Window, Folder, "main-window");
  QMenu* File = Window.findChild<QMenu*>(QStringLiteral("FileMenu"));
  File->popup(Window.mapToGlobal(QPoint(0, 20)));
  Ok = Save(*File, Folder, "file-menu") && Ok;
  File->hide();

  Titrelle::TPlateWindow* Plate = Window.PlateWindow();
  Plate->resize(1240, 600);
  Plate->show();
  Plate->SelectWells({QStringLiteral("A11"), QStringLiteral("A12")});
  Ok = Save(*Plate, Folder, "plate-window") && Ok;

  Window.Action(QStringLiteral("ActionResults"))->trigger();
  Titrelle::TResultsWindow* Results = Window.ResultsWindow();
  Results->resize(1280, 680);
  Results->ShowTab(Titrelle::TResultsWindow::SamplesTab);
  Ok = Save(*Results, Folder, "results-window") && Ok;
  Results->ShowTab(Titrelle::TResultsWindow::FitTab);
  Ok = Save(*Results, Folder, "results-fit") && Ok;
  // The report of the same results, when asked for.
  if (argc >= 4 && !Window.ExportReport(QString::fromLocal8Bit(argv[3]))) {
    for (const QString& M : Prompts.Messages)
      std::fprintf(stderr, "render_assay_windows: %s\n", qPrintable(M));
    Ok = false;
  }
  if (argc == 5) {
    Window.SetHistoryFile(QString::fromLocal8Bit(argv[4]));
    if (!Window.ShowTrendsWindow()) {
      for (const QString& M : Prompts.Messages)
        std::fprintf(stderr, "render_assay_windows: %s\n", qPrintable(M));
      return 1;
    }
    Titrelle::TTrendsWindow* Trends = Window.TrendsWindow();
    Trends->resize(1200, 760);
    Trends->ShowSeries(QStringLiteral("control mid"));
    Ok = Save(*Trends, Folder, "trends-window") && Ok;
  }
  return Ok ? 0 : 1;
}
