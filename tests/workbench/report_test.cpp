// The regression report, its number texts and replicate statistics, driven
// through the fake window. Expected texts are written out by hand; exact
// decimal expansions of doubles come from Python's decimal.Decimal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Fakes.h"
#include "TestVectors.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

using Testing::FakeSurface;
using Testing::FakeWindow;
using Testing::Observations;
using Testing::OptionVector;
using Testing::Params;

// NaN and infinity feed the FormatFixed cases that expect dashes in place of a number.
constexpr Float NaN = std::numeric_limits<Float>::quiet_NaN();
constexpr Float Infinity = std::numeric_limits<Float>::infinity();

// Both rule lines are 66 characters, the width of the table header, and keep their "\r\n" so they
// can be matched inside the report text.
const std::string EqualsLine = std::string(66, '=') + "\r\n";
const std::string DashLine = std::string(66, '-') + "\r\n";
// The header with its "\r\n"; TableRows finds it by adding "\r\n" back to each split line.
const std::string Header = "           X    Y-反应值    Y-平均值 CV(%)    Y-计算值      Y-残差\r\n";
// The one message ShowReport is expected to show when its arithmetic overflows; ReportFaultTest
// compares it text for text.
const char* const ReportFault = "错误: 生成回归报告时出现算术错误 (数值溢出或无效运算), 报告未能生成.";

// One data point; tests list points in any order and let SortData or ShowReport reorder them.
struct TPoint {
  Float X, Y;
};

// The fitted state the report reads: curve, options and data points.
void UseFit(int Code, const std::vector<Float>& B, const std::vector<Float>& Options, const std::vector<TPoint>& Points)
{
  // Writes the fitted state straight into the workbench rather than fitting, so each report test
  // controls the exact parameters and points.
  TWorkbenchState& W = Workbench();
  W.ModelCode = Code;
  W.CurveParams = Params(B);
  W.ModelOptions = OptionVector(Options);
  std::vector<Float> X, Y;
  for (const TPoint& P : Points) {
    X.push_back(P.X);
    Y.push_back(P.Y);
  }
  W.DataX = Observations(X);
  W.DataY = Observations(Y);
  W.PointCount = static_cast<int>(Points.size());
  // Codes 13 and 14 also select the registry model with the stored options; an ASSERT in this void
  // helper returns only from the helper, so the calling test keeps running after such a failure.
  if (Code == 13 || Code == 14) {
    ASSERT_TRUE(SelectModel(Code, 0, W.ModelOptions));
  }
}

// The report's lines without their "\r\n"; fails when a line lacks it.
std::vector<std::string> Lines(const std::string& Text)
{
  // Splits on "\r\n" only. A text ending in "\r\n" gives no empty last element, because the loop
  // stops once Start reaches the end.
  std::vector<std::string> Result;
  std::size_t Start = 0;
  while (Start < Text.size()) {
    const std::size_t End = Text.find("\r\n", Start);
    // For "a\r\nb" this records a failure for "b" and returns {"a"}, so a missing terminator is
    // never silently accepted.
    EXPECT_NE(End, std::string::npos) << "unterminated line: " << Text.substr(Start);
    if (End == std::string::npos)
      break;
    Result.push_back(Text.substr(Start, End - Start));
    Start = End + 2;
  }
  return Result;
}

// Base fixture of the report tests; the parameterised suites below derive from it to share the
// reset workbench and the fake window.
class ReportTest : public testing::Test {
protected:
  void SetUp() override
  {
    ResetWorkbench();
    InitModels();
    // Starting in ModeCurve lets tests see ShowReport switch the mode to ModeReport, or leave it
    // alone on failure.
    Workbench().ViewMode = ModeCurve;
  }

  // The table rows of the shown report (between the header's dash line and
  // the closing equals line).
  std::vector<std::string> TableRows()
  {
    const std::vector<std::string> All = Lines(Fake.Controls.Report);
    std::vector<std::string> Rows;
    std::size_t I = 0;
    while (I < All.size() && All[I] + "\r\n" != Header)
      ++I;
    // I += 2 skips the header and the dash line under it; collecting stops at the first equals
    // line, so the count and sum-of-squares lines after it are excluded.
    for (I += 2; I < All.size() && All[I] + "\r\n" != EqualsLine; ++I)
      Rows.push_back(All[I]);
    return Rows;
  }

  // The fake window whose Controls.Report holds the shown report and whose Messages.Shown collects
  // message boxes.
  FakeWindow Fake;
};

// ---------------------------------------------------------------------------
// FormatFixed

struct TFixedCase {
  // Name becomes the test's name suffix through the lambda in INSTANTIATE_TEST_SUITE_P.
  const char* Name;
  Float X;
  // Width is a minimum: shorter texts are padded on the left, longer ones are kept whole (see
  // "NotCut").
  int Width;
  int Decimals;
  const char* Text;
};

class FormatFixedTest : public testing::TestWithParam<TFixedCase> {};

TEST_P(FormatFixedTest, Text)
{
  const TFixedCase& C = GetParam();
  EXPECT_EQ(FormatFixed(C.X, C.Width, C.Decimals), C.Text);
}

// The cases cover rounding halves away from zero, padding, the switch from fixed to exponent form
// between 1e35 and 1e36, and dashes for NaN and infinity. Dashes fill the width too: 12 gives six
// blanks then "------".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    testing::Values(TFixedCase{"HalfUp", 2.5, 1, 0, "3"}, TFixedCase{"NegativeHalfAway", -2.5, 1, 0, "-3"},
                    TFixedCase{"HalfOfOne", 0.5, 1, 0, "1"},
                    // Exact binary halves at 2, 4 and 5 decimals (half-even would round down).
                    TFixedCase{"HalfTwoDecimals", 0.125, 1, 2, "0.13"},
                    TFixedCase{"HalfFourDecimals", 0.03125, 12, 4, "      0.0313"},
                    TFixedCase{"HalfFiveDecimals", 0.015625, 15, 5, "        0.01563"},
                    // 1.005 is 1.00499999999999989... as a double.
                    TFixedCase{"JustBelowHalf", 1.005, 1, 2, "1.00"},
                    TFixedCase{"TinyNegativeKeepsSign", -0.00001, 12, 4, "     -0.0000"},
                    TFixedCase{"Zero", 0.0, 12, 4, "      0.0000"},
                    TFixedCase{"NegativeZeroIsNotNegative", -0.0, 12, 4, "      0.0000"},
                    TFixedCase{"Padded", 123.456, 12, 4, "    123.4560"},
                    TFixedCase{"NotCut", 123456789.0, 6, 2, "123456789.00"},
                    TFixedCase{"Count", 3.0, 1, 0, "3"},
                    // 9.99995 is 9.99995000000000011... : up, with a carry into a new digit.
                    TFixedCase{"CarryIntoNewDigit", 9.99995, 1, 4, "10.0000"},
                    TFixedCase{"LargestFixed", 1e35, 1, 0, "99999999999999996863366107917975552"},
                    TFixedCase{"ExponentForm", 1e36, 15, 5, "    1.00000E+36"},
                    TFixedCase{"ExponentNegative", -2.5e40, 1, 2, "-2.50E+40"},
                    // 2.5e40 is 25000000000000000155...: above the half.
                    TFixedCase{"ExponentRoundsUp", 2.5e40, 1, 0, "3E+40"},
                    // 9.9999995e36 is 9999999500000000279...: the carry raises the exponent.
                    TFixedCase{"ExponentCarry", 9.9999995e36, 1, 6, "1.000000E+37"},
                    TFixedCase{"NotANumber", NaN, 12, 4, "      ------"},
                    TFixedCase{"Infinite", Infinity, 1, 5, "------"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------
// SortData, ReplicateStats, CurveRSquared

TEST_F(ReportTest, SortsByXThenY)
{
  // Four unsorted points, two sharing X = 1; ties on X are ordered by Y, so (1, 2) comes before
  // (1, 5).
  UseFit(0, {0, 1}, {}, {{3, 1}, {1, 5}, {1, 2}, {2, 0}});
  SortData();
  const TWorkbenchState& W = Workbench();
  const std::vector<std::pair<Float, Float>> Expected{{1, 2}, {1, 5}, {2, 0}, {3, 1}};
  // Points are stored from index 1 to PointCount, hence the 1-based loop and Expected[I - 1].
  for (int I = 1; I <= 4; ++I)
    EXPECT_EQ(std::make_pair(W.DataX[I], W.DataY[I]), Expected[I - 1]) << "point " << I;
  EXPECT_EQ(W.DataX[0], -77.0);  // element 0 untouched
}

// One replicate case: its points and the expected texts for each.
struct TGroupCase {
  const char* Name;
  std::vector<TPoint> Points;
  // Expected entry k belongs to point k + 1; the result's element 0 is never compared.
  std::vector<TDevRec> Dev;  // 1..N
};

// Takes ReportTest's SetUp and fake window and adds the case parameter.
class ReplicateStatsTest : public ReportTest, public testing::WithParamInterface<TGroupCase> {};

TEST_P(ReplicateStatsTest, Texts)
{
  UseFit(0, {0, 1}, {}, GetParam().Points);
  std::vector<TDevRec> Dev;
  ReplicateStats(Dev);
  // ReplicateStats returns one record per point plus element 0.
  ASSERT_EQ(Dev.size(), GetParam().Points.size() + 1);
  for (std::size_t I = 1; I < Dev.size(); ++I) {
    const TDevRec& E = GetParam().Dev[I - 1];
    EXPECT_EQ(Dev[I].MeanText, E.MeanText) << "point " << I;
    EXPECT_EQ(Dev[I].SDText, E.SDText) << "point " << I;
    EXPECT_EQ(Dev[I].CVText, E.CVText) << "point " << I;
  }
}

// The record of a point that does not end a group of equal X: twelve blanks for the mean, no SD
// text, six blanks for the CV.
const TDevRec Blank{"            ", "", "      "};

// Statistics appear only on the last point of a group of equal X; "TwoGroupsAndLast" puts them on
// points 2 and 5. "NearlyEqualX" shows that X values 1e-7 apart do not form a group.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplicateStatsTest,
    testing::Values(
        // sd = sqrt(0.0002) = 0.0141421, CV = 0.0141421 / 0.11 * 100 = 12.856.
        TGroupCase{"Duplicate", {{1, 0.10}, {1, 0.12}, {2, 0.2}}, {Blank, {"      0.1100", "0.0141", " 12.86"}, Blank}},
        // Sorted to 0.20, 0.25, 0.30; sd 0.05, CV 0.05 / 0.25 * 100 = 20.
        TGroupCase{"Triplicate", {{2, 0.30}, {2, 0.20}, {2, 0.25}}, {Blank, Blank, {"      0.2500", "0.0500", " 20.00"}}},
        TGroupCase{"NearlyEqualX", {{1.0, 0.1}, {1.0000001, 0.2}}, {Blank, Blank}},
        TGroupCase{"Singles", {{1, 0.1}, {2, 0.2}, {3, 0.3}}, {Blank, Blank, Blank}},
        // Mean 0: the CV% is undefined and stays blank.
        TGroupCase{"MeanZero", {{1, -0.1}, {1, 0.1}}, {Blank, {"      0.0000", "0.1414", "      "}}},
        // Three times 0.1: the variance rounds to -1.7e-18 (see below); it counts as 0.
        TGroupCase{"IdenticalReplicates",
                   {{1, 0.1}, {1, 0.1}, {1, 0.1}, {2, 0.3}},
                   {Blank, Blank, {"      0.1000", "0.0000", "  0.00"}, Blank}},
        // A CV that fills its six characters, 100 % or more or negative, keeps
        // a blank before it. sd = 0.0007270, mean 0.000514: CV 141.42; sd 0.01807,
        // mean -0.17525: CV -10.31.
        TGroupCase{"CVOfHundredPercentOrMore",
                   {{1, 0.000000}, {1, 0.001028}},
                   {Blank, {"      0.0005", "0.0007", " 141.42"}}},
        TGroupCase{"NegativeCV", {{1, -0.188}, {1, -0.1625}}, {Blank, {"     -0.1753", "0.0180", " -10.29"}}},
        TGroupCase{"TwoGroupsAndLast",
                   {{1, 1}, {1, 3}, {2, 5}, {3, 2}, {3, 4}},
                   {Blank, {"      2.0000", "1.4142", " 70.71"}, Blank, Blank, {"      3.0000", "1.4142", " 47.14"}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ReplicateData, IdenticalReplicatesHaveNegativeVariance)
{
  // The data of the case above really exercise the negative variance: the
  // sums in the same order of operations (Python gives -1.734723475976807e-18).
  volatile Float Y = 0.1;
  Float S = 0.0, Q = 0.0;
  // S collects 0.1 three times and Q its square three times, both rounded at each step.
  for (int I = 0; I < 3; ++I) {
    S += Y;
    Q += Y * Y;
  }
  // The variance numerator Q - S*S/3 is computed exactly as written; with these roundings it ends
  // just below zero.
  EXPECT_LT(Q - S * S / 3, 0.0);
}

TEST_F(ReportTest, RSquaredOfExactLine)
{
  UseFit(0, {0, 2}, {}, {{1, 2}, {2, 4}, {3, 6}});
  // Points (1, 2), (2, 4), (3, 6) have mean 4: SSy = 4 + 0 + 4 = 8, and the curve reproduces them.
  EXPECT_EQ(CurveRSquared(), 1.0);  // SSr = SSy = 8 exactly
}

TEST_F(ReportTest, RSquaredAboveOneIsInverted)
{
  // Mean 2, SSy = 2; the curve 2x gives 2, 4, 6: SSr = 0 + 4 + 16 = 20; 20/2 > 1 becomes 0.1.
  UseFit(0, {0, 2}, {}, {{1, 1}, {2, 2}, {3, 3}});
  // r² is SSr / SSy; above one it is replaced by its inverse, so 20 / 2 = 10 becomes 1 / 10.
  EXPECT_NEAR(CurveRSquared(), 0.1, 2.0 * MachineEpsilon);  // one division
}

TEST_F(ReportTest, RSquaredUndefinedForEqualResponses)
{
  UseFit(0, {0.5, 0}, {}, {{1, 0.5}, {2, 0.5}, {3, 0.5}});
  // All responses equal 0.5, so SSy is 0 and r² is NaN.
  EXPECT_TRUE(std::isnan(CurveRSquared()));
}

TEST_F(ReportTest, RSquaredUndefinedWhereTheCurveFails)
{
  UseFit(11, {0, 1, 1, 0}, {0, 0}, {{-1000, 0.1}, {0, 0.5}, {1, 0.7}});
  // Code 11 with options {0, 0} is the plain logistic, which cannot be evaluated at X = -1000, so
  // r² is NaN.
  EXPECT_TRUE(std::isnan(CurveRSquared()));
}

// ---------------------------------------------------------------------------
// ShowReport

TEST_F(ReportTest, LinearExampleLineByLine)
{
  // The curve y = 2x passes through every point, so residuals and the residual sum of squares are
  // zero.
  UseFit(0, {0, 2}, {}, {{1, 2}, {2, 4}, {3, 6}});
  ShowReport();
  const std::vector<std::string> Expected{
      "直线回归",
      "",
      std::string(66, '='),
      "方程: y = a + b*x",
      std::string(66, '-'),
      "a    =        0.00000",
      "b    =        2.00000",
      "r^2  =        1.00000",
      std::string(66, '='),
      "",
      "",
      "",
      std::string(66, '='),
      "           X    Y-反应值    Y-平均值 CV(%)    Y-计算值      Y-残差",
      std::string(66, '-'),
      "      1.0000      2.0000                        2.0000      0.0000",
      "      2.0000      4.0000                        4.0000      0.0000",
      "      3.0000      6.0000                        6.0000      0.0000",
      std::string(66, '='),
      "数据个数  3",
      "残差平方和  0.00000",
  };
  // Three empty lines separate the parameter block from the table, whose data rows leave the mean
  // and CV columns blank for single points.
  EXPECT_EQ(Lines(Fake.Controls.Report), Expected);
  // Every line, the last included, ends with "\r\n".
  EXPECT_EQ(Fake.Controls.Report.substr(Fake.Controls.Report.size() - 2), "\r\n");
  EXPECT_EQ(Workbench().ViewMode, ModeReport);
  EXPECT_TRUE(Fake.Messages.Shown.empty());
}

TEST_F(ReportTest, ColumnsLineUpInDisplayColumns)
{
  // Header fields 12, 12, 12, 6, 12, 12 display columns, a Chinese character
  // taking two (Python: the header is 66 bytes in GBK); the rows match.
  UseFit(0, {0.01, 0.1}, {}, {{1, 0.10}, {1, 0.12}, {2, -0.2}});
  // Columns counts display columns, a Chinese character taking two, so a 66-column row can have a
  // different byte length.
  ShowReport();
  EXPECT_EQ(FakeSurface::Columns(Header.substr(0, Header.size() - 2)), 66);
  for (const std::string& Row : TableRows())
    EXPECT_EQ(FakeSurface::Columns(Row), 66) << Row;
  // Each field is right-aligned in its column; their concatenation must equal Header exactly.
  const std::vector<std::string> Fields{"           X", "    Y-反应值", "    Y-平均值", " CV(%)", "    Y-计算值", "      Y-残差"};
  const std::vector<int> Widths{12, 12, 12, 6, 12, 12};
  std::string Joined;
  for (std::size_t I = 0; I < Fields.size(); ++I) {
    EXPECT_EQ(FakeSurface::Columns(Fields[I]), Widths[I]) << Fields[I];
    Joined += Fields[I];
  }
  EXPECT_EQ(Joined + "\r\n", Header);
}

TEST_F(ReportTest, DuplicateStandardsShowMeanAndCV)
{
  // Linear 0.01 + 0.1 x: calculated 0.11 at X = 1, residuals 0.01 and -0.01.
  UseFit(0, {0.01, 0.1}, {}, {{1, 0.12}, {1, 0.10}, {2, 0.2}});
  ShowReport();
  const std::vector<std::string> Rows = TableRows();
  ASSERT_EQ(Rows.size(), 3u);
  // The residual column holds calculated minus response: 0.11 - 0.10 = 0.0100, and 0.11 - 0.12 =
  // -0.0100 on the next row.
  EXPECT_EQ(Rows[0], "      1.0000      0.1000                        0.1100      0.0100");
  // The group's mean 0.1100 and CV 12.86 sit on its last row.
  EXPECT_EQ(Rows[1], "      1.0000      0.1200      0.1100 12.86      0.1100     -0.0100");
  EXPECT_EQ(Rows[2], "      2.0000      0.2000                        0.2100      0.0100");
}

// Fields wider than their columns stay apart: a CV above 100 % after the
// mean and a residual that fills its twelve characters after the fit.
TEST_F(ReportTest, OverflowingFieldsKeepABlankBetweenThem)
{
  // b = 1e7 gives a calculated 1e7 at X = 1; the residual 1e7 - 0.001028 = 9999999.998972 rounds
  // to 9999999.9990.
  UseFit(0, {0, 1e7}, {}, {{1, 0.0}, {1, 0.001028}});
  ShowReport();
  const std::vector<std::string> Rows = TableRows();
  ASSERT_EQ(Rows.size(), 2u);
  // "10000000.0000" takes 13 characters against its 12 and "141.42" is 6 wide; each still has a
  // blank before it.
  EXPECT_EQ(Rows[1], "      1.0000      0.0010      0.0005 141.42 10000000.0000 9999999.9990");
}

TEST_F(ReportTest, IdenticalReplicatesKeepTheReport)
{
  UseFit(0, {0.1, 0}, {}, {{1, 0.1}, {1, 0.1}, {1, 0.1}, {2, 0.3}});
  ShowReport();
  EXPECT_TRUE(Fake.Messages.Shown.empty());
  const std::vector<std::string> Rows = TableRows();
  ASSERT_EQ(Rows.size(), 4u);
  // Characters 24 to 41 are the mean (12) and CV (6) columns of the group's last row; the slightly
  // negative variance gives an SD and CV of zero.
  EXPECT_EQ(Rows[2].substr(24, 18), "      0.1000  0.00");
}

TEST_F(ReportTest, ReplicateMeanZeroKeepsTheReportWithBlankCV)
{
  UseFit(0, {0, 0.1}, {}, {{1, -0.1}, {1, 0.1}, {2, 0.5}});
  ShowReport();
  EXPECT_TRUE(Fake.Messages.Shown.empty());
  const std::vector<std::string> Rows = TableRows();
  ASSERT_EQ(Rows.size(), 3u);
  // Mean 0.0000 leaves the six CV characters blank instead of dividing by zero.
  EXPECT_EQ(Rows[1].substr(24, 18), "      0.0000      ");
}

TEST_F(ReportTest, EqualResponsesShowUndefinedRSquared)
{
  UseFit(0, {0.5, 0}, {}, {{1, 0.5}, {2, 0.5}, {3, 0.5}});
  ShowReport();
  EXPECT_TRUE(Fake.Messages.Shown.empty());
  // With b = 0 the responses all equal the curve, SSy is 0, and r² is shown as eight dashes in its
  // 15-character field.
  EXPECT_NE(Fake.Controls.Report.find(DashLine + "a    =        0.50000\r\nb    =        0.00000\r\n"
                                                 "r^2  =       --------\r\n" +
                                      EqualsLine),
            std::string::npos)
      << Fake.Controls.Report;
  EXPECT_EQ(Workbench().ViewMode, ModeReport);
}

TEST_F(ReportTest, FailedEvaluationShowsDashes)
{
  // The plain logistic 1 / (1 + e^(-x)) overflows at X = -1000.
  UseFit(11, {0, 1, 1, 0}, {0, 0}, {{0, 0.5}, {-1000, 0.1}, {1, 0.7}});
  ShowReport();
  EXPECT_TRUE(Fake.Messages.Shown.empty());
  const std::vector<std::string> Rows = TableRows();
  ASSERT_EQ(Rows.size(), 3u);
  // X = -1000 sorts first; its calculated value and residual both become dashes.
  EXPECT_EQ(Rows[0], "  -1000.0000      0.1000                        ------      ------");
  EXPECT_EQ(Rows[1], "      0.0000      0.5000                        0.5000      0.0000");
  const std::vector<std::string> All = Lines(Fake.Controls.Report);
  ASSERT_GE(All.size(), 2u);
  // One failed point makes the residual sum of squares dashes as well.
  EXPECT_EQ(All[All.size() - 1], "残差平方和  ------");
  EXPECT_NE(Fake.Controls.Report.find("r^2  =       --------\r\n"), std::string::npos);
}

// A fit whose report arithmetic overflows: linear parameters B and its points.
struct TFaultCase {
  const char* Name;
  std::vector<Float> B;
  std::vector<TPoint> Points;
};

class ReportFaultTest : public ReportTest, public testing::WithParamInterface<TFaultCase> {};

TEST_P(ReportFaultTest, AbandonsTheReport)
{
  UseFit(0, GetParam().B, {}, GetParam().Points);
  // Starting from ModeXFromY checks that a failed report leaves the mode where it was.
  Workbench().ViewMode = ModeXFromY;
  ShowReport();
  ASSERT_EQ(Fake.Messages.Shown.size(), 1u);
  const TMessage& M = Fake.Messages.Shown[0];
  EXPECT_EQ(M.Text, ReportFault);
  EXPECT_EQ(M.Caption, "错误");
  EXPECT_EQ(M.Icon, TMessageIcon::Error);
  EXPECT_EQ(M.Buttons, TMessageButtons::Ok);
  // "Memo1" is the report control's text before any report, so a failed report writes nothing into
  // it.
  EXPECT_EQ(Fake.Controls.Report, "Memo1");
  // The mode stays with the view that is still shown.
  EXPECT_EQ(Workbench().ViewMode, ModeXFromY);
  // No view update is requested when the report is abandoned.
  EXPECT_EQ(Fake.Controls.ViewUpdates, 0);
}

// Each case overflows at a different step of the report: replicate sums, SSy, and the residual
// squares.
INSTANTIATE_TEST_SUITE_P(Cases, ReportFaultTest,
                         testing::Values(
                             // Q = 2e400 in the replicate statistics (step 1).
                             TFaultCase{"ReplicateSumOverflows", {0, 1}, {{1, 1e200}, {1, 1e200}}},
                             // (1e200)^2 in SSy (the r² of step 4).
                             TFaultCase{"SpreadOverflows", {0, 1e200}, {{1, 1e200}, {2, 3e200}}},
                             // Responses -8e153, 8e153 and the curve 8e153, -8e153: SSy = SSr =
                             // 1.28e308 are finite, the residual 1.6e154 squared is not (step 6).
                             TFaultCase{"ResidualOverflows", {2.4e154, -1.6e154}, {{1, -8e153}, {2, 8e153}}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ReportTest, SameTextTheSecondTime)
{
  // The same points as DuplicateStandardsShowMeanAndCV, given in another order.
  UseFit(0, {0.01, 0.1}, {}, {{2, 0.2}, {1, 0.12}, {1, 0.10}});
  ShowReport();
  const std::string First = Fake.Controls.Report;
  Workbench().ViewMode = ModeCurve;
  ShowReport();
  // The first call sorted the stored points in place, so the second call sorts nothing new and
  // writes the same text.
  EXPECT_EQ(Fake.Controls.Report, First);
  // The data stay sorted in the workbench.
  EXPECT_EQ(Workbench().DataY[1], 0.10);
  EXPECT_EQ(Workbench().DataX[3], 2.0);
}

// The title block and parameter lines, from the top of the report to the r² line.
struct TTitleCase {
  const char* Name;
  int Code;
  std::vector<Float> Options;
  std::vector<Float> B;
  // Expected report text from its first character up to, not including, the r² line.
  std::string Top;
};

class ReportTitleTest : public ReportTest, public testing::WithParamInterface<TTitleCase> {};

TEST_P(ReportTitleTest, TitleAndParameters)
{
  const TTitleCase& C = GetParam();
  // The same three points for every case; only the title and parameter lines are compared.
  UseFit(C.Code, C.B, C.Options, {{1, 0.5}, {2, 0.9}, {4, 1.3}});
  ShowReport();
  ASSERT_TRUE(Fake.Messages.Shown.empty());
  const std::string& Report = Fake.Controls.Report;
  EXPECT_EQ(Report.substr(0, C.Top.size()), C.Top);
  // The six characters after Top must begin the r² line, so no extra line may follow the last
  // parameter.
  EXPECT_EQ(Report.substr(C.Top.size(), 6), "r^2  =");
}

// Options pick the variant: degree 2 or 3 for code 2, constant term for code 5, constant term and
// general form for code 11. A cleared option drops its parameter line, and B[0] is not printed
// when the constant is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTitleTest,
    testing::Values(
        TTitleCase{"Linear", 0, {}, {1.5, -2},
                   "直线回归\r\n\r\n" + EqualsLine + "方程: y = a + b*x\r\n" + DashLine +
                       "a    =        1.50000\r\n"
                       "b    =       -2.00000\r\n"},
        TTitleCase{"Quadratic", 2, {2}, {1, 2, 3},
                   "二次曲线回归\r\n\r\n" + EqualsLine + "方程: y = a + b*x + c*x^2\r\n" + DashLine +
                       "a    =        1.00000\r\n"
                       "b    =        2.00000\r\n"
                       "c    =        3.00000\r\n"},
        TTitleCase{"Cubic", 2, {3}, {1, 2, 3, 4},
                   "三次曲线回归\r\n\r\n" + EqualsLine + "方程: y = a + b*x + c*x^2 + d*x^3\r\n" + DashLine +
                       "a    =        1.00000\r\n"
                       "b    =        2.00000\r\n"
                       "c    =        3.00000\r\n"
                       "d    =        4.00000\r\n"},
        TTitleCase{"ExponentialConst", 5, {1}, {0.5, 2, 0.1},
                   "指数曲线拟合\r\n\r\n" + EqualsLine + "方程: y = Ymin + A [1 - e^(-k*x)]\r\n" + DashLine +
                       "Ymin =        0.50000\r\n"
                       "A    =        2.00000\r\n"
                       "k    =        0.10000\r\n"},
        TTitleCase{"ExponentialPlain", 5, {0}, {0.5, 2, 0.1},
                   "指数曲线拟合\r\n\r\n" + EqualsLine + "方程: y = A [1 - e^(-k*x)]\r\n" + DashLine +
                       "A    =        2.00000\r\n"
                       "k    =        0.10000\r\n"},
        TTitleCase{"Hill", 10, {}, {2, 3, 1.5},
                   "Hill曲线拟合\r\n\r\n" + EqualsLine + "方程: y = ymax * x^n / (k^n + x^n)\r\n" + DashLine +
                       "ymax =        2.00000\r\n"
                       "k    =        3.00000\r\n"
                       "n    =        1.50000\r\n"},
        TTitleCase{"LogisticPlain", 11, {0, 0}, {0, 2, 1, 0.5},
                   "Logistic曲线拟合\r\n\r\n" + EqualsLine + "方程: y = B / [1 + e^(-a*x + b)]\r\n" + DashLine +
                       "B    =        2.00000\r\n"
                       "a    =        1.00000\r\n"
                       "b    =        0.50000\r\n"},
        TTitleCase{"LogisticConst", 11, {1, 0}, {0.2, 2, 1, 0.5},
                   "Logistic曲线拟合\r\n\r\n" + EqualsLine + "方程: y = A + (B - A) / [1 + e^(-a*x + b)]\r\n" +
                       DashLine +
                       "A    =        0.20000\r\n"
                       "B    =        2.00000\r\n"
                       "a    =        1.00000\r\n"
                       "b    =        0.50000\r\n"},
        TTitleCase{"LogisticGeneralConst", 11, {1, 1}, {0.2, 2, 1, 0.5, 0.6},
                   "一般形式的Logistic曲线拟合\r\n\r\n" + EqualsLine +
                       "方程: y = A + (B - A) / [1 + e^(-a*x + b)]^n\r\n" + DashLine +
                       "A    =        0.20000\r\n"
                       "B    =        2.00000\r\n"
                       "a    =        1.00000\r\n"
                       "b    =        0.50000\r\n"
                       "n    =        0.60000\r\n"},
        TTitleCase{"LogisticGeneralPlain", 11, {0, 1}, {0, 2, 1, 0.5, 0.6},
                   "一般形式的Logistic曲线拟合\r\n\r\n" + EqualsLine + "方程: y = B / [1 + e^(-a*x + b)]^n\r\n" +
                       DashLine +
                       "B    =        2.00000\r\n"
                       "a    =        1.00000\r\n"
                       "b    =        0.50000\r\n"
                       "n    =        0.60000\r\n"},
        TTitleCase{"FourParameter", 13, {}, {2, 1.3, 10, 0.1},
                   "四参数Logistic曲线拟合\r\n\r\n" + EqualsLine + "方程: y = (A - D) / [1 + (x/C)^B] + D\r\n" +
                       DashLine +
                       "A    =        2.00000\r\n"
                       "B    =        1.30000\r\n"
                       "C    =       10.00000\r\n"
                       "D    =        0.10000\r\n"},
        TTitleCase{"FiveParameter", 14, {}, {2, 1.3, 10, 0.1, 0.7},
                   "五参数Logistic曲线拟合\r\n\r\n" + EqualsLine + "方程: y = (A - D) / [(1 + (x/C)^B)]^n + D\r\n" +
                       DashLine +
                       "A    =        2.00000\r\n"
                       "B    =        1.30000\r\n"
                       "C    =       10.00000\r\n"
                       "D    =        0.10000\r\n"
                       "n    =        0.70000\r\n"},
        TTitleCase{"LogitLog", LogitLogModelCode, {}, {0.25, -1.125},
                   "Logit-log 直线回归\r\n\r\n" + EqualsLine +
                       "令 p = OD/OD0,         q = 1 - p,\r\n"
                       "   y = ln (p / q),     x = lg (浓度),\r\n"
                       "其中: OD  为反应值,\r\n"
                       "      OD0 为浓度为 0 的反应值的均值,\r\n"
                       "则方程为:\r\n"
                       "y = a + b*x\r\n" +
                       DashLine +
                       "a    =        0.25000\r\n"
                       "b    =       -1.12500\r\n"},
        // No report texts for a code outside the table: the dash line comes first.
        TTitleCase{"UnknownModel", 7, {}, {1, 2, 3}, DashLine}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace Titrelle
