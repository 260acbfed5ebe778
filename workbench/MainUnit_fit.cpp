// The fit controller and the workbench's own two methods: the logit-log
// straight line and the natural cubic spline through the standards.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "models/ModelShared.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"
#include "workbench/ModelTable.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

// Fixed limits of every engine fit (the iterations are the state's).
constexpr Float ParameterBound = 1e6;
constexpr Float FitTolerance = 0.001;

// Concentrations and abscissas closer than this count as equal (the
// workbench's zero test and the merging of replicates into one knot).
constexpr Float SameX = 1e-7;

// Text is a source text, translated here.
void ShowError(const char* Text)
{
  Window().Messages->Show({Tr("Workbench", Text), Tr("Workbench", "错误"), TMessageIcon::Error, TMessageButtons::Ok});
}

// The messages of a fit's warnings, in their order.
void ShowWarnings(const std::vector<TCurveWarning>& Warnings)
{
  for (TCurveWarning Warning : Warnings)
    if (Warning == TCurveWarning::NotConverged)
      Window().Messages->Show({CurveWarningText(Warning), "Info", TMessageIcon::None, TMessageButtons::Ok});
    else
      Window().Messages->Show(
          {CurveWarningText(Warning), Tr("Workbench", "错误"), TMessageIcon::Error, TMessageButtons::Ok});
}

// Second derivatives of the natural cubic spline through the knots, zero at
// both ends: the tridiagonal system of the continuity conditions, strictly
// diagonally dominant for distinct knots, solved by elimination without
// exchanges in time and memory linear in the number of knots. The result
// does not depend on the scale or the origin of X.
std::vector<Float> NaturalSplineCurvatures(const std::vector<TSplineKnot>& Knots)
{
  const std::size_t K = Knots.size();
  std::vector<Float> Curvature(K, 0.0);
  if (K < 3)
    return Curvature;
  std::vector<Float> Diagonal(K, 0.0), Rhs(K, 0.0);
  for (std::size_t I = 1; I + 1 < K; ++I) {
    const Float HLeft = Knots[I].X - Knots[I - 1].X, HRight = Knots[I + 1].X - Knots[I].X;
    Diagonal[I] = 2.0 * (HLeft + HRight);
    Rhs[I] = CheckFinite(6.0 * (CheckedDivide(Knots[I + 1].Y - Knots[I].Y, HRight) -
                                CheckedDivide(Knots[I].Y - Knots[I - 1].Y, HLeft)));
  }
  // Forward elimination of the sub-diagonal (the left interval of each row).
  for (std::size_t I = 2; I + 1 < K; ++I) {
    const Float HLeft = Knots[I].X - Knots[I - 1].X;
    const Float F = CheckedDivide(HLeft, Diagonal[I - 1]);
    Diagonal[I] = Diagonal[I] - F * HLeft;
    Rhs[I] = CheckFinite(Rhs[I] - F * Rhs[I - 1]);
  }
  // Back substitution of the super-diagonal (the right interval).
  for (std::size_t I = K - 2; I >= 1; --I) {
    const Float HRight = Knots[I + 1].X - Knots[I].X;
    Curvature[I] = CheckFinite(CheckedDivide(Rhs[I] - HRight * Curvature[I + 1], Diagonal[I]));
  }
  return Curvature;
}

// The cubic of segment s in absolute x, expanded from its local form
// y = Y_s + b t + c t^2 + d t^3 with t = x - X_s.
TSplineSegment AbsoluteSegment(const TSplineKnot& Left, const TSplineKnot& Right, Float CurvLeft, Float CurvRight)
{
  const Float H = Right.X - Left.X;
  const Float D = CheckedDivide(CurvRight - CurvLeft, 6.0 * H);
  const Float C = CurvLeft / 2.0;
  const Float B = CheckFinite(CheckedDivide(Right.Y - Left.Y, H) - H * (2.0 * CurvLeft + CurvRight) / 6.0);
  const Float P = Left.X;
  return {D, CheckFinite(C - 3.0 * D * P), CheckFinite(B - 2.0 * C * P + 3.0 * D * P * P),
          CheckFinite(Left.Y - B * P + C * P * P - D * P * P * P)};
}

// The expanded cubics must still pass through their knots: where the knots
// lie so close together, relative to their distance from 0, that the
// expansion cancels away the spline's own values, the tables cannot carry
// it, and the fit fails as the regression error rather than draw nonsense.
// The tolerance, a thousandth of the largest response, is the resolution of
// a three-decimal optical density: a spline that misses its knots by less is
// as good as its data, one that misses them by more is not a spline of them.
void CheckKnotsReproduced(const std::vector<TSplineKnot>& Knots, const std::vector<TSplineSegment>& Segments)
{
  Float Scale = 0.0;
  for (const TSplineKnot& Knot : Knots)
    Scale = GreaterFloat(Scale, std::fabs(Knot.Y));
  const Float Tol = 1e-3 * Scale;
  auto At = [](const TSplineSegment& G, Float X) { return ((G.A * X + G.B) * X + G.C) * X + G.D; };
  for (std::size_t S = 0; S < Segments.size(); ++S)
    for (const TSplineKnot* Knot : {&Knots[S], &Knots[S + 1]})
      if (!(std::fabs(At(Segments[S], Knot->X) - Knot->Y) <= Tol))
        throw ArithmeticFault(TFaultKind::Invalid, "knots too close for the spline tables");
}

}  // namespace

std::string CurveWarningText(TCurveWarning Warning)
{
  switch (Warning) {
  case TCurveWarning::NoZeroStandard:
    return Tr("Workbench", "必须有一个或几个X值为0的点, 该点的Y值为最大, 才能进行Logit-ln直线回归");
  case TCurveWarning::ZeroResponseIsZero: return Tr("Workbench", "X值为0的点, 其Y值不能为0");
  case TCurveWarning::NotConverged: return Tr("Workbench", "程序计算时没有敛到预定的范围");
  case TCurveWarning::WeightsNotSettled: return "";  // the window's fits are unweighted
  }
  return "";
}

// Model list entry -> ModelCode, and the option boxes that entry shows. An
// index outside the list leaves ModelCode as it was.
void ChooseModel(int ListIndex)
{
  const TModelEntry* Entry = ModelEntryAt(ListIndex);
  if (Entry)
    Workbench().ModelCode = Entry->Code;
  Window().Controls->SetOptionBoxesVisible(Entry && Entry->GeneralFormParam >= 0,
                                           Entry && Entry->ConstantTermParam >= 0);
}

TVector EntryOptions(int ListIndex, bool GeneralForm, bool ConstantTerm)
{
  TVector Options;
  AllocVector(Options, 4);
  if (const TModelEntry* Entry = ModelEntryAt(ListIndex)) {
    if (Entry->Degree > 0)
      Options[0] = Entry->Degree;
    if (Entry->GeneralFormParam >= 0)
      Options[1] = GeneralForm ? 1 : 0;
    if (Entry->ConstantTermParam >= 0)
      Options[0] = ConstantTerm ? 1 : 0;
  }
  return Options;
}

bool FitCurveState(TCurveState& W, std::vector<TCurveWarning>& Warnings)
{
  // What the previous fit kept is void from here on.
  W.FitStatus = 0;
  W.FitHasStatistics = false;
  W.FitParamLow = 0;
  W.FitParamHigh = -1;
  W.FitCovariance = TMatrix();
  W.FitStats = TFitStatistics();

  // 1.-2. The workbench's own methods.
  if (W.ModelCode == SplineModelCode)
    return BuildSplineState(W);
  if (W.ModelCode == LogitLogModelCode)
    return FitLogitLogState(W, Warnings);

  // 3.3 The options are in ModelOptions.
  SelectModel(W.ModelCode, 0, W.ModelOptions);

  // 3.4 Everything zero, so a parameter below ParamLow stays 0.
  const int High = ParamHigh();
  TVector Theta, Bmin, Bmax, Ycalc, S;
  TMatrix V, NoVariables;
  AllocVector(Theta, VarianceParamCount());
  AllocVector(W.CurveParams, High);
  AllocVector(Bmin, High);
  AllocVector(Bmax, High);
  AllocMatrix(V, High, High);
  AllocVector(Ycalc, W.PointCount);
  AllocVector(S, W.PointCount);

  // 3.5
  for (int I = ParamLow(); I <= High; ++I) {
    Bmin[I] = -ParameterBound;
    Bmax[I] = ParameterBound;
  }

  // 3.6
  TFitStatistics Stats;
  const int Status = RunModelFit(W.DataX, NoVariables, W.DataY, W.PointCount, true, W.IterationLimit, FitTolerance, Theta,
                                 W.CurveParams, Bmin, Bmax, V, Ycalc, S, Stats);

  // Kept for the standard errors and intervals of the assay results.
  W.FitStatus = Status;
  W.FitParamLow = ParamLow();
  W.FitParamHigh = High;
  if (Status == SolveOk) {
    W.FitHasStatistics = true;
    W.FitCovariance = V;
    W.FitStats = Stats;
  }

  // 3.7 A singular system (-1) is accepted silently.
  if (Status < SolveSingular) {
    Warnings.push_back(TCurveWarning::NotConverged);
    return false;
  }
  return true;
}

// The window's fit: the current ModelCode with the options of the list entry
// and its boxes at fit time, on DataX, DataY (1..PointCount); the curve is
// left in CurveParams (and the spline or logit-log tables). False after the
// non-convergence message and always for logit-log. Arithmetic faults pass,
// after the warnings that came before them.
bool FitCurve()
{
  TWorkbenchState& W = Workbench();

  // 3.1-3.2 Options from the list entry and its boxes, when the entry is
  // the one ModelCode came from.
  if (W.ModelCode != SplineModelCode && W.ModelCode != LogitLogModelCode) {
    const IControls& Controls = *Window().Controls;
    const TModelEntry* Entry = ModelEntryAt(Controls.ModelIndex());
    W.ModelOptions = Entry && Entry->Code == W.ModelCode
                         ? EntryOptions(Controls.ModelIndex(), Controls.GeneralForm(), Controls.ConstantTerm())
                         : EntryOptions(-1, false, false);
  }
  std::vector<TCurveWarning> Warnings;
  bool Fitted = false;
  try {
    Fitted = FitCurveState(W, Warnings);
  } catch (...) {
    ShowWarnings(Warnings);
    throw;
  }
  ShowWarnings(Warnings);
  return Fitted;
}

// Straight line a + b lg X through the points (lg X, logit(Y / OD0)) of the
// non-zero standards; B[0] = a, B[1] = b. The data vectors and PointCount
// become the linearised points. Returns false; bad data end in a fault.
bool FitLogitLogState(TCurveState& W, std::vector<TCurveWarning>& Warnings)
{
  const int N = W.PointCount;

  // 1.
  AllocVector(W.CurveParams, 3);
  W.ZeroResponse = 0.0;
  int Z = 0, K = 0;
  Float Sx = 0.0, Sy = 0.0, Sxx = 0.0, Sxy = 0.0;
  TVector Xs, Ys;
  AllocVector(Xs, N);
  AllocVector(Ys, N);

  // 2. Zero points give OD0; the others are kept in order.
  for (int I = 1; I <= N; ++I) {
    if (std::fabs(W.DataX[I]) <= SameX) {
      ++Z;
      W.ZeroResponse = CheckFinite(W.ZeroResponse + W.DataY[I]);
    } else {
      ++K;
      Xs[K] = W.DataX[I];
      Ys[K] = W.DataY[I];
    }
  }

  // 3. Only a warning: step 4 then divides 0 by 0.
  if (Z == 0)
    Warnings.push_back(TCurveWarning::NoZeroStandard);
  // 4.
  W.ZeroResponse = CheckedDivide(W.ZeroResponse, Z);
  // 5. Only a warning: step 7 then divides by 0.
  if (W.ZeroResponse == 0.0)
    Warnings.push_back(TCurveWarning::ZeroResponseIsZero);
  // 6.
  W.PointCount = K;

  // 7. Linearise and sum. A negative concentration's guarded logarithm is
  //    -MaxFloat, whose square overflows.
  for (int I = 1; I <= K; ++I) {
    const Float X = GuardedLog10(Xs[I]);
    const Float P = CheckedDivide(Ys[I], W.ZeroResponse);
    const Float Y = PlainLn(CheckedDivide(P, 1.0 - P));
    W.DataX[I] = X;
    W.DataY[I] = Y;
    Sx = CheckFinite(Sx + X);
    Sy = CheckFinite(Sy + Y);
    Sxx = CheckFinite(Sxx + CheckFinite(X * X));
    Sxy = CheckFinite(Sxy + CheckFinite(X * Y));
  }

  // 8. Least squares. With every lg X equal the denominator is 0 in exact
  //    arithmetic but often a rounding residue, which would give a slope of
  //    pure noise; that case is the zero division it stands for.
  bool AllEqual = true;
  for (int I = 2; I <= K; ++I)
    AllEqual = AllEqual && W.DataX[I] == W.DataX[1];
  if (K >= 1 && AllEqual)
    throw ArithmeticFault(TFaultKind::DivideByZero, "logit-log line through one concentration");
  const Float Numerator = CheckFinite(CheckedDivide(CheckFinite(Sx * Sy), K) - Sxy);
  const Float Denominator = CheckFinite(CheckedDivide(CheckFinite(Sx * Sx), K) - Sxx);
  const Float B = CheckedDivide(Numerator, Denominator);
  const Float A = CheckedDivide(CheckFinite(Sy - CheckFinite(B * Sx)), K);
  W.CurveParams[1] = B;
  W.CurveParams[0] = A;
  return false;
}

// Natural cubic spline through the standards, replicates merged into one
// knot at their mean response; SplineKnots 0..K-1 ascending, SplineSegments
// 0..K-2. Returns true; fewer than two knots or a singular system fault
// (the tables are then empty or partial). The data vectors are not changed.
bool BuildSplineState(TCurveState& W)
{
  W.SplineKnots.clear();
  W.SplineSegments.clear();
  const int N = W.PointCount;

  // 1. Private 0-based copies.
  std::vector<Float> Xs(N), Ys(N);
  for (int I = 0; I < N; ++I) {
    Xs[I] = W.DataX[I + 1];
    Ys[I] = W.DataY[I + 1];
  }

  // 2. Sort by X; equal X keep their entered order.
  std::vector<int> Order(N);
  for (int I = 0; I < N; ++I)
    Order[I] = I;
  std::stable_sort(Order.begin(), Order.end(), [&](int L, int R) { return Xs[L] < Xs[R]; });
  {
    std::vector<Float> SortedX(N), SortedY(N);
    for (int I = 0; I < N; ++I) {
      SortedX[I] = Xs[Order[I]];
      SortedY[I] = Ys[Order[I]];
    }
    Xs.swap(SortedX);
    Ys.swap(SortedY);
  }

  // 3. Knots: points within SameX of a knot's first point join it.
  std::vector<TSplineKnot>& Knots = W.SplineKnots;
  Float Reference = 0.0;
  for (int I = 0; I < N; ++I) {
    if (I > 0 && std::fabs(Reference - Xs[I]) <= SameX) {
      Knots.back().Y = CheckFinite(Knots.back().Y + Ys[I]);
      ++Knots.back().Count;
    } else {
      Knots.push_back({Xs[I], Ys[I], 1});
      Reference = Xs[I];
    }
  }
  for (TSplineKnot& Knot : Knots)
    Knot.Y /= Knot.Count;
  const int K = static_cast<int>(Knots.size());
  if (K < 2)
    throw ArithmeticFault(TFaultKind::Invalid, "a spline needs two knots");

  // 4. The cube of every knot must exist: the tables hold cubics in x.
  for (const TSplineKnot& Knot : Knots)
    CheckFinite(Knot.X * Knot.X * Knot.X);

  // 5.-7. The curvatures at the knots, zero at both ends, then each
  //    segment's cubic: equal value, slope and curvature where they join.
  const std::vector<Float> Curvature = NaturalSplineCurvatures(Knots);
  std::vector<TSplineSegment> Segments(K - 1);
  for (int Seg = 0; Seg <= K - 2; ++Seg)
    Segments[Seg] = AbsoluteSegment(Knots[Seg], Knots[Seg + 1], Curvature[Seg], Curvature[Seg + 1]);
  CheckKnotsReproduced(Knots, Segments);

  // 8.
  W.SplineSegments = std::move(Segments);
  return true;
}

bool FitLogitLog()
{
  std::vector<TCurveWarning> Warnings;
  bool Fitted = false;
  try {
    Fitted = FitLogitLogState(Workbench(), Warnings);
  } catch (...) {
    ShowWarnings(Warnings);
    throw;
  }
  ShowWarnings(Warnings);
  return Fitted;
}

bool BuildSpline() { return BuildSplineState(Workbench()); }

}  // namespace Titrelle
