// NIST StRD reference datasets fitted through the engine: the linear ones
// against their certified parameters and standard errors, the nonlinear ones
// from each certified start against the certified residual sum of squares
// and parameters. Agreement is counted in significant digits, the log
// relative error -log10(|estimate - certified| / |certified|).
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "TestData.h"
#include "regression/regress.h"

namespace Titrelle {
namespace {

struct TDataset {
  TVector Y;
  std::vector<TVector> Columns;  // the X columns, observations at 1..N
  int N = 0;
};

TDataset ReadDataset(const std::string& Name)
{
  TDataset D;
  const auto Rows = Testing::ReadCsvRows(std::string(TITRELLE_NIST_DIR) + "/" + Name + ".csv");
  D.N = static_cast<int>(Rows.size());
  const std::size_t Fields = Rows.empty() ? 0 : Rows[0].Fields.size();
  D.Columns.resize(Fields - 1);
  for (TVector& C : D.Columns)
    AllocVector(C, D.N);
  AllocVector(D.Y, D.N);
  for (int I = 1; I <= D.N; ++I) {
    const auto& Row = Rows[I - 1];
    for (std::size_t J = 0; J + 1 < Fields; ++J)
      D.Columns[J][I] = Row.Number(J);
    D.Y[I] = Row.Number(Fields - 1);
  }
  return D;
}

// Certified values of one dataset: estimates and standard errors in NIST's
// order, the residual sum of squares and the starting vectors.
struct TCertified {
  std::vector<Float> Estimates, StdErrors, Start1, Start2;
  Float Rss = 0.0;
};

TCertified ReadCertified(const std::string& Name)
{
  TCertified C;
  for (const auto& Row : Testing::ReadCsvRows(std::string(TITRELLE_NIST_DIR) + "/certified.csv")) {
    if (Row.Text(0) != Name)
      continue;
    const std::string& Kind = Row.Text(1);
    if (Kind == "estimate") {
      C.Estimates.push_back(Row.Number(3));
      C.StdErrors.push_back(Row.Number(4));
    } else if (Kind == "rss") {
      C.Rss = Row.Number(3);
    } else if (Kind == "start1") {
      C.Start1.push_back(Row.Number(3));
    } else if (Kind == "start2") {
      C.Start2.push_back(Row.Number(3));
    }
  }
  return C;
}

Float Digits(Float Estimate, Float Certified)
{
  if (Estimate == Certified)
    return 16.0;
  return -std::log10(std::fabs(Estimate - Certified) / std::fabs(Certified));
}

// ---------------------------------------------------------------------------
// Linear datasets

enum class TLinearKind { StraightLine, NoIntercept, Polynomial, Multiple };

struct TLinearCase {
  const char* Name;
  TLinearKind Kind;
  int Degree;       // polynomial degree
  Float MinDigits;  // agreement required for estimates and standard errors
};

class NistLinear : public testing::TestWithParam<TLinearCase> {};

TEST_P(NistLinear, CertifiedEstimatesAndStandardErrors)
{
  const TLinearCase& C = GetParam();
  const TDataset D = ReadDataset(C.Name);
  const TCertified Cert = ReadCertified(C.Name);
  ASSERT_GT(D.N, 0);
  const int P = static_cast<int>(Cert.Estimates.size());
  const int Lb = C.Kind == TLinearKind::NoIntercept ? 1 : 0;
  const int Ub = Lb + P - 1;

  TVector B, Ycalc;
  TMatrix V;
  AllocVector(B, Ub);
  AllocMatrix(V, Ub, Ub);
  AllocVector(Ycalc, D.N);
  int Status = SolveOk;
  TMatrix U;
  switch (C.Kind) {
  case TLinearKind::StraightLine:
    Status = FitStraightLine(D.Columns[0], D.Y, D.N, B, V);
    break;
  case TLinearKind::Polynomial:
    Status = FitPolynomial(D.Columns[0], D.Y, D.N, C.Degree, B, V);
    break;
  case TLinearKind::NoIntercept:
  case TLinearKind::Multiple: {
    const int VarCount = static_cast<int>(D.Columns.size());
    AllocMatrix(U, VarCount, D.N);
    for (int J = 1; J <= VarCount; ++J)
      for (int I = 1; I <= D.N; ++I)
        U[J][I] = D.Columns[J - 1][I];
    Status = FitMultipleLinear(U, D.Y, D.N, VarCount, C.Kind == TLinearKind::Multiple, B, V);
    break;
  }
  }
  ASSERT_EQ(Status, SolveOk);

  // Fitted values and the statistics, which scale V into the covariance.
  for (int I = 1; I <= D.N; ++I) {
    Float Y = B[Lb];
    for (int K = Lb + 1; K <= Ub; ++K)
      Y += B[K] * (C.Kind == TLinearKind::Polynomial ? std::pow(D.Columns[0][I], K) : D.Columns[K - 1][I]);
    if (C.Kind == TLinearKind::NoIntercept)
      Y = B[1] * D.Columns[0][I];
    Ycalc[I] = Y;
  }
  TFitStatistics Stats;
  ComputeFitStatistics(D.Y, Ycalc, D.N, Lb, Ub, V, Stats);

  for (int K = 0; K < P; ++K) {
    const Float Estimate = B[Lb + K];
    const Float StdError = std::sqrt(V[Lb + K][Lb + K]);
    EXPECT_GE(Digits(Estimate, Cert.Estimates[K]), C.MinDigits)
      << "B" << K << " = " << Estimate << ", certified " << Cert.Estimates[K];
    if (Cert.StdErrors[K] == 0.0) {
      // An exact fit: the standard errors vanish up to rounding of the
      // residuals, relative to the size of the responses.
      EXPECT_LT(StdError, 1e-8) << "s(B" << K << ")";
    } else {
      EXPECT_GE(Digits(StdError, Cert.StdErrors[K]), C.MinDigits)
        << "s(B" << K << ") = " << StdError << ", certified " << Cert.StdErrors[K];
    }
  }
}

// At least 7 significant digits on every linear set.
INSTANTIATE_TEST_SUITE_P(Datasets, NistLinear,
                         testing::Values(TLinearCase{"Norris", TLinearKind::StraightLine, 1, 7},
                                         TLinearCase{"NoInt1", TLinearKind::NoIntercept, 1, 7},
                                         TLinearCase{"Pontius", TLinearKind::Polynomial, 2, 7},
                                         TLinearCase{"Wampler1", TLinearKind::Polynomial, 5, 7},
                                         TLinearCase{"Longley", TLinearKind::Multiple, 6, 7}),
                         [](const testing::TestParamInfo<TLinearCase>& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------
// Nonlinear datasets, with the models written out here (parameters b1..bk
// at B[1..k]).

Float Misra1a(Float X, const TVector& B) { return B[1] * (1.0 - PlainExp(-B[2] * X)); }

void Misra1aDerivatives(ModelFunction, Float X, Float, const TVector& B, const TVector& D)
{
  const Float E = PlainExp(-B[2] * X);
  D[1] = 1.0 - E;
  D[2] = B[1] * X * E;
}

Float Rat42(Float X, const TVector& B) { return CheckedDivide(B[1], 1.0 + PlainExp(B[2] - B[3] * X)); }

void Rat42Derivatives(ModelFunction, Float X, Float, const TVector& B, const TVector& D)
{
  const Float E = PlainExp(B[2] - B[3] * X);
  const Float Q = 1.0 + E;
  D[1] = 1.0 / Q;
  D[2] = -B[1] * E / (Q * Q);
  D[3] = B[1] * X * E / (Q * Q);
}

Float Thurber(Float X, const TVector& B)
{
  const Float Num = B[1] + X * (B[2] + X * (B[3] + X * B[4]));
  const Float Den = 1.0 + X * (B[5] + X * (B[6] + X * B[7]));
  return CheckedDivide(Num, Den);
}

void ThurberDerivatives(ModelFunction, Float X, Float Y, const TVector& B, const TVector& D)
{
  const Float Den = 1.0 + X * (B[5] + X * (B[6] + X * B[7]));
  Float Power = 1.0;
  for (int K = 1; K <= 4; ++K) {
    D[K] = Power / Den;
    Power *= X;
  }
  Power = X;
  for (int K = 5; K <= 7; ++K) {
    D[K] = -Y * Power / Den;
    Power *= X;
  }
}

struct TNonlinearCase {
  const char* Name;
  ModelFunction Model;
  ModelDerivativeProc Derivatives;
  int Start;             // 1 or 2: NIST's first or second starting vector
  const char* Failure;   // why the method does not converge from here, or nullptr
  Float Tol = 1e-8;      // the minimiser's step tolerance
  Float MinDigits = 6.0; // digits required of the RSS and every estimate
};

void PrintTo(const TNonlinearCase& C, std::ostream* Os) { *Os << C.Name << " from start " << C.Start << ", tol " << C.Tol; }

class NistNonlinear : public testing::TestWithParam<TNonlinearCase> {};

TEST_P(NistNonlinear, CertifiedResidualSumOfSquaresAndEstimates)
{
  const TNonlinearCase& C = GetParam();
  const TDataset D = ReadDataset(C.Name);
  const TCertified Cert = ReadCertified(C.Name);
  const int P = static_cast<int>(Cert.Estimates.size());
  TVector B, Bmin, Bmax;
  TMatrix V;
  AllocVector(B, P);
  AllocVector(Bmin, P);
  AllocVector(Bmax, P);
  AllocMatrix(V, P, P);
  const std::vector<Float>& Start = C.Start == 1 ? Cert.Start1 : Cert.Start2;
  ASSERT_EQ(static_cast<int>(Start.size()), P);
  for (int K = 1; K <= P; ++K) {
    B[K] = Start[K - 1];
    Bmin[K] = -1e6;
    Bmax[K] = 1e6;
  }

  // The step tolerance sets how far the last damped pass is from the minimum
  // before the final Gauss-Newton step; 1e-8 leaves the ill-conditioned
  // Thurber model well inside 6 digits (at 1e-3 its parameters keep only
  // about 4).
  const int Status = FitNonlinear(C.Model, C.Derivatives, D.Columns[0], D.Y, D.N, 1, P, 4000, C.Tol, B, Bmin, Bmax, V);
  if (C.Failure != nullptr) {
    // A known failure stays visible: it must still fail as described.
    EXPECT_NE(Status, SolveOk) << C.Failure;
    GTEST_SKIP() << C.Failure;
  }
  ASSERT_EQ(Status, SolveOk);

  Float Rss = 0.0;
  for (int I = 1; I <= D.N; ++I) {
    const Float R = D.Y[I] - C.Model(D.Columns[0][I], B);
    Rss += R * R;
  }
  EXPECT_GE(Digits(Rss, Cert.Rss), C.MinDigits) << "RSS " << Rss << ", certified " << Cert.Rss;
  for (int K = 1; K <= P; ++K)
    EXPECT_GE(Digits(B[K], Cert.Estimates[K - 1]), C.MinDigits)
      << "b" << K << " = " << B[K] << ", certified " << Cert.Estimates[K - 1];
}

INSTANTIATE_TEST_SUITE_P(Datasets, NistNonlinear,
                         testing::Values(TNonlinearCase{"Misra1a", Misra1a, Misra1aDerivatives, 1, nullptr},
                                         TNonlinearCase{"Misra1a", Misra1a, Misra1aDerivatives, 2, nullptr},
                                         TNonlinearCase{"Rat42", Rat42, Rat42Derivatives, 1, nullptr},
                                         TNonlinearCase{"Rat42", Rat42, Rat42Derivatives, 2, nullptr},
                                         TNonlinearCase{"Thurber", Thurber, ThurberDerivatives, 1, nullptr},
                                         TNonlinearCase{"Thurber", Thurber, ThurberDerivatives, 2, nullptr},
                                         // At the workbench's step tolerance 1e-3 the final
                                         // Gauss-Newton step, built from the model values at its
                                         // own point, carries the two smooth sets far beyond the
                                         // tolerance's 3 digits.
                                         TNonlinearCase{"Misra1a", Misra1a, Misra1aDerivatives, 1, nullptr, 1e-3, 9.0},
                                         TNonlinearCase{"Rat42", Rat42, Rat42Derivatives, 1, nullptr, 1e-3, 7.0}),
                         [](const testing::TestParamInfo<TNonlinearCase>& Info) {
                           return std::string(Info.param.Name) + "Start" + std::to_string(Info.param.Start) +
                                  (Info.param.Tol == 1e-8 ? "" : "WorkbenchTolerance");
                         });

}  // namespace
}  // namespace Titrelle
