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

TCurveError ReadPointRows(const std::vector<TPointRow>& Rows, const TCurveScale& Scale, TCurveState& W, int& Index)
{
  // 1.-2. At least two rows.
  W.PointCount = 0;
  const int N = static_cast<int>(Rows.size());
  Index = -1;
  if (N < 2)
    return TCurveError::TooFewPoints;

  // 3. Fresh vectors for at most N points.
  AllocVector(W.DataX, N);
  AllocVector(W.DataY, N);

  // 4. Every row that is not left out, in order.
  for (int R = 0; R < N; ++R) {
    const TPointRow& Row = Rows[static_cast<std::size_t>(R)];
    if (Row.Excluded)
      continue;
    const int K = ++W.PointCount;
    Index = R;

    // 4.3 X, transformed before Y is looked at; a missing number is not
    //     transformed, its error comes in 4.5.
    Float X = Row.XValid ? Row.X : 0.0;
    if (Row.XValid && !ApplyTransform(X, Scale.XTransform))
      return TCurveError::XTransform;
    W.DataX[K] = X;

    // 4.4 Y less the background, then transformed.
    Float Y = Row.YValid ? Row.Y : 0.0;
    if (Row.YValid) {
      Y = CheckFinite(Y - Scale.Background);
      if (!ApplyTransform(Y, Scale.YTransform))
        return TCurveError::YTransform;
    }
    W.DataY[K] = Y;

    // 4.5 The first missing number, X before Y.
    if (!Row.XValid)
      return TCurveError::XNotANumber;
    if (!Row.YValid)
      return TCurveError::YNotANumber;
  }

  // 5. Too many rows left out.
  Index = -1;
  if (W.PointCount < 2)
    return TCurveError::TooFewPoints;
  return TCurveError::None;
}

TCurveFit TCurve::Fit(const std::vector<TCurvePoint>& Points, const TCurveOptions& Options)
{
  std::vector<TPointRow> Rows;
  Rows.reserve(Points.size());
  for (const TCurvePoint& P : Points)
    Rows.push_back({P.X, P.Y});
  return FitRows(Rows, Options);
}

TCurveFit TCurve::FitRows(const std::vector<TPointRow>& Rows, const TCurveOptions& Options)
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
  try {
    Result.Error = ReadPointRows(Rows, Options.Scale, W, Result.ErrorPoint);
    if (Result.Error != TCurveError::None)
      return Result;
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
  TVector B = CopyOf(Fitted.CurveParams);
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
