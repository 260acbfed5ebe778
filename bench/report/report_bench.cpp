// Time of the example plate's PDF report (every page painted, the curve as
// vectors) and of showing its results in the results window (tables and
// plot), under Qt's offscreen platform. The analysis runs once, outside the
// timed loop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "assay/Assay.h"
#include "models/Models.h"
#include "numeric/startup.h"
#include "workbench/MainUnit.h"
#include "report/Report.h"
#include "desktop/TResultsWindow.h"

namespace {

using namespace Titrelle;

// Reads the whole file as bytes; a missing or unreadable file gives an empty string rather than an
// error, which then surfaces as a failed analysis.
std::string ReadText(const std::string& Path)
{
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// Fills the report source from the example texts and analyses them; only the success flag comes
// back, and the error text is dropped.
bool ExampleResults(TReportSource& Source)
{
  const std::string Dir = TITRELLE_EXAMPLES_DIR;
  Source.SessionName = QStringLiteral("plate.titrelle");
  // The current time goes into the report source, so each benchmark run stamps a different time.
  Source.Made = QDateTime::currentDateTime();
  Source.Input.PlateText = ReadText(Dir + "/plate.tsv");
  Source.Input.LayoutText = ReadText(Dir + "/layout.tsv");
  Source.Input.StandardsText = ReadText(Dir + "/standards.tsv");
  Source.Input.Options.ModelIndex = 5;
  std::string Error;
  ResetWorkbench();
  return AnalysePlate(Source.Input, Source.Results, Error);
}

void BM_ReportPdf(benchmark::State& State)
{
  TReportSource Source;
  if (!ExampleResults(Source))
    State.SkipWithError("the example plate cannot be analysed");
  // The temporary directory and the PDF inside it are removed when Dir leaves scope; every pass
  // overwrites the same file.
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("report.pdf"));
  for (auto _ : State) {
    QString Error;
    if (!WriteReportPdf(Path, Source, Error))
      State.SkipWithError("the report cannot be written");
  }
}

void BM_ResultsWindowShow(benchmark::State& State)
{
  TReportSource Source;
  if (!ExampleResults(Source))
    State.SkipWithError("the example plate cannot be analysed");
  TResultsWindow Window;
  Window.show();
  for (auto _ : State) {
    // The same results are shown on every pass, and processEvents keeps the resulting repaint
    // inside the timed loop.
    Window.ShowResults(Source.Results, TOutOfRangePolicy::Value);
    QApplication::processEvents();
  }
}

BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsWindowShow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  // The platform must be chosen before QApplication is constructed, so the benchmarks run without
  // a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  StartUpNumericFoundation();
  InitModels();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
