/*
 * Evaluates and fits the multiple linear model using the options in the calling thread's current
 * models record. Configure sets them, and ParamHigh, RowValue and Estimate read them, so they
 * follow the latest Configure or ResetOptions. Estimate passes Mode on to the unweighted or
 * weighted regression.
 */
#include "models/fitmult.h"

#include "models/ModelShared.h"
#include "models/ModelsState.h"
#include "regression/regress.h"

namespace Titrelle::fitmult {

namespace {

// This unit's options in the current models record.
TOptions& UnitOptions() { return ModelsState().Mult; }

}  // namespace

int ParamLow() { return UnitOptions().ConstantTerm ? 0 : 1; }
int ParamHigh() { return UnitOptions().VariableCount; }

void Configure(const TVector& Values)
{
  TOptions& Options = UnitOptions();
  // Stored without a range check, unlike the count options of the other units.
  Options.VariableCount = OptionCount(Values, 0);
  Options.ConstantTerm = OptionFlag(Values, 1);
}

void ResetOptions() { UnitOptions() = TOptions(); }

Float RowValue(const TVector& Xrow, const TVector& B)
{
  const TOptions& Options = UnitOptions();
  // B[0] is read only with the constant term.
  Float S = Options.ConstantTerm ? B[0] : 0.0;
  for (int J = 1; J <= Options.VariableCount; ++J)
    S = S + B[J] * Xrow[J];
  return CheckFinite(S);
}

int Estimate(int Mode, const TMatrix& U, const TVector& Y, const TVector& W, int N, const TVector& B,
             const TMatrix& V)
{
  const TOptions& Options = UnitOptions();
  switch (Mode) {
  case 0:
    return FitMultipleLinear(U, Y, N, Options.VariableCount, Options.ConstantTerm, B, V);
  case 1:
    return FitMultipleLinearWeighted(U, Y, W, N, Options.VariableCount, Options.ConstantTerm, B, V);
  default:
    return SolveSingular;
  }
}

}  // namespace Titrelle::fitmult
