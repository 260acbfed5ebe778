// Weighted curves and parameters held at a value in the plate's analysis:
// what the standards' replicates advise, against SciPy on the example plate
// and at the advice's decision limits; fixed parameters against SciPy; the
// messages for weights and fixed parameters that cannot be used.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AssayTestSupport.h"
#include "assay/Assay.h"
#include "assay/Export.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

using Testing::FindSample;
using Testing::TBuiltPlate;
using Testing::TrueResponse;

class WeightingTest : public testing::Test {
protected:
  void SetUp() override
  {
    InitModels();
    ResetWorkbench();
  }

  static TAssayResults Analyse(const TAssayInput& In)
  {
    TAssayResults R;
    std::string Error;
    EXPECT_TRUE(AnalysePlate(In, R, Error)) << Error;
    return R;
  }

  static std::string Refused(const TAssayInput& In)
  {
    TAssayResults R;
    std::string Error;
    EXPECT_FALSE(AnalysePlate(In, R, Error));
    return Error;
  }
};

// The example plate's standards: the slope of ln SD on ln mean over its 8
// duplicated levels, and the correlation of the residuals' size with the
// fitted response, unweighted and by 1/y2, from scipy.stats.linregress and
// pearsonr (fitted responses from the reference parameters of
// data/reference.csv).
TEST_F(WeightingTest, ReplicateAdviceOnTheExamplePlateAgreesWithScipy)
{
  const TAssayResults Plain = Analyse(Testing::ExampleInput());
  const TWeightAdvice& A = Plain.Curve.Advice;
  EXPECT_EQ(A.Levels, 8);
  EXPECT_NEAR(A.Theta, 0.9381970604609543, 1e-12);
  EXPECT_NEAR(A.ThetaSE, 0.2039111491235622, 1e-12);
  EXPECT_NEAR(A.ThetaLow, 0.43924445356978264, 1e-9);
  EXPECT_NEAR(A.ThetaHigh, 1.437149667352126, 1e-9);
  EXPECT_EQ(A.Suggested, "1/y2");
  EXPECT_NEAR(A.TrendCorrelation, 0.701837560474503, 1e-4);
  EXPECT_NEAR(A.TrendP, 0.002441694833426951, 1e-3 * 0.0024);
  EXPECT_TRUE(A.ResidualsGrow);
  EXPECT_NE(WeightAdviceText(Plain.Curve).find("SD ~ mean^0.94 (95 % CI 0.44 to 1.44, 8 levels): 1/y2 suggested; "
                                               "the residuals grow with the response"),
            std::string::npos)
      << WeightAdviceText(Plain.Curve);

  TAssayInput In = Testing::ExampleInput();
  ASSERT_TRUE(ParseWeights("1/y2", In.Options.Weights));
  const TAssayResults Weighted = Analyse(In);
  EXPECT_NEAR(Weighted.Curve.Advice.TrendCorrelation, -0.02789030449171894, 1e-4);
  EXPECT_NEAR(Weighted.Curve.Advice.TrendP, 0.9183355116142418, 1e-3);
  EXPECT_FALSE(Weighted.Curve.Advice.ResidualsGrow);
  EXPECT_NE(WeightAdviceText(Weighted.Curve).find("the weighted residuals do not grow"), std::string::npos);
  EXPECT_EQ(Weighted.Curve.Weighting, "1/y2");
  EXPECT_GT(Weighted.Curve.WeightRounds, 1);

  // "power" alone takes the exponent the replicates give.
  ASSERT_TRUE(ParseWeights("power", In.Options.Weights));
  EXPECT_EQ(Analyse(In).Curve.Weighting, "power:0.938197");
}

// Levels whose duplicates have SD = 0.01 mean^theta exactly: the suggestion
// changes at theta 0.25 (none to 1/y) and 0.75 (1/y to 1/y2).
TEST_F(WeightingTest, SuggestionAtItsLimits)
{
  struct TCase {
    double Theta;
    const char* Suggested;
  };
  const TCase Cases[] = {{0.0, "none"}, {0.249, "none"}, {0.251, "1/y"}, {0.749, "1/y"}, {0.751, "1/y2"},
                         {1.5, "1/y2"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Theta);
    TBuiltPlate P;
    for (int K = 1; K <= 8; ++K) {
      const double M = TrueResponse(1000.0 / std::pow(2.5, K - 1));
      const double Half = 0.01 * std::pow(M, C.Theta) / std::sqrt(2.0);
      P.Put(K - 1, 0, "S" + std::to_string(K), M + Half);
      P.Put(K - 1, 1, "S" + std::to_string(K), M - Half);
    }
    const TWeightAdvice A = Analyse(P.Input()).Curve.Advice;
    EXPECT_NEAR(A.Theta, C.Theta, 1e-9);
    EXPECT_EQ(A.Suggested, C.Suggested);
  }
}

// Too few levels in replicate to estimate the exponent: the advice says why,
// and a power weight without its exponent is refused with that reason.
TEST_F(WeightingTest, NoAdviceWithoutReplicates)
{
  TBuiltPlate P;
  for (int K = 3; K <= 8; ++K)
    P.Layout[static_cast<std::size_t>(K - 1)][1] = "";  // S3..S8 in single wells
  TAssayInput In = P.Input();
  const TAssayResults R = Analyse(In);
  EXPECT_EQ(R.Curve.Advice.Levels, 2);
  EXPECT_TRUE(R.Curve.Advice.Suggested.empty());
  EXPECT_NE(WeightAdviceText(R.Curve).find("no weighting advice: the slope of the replicates' SD on their mean needs "
                                           "at least 3 standard levels with two or more wells that differ; 2 have "
                                           "them"),
            std::string::npos)
      << WeightAdviceText(R.Curve);
  ASSERT_TRUE(ParseWeights("power", In.Options.Weights));
  EXPECT_NE(Refused(In).find("weighting power: its exponent cannot be estimated from the standards"),
            std::string::npos);
  ASSERT_TRUE(ParseWeights("power:0.9", In.Options.Weights));
  EXPECT_EQ(Analyse(In).Curve.Weighting, "power:0.9");
}

// The bottom held at 0 on the example plate (D, the response at no
// concentration, in the fit's form): SciPy's least_squares of the 4PL with
// D = 0 gives A, B, C, their errors and the residual SD; the degrees of
// freedom count three parameters.
TEST_F(WeightingTest, BottomHeldAtZeroAgreesWithScipy)
{
  TAssayInput In = Testing::ExampleInput();
  In.Options.Fixed = {{"bottom", 0.0}};
  const TAssayResults R = Analyse(In);
  const TCurveResult& C = R.Curve;
  ASSERT_EQ(C.Parameters.size(), 4u);
  const double Value[] = {3.01992641198, -0.967092049372, 68.5674623589};
  const double SE[] = {0.08695985649, 0.05807675734, 6.367424878};
  for (std::size_t K = 0; K < 3; ++K) {
    SCOPED_TRACE(C.Parameters[K].Name);
    EXPECT_FALSE(C.Parameters[K].Fixed);
    EXPECT_NEAR(C.Parameters[K].Value, Value[K], 1e-6 * std::fabs(Value[K]));
    EXPECT_NEAR(C.Parameters[K].SE, SE[K], 1e-4 * SE[K]);
  }
  EXPECT_EQ(C.Parameters[3].Name, "D");
  EXPECT_TRUE(C.Parameters[3].Fixed);
  EXPECT_EQ(C.Parameters[3].Value, 0.0);
  EXPECT_TRUE(std::isnan(C.Parameters[3].SE));
  EXPECT_EQ(C.DegreesOfFreedom, 13);
  EXPECT_NEAR(C.ResidualSD, 0.0749626794362, 1e-6 * 0.075);
  EXPECT_EQ(WeightingText(C), "none; held: D = 0");
  EXPECT_EQ(ResultsJson(R)["curve"]["parameters"][3]["fixed"], true);
}

TEST_F(WeightingTest, WeightsAndFixedParametersThatCannotBeUsed)
{
  struct TCase {
    const char* What;
    int Model;
    const char* Weights;
    const char* Fixed;
    bool ZeroStandard;
    std::string Message;
  };
  const TCase Cases[] = {
      {"a name the model does not have", 5, "none", "n=1", false,
       "fixed parameter \"n\": the Logistic Curve fitting 2 (Four parameters) has the parameters A, B, C, D (and "
       "bottom, top)."},
      {"bottom of a curve without two asymptotes", 7, "none", "bottom=0", false,
       "fixed parameter \"bottom\": the Hill Curve fitting has the parameters ymax, k, n."},
      {"every parameter held", 7, "none", "ymax=3, k=60, n=1", false, "fixed parameters (ymax=3, k=60, n=1)"},
      {"weights for the spline", 9, "1/y", "", false,
       "curve: weights and fixed parameters apply to the fitted models, not to the Cubic Spline Interpolation."},
      {"1/x with a zero standard", 5, "1/x", "", true, "weighting 1/x: the standard in well A7 has concentration 0"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TBuiltPlate P;
    if (C.ZeroStandard) {
      P.Nominal["S9"] = 0.0;
      P.Put(0, 6, "S9", 0.05);
      P.Put(1, 6, "S9", 0.052);
    }
    TAssayInput In = P.Input(C.Model);
    ASSERT_TRUE(ParseWeights(C.Weights, In.Options.Weights));
    std::string Error;
    ASSERT_TRUE(ParseFixedSettings(C.Fixed, In.Options.Fixed, Error)) << Error;
    const std::string Message = Refused(In);
    EXPECT_EQ(Message.substr(0, C.Message.size()), C.Message) << Message;
  }
}

const TModelScore* ScoreOf(const TModelComparison& C, const std::string& Name)
{
  for (const TModelScore& S : C.Scores)
    if (S.Name == Name)
      return &S;
  return nullptr;
}

// The models compared on the example plate's standards: AICc with K = p + 1
// from SciPy's least_squares of each model (n = 16), the extra sum of squares
// F test of the 4PL inside the 5PL with scipy.stats.f; the Hill curve (three
// parameters) has the lowest AICc and is recommended.
TEST_F(WeightingTest, ModelComparisonOnTheExamplePlateAgreesWithScipy)
{
  const TModelComparison C = Analyse(Testing::ExampleInput()).Comparison;
  const std::pair<const char*, double> Aicc[] = {{"linear", -7.9084836532025555},
                                                 {"4pl", -70.29280973753694},
                                                 {"5pl", -65.05160048078571},
                                                 {"hill", -74.59034289802669}};
  for (const auto& [Name, Expected] : Aicc) {
    SCOPED_TRACE(Name);
    const TModelScore* S = ScoreOf(C, Name);
    ASSERT_NE(S, nullptr);
    ASSERT_TRUE(S->Fitted) << S->Why;
    EXPECT_NEAR(S->AICc, Expected, 1e-5);
    EXPECT_NEAR(S->DeltaAICc, Expected - -74.59034289802669, 1e-5);
  }
  ASSERT_TRUE(C.FTest);
  EXPECT_EQ(C.FDf1, 1);
  EXPECT_EQ(C.FDf2, 11);
  EXPECT_NEAR(C.FValue, 0.06351798767140587, 1e-4 * 0.0635);
  EXPECT_NEAR(C.FProbability, 0.8056664952194836, 1e-5);
  EXPECT_EQ(C.Recommended, "hill");
  EXPECT_EQ(RecommendationText(C).substr(0, 54), "hill recommended: hill has the lowest AICc of the mono");
  // The cubic may turn: scored, never recommended.
  EXPECT_FALSE(ScoreOf(C, "cubic")->Monotonic);
  EXPECT_EQ(ResultsJson(Analyse(Testing::ExampleInput()))["model_comparison"]["recommended"], "hill");
}

// Standards from a slightly asymmetric 5PL (2 % noise, numpy's seed 0): the
// 5PL has the lowest AICc (SciPy's least_squares, best of 200 starts:
// -122.733) but the 4PL lies within 2 of it (-121.008), so the model with
// fewer parameters is recommended.
TEST_F(WeightingTest, FewerParametersWithinTwoOfTheLowestAicc)
{
  const double Y[16] = {2.3878, 2.3755, 2.0935, 2.0714, 1.5753, 1.6039, 1.0513, 1.044,
                        0.5372, 0.531,  0.2587, 0.2622, 0.1265, 0.1321, 0.0789, 0.0798};
  TBuiltPlate P;
  for (int K = 0; K < 8; ++K)
    for (int Col = 0; Col < 2; ++Col)
      P.Put(K, Col, "S" + std::to_string(K + 1), Y[2 * K + Col]);
  const TModelComparison C = Analyse(P.Input()).Comparison;
  ASSERT_TRUE(ScoreOf(C, "4pl")->Fitted && ScoreOf(C, "5pl")->Fitted);
  EXPECT_NEAR(ScoreOf(C, "4pl")->AICc, -121.00776859343293, 1e-4);
  EXPECT_NEAR(ScoreOf(C, "5pl")->AICc, -122.73257078579904, 1e-4);
  EXPECT_EQ(C.Recommended, "4pl");
  EXPECT_NE(C.Reason.find("4pl is within 1.7 of the lowest AICc (5pl) with fewer parameters"), std::string::npos)
      << C.Reason;
}

TEST(FixedSettings, ParsedFromText)
{
  struct TCase {
    const char* Text;
    bool Ok;
    std::vector<TFixedSetting> Fixed;
  };
  const TCase Cases[] = {{"", true, {}},
                         {"  ", true, {}},
                         {"bottom=0", true, {{"bottom", 0.0}}},
                         {" A = 0.05 , n=1", true, {{"A", 0.05}, {"n", 1.0}}},
                         {"bottom", false, {}},
                         {"bottom=", false, {}},
                         {"=1", false, {}},
                         {"A=1,", false, {}},
                         {"A=1x", false, {}},
                         {"A=inf", false, {}},
                         {"A=1, A=2", false, {}}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    std::vector<TFixedSetting> Fixed;
    std::string Error;
    EXPECT_EQ(ParseFixedSettings(C.Text, Fixed, Error), C.Ok) << Error;
    if (C.Ok) {
      EXPECT_EQ(Fixed, C.Fixed);
      std::vector<TFixedSetting> Again;
      EXPECT_TRUE(ParseFixedSettings(FixedSettingsText(Fixed), Again, Error));
      EXPECT_EQ(Again, Fixed);
    } else {
      EXPECT_FALSE(Error.empty());
    }
  }
}

}  // namespace
}  // namespace Titrelle
