// The numbers behind the two calculation lists, for callers that need the
// values rather than their short texts (the assay results). Each step is the
// one the list takes, so a concentration here is the number the X-from-Y list
// shows for the same response.
#include <cmath>
#include <limits>
#include <vector>

#include "workbench/MainUnit.h"

namespace Titrelle {

namespace {

// The X transformation undone; NaN when the inverse fails, as the list
// shows "------" for that root alone.
Float UndoneX(Float V)
{
  if (!UndoTransform(V, Window().Controls->XTransform()))
    return std::numeric_limits<Float>::quiet_NaN();
  return V;
}

bool QuadraticCurve()
{
  const TVector& Options = Workbench().ModelOptions;
  return Options.Size() > 0 && Options[0] == 2.0;
}

}  // namespace

bool XFromYValues(Float Response, std::vector<Float>& X)
{
  const TWorkbenchState& W = Workbench();
  X.clear();
  try {
    // 1.-2. Background, then the Y transformation.
    Float Y = CheckFinite(Response - BackgroundValue());
    if (!ApplyTransform(Y, Window().Controls->YTransform()))
      return false;
    // 3. Logit-log works on the logit of the response's fraction of OD0.
    if (W.ModelCode == LogitLogModelCode) {
      const Float P = CheckedDivide(Y, W.ZeroResponse);
      Y = PlainLn(CheckedDivide(P, 1.0 - P));
    }
    // 4. The inversion.
    Float X1 = 0.0, X2 = 0.0, X3 = 0.0;
    int Count = 0;
    if (!InvertCurve(X1, X2, X3, Count, Y))
      return false;
    // 5. The roots the list shows, with the X transformation undone.
    switch (W.ModelCode) {
    case 0:
    case 5:
    case 10:
    case 11:
    case 13:
    case 14:
    case SplineModelCode:
      X.push_back(UndoneX(X1));
      return true;
    case LogitLogModelCode:
      X.push_back(UndoneX(CheckFinite(std::pow(10.0, X1))));
      return true;
    case 2:
      X.push_back(UndoneX(X1));
      if (QuadraticCurve() ? Count != 1 : Count > 1)
        X.push_back(UndoneX(X2));
      if (!QuadraticCurve() && Count > 2)
        X.push_back(UndoneX(X3));
      return true;
    default:
      return false;
    }
  } catch (const ArithmeticFault&) {
    X.clear();
    return false;
  }
}

bool YFromXValue(Float Concentration, Float& Response)
{
  const TWorkbenchState& W = Workbench();
  try {
    Float X = Concentration;
    if (!ApplyTransform(X, Window().Controls->XTransform()))
      return false;
    if (W.ModelCode == LogitLogModelCode)
      X = GuardedLog10(X);
    Float Y = std::numeric_limits<Float>::quiet_NaN();
    if (!EvaluateCurve(Y, X) || std::isnan(Y))
      return false;
    if (W.ModelCode == LogitLogModelCode) {
      const Float E = PlainExp(Y);
      Y = CheckFinite(CheckedDivide(E, E + 1.0) * W.ZeroResponse);
    }
    if (!UndoTransform(Y, Window().Controls->YTransform()))
      return false;
    Response = CheckFinite(BackgroundValue() + Y);
    return true;
  } catch (const ArithmeticFault&) {
    return false;
  }
}

}  // namespace Titrelle
