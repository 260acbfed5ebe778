// Limits of blank, detection and quantification, and the precision rules:
// the limits from the blanks' concentrations on rising and falling curves,
// which bound sets the LLOQ and ULOQ, a limit that cannot be computed,
// controls counted by ID or by well, and the CV of the back-calculated
// concentrations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AssayTestSupport.h"
#include "CsvText.h"
#include "assay/Assay.h"
#include "assay/Export.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

using Testing::FindSample;
using Testing::TBuiltPlate;
using Testing::TrueResponse;

class LimitsTest : public testing::Test {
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

const TRuleOutcome* FindRule(const TAssayResults& R, const std::string& Rule)
{
  for (const TRuleOutcome& O : R.Verdict.Rules)
    if (O.Rule == Rule)
      return &O;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Limits of blank and detection from concentrations

// The built plate's curve, or its mirror image 2.85 - y(x) for a
// competitive assay, whose zero-concentration end is its top (2.80).
double CurveOf(bool Falling, double X) { return Falling ? 2.85 - TrueResponse(X) : TrueResponse(X); }

// The SD of S8's two wells, y(1.6384) (1 +- 0.003) read through the true
// curve x = 60 (2.75 / (2.8 - y) - 1)^(1 / 1.1): 1.64738 and 1.62942
// (NumPy, ddof 1).
constexpr double LowestStandardSD = 0.012702808599179036;

struct TEp17Case {
  const char* Name;
  bool Falling;
  // Pairs of wells for each concentration x: one at x, one mirrored beyond
  // the curve's zero-concentration end (so counted as 0), their mean
  // response the curve's at zero. Blanks (B) and a zero standard (S0).
  std::vector<double> BlankPairs, ZeroPairs;
  std::vector<double> BlankSingles;  // B wells at these concentrations alone
  const char* Source;
  bool Percentile;
  double LoB;  // NumPy: mean + 1.645 SD (ddof 1), or percentile(95, method="hazen")
  const char* LloqSetBy;
};

void PrintTo(const TEp17Case& C, std::ostream* Os) { *Os << C.Name; }

class Ep17Test : public LimitsTest, public testing::WithParamInterface<TEp17Case> {};

// The concentrations {0.3, 0, 0.5, 0} give 0.2 + 1.645 sqrt(0.06) = 0.60294,
// {2, 0, 3, 0} 1.25 + 1.645 * 1.5 = 3.7175 (above S8, 1.6384: the LoD sets
// the LLOQ); nine pairs 0.1 ... 0.9 and one 0.5 give 0.78107; ten pairs
// 0.1 ... 1.0, twenty wells, their 95th percentile: rank 0.5 + 0.95 * 20 =
// 19.5, between 0.9 and 1.0. The other source's wells, where there are
// any, read higher (a zero standard, which is fitted, 0.6 and 1.0, LoB
// 1.21; blanks 5 and 8), so that a mix-up shows.
TEST_P(Ep17Test, LimitsFromTheRightWells)
{
  const TEp17Case& C = GetParam();
  TBuiltPlate P;
  for (int K = 1; K <= 8; ++K) {
    const std::string Level = "S" + std::to_string(K);
    const double X = P.Nominal[Level];
    P.Put(K - 1, 0, Level, CurveOf(C.Falling, X) + 0.003 * TrueResponse(X));
    P.Put(K - 1, 1, Level, CurveOf(C.Falling, X) - 0.003 * TrueResponse(X));
  }
  for (int R = 0; R < 3; ++R)
    for (int Col : {2, 3}) {
      const std::string Role = P.Layout[static_cast<std::size_t>(R)][static_cast<std::size_t>(Col)];
      P.Put(R, Col, Role, CurveOf(C.Falling, P.Nominal[Role]));
    }
  for (int I = 0; I < 4; ++I)
    P.Layout[static_cast<std::size_t>(3 + I / 2)][static_cast<std::size_t>(2 + I % 2)].clear();
  const double ZeroResponse = CurveOf(C.Falling, 0.0);
  // Pairs and singles into columns From.. (rows A-H), column by column.
  const auto Fill = [&](const std::string& Role, const std::vector<double>& Pairs, const std::vector<double>& Singles,
                        int From) {
    int Well = 0;
    const auto Next = [&](double Response) {
      P.Put(Well % 8, From + Well / 8, Role, Response);
      ++Well;
    };
    for (double X : Pairs) {
      Next(CurveOf(C.Falling, X));
      Next(2.0 * ZeroResponse - CurveOf(C.Falling, X));
    }
    for (double X : Singles)
      Next(CurveOf(C.Falling, X));
  };
  Fill("B", C.BlankPairs, C.BlankSingles, 6);
  if (!C.ZeroPairs.empty()) {
    P.Nominal["S0"] = 0.0;
    Fill("S0", C.ZeroPairs, {}, 9);
  }
  const std::pair<const char*, double> Samples[] = {{"faint", 1.0}, {"near", 3.0}, {"clear", 5.0}};
  for (int I = 0; I < 3; ++I)
    for (int Col : {4, 5})
      P.Put(I, Col, Samples[I].first, CurveOf(C.Falling, Samples[I].second));
  const TAssayResults R = Analyse(P.Input());
  ASSERT_EQ(R.Curve.Increasing, !C.Falling);

  const TBlankResult& B = R.Blanks;
  const std::size_t Wells = 2 * (std::string(C.Source) == "S0" ? C.ZeroPairs.size() : C.BlankPairs.size()) +
                            (std::string(C.Source) == "S0" ? 0 : C.BlankSingles.size());
  EXPECT_EQ(B.Method, TLodMethod::Ep17);
  EXPECT_EQ(B.LimitSource, C.Source);
  EXPECT_EQ(B.LimitWells.size(), Wells);
  EXPECT_EQ(B.LoBPercentile, C.Percentile);
  // Tolerance: the fit stops within about 1e-5 of the true curve; a
  // concentration near the curve's foot inherits it divided by the slope,
  // some 1e-4 of the concentration.
  EXPECT_NEAR(B.LoBConcentration, C.LoB, 1e-3 * C.LoB);
  EXPECT_NEAR(B.LowLevelSD, LowestStandardSD, 1e-3 * LowestStandardSD * 10);  // a difference of two concentrations
  EXPECT_NEAR(B.LoDConcentration, C.LoB + 1.645 * LowestStandardSD, 1e-3 * C.LoB);
  EXPECT_EQ(B.LowLevel, "S8");
  EXPECT_TRUE(B.LoBReason.empty() && B.LoDReason.empty()) << B.LoBReason << " / " << B.LoDReason;
  // Half the pairs' wells lie beyond the zero end and count as 0.
  int Zeroed = 0;
  for (const TWellValue& W : B.LimitWells)
    Zeroed += W.Concentration == 0.0;
  EXPECT_EQ(Zeroed, static_cast<int>(Wells - (std::string(C.Source) == "S0" ? 0 : C.BlankSingles.size())) / 2);
  EXPECT_NE(B.Note.find("count as concentration 0"), std::string::npos) << B.Note;

  EXPECT_EQ(R.Range.LloqSetBy, C.LloqSetBy);
  const bool ByLod = std::string(C.LloqSetBy) == "lod";
  if (ByLod) {
    EXPECT_EQ(R.Range.Lloq, B.LoDConcentration);
  } else {
    EXPECT_EQ(R.Range.LloqLevel, "S8");
  }
  // A sample is below the LoD when its concentration is not above it.
  EXPECT_EQ(StatusName(FindSample(R, "faint")->Status), ByLod ? "below_lod" : "below_lloq");
  EXPECT_EQ(StatusName(FindSample(R, "near")->Status), ByLod ? "below_lod" : "ok");
  EXPECT_EQ(StatusName(FindSample(R, "clear")->Status), "ok");

  // What the outputs say.
  const nlohmann::json J = ResultsJson(R)["blanks"];
  EXPECT_EQ(J["lod_method"], "ep17");
  EXPECT_EQ(J["limit_source"], C.Source);
  EXPECT_EQ(J["lob_by"], C.Percentile ? "percentile_95" : "mean_plus_1.645_sd");
  EXPECT_NEAR(J["lod_concentration"].get<double>(), B.LoDConcentration, 1e-14 * B.LoDConcentration);
  const std::string Text = ResultsText(R, TOutOfRangePolicy::Value);
  const std::string Kind = std::string(C.Source) == "S0" ? " zero standard (S0) wells" : " blank wells";
  EXPECT_NE(Text.find("Limit of blank: " + SignificantNumberText(B.LoBConcentration, 4) +
                      (C.Percentile ? " (95th percentile" : " (mean + 1.645 SD") + " of the concentrations of " +
                      std::to_string(Wells) + Kind + ")"),
            std::string::npos)
      << Text;
  EXPECT_NE(Text.find("Limit of detection: " + SignificantNumberText(B.LoDConcentration, 4) +
                      " (limit of blank + 1.645 SD of S8's back-calculated well concentrations)"),
            std::string::npos)
      << Text;
}

std::vector<double> Steps(int Count)
{
  std::vector<double> X;
  for (int K = 1; K <= Count; ++K)
    X.push_back(0.1 * K);
  return X;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Ep17Test,
    testing::Values(
        TEp17Case{"RisingUsesTheBlanks", false, {0.3, 0.5}, {0.6, 1.0}, {}, "blanks", false, 0.6029410626878329,
                  "standard"},
        TEp17Case{"RisingWithoutBlanksUsesTheZeroStandard", false, {}, {2.0, 3.0}, {}, "S0", false, 3.7175, "lod"},
        TEp17Case{"FallingUsesTheZeroStandard", true, {5.0, 8.0}, {2.0, 3.0}, {}, "S0", false, 3.7175, "lod"},
        TEp17Case{"FallingWithoutZeroStandardUsesTheBlanks", true, {0.3, 0.5}, {}, {}, "blanks", false,
                  0.6029410626878329, "standard"},
        TEp17Case{"NineteenBlanksByMeanAndSD", false, Steps(9), {}, {0.5}, "blanks", false, 0.781065988764778,
                  "standard"},
        TEp17Case{"TwentyBlanksByPercentile", false, Steps(10), {}, {}, "blanks", true, 0.95, "standard"}),
    [](const testing::TestParamInfo<TEp17Case>& I) { return std::string(I.param.Name); });

// A limit that cannot be computed is NaN with its reason, in the record,
// the text and the JSON; without a LoD no sample is below it.
struct TCannotCase {
  const char* Name;
  void (*Build)(TBuiltPlate&);
  const char* LoBReason;  // empty: computed
  const char* LoDReason;
};

void PrintTo(const TCannotCase& C, std::ostream* Os) { *Os << C.Name; }

class CannotComputeTest : public LimitsTest, public testing::WithParamInterface<TCannotCase> {};

TEST_P(CannotComputeTest, SaysWhy)
{
  const TCannotCase& C = GetParam();
  TBuiltPlate P;
  P.Sample(0, 4, "faint", 0.3);
  C.Build(P);
  const TAssayResults R = Analyse(P.Input());
  const TBlankResult& B = R.Blanks;
  EXPECT_EQ(B.LoBReason, C.LoBReason);
  EXPECT_EQ(B.LoDReason, C.LoDReason);
  EXPECT_EQ(std::isfinite(B.LoBConcentration), std::string(C.LoBReason).empty());
  EXPECT_FALSE(std::isfinite(B.LoDConcentration));
  const std::string Text = ResultsText(R, TOutOfRangePolicy::Value);
  EXPECT_NE(Text.find("Limit of detection: cannot be computed: " + std::string(C.LoDReason) + "\n"), std::string::npos)
      << Text;
  if (*C.LoBReason) {
    EXPECT_NE(Text.find("Limit of blank: cannot be computed: " + std::string(C.LoBReason) + "\n"), std::string::npos)
        << Text;
  }
  const nlohmann::json J = ResultsJson(R)["blanks"];
  EXPECT_TRUE(J["lod_concentration"].is_null());
  EXPECT_EQ(J["lod_reason"], C.LoDReason);
  EXPECT_EQ(J["lob_reason"], C.LoBReason);
  EXPECT_EQ(StatusName(FindSample(R, "faint")->Status), "below_lloq");
  EXPECT_EQ(R.Range.LloqSetBy, "standard");
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CannotComputeTest,
    testing::Values(
        TCannotCase{"OneBlank",
                    [](TBuiltPlate& P) {
                      for (int I = 1; I < 4; ++I)
                        P.Layout[static_cast<std::size_t>(3 + I / 2)][static_cast<std::size_t>(2 + I % 2)].clear();
                    },
                    "only one blank (B) well holds a number", "no limit of blank"},
        TCannotCase{"NoBlankAndNoZeroStandard",
                    [](TBuiltPlate& P) {
                      for (int I = 0; I < 4; ++I)
                        P.Layout[static_cast<std::size_t>(3 + I / 2)][static_cast<std::size_t>(2 + I % 2)].clear();
                    },
                    "no blank (B) or zero standard well holds a number", "no limit of blank"},
        TCannotCase{"BlankAboveTheCurve",
                    [](TBuiltPlate& P) { P.Put(4, 3, "B", 3.5); },
                    "the blank (B) well E4 (3.5) lies beyond the curve's high end; exclude it if it is a fault",
                    "no limit of blank"},
        TCannotCase{"LowestStandardInOneWell",
                    [](TBuiltPlate& P) { P.PutText(7, 1, "S8", "OVRFLW"); }, "",
                    "the lowest standard S8 has fewer than two wells with a concentration"}),
    [](const testing::TestParamInfo<TCannotCase>& I) { return std::string(I.param.Name); });

// ---------------------------------------------------------------------------
// Which bound sets the LLOQ and the ULOQ

// The example plate's precision profile meets 20 % from 9.387 to 489.74
// (SciPy, reference.csv): with every level passing (no CV rule) both ends
// are the profile's; switched off or without standard errors it sets
// nothing and says so. The built plate's curve is so close to its
// standards that the profile covers them all: the standards set both.
TEST_F(LimitsTest, EachBoundSetsTheLimitItShould)
{
  struct TCase {
    const char* Name;
    bool Example;
    bool CvRule, Profile;
    int Model;
    const char* LloqSetBy;
    double Lloq;
    const char* UloqSetBy;
    double Uloq;
    const char* ProfileNote;
  };
  const TCase Cases[] = {
      {"built plate", false, true, true, 5, "standard", 1000.0 / std::pow(2.5, 7), "standard", 1000.0, ""},
      {"example, every level passing", true, false, true, 5, "profile", 9.387017734129737, "profile",
       489.74287099667987, ""},
      {"example, profile off", true, false, false, 5, "standard", 1.6384, "standard", 1000.0,
       "the precision profile is switched off"},
      {"example, spline", true, false, true, 9, "", std::nan(""), "", std::nan(""),
       "the precision profile cannot be computed: the fit gives no standard errors"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TAssayInput In = C.Example ? Testing::ExampleInput() : TBuiltPlate().Input();
    In.Options.ModelIndex = C.Model;
    In.Options.PrecisionProfile = C.Profile;
    if (!C.CvRule)
      In.Options.Rules.StandardMaxCV = 0.0;
    const TAssayResults R = Analyse(In);
    const TRangeResult& Range = R.Range;
    EXPECT_EQ(Range.ProfileNote, C.ProfileNote);
    if (!*C.LloqSetBy) {
      // The spline reads the standards back exactly, and their limits of
      // +-20 % let them pass; it is the fit's statistics that are missing.
      EXPECT_TRUE(Range.ProfileRanges.empty());
      EXPECT_TRUE(std::isnan(Range.ProfileUsedLow));
      EXPECT_NE(ResultsText(R, TOutOfRangePolicy::Value).find("; " + std::string(C.ProfileNote) +
                                                                 ", so it sets no limit"),
                std::string::npos);
      continue;
    }
    EXPECT_EQ(Range.LloqSetBy, C.LloqSetBy);
    EXPECT_EQ(Range.UloqSetBy, C.UloqSetBy);
    // A profile end is a crossing interpolated between grid points 0.7 % apart.
    EXPECT_NEAR(Range.Lloq, C.Lloq, 1e-3 * C.Lloq);
    EXPECT_NEAR(Range.Uloq, C.Uloq, 1e-3 * C.Uloq);
    const nlohmann::json J = ResultsJson(R)["range"];
    EXPECT_EQ(J["lloq_set_by"], C.LloqSetBy);
    EXPECT_EQ(J["uloq_set_by"], C.UloqSetBy);
    EXPECT_EQ(J["profile_note"], C.ProfileNote);
    const std::string Text = ResultsText(R, TOutOfRangePolicy::Value);
    const std::string Lloq = std::string(C.LloqSetBy) == "profile" ? "the precision profile, above S8" : "S8";
    const std::string Uloq = std::string(C.UloqSetBy) == "profile" ? "the precision profile, below S1" : "S1";
    EXPECT_NE(Text.find("Range: LLOQ " + SignificantNumberText(Range.Lloq, 5) + " (" + Lloq + "), ULOQ " +
                        SignificantNumberText(Range.Uloq, 5) + " (" + Uloq + ")"),
              std::string::npos)
        << Text;
  }
}

// A cubic through the example turns within the standards, and its profile
// meets the target in several stretches: the range keeps to the one that
// overlaps the passing standards most, and the CV computed by hand from the
// cubic's own formula meets the target all across [LLOQ, ULOQ].
TEST_F(LimitsTest, OneProfileRangeWithoutAGapInside)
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
  double Low = NAN, High = NAN;  // the passing standards
  for (const TStandardLevel& S : R.Standards)
    if (S.Judged && S.Passed) {
      Low = std::isnan(Low) ? S.Nominal : std::min(Low, S.Nominal);
      High = std::isnan(High) ? S.Nominal : std::max(High, S.Nominal);
    }
  ASSERT_TRUE(std::isfinite(Low) && std::isfinite(R.Range.Lloq));
  double BestOverlap = -HUGE_VAL;
  std::pair<Float, Float> Best;
  for (const auto& P : Ranges) {
    const double Overlap = std::log10(std::min(P.second, High)) - std::log10(std::max(P.first, Low));
    if (Overlap > BestOverlap) {
      BestOverlap = Overlap;
      Best = P;
    }
  }
  EXPECT_EQ(R.Range.ProfileUsedLow, Best.first);
  EXPECT_EQ(R.Range.ProfileUsedHigh, Best.second);
  ASSERT_LE(R.Range.Lloq, R.Range.Uloq);
  // Inside the range, 1 % above the ends (where the interpolated crossing
  // may lie a grid step off), the CV meets the target.
  const double A = R.Range.Lloq * 1.01, Z = R.Range.Uloq / 1.01;
  for (int I = 0; I <= 200; ++I) {
    const double X = A * std::pow(Z / A, I / 200.0);
    EXPECT_LE(Cv(X), 20.0) << X;
  }
}

// ---------------------------------------------------------------------------
// Controls by ID and by well

// Two controls whose wells read 30 % and 25 % either side of the nominal
// (every well outside 80-120 %) but whose mean response, read through the
// true curve, recovers 94.7 % and 94.2 % (NumPy: y(56) and y(104) averaged
// and read back, 75.80 of 80; y(300), y(500): 376.85 of 400).
TEST_F(LimitsTest, ControlsCountedByIdOrByWell)
{
  TBuiltPlate P;
  const std::pair<const char*, std::pair<double, double>> Spread[] = {{"C:mid", {56.0, 104.0}},
                                                                       {"C:high", {300.0, 500.0}}};
  for (int I = 0; I < 2; ++I) {
    P.Put(I + 1, 2, Spread[I].first, TrueResponse(Spread[I].second.first));
    P.Put(I + 1, 3, Spread[I].first, TrueResponse(Spread[I].second.second));
  }
  struct TCase {
    TControlRecovery By;
    bool Passed;
    const char* Within;
    const char* AtEachLevel;
  };
  const TCase Cases[] = {
      {TControlRecovery::Id, true,
       "3 of 3 controls (each control's concentration from the mean of its wells) within 100 +- 20 %",
       "at least 50.0 % of the controls at each nominal concentration within 100 +- 20 %"},
      {TControlRecovery::Well, false, "2 of 6 control wells within 100 +- 20 %",
       "failed: mid: 0 of 2 wells within; high: 0 of 2 wells within"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(ControlRecoveryName(C.By));
    TAssayInput In = P.Input();
    In.Options.Rules.ControlRecoveryBy = C.By;
    const TAssayResults R = Analyse(In);
    EXPECT_NEAR(FindSample(R, "mid")->Recovery, 94.74758938783467, 0.01);   // fit tolerance, 1e-4
    EXPECT_NEAR(FindSample(R, "high")->Recovery, 94.21263579086938, 0.01);
    const TRuleOutcome* Within = FindRule(R, "controls within limits");
    const TRuleOutcome* Each = FindRule(R, "controls at each level");
    ASSERT_TRUE(Within && Each);
    EXPECT_EQ(Within->Passed, C.Passed);
    EXPECT_EQ(Each->Passed, C.Passed);
    EXPECT_EQ(Within->Detail.rfind(C.Within, 0), 0u) << Within->Detail;
    EXPECT_EQ(Each->Detail, C.AtEachLevel);
    // The wells of mid, read through the curve, recover 70 % and 130 %.
    if (C.By == TControlRecovery::Well) {
      EXPECT_NE(Within->Detail.find("mid B3: recovery 70.0 %; mid B4: recovery 130.0 %"), std::string::npos)
          << Within->Detail;
    }
  }
}

// ---------------------------------------------------------------------------
// Precision on back-calculated concentrations

// A sample diluted tenfold whose wells read 40 and 60 (times 10): its
// concentrations' CV is 100 * 14.142 / 50 = 28.28 %, above 20 %: CV high.
// A sample with one well above the curve's top has no concentration CV: not
// judged, empty in the files, and the note says why.
TEST_F(LimitsTest, ConcentrationCVJudgedWhereItCanBeComputed)
{
  TBuiltPlate P;
  P.Put(0, 4, "spread@10", TrueResponse(40.0));
  P.Put(0, 5, "spread@10", TrueResponse(60.0));
  P.Put(1, 4, "above", TrueResponse(50.0));
  P.Put(1, 5, "above", 3.5);
  P.Sample(2, 4, "plain", 50.0);
  const TAssayResults R = Analyse(P.Input());
  const TSampleResult* Spread = FindSample(R, "spread");
  const TSampleResult* Above = FindSample(R, "above");
  ASSERT_TRUE(Spread && Above);
  EXPECT_NEAR(Spread->ConcCV, 28.284271247461902, 1e-3 * 28.28);  // fit tolerance on each concentration
  EXPECT_LT(Spread->CV, 20.0);  // the responses spread less: only the concentrations' CV flags it
  EXPECT_EQ(StatusName(Spread->Status), "cv_high");
  EXPECT_TRUE(std::isnan(Above->ConcCV));
  EXPECT_GT(Above->CV, 20.0);
  EXPECT_EQ(std::find(Above->Flags.begin(), Above->Flags.end(), TResultStatus::CvHigh), Above->Flags.end());
  EXPECT_NE(Above->Note.find("concentration CV not computed: B6 has no concentration"), std::string::npos)
      << Above->Note;

  const std::string Csv = ResultsCsv(R, TOutOfRangePolicy::Value);
  const std::vector<std::string> SpreadRow = Testing::CsvFields(Csv, "sample", "spread");
  const std::vector<std::string> AboveRow = Testing::CsvFields(Csv, "sample", "above");
  ASSERT_EQ(SpreadRow.size(), 15u);
  ASSERT_EQ(AboveRow.size(), 15u);
  EXPECT_EQ(Csv.substr(0, Csv.find('\n')).substr(Csv.find("ci_open")), "ci_open,conc_cv_percent");
  EXPECT_NEAR(std::stod(SpreadRow[14]), Spread->ConcCV, 1e-13 * Spread->ConcCV);
  EXPECT_NEAR(std::stod(SpreadRow[5]), Spread->CV, 1e-13 * Spread->CV);
  EXPECT_EQ(AboveRow[14], "");
  const nlohmann::json J = ResultsJson(R);
  for (const nlohmann::json& S : J["samples"]) {
    if (S["id"] == "above") {
      EXPECT_TRUE(S["conc_cv_percent"].is_null());
    } else if (S["id"] == "spread") {
      EXPECT_NEAR(S["conc_cv_percent"].get<double>(), Spread->ConcCV, 1e-13 * Spread->ConcCV);
    }
  }
  const std::string Text = ResultsText(R, TOutOfRangePolicy::Value);
  EXPECT_NE(Text.find("resp CV %  conc CV %"), std::string::npos) << Text;
  EXPECT_NE(Text.find("(concentration CV not computed: B6 has no concentration"), std::string::npos) << Text;
}

}  // namespace
}  // namespace Titrelle
