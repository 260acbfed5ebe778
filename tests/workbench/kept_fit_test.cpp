// What the fit keeps beside the curve (covariance, statistics, status), the
// headless window, and the numbers behind the calculation lists.
#include <gtest/gtest.h>

#include "Fakes.h"
#include "TestVectors.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "models/Models.h"
#include "workbench/HeadlessWindow.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

using Testing::Observations;

void SetData(const std::vector<Float>& X, const std::vector<Float>& Y)
{
  Workbench().DataX = Observations(X);
  Workbench().DataY = Observations(Y);
  Workbench().PointCount = static_cast<int>(X.size());
}

class KeptFitTest : public testing::Test {
protected:
  void SetUp() override
  {
    InitModels();
    ResetWorkbench();
  }
  Testing::FakeWindow Win;
};

// The straight line's covariance in closed form: with s^2 = SSE / (n - 2)
// and Sxx the spread of X, var b = s^2 / Sxx, var a = s^2 (1/n + mean^2 / Sxx),
// cov(a, b) = -mean s^2 / Sxx. Tolerance: a few ulps of sums of four terms.
TEST_F(KeptFitTest, StraightLineKeepsItsCovarianceAndStatistics)
{
  SetData({1, 2, 3, 4}, {1, 3, 2, 5});
  ASSERT_TRUE(FitCurve());
  const TWorkbenchState& W = Workbench();
  // b = Sxy / Sxx = 5.5 / 5 = 1.1, a = 2.75 - 1.1 * 2.5 = 0; residuals
  // -0.1, 0.8, -1.3, 0.6: SSE = 2.7, s^2 = 1.35; SST = 8.75.
  const double S2 = 1.35, Sxx = 5.0, Mean = 2.5;
  EXPECT_EQ(W.FitStatus, 0);
  ASSERT_TRUE(W.FitHasStatistics);
  EXPECT_EQ(W.FitParamLow, 0);
  EXPECT_EQ(W.FitParamHigh, 1);
  EXPECT_NEAR(W.FitStats.ResidualVariance, S2, 1e-14);
  EXPECT_NEAR(W.FitCovariance[1][1], S2 / Sxx, 1e-14);
  EXPECT_NEAR(W.FitCovariance[0][0], S2 * (0.25 + Mean * Mean / Sxx), 1e-14);
  EXPECT_NEAR(W.FitCovariance[0][1], -Mean * S2 / Sxx, 1e-14);
  EXPECT_NEAR(W.FitCovariance[1][0], -Mean * S2 / Sxx, 1e-14);
  EXPECT_NEAR(W.FitStats.RSquared, 6.05 / 8.75, 1e-14);  // SSR / SST
}

TEST_F(KeptFitTest, SingularFitKeepsItsStatusWithoutStatistics)
{
  SetData({2, 2, 2}, {1, 2, 3});  // one X: the line is singular
  ASSERT_TRUE(FitCurve());
  EXPECT_EQ(Workbench().FitStatus, SolveSingular);
  EXPECT_FALSE(Workbench().FitHasStatistics);
}

TEST_F(KeptFitTest, NonConvergenceKeepsItsStatus)
{
  Win.Controls.Model = 7;
  ChooseModel(7);
  SetData({1, 2}, {1, 2});  // the Hill fit runs into the iteration limit
  EXPECT_FALSE(FitCurve());
  EXPECT_LT(Workbench().FitStatus, SolveSingular);
  EXPECT_FALSE(Workbench().FitHasStatistics);
}

TEST_F(KeptFitTest, OwnMethodsClearWhatAnEarlierFitKept)
{
  SetData({1, 2, 3, 4}, {1, 3, 2, 5});
  ASSERT_TRUE(FitCurve());
  ASSERT_TRUE(Workbench().FitHasStatistics);
  Win.Controls.Model = 9;
  ChooseModel(9);
  SetData({1, 2, 3, 4}, {1, 3, 2, 5});
  FitCurve();
  EXPECT_EQ(Workbench().FitStatus, 0);
  EXPECT_FALSE(Workbench().FitHasStatistics);
  EXPECT_TRUE(Workbench().FitCovariance.Empty());
}

// The numbers behind the lists are the lists' numbers: each value's short
// text is what CalculateEntry shows, root by root, with transformations,
// background and the several roots of a cubic.
TEST_F(KeptFitTest, ListNumbersAreTheListsTexts)
{
  Win.Sheet.Fill({{"1", "3.5"}, {"2", "2.1"}, {"3", "2.3"}, {"4", "3.9"}, {"5", "8.2"}});
  Win.Controls.Model = 2;  // cubic
  ChooseModel(2);
  Win.Controls.Subtract = true;
  Win.Controls.Background = "0.1";
  Win.Controls.XIndex = 4;  // square root
  ASSERT_TRUE(ReadData());
  FitCurve();
  Workbench().ViewMode = ModeXFromY;
  for (const std::string Y : {"2.5", "3", "0.5", "40"}) {
    Win.List.Clear();
    CalculateEntry(Y);
    std::vector<Float> X;
    std::string Joined = "------";
    if (XFromYValues(std::stod(Y), X)) {
      Joined.clear();
      for (Float V : X)
        Joined += (Joined.empty() ? "" : ",  ") + FormatNumber(V);
    }
    EXPECT_EQ(Joined, Win.List.ItemText(0, 1)) << Y;
  }
  Workbench().ViewMode = ModeYFromX;
  for (const std::string X : {"1.5", "9", "-1"}) {
    Win.List.Clear();
    CalculateEntry(X);
    Float Y = 0.0;
    EXPECT_EQ(YFromXValue(std::stod(X), Y) ? FormatNumber(Y) : std::string("------"), Win.List.ItemText(0, 1)) << X;
  }
}

TEST(HeadlessWindow, RunsTheRegressionAndRecordsMessages)
{
  InitModels();
  ResetWorkbench();
  THeadlessWindow W;
  W.Connect();
  EXPECT_EQ(W.Sheet.Cell(1, 0), "X (浓度/剂量)");
  W.Sheet.SetCell(1, 1, "1");
  W.Sheet.SetCell(2, 1, "2");
  Button1Click();  // one pair only
  ASSERT_EQ(W.Messages.Shown.size(), 1u);
  EXPECT_EQ(W.TakeMessages()[0].Text, "必须有两对以上数据才能进行回归计算.");
  EXPECT_TRUE(W.Messages.Shown.empty());
  W.Sheet.SetCell(1, 2, "2");
  W.Sheet.SetCell(2, 2, "4");
  W.Sheet.SetCell(1, 3, "3");
  W.Sheet.SetCell(2, 3, "6");
  Button1Click();
  EXPECT_EQ(Workbench().ViewMode, ModeCurve);
  Button8Click();
  EXPECT_NE(W.Controls.Report.find("直线回归"), std::string::npos);
  EXPECT_NE(W.Controls.Report.find("数据个数  3"), std::string::npos);
  // A question is answered Yes, so closing never blocks a program without a screen.
  EXPECT_TRUE(FormCloseQuery());
  // The sheet grows for a cell below its last row.
  W.Sheet.SetCell(1, 300, "3");
  EXPECT_EQ(W.Sheet.RowCount(), 301);
  EXPECT_EQ(W.Sheet.Cell(1, 300), "3");
}

}  // namespace
}  // namespace Titrelle
