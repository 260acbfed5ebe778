// Weighted fits and fits with fixed parameters of the curve value, against
// SciPy's least_squares on the same points (data/weights_reference.py: a 4PL
// with noise proportional to the response, the weights recomputed from the
// fitted curve until the weighted sum of squares settles).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "workbench/Curve.h"

namespace Titrelle {
namespace {

const std::vector<TCurvePoint> Points = {
    {1000, 2.4360},  {1000, 2.3825},  {400, 1.8962},   {400, 2.3811},   {160, 1.5594},   {160, 1.4475},
    {64, 0.9877},    {64, 0.8696},    {25.6, 0.4971},  {25.6, 0.4177},  {10.24, 0.2157}, {10.24, 0.2141},
    {4.096, 0.1247}, {4.096, 0.1054}, {1.6384, 0.0630}, {1.6384, 0.0809}};

struct TReference {
  const char* Weights;
  Float Theta;
  bool FixA;  // the bottom (A in the reference's form) held at 0.03
  Float B[4], SE[4];
  Float ResidualVariance;
};

// clang-format off
const TReference References[] = {
  {"1/y", 0, false, {0.0466280311361, 1.06714903794, 124.998305339, 2.6875024311}, {0.02023104353, 0.1005635647, 20.09784204, 0.1661167132}, 0.006959624018},
  {"1/y2", 0, false, {0.0466368066465, 1.06728471352, 124.955063978, 2.6871807105}, {0.008930735619, 0.07928938608, 24.21651371, 0.2177895418}, 0.008453427824},
  {"power", 0.7, false, {0.0466608202373, 1.06754701729, 124.884050337, 2.68665609382}, {0.01334996471, 0.0851187065, 20.24234691, 0.1700964846}, 0.006402900859},
  {"1/x", 0, false, {0.0459571034973, 1.06164081728, 126.226979352, 2.6981483554}, {0.01162238244, 0.08396149173, 23.91582297, 0.2279119372}, 6.210550185e-05},
  {"1/x2", 0, false, {0.0458012602381, 1.05807449576, 128.395431075, 2.72234926143}, {0.0107161061, 0.1572581933, 90.71192803, 1.121891379}, 6.575620527e-06},
  {"1/y2", 0, true, {0.03, 0.950317434317, 159.010141268, 2.93371045824}, {0, 0.03994505016, 32.77910393, 0.2589590262}, 0.01007644304},
  {"none", 0, true, {0.03, 1.04486772169, 124.764770443, 2.70320878262}, {0, 0.1124089194, 21.07922549, 0.1609538266}, 0.01109964267},
};
// clang-format on

TCurveOptions FourPL(const TReference& R)
{
  TCurveOptions O;
  O.ModelIndex = 5;
  EXPECT_TRUE(ParseWeights(R.Weights, O.Weights));
  if (R.Weights == std::string("power"))
    O.Weights.Theta = R.Theta;
  if (R.FixA)
    O.Fixed.push_back({FixBottom, 0.03});
  return O;
}

// The 4PL is the same curve with A and D exchanged and B negated; the
// reference's form has B > 0 (A the response at no concentration). Index K
// of the reference in the fit's parameters.
int Canonical(const TCurveState& S, int K)
{
  return S.CurveParams[1] > 0.0 || K == 1 || K == 2 ? K : 3 - K;
}

class WeightedFit : public ::testing::TestWithParam<TReference> {};

TEST_P(WeightedFit, MatchesScipy)
{
  const TReference& R = GetParam();
  const TCurveFit Fit = TCurve::Fit(Points, FourPL(R));
  ASSERT_TRUE(Fit.Ok());
  ASSERT_TRUE(Fit.Warnings.empty());
  const TCurveState& S = Fit.Curve.State();
  ASSERT_TRUE(S.FitHasStatistics);
  for (int K = 0; K < 4; ++K) {
    const int J = Canonical(S, K);
    EXPECT_NEAR(std::fabs(S.CurveParams[J]), R.B[K], 1e-6 * std::fabs(R.B[K])) << "B" << K;
    EXPECT_NEAR(std::sqrt(S.FitCovariance[J][J]), R.SE[K], 1e-5 * R.SE[K] + 1e-12) << "SE of B" << K;
  }
  EXPECT_NEAR(S.FitStats.ResidualVariance, R.ResidualVariance, 1e-6 * R.ResidualVariance);
  EXPECT_EQ(FreeParameterCount(S), R.FixA ? 3 : 4);
  // A fixed parameter has no covariance with any other.
  if (R.FixA) {
    for (int K = 0; K < 4; ++K)
      EXPECT_EQ(S.FitCovariance[Canonical(S, 0)][K], 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Reference, WeightedFit, ::testing::ValuesIn(References),
                         [](const auto& Info) {
                           std::string N = Info.param.Weights;
                           for (char& C : N)
                             if (C == '/')
                               C = '_';
                           return N + (Info.param.FixA ? "_fixed" : "");
                         });

// The variance function the intervals use: f^2 under 1/y2, x under 1/x, 1
// unweighted; the weights the fit kept are its inverse at the points.
TEST(WeightedFit, VarianceFactorFollowsTheWeights)
{
  for (const char* Name : {"1/y2", "1/x", "none"}) {
    SCOPED_TRACE(Name);
    TReference R{Name, 0, false, {}, {}, 0};
    const TCurveFit Fit = TCurve::Fit(Points, FourPL(R));
    ASSERT_TRUE(Fit.Ok());
    const TCurve& C = Fit.Curve;
    Float F = 0.0, V = 0.0;
    ASSERT_TRUE(C.Evaluate(64.0, F));
    ASSERT_TRUE(C.VarianceFactor(64.0, V));
    const Float Expected = Name == std::string("1/y2") ? F * F : Name == std::string("1/x") ? 64.0 : 1.0;
    EXPECT_NEAR(V, Expected, 1e-12 * Expected);
    const TCurveState& S = C.State();
    if (Name == std::string("none")) {
      EXPECT_EQ(S.FitWeights.Size(), 0);
      continue;
    }
    for (int I = 1; I <= S.PointCount; ++I) {
      Float Vi = 0.0;
      ASSERT_TRUE(C.VarianceFactor(S.DataX[I], Vi));
      // The kept weights come from the curve of the round before the last,
      // which the settled sums make indistinguishable.
      EXPECT_NEAR(S.FitWeights[I] * Vi, 1.0, 1e-6);
    }
  }
}

TEST(WeightedFit, RefusedOptions)
{
  struct TCase {
    const char* What;
    int Model;
    const char* Weights;
    std::vector<TFixedParameter> Fixed;
    std::vector<TCurvePoint> Points;
    TCurveError Error;
    int ErrorPoint;
  };
  std::vector<TCurvePoint> WithZero = Points;
  WithZero.insert(WithZero.begin() + 3, {0.0, 0.04});
  const std::vector<TCase> Cases = {
      {"spline with weights", 9, "1/y", {}, Points, TCurveError::NotWeightable, -1},
      {"logit-log with a fixed parameter", 3, "none", {{0, 1.0}}, Points, TCurveError::NotWeightable, -1},
      {"1/x at a zero standard", 5, "1/x", {}, WithZero, TCurveError::WeightUndefined, 3},
      {"1/x2 at a zero standard", 5, "1/x2", {}, WithZero, TCurveError::WeightUndefined, 3},
      {"a 4PL has no fifth parameter", 5, "none", {{4, 1.0}}, Points, TCurveError::NoSuchParameter, 4},
      {"fixed twice", 5, "none", {{1, 1.0}, {1, 2.0}}, Points, TCurveError::NoSuchParameter, 1},
      {"every parameter fixed", 5, "none", {{0, 0.0}, {1, 1.0}, {2, 100.0}, {3, 2.0}}, Points,
       TCurveError::NoSuchParameter, -1},
      {"power without its exponent", 5, "power", {}, Points, TCurveError::NoSuchParameter, -1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TCurveOptions O;
    O.ModelIndex = C.Model;
    ASSERT_TRUE(ParseWeights(C.Weights, O.Weights));
    O.Fixed = C.Fixed;
    const TCurveFit Fit = TCurve::Fit(C.Points, O);
    EXPECT_EQ(Fit.Error, C.Error);
    EXPECT_EQ(Fit.ErrorPoint, C.ErrorPoint);
  }
}

TEST(WeightedFit, WeightNames)
{
  struct TCase {
    const char* Text;
    bool Ok;
    TWeighting Kind;
    Float Theta;  // NaN: to be estimated
  };
  const Float NaN = std::nan("");
  const TCase Cases[] = {{"none", true, TWeighting::None, 0},          {"1/y", true, TWeighting::InverseY, 0},
                         {"1/y2", true, TWeighting::InverseY2, 0},     {"1/x", true, TWeighting::InverseX, 0},
                         {"1/x2", true, TWeighting::InverseX2, 0},     {"power", true, TWeighting::Power, NaN},
                         {"power:0.8", true, TWeighting::Power, 0.8},  {"power:0", true, TWeighting::Power, 0},
                         {"power:", false, {}, 0},                     {"power:-0.5", false, {}, 0},
                         {"power:0.8x", false, {}, 0},                 {"power:nan", false, {}, 0},
                         {"1/Y", false, {}, 0},                        {"", false, {}, 0}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    TCurveWeights W;
    ASSERT_EQ(ParseWeights(C.Text, W), C.Ok);
    if (!C.Ok)
      continue;
    EXPECT_EQ(W.Kind, C.Kind);
    if (std::isnan(C.Theta)) {
      EXPECT_TRUE(std::isnan(W.Theta));
      EXPECT_EQ(WeightsText(W), "power");
    } else {
      EXPECT_EQ(W.Theta, C.Theta);
      EXPECT_EQ(WeightsText(W), C.Text);
    }
  }
}

}  // namespace
}  // namespace Titrelle
