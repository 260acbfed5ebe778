// Fits on several threads at once. Each fit owns a TEngineContext inside a
// TEngineScope (or uses its thread's own records) and must give, bit for bit,
// what the same fit gives alone on the main thread; a scope must leave the
// thread's own selection, margins, math status and generator as they were,
// and the settings a fit reads must be the thread's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestData.h"
#include "TestVectors.h"
#include "models/EngineContext.h"
#include "models/Models.h"
#include "numeric/randnum.h"
#include "optimisation/mcmc.h"
#include "optimisation/simopt.h"

namespace Titrelle {
namespace {

const std::string DataDir = TITRELLE_MODELS_DATA_DIR;

struct TCurve {
  std::vector<Float> X, Y;
};

// The curves of the end-to-end tests, made from known parameters.
std::map<int, TCurve> ReadCurves()
{
  std::map<int, TCurve> Curves;
  for (const auto& Row : Testing::ReadCsvRows(DataDir + "/curves.csv")) {
    TCurve& C = Curves[static_cast<int>(Row.Number(0))];
    C.X.push_back(Row.Number(2));
    C.Y.push_back(Row.Number(4));
  }
  return Curves;
}

// One fit as the workbench runs it: the model with its options and variance
// model, both margins, the minimiser, and bounds around 0 of half-width Bound.
struct TFitCase {
  const char* Name;
  int Code;
  int Variance;
  std::vector<Float> Options;
  std::vector<Float> Theta;  // Theta[1..]
  Float Margin;
  std::uint8_t Optimizer;
  Float Bound;
};

// The cases differ in every piece of state a fit reads or writes, so that a
// fit that saw another thread's state would come out different.
const std::vector<TFitCase> FitCases = {
  {"FourPL", 13, 0, {}, {}, 0.05, OptimizerMarquardt, 1e6},
  {"FivePL", 14, 0, {}, {}, 0.05, OptimizerMarquardt, 1e6},
  {"LogisticGeneralWithConstant", 11, 0, {1, 1}, {}, 0.05, OptimizerMarquardt, 1e6},
  {"CubicPolynomial", 2, 0, {3}, {}, 0.05, OptimizerMarquardt, 1e6},
  {"HillWideMargins", 10, 0, {}, {}, 2.0, OptimizerMarquardt, 1e6},
  {"FivePLWeighted", 14, 2, {}, {0.1, 0.01}, 0.05, OptimizerMarquardt, 1e6},
  // Draws from the random generator: a start inside the bounds, then the
  // sampler's proposals.
  {"FourPLSimulated", 13, 0, {}, {}, 0.05, OptimizerMetropolis, 10.0},
};

// Everything a fit returns.
struct TFitOutcome {
  int Status = 0;
  std::vector<Float> B, V, Ycalc, S, Theta;
  TFitStatistics Stats;
};

std::vector<Float> Elements(const TVector& V)
{
  std::vector<Float> E;
  for (int I = 0; I < V.Size(); ++I)
    E.push_back(V[I]);
  return E;
}

// Runs Case on the current records and this thread's settings, which it
// leaves as it found them.
TFitOutcome RunCase(const TFitCase& Case, const TCurve& Curve)
{
  const int N = static_cast<int>(Curve.Y.size());
  const std::uint8_t SavedOptimizer = OptimizerCode;
  OptimizerCode = Case.Optimizer;
  SelectModel(Case.Code, Case.Variance, Testing::OptionVector(Case.Options));
  UpperMargin = Case.Margin;
  LowerMargin = Case.Margin;

  TVector X = Testing::Observations(Curve.X);
  TVector Y = Testing::Observations(Curve.Y);
  TVector Theta, B, Bmin, Bmax, Ycalc, S;
  TMatrix V;
  AllocVector(Theta, VarianceParamCount());
  for (int K = 1; K <= VarianceParamCount(); ++K)
    Theta[K] = Case.Theta[K - 1];
  const int Lb = ParamLow(), Ub = ParamHigh();
  AllocVector(B, Ub);
  AllocVector(Bmin, Ub);
  AllocVector(Bmax, Ub);
  AllocMatrix(V, Ub, Ub);
  AllocVector(Ycalc, N);
  AllocVector(S, N);
  for (int K = Lb; K <= Ub; ++K) {
    Bmin[K] = -Case.Bound;
    Bmax[K] = Case.Bound;
  }

  TFitOutcome Outcome;
  Outcome.Status = RunModelFit(X, TMatrix(), Y, N, true, 4000, 0.001, Theta, B, Bmin, Bmax, V, Ycalc, S,
                               Outcome.Stats);
  OptimizerCode = SavedOptimizer;
  Outcome.B = Elements(B);
  for (int K = 0; K <= Ub; ++K) {
    const std::vector<Float> Row = Elements(V[K]);
    Outcome.V.insert(Outcome.V.end(), Row.begin(), Row.end());
  }
  Outcome.Ycalc = Elements(Ycalc);
  Outcome.S = Elements(S);
  Outcome.Theta = Elements(Theta);
  return Outcome;
}

// Equal bit patterns (so -0 differs from 0 and a NaN equals itself).
bool SameBits(const std::vector<Float>& A, const std::vector<Float>& B)
{
  return A.size() == B.size() && (A.empty() || std::memcmp(A.data(), B.data(), A.size() * sizeof(Float)) == 0);
}

bool SameBits(const TFitStatistics& A, const TFitStatistics& B)
{
  using TValues = std::vector<Float>;
  return SameBits(TValues{A.ResidualVariance, A.RSquared, A.AdjustedRSquared, A.FValue, A.FProbability},
                  TValues{B.ResidualVariance, B.RSquared, B.AdjustedRSquared, B.FValue, B.FProbability});
}

// The names of the outputs in which Actual differs from Expected.
std::string Differences(const TFitOutcome& Actual, const TFitOutcome& Expected)
{
  std::string Names;
  if (Actual.Status != Expected.Status)
    Names += " status";
  if (!SameBits(Actual.B, Expected.B))
    Names += " B";
  if (!SameBits(Actual.V, Expected.V))
    Names += " V";
  if (!SameBits(Actual.Ycalc, Expected.Ycalc))
    Names += " Ycalc";
  if (!SameBits(Actual.S, Expected.S))
    Names += " S";
  if (!SameBits(Actual.Theta, Expected.Theta))
    Names += " Theta";
  if (!SameBits(Actual.Stats, Expected.Stats))
    Names += " statistics";
  return Names;
}

// Seeds for the sampler from a source without state of its own, so that
// every thread draws the same seeds.
int FixedSource(int Range) { return 4321 % Range; }

class ThreadsTest : public testing::TestWithParam<bool> {
protected:
  void SetUp() override
  {
    InitModels();
    SetPlatformRandomSource(FixedSource);
  }
  void TearDown() override
  {
    SetPlatformRandomSource(nullptr);
    InitModels();
  }
};

constexpr int ThreadCount = 4;
constexpr int Repetitions = 10;

// Every thread runs all cases, Repetitions times, each thread starting at
// another case so that different models run at the same moment. With the
// parameter, every fit owns a fresh context inside a scope; without it,
// each thread uses its own records.
TEST_P(ThreadsTest, ConcurrentFitsMatchTheFitAloneBitForBit)
{
  const bool Scoped = GetParam();
  const std::map<int, TCurve> Curves = ReadCurves();

  // 1. The reference: each case alone on the main thread. Every case
  //    succeeds, so that the comparison covers the whole of a fit.
  std::vector<TFitOutcome> Reference;
  for (const TFitCase& Case : FitCases) {
    InitRandnum();
    Reference.push_back(RunCase(Case, Curves.at(Case.Code)));
    ASSERT_EQ(Reference.back().Status, SolveOk) << Case.Name;
  }

  // 2. The same cases on ThreadCount threads at once.
  const int CaseCount = static_cast<int>(FitCases.size());
  std::vector<std::vector<std::string>> Mismatches(ThreadCount);
  std::vector<std::thread> Threads;
  for (int T = 0; T < ThreadCount; ++T)
    Threads.emplace_back([&, T] {
      for (int Run = 0; Run < Repetitions * CaseCount; ++Run) {
        const int C = (T + Run) % CaseCount;
        const std::string Fit = std::string(FitCases[C].Name) + " run " + std::to_string(Run) + ":";
        try {
          TFitOutcome Outcome;
          if (Scoped) {
            TEngineContext Context;
            TEngineScope Scope(Context);
            Outcome = RunCase(FitCases[C], Curves.at(FitCases[C].Code));
          } else {
            // The thread's own generator goes on from the fit before; a
            // fresh context starts where InitRandnum does.
            InitRandnum();
            Outcome = RunCase(FitCases[C], Curves.at(FitCases[C].Code));
          }
          const std::string Names = Differences(Outcome, Reference[C]);
          if (!Names.empty())
            Mismatches[T].push_back(Fit + Names);
        } catch (const std::exception& Error) {
          Mismatches[T].push_back(Fit + " fault " + Error.what());
        }
      }
    });
  for (std::thread& Thread : Threads)
    Thread.join();

  // 3.
  for (int T = 0; T < ThreadCount; ++T)
    if (!Mismatches[T].empty())
      ADD_FAILURE() << "thread " << T << " differs first in " << Mismatches[T].front() << " ("
                    << Mismatches[T].size() << " fits differ)";
}

INSTANTIATE_TEST_SUITE_P(, ThreadsTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "EachFitOwnsAContext" : "EachThreadOwnRecords";
                         });

class EngineScopeTest : public testing::Test {
protected:
  void SetUp() override
  {
    InitModels();
    InitFmath();
    InitRandnum();
  }
  void TearDown() override
  {
    InitModels();
    InitFmath();
    InitRandnum();
  }
};

// The first three draws of the generator seeded with 1802 and 9373, by hand:
// X1 := 18000 X1 + C1 and X2 := 30903 X2 + C2 keep their low 16 bits (the
// high bits carry), and a draw is (X1 << 16) + X2 as a signed 32-bit value.
constexpr std::int32_t StartUpDraws[] = {-283065285, 2079260528, 269317527};

// A fresh context starts as the start-up steps leave the engine.
TEST_F(EngineScopeTest, FreshContextIsInStartUpState)
{
  // Change every piece of the main thread's state first.
  SelectModel(2, 1, Testing::OptionVector({4}));
  UpperMargin = 2.0;
  LowerMargin = 0.5;
  SetMathStatus(MathDomain, 0.0);
  SeedRandom(5, 6);

  TEngineContext Context;
  TEngineScope Scope(Context);
  EXPECT_EQ(CurrentModelCode(), 0);
  EXPECT_EQ(CurrentVarianceModel(), 0);
  EXPECT_EQ(UpperMargin, 0.05);
  EXPECT_EQ(LowerMargin, 0.05);
  EXPECT_EQ(MathStatus(), MathOk);
  EXPECT_EQ(SignOf(0.0), 1);
  for (std::int32_t Draw : StartUpDraws)
    EXPECT_EQ(RandomInt32(), Draw);
  // The polynomial's degree is the start-up 2, not the 4 selected outside.
  SelectModel(2, 0, Testing::OptionVector({0}));
  EXPECT_EQ(ParamHigh(), 2);
}

// After a scoped fit the thread's own selection, options, margins, math
// status, generator and fit context are as they were before it.
TEST_F(EngineScopeTest, ScopeRestoresTheThreadsOwnState)
{
  const std::map<int, TCurve> Curves = ReadCurves();

  // 1. The window's state: after a fit of its own on 10 points, a cubic with
  //    weights, wide margins, a math status and a generator one draw into its
  //    sequence.
  const TFitCase Rise = {"IncreasingExponential", 5, 0, {0}, {}, 0.05, OptimizerMarquardt, 1e6};
  ASSERT_EQ(RunCase(Rise, Curves.at(5)).Status, SolveOk);
  ASSERT_EQ(FitContext().LastObservation, 10);
  SelectModel(2, 1, Testing::OptionVector({3}));
  UpperMargin = 2.0;
  LowerMargin = 0.5;
  SetMathStatus(MathOverflow, 0.0);
  InitRandnum();
  EXPECT_EQ(RandomInt32(), StartUpDraws[0]);

  // 2. A fit on a context of its own, which selects, configures, sets the
  //    margins, draws random numbers and leaves a fit context behind.
  TEngineContext Context;
  {
    TEngineScope Scope(Context);
    const TFitCase FivePL = {"FivePL", 14, 0, {}, {}, 0.05, OptimizerMarquardt, 1e6};
    EXPECT_EQ(RunCase(FivePL, Curves.at(14)).Status, SolveOk);
    SelectModel(4, 0, Testing::OptionVector({2, 1}));
    RandomUniform();
    GuardedLn(-1.0);
    EXPECT_EQ(MathStatus(), MathDomain);
  }

  // 3. The thread's own state as before.
  EXPECT_EQ(CurrentModelCode(), 2);
  EXPECT_EQ(CurrentVarianceModel(), 1);
  EXPECT_EQ(ParamHigh(), 3);
  EXPECT_EQ(UpperMargin, 2.0);
  EXPECT_EQ(LowerMargin, 0.5);
  EXPECT_EQ(MathStatus(), MathOverflow);
  EXPECT_EQ(RandomInt32(), StartUpDraws[1]);
  EXPECT_EQ(FitContext().LastObservation, 10);

  // 4. The context keeps what the scoped fit left for the next scope on it.
  {
    TEngineScope Scope(Context);
    EXPECT_EQ(CurrentModelCode(), 4);
    EXPECT_EQ(ParamLow(), 0);
    EXPECT_EQ(ParamHigh(), 4);
    EXPECT_EQ(MathStatus(), MathDomain);
    EXPECT_EQ(FitContext().LastObservation, 8);
  }
}

// An inner scope restores the outer scope's context, not the thread's own.
TEST_F(EngineScopeTest, NestedScopesRestoreTheOuterContext)
{
  UpperMargin = 0.3;
  TEngineContext Outer, Inner;
  {
    TEngineScope OuterScope(Outer);
    UpperMargin = 1.5;
    SelectModel(13, 0, Testing::OptionVector({}));
    {
      TEngineScope InnerScope(Inner);
      EXPECT_EQ(UpperMargin, 0.05);
      UpperMargin = 0.7;
      SelectModel(10, 0, Testing::OptionVector({}));
    }
    EXPECT_EQ(UpperMargin, 1.5);
    EXPECT_EQ(CurrentModelCode(), 13);
  }
  EXPECT_EQ(UpperMargin, 0.3);
  EXPECT_EQ(CurrentModelCode(), 0);
  EXPECT_EQ(Inner.Models.UpperMargin, 0.7);
  EXPECT_EQ(Inner.Models.ModelCode, 10);
}

// The settings a fit only reads belong to the thread that sets them: a new
// thread starts with the defaults whatever the main thread has set.
TEST(EngineSettingsTest, NewThreadStartsWithTheDefaults)
{
  OptimizerCode = OptimizerBfgs;
  LinearSolveMethod = LinearByNormalEquations;
  IterationLogEnabled = true;
  SampleFileName = "samples.txt";
  MetropolisCycles = 2;
  AnnealingCycles = 3;

  bool Defaults = false;
  std::thread([&Defaults] {
    Defaults = OptimizerCode == OptimizerMarquardt && LinearSolveMethod == LinearBySingularValues &&
               !IterationLogEnabled && SampleFileName.empty() && MetropolisCycles == 5 && AnnealingCycles == 1;
  }).join();

  OptimizerCode = OptimizerMarquardt;
  LinearSolveMethod = LinearBySingularValues;
  IterationLogEnabled = false;
  SampleFileName.clear();
  MetropolisCycles = 5;
  AnnealingCycles = 1;
  EXPECT_TRUE(Defaults);
}

}  // namespace
}  // namespace Titrelle
