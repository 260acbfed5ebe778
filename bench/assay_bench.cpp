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
#include "models/Models.h"
#include "numeric/startup.h"
#include "workbench/MainUnit.h"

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

BENCHMARK(BM_WholePlate4PL)->ArgName("profile")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePlateAndExports)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
