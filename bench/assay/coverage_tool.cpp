// How often the results' 95 % intervals hold the true concentration, by
// simulation: plates of the example's design (8 standards in duplicate,
// 1000 / 2.5^k, on the example's curve y = 2.8 + (0.05 - 2.8) / (1 +
// (x / 60)^1.1), reader values to three decimals, 4 blanks) with a sample in
// duplicate at each standard's concentration, analysed with each interval
// method and weighting. The noise is the example's (4 % proportional plus
// 0.008 absolute) or purely proportional (5 %, whose matching weight is
// 1/y2). Prints, per level, the share of intervals that hold the truth (open
// ends count as reaching as far as they are open) and how many samples had
// an interval at all.
//
//   coverage_tool [PLATES] [SEED] [example|proportional]
//                                   (default 2000 plates, seed 20261213, example)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "assay/Assay.h"
#include "numeric/startup.h"

using namespace Titrelle;

namespace {

constexpr int Levels = 8;

double Truth(double X) { return 2.8 + (0.05 - 2.8) / (1.0 + std::pow(X / 60.0, 1.1)); }
double Level(int K) { return 1000.0 / std::pow(2.5, K); }  // K = 0..7

bool ProportionalNoise = false;

std::string Reading(double X, std::mt19937_64& Rng)
{
  const double Y = Truth(X);
  std::normal_distribution<double> Proportional(0.0, (ProportionalNoise ? 0.05 : 0.04) * Y),
      Absolute(0.0, ProportionalNoise ? 0.0 : 0.008);
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.3f", Y + Proportional(Rng) + Absolute(Rng));
  return Text;
}

// Standards in columns 1-2, the samples L1..L8 at the same concentrations
// in columns 3-4, blanks in column 5 rows A-D.
TAssayInput Plate(std::mt19937_64& Rng)
{
  TAssayInput In;
  std::string Values = "\t1\t2\t3\t4\t5\n", Layout;
  for (int R = 0; R < Levels; ++R) {
    const std::string Row(1, static_cast<char>('A' + R));
    const double X = Level(R);
    Values += Row + "\t" + Reading(X, Rng) + "\t" + Reading(X, Rng) + "\t" + Reading(X, Rng) + "\t" +
              Reading(X, Rng) + "\t" + (R < 4 ? Reading(0.0, Rng) : std::string()) + "\n";
    const std::string S = "S" + std::to_string(R + 1), L = "L" + std::to_string(R + 1);
    Layout += S + "\t" + S + "\t" + L + "\t" + L + "\t" + (R < 4 ? "B" : "") + "\n";
  }
  In.PlateText = Values;
  In.LayoutText = Layout;
  In.Top = 1000.0;
  In.Step = 2.5;
  In.Options.ModelIndex = 5;
  In.Options.PrecisionProfile = false;
  return In;
}

struct TMethod {
  const char* Name;
  TIntervalMethod Interval;
  const char* Weights;
};

}  // namespace

int main(int Argc, char** Argv)
{
  StartUpNumericFoundation();
  const int Plates = Argc > 1 ? std::atoi(Argv[1]) : 2000;
  const unsigned long long Seed = Argc > 2 ? std::strtoull(Argv[2], nullptr, 10) : 20261213ULL;
  ProportionalNoise = Argc > 3 && std::string(Argv[3]) == "proportional";
  const TMethod Methods[] = {{"inversion none", TIntervalMethod::Inversion, "none"},
                             {"wald none", TIntervalMethod::Wald, "none"},
                             {"inversion 1/y2", TIntervalMethod::Inversion, "1/y2"},
                             {"inversion power", TIntervalMethod::Inversion, "power"},
                             {"wald 1/y2", TIntervalMethod::Wald, "1/y2"}};
  constexpr int MethodCount = sizeof Methods / sizeof Methods[0];
  std::printf("%d plates of the example's design, %s noise, seed %llu; coverage of the true concentration (and how "
              "many samples had an interval)\n\n%-8s %10s",
              Plates, ProportionalNoise ? "5 % proportional" : "4 % + 0.008", Seed, "level", "conc");
  for (const TMethod& M : Methods)
    std::printf(" %22s", M.Name);
  std::printf("\n");
  int Held[MethodCount][Levels] = {}, Had[MethodCount][Levels] = {};
  int Failed = 0;
  std::mt19937_64 Rng(Seed);
  for (int P = 0; P < Plates; ++P) {
    const TAssayInput Base = Plate(Rng);
    for (int M = 0; M < MethodCount; ++M) {
      TAssayInput In = Base;
      In.Options.Interval = Methods[M].Interval;
      ParseWeights(Methods[M].Weights, In.Options.Weights);
      TAssayResults R;
      std::string Error;
      if (!AnalysePlate(In, R, Error)) {
        ++Failed;
        continue;
      }
      for (const TSampleResult& S : R.Samples) {
        const int K = std::atoi(S.Id.c_str() + 1) - 1;
        if (K < 0 || K >= Levels || !std::isfinite(S.CILow) || !std::isfinite(S.CIHigh))
          continue;
        ++Had[M][K];
        const double X = Level(K);
        const bool AboveLow = S.CILowOpen || S.CILow <= X;
        const bool BelowHigh = S.CIHighOpen || X <= S.CIHigh;
        Held[M][K] += AboveLow && BelowHigh;
      }
    }
  }
  for (int K = 0; K < Levels; ++K) {
    std::printf("L%-7d %10.4g", K + 1, Level(K));
    for (int M = 0; M < MethodCount; ++M)
      std::printf("      %6.1f %% (%5d)", Had[M][K] ? 100.0 * Held[M][K] / Had[M][K] : 0.0, Had[M][K]);
    std::printf("\n");
  }
  if (Failed)
    std::printf("\n%d analyses could not fit a curve.\n", Failed);
  return 0;
}
