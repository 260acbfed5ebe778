// The curve value: a fit in an engine context of its own, and the curve's
// evaluation, inversion and derivatives on a private copy of the fit.
#include "workbench/Curve.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "models/EngineContext.h"
#include "workbench/MainUnit.h"
#include "workbench/ModelTable.h"

namespace Titrelle {

namespace {

TVector CopyOf(const TVector& V)
{
  TVector Copy;
  if (V.Size() > 0) {
    AllocVector(Copy, V.Size() - 1);
    CopyVectorRange(Copy, V, 0, V.Size() - 1);
  }
  return Copy;
}

TMatrix CopyOf(const TMatrix& M)
{
  TMatrix Copy;
  if (M.Size() > 0) {
    Copy.Allocate(M.Size() - 1);
    for (int I = 0; I < M.Size(); ++I)
      Copy[I] = CopyOf(M[I]);
  }
  return Copy;
}

}  // namespace

TCurveState DeepCopy(const TCurveState& State)
{
  TCurveState Copy = State;
  Copy.CurveParams = CopyOf(State.CurveParams);
  Copy.ModelOptions = CopyOf(State.ModelOptions);
  Copy.DataX = CopyOf(State.DataX);
  Copy.DataY = CopyOf(State.DataY);
  Copy.FitCovariance = CopyOf(State.FitCovariance);
  return Copy;
}

TCurve::TCurve(const TCurve& Other) : Opts(Other.Opts), Fitted(DeepCopy(Other.Fitted)) {}

TCurve& TCurve::operator=(const TCurve& Other)
{
  if (this != &Other) {
    Opts = Other.Opts;
    Fitted = DeepCopy(Other.Fitted);
  }
  return *this;
}

TCurveFit TCurve::Fit(const std::vector<TCurvePoint>& Points, const TCurveOptions& Options)
{
  TCurveFit Result;
  const TModelEntry* Entry = ModelEntryAt(Options.ModelIndex);
  if (!Entry) {
    Result.Error = TCurveError::NoSuchModel;
    return Result;
  }
  TCurve& Curve = Result.Curve;
  Curve.Opts = Options;
  TCurveState& W = Curve.Fitted;
  W.ModelCode = Entry->Code;
  const TCurveScale& Scale = Options.Scale;
  try {
    // The points in the fit's scale: X transformed, Y less the background
    // and transformed, in the order given.
    const int N = static_cast<int>(Points.size());
    if (N < 2) {
      Result.Error = TCurveError::TooFewPoints;
      return Result;
    }
    AllocVector(W.DataX, N);
    AllocVector(W.DataY, N);
    W.PointCount = N;
    for (int I = 0; I < N; ++I) {
      Float X = Points[static_cast<std::size_t>(I)].X;
      if (!ApplyTransform(X, Scale.XTransform)) {
        Result.Error = TCurveError::XTransform;
        Result.ErrorPoint = I;
        return Result;
      }
      Float Y = CheckFinite(Points[static_cast<std::size_t>(I)].Y - Scale.Background);
      if (!ApplyTransform(Y, Scale.YTransform)) {
        Result.Error = TCurveError::YTransform;
        Result.ErrorPoint = I;
        return Result;
      }
      W.DataX[I + 1] = X;
      W.DataY[I + 1] = Y;
    }
    if (Entry->Code != SplineModelCode && Entry->Code != LogitLogModelCode)
      W.ModelOptions = EntryOptions(Options.ModelIndex, Options.GeneralForm, Options.ConstantTerm);

    // The fit, on engine records of its own.
    TEngineContext Context;
    Context.Models.UpperMargin = Options.UpperMargin;
    Context.Models.LowerMargin = Options.LowerMargin;
    TEngineScope Scope(Context);
    FitCurveState(W, Result.Warnings);
  } catch (const ArithmeticFault&) {
    Result.Error = TCurveError::Arithmetic;
  } catch (const std::bad_alloc&) {
    Result.Error = TCurveError::OutOfMemory;
  } catch (const std::length_error&) {
    Result.Error = TCurveError::OutOfMemory;
  }
  return Result;
}

bool TCurve::Slope(Float X, Float& Dy) const
{
  const Float H = DifferenceStep * std::max(std::fabs(X), 1e-3);
  Float Yp = 0.0, Ym = 0.0;
  if (!Evaluate(X + H, Yp) || !Evaluate(X - H, Ym) || !std::isfinite(Yp) || !std::isfinite(Ym))
    return false;
  Dy = (Yp - Ym) / (2.0 * H);
  return std::isfinite(Dy);
}

bool TCurve::ParameterGradient(Float X, std::vector<Float>& G) const
{
  const int Lo = Fitted.FitParamLow, Hi = Fitted.FitParamHigh;
  G.assign(static_cast<std::size_t>(std::max(Hi + 1, 0)), 0.0);
  TVector B = DeepCopy(Fitted).CurveParams;
  for (int K = Lo; K <= Hi; ++K) {
    const Float Saved = B[K];
    const Float Hk = DifferenceStep * std::max(std::fabs(Saved), 1e-3);
    Float Yp = 0.0, Ym = 0.0;
    B[K] = Saved + Hk;
    const bool Up = EvaluateCurveWith(Fitted, B, X, Yp) && std::isfinite(Yp);
    B[K] = Saved - Hk;
    const bool Down = EvaluateCurveWith(Fitted, B, X, Ym) && std::isfinite(Ym);
    B[K] = Saved;
    if (!Up || !Down)
      return false;
    G[static_cast<std::size_t>(K)] = (Yp - Ym) / (2.0 * Hk);
  }
  return true;
}

bool TCurve::Response(Float Concentration, Float& Response) const
{
  try {
    return ResponseAt(Fitted, Opts.Scale, Concentration, Response);
  } catch (const ArithmeticFault&) {
    return false;
  }
}

bool TCurve::Concentrations(Float Response, std::vector<Float>& X) const
{
  try {
    return ConcentrationRoots(Fitted, Opts.Scale, Response, X);
  } catch (const ArithmeticFault&) {
    X.clear();
    return false;
  }
}

std::vector<Float> TCurve::ConcentrationsIn(Float Response, Float Low, Float High) const
{
  std::vector<Float> Roots, Inside;
  if (Concentrations(Response, Roots))
    for (Float X : Roots)
      if (std::isfinite(X) && X >= Low && X <= High)
        Inside.push_back(X);
  return Inside;
}

Float TCurve::ReportRSquared() const
{
  try {
    return CurveRSquaredOf(Fitted);
  } catch (const ArithmeticFault&) {
    return std::nan("");
  }
}

std::string TCurve::ReportText() const
{
  TCurveState Copy = DeepCopy(Fitted);
  try {
    return RegressionReportText(Copy);
  } catch (const ArithmeticFault&) {
    return "";
  }
}

}  // namespace Titrelle
