// Results of a plate: the example plate against SciPy, every status on
// purpose-built wells, agreement with the window's X-from-Y list for every
// model, fit health and the verdict on plates built to pass and to fail.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AssayTestSupport.h"
#include "DecimalComma.h"
#include "TestData.h"
#include "assay/Assay.h"
#include "assay/Export.h"
#include "assay/Session.h"
#include "models/Models.h"
#include "workbench/HeadlessWindow.h"
#include "workbench/MainUnit.h"
#include "workbench/ModelTable.h"
#include "workbench/Texts.h"

#include <nlohmann/json.hpp>

namespace Titrelle {
namespace {

using Testing::FindSample;
using Testing::TBuiltPlate;
using Testing::TrueResponse;

class AssayTest : public testing::Test {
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
};

// ---------------------------------------------------------------------------
// The example plate against independent values

double ReferenceValue(const TAssayResults& R, const std::string& Kind, const std::string& Id,
                      const std::string& Quantity)
{
  if (Kind == "parameter") {
    for (const TParameter& P : R.Curve.Parameters)
      if (P.Name == Id)
        return Quantity == "value" ? P.Value : P.SE;
  } else if (Kind == "curve") {
    if (Quantity == "residual_sd")
      return R.Curve.ResidualSD;
    if (Quantity == "degrees_of_freedom")
      return R.Curve.DegreesOfFreedom;
    if (Quantity == "r_squared")
      return R.Curve.RSquared;
    if (Quantity == "t_quantile")
      return R.Curve.TQuantile;
  } else if (Kind == "range") {
    return Quantity == "profile_low" ? R.Range.ProfileLow : R.Range.ProfileHigh;
  } else if (Kind == "blank") {
    const TBlankResult& B = R.Blanks;
    if (Quantity == "mean_response")
      return B.Mean;
    if (Quantity == "sd_response")
      return B.SD;
    if (Quantity == "lob_concentration" || Quantity == "lob_concentration_3sd")
      return B.LoBConcentration;
    if (Quantity == "lod_concentration" || Quantity == "lod_concentration_3sd")
      return B.LoDConcentration;
  } else if (Kind == "standard") {
    for (const TStandardLevel& S : R.Standards)
      if (S.Name == Id) {
        if (Quantity == "mean_response")
          return S.Mean;
        if (Quantity == "sd_response")
          return S.SD;
        if (Quantity == "concentration")
          return S.BackCalculated;
        if (Quantity == "recovery_percent")
          return S.Recovery;
        if (Quantity == "conc_cv_percent")
          return S.ConcCV;
      }
  } else if (const TSampleResult* S = FindSample(R, Id)) {
    if (Quantity == "mean_response")
      return S->Mean;
    if (Quantity == "sd_response")
      return S->SD;
    if (Quantity == "concentration")
      return S->Concentration;
    if (Quantity == "final_concentration")
      return S->Final;
    if (Quantity == "ci_low" || Quantity == "inv_low")
      return S->CILow;
    if (Quantity == "ci_high" || Quantity == "inv_high")
      return S->CIHigh;
    if (Quantity == "inv_low_open")
      return S->CILowOpen;
    if (Quantity == "inv_high_open")
      return S->CIHighOpen;
    if (Quantity == "recovery_percent")
      return S->Recovery;
    if (Quantity == "conc_cv_percent")
      return S->ConcCV;
  }
  ADD_FAILURE() << "no result for " << Kind << " " << Id << " " << Quantity;
  return std::nan("");
}

// Tolerances: the workbench's Marquardt fit stops at a relative change of
// 0.001 per iteration, which leaves its parameters within about 1e-5
// relative of SciPy's exact optimum; every derived value inherits that.
// Responses and their SD are plain arithmetic (a few ulps). Interval ends
// are compared relative to the interval's width, which can be near zero
// at one end.
TEST_F(AssayTest, ExamplePlateAgreesWithScipy)
{
  // The plate as it stands, and with the X transformation log10 (reference
  // kinds with the prefix "log10-"), where the intervals come back through
  // 10^x: the delta-method intervals (ci_low, ci_high) of both, and the
  // intervals by inversion (inv_low, inv_high, and whether an end is open)
  // of the plain plate; the limits of blank and detection from the blanks'
  // concentrations (EP17) on both, and from their responses (quantities
  // ending "_3sd") on the plain plate.
  TAssayInput Wald = Testing::ExampleInput();
  Wald.Options.Interval = TIntervalMethod::Wald;
  const TAssayResults Plain = Analyse(Wald);
  const TAssayResults Inverted = Analyse(Testing::ExampleInput());
  TAssayInput LogInput = Wald;
  LogInput.Options.XTransform = 2;
  const TAssayResults Log = Analyse(LogInput);
  // Weighted by 1/y2 (the prefix "weighted-"): every variance of a response
  // is s_w^2 f^2, in both kinds of interval and the precision profile.
  TAssayInput WeightedInput = Wald;
  ASSERT_TRUE(ParseWeights("1/y2", WeightedInput.Options.Weights));
  const TAssayResults WeightedWald = Analyse(WeightedInput);
  WeightedInput.Options.Interval = TIntervalMethod::Inversion;
  const TAssayResults WeightedInverted = Analyse(WeightedInput);
  TAssayInput ThreeSDInput = Testing::ExampleInput();
  ThreeSDInput.Options.Lod = TLodMethod::ThreeSD;
  const TAssayResults ThreeSD = Analyse(ThreeSDInput);
  const auto Rows = Testing::ReadCsvRows(std::string(TITRELLE_ASSAY_DATA_DIR) + "/reference.csv");
  ASSERT_GT(Rows.size(), 700u);
  for (const Testing::TCsvRow& Row : Rows) {
    std::string Kind = Row.Text(0);
    const std::string Id = Row.Text(1), Quantity = Row.Text(2);
    SCOPED_TRACE(Kind + " " + Id + " " + Quantity);
    const bool Logarithmic = Kind.rfind("log10-", 0) == 0;
    if (Logarithmic)
      Kind = Kind.substr(6);
    const bool Weighted = Kind.rfind("weighted-", 0) == 0;
    if (Weighted)
      Kind = Kind.substr(9);
    const bool Inversion = Quantity.rfind("inv_", 0) == 0;
    const bool ByResponse = Quantity.size() > 4 && Quantity.substr(Quantity.size() - 4) == "_3sd";
    const TAssayResults& R = Logarithmic ? Log
                             : Weighted  ? (Inversion ? WeightedInverted : WeightedWald)
                             : Inversion ? Inverted
                             : ByResponse ? ThreeSD
                                          : Plain;
    double Expected = Row.Number(3);
    const double Actual = ReferenceValue(R, Kind, Id, Quantity);
    if (Quantity == "ci_low" || Quantity == "ci_high" || Inversion) {
      // The interval as reported: none outside the range (nor below the
      // limit of detection), and a lower end never below zero.
      const TSampleResult* S = FindSample(R, Id);
      ASSERT_NE(S, nullptr);
      const bool Reportable = S->Status == TResultStatus::Ok || S->Status == TResultStatus::CvHigh ||
                              S->Status == TResultStatus::OutOfLimits;
      if (!Reportable)
        Expected = std::nan("");
      else if (Quantity == "ci_low")
        Expected = std::max(0.0, Expected);
    }
    if (Quantity == "inv_low_open" || Quantity == "inv_high_open") {
      if (!std::isnan(Expected)) {
        EXPECT_EQ(Actual, Expected);
      }
      continue;
    }
    if (std::isnan(Expected)) {
      EXPECT_TRUE(std::isnan(Actual)) << Actual;
      continue;
    }
    double Tolerance = 1e-4 * std::fabs(Expected);  // fit tolerance, above
    if (Quantity == "mean_response" || Quantity == "sd_response" || Quantity == "degrees_of_freedom")
      Tolerance = 1e-12 * std::fabs(Expected);
    else if (Quantity == "se")
      Tolerance = 1e-3 * Expected;  // a second derivative of the fit: ten times looser
    else if (Quantity == "ci_low" || Quantity == "ci_high" || Inversion) {
      const TSampleResult* S = FindSample(R, Id);
      Tolerance = 1e-4 * (S ? S->CIHigh - S->CILow : 1.0);
    } else if (Quantity == "t_quantile")
      Tolerance = 1e-9 * Expected;  // a bisection to 1e-13 of Student's t
    else if (Kind == "range")
      Tolerance = 1e-3 * Expected;  // a crossing interpolated between points 0.7 % apart
    else if (Quantity == "conc_cv_percent")
      Tolerance = 1e-3 * Expected;  // an SD of concentrations each within 1e-5 of SciPy's, over a CV of 1.8 % or more
    else if (Kind == "blank" && Expected == 0.0)
      Tolerance = 0.0;  // every blank below the curve's bottom counts as exactly 0
    EXPECT_NEAR(Actual, Expected, Tolerance);
  }
}

// The midpoint of the log-dose curves is a concentration: its interval is
// that of ln C taken back, positive and as much above C as below it in
// ratio; the other parameters keep the symmetric interval.
TEST_F(AssayTest, MidpointIntervalIsTakenOnTheLogScale)
{
  for (int Model : {5, 6, 7}) {
    TAssayInput In = Testing::ExampleInput();
    In.Options.ModelIndex = Model;
    const TAssayResults R = Analyse(In);
    const TModelEntry& Entry = ModelTable[static_cast<std::size_t>(Model)];
    ASSERT_GE(Entry.ConcentrationParam, 0);
    bool Seen = false;
    for (const TParameter& P : R.Curve.Parameters) {
      SCOPED_TRACE(std::string(Entry.Name) + " " + P.Name);
      ASSERT_TRUE(std::isfinite(P.SE));
      if (P.Name == Entry.ParameterNames[static_cast<std::size_t>(Entry.ConcentrationParam)]) {
        Seen = true;
        EXPECT_GT(P.Low, 0.0);
        EXPECT_NEAR(std::log(P.High / P.Value), R.Curve.TQuantile * P.SE / P.Value, 1e-12);
        EXPECT_NEAR(P.Low * P.High, P.Value * P.Value, 1e-12 * P.Value * P.Value);
      } else {
        EXPECT_NEAR(P.High - P.Value, P.Value - P.Low, 1e-12 * (std::fabs(P.Value) + P.SE));
      }
    }
    EXPECT_TRUE(Seen);
  }
}

// A cubic that turns within the standards loses its precision between two
// stretches where it meets the target; the profile names every stretch, and
// the CV computed by hand from the cubic's own formula (gradient 1, x, x^2,
// x^3; slope b + 2cx + 3dx^2) is above the target between them and below it
// inside them.
TEST_F(AssayTest, PrecisionProfileNamesEveryRangeThatMeetsTheTarget)
{
  TAssayInput In = Testing::ExampleInput();
  In.Options.ModelIndex = 2;  // cubic
  const TAssayResults R = Analyse(In);
  const std::vector<std::pair<Float, Float>>& Ranges = R.Range.ProfileRanges;
  ASSERT_GE(Ranges.size(), 2u);
  const TCurveState& C = R.Curve.Fit.State();
  const auto Cv = [&](double X) {
    const double G[4] = {1.0, X, X * X, X * X * X};
    double Q = 0.0;
    for (int I = 0; I < 4; ++I)
      for (int J = 0; J < 4; ++J)
        Q += G[I] * C.FitCovariance[I][J] * G[J];
    const double Slope = C.CurveParams[1] + 2.0 * C.CurveParams[2] * X + 3.0 * C.CurveParams[3] * X * X;
    return 100.0 * std::sqrt((Q + C.FitStats.ResidualVariance / 2.0) / (Slope * Slope)) / X;
  };
  for (std::size_t I = 0; I < Ranges.size(); ++I) {
    EXPECT_LT(Ranges[I].first, Ranges[I].second);
    EXPECT_LE(Cv(std::sqrt(Ranges[I].first * Ranges[I].second)), 20.0) << "inside range " << I;
    if (I + 1 < Ranges.size()) {
      EXPECT_LT(Ranges[I].second, Ranges[I + 1].first);
      EXPECT_GT(Cv(std::sqrt(Ranges[I].second * Ranges[I + 1].first)), 20.0) << "between ranges " << I;
    }
  }
  EXPECT_EQ(R.Range.ProfileLow, Ranges.front().first);
  EXPECT_EQ(R.Range.ProfileHigh, Ranges.back().second);
  const std::string Text = ResultsText(R, TOutOfRangePolicy::Value);
  EXPECT_NE(Text.find("CV <= 20 % from " + SignificantNumberText(Ranges[0].first, 5) + " to " +
                      SignificantNumberText(Ranges[0].second, 5) + " and from "),
            std::string::npos)
      << Text;
  EXPECT_EQ(ResultsJson(R)["range"]["profile_ranges"].size(), Ranges.size());
}

// Controls as the ligand-binding rules judge them: within 100 +- 20 %, or
// +- 25 % for a control at the LLOQ or ULOQ concentration; a control whose
// recovery misses its limit has the status out_of_limits. Responses are set
// on the true curve at 122 % and 128 % of each nominal.
TEST_F(AssayTest, ControlsAtTheLloqHaveTheWiderLimitAndMissesAreOutOfLimits)
{
  struct TCase {
    const char* Id;
    double Nominal, Recovery;
    TResultStatus Status;
  };
  const double Lloq = 1000.0 / std::pow(2.5, 7);  // S8
  const TCase Cases[] = {{"atlloq22", Lloq, 1.22, TResultStatus::Ok},
                         {"atlloq28", Lloq, 1.28, TResultStatus::OutOfLimits},
                         {"mid22", 80.0, 1.22, TResultStatus::OutOfLimits},
                         {"mid18", 80.0, 1.18, TResultStatus::Ok}};
  TBuiltPlate P;
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    const std::string Role = std::string("C:") + Cases[I].Id;
    P.Nominal[Role] = Cases[I].Nominal;
    for (int Col : {4, 5})
      P.Put(static_cast<int>(I), Col, Role, TrueResponse(Cases[I].Nominal * Cases[I].Recovery));
  }
  const TAssayResults R = Analyse(P.Input());
  ASSERT_NEAR(R.Range.Lloq, Lloq, 1e-12 * Lloq);
  for (const TCase& C : Cases) {
    const TSampleResult* S = FindSample(R, C.Id);
    ASSERT_NE(S, nullptr) << C.Id;
    EXPECT_NEAR(S->Recovery, 100.0 * C.Recovery, 0.5) << C.Id;
    EXPECT_EQ(StatusName(S->Status), StatusName(C.Status)) << C.Id;
  }
  std::string Detail;
  for (const TRuleOutcome& O : R.Verdict.Rules)
    if (O.Rule == "controls within limits")
      Detail = O.Detail;
  EXPECT_NE(Detail.find("(+- 25 % for atlloq22, atlloq28, at the LLOQ or ULOQ)"), std::string::npos) << Detail;
  EXPECT_NE(Detail.find("atlloq28: recovery 128.0 %"), std::string::npos) << Detail;
  EXPECT_EQ(Detail.find("atlloq22:"), std::string::npos) << Detail;
  // The simple lab rules hold every control to 80-120 %.
  TAssayInput Lab = P.Input();
  Lab.Options.Rules = SimpleLabRules();
  EXPECT_EQ(StatusName(FindSample(Analyse(Lab), "atlloq22")->Status), "out_of_limits");
}

TEST_F(AssayTest, ExamplePlateReadsAsALabWouldExpect)
{
  const TAssayResults R = Analyse(Testing::ExampleInput());
  EXPECT_EQ(R.Standards.size(), 8u);
  EXPECT_EQ(R.Samples.size(), 30u);
  EXPECT_EQ(R.Controls.size(), 3u);
  EXPECT_EQ(R.Blanks.Replicates, 8);
  EXPECT_EQ(R.Samples.front().Id, "P01");  // column by column, as the plate is filled
  // S1 and S2 sit on the flat top of the curve, where their wells'
  // concentrations spread by 61 % and 58 % (SciPy, reference.csv): they
  // fail, and S3 is the highest passing level. The precision profile
  // meets 20 % from 9.387 (reference.csv), above S8: it sets the LLOQ.
  EXPECT_EQ(R.Range.LloqLevel, "S8");
  EXPECT_EQ(R.Range.UloqLevel, "S3");
  EXPECT_EQ(R.Range.LloqSetBy, "profile");
  EXPECT_NEAR(R.Range.Lloq, 9.387017734129737, 1e-3 * 9.387017734129737);  // a crossing between grid points
  EXPECT_EQ(R.Range.UloqSetBy, "standard");
  EXPECT_EQ(R.Range.Uloq, 160.0);
  // P20 lost a well to the reader's overflow and reads above the top standard.
  const TSampleResult* P20 = FindSample(R, "P20");
  ASSERT_NE(P20, nullptr);
  EXPECT_EQ(P20->Replicates, 1);
  EXPECT_EQ(P20->Status, TResultStatus::AboveUloq);
  EXPECT_EQ(FindSample(R, "P10")->Status, TResultStatus::BelowLloq);
  EXPECT_EQ(FindSample(R, "P21")->Dilution, 10.0);
  EXPECT_DOUBLE_EQ(FindSample(R, "P21")->Final, 10.0 * FindSample(R, "P21")->Concentration);
  ASSERT_EQ(R.Notes.size(), 1u);
  EXPECT_NE(R.Notes[0].find("D10 \"OVRFLW\""), std::string::npos);
  EXPECT_TRUE(R.Verdict.Passed);
  EXPECT_TRUE(std::isfinite(R.Range.ProfileLow) && R.Range.ProfileLow < R.Range.ProfileHigh);
  EXPECT_FALSE(R.Curve.ReportText.empty());
}

// A straight line through the sigmoid example, judged by limits no level can
// meet, leaves no range; a sample read below zero is still below any limit
// of quantification, never "ok".
TEST_F(AssayTest, NegativeConcentrationIsBelowTheLimitWithoutARange)
{
  TAssayInput Input = Testing::ExampleInput();
  Input.Options.ModelIndex = 0;
  Input.Options.Lod = TLodMethod::ThreeSD;
  Input.Options.Rules.StandardRecovery = Input.Options.Rules.StandardEdgeRecovery = 1e-9;
  const TAssayResults R = Analyse(Input);
  ASSERT_FALSE(std::isfinite(R.Range.Lloq));
  // The limit of detection's response from the blank wells by hand: mean + 3 SD.
  std::vector<double> Blank;
  for (const TWellValue& W : R.Blanks.Wells)
    Blank.push_back(W.Response);
  double Mean = 0.0, Squares = 0.0;
  for (double B : Blank)
    Mean += B / Blank.size();
  for (double B : Blank)
    Squares += (B - Mean) * (B - Mean);
  const double LodResponse = Mean + 3.0 * std::sqrt(Squares / (Blank.size() - 1));
  int Negative = 0;
  for (const TSampleResult& S : R.Samples)
    if (S.Replicates > 0 && std::isfinite(S.Concentration) && S.Concentration <= 0.0) {
      ++Negative;
      EXPECT_EQ(StatusName(S.Status), S.Mean <= LodResponse ? "below_lod" : "below_lloq")
          << S.Id << " at " << S.Concentration << ", response " << S.Mean;
    }
  EXPECT_GT(Negative, 0);  // the line meets the low samples below zero
  EXPECT_FALSE(R.Verdict.Passed);
}

// A window with widgets runs under the user's locale; the results' texts,
// CSV and JSON keep the point as their decimal mark.
TEST_F(AssayTest, OutputsDoNotDependOnTheLocale)
{
  const TAssayResults R = Analyse(Testing::ExampleInput());
  const std::string Csv = ResultsCsv(R, TOutOfRangePolicy::Value);
  const std::string Json = ResultsJson(R).dump();
  const std::string Text = ResultsText(R, TOutOfRangePolicy::Value);
  const std::string Line = SummaryLine("plate", R);
  TITRELLE_USE_DECIMAL_COMMA(Comma);
  const TAssayResults Again = Analyse(Testing::ExampleInput());
  EXPECT_EQ(ResultsCsv(Again, TOutOfRangePolicy::Value), Csv);
  EXPECT_EQ(ResultsJson(Again).dump(), Json);
  EXPECT_EQ(ResultsText(Again, TOutOfRangePolicy::Value), Text);
  EXPECT_EQ(SummaryLine("plate", Again), Line);
  EXPECT_NE(Text.find("recovery 96.8 %"), std::string::npos);
}

TEST_F(AssayTest, AnalysisLeavesTheCallersWindowAndCurveAlone)
{
  THeadlessWindow Mine;
  Mine.Connect();
  Workbench().ModelCode = 2;
  const TAssayResults R = Analyse(Testing::ExampleInput());
  EXPECT_EQ(Window().Sheet, &Mine.Sheet);
  EXPECT_EQ(Workbench().ModelCode, 2);
  EXPECT_EQ(Workbench().PointCount, 0);
}

// ---------------------------------------------------------------------------
// Every status on purpose-built wells

TEST_F(AssayTest, EveryStatusOnPurposeBuiltWells)
{
  TBuiltPlate P;
  P.Sample(0, 4, "ok", 50.0);
  P.Sample(1, 4, "low", 0.8);     // between the bottom asymptote and S8
  P.Sample(2, 4, "high", 1800.0);  // above S1, below the top asymptote
  P.Put(3, 4, "under", 0.01);      // below the bottom asymptote: no root
  P.Put(3, 5, "under", 0.012);
  P.Put(4, 4, "over", 3.5);        // above the top asymptote
  P.Put(4, 5, "over", 3.4);
  P.Put(5, 4, "spread", TrueResponse(50) * 0.7);
  P.Put(5, 5, "spread", TrueResponse(50) * 1.3);
  P.PutText(6, 4, "lost", "Masked");
  P.PutText(6, 5, "lost", "Over");
  P.Sample(7, 4, "diluted@10", 40.0);
  const TAssayResults R = Analyse(P.Input());

  const std::vector<std::pair<std::string, TResultStatus>> Expected = {
      {"ok", TResultStatus::Ok},           {"low", TResultStatus::BelowLloq},
      {"high", TResultStatus::AboveUloq},  {"under", TResultStatus::BelowLod},
      {"over", TResultStatus::AboveCurve}, {"spread", TResultStatus::CvHigh},
      {"lost", TResultStatus::Invalid},    {"diluted", TResultStatus::Ok}};
  for (const auto& [Id, Status] : Expected) {
    const TSampleResult* S = FindSample(R, Id);
    ASSERT_NE(S, nullptr) << Id;
    EXPECT_EQ(StatusName(S->Status), StatusName(Status)) << Id;
  }
  // The number stays beside the status.
  EXPECT_NEAR(FindSample(R, "ok")->Concentration, 50.0, 50.0 * 1e-4);
  EXPECT_NEAR(FindSample(R, "low")->Concentration, 0.8, 0.8 * 1e-3);
  EXPECT_NEAR(FindSample(R, "high")->Concentration, 1800.0, 1800.0 * 1e-3);
  EXPECT_NEAR(FindSample(R, "diluted")->Final, 400.0, 400.0 * 1e-4);
  // "under" lies below the bottom asymptote and below the blanks' limit of
  // detection (blanks 0.05 +- 0.0034): both flags, and below_lod is shown.
  EXPECT_TRUE(std::isnan(FindSample(R, "under")->Concentration));
  EXPECT_EQ(FindSample(R, "under")->Flags,
            (std::vector<TResultStatus>{TResultStatus::BelowLod, TResultStatus::BelowCurve}));
  // The spread pair has the ok pair's mean response, so its concentration
  // and its interval are the ok pair's: the interval comes from the curve's
  // residual SD and the number of wells, not from the pair's own spread.
  const TSampleResult* Spread = FindSample(R, "spread");
  const TSampleResult* Ok = FindSample(R, "ok");
  EXPECT_NEAR(Spread->Concentration, Ok->Concentration, 1e-9 * Ok->Concentration);
  ASSERT_TRUE(std::isfinite(Ok->CILow));
  EXPECT_NEAR(Spread->CILow, Ok->CILow, 1e-9 * Ok->CIHigh);
  EXPECT_NEAR(Spread->CIHigh, Ok->CIHigh, 1e-9 * Ok->CIHigh);
  // No interval where no concentration is reported.
  for (const char* Id : {"low", "high", "under", "over", "lost"})
    EXPECT_TRUE(std::isnan(FindSample(R, Id)->CILow) && std::isnan(FindSample(R, Id)->CIHigh)) << Id;
  // The wells that gave no response, with what the reader wrote.
  ASSERT_EQ(R.UnusedWells.size(), 2u);
  EXPECT_EQ(R.UnusedWells[0].Well, "G5");
  EXPECT_EQ(R.UnusedWells[0].Group, "lost");
  EXPECT_FALSE(R.UnusedWells[0].ByHand);
  EXPECT_EQ(R.UnusedWells[0].Reason, "the reader wrote \"Masked\"");
  EXPECT_EQ(R.UnusedWells[1].Reason, "the reader wrote \"Over\"");
  EXPECT_EQ(FindSample(R, "lost")->Replicates, 0);
  // Flags keep every status that applies: the spread pair is only CV-high.
  EXPECT_EQ(Spread->Flags, std::vector<TResultStatus>{TResultStatus::CvHigh});
}

TEST_F(AssayTest, AmbiguousWhenTwoRootsLieWithinTheStandards)
{
  // A quadratic through standards that rise and fall: y = 1 + x (10 - x) / 25.
  TBuiltPlate P;
  P.Nominal.clear();
  for (int R = 0; R < 8; ++R)
    for (int C = 0; C < 4; ++C)
      P.Layout[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)].clear();
  for (int K = 1; K <= 10; ++K) {
    const double X = K;
    P.Nominal["S" + std::to_string(K)] = X;
    P.Put((K - 1) % 8, (K - 1) / 8 * 2, "S" + std::to_string(K), 1 + X * (10 - X) / 25);
  }
  P.Put(0, 4, "twice", 1.84);  // x = 3 and x = 7
  P.Put(1, 4, "once", 1.36);   // x = 1 and x = 9, both standards
  // x = 5 -+ sqrt(34) (-0.83 and 10.83): none within 1..10, the nearer one,
  // 0.83 beyond the top standard, is taken.
  P.Put(2, 4, "outside", 0.64);
  const TAssayResults R = Analyse(P.Input(1));
  EXPECT_EQ(FindSample(R, "twice")->Status, TResultStatus::Ambiguous);
  EXPECT_NEAR(FindSample(R, "twice")->Concentration, 3.0, 1e-6);
  EXPECT_EQ(FindSample(R, "once")->Status, TResultStatus::Ambiguous);
  const TSampleResult* Outside = FindSample(R, "outside");
  EXPECT_EQ(StatusName(Outside->Status), "above_uloq");
  EXPECT_NEAR(Outside->Concentration, 5.0 + std::sqrt(34.0), 1e-6);
  bool NotMonotonic = false;
  for (const THealthNote& H : R.Health)
    NotMonotonic = NotMonotonic || H.Code == "not_monotonic";
  EXPECT_TRUE(NotMonotonic);
}


// The example plate under other models and choices against NumPy/SciPy
// (tests/assay/data/variants.csv, written by make_variants.py there): the
// residual SD, and each sample's and control's concentration, final
// concentration and interval, found by ID. The interval as reported: none
// where the status reports no concentration, its lower end at least zero.
struct TVariantCase {
  const char* Name;  // the variant's name in the file
  int Model, XTransform;
  bool BlankSubtract, Means;
  double Tolerance;  // relative, from the fit's stopping rule
};

void PrintTo(const TVariantCase& C, std::ostream* Os) { *Os << C.Name; }

class VariantTest : public AssayTest, public testing::WithParamInterface<TVariantCase> {};

TEST_P(VariantTest, AgreesWithScipy)
{
  const TVariantCase& C = GetParam();
  TAssayInput In = Testing::ExampleInput();
  In.Options.ModelIndex = C.Model;
  In.Options.XTransform = C.XTransform;
  In.Options.BlankSubtract = C.BlankSubtract;
  In.Options.StandardsAsMeans = C.Means;
  In.Options.Interval = TIntervalMethod::Wald;  // the reference's intervals are the delta method's
  const TAssayResults R = Analyse(In);
  int Compared = 0;
  for (const Testing::TCsvRow& Row : Testing::ReadCsvRows(std::string(TITRELLE_ASSAY_DATA_DIR) + "/variants.csv")) {
    if (Row.Text(0) != C.Name)
      continue;
    const std::string Id = Row.Text(2), Quantity = Row.Text(3);
    SCOPED_TRACE(Row.Text(1) + " " + Id + " " + Quantity);
    double Expected = Row.Number(4);
    if (Row.Text(1) == "curve") {
      EXPECT_NEAR(R.Curve.ResidualSD, Expected, C.Tolerance * Expected);
      ++Compared;
      continue;
    }
    const TSampleResult* S = FindSample(R, Id);
    ASSERT_NE(S, nullptr);
    double Actual = 0.0, Tolerance = C.Tolerance * std::fabs(Expected);
    if (Quantity == "concentration") {
      Actual = S->Concentration;
    } else if (Quantity == "final_concentration") {
      Actual = S->Final;
    } else {
      Actual = Quantity == "ci_low" ? S->CILow : S->CIHigh;
      const bool Reportable = S->Status == TResultStatus::Ok || S->Status == TResultStatus::CvHigh ||
                              S->Status == TResultStatus::OutOfLimits;
      if (!Reportable) {
        EXPECT_TRUE(std::isnan(Actual)) << Actual << " (" << StatusName(S->Status) << ")";
        continue;
      }
      if (Quantity == "ci_low")
        Expected = std::max(0.0, Expected);
      // Relative to the interval's width, which can reach near zero at one end.
      Tolerance = C.Tolerance * 10.0 * (S->CIHigh - S->CILow);
    }
    EXPECT_NEAR(Actual, Expected, Tolerance) << StatusName(S->Status);
    ++Compared;
  }
  EXPECT_GT(Compared, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Reference, VariantTest,
    testing::Values(TVariantCase{"4pl-blank", 5, 0, true, false, 1e-4}, TVariantCase{"4pl-means", 5, 0, false, true, 1e-4},
                    // Linear least squares in closed form and by SVD: agreement
                    // to the last digits, within 1e-9 of the inversion's
                    // conditioning.
                    TVariantCase{"linear-log10", 0, 2, false, false, 1e-9},
                    TVariantCase{"quadratic-log10", 1, 2, false, false, 1e-9}),
    [](const testing::TestParamInfo<TVariantCase>& I) {
      std::string N = I.param.Name;
      std::string Out;
      bool Up = true;
      for (char Ch : N) {
        if (Ch == '-') {
          Up = true;
          continue;
        }
        Out += Up ? static_cast<char>(std::toupper(static_cast<unsigned char>(Ch))) : Ch;
        Up = false;
      }
      return Out;
    });

// ---------------------------------------------------------------------------
// Every model of the list: the concentrations are the X-from-Y list's

class EveryModelTest : public AssayTest, public testing::WithParamInterface<int> {};

TEST_P(EveryModelTest, ConcentrationsAreTheNumbersTheListShows)
{
  TBuiltPlate P;
  P.Sample(0, 4, "a", 30.0);
  P.Sample(1, 4, "b", 120.0);
  P.Sample(2, 4, "c", 6.0);
  P.Sample(3, 4, "d", 500.0);
  TAssayInput In = P.Input(GetParam());
  TAssayResults R;
  std::string Error;
  if (GetParam() == 3) {
    // Logit-log needs standards at zero holding the largest response (a
    // falling curve); these rise and have no zero standard.
    EXPECT_FALSE(AnalysePlate(In, R, Error));
    EXPECT_EQ(Error, "curve: an arithmetic error occurred while fitting Logit-log Linear regression; the standards "
                     "may not suit this model.");
    return;
  }
  ASSERT_TRUE(AnalysePlate(In, R, Error)) << Error;
  // The window run by hand on the sheet the analysis leaves.
  THeadlessWindow W;
  W.Connect();
  Testing::RestoreHeadless(AnalysisSheet(In.Options, R), W);
  Button1Click();
  ASSERT_EQ(Workbench().ViewMode, ModeCurve);
  Button2Click();
  for (const TSampleResult& S : R.Samples) {
    W.Controls.Input = Testing::Text(S.Mean);
    EnterCalculation();
    const std::string Listed = W.List.ItemText(W.List.ItemCount() - 1, 1);
    if (std::isnan(S.Concentration))
      EXPECT_EQ(Listed, "------") << S.Id;
    else
      EXPECT_NE(Listed.find(FormatNumber(S.Concentration)), std::string::npos)
          << S.Id << ": list " << Listed << ", result " << S.Concentration;
  }
  // Intervals exist exactly for the models with a parameter covariance,
  // and only for results whose concentration is reportable.
  const bool Interval = GetParam() != 3 && GetParam() != 9 && R.Curve.HasStatistics;
  for (const TSampleResult& S : R.Samples) {
    const bool Reportable = S.Status == TResultStatus::Ok || S.Status == TResultStatus::CvHigh;
    EXPECT_EQ(std::isfinite(S.CILow), Interval && Reportable) << S.Id << " " << StatusName(S.Status);
    if (std::isfinite(S.CILow)) {
      EXPECT_GE(S.CILow, 0.0) << S.Id;
    }
    if (GetParam() == 3 || GetParam() == 9) {
      EXPECT_NE(S.Note.find("no confidence interval"), std::string::npos) << S.Id << ": " << S.Note;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ModelList, EveryModelTest, testing::Range(0, 10),
                         [](const testing::TestParamInfo<int>& I) {
                           std::string N = ModelTable[static_cast<std::size_t>(I.param)].Name;
                           for (char& C : N)
                             if (C == '-')
                               C = 'X';
                           return N;
                         });

// ---------------------------------------------------------------------------
// Fit health

TEST_F(AssayTest, LogTransformOfConcentrationsBelowOneIsFlagged)
{
  // The example plate with its standards from 500 down by 2.5: S8 is 0.82.
  TAssayInput In = Testing::ExampleInput();
  In.StandardsText.clear();
  In.Top = 500.0;
  In.Step = 2.5;
  In.Options.XTransform = 2;  // log10
  TAssayResults R;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(In, R, Error)) << Error;
  bool Flagged = false;
  for (const THealthNote& H : R.Health)
    Flagged = Flagged || (H.Code == "negative_x" && H.Text.rfind("2 standards have a negative X", 0) == 0);
  EXPECT_TRUE(Flagged);

  // Further below 1 the four-parameter fit breaks down; the message says why.
  TBuiltPlate P;
  for (auto& [Name, X] : P.Nominal)
    if (Name[0] == 'S')
      X /= 100.0;
  In = P.Input();
  In.Options.XTransform = 2;
  EXPECT_FALSE(AnalysePlate(In, R, Error));
  EXPECT_NE(Error.find("negative X after the transformation"), std::string::npos) << Error;
}

TEST_F(AssayTest, SingularFitIsNamedAndGivesNoIntervals)
{
  // Standards on a straight line through 0 leave the Hill curve's asymptote
  // and midpoint free together: the fit ends singular (status -1), which the
  // window accepts without a word.
  TBuiltPlate P;
  for (int K = 1; K <= 8; ++K)
    for (int C = 0; C < 2; ++C)
      P.Put(K - 1, C, "S" + std::to_string(K), 0.002 * P.Nominal["S" + std::to_string(K)]);
  P.Put(0, 4, "mid", 0.3);
  P.Put(0, 5, "mid", 0.3);
  const TAssayResults R = Analyse(P.Input(7));
  ASSERT_EQ(R.Curve.FitStatus, -1);
  EXPECT_FALSE(R.Curve.HasStatistics);
  bool Named = false;
  for (const THealthNote& H : R.Health)
    Named = Named || (H.Code == "status_-1" && H.Text.find("accepts it without a word") != std::string::npos);
  EXPECT_TRUE(Named);
  const TSampleResult* Mid = FindSample(R, "mid");
  ASSERT_NE(Mid, nullptr);
  EXPECT_TRUE(std::isnan(Mid->CILow));
  EXPECT_EQ(Mid->Note, "no confidence interval: the fit ended without statistics (status -1)");
  EXPECT_TRUE(std::isnan(R.Curve.Parameters.at(0).SE));
  // Status -1 is no fitted curve for the verdict.
  ASSERT_FALSE(R.Verdict.Rules.empty());
  EXPECT_EQ(R.Verdict.Rules[0].Rule, "curve fitted");
  EXPECT_FALSE(R.Verdict.Rules[0].Passed);
  EXPECT_EQ(R.Verdict.Rules[0].Detail, "the fit ended with status -1 (a singular system): the standards do not "
                                       "determine the curve's parameters");
  EXPECT_FALSE(R.Verdict.Passed);
}

// The window's messages in another language: the analysis goes by the kept
// status and the translated texts, not by the Chinese ones.
TEST_F(AssayTest, WindowInAnotherLanguage)
{
  struct TTranslation {
    TTranslation()
    {
      SetTranslator([](const char*, const char* Source) { return std::string("[en] ") + Source; });
    }
    ~TTranslation() { SetTranslator(nullptr); }
  } Translation;
  TBuiltPlate P;
  const double Dose[] = {12.5, 6.25, 3.125, 1.5625, 0.78125, 0.390625, 0.1953125, 0.04882812};
  const double Od[][2] = {{1.73, 1.71},   {1.334, 1.364}, {1.019, 1.001}, {0.614, 0.609},
                          {0.377, 0.374}, {0.206, 0.215}, {0.121, 0.124}, {0.017, 0.018}};
  for (int K = 0; K < 8; ++K) {
    P.Nominal["S" + std::to_string(K + 1)] = Dose[K];
    for (int C = 0; C < 2; ++C)
      P.Put(K, C, "S" + std::to_string(K + 1), Od[K][C]);
  }
  const TAssayResults R = Analyse(P.Input(4));  // the DNase standards do not converge
  EXPECT_FALSE(R.Curve.Converged);
  for (const THealthNote& H : R.Health)
    EXPECT_NE(H.Code, "fit_warning") << H.Text;
  // A response the Y transformation cannot take (log10 of a value at or below
  // 0): the message is made in the language in force, the sentence and the
  // name of the well each through the translator.
  TBuiltPlate Q;
  Q.Put(7, 1, "S8", -0.01);
  TAssayInput In = Q.Input();
  In.Options.YTransform = 2;
  TAssayResults Failed;
  std::string Error;
  EXPECT_FALSE(AnalysePlate(In, Failed, Error));
  EXPECT_EQ(Error,
            "[en] standards: the Y (response) transformation cannot be applied to the standard in [en] well H2.");
}

TEST_F(AssayTest, FewLevelsAndBlankSubtraction)
{
  TBuiltPlate P;
  for (int R = 5; R < 8; ++R)
    for (int C = 0; C < 2; ++C)
      P.Layout[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)].clear();
  TAssayInput In = P.Input();
  In.Options.BlankSubtract = true;
  const TAssayResults R = Analyse(In);
  bool Few = false;
  for (const THealthNote& H : R.Health)
    Few = Few || H.Code == "few_levels";
  EXPECT_TRUE(Few);
  EXPECT_NEAR(R.Blanks.Mean, 0.05, 1e-15);
}

TEST_F(AssayTest, BlankSubtractionWithoutBlanksIsAnInputError)
{
  TBuiltPlate P;
  for (int I = 0; I < 4; ++I)
    P.Layout[static_cast<std::size_t>(3 + I / 2)][static_cast<std::size_t>(2 + I % 2)].clear();
  TAssayInput In = P.Input();
  In.Options.BlankSubtract = true;
  TAssayResults R;
  std::string Error;
  EXPECT_FALSE(AnalysePlate(In, R, Error));
  EXPECT_EQ(Error, "blank subtraction was asked for, but no blank well (B) holds a number.");
}

TEST_F(AssayTest, ExcludedWellKeepsItsReasonAndLeavesTheFit)
{
  TBuiltPlate P;
  P.Put(0, 0, "S1", 0.2);  // a wild standard
  TAssayInput In = P.Input();
  In.Exclusions.push_back({"A1", "pipetting error"});
  const TAssayResults R = Analyse(In);
  const TStandardLevel& S1 = R.Standards.front();
  ASSERT_EQ(S1.Name, "S1");
  EXPECT_FALSE(S1.Wells[0].Used);
  EXPECT_EQ(S1.Wells[0].Note, "excluded: pipetting error");
  EXPECT_EQ(S1.Replicates, 1);
  EXPECT_TRUE(S1.Passed);
  EXPECT_EQ(R.Curve.Points, 15);
}

// ---------------------------------------------------------------------------
// The verdict on plates built to pass and to fail each rule

struct TVerdictCase {
  const char* Name;
  void (*Build)(TBuiltPlate&, TAssayInput&);
  const char* FailedRule;  // nullptr: the run passes
  const char* Where;       // text the failed rule's detail names
};

void PrintTo(const TVerdictCase& C, std::ostream* Os) { *Os << C.Name; }

class VerdictTest : public AssayTest, public testing::WithParamInterface<TVerdictCase> {};

TEST_P(VerdictTest, NamesTheRuleThatFailedAndWhere)
{
  const TVerdictCase& C = GetParam();
  TBuiltPlate P;
  TAssayInput In = P.Input();
  C.Build(P, In);
  const TAssayResults R = Analyse(In);
  if (!C.FailedRule) {
    EXPECT_TRUE(R.Verdict.Passed);
    for (const TRuleOutcome& O : R.Verdict.Rules)
      EXPECT_TRUE(O.Passed) << O.Rule << ": " << O.Detail;
    return;
  }
  EXPECT_FALSE(R.Verdict.Passed);
  bool Found = false;
  for (const TRuleOutcome& O : R.Verdict.Rules)
    if (O.Rule == C.FailedRule) {
      Found = true;
      EXPECT_FALSE(O.Passed);
      EXPECT_NE(O.Detail.find(C.Where), std::string::npos) << O.Detail;
    }
  EXPECT_TRUE(Found) << C.FailedRule;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VerdictTest,
    testing::Values(
        TVerdictCase{"CleanPlatePassesLigandBindingRules", [](TBuiltPlate&, TAssayInput&) {}, nullptr, ""},
        TVerdictCase{"CleanPlatePassesLabRules",
                     [](TBuiltPlate&, TAssayInput& In) { In.Options.Rules = SimpleLabRules(); }, nullptr, ""},
        TVerdictCase{"ThreeStandardsOff",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       for (int K : {2, 4, 6})
                         for (int C = 0; C < 2; ++C)
                           P.Put(K - 1, C, "S" + std::to_string(K), TrueResponse(2.0 * P.Nominal["S" + std::to_string(K)]));
                       In = P.Input();
                     },
                     "standards within limits", "S4: recovery"},
        TVerdictCase{"FiveLevelsOnly",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       for (int R = 5; R < 8; ++R)
                         for (int C = 0; C < 2; ++C)
                           P.Layout[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)].clear();
                       In = P.Input();
                     },
                     "standard levels", "5 passing"},
        TVerdictCase{"TwoControlLevelsOff",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       P.Nominal["C:low"] = 16.0;
                       P.Nominal["C:mid"] = 160.0;
                       In = P.Input();
                     },
                     "controls within limits", "1 of 3 controls (each control's concentration from the mean of "
                                               "its wells) within 100 +- 20 %"},
        TVerdictCase{"OneControlLevelOff",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       P.Nominal["C:high"] = 800.0;
                       In = P.Input();
                     },
                     "controls at each level", "failed: 800 (high): 0 of 1 controls within"},
        TVerdictCase{"RSquaredLimitAboveTheFit",
                     [](TBuiltPlate&, TAssayInput& In) {
                       In.Options.Rules = SimpleLabRules();
                       In.Options.Rules.MinRSquared = 1.0;
                     },
                     "R squared", "below 1"},
        TVerdictCase{"StandardCVAboveTheLabLimit",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       // The pair y (1 +- e) at 160 read through the true curve
                       // x = 60 (2.75 / (2.8 - y) - 1)^(1 / 1.1) has a CV of 17.0 %
                       // for e = 0.0328258 (SciPy's brentq); its responses' only 4.6 %.
                       P.Put(2, 0, "S3", TrueResponse(160.0) * 1.0328258);
                       P.Put(2, 1, "S3", TrueResponse(160.0) * (1 - 0.0328258));
                       In = P.Input();
                       In.Options.Rules = SimpleLabRules();
                     },
                     "standards within limits", "S3: concentration CV 17.0 % above 15 %"},
        TVerdictCase{"FitThatDoesNotConverge",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       // The DNase standards of R's datasets (run 1), on which the logistic
                       // curve's last step throws the fit away: the window's note.
                       const double Dose[] = {12.5, 6.25, 3.125, 1.5625, 0.78125, 0.390625, 0.1953125, 0.04882812};
                       const double Od[][2] = {{1.73, 1.71},   {1.334, 1.364}, {1.019, 1.001}, {0.614, 0.609},
                                               {0.377, 0.374}, {0.206, 0.215}, {0.121, 0.124}, {0.017, 0.018}};
                       for (int K = 0; K < 8; ++K) {
                         P.Nominal["S" + std::to_string(K + 1)] = Dose[K];
                         for (int C = 0; C < 2; ++C)
                           P.Put(K, C, "S" + std::to_string(K + 1), Od[K][C]);
                       }
                       In = P.Input(4);
                     },
                     "curve fitted", "did not converge"},
        TVerdictCase{"ControlWellsTheReaderCouldNotMeasure",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       P.PutText(2, 2, "C:high", "OVRFLW");
                       P.PutText(2, 3, "C:high", "OVRFLW");
                       In = P.Input();
                     },
                     "controls at each level", "400 (high): 0 of 1 controls within"},
        TVerdictCase{"ControlWithoutANominal",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       P.Nominal.erase("C:mid");
                       In = P.Input();
                     },
                     "controls", "no nominal concentration for mid"},
        TVerdictCase{"LabRulesJudgeControls",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       P.Nominal["C:low"] = 16.0;
                       P.Nominal["C:mid"] = 160.0;
                       In = P.Input();
                       In.Options.Rules = SimpleLabRules();
                     },
                     // The mean responses lie on the curve: low and mid read at 50 %.
                     "controls within limits", "1 of 3 controls (each control's concentration from the mean of its "
                                               "wells) within 100 +- 20 % (at least 66.7 % needed); outside: low: "
                                               "recovery 50.0 %; mid: recovery 50.0 %"},
        TVerdictCase{"LabRulesJudgeControlWells",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       P.Nominal["C:low"] = 16.0;
                       P.Nominal["C:mid"] = 160.0;
                       In = P.Input();
                       In.Options.Rules = SimpleLabRules();
                       In.Options.Rules.ControlRecoveryBy = TControlRecovery::Well;
                     },
                     "controls within limits", "2 of 6 control wells within 100 +- 20 %"},
        TVerdictCase{"SameCVWithinTheLigandBindingLimit",
                     [](TBuiltPlate& P, TAssayInput& In) {
                       P.Put(2, 0, "S3", TrueResponse(160.0) * 1.0328258);
                       P.Put(2, 1, "S3", TrueResponse(160.0) * (1 - 0.0328258));
                       In = P.Input();
                     },
                     nullptr, ""}),
    [](const testing::TestParamInfo<TVerdictCase>& I) { return std::string(I.param.Name); });


// ---------------------------------------------------------------------------
// Limits of detection and quantification, on a rising curve and on a falling
// one (a competitive assay: the blank gives the highest response)

struct TDirectionCase {
  const char* Name;
  bool Falling;
  bool Blanks;
};

void PrintTo(const TDirectionCase& C, std::ostream* Os) { *Os << C.Name; }

class LimitOfDetectionTest : public AssayTest, public testing::WithParamInterface<TDirectionCase> {};

// The built plate's curve, or its mirror image 0.05 + 2.75 / (1 + (x/60)^1.1).
double Curve(bool Falling, double X) { return Falling ? 2.85 - TrueResponse(X) : TrueResponse(X); }

// The limits by mean + 3 SD of the blanks' responses.
// Blanks at the zero-dose response -+0.02 and -+0.01: SD sqrt(0.001 / 3),
// so the LoD response lies 3 SD = 0.054772 from it, where the true curve
// (by hand: u = 0.054772 / (2.75 - 0.054772), x = 60 u^(1/1.1)) reads
// 1.737552, above S8 (1.6384, response 0.050 + 0.051408) and below S7 (4.096).
TEST_P(LimitOfDetectionTest, LloqNeverBelowTheLimitOfDetection)
{
  const TDirectionCase& C = GetParam();
  TBuiltPlate P;
  for (int K = 1; K <= 8; ++K) {
    const double X = P.Nominal["S" + std::to_string(K)];
    // 0.3 % of the rising curve either side, so that on both curves the
    // wells' concentrations spread alike.
    P.Put(K - 1, 0, "S" + std::to_string(K), Curve(C.Falling, X) + 0.003 * TrueResponse(X));
    P.Put(K - 1, 1, "S" + std::to_string(K), Curve(C.Falling, X) - 0.003 * TrueResponse(X));
  }
  for (int R = 0; R < 3; ++R) {
    const double X = P.Nominal[R == 0 ? "C:low" : R == 1 ? "C:mid" : "C:high"];
    P.Put(R, 2, P.Layout[static_cast<std::size_t>(R)][2], Curve(C.Falling, X));
    P.Put(R, 3, P.Layout[static_cast<std::size_t>(R)][3], Curve(C.Falling, X));
  }
  const double Offsets[] = {-0.02, 0.02, -0.01, 0.01};
  for (int I = 0; I < 4; ++I)
    P.Put(3 + I / 2, 2 + I % 2, C.Blanks ? "B" : "", Curve(C.Falling, 0.0) + Offsets[I]);
  for (const auto& [Id, X] : {std::pair<const char*, double>{"faint", 1.0}, {"near", 3.0}}) {
    const int Row = std::string(Id) == "faint" ? 0 : 1;
    P.Put(Row, 4, Id, Curve(C.Falling, X));
    P.Put(Row, 5, Id, Curve(C.Falling, X));
  }
  TAssayInput In = P.Input();
  In.Options.Lod = TLodMethod::ThreeSD;
  const TAssayResults R = Analyse(In);
  EXPECT_EQ(R.Curve.Increasing, !C.Falling);

  const TSampleResult* Faint = FindSample(R, "faint");
  const TSampleResult* Near = FindSample(R, "near");
  ASSERT_TRUE(Faint && Near);
  // The number stays beside the status (fit tolerance, 1e-3 relative).
  EXPECT_NEAR(Faint->Concentration, 1.0, 1e-3);
  EXPECT_NEAR(Near->Concentration, 3.0, 3e-3);
  EXPECT_TRUE(std::isnan(Faint->CILow));
  bool NamedS8 = false;
  for (const THealthNote& H : R.Health)
    if (H.Code == "standard_below_lod")
      NamedS8 = H.Text.rfind("The mean response of S8 (", 0) == 0 && H.Text.find("S7") == std::string::npos;
  if (C.Blanks) {
    EXPECT_NEAR(R.Blanks.LoDConcentration, 1.7375517908754923, 1e-3 * 1.7375517908754923);
    EXPECT_EQ(R.Range.LloqSetBy, "lod");
    EXPECT_EQ(R.Range.Lloq, R.Blanks.LoDConcentration);
    EXPECT_EQ(LloqSourceText(R.Range), "the limit of detection, above " + R.Range.LloqLevel);
    EXPECT_EQ(StatusName(Faint->Status), "below_lod");
    EXPECT_EQ(StatusName(Near->Status), "ok");
    ASSERT_TRUE(std::isfinite(Near->CILow));
    EXPECT_GE(Near->CILow, 0.0);
    EXPECT_TRUE(NamedS8);
  } else {
    EXPECT_EQ(R.Range.LloqSetBy, "standard");
    EXPECT_EQ(R.Range.LloqLevel, "S8");
    EXPECT_EQ(LloqSourceText(R.Range), "S8");
    EXPECT_EQ(StatusName(Faint->Status), "below_lloq");
    EXPECT_EQ(StatusName(Near->Status), "ok");
    EXPECT_FALSE(NamedS8);
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, LimitOfDetectionTest,
                         testing::Values(TDirectionCase{"Rising", false, true}, TDirectionCase{"Falling", true, true},
                                         TDirectionCase{"RisingWithoutBlanks", false, false},
                                         TDirectionCase{"FallingWithoutBlanks", true, false}),
                         [](const testing::TestParamInfo<TDirectionCase>& I) { return std::string(I.param.Name); });

// Blanks scattered wider than the curve rises (0.05 -+ 2: SD 2.3, so the
// LoD response 0.05 + 6.9 lies above the top asymptote 2.8): no range, and
// every sample is below the limit of detection, its number kept. (The
// limits by mean + 3 SD of the responses.)
TEST_F(AssayTest, LimitOfDetectionBeyondTheWholeCurve)
{
  TBuiltPlate P;
  const double Blanks[] = {-1.95, 2.05, -1.95, 2.05};
  for (int I = 0; I < 4; ++I)
    P.Put(3 + I / 2, 2 + I % 2, "B", Blanks[I]);
  P.Sample(0, 4, "mid", 50.0);
  TAssayInput In = P.Input();
  In.Options.Lod = TLodMethod::ThreeSD;
  const TAssayResults R = Analyse(In);
  EXPECT_TRUE(std::isnan(R.Range.Lloq) && std::isnan(R.Range.Uloq));
  EXPECT_EQ(R.Range.LloqSetBy, "lod");
  bool Named = false;
  for (const THealthNote& H : R.Health)
    Named = Named || H.Code == "lod_above_uloq";
  EXPECT_TRUE(Named);
  EXPECT_EQ(StatusName(FindSample(R, "mid")->Status), "below_lod");
  EXPECT_NEAR(FindSample(R, "mid")->Concentration, 50.0, 50.0 * 1e-4);
}

// ---------------------------------------------------------------------------
// Inputs that would mislead

TEST_F(AssayTest, BlankMeanBeyondTheDoubleRangeIsAnError)
{
  TBuiltPlate P;
  P.Put(3, 2, "B", 1.5e308);
  P.Put(3, 3, "B", 1.7e308);
  TAssayInput In = P.Input();
  In.Options.BlankSubtract = true;
  TAssayResults R;
  std::string Error;
  EXPECT_FALSE(AnalysePlate(In, R, Error));
  EXPECT_EQ(Error, "blanks (D3 E3 D4 E4): the mean of the responses cannot be computed, it lies beyond the range of "
                   "double-precision numbers (about 1.8e308); check the values read.");
}

// A sample ID in one well among samples in duplicate, and IDs that differ
// only in letter case, are noted as likely typing errors.
TEST_F(AssayTest, SingleWellIdsAmongReplicatesAreNoted)
{
  TBuiltPlate P;
  P.Sample(0, 4, "P01", 30.0);
  P.Sample(1, 4, "P02", 60.0);
  P.Sample(2, 4, "P15", 90.0);
  P.Sample(3, 4, "P16", 120.0);
  P.Put(4, 4, "P41", TrueResponse(40.0));
  P.Put(4, 5, "p15", TrueResponse(90.0));
  const TAssayResults R = Analyse(P.Input());
  const std::vector<std::string> Expected = {
      "Sample \"P15\" differs only in letter case from \"p15\": a typing error in the layout?",
      "Sample \"P41\" stands in a single well (E5) while the other samples are in replicate: a typing error in the "
      "layout?",
      "Sample \"p15\" stands in a single well (E6) while the other samples are in replicate; it differs only in letter "
      "case from \"P15\": a typing error in the layout?"};
  EXPECT_EQ(R.Notes, Expected);
}

TEST_F(AssayTest, RunInformationIsCarriedIntoTheResults)
{
  TAssayInput In = TBuiltPlate().Input();
  In.Run = {"IL-6", "pg/mL", "L-7", "Ann", "Rob"};
  const TAssayResults R = Analyse(In);
  EXPECT_EQ(R.Run, In.Run);
  const nlohmann::json J = ResultsJson(R);
  EXPECT_EQ(J["run"], (nlohmann::json{{"assay", "IL-6"}, {"unit", "pg/mL"}, {"lot", "L-7"}, {"analyst", "Ann"},
                                       {"reviewer", "Rob"}}));
  const std::string Text = ResultsText(R, TOutOfRangePolicy::Value);
  EXPECT_EQ(Text.rfind("Assay: IL-6\nUnit: pg/mL\nLot: L-7\nAnalyst: Ann\nReviewer: Rob\n\n", 0), 0u) << Text;
  EXPECT_NE(Text.find("Range: LLOQ "), std::string::npos);
  EXPECT_NE(Text.find(" pg/mL (S8), ULOQ 1000 pg/mL (S1)"), std::string::npos) << Text;
}

// ---------------------------------------------------------------------------
// Records as files keep them: 15 significant digits, marked wells, no "nan"

TEST(ResultsRecord, NumbersWellsAndValuesThatCannotBeComputed)
{
  TAssayResults R;
  TStandardLevel S;
  S.Name = "S1";
  S.Nominal = 500.0 / 3.0;
  S.Wells = {{"A1", "2.563", true, false, 2.563, 0.0, ""},
             {"A2", "2.564", false, true, 2.564, 0.0, "excluded: bubble"},
             {"A3", "OVRFLW", false, false, std::nan(""), 0.0, "invalid: \"OVRFLW\""}};
  S.Judged = true;
  S.Mean = (2.563 + 2.564) / 2.0;  // 2.5635000000000003 in full
  S.SD = S.CV = S.BackCalculated = S.Recovery = std::nan("");
  R.Standards.push_back(S);
  R.Curve.RSquared = std::nan("");
  R.Curve.FitStatus = 0;
  R.Range.Lloq = R.Range.Uloq = std::nan("");
  TAcceptanceRules Rules;
  Rules.MinRSquared = 0.99;
  R.Verdict = JudgeRun(R, Rules);

  const std::string Csv = ResultsCsv(R, TOutOfRangePolicy::Value);
  EXPECT_NE(Csv.find("\nstandard,S1,A1 A2* A3*,2.5635,,,,,,,,,fail,,\n"), std::string::npos) << Csv;
  EXPECT_EQ(WellListText(S.Wells), "A1 A2* A3*");
  const nlohmann::json J = ResultsJson(R);
  EXPECT_EQ(J["standards"][0]["mean_response"].dump(), "2.5635");
  EXPECT_EQ(J["standards"][0]["nominal"].dump(), "166.666666666667");
  const std::string Text = ResultsText(R, TOutOfRangePolicy::Value);
  const std::string Dumped = J.dump();
  for (const std::string* T : {&Text, &Dumped, &Csv})
    for (const char* Word : {"nan", "inf"})
      EXPECT_EQ(T->find(Word), std::string::npos) << Word << " in\n" << *T;
  EXPECT_NE(Text.find("R^2 cannot be computed"), std::string::npos) << Text;
}

// Intervals by inversion on the example plate: a sample near the top
// asymptote has no upper end on the curve, one near the bottom reaches zero,
// and every file says so by ID: CSV (empty end, ci_open), JSON (null end and
// a flag) and the text (">x"). The numbers themselves agree with SciPy
// (ExamplePlateAgreesWithScipy).
// The range is that of the standards' recoveries alone (no CV rule, no
// precision profile), S8 to S1, so that both samples are reported.
TEST_F(AssayTest, InversionIntervalsAreAsymmetricAndOpenWhereTheCurveEnds)
{
  TAssayInput Whole = Testing::ExampleInput();
  Whole.Options.Rules.StandardMaxCV = Whole.Options.Rules.SampleMaxCV = 0.0;
  Whole.Options.PrecisionProfile = false;
  const TAssayResults R = Analyse(Whole);
  const TSampleResult* Top = FindSample(R, "P25");     // 2.756, the top asymptote is about 3.0
  const TSampleResult* Bottom = FindSample(R, "P03");  // 0.1625, barely above the blanks
  const TSampleResult* Middle = FindSample(R, "P07");
  ASSERT_TRUE(Top && Bottom && Middle);
  EXPECT_TRUE(Top->CIHighOpen);
  EXPECT_FALSE(Top->CILowOpen);
  EXPECT_EQ(Bottom->CILow, 0.0);
  EXPECT_FALSE(Bottom->CILowOpen);
  for (const TSampleResult* S : {Top, Bottom, Middle}) {
    EXPECT_LT(S->CILow, S->Final) << S->Id;
    EXPECT_GT(S->CIHigh, S->Final) << S->Id;
  }
  // Wider above the estimate than below it on a curve that flattens upwards.
  EXPECT_GT(Middle->CIHigh - Middle->Final, Middle->Final - Middle->CILow);

  const std::string Csv = ResultsCsv(R, TOutOfRangePolicy::Value);
  const std::vector<std::string> TopRow = Testing::CsvFields(Csv, "sample", "P25");
  const std::vector<std::string> MiddleRow = Testing::CsvFields(Csv, "sample", "P07");
  ASSERT_EQ(TopRow.size(), 15u) << Csv;
  EXPECT_EQ(TopRow[10], "");
  EXPECT_EQ(TopRow[13], "high");
  EXPECT_EQ(MiddleRow[13], "");
  EXPECT_NE(MiddleRow[10], "");
  const nlohmann::json J = ResultsJson(R);
  for (const nlohmann::json& S : J["samples"])
    if (S["id"] == "P25") {
      EXPECT_TRUE(S["ci_high"].is_null());
      EXPECT_TRUE(S["ci_high_open"].get<bool>());
      EXPECT_FALSE(S["ci_low_open"].get<bool>());
    }
  const std::string Text = ResultsText(R, TOutOfRangePolicy::Value);
  const std::size_t Line = Text.find("\n  P25 ");
  ASSERT_NE(Line, std::string::npos);
  EXPECT_NE(Text.substr(Line, Text.find('\n', Line + 1) - Line).find(" >10000  ok"), std::string::npos) << Text;

  // The delta method on request: symmetric in the fit's scale, never open.
  TAssayInput In = Whole;
  In.Options.Interval = TIntervalMethod::Wald;
  const TAssayResults W = Analyse(In);
  const TSampleResult* WaldMiddle = FindSample(W, "P07");
  ASSERT_NE(WaldMiddle, nullptr);
  EXPECT_NEAR(WaldMiddle->CIHigh - WaldMiddle->Final, WaldMiddle->Final - WaldMiddle->CILow, 1e-9 * WaldMiddle->Final);
  for (const TSampleResult& S : W.Samples)
    EXPECT_FALSE(S.CILowOpen || S.CIHighOpen) << S.Id;
}

// ---------------------------------------------------------------------------
// Every acceptance limit exactly and just either side of it. Limits are
// inclusive; a value computed to lie on one (120.00000000000001) passes.

struct TStandardLimitCase {
  const char* Name;
  int Level;         // 1 (an end level) or 4 (inside)
  double Recovery;   // of that level, %
  double CV;         // of that level, %
  bool Passes;
};

void PrintTo(const TStandardLimitCase& C, std::ostream* Os) { *Os << C.Name; }

class StandardLimitTest : public testing::TestWithParam<TStandardLimitCase> {};

TEST_P(StandardLimitTest, JudgedOnTheRightSide)
{
  const TStandardLimitCase& C = GetParam();
  std::vector<TStandardLevel> Levels;
  for (int K = 1; K <= 8; ++K) {
    TStandardLevel S;
    S.Name = "S" + std::to_string(K);
    S.Level = K;
    S.Nominal = 1000.0 / K;  // S1 the highest, S8 the lowest: both ends
    S.Replicates = 2;
    S.Judged = true;
    S.Recovery = K == C.Level ? C.Recovery : 100.0;
    S.BackCalculated = S.Nominal * S.Recovery / 100.0;
    // The CV of the back-calculated concentrations is judged; the
    // responses' CV, above every limit here, is only shown.
    S.ConcCV = K == C.Level ? C.CV : 5.0;
    S.CV = 30.0;
    Levels.push_back(S);
  }
  JudgeStandardLevels(Levels, LigandBindingRules());
  for (const TStandardLevel& S : Levels)
    EXPECT_EQ(S.Passed, S.Level == C.Level ? C.Passes : true) << S.Name << ": " << S.Reason;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, StandardLimitTest,
    testing::Values(
        TStandardLimitCase{"InsideAt120", 4, 120.0, 5.0, true},
        TStandardLimitCase{"InsideAt80", 4, 80.0, 5.0, true},
        TStandardLimitCase{"InsideJustAbove120", 4, 120.001, 5.0, false},
        TStandardLimitCase{"InsideJustBelow80", 4, 79.999, 5.0, false},
        TStandardLimitCase{"InsideJustWithin120", 4, 119.999, 5.0, true},
        // 100 * (0.7 * 1.2) / 0.7 is 120.00000000000001 in doubles.
        TStandardLimitCase{"InsideComputedOn120", 4, 100.0 * (0.7 * 1.2) / 0.7, 5.0, true},
        TStandardLimitCase{"InsideAt122FailsTheInnerLimit", 4, 122.0, 5.0, false},
        TStandardLimitCase{"EndAt122PassesTheEndLimit", 1, 122.0, 5.0, true},
        TStandardLimitCase{"EndAt125", 1, 125.0, 5.0, true},
        TStandardLimitCase{"LowEndAt75", 8, 75.0, 5.0, true},
        TStandardLimitCase{"EndJustAbove125", 1, 125.001, 5.0, false},
        TStandardLimitCase{"LowEndJustBelow75", 8, 74.999, 5.0, false},
        TStandardLimitCase{"CVAt20", 4, 100.0, 20.0, true},
        TStandardLimitCase{"CVJustAbove20", 4, 100.0, 20.001, false},
        // A well without a concentration leaves no CV to judge.
        TStandardLimitCase{"CVThatCannotBeComputedIsNotJudged", 4, 100.0, std::nan(""), true}),
    [](const testing::TestParamInfo<TStandardLimitCase>& I) { return std::string(I.param.Name); });

// The counting rules: 75 % of the judged levels and at least 6 passing;
// by control ID, two thirds of the controls and half of those at each
// nominal concentration; by well, two thirds of the control wells and half
// of each control's. The range is 10 to 100, so a control of nominal 10 is
// at the LLOQ (+-25 %).
struct TCountCase {
  const char* Name;
  int Levels, PassingLevels;
  // By well: per control, per well (%); by ID: per control, its recovery.
  std::vector<std::vector<double>> ControlRecoveries;
  std::vector<std::pair<std::string, bool>> Outcomes;  // rule -> passed
  TControlRecovery By = TControlRecovery::Well;
  std::vector<double> Nominals = {};  // per control; 40 when not given
};

void PrintTo(const TCountCase& C, std::ostream* Os) { *Os << C.Name; }

class CountLimitTest : public testing::TestWithParam<TCountCase> {};

TEST_P(CountLimitTest, RulesOnTheRightSide)
{
  const TCountCase& C = GetParam();
  TAssayResults R;
  R.Curve.FitStatus = 0;
  for (int K = 1; K <= C.Levels; ++K) {
    TStandardLevel S;
    S.Name = "S" + std::to_string(K);
    S.Nominal = 100.0 / K;
    S.Judged = true;
    S.Passed = K <= C.PassingLevels;
    R.Standards.push_back(S);
  }
  R.Range.Lloq = 10.0;
  R.Range.Uloq = 100.0;
  int Index = 0;
  for (const std::vector<double>& Wells : C.ControlRecoveries) {
    TSampleResult S;
    S.Control = true;
    S.Id = "c" + std::to_string(++Index);
    S.Nominal = C.Nominals.empty() ? 40.0 : C.Nominals[static_cast<std::size_t>(Index - 1)];
    for (double Recovery : Wells)
      S.Wells.push_back(
          {"A" + std::to_string(S.Wells.size() + 1), "", true, false, 1.0, S.Nominal * Recovery / 100.0, ""});
    S.Replicates = static_cast<int>(Wells.size());
    if (C.By == TControlRecovery::Id) {
      // One recovery per ID; its wells' own concentrations are far off, so
      // that counting them would give another verdict.
      S.Recovery = Wells.front();
      S.Final = S.Nominal * S.Recovery / 100.0;
      S.Wells.push_back({"B1", "", true, false, 1.0, 0.0, ""});
      S.Wells.push_back({"B2", "", true, false, 1.0, 3.0 * S.Nominal, ""});
    }
    R.Controls.push_back(S);
  }
  TAcceptanceRules Rules = LigandBindingRules();
  Rules.ControlRecoveryBy = C.By;
  const TVerdict V = JudgeRun(R, Rules);
  for (const auto& [Rule, Passed] : C.Outcomes) {
    bool Found = false;
    for (const TRuleOutcome& O : V.Rules)
      if (O.Rule == Rule) {
        Found = true;
        EXPECT_EQ(O.Passed, Passed) << Rule << ": " << O.Detail;
      }
    EXPECT_TRUE(Found) << Rule;
  }
}

const std::vector<std::vector<double>> GoodControls = {{100, 100}, {100, 100}, {100, 100}};

// Eight levels: S1-S5 pass, S6 fails, S7 and S8 hold no number. Read as
// OVRFLW they count as failed levels (5 of 8, 62.5 %: the rule fails);
// excluded by hand they are left out of the count (5 of 6 pass).
TEST(CountLimit, LevelsWithoutANumberCountUnlessExcludedByHand)
{
  for (const bool ByHand : {false, true}) {
    TAssayResults R;
    R.Curve.FitStatus = 0;
    for (int K = 1; K <= 8; ++K) {
      TStandardLevel S;
      S.Name = "S" + std::to_string(K);
      S.Level = K;
      S.Nominal = 100.0 / K;
      for (int W = 0; W < 2; ++W) {
        TWellValue Well;
        Well.Well = std::string(1, static_cast<char>('A' + K - 1)) + std::to_string(W + 1);
        Well.Used = K <= 6;
        Well.Excluded = K > 6 && ByHand;
        Well.Text = K > 6 && !ByHand ? "OVRFLW" : "0.5";
        S.Wells.push_back(Well);
      }
      S.Replicates = K <= 6 ? 2 : 0;
      S.Judged = K <= 6;
      S.Recovery = K <= 5 ? 100.0 : 130.0;
      S.BackCalculated = S.Nominal * S.Recovery / 100.0;
      R.Standards.push_back(S);
    }
    JudgeStandardLevels(R.Standards, LigandBindingRules());
    EXPECT_EQ(R.Standards[6].Reason, ByHand ? "every well excluded by hand" : "no well with a number");
    const TVerdict V = JudgeRun(R, LigandBindingRules());
    const TRuleOutcome* Within = nullptr;
    for (const TRuleOutcome& O : V.Rules)
      if (O.Rule == "standards within limits")
        Within = &O;
    ASSERT_NE(Within, nullptr);
    EXPECT_EQ(Within->Passed, ByHand) << Within->Detail;
    EXPECT_EQ(Within->Detail.rfind(ByHand ? "5 of 6 non-zero levels pass" : "5 of 8 non-zero levels pass", 0), 0u)
        << Within->Detail;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountLimitTest,
    testing::Values(
        TCountCase{"SixOfEightLevelsIsSeventyFivePercent", 8, 6, GoodControls,
                   {{"standards within limits", true}, {"standard levels", true}}},
        TCountCase{"FiveOfEightLevels", 8, 5, GoodControls,
                   {{"standards within limits", false}, {"standard levels", false}}},
        TCountCase{"SixOfSixLevels", 6, 6, GoodControls, {{"standard levels", true}}},
        TCountCase{"FiveOfFiveLevels", 5, 5, GoodControls,
                   {{"standards within limits", true}, {"standard levels", false}}},
        TCountCase{"SixOfSevenLevels", 7, 6, GoodControls, {{"standards within limits", true}}},
        // Control wells: recovery exactly 80 and 120 % are within; 4 of 6
        // wells (two thirds) and 1 of 2 at each control (half) pass.
        TCountCase{"ControlsFourOfSixWithinExactlyOnTheLimits", 8, 8, {{120, 80}, {120, 70}, {80, 130}},
                   {{"controls within limits", true}, {"controls at each level", true}}},
        TCountCase{"ControlsThreeOfSix", 8, 8, {{120, 70}, {120, 70}, {80, 130}},
                   {{"controls within limits", false}, {"controls at each level", true}}},
        TCountCase{"ControlJustOutside", 8, 8, {{120.001, 100}, {100, 79.999}, {100, 100}},
                   {{"controls within limits", true}, {"controls at each level", true}}},
        TCountCase{"ControlNoneOfTwoAtOneLevel", 8, 8, {{100, 100}, {100, 100}, {121, 79}},
                   {{"controls within limits", true}, {"controls at each level", false}}},
        TCountCase{"ControlRecoveryComputedOnTheLimit", 8, 8,
                   {{100.0 * (0.7 * 1.2) / 0.7, 100.0 * (0.3 * 0.8) / 0.3}, {50, 50}, {100, 100}},
                   {{"controls within limits", true}, {"controls at each level", false}}},
        // By ID: 2 of 3 controls (two thirds) within, exactly on 120 and 80 %;
        // at 40, 1 of 2 (half).
        TCountCase{"IdsTwoOfThreeExactlyOnTheLimits", 8, 8, {{120}, {80}, {130}},
                   {{"controls within limits", true}, {"controls at each level", true}}, TControlRecovery::Id,
                   {20, 40, 40}},
        TCountCase{"IdsComputedOnTheLimits", 8, 8, {{100.0 * (0.7 * 1.2) / 0.7}, {100.0 * (0.3 * 0.8) / 0.3}, {70}},
                   {{"controls within limits", true}, {"controls at each level", true}}, TControlRecovery::Id,
                   {20, 40, 40}},
        TCountCase{"IdsOneOfThreeJustOutside", 8, 8, {{120.001}, {79.999}, {100}},
                   {{"controls within limits", false}, {"controls at each level", false}}, TControlRecovery::Id,
                   {20, 40, 60}},
        // Four of six within, but none of the two at 60.
        TCountCase{"IdsNoneAtOneNominal", 8, 8, {{100}, {100}, {100}, {100}, {130}, {70}},
                   {{"controls within limits", true}, {"controls at each level", false}}, TControlRecovery::Id,
                   {20, 20, 40, 40, 60, 60}},
        // At the LLOQ (10) the limit is +-25 %: 125 % is within, 125.001 % not.
        TCountCase{"IdAtTheLloqOn125", 8, 8, {{125}, {100}, {100}},
                   {{"controls within limits", true}, {"controls at each level", true}}, TControlRecovery::Id,
                   {10, 40, 40}},
        TCountCase{"IdAtTheLloqJustAbove125", 8, 8, {{125.001}, {100}, {100}},
                   {{"controls within limits", true}, {"controls at each level", false}}, TControlRecovery::Id,
                   {10, 40, 40}},
        TCountCase{"IdInsideAt121", 8, 8, {{121}, {100}, {100}},
                   {{"controls within limits", true}, {"controls at each level", false}}, TControlRecovery::Id,
                   {20, 40, 40}}),
    [](const testing::TestParamInfo<TCountCase>& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace Titrelle
