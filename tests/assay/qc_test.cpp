// The Westgard rules at their limits, on series whose z values are set by
// hand, and the trends of a history whose drift is known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assay/QcTrends.h"

namespace Titrelle {
namespace {

TQcSeries Series(const std::string& Name, const std::vector<double>& Z, bool Control = true, long long FirstRun = 1)
{
  TQcSeries S;
  S.Name = Name;
  S.ControlLevel = Control;
  for (std::size_t I = 0; I < Z.size(); ++I) {
    TQcPoint P;
    P.RunId = FirstRun + static_cast<long long>(I);
    P.Value = 100.0 + 10.0 * Z[I];
    P.Target = 100.0;
    P.SD = 10.0;
    P.Z = Z[I];
    S.Points.push_back(P);
  }
  return S;
}

// "rule@run" for every violation, in order.
std::vector<std::string> Found(const std::vector<TQcViolation>& V)
{
  std::vector<std::string> S;
  for (const TQcViolation& X : V)
    S.push_back(X.Rule + "@" + std::to_string(X.RunId));
  return S;
}

TEST(Westgard, RulesWithinASeries)
{
  struct TCase {
    const char* What;
    std::vector<double> Z;
    std::vector<std::string> Expected;
  };
  const TCase Cases[] = {
      {"at 2 SD exactly: nothing", {0.1, 2.0, -2.0}, {}},
      {"beyond 2 SD: a warning", {0.1, 2.01}, {"1-2s@2"}},
      {"at 3 SD exactly: a warning only", {3.0}, {"1-2s@1"}},
      {"beyond 3 SD: reject", {-3.01}, {"1-3s@1"}},
      {"two beyond 2 SD on one side", {0.0, 2.1, 2.2}, {"1-2s@2", "1-2s@3", "2-2s@3"}},
      {"two beyond 2 SD on both sides: no 2-2s", {2.1, -2.2}, {"1-2s@1", "1-2s@2"}},
      {"four beyond 1 SD", {1.1, 1.2, 1.5, 1.01}, {"4-1s@4"}},
      {"three beyond 1 SD and one at it", {1.1, 1.2, 1.5, 1.0}, {}},
      {"ten on one side", {0.2, 0.1, 0.3, 0.5, 0.1, 0.2, 0.4, 0.1, 0.2, 0.3}, {"10-x@10"}},
      {"nine on one side, then the other", {0.2, 0.1, 0.3, 0.5, 0.1, 0.2, 0.4, 0.1, 0.2, -0.3}, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(Found(WestgardViolations({Series("control low", C.Z)})), C.Expected);
  }
}

TEST(Westgard, RulesAcrossControlLevelsWithinARun)
{
  struct TCase {
    const char* What;
    double Low, High;
    bool CurveSeries;  // the second series is the curve's top, not a control
    std::vector<std::string> Expected;
  };
  const TCase Cases[] = {
      {"both above 2 SD", 2.3, 2.4, false, {"1-2s@1", "1-2s@1", "2-2s@1"}},
      {"one above, one below 2 SD", 2.3, -2.5, false, {"1-2s@1", "1-2s@1", "R-4s@1"}},
      {"a range of 4 SD without both beyond 2", 2.5, -1.9, false, {"1-2s@1"}},
      {"a curve series is no control level", 2.3, 2.4, true, {"1-2s@1", "1-2s@1"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::vector<TQcViolation> V =
        WestgardViolations({Series("control low", {C.Low}), Series(C.CurveSeries ? "top" : "control high", {C.High},
                                                                   !C.CurveSeries)});
    EXPECT_EQ(Found(V), C.Expected);
  }
  const std::vector<TQcViolation> V =
      WestgardViolations({Series("control low", {2.3}), Series("control high", {-2.5})});
  ASSERT_EQ(V.size(), 3u);
  EXPECT_EQ(V[2].Series, "control low, control high");
  EXPECT_EQ(V[2].Text, "R-4s (reject), control low, control high: run 1 has control low above 2 SD and control high "
                       "below 2 SD (a range of 4.80 SD)");
}

// Thirty runs of an assay: the high control at 400 +- 8 (408 in odd runs,
// 392 in even ones), then from run 26 on it drifts up by 12 a run, while the
// low control stays and the curve does not vary at all. Run 3 failed (not in
// the baseline), run 5 is excluded, so the first 20 accepted runs are 1, 2,
// 4, 6..22: nine at 408 and eleven at 392, a target of 399.2 and an SD of
// sqrt((9 * 8.8^2 + 11 * 7.2^2) / 19). Runs 29 and 30 are of lot L-2, whose
// target the user set at 400 +- 8.
TEST(Trends, DriftOfAControlIsCaughtWhereTheRulesSayAndNotBefore)
{
  std::vector<THistoryRun> Runs;
  for (int K = 1; K <= 30; ++K) {
    THistoryRun R;
    R.Id = K;
    R.Run.Lot = K <= 28 ? "L-1" : "L-2";
    R.Passed = K != 3;
    R.Excluded = K == 5;
    const double Noise = K % 2 ? 8.0 : -8.0;
    const double High = K == 3 ? 900.0 : K <= 25 ? 400.0 + Noise : 400.0 + 12.0 * (K - 25);
    R.Controls = {{"low", 8.0, 8.0 + (K % 2 ? 0.2 : -0.2), 100.0}, {"high", 400.0, High, High / 4.0}};
    R.Features = {2.8, 0.05, 60.0, 1.1};
    R.RSquared = 0.998;
    R.BlankMean = 0.05;
    Runs.push_back(R);
  }
  const TQcTrends T = BuildTrends("IL-6", Runs, {{"L-2", "control high", 400.0, 8.0}});
  const auto S = std::find_if(T.Series.begin(), T.Series.end(), [](const TQcSeries& X) { return X.Name == "control high"; });
  ASSERT_NE(S, T.Series.end());
  EXPECT_EQ(S->Baseline, 20);
  EXPECT_FALSE(S->Provisional);
  const double SD = std::sqrt((9 * 8.8 * 8.8 + 11 * 7.2 * 7.2) / 19.0);
  EXPECT_NEAR(S->Target, 399.2, 1e-12);
  EXPECT_NEAR(S->SD, SD, 1e-12);
  EXPECT_EQ(S->Points.size(), 29u);  // run 5 left out
  const auto ZOf = [&](long long Run) {
    for (const TQcPoint& P : S->Points)
      if (P.RunId == Run)
        return P.Z;
    ADD_FAILURE() << "no point of run " << Run;
    return std::nan("");
  };
  EXPECT_NEAR(ZOf(29), (448.0 - 400.0) / 8.0, 1e-12);  // its lot's own target

  std::vector<std::string> High;
  for (const TQcViolation& X : T.Violations)
    if (X.Series == "control high")
      High.push_back(X.Rule + "@" + std::to_string(X.RunId));
  // Run 3 (900) breaks 1-3s. The drift, z = (value - 399.2) / SD: run 25
  // (408) 1.08, 26 (412) 1.57, 27 (424) 3.04, 28 (436) 4.51; runs 29 and 30
  // against their lot's target: 6 and 7.5. So 1-3s from run 27 on, 2-2s from
  // 28 (with 27), 4-1s from 28 (25..28 all beyond 1 SD), nothing before.
  EXPECT_NEAR(ZOf(27), (424.0 - 399.2) / SD, 1e-12);
  const std::vector<std::string> Expected = {"1-3s@3",  "1-3s@27", "1-3s@28", "2-2s@28", "4-1s@28", "1-3s@29",
                                             "2-2s@29", "4-1s@29", "1-3s@30", "2-2s@30", "4-1s@30"};
  EXPECT_EQ(High, Expected);
  for (const TQcViolation& X : T.Violations)
    EXPECT_NE(X.Series, "control low") << X.Text;
  // The curve's series do not vary: nothing to judge them by.
  for (const TQcSeries& X : T.Series)
    if (X.Name == "top" || X.Name == "R2") {
      EXPECT_TRUE(std::isnan(X.SD)) << X.Name;
    }
  EXPECT_EQ(RunViolationTexts(T, 28),
            (std::vector<std::string>{"1-3s (reject), control high: run 28 at 436 (z = 4.51) beyond 3 SD",
                                      "2-2s (reject), control high: runs 27, 28 beyond 2 SD on the same side",
                                      "4-1s (reject), control high: runs 25, 26, 27, 28 beyond 1 SD on the same side"}));
}

// With fewer than 20 accepted runs the target is provisional; with fewer
// than two there is none and nothing is judged.
TEST(Trends, ProvisionalTargets)
{
  std::vector<THistoryRun> Runs;
  for (int K = 1; K <= 3; ++K) {
    THistoryRun R;
    R.Id = K;
    R.Passed = K != 2;
    R.Controls = {{"mid", 80.0, 80.0 + K, 100.0}};
    R.RSquared = 0.99;
    Runs.push_back(R);
  }
  TQcTrends T = BuildTrends("A", Runs, {});
  ASSERT_FALSE(T.Series.empty());
  EXPECT_EQ(T.Series[0].Name, "control mid");
  EXPECT_EQ(T.Series[0].Baseline, 2);
  EXPECT_TRUE(T.Series[0].Provisional);
  EXPECT_NEAR(T.Series[0].Target, 82.0, 1e-12);
  Runs.resize(1);
  T = BuildTrends("A", Runs, {});
  EXPECT_TRUE(std::isnan(T.Series[0].Target));
  EXPECT_TRUE(T.Violations.empty());
  EXPECT_NE(TrendsCsv(T).find("control mid,1,,,81,,,,yes,\n"), std::string::npos) << TrendsCsv(T);
}

}  // namespace
}  // namespace Titrelle
