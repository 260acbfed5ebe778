// The fitted curve as a value. A curve is fitted to points with options (the
// model of the list with its option boxes, the column transformations, a
// background) and then holds its parameters, their covariance, the fit's
// statistics and status; it evaluates, inverts and gives derivatives. Every
// fit owns its engine context, so fits on different threads share nothing.
// The calculator's window reaches the same routines through its own state
// (TWorkbenchState is a TCurveState): what a curve gives here is the number
// the window's lists and report show for the same data.
#pragma once

#include <string>
#include <vector>

#include "numeric/matrices.h"
#include "regression/regress.h"

namespace Titrelle {

inline constexpr int SplineModelCode = 100;
inline constexpr int LogitLogModelCode = 101;

struct TSplineKnot {
  Float X = 0.0;
  Float Y = 0.0;  // mean response
  int Count = 0;  // points merged
};

// y = A x^3 + B x^2 + C x + D in absolute x.
struct TSplineSegment {
  Float A = 0.0, B = 0.0, C = 0.0, D = 0.0;
};

// What a fit works on and leaves: the model, the points in the fit's own
// (transformed) scale and the curve. FitStatus is the fit's SolveStatus (0
// for the spline and logit-log). The parameter covariance
// FitCovariance[FitParamLow..FitParamHigh]^2 and FitStats hold only when
// FitHasStatistics: an engine fit that ended with status 0.
struct TCurveState {
  int ModelCode = 0;
  int IterationLimit = 4000;  // of each nonlinear fit
  TVector CurveParams;
  TVector ModelOptions;
  TVector DataX, DataY;  // points at 1..PointCount
  int PointCount = 0;
  std::vector<TSplineKnot> SplineKnots;
  std::vector<TSplineSegment> SplineSegments;
  Float ZeroResponse = 0.0;
  int FitStatus = 0;
  bool FitHasStatistics = false;
  int FitParamLow = 0, FitParamHigh = -1;
  TMatrix FitCovariance;
  TFitStatistics FitStats;
  // A weighted fit: the weights of its points (1..PointCount; empty for an
  // unweighted fit), the variance function they come from and the rounds of
  // reweighting it took. Parameters held at a given value have zero rows and
  // columns in the covariance and are not counted in the degrees of freedom.
  TVector FitWeights;
  int WeightKind = 0;       // a TWeighting
  Float WeightTheta = 0.0;  // the power's exponent
  Float WeightFloor = 0.0;  // the smallest |f| a weight is computed from
  int WeightRounds = 0;
  bool WeightsSettled = true;
  std::vector<int> FixedParams;
};

// The free parameters of a fit with statistics: FitParamLow..FitParamHigh
// less the fixed ones.
int FreeParameterCount(const TCurveState& State);

// A copy that shares no storage with State (vectors are handles).
TCurveState DeepCopy(const TCurveState& State);

// How concentrations and responses map to the fit's scale: the list indexes
// of the X and Y transformations and the background subtracted from every
// response before its transformation.
struct TCurveScale {
  int XTransform = 0;
  int YTransform = 0;
  Float Background = 0.0;
};

// What a fit may report beside its result, in the order it happens.
enum class TCurveWarning {
  NoZeroStandard,      // logit-log without a point at X = 0
  ZeroResponseIsZero,  // logit-log whose response at X = 0 is 0
  NotConverged,        // the nonlinear fit ended below the singular status
  WeightsNotSettled,   // the reweighted sum of squares still changed after the last round
};

// The fit of the curve's model to State's points (1..PointCount, in the fit's
// scale), left in State: the workbench's spline and logit-log, or the
// registry's fit with the options in State.ModelOptions, run on the engine
// records installed on this thread. False after a non-convergence and always
// for logit-log; warnings are appended as they arise. Arithmetic faults pass.
bool FitCurveState(TCurveState& State, std::vector<TCurveWarning>& Warnings);
bool FitLogitLogState(TCurveState& State, std::vector<TCurveWarning>& Warnings);
bool BuildSplineState(TCurveState& State);

// ModelOptions of a list entry with its two option boxes: the degree of the
// polynomials, the constant term and the general form where the entry has them.
TVector EntryOptions(int ListIndex, bool GeneralForm, bool ConstantTerm);

// Y on the curve at X in the fit's scale, with the parameters B in place of
// the curve's own. False after an arithmetic fault; true without touching Y
// for a ModelCode it does not know.
bool EvaluateCurveWith(const TCurveState& State, const TVector& B, Float X, Float& Y);
// The X value(s) at which the curve reaches Y in the fit's scale: X1, and for
// the polynomials also X2, X3 and Count.
bool InvertCurveState(const TCurveState& State, Float& X1, Float& X2, Float& X3, int& Count, Float Y);
bool InvertSplineState(const TCurveState& State, Float Y, Float& X1);

// The concentrations a response gives, as the X-from-Y list calculates them
// (background, Y transformation, logit-log, inversion, X transformation
// undone), in the list's order; a root whose X transformation cannot be
// undone is NaN. False when the list shows "------". Arithmetic faults pass.
bool ConcentrationRoots(const TCurveState& State, const TCurveScale& Scale, Float Response, std::vector<Float>& X);
// The response at a concentration, as the Y-from-X list calculates it.
// Arithmetic faults pass.
bool ResponseAt(const TCurveState& State, const TCurveScale& Scale, Float Concentration, Float& Response);

// r² of the curve on its points as the report shows it; NaN when undefined.
// Arithmetic faults (sums beyond the double range) pass.
Float CurveRSquaredOf(const TCurveState& State);
// The regression report's text; sorts State's points by X, then Y.
// Arithmetic faults pass.
std::string RegressionReportText(TCurveState& State);

// ---------------------------------------------------------------------------
// The curve value

// How the points of a fit are weighted: by the inverse of a variance that
// grows with the fitted response (1/y: variance ~ f, 1/y2: ~ f^2, power:
// ~ |f|^(2 Theta)) or with the concentration (1/x, 1/x2). Weights from the
// response are recomputed from the fitted curve until the weighted sum of
// squares settles.
enum class TWeighting { None, InverseY, InverseY2, InverseX, InverseX2, Power };

struct TCurveWeights {
  TWeighting Kind = TWeighting::None;
  Float Theta = 0.0;  // Power only
  bool operator==(const TCurveWeights&) const = default;
};

// "none", "1/y", "1/y2", "1/x", "1/x2", "power" (with "power:0.8" as text).
std::string WeightingName(TWeighting Kind);
std::string WeightsText(const TCurveWeights& Weights);
// Reads a name as above; "power" alone leaves Theta NaN (to be estimated).
bool ParseWeights(const std::string& Text, TCurveWeights& Weights);

// A parameter held at a value during the fit: its index in the model's
// parameter vector, or the curve's bottom or top (the lower or higher of its
// two asymptote parameters in the unweighted fit of every parameter).
inline constexpr int FixBottom = -1, FixTop = -2;
struct TFixedParameter {
  int Index = 0;
  Float Value = 0.0;
  bool operator==(const TFixedParameter&) const = default;
};

struct TCurveOptions {
  int ModelIndex = 5;  // the model list: 0 linear ... 5 4PL ... 9 spline
  bool GeneralForm = false;
  bool ConstantTerm = true;
  TCurveScale Scale;
  // The estimate margins of the logistic curves' starting values.
  Float UpperMargin = 0.05, LowerMargin = 0.05;
  // Iterations of each nonlinear fit before it counts as not converged.
  int IterationLimit = 4000;
  // Weights and fixed parameters serve the registry's models only (not the
  // spline nor logit-log).
  TCurveWeights Weights;
  std::vector<TFixedParameter> Fixed;
};

// A measured point: concentration and response.
struct TCurvePoint {
  Float X = 0.0;
  Float Y = 0.0;
};

enum class TCurveError {
  None,
  NoSuchModel,    // the list index names no model
  TooFewPoints,   // fewer than two points
  XTransform,     // the X transformation fails at ErrorPoint
  YTransform,     // the Y transformation (after the background) fails at ErrorPoint
  XNotANumber,    // the row ErrorPoint has no number for X
  YNotANumber,    // nor for Y
  Arithmetic,     // the fit ran into an arithmetic fault
  OutOfMemory,    // storage for the fit could not be had
  NotWeightable,  // weights or fixed parameters asked of the spline or logit-log
  WeightUndefined,  // a 1/x weight at the point ErrorPoint, whose concentration is not above 0
  // A fixed parameter the model does not have (ErrorPoint its index), fixed
  // twice or to no number; every parameter fixed; a power weight without
  // its exponent.
  NoSuchParameter,
};

// A row of values as a sheet holds it: each a number or none (a cell
// without a number), and whether the row is left out.
struct TPointRow {
  Float X = 0.0, Y = 0.0;
  bool XValid = true, YValid = true;
  bool Excluded = false;
};

// The rows' points into State (DataX, DataY at 1..PointCount) in the fit's
// scale, row by row: X transformed, Y less the background and transformed,
// then a row without a number is an error, X before Y. Fewer than two rows,
// or fewer than two rows not left out, are too few. Returns the first error
// with Index the row's index (the points read so far stay); arithmetic
// faults pass.
TCurveError ReadPointRows(const std::vector<TPointRow>& Rows, const TCurveScale& Scale, TCurveState& State,
                          int& Index);

struct TCurveFit;

class TCurve {
public:
  TCurve() = default;
  TCurve(const TCurve& Other);
  TCurve& operator=(const TCurve& Other);
  TCurve(TCurve&&) = default;
  TCurve& operator=(TCurve&&) = default;

  const TCurveOptions& Options() const { return Opts; }
  // Model, parameters, covariance, statistics and the points in the fit's scale.
  const TCurveState& State() const { return Fitted; }
  int Status() const { return Fitted.FitStatus; }
  bool HasStatistics() const { return Fitted.FitHasStatistics; }
  // False after the nonlinear fit's non-convergence (the curve is the one it left).
  bool Converged() const { return Fitted.FitStatus >= SolveSingular; }

  // In the fit's scale.
  bool Evaluate(Float X, Float& Y) const { return EvaluateCurveWith(Fitted, Fitted.CurveParams, X, Y); }
  // dY/dX by a central difference of relative step DifferenceStep.
  bool Slope(Float X, Float& Dy) const;
  // dY/dB[K] for K = FitParamLow..FitParamHigh (G has FitParamHigh + 1
  // elements, zero below FitParamLow), by central differences.
  bool ParameterGradient(Float X, std::vector<Float>& G) const;

  // In concentration and response units. Concentrations: every root, in the
  // X-from-Y list's order. Never throws.
  bool Response(Float Concentration, Float& Response) const;
  bool Concentrations(Float Response, std::vector<Float>& X) const;
  // The finite roots that lie in [Low, High].
  std::vector<Float> ConcentrationsIn(Float Response, Float Low, Float High) const;

  // The report's r² (NaN when undefined) and the report's text ("" after an
  // arithmetic fault).
  Float ReportRSquared() const;
  std::string ReportText() const;

  // The variance function of the weights at X in the fit's scale: the
  // variance of a response there is s^2 times it; 1 for an unweighted fit.
  bool VarianceFactor(Float X, Float& V) const;

  // Relative step of the central differences: about the cube root of the
  // machine epsilon, the best step for a central difference.
  static constexpr Float DifferenceStep = 6e-6;

  // Fits the model of Options to the points in their order, in an engine
  // context of its own.
  static TCurveFit Fit(const std::vector<TCurvePoint>& Points, const TCurveOptions& Options);
  // The same from rows as a sheet holds them (ReadPointRows); ErrorPoint
  // is then a row's index.
  static TCurveFit FitRows(const std::vector<TPointRow>& Rows, const TCurveOptions& Options);

private:
  TCurveOptions Opts;
  TCurveState Fitted;
};

struct TCurveFit {
  TCurveError Error = TCurveError::None;
  int ErrorPoint = -1;  // index of the point or row the error is about
  std::vector<TCurveWarning> Warnings;
  TCurve Curve;  // holds the fit when Error is None
  bool Ok() const { return Error == TCurveError::None; }
};

}  // namespace Titrelle
