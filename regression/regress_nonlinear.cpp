// The nonlinear least-squares driver, its objectives and derivative
// procedures, and the Metropolis-Hastings simulation of a fit.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "numeric/randnum.h"
#include "optimisation/mcmc.h"
#include "optimisation/simopt.h"
#include "regression/RegressionState.h"
#include "regression/regress.h"

namespace Titrelle {

// Fits a model to data by nonlinear least squares. NonlinearFitCore copies the data, bounds and
// model into the current record's fit context, then hands the sum-of-squares objective and its
// gradient or Gauss-Newton procedure to the minimiser chosen by OptimizerCode. The objectives fill
// CalculatedY while summing and the derivative procedures read those values back, so each gradient
// or matrix call must follow an objective evaluation at the same B. After a simplex or annealing
// run the inverse matrix is rebuilt at the fit; the Metropolis choice samples the parameters
// instead and may save the sample to a text file.
thread_local constinit std::uint8_t OptimizerCode = OptimizerMarquardt;
thread_local std::string SampleFileName;

namespace {

// Every fit procedure reaches its data through this, so the context in use is whatever the current
// regression record holds at the moment of the call.
TFitContext& CurrentFitContext() { return RegressionState().Fit; }

// Bounds are inclusive over the stored parameter range: a value equal to its limit is inside, and
// a NaN parameter is not reported outside since every comparison with it is false.
bool OutsideBounds(const TFitContext& Context, const TVector& B)
{
  for (int K = Context.FirstParameter; K <= Context.LastParameter; ++K)
    if (B[K] < Context.ParameterLower[K] || B[K] > Context.ParameterUpper[K])
      return true;
  return false;
}

// The sum of squares stops early once it passes the penalty or is not a
// number: such points are only steered away from.
Float SumOfSquares(bool Weighted, const TVector& B)
{
  // An out-of-bounds vector gets the penalty before the model runs, so CalculatedY then still
  // holds the previous evaluation's values.
  TFitContext& Context = CurrentFitContext();

  // 1.
  if (OutsideBounds(Context, B))
    return PenaltyValue;
  // 2.
  Float S = 0.0;
  // On an early stop only the observations up to the one that crossed the penalty get new model
  // values; the later ones keep older values.
  for (int I = FirstObservation; I <= Context.LastObservation; ++I) {
    Context.CalculatedY[I] = Context.ActiveModel(Context.ObservedX[I], B);
    const Float R = Context.ObservedY[I] - Context.CalculatedY[I];
    S = S + (Weighted ? Context.ObservationWeights[I] * R * R : R * R);
    if (S > PenaltyValue || std::isnan(S))
      break;
  }
  // 3.
  if (S > PenaltyValue || std::isnan(S))
    return PenaltyValue;
  // Any sum above the penalty, or NaN, has already come back as exactly PenaltyValue: a sum
  // reaching 2e30 returns 1e30, so minimisers see a single ceiling.
  return S;
}

// Accumulates G = -J^T W R and, when H is given, the upper triangle of
// J^T W J from the model values left by the last objective evaluation.
void AccumulateGaussNewton(bool Weighted, const TVector& B, int Lb, int Ub, const TVector& G, const TMatrix* H)
{
  TFitContext& Context = CurrentFitContext();
  // The derivative work vector is reset through Ub, while G and the upper triangle of H are
  // cleared over Lb..Ub only.
  ZeroVector(Context.Derivatives, Ub);
  const TVector& D = Context.Derivatives;
  for (int K = Lb; K <= Ub; ++K) {
    G[K] = 0.0;
    if (H != nullptr)
      for (int M = K; M <= Ub; ++M)
        (*H)[K][M] = 0.0;
  }
  // The residual uses CalculatedY, so the last objective call must have been at this same B; that
  // model value is also passed as Y, which NumericDerivatives takes as its base point.
  for (int I = FirstObservation; I <= Context.LastObservation; ++I) {
    const Float R = Context.ObservedY[I] - Context.CalculatedY[I];
    Context.ActiveDerivatives(Context.ActiveModel, Context.ObservedX[I], Context.CalculatedY[I], B, D);
    // Unweighted fits use weight 1 and never read ObservationWeights.
    const Float W = Weighted ? Context.ObservationWeights[I] : 1.0;
    for (int K = Lb; K <= Ub; ++K) {
      G[K] = G[K] - W * D[K] * R;
      if (H != nullptr) {
        const TVector& Row = (*H)[K];
        for (int M = K; M <= Ub; ++M)
          Row[M] = Row[M] + W * D[K] * D[M];
      }
    }
  }
}

// S = sum w (y - f)^2 has gradient -2 sum w R df/dB, twice the accumulated G, which is what the
// BFGS minimiser receives.
void Gradient(bool Weighted, const TVector& B, int Lb, int Ub, const TVector& G)
{
  AccumulateGaussNewton(Weighted, B, Lb, Ub, G, nullptr);
  for (int K = Lb; K <= Ub; ++K)
    G[K] = 2.0 * G[K];
}

// Unlike Gradient, G stays -J^T W R, half the true gradient, matching J^T W J, which stands for
// half the Hessian; the lower triangle is mirrored from the upper so H is symmetric.
void GaussNewton(bool Weighted, const TVector& B, int Lb, int Ub, const TVector& G, const TMatrix& H)
{
  AccumulateGaussNewton(Weighted, B, Lb, Ub, G, &H);
  for (int K = Lb; K <= Ub; ++K)
    for (int M = K + 1; M <= Ub; ++M)
      H[M][K] = H[K][M];
}

int NonlinearFitCore(ModelFunction Func, ModelDerivativeProc Deriv, bool Weighted, const TVector& X,
                     const TVector& Y, const TVector& W, int N, int Lb, int Ub, int MaxIter, Float Tol,
                     const TVector& B, const TVector& Bmin, const TVector& Bmax, const TMatrix& V)
{
  // 1.
  StoreFitContext(Func, Deriv, Weighted, X, Y, W, N, Lb, Ub, Bmin, Bmax);

  // 2.
  const ObjectiveFunction Objective = Weighted ? WeightedResidualSumOfSquares : ResidualSumOfSquares;
  const GradientProc GradientOf = Weighted ? WeightedResidualGradient : ResidualGradient;
  const HessianGradientProc GaussNewtonOf = Weighted ? WeightedGaussNewtonSystem : GaussNewtonSystem;

  // 3.
  Float FMin = 0.0;
  int Status = SolveOk;
  // Marquardt and BFGS fill V themselves and the simulation returns its sample covariance in V;
  // simplex and annealing only move B. Only annealing and the simulation get the bounds directly,
  // the others meet them through the penalty.
  switch (OptimizerCode) {
  case OptimizerMarquardt:
    Status = MinimiseMarquardt(Objective, GaussNewtonOf, B, Lb, Ub, MaxIter, Tol, FMin, V);
    break;
  case OptimizerSimplex:
    Status = MinimiseSimplex(Objective, B, Lb, Ub, MaxIter, Tol, FMin);
    break;
  case OptimizerBfgs:
    Status = MinimiseBfgs(Objective, GradientOf, B, Lb, Ub, MaxIter, Tol, FMin, V);
    break;
  case OptimizerAnnealing:
    Status = MinimiseAnnealing(Objective, B, Bmin, Bmax, Lb, Ub, MaxIter, Tol, FMin);
    break;
  case OptimizerMetropolis:
    Status = SimulateFit(Objective, B, Bmin, Bmax, Lb, Ub, FMin, V);
    break;
  // An unknown code leaves B and V as they were and returns SolveOk.
  default:
    break;
  }

  // 4. Simplex and annealing produce no matrix: build the Gauss-Newton matrix
  // at B. The objective is evaluated at B first so that the model values the
  // derivatives reuse belong to B and not to the last trial point.
  if ((OptimizerCode == OptimizerSimplex || OptimizerCode == OptimizerAnnealing) && Status == SolveOk) {
    TVector G;
    TMatrix H;
    AllocVector(G, Ub);
    AllocMatrix(H, Ub, Ub);
    Objective(B);
    GaussNewtonOf(Objective, B, Lb, Ub, G, H);
    // A singular Gauss-Newton matrix turns a successful search into SolveSingular while B keeps
    // the minimiser's result.
    if (InvertMatrix(H, Lb, Ub, V) != SolveOk)
      Status = SolveSingular;
  }

  // 5.
  return Status;
}

}  // namespace

const TFitContext& FitContext() { return CurrentFitContext(); }

void StoreFitContext(ModelFunction Func, ModelDerivativeProc Deriv, bool Weighted, const TVector& X,
                     const TVector& Y, const TVector& W, int N, int Lb, int Ub, const TVector& Bmin,
                     const TVector& Bmax)
{
  TFitContext& Context = CurrentFitContext();
  // Vectors are sized up to N and Ub and filled from FirstObservation and Lb, the ranges the
  // objectives and derivatives loop over.
  Context.LastObservation = N;
  AllocVector(Context.ObservedX, N);
  AllocVector(Context.ObservedY, N);
  AllocVector(Context.CalculatedY, N);
  CopyVectorRange(Context.ObservedX, X, FirstObservation, N);
  CopyVectorRange(Context.ObservedY, Y, FirstObservation, N);
  // Only weighted fits replace the weights, so after an unweighted fit ObservationWeights may
  // still hold an earlier weighted fit's values.
  if (Weighted) {
    AllocVector(Context.ObservationWeights, N);
    CopyVectorRange(Context.ObservationWeights, W, FirstObservation, N);
  }
  AllocVector(Context.ParameterLower, Ub);
  AllocVector(Context.ParameterUpper, Ub);
  CopyVectorRange(Context.ParameterLower, Bmin, Lb, Ub);
  CopyVectorRange(Context.ParameterUpper, Bmax, Lb, Ub);
  Context.FirstParameter = Lb;
  Context.LastParameter = Ub;
  Context.ActiveModel = Func;
  Context.ActiveDerivatives = Deriv;
}

Float ResidualSumOfSquares(const TVector& B) { return SumOfSquares(false, B); }

Float WeightedResidualSumOfSquares(const TVector& B) { return SumOfSquares(true, B); }

// The objective argument is not used; the model values come from the fit context.
void ResidualGradient(ObjectiveFunction, const TVector& B, int Lb, int Ub, const TVector& G)
{
  Gradient(false, B, Lb, Ub, G);
}

void WeightedResidualGradient(ObjectiveFunction, const TVector& B, int Lb, int Ub, const TVector& G)
{
  Gradient(true, B, Lb, Ub, G);
}

void GaussNewtonSystem(ObjectiveFunction, const TVector& B, int Lb, int Ub, const TVector& G, const TMatrix& H)
{
  GaussNewton(false, B, Lb, Ub, G, H);
}

void WeightedGaussNewtonSystem(ObjectiveFunction, const TVector& B, int Lb, int Ub, const TVector& G,
                               const TMatrix& H)
{
  GaussNewton(true, B, Lb, Ub, G, H);
}

int FitNonlinear(ModelFunction Func, ModelDerivativeProc Deriv, const TVector& X, const TVector& Y, int N, int Lb,
                 int Ub, int MaxIter, Float Tol, const TVector& B, const TVector& Bmin, const TVector& Bmax,
                 const TMatrix& V)
{
  return NonlinearFitCore(Func, Deriv, false, X, Y, TVector(), N, Lb, Ub, MaxIter, Tol, B, Bmin, Bmax, V);
}

int FitNonlinearWeighted(ModelFunction Func, ModelDerivativeProc Deriv, const TVector& X, const TVector& Y,
                         const TVector& W, int N, int Lb, int Ub, int MaxIter, Float Tol, const TVector& B,
                         const TVector& Bmin, const TVector& Bmax, const TMatrix& V)
{
  return NonlinearFitCore(Func, Deriv, true, X, Y, W, N, Lb, Ub, MaxIter, Tol, B, Bmin, Bmax, V);
}

// The parameter range comes from the fit context, not the caller. B is changed one parameter at a
// time and restored, so it ends as it came; for B[K] = 4 the step is 4 Eta and D[K] is (f(X, B') -
// Y) / (4 Eta), with Y taken as f(X, B).
void NumericDerivatives(ModelFunction Func, Float X, Float Y, const TVector& B, const TVector& D)
{
  const TFitContext& Context = CurrentFitContext();
  const Float Eta = std::sqrt(MachineEpsilon);
  for (int K = Context.FirstParameter; K <= Context.LastParameter; ++K) {
    const Float Saved = B[K];
    // A relative step; a parameter at 0 takes the absolute step Eta instead
    // of a zero one.
    B[K] = Saved != 0.0 ? Saved + Eta * std::fabs(Saved) : Eta;
    // The divisor is the step actually taken after rounding, B[K] - Saved, not the nominal one.
    D[K] = CheckedDivide(Func(X, B) - Y, B[K] - Saved);
    B[K] = Saved;
  }
}

// ---------------------------------------------------------------------------
// Simulation of a fit

int SimulateFit(ObjectiveFunction Func, const TVector& X, const TVector& Xmin, const TVector& Xmax, int Lb, int Ub,
                Float& FMin, const TMatrix& V)
{
  // 1.
  TMatrix Samples;
  // One row per parameter up to Ub, one column per saved point; WriteSampleFile reads the same
  // layout.
  AllocMatrix(Samples, Ub, MetropolisSaved);

  // 2. A random start inside the bounds.
  for (int I = Lb; I <= Ub; ++I)
    X[I] = Xmin[I] + RandomUniform() * (Xmax[I] - Xmin[I]);

  // 3. Proposal covariance: a sixth of each range as standard deviation.
  for (int I = Lb; I <= Ub; ++I)
    for (int J = Lb; J <= Ub; ++J) {
      // For a range 0..12 Sd is 2 and the variance 4; off-diagonal terms are zero.
      const Float Sd = (Xmax[I] - Xmin[I]) / 6.0;
      V[I][J] = I == J ? Sd * Sd : 0.0;
    }

  // 4. X is both the chain's point and the best-point output; on return it
  // holds the mean of the last cycle's saved points.
  const int Status = SampleMetropolis(Func, X, V, 2.0, Lb, Ub, Samples, X, FMin);

  // 5.
  if (Status == SolveOk && !SampleFileName.empty())
    WriteSampleFile(Samples, Lb, Ub);

  // 6.
  return Status;
}

void WriteSampleFile(const TMatrix& Samples, int Lb, int Ub)
{
  // A write failure throws rather than changing the status, so a successful simulation can still
  // end in an exception from here.
  std::FILE* File = std::fopen(SampleFileName.c_str(), "w");
  if (File == nullptr)
    throw std::runtime_error("cannot create the sample file " + SampleFileName);
  // Each write runs only while Ok holds, so the first failure stops further output.
  bool Ok = std::fputs("Simulation (Metropolis-Hastings)\n", File) >= 0;
  Ok = Ok && std::fputs(" Iter", File) >= 0;
  for (int I = Lb; I <= Ub && Ok; ++I)
    Ok = std::fprintf(File, "%14s%d", "b", I) >= 0;
  Ok = Ok && std::fputc('\n', File) != EOF;
  for (int C = 1; C <= MetropolisSaved && Ok; ++C) {
    // Each row holds the saved point's number in 5 characters, then each parameter as a space and
    // a 14-wide value with 6 decimals.
    Ok = std::fprintf(File, "%5d", C) >= 0;
    for (int I = Lb; I <= Ub && Ok; ++I)
      Ok = std::fprintf(File, " %14.6f", Samples[I][C]) >= 0;
    Ok = Ok && std::fputc('\n', File) != EOF;
  }
  // fclose is first in the expression so the file is closed even after a failed write, and a
  // failed close also counts as a failure.
  Ok = std::fclose(File) == 0 && Ok;
  if (!Ok)
    throw std::runtime_error("cannot write the sample file " + SampleFileName);
}

}  // namespace Titrelle
