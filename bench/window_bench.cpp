// Time of the window's paste paths under Qt's offscreen platform: values
// pasted into a calculation list (calculated and listed) and lines pasted
// into the data sheet, 1,000 to 100,000 of them, through the paste button
// as a user presses it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>
#include <string>

#include "models/Models.h"
#include "numeric/startup.h"
#include "tests/workbench/Fakes.h"
#include "workbench/MainUnit.h"
#include "workbench/TMainForm.h"

namespace {

using namespace Titrelle;

// One window for all runs; message boxes and the desktop are fakes.
struct TBenchWindow {
  Testing::FakeMessages Messages;
  Testing::FakeShell Shell;
  std::unique_ptr<TMainForm> Form;

  TBenchWindow()
  {
    Form = std::make_unique<TMainForm>();
    Form->SetMessages(&Messages);
    Form->SetShell(&Shell);
    Form->show();
    QApplication::processEvents();
  }
  void Click(const char* Name)
  {
    Form->findChild<QPushButton*>(QString::fromLatin1(Name))->click();
    QApplication::processEvents();
  }
  QTableWidget* Sheet() const { return Form->findChild<QTableWidget*>(QStringLiteral("StringGrid1")); }
  QTreeWidget* List() const { return Form->findChild<QTreeWidget*>(QStringLiteral("ListView1")); }
};

QString Values(int N)
{
  QString Text;
  for (int I = 0; I < N; ++I)
    Text += QString::number(0.1 + 0.001 * (I % 997)) + QStringLiteral("\r\n");
  return Text;
}

QString SheetLines(int N)
{
  QString Text;
  for (int I = 0; I < N; ++I)
    Text += QString::number(I % 50) + QLatin1Char('\t') + QString::number(0.05 + 0.01 * (I % 200)) +
            QStringLiteral("\r\n");
  return Text;
}

// Y from X on the straight line fitted to four standards: N values pasted
// into the list, which is cleared between runs.
void BM_PasteIntoCalculationList(benchmark::State& State)
{
  TBenchWindow W;
  auto* Sheet = W.Sheet();
  const char* Pairs[][2] = {{"1", "0.2"}, {"2", "0.41"}, {"3", "0.59"}, {"4", "0.8"}};
  for (int R = 0; R < 4; ++R)
    for (int C = 0; C < 2; ++C)
      Sheet->item(R, C)->setText(QString::fromLatin1(Pairs[R][C]));
  W.Click("Button1");
  W.Click("Button3");
  const int N = static_cast<int>(State.range(0));
  QGuiApplication::clipboard()->setText(Values(N));
  for (auto _ : State) {
    W.Click("Button10");
    if (W.List()->topLevelItemCount() != N)
      State.SkipWithError("the list does not hold every pasted value");
    State.PauseTiming();
    W.Click("Button9");
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * N);
}

// N lines pasted at the top of a new window's sheet, which grows from its
// 128 rows to hold them (window creation is not timed).
void BM_PasteIntoSheet(benchmark::State& State)
{
  const int N = static_cast<int>(State.range(0));
  QGuiApplication::clipboard()->setText(SheetLines(N));
  for (auto _ : State) {
    State.PauseTiming();
    auto W = std::make_unique<TBenchWindow>();
    W->Sheet()->setCurrentCell(0, 0);
    State.ResumeTiming();
    W->Click("Button10");
    State.PauseTiming();
    if (W->Sheet()->rowCount() < N || W->Sheet()->item(N - 1, 0)->text().isEmpty())
      State.SkipWithError("the sheet does not hold every pasted line");
    W.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * N);
}

BENCHMARK(BM_PasteIntoCalculationList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoSheet)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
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
