// Time of a whole plate on the assay layer: the example 96-well plate read
// from its texts, the standards put on the sheet and fitted by the window's
// four-parameter logistic, every result with its interval and status, the
// precision profile, the limits of blank and detection, fit health and the
// verdict; and the same with the CSV and JSON written to memory.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "assay/Assay.h"
#include "assay/Export.h"
#include "assay/Plate.h"
#include "models/Models.h"
#include "numeric/startup.h"
#include "workbench/MainUnit.h"
#include "workbench/TextCatalogue.h"
#include "workbench/Texts.h"

namespace {

using namespace Titrelle;

std::string ReadText(const std::string& Path)
{
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

TAssayInput ExamplePlate()
{
  const std::string Dir = TITRELLE_EXAMPLES_DIR;
  TAssayInput In;
  In.PlateText = ReadText(Dir + "/plate.tsv");
  In.LayoutText = ReadText(Dir + "/layout.tsv");
  In.StandardsText = ReadText(Dir + "/standards.tsv");
  In.Options.ModelIndex = 5;
  return In;
}

// The whole example plate with the 4PL; argument 1 with the precision
// profile, 0 without it.
void BM_WholePlate4PL(benchmark::State& State)
{
  StartUpNumericFoundation();
  InitModels();
  ResetWorkbench();
  TAssayInput In = ExamplePlate();
  if (In.PlateText.empty())
    State.SkipWithError("examples/plate.tsv not found");
  In.Options.PrecisionProfile = State.range(0) != 0;
  for (auto _ : State) {
    TAssayResults R;
    std::string Error;
    if (!AnalysePlate(In, R, Error))
      State.SkipWithError(Error.c_str());
    benchmark::DoNotOptimize(R.Verdict.Passed);
  }
}

// The whole example plate with the 4PL weighted: argument 0 unweighted,
// 1 by 1/y2, 2 by a power of the response estimated from the replicates.
void BM_WholePlateWeighted(benchmark::State& State)
{
  StartUpNumericFoundation();
  InitModels();
  ResetWorkbench();
  TAssayInput In = ExamplePlate();
  if (In.PlateText.empty())
    State.SkipWithError("examples/plate.tsv not found");
  const char* Names[] = {"none", "1/y2", "power"};
  ParseWeights(Names[State.range(0)], In.Options.Weights);
  for (auto _ : State) {
    TAssayResults R;
    std::string Error;
    if (!AnalysePlate(In, R, Error))
      State.SkipWithError(Error.c_str());
    benchmark::DoNotOptimize(R.Verdict.Passed);
  }
}

// One candidate of the model comparison fitted to the example's 16
// standard wells (argument: the model list index).
void BM_CandidateFit(benchmark::State& State)
{
  StartUpNumericFoundation();
  const TAssayInput In = ExamplePlate();
  TAssayResults R;
  std::string Error;
  if (!AnalysePlate(In, R, Error))
    State.SkipWithError(Error.c_str());
  std::vector<TCurvePoint> Points;
  const TCurveState& W = R.Curve.Fit.State();
  for (int I = 1; I <= W.PointCount; ++I)
    Points.push_back({W.DataX[I], W.DataY[I]});
  TCurveOptions O;
  O.ModelIndex = static_cast<int>(State.range(0));
  for (auto _ : State)
    benchmark::DoNotOptimize(TCurve::Fit(Points, O).Ok());
}

void BM_WholePlateAndExports(benchmark::State& State)
{
  StartUpNumericFoundation();
  InitModels();
  ResetWorkbench();
  const TAssayInput In = ExamplePlate();
  for (auto _ : State) {
    TAssayResults R;
    std::string Error;
    if (!AnalysePlate(In, R, Error))
      State.SkipWithError(Error.c_str());
    const std::string Csv = ResultsCsv(R, In.Options.Policy);
    const std::string Json = ResultsJson(R).dump();
    benchmark::DoNotOptimize(Csv.size() + Json.size());
  }
}

// The whole example plate and its text account with the texts looked up in
// a language: 0 none installed (the texts as written), 1 English, 2 Chinese
// (every text of the analysis and the account translated).
void BM_WholePlateInLanguage(benchmark::State& State)
{
  StartUpNumericFoundation();
  InitModels();
  ResetWorkbench();
  const char* const Codes[] = {nullptr, "en", "zh"};
  const char* Code = Codes[State.range(0)];
  if (Code != nullptr && !UseCatalogue(Code))
    State.SkipWithError("the language's table is missing");
  const TAssayInput In = ExamplePlate();
  for (auto _ : State) {
    TAssayResults R;
    std::string Error;
    if (!AnalysePlate(In, R, Error))
      State.SkipWithError(Error.c_str());
    const std::string Text = ResultsText(R, In.Options.Policy);
    benchmark::DoNotOptimize(Text.size());
  }
  SetTranslator(nullptr);
}

// Reading a plate's text alone: 0 the example under a reader's title lines,
// 1 a full 32 x 48 plate, 2 a ragged text of 46,341 lines (refused).
void BM_ReadPlate(benchmark::State& State)
{
  std::string Text;
  if (State.range(0) == 0) {
    Text = "Plate Reader Export\nProtocol: IL-6\nRead date: 2026-12-01\n\n" +
           ReadText(std::string(TITRELLE_EXAMPLES_DIR) + "/plate.tsv");
  } else if (State.range(0) == 1) {
    for (int R = 0; R < 32; ++R) {
      for (int C = 0; C < 48; ++C)
        Text += (C ? "\t" : "") + std::to_string(0.001 * (R * 48 + C));
      Text += "\n";
    }
  } else {
    for (int R = 0; R < 46341; ++R)
      Text += std::string(static_cast<std::size_t>(R % 7), '\t') + "0.1\n";
  }
  for (auto _ : State) {
    TPlate P;
    const TReadOutcome O = ReadPlate(Text, P);
    benchmark::DoNotOptimize(O.Ok);
  }
}

BENCHMARK(BM_ReadPlate)->ArgName("input")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholePlate4PL)->ArgName("profile")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePlateWeighted)->ArgName("weights")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CandidateFit)->ArgName("model")->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholePlateAndExports)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePlateInLanguage)->ArgName("language")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
