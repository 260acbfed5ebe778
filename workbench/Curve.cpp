// The curve value: a fit in an engine context of its own, and the curve's
// evaluation, inversion and derivatives on a private copy of the fit.
#include "workbench/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "models/EngineContext.h"
#include "models/Models.h"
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
  Copy.FitWeights = CopyOf(State.FitWeights);
  return Copy;
}

int FreeParameterCount(const TCurveState& State)
{
  int Count = 0;
  for (int K = State.FitParamLow; K <= State.FitParamHigh; ++K)
    Count += std::find(State.FixedParams.begin(), State.FixedParams.end(), K) == State.FixedParams.end();
  return Count;
}

std::string WeightingName(TWeighting Kind)
{
  switch (Kind) {
  case TWeighting::InverseY: return "1/y";
  case TWeighting::InverseY2: return "1/y2";
  case TWeighting::InverseX: return "1/x";
  case TWeighting::InverseX2: return "1/x2";
  case TWeighting::Power: return "power";
  default: return "none";
  }
}

std::string WeightsText(const TCurveWeights& Weights)
{
  if (Weights.Kind != TWeighting::Power || !std::isfinite(Weights.Theta))
    return WeightingName(Weights.Kind);
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%.6g", Weights.Theta);
  return "power:" + std::string(Buffer);
}

bool ParseWeights(const std::string& Text, TCurveWeights& Weights)
{
  for (TWeighting Kind : {TWeighting::None, TWeighting::InverseY, TWeighting::InverseY2, TWeighting::InverseX,
                          TWeighting::InverseX2, TWeighting::Power})
    if (Text == WeightingName(Kind)) {
      Weights = {Kind, Kind == TWeighting::Power ? std::nan("") : 0.0};
      return true;
    }
  const std::string Lead = "power:";
  if (Text.rfind(Lead, 0) != 0)
    return false;
  const std::string Number = Text.substr(Lead.size());
  char* End = nullptr;
  const Float Theta = std::strtod(Number.c_str(), &End);
  // The exponent of a variance function: 0 (constant) to a few; beyond 5 a
  // weight spans more than the double range over a usual curve.
  if (Number.empty() || End != Number.c_str() + Number.size() || !(Theta >= 0.0 && Theta <= 5.0))
    return false;
  Weights = {TWeighting::Power, Theta};
  return true;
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

namespace {

// Limits of the weighted fits: the fit controller's bounds, iterations and
// tolerance for each round; at most 50 rounds of reweighting, done when the
// weighted sum of squares changes by less than a relative 1e-10.
constexpr Float WeightedParameterBound = 1e6;
constexpr Float WeightedTolerance = 0.001;
constexpr int MaxWeightRounds = 50;
constexpr Float WeightsSettle = 1e-10;
// A response weight is computed from |f| no smaller than this fraction of
// the largest fitted |f|: a fitted response of 0 would otherwise weigh
// infinitely.
constexpr Float WeightFloorFraction = 1e-6;

bool WeightsFromResponse(TWeighting Kind)
{
  return Kind == TWeighting::InverseY || Kind == TWeighting::InverseY2 || Kind == TWeighting::Power;
}

// The exponent p of v = |f|^p for the weights from the response.
Float ResponsePower(TWeighting Kind, Float Theta)
{
  return Kind == TWeighting::InverseY ? 1.0 : Kind == TWeighting::InverseY2 ? 2.0 : 2.0 * Theta;
}

// v at a point: from the fitted response F (in the fit's scale) or from the
// concentration behind X. False where it is not defined (a concentration
// below 0 under 1/x).
bool VarianceAt(const TCurveState& W, int XTransform, Float X, Float F, Float& V)
{
  const TWeighting Kind = static_cast<TWeighting>(W.WeightKind);
  if (WeightsFromResponse(Kind)) {
    if (!std::isfinite(F))
      return false;
    V = std::pow(std::max(std::fabs(F), W.WeightFloor), ResponsePower(Kind, W.WeightTheta));
  } else if (Kind == TWeighting::InverseX || Kind == TWeighting::InverseX2) {
    if (!UndoTransform(X, XTransform) || !(X >= 0.0))
      return false;
    V = Kind == TWeighting::InverseX ? X : X * X;
  } else {
    V = 1.0;
  }
  return std::isfinite(V);
}

// The model on its free parameters only: every call fills the fixed
// parameters' full vector from the free ones (free parameter j at Lb + j).
struct TReducedModel {
  TVector Full, FullDerivatives;
  std::vector<int> Free;
  int Lb = 0;
  int Code = 0;
};
thread_local TReducedModel* Reduced = nullptr;

void ExpandReduced(const TVector& Br)
{
  TReducedModel& M = *Reduced;
  for (std::size_t J = 0; J < M.Free.size(); ++J)
    M.Full[M.Free[J]] = Br[M.Lb + static_cast<int>(J)];
}

Float ReducedValue(Float X, const TVector& Br)
{
  ExpandReduced(Br);
  return EvaluateModel(X, Reduced->Full);
}

void ReducedDerivatives(ModelFunction, Float X, Float Y, const TVector& Br, const TVector& Dr)
{
  ExpandReduced(Br);
  TReducedModel& M = *Reduced;
  if (M.Code >= 3) {
    ModelDerivatives(EvaluateModel, X, Y, M.Full, M.FullDerivatives);
  } else {
    // The polynomials are linear in their parameters: a central difference
    // is exact but for rounding.
    for (int K : M.Free) {
      const Float Saved = M.Full[K];
      const Float H = TCurve::DifferenceStep * std::max(std::fabs(Saved), 1.0);
      M.Full[K] = Saved + H;
      const Float Up = EvaluateModel(X, M.Full);
      M.Full[K] = Saved - H;
      const Float Down = EvaluateModel(X, M.Full);
      M.Full[K] = Saved;
      M.FullDerivatives[K] = CheckFinite((Up - Down) / (2.0 * H));
    }
  }
  for (std::size_t J = 0; J < M.Free.size(); ++J)
    Dr[M.Lb + static_cast<int>(J)] = M.FullDerivatives[M.Free[J]];
}

// The registry model selected by the unweighted fit, refitted with weights
// and fixed parameters from that fit's curve: weights 1/v from the fitted
// curve, the fit repeated until its weighted sum of squares settles; the
// statistics over the free parameters, the covariance s_w^2 (J'WJ)^-1 with
// zero rows and columns for the fixed ones.
void FitWeightedState(TCurveState& W, const TCurveOptions& Options, int XTransform,
                      std::vector<TCurveWarning>& Warnings)
{
  const int Lb = ParamLow(), Ub = ParamHigh(), N = W.PointCount;
  const TCurveWeights& Weights = Options.Weights;
  std::vector<int> Fixed;
  for (const TFixedParameter& F : Options.Fixed) {
    W.CurveParams[F.Index] = F.Value;
    Fixed.push_back(F.Index);
  }
  TReducedModel M;
  M.Full = CopyOf(W.CurveParams);
  AllocVector(M.FullDerivatives, Ub);
  for (int K = Lb; K <= Ub; ++K)
    if (std::find(Fixed.begin(), Fixed.end(), K) == Fixed.end())
      M.Free.push_back(K);
  M.Lb = Lb;
  M.Code = W.ModelCode;
  struct TInstall {
    TReducedModel* Saved;
    explicit TInstall(TReducedModel* Model) : Saved(Reduced) { Reduced = Model; }
    ~TInstall() { Reduced = Saved; }
  } Install(&M);

  const int Rub = Lb + static_cast<int>(M.Free.size()) - 1;
  TVector Br, Bmin, Bmax, Wt, Fitted;
  TMatrix V;
  AllocVector(Br, Rub);
  AllocVector(Bmin, Rub);
  AllocVector(Bmax, Rub);
  AllocMatrix(V, Rub, Rub);
  AllocVector(Wt, N);
  AllocVector(Fitted, N);
  for (int J = Lb; J <= Rub; ++J) {
    Br[J] = W.CurveParams[M.Free[static_cast<std::size_t>(J - Lb)]];
    Bmin[J] = -WeightedParameterBound;
    Bmax[J] = WeightedParameterBound;
  }

  W.WeightKind = static_cast<int>(Weights.Kind);
  W.WeightTheta = Weights.Kind == TWeighting::Power ? Weights.Theta : 0.0;
  const bool Weighted = Weights.Kind != TWeighting::None;
  const bool Reweighted = WeightsFromResponse(Weights.Kind);
  const auto FittedValues = [&] {
    for (int I = 1; I <= N; ++I)
      Fitted[I] = ReducedValue(W.DataX[I], Br);
  };
  int Status = SolveOk, Rounds = 0;
  bool Settled = !Reweighted;
  Float Previous = std::nan("");
  while (Rounds < (Reweighted ? MaxWeightRounds : 1)) {
    ++Rounds;
    if (Weighted) {
      FittedValues();
      Float Largest = 0.0;
      for (int I = 1; I <= N; ++I)
        Largest = std::max(Largest, std::fabs(Fitted[I]));
      W.WeightFloor = WeightFloorFraction * Largest;
      for (int I = 1; I <= N; ++I) {
        Float Vi = 0.0;
        if (!VarianceAt(W, XTransform, W.DataX[I], Fitted[I], Vi) || !(Vi > 0.0))
          throw ArithmeticFault(TFaultKind::Invalid, "a weight without a variance");
        Wt[I] = CheckedDivide(1.0, Vi);
      }
    }
    Status = Weighted ? FitNonlinearWeighted(ReducedValue, ReducedDerivatives, W.DataX, W.DataY, Wt, N, Lb, Rub,
                                             W.IterationLimit, WeightedTolerance, Br, Bmin, Bmax, V)
                      : FitNonlinear(ReducedValue, ReducedDerivatives, W.DataX, W.DataY, N, Lb, Rub,
                                     W.IterationLimit, WeightedTolerance, Br, Bmin, Bmax, V);
    if (Status != SolveOk || !Reweighted)
      break;
    FittedValues();
    Float Sum = 0.0;
    for (int I = 1; I <= N; ++I)
      Sum += Wt[I] * (W.DataY[I] - Fitted[I]) * (W.DataY[I] - Fitted[I]);
    if (std::fabs(Sum - Previous) <= WeightsSettle * Sum) {
      Settled = true;
      break;
    }
    Previous = Sum;
  }

  ExpandReduced(Br);
  W.CurveParams = CopyOf(M.Full);
  W.FitStatus = Status;
  W.FitParamLow = Lb;
  W.FitParamHigh = Ub;
  W.FixedParams = Fixed;
  W.WeightRounds = Rounds;
  W.WeightsSettled = Settled || Status != SolveOk;
  W.FitHasStatistics = false;
  W.FitCovariance = TMatrix();
  W.FitStats = TFitStatistics();
  W.FitWeights = TVector();
  if (Status == SolveOk) {
    FittedValues();
    TFitStatistics Stats;
    if (Weighted)
      ComputeFitStatisticsWeighted(W.DataY, Fitted, Wt, N, Lb, Rub, V, Stats);
    else
      ComputeFitStatistics(W.DataY, Fitted, N, Lb, Rub, V, Stats);
    TMatrix Covariance;
    AllocMatrix(Covariance, Ub, Ub);
    for (std::size_t A = 0; A < M.Free.size(); ++A)
      for (std::size_t B = 0; B < M.Free.size(); ++B)
        Covariance[M.Free[A]][M.Free[B]] = V[Lb + static_cast<int>(A)][Lb + static_cast<int>(B)];
    W.FitCovariance = Covariance;
    W.FitStats = Stats;
    W.FitHasStatistics = true;
    if (Weighted)
      W.FitWeights = CopyOf(Wt);
  }
  if (Status < SolveSingular)
    Warnings.push_back(TCurveWarning::NotConverged);
  if (!W.WeightsSettled)
    Warnings.push_back(TCurveWarning::WeightsNotSettled);
}

}  // namespace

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
  W.IterationLimit = Options.IterationLimit;
  const bool Special = !Options.Fixed.empty() || Options.Weights.Kind != TWeighting::None;
  if (Special && !Entry->HasCovariance) {
    Result.Error = TCurveError::NotWeightable;
    return Result;
  }
  if (Options.Weights.Kind == TWeighting::Power && !(Options.Weights.Theta >= 0.0)) {
    Result.Error = TCurveError::NoSuchParameter;
    return Result;
  }
  // A 1/x weight needs a concentration above 0.
  if (Options.Weights.Kind == TWeighting::InverseX || Options.Weights.Kind == TWeighting::InverseX2)
    for (std::size_t R = 0; R < Rows.size(); ++R)
      if (!Rows[R].Excluded && Rows[R].XValid && !(Rows[R].X > 0.0)) {
        Result.Error = TCurveError::WeightUndefined;
        Result.ErrorPoint = static_cast<int>(R);
        return Result;
      }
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
    if (!Special) {
      FitCurveState(W, Result.Warnings);
    } else {
      // The unweighted fit of every parameter is the start.
      std::vector<TCurveWarning> Start;
      FitCurveState(W, Start);
      std::vector<int> Seen;
      TCurveOptions Resolved = Options;
      for (TFixedParameter& F : Resolved.Fixed) {
        const int First = Entry->AsymptoteParams[0], Second = Entry->AsymptoteParams[1];
        if ((F.Index == FixBottom || F.Index == FixTop) && First >= 0 && Second >= 0) {
          const bool FirstLower = W.CurveParams[First] <= W.CurveParams[Second];
          F.Index = (F.Index == FixBottom) == FirstLower ? First : Second;
        }
        if (F.Index < ParamLow() || F.Index > ParamHigh() || !std::isfinite(F.Value) ||
            std::find(Seen.begin(), Seen.end(), F.Index) != Seen.end()) {
          Result.Error = TCurveError::NoSuchParameter;
          Result.ErrorPoint = F.Index;
          return Result;
        }
        Seen.push_back(F.Index);
      }
      if (static_cast<int>(Seen.size()) >= ParamHigh() - ParamLow() + 1) {
        Result.Error = TCurveError::NoSuchParameter;
        return Result;
      }
      FitWeightedState(W, Resolved, Options.Scale.XTransform, Result.Warnings);
    }
  } catch (const ArithmeticFault&) {
    Result.Error = TCurveError::Arithmetic;
  } catch (const std::bad_alloc&) {
    Result.Error = TCurveError::OutOfMemory;
  } catch (const std::length_error&) {
    Result.Error = TCurveError::OutOfMemory;
  }
  return Result;
}

bool TCurve::VarianceFactor(Float X, Float& V) const
{
  try {
    Float F = 0.0;
    if (WeightsFromResponse(static_cast<TWeighting>(Fitted.WeightKind)) && !Evaluate(X, F))
      return false;
    return VarianceAt(Fitted, Opts.Scale.XTransform, X, F, V);
  } catch (const ArithmeticFault&) {
    return false;
  }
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
