/*
 * Routes every model operation by the code held in the calling thread's models record. SelectModel
 * or InitModels stores the code and variance model, and the dispatchers (ParamLow, ParamHigh,
 * EvaluateModel, ModelDerivatives and LinearPreFit) each switch on whatever was stored last.
 * RunModelFit chains them: weights from VarianceFactor, the unit's estimate, nonlinear refinement
 * for codes 3 and up, then fitted values, statistics and standard deviations. It writes the
 * caller's outputs only after all of these have succeeded.
 */
#include "models/Models.h"

#include <cmath>

#include "models/FitMint.h"
#include "models/Logis2.h"
#include "models/Logis3.h"
#include "models/ModelsState.h"
#include "models/fitexlin.h"
#include "models/fitexpo.h"
#include "models/fitfrac.h"
#include "models/fithill.h"
#include "models/fitiexpo.h"
#include "models/fitlin.h"
#include "models/fitlogis.h"
#include "models/fitmich.h"
#include "models/fitmult.h"
#include "models/fitpka.h"
#include "models/fitpoly.h"
#include "models/fitpower.h"

namespace Titrelle {

// Indexed by model code, so entry 13 is the title for Logis2's code.
const std::array<const char*, 14> ModelTitles = {
  "Linear",         "Multiple linear", "Polynomial",     "Rational fraction",          "Sum of exponentials",
  "Increasing exponential", "Exponential + linear", "Power", "Michaelis", "Integrated Michaelis",
  "Hill",           "Logistic",        "Acid/Base titration curve", "4 Param Logistic"};

const std::array<const char*, VarianceModelCount> VarianceTitles = {
  "Constant", "Linear", "2nd degree polynomial", "3rd degree polynomial", "Exponential", "Power"};

// Replaces the whole record with a default-constructed one, so every unit's options and both
// margins reset, not only the codes.
void InitModels() { ModelsState() = TModelsState(); }

bool SelectModel(int Code, int VarModel, const TVector& Options)
{
  // The check comes before any write, so a rejected call leaves the code, the variance model and
  // every unit's options untouched.
  if (Code < 0 || Code >= ModelCodeCount || VarModel < 0 || VarModel >= VarianceModelCount)
    return false;
  TModelsState& Registry = ModelsState();
  Registry.ModelCode = Code;
  Registry.VarianceModel = VarModel;
  // Only codes 1, 2, 3, 4, 5, 9 and 11 read Options; the others ignore it. For example, code 9
  // with Options {0, 1, 10, 1, 1} gives substrate 0, so FitMint::Configure makes the substrate X,
  // with E0 = 1, t = 10 and a fitted factor.
  switch (Code) {
  case 1: fitmult::Configure(Options); break;
  case 2: fitpoly::Configure(Options); break;
  case 3: fitfrac::Configure(Options); break;
  case 4: fitexpo::Configure(Options); break;
  case 5: fitiexpo::Configure(Options); break;
  case 9: FitMint::Configure(Options); break;
  case 11: fitlogis::Configure(Options); break;
  default: break;
  }
  return true;
}

int CurrentModelCode() { return ModelsState().ModelCode; }
int CurrentVarianceModel() { return ModelsState().VarianceModel; }

int ParamLow()
{
  const TModelsState& Registry = ModelsState();
  // The default branch serves code 14, the only code above 13 that SelectModel admits.
  switch (Registry.ModelCode) {
  case 0: return fitlin::ParamLow();
  case 1: return fitmult::ParamLow();
  case 2: return fitpoly::ParamLow();
  case 3: return fitfrac::ParamLow();
  case 4: return fitexpo::ParamLow();
  case 5: return fitiexpo::ParamLow();
  case 6: return fitexlin::ParamLow();
  case 7: return fitpower::ParamLow();
  case 8: return fitmich::ParamLow();
  case 9: return FitMint::ParamLow();
  case 10: return fithill::ParamLow();
  case 11: return fitlogis::ParamLow();
  case 12: return fitpka::ParamLow();
  case 13: return Logis2::ParamLow();
  default: return Logis3::ParamLow();
  }
}

int ParamHigh()
{
  const TModelsState& Registry = ModelsState();
  switch (Registry.ModelCode) {
  case 0: return fitlin::ParamHigh();
  case 1: return fitmult::ParamHigh();
  case 2: return fitpoly::ParamHigh();
  case 3: return fitfrac::ParamHigh();
  case 4: return fitexpo::ParamHigh();
  case 5: return fitiexpo::ParamHigh();
  case 6: return fitexlin::ParamHigh();
  case 7: return fitpower::ParamHigh();
  case 8: return fitmich::ParamHigh();
  case 9: return FitMint::ParamHigh();
  case 10: return fithill::ParamHigh();
  case 11: return fitlogis::ParamHigh();
  case 12: return fitpka::ParamHigh();
  case 13: return Logis2::ParamHigh();
  default: return Logis3::ParamHigh();
  }
}

Float EvaluateModel(Float X, const TVector& B)
{
  const TModelsState& Registry = ModelsState();
  switch (Registry.ModelCode) {
  case 0: return fitlin::Value(X, B);
  case 1: return 0.0;  // the multiple linear model has rows, not an X: see EvaluateRowModel
  case 2: return fitpoly::Value(X, B);
  case 3: return fitfrac::Value(X, B);
  case 4: return fitexpo::Value(X, B);
  case 5: return fitiexpo::Value(X, B);
  case 6: return fitexlin::Value(X, B);
  case 7: return fitpower::Value(X, B);
  case 8: return fitmich::Value(X, B);
  case 9: return FitMint::Value(X, B);
  case 10: return fithill::Value(X, B);
  case 11: return fitlogis::Value(X, B);
  case 12: return fitpka::Value(X, B);
  case 13: return Logis2::Value(X, B);
  default: return Logis3::Value(X, B);
  }
}

// Calls fitmult regardless of the current code; RunModelFit uses it only when the code is 1.
Float EvaluateRowModel(const TVector& Xrow, const TVector& B) { return fitmult::RowValue(Xrow, B); }

void ModelDerivatives(ModelFunction F, Float X, Float Y, const TVector& B, const TVector& D)
{
  const TModelsState& Registry = ModelsState();
  // Codes 0, 1 and 2 fall to the default and get numeric derivatives of F. RunModelFit never
  // refines these codes, so this branch is reached only by other callers.
  switch (Registry.ModelCode) {
  case 3: fitfrac::Derivatives(X, Y, B, D); break;
  case 4: fitexpo::Derivatives(X, Y, B, D); break;
  case 5: fitiexpo::Derivatives(X, Y, B, D); break;
  case 6: fitexlin::Derivatives(X, Y, B, D); break;
  case 7: fitpower::Derivatives(X, Y, B, D); break;
  case 8: fitmich::Derivatives(X, Y, B, D); break;
  case 9: FitMint::Derivatives(X, Y, B, D); break;
  case 10: fithill::Derivatives(X, Y, B, D); break;
  case 11: fitlogis::Derivatives(X, Y, B, D); break;
  case 12: fitpka::Derivatives(X, Y, B, D); break;
  case 13: Logis2::Derivatives(X, Y, B, D); break;
  case 14: Logis3::Derivatives(X, Y, B, D); break;
  default: NumericDerivatives(F, X, Y, B, D); break;
  }
}

int LinearPreFit(int Mode, const TVector& X, const TMatrix& U, const TVector& Y, const TVector& W, int N,
                 const TVector& B, const TMatrix& V)
{
  const TModelsState& Registry = ModelsState();
  // The units' signatures differ. Only codes 0, 1 and 2 fill V, and codes 6, 9, 12, 13 and 14 take
  // neither Mode nor W, so their starting values ignore the weights even in a weighted fit.
  switch (Registry.ModelCode) {
  case 0: return fitlin::Estimate(Mode, X, Y, W, N, B, V);
  case 1: return fitmult::Estimate(Mode, U, Y, W, N, B, V);
  case 2: return fitpoly::Estimate(Mode, X, Y, W, N, B, V);
  case 3: return fitfrac::Estimate(Mode, X, Y, W, N, B);
  case 4: return fitexpo::Estimate(Mode, X, Y, W, N, B);
  case 5: return fitiexpo::Estimate(Mode, X, Y, W, N, B);
  case 6: return fitexlin::Estimate(X, Y, N, B);
  case 7: return fitpower::Estimate(Mode, X, Y, W, N, B);
  case 8: return fitmich::Estimate(Mode, X, Y, W, N, B);
  case 9: return FitMint::Estimate(X, Y, N, B);
  case 10: return fithill::Estimate(Mode, X, Y, W, N, B);
  case 11: return fitlogis::Estimate(Mode, X, Y, W, N, B);
  case 12: return fitpka::Estimate(X, Y, N, B);
  case 13: return Logis2::Estimate(X, Y, N, B);
  default: return Logis3::Estimate(X, Y, N, B);
  }
}

// The polynomials are in nested form. With Theta[1] = 0.5, Theta[2] = 0.1 and Y = 2, model 2 gives
// 1 + 2(0.5 + 2 × 0.1) = 2.4, which is a weight of 1/2.4. Theta[0] is never read here.
Float VarianceFactor(const TVector& Theta, Float Y)
{
  const TModelsState& Registry = ModelsState();
  switch (Registry.VarianceModel) {
  case 0: return 1.0;
  case 1: return CheckFinite(1.0 + Theta[1] * Y);
  case 2: return CheckFinite(1.0 + Y * (Theta[1] + Y * Theta[2]));
  case 3: return CheckFinite(1.0 + Y * (Theta[1] + Y * (Theta[2] + Y * Theta[3])));
  case 4: return PlainExp(Theta[1] * Y);
  default: return GuardedPower(Y, Theta[1]);
  }
}

// Matches the highest Theta index that VarianceFactor reads: none for model 0, Theta[1] for models
// 1, 4 and 5, Theta[2] for model 2 and Theta[3] for model 3.
int VarianceParamCount()
{
  const TModelsState& Registry = ModelsState();
  switch (Registry.VarianceModel) {
  case 0: return 0;
  case 2: return 2;
  case 3: return 3;
  default: return 1;
  }
}

int RunModelFit(const TVector& X, const TMatrix& U, const TVector& Y, int N, bool PreFit, int MaxIter, Float Tol,
                const TVector& Theta, const TVector& B, const TVector& Bmin, const TVector& Bmax, const TMatrix& V,
                const TVector& Ycalc, const TVector& S, TFitStatistics& Stats)
{
  const TModelsState& Registry = ModelsState();
  const int Code = Registry.ModelCode;

  // 1.
  TVector W, Row;
  // W is filled only for a weighted fit; otherwise it is passed on with Mode 0.
  AllocVector(W, N);
  // Row holds one observation's variables for the multiple linear model, sized to its highest
  // parameter index.
  if (Code == 1)
    AllocVector(Row, ParamHigh());

  // 2. Weights from the observed responses. The estimates of codes 11 and 12
  // put the observations in ascending X; sorting first keeps every weight
  // beside its own response.
  const bool Weighted = Registry.VarianceModel != 0;
  if (Weighted) {
    if (PreFit && Code == 11)
      fitlogis::SortByX(X, Y, N);
    else if (PreFit && Code == 12)
      fitpka::SortByX(X, Y, N);
    // The weights use the observed responses, not fitted ones, and stay fixed through the
    // refinement. A variance factor of zero faults in the division.
    for (int I = 1; I <= N; ++I)
      W[I] = CheckedDivide(1.0, VarianceFactor(Theta, Y[I]));
  }

  // 3.
  int Status = SolveOk;
  // Without PreFit, B enters the refinement as the caller gave it. A failed estimate, or MaxIter
  // of 0, skips the refinement below.
  if (PreFit)
    Status = LinearPreFit(Weighted ? 1 : 0, X, U, Y, W, N, B, V);

  // 4. Codes 0 to 2 are already least-squares solutions.
  if (Code >= 3 && MaxIter > 0 && Status == SolveOk) {
    // Both fitters take the index range from the current unit. For code 9 with a fixed factor,
    // ParamLow is 1, so B[0] stays out of the fit and FitMint keeps writing the factor into it.
    if (Weighted)
      Status = FitNonlinearWeighted(EvaluateModel, ModelDerivatives, X, Y, W, N, ParamLow(), ParamHigh(), MaxIter,
                                    Tol, B, Bmin, Bmax, V);
    else
      Status = FitNonlinear(EvaluateModel, ModelDerivatives, X, Y, N, ParamLow(), ParamHigh(), MaxIter, Tol, B, Bmin,
                            Bmax, V);
  }

  // 5.
  if (Status != SolveOk)
    return Status;

  // 6. Fitted values, then 7. the statistics, into locals first so that a
  // fault leaves the caller's Ycalc, S, Stats and Theta as they were.
  TVector Fitted;
  AllocVector(Fitted, N);
  for (int I = 1; I <= N; ++I) {
    // Code 1 evaluates from observation I's variables taken from U; every other code evaluates at
    // X[I].
    if (Code == 1) {
      ColumnToVector(Row, U, ParamLow(), ParamHigh(), I);
      Fitted[I] = EvaluateRowModel(Row, B);
    } else {
      Fitted[I] = EvaluateModel(X[I], B);
    }
  }
  TFitStatistics NewStats;
  if (Weighted)
    ComputeFitStatisticsWeighted(Y, Fitted, W, N, ParamLow(), ParamHigh(), V, NewStats);
  else
    ComputeFitStatistics(Y, Fitted, N, ParamLow(), ParamHigh(), V, NewStats);

  // 8. Standard deviation of every observation.
  const Float Sd = PlainSqrt(NewStats.ResidualVariance);
  TVector NewS;
  AllocVector(NewS, N);
  // A weighted deviation is Sd / sqrt(W[I]), which equals Sd sqrt(g(Y)). For example, a residual
  // variance of 4 and a weight of 0.25 give 2 / 0.5 = 4.
  for (int I = 1; I <= N; ++I)
    NewS[I] = Weighted ? CheckedDivide(Sd, PlainSqrt(W[I])) : Sd;

  // Only indices 1..N are copied, so any elements of Ycalc and S beyond N keep their values.
  CopyVectorRange(Ycalc, Fitted, 1, N);
  CopyVectorRange(S, NewS, 1, N);
  Stats = NewStats;
  // Theta[0] becomes the scale that g(Y) multiplies in the variance, while Theta[1] and the
  // entries above it stay as the caller gave them.
  Theta[0] = NewStats.ResidualVariance;

  // 9.
  return SolveOk;
}

}  // namespace Titrelle
