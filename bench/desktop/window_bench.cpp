// Time of the window's paste paths under Qt's offscreen platform: values
// pasted into a calculation list (calculated and listed) and lines pasted
// into the data sheet, 1,000 to 100,000 of them, through the paste button
// as a user presses it; and the plate window and sessions at their bounds
// (the largest plate, the highest standard level, a ragged block refused,
// the largest sheet a session may bring and the check after each key).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "assay/Session.h"
#include "desktop/TMainWindow.h"
#include "desktop/TPlateWindow.h"
#include "tests/desktop/FakePrompts.h"

#include "models/Models.h"
#include "numeric/startup.h"
#include "tests/workbench/Fakes.h"
#include "workbench/MainUnit.h"
#include "desktop/TMainForm.h"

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

// A Rows x Columns block of reader values.
QString PlateBlock(int Rows, int Columns)
{
  QString Text;
  for (int R = 0; R < Rows; ++R) {
    for (int C = 0; C < Columns; ++C)
      Text += (C ? QStringLiteral("\t") : QString()) + QString::number(0.05 + 0.001 * ((R * Columns + C) % 2900));
    Text += QLatin1Char('\n');
  }
  return Text;
}

// The largest plate the window takes (32 x 48), pasted and shown.
void BM_PlatePasteLargest(benchmark::State& State)
{
  TPlateWindow Plate;
  Plate.show();
  const QString Small = PlateBlock(8, 12), Largest = PlateBlock(32, 48);
  for (auto _ : State) {
    QString Error;
    if (!Plate.PasteValues(Largest, Error))
      State.SkipWithError("the largest plate was refused");
    QApplication::processEvents();
    State.PauseTiming();
    Plate.PasteValues(Small, Error);
    QApplication::processEvents();
    State.ResumeTiming();
  }
}

// A 4 KB ragged block (one line of 1,000 cells over 1,000 short lines):
// the time to its message.
void BM_PlatePasteRagged(benchmark::State& State)
{
  TPlateWindow Plate;
  Plate.show();
  const QString Ragged = QStringLiteral("1\t").repeated(1000) + QLatin1Char('\n') + QStringLiteral("1\n").repeated(1000);
  for (auto _ : State) {
    QString Error;
    if (Plate.PasteValues(Ragged, Error))
      State.SkipWithError("the ragged block was taken");
  }
}

// "Fill" for a layout that reaches the highest standard level (2000).
void BM_PlateFillHighestLevel(benchmark::State& State)
{
  TPlateWindow Plate;
  Plate.show();
  QString Error;
  Plate.PasteValues(PlateBlock(8, 12), Error);
  Plate.PasteLayout(QStringLiteral("S2000\tS1\n"), Error);
  Plate.findChild<QLineEdit*>(QStringLiteral("TopEdit"))->setText(QStringLiteral("1000"));
  Plate.findChild<QLineEdit*>(QStringLiteral("StepEdit"))->setText(QStringLiteral("1.001"));
  for (auto _ : State) {
    if (!Plate.FillStandards(Error))
      State.SkipWithError("Fill was refused");
    QApplication::processEvents();
  }
}

// A session whose sheet has as many rows as the window takes (100,000):
// opening it, and the check that follows every key (is the session changed?).
struct TLargestSheet {
  QTemporaryDir Dir;
  QString File;
  Testing::TFakePrompts Prompts;
  Testing::FakeMessages Messages;
  std::unique_ptr<TMainWindow> Window;

  explicit TLargestSheet(int Rows = 100000)
  {
    TSession S;
    S.Window.RowCount = Rows;
    for (int R = 1; R < Rows; R += 2)
      S.Window.Rows.push_back({R, std::to_string(R), std::to_string(R % 50), std::to_string(0.01 * (R % 300))});
    File = Dir.filePath(QStringLiteral("largest.titrelle"));
    QFile F(File);
    F.open(QIODevice::WriteOnly);
    F.write(QByteArray::fromStdString(WriteSession(S)));
  }
  void NewWindow()
  {
    Window = std::make_unique<TMainWindow>();
    Window->SetPrompts(&Prompts);
    Window->Form()->SetMessages(&Messages);
  }
};

void BM_OpenLargestSheet(benchmark::State& State)
{
  TLargestSheet L;
  for (auto _ : State) {
    State.PauseTiming();
    L.NewWindow();
    State.ResumeTiming();
    if (!L.Window->OpenSession(L.File))
      State.SkipWithError("the session was refused");
    QApplication::processEvents();
  }
}

// A million rows, every other one filled: the time to its message (most of
// it reading the file).
void BM_RefuseMillionRowSheet(benchmark::State& State)
{
  TLargestSheet L(1000000);
  L.NewWindow();
  for (auto _ : State)
    if (L.Window->OpenSession(L.File))
      State.SkipWithError("a million rows were taken");
}

void BM_CheckAfterKeyLargestSheet(benchmark::State& State)
{
  TLargestSheet L;
  L.NewWindow();
  if (!L.Window->OpenSession(L.File))
    State.SkipWithError("the session was refused");
  for (auto _ : State)
    benchmark::DoNotOptimize(L.Window->SessionModified());
}

BENCHMARK(BM_PlatePasteLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlatePasteRagged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlateFillHighestLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargestSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAfterKeyLargestSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseMillionRowSheet)->Unit(benchmark::kMillisecond);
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
