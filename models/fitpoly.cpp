/*
 * Evaluates and fits the polynomial whose degree is held in the calling thread's current models
 * record. Configure and ResetOptions set it; ParamHigh, Value and Estimate read it. Estimate
 * chooses the unweighted or weighted polynomial fit by Mode.
 */
#include "models/fitpoly.h"

#include "models/ModelShared.h"
#include "models/ModelsState.h"
#include "numeric/polynom.h"
#include "regression/regress.h"

namespace Titrelle::fitpoly {

namespace {

// This unit's options in the current models record.
TOptions& UnitOptions() { return ModelsState().Poly; }

}  // namespace

int ParamLow() { return 0; }
int ParamHigh() { return UnitOptions().Degree; }

void Configure(const TVector& Values)
{
  TOptions& Options = UnitOptions();
  const int R = OptionCount(Values, 0);
  // A degree rounding to 1 or below is ignored, so the start-up degree 2 survives a value of 0.4.
  if (R > 1)
    Options.Degree = R;
}

void ResetOptions() { UnitOptions() = TOptions(); }

Float Value(Float X, const TVector& B) { return CheckFinite(EvaluatePolynomial(B, UnitOptions().Degree, X)); }

int Estimate(int Mode, const TVector& X, const TVector& Y, const TVector& W, int N, const TVector& B,
             const TMatrix& V)
{
  const TOptions& Options = UnitOptions();
  switch (Mode) {
  case 0:
    return FitPolynomial(X, Y, N, Options.Degree, B, V);
  case 1:
    return FitPolynomialWeighted(X, Y, W, N, Options.Degree, B, V);
  default:
    return SolveSingular;
  }
}

}  // namespace Titrelle::fitpoly
