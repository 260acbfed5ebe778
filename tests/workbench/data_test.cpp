// The data sheet: number parsing, the column transformations, the
// background, reading the sheet, exclusion marks and the edit guard.
#include <gtest/gtest.h>

#include "Fakes.h"

#include <cfloat>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "models/Models.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

using Testing::FakeWindow;

// Expected text of the message ReadData shows when fewer than two points can be read; the cases
// below show this count is checked before any cell is parsed, since a sheet with only row 1 gets
// it even when that row holds words.
const char* const TwoPairs = "必须有两对以上数据才能进行回归计算.";
// ToggleExclusion appends this mark to a row label, and ReadData skips any row whose label
// contains it, wherever it stands in the label.
const char* const Mark = "\xC3\x97";  // U+00D7 in UTF-8

class DataTest : public testing::Test {
protected:
  // Every test starts from a reset workbench and freshly initialised models, so no points, modes
  // or edit start text carry over from an earlier case.
  void SetUp() override
  {
    ResetWorkbench();
    InitModels();
  }

  // The workbench functions read the controls and the sheet from this fake, and report through it;
  // tests set its fields first and inspect Sheet and Messages afterwards.
  FakeWindow Win;
};

// ---------------------------------------------------------------------------
// Number parsing

struct TParseCase {
  const char* Name;
  const char* Text;
  bool Valid;
  Float Value;  // 0 when invalid
};

// Printing only the name keeps gtest failure output readable instead of dumping the raw bytes of
// the struct.
void PrintTo(const TParseCase& C, std::ostream* Os) { *Os << C.Name; }

class ParseNumberTest : public DataTest, public testing::WithParamInterface<TParseCase> {};

TEST_P(ParseNumberTest, ReadsDecimalNumbersOnly)
{
  const TParseCase& C = GetParam();
  // V starts at a value no case expects, so an invalid case passes only if ParseNumber writes 0 on
  // failure rather than leaving V untouched.
  Float V = -99.0;
  EXPECT_EQ(ParseNumber(C.Text, V), C.Valid) << "\"" << C.Text << "\"";
  // Exact: the conversion rounds correctly, as does the compiler's reading
  // of the literal it is compared with.
  EXPECT_EQ(V, C.Value);
}

// Valid texts may carry blanks and control characters at either end, a sign, a point at either end
// and an exponent in either case. Out-of-range values fail, but underflow reads as zero: "1.8e308"
// exceeds DBL_MAX and is rejected, while "1e-400" lies below the smallest denormal, 4.9e-324, and
// is accepted as 0. "0.000001e400" equals 1e394 and so fails.
const TParseCase ParseCases[] = {
  {"Integer", "42", true, 42.0},
  {"BlanksAndControlsTrimmed", " \t-1.5e3\r\n", true, -1500.0},
  {"PlusSign", "+0.25", true, 0.25},
  {"PointFirst", ".5", true, 0.5},
  {"PointLast", "2.", true, 2.0},
  {"LowerExponent", "1e-3", true, 1e-3},
  {"UpperSignedExponent", "2.5E+2", true, 250.0},
  {"LeadingZeros", "007.50", true, 7.5},
  {"LargestDouble", "1.7976931348623157e308", true, DBL_MAX},
  {"ManyDigitsLargeValue", "179769313486231570000000000000000000000e270", true, DBL_MAX},
  {"Denormal", "4.9e-324", true, 4.9e-324},
  {"UnderflowIsZero", "1e-400", true, 0.0},
  {"ZeroWithHugeExponent", "0e999999", true, 0.0},
  {"LargeMantissaUnderflow", "1000e-330", true, 0.0},
  {"Empty", "", false, 0.0},
  {"BlanksOnly", " \t ", false, 0.0},
  {"Word", "abc", false, 0.0},
  {"ThousandsSeparator", "1,000", false, 0.0},
  {"DecimalComma", "0,5", false, 0.0},
  {"TwoPoints", "1.2.3", false, 0.0},
  {"Infinity", "inf", false, 0.0},
  {"NotANumber", "nan", false, 0.0},
  {"SignOnly", "-", false, 0.0},
  {"PointOnly", ".", false, 0.0},
  {"ExponentOnly", "e5", false, 0.0},
  {"ExponentWithoutDigits", "1e", false, 0.0},
  {"ExponentSignWithoutDigits", "1e+", false, 0.0},
  {"TrailingLetter", "1.5x", false, 0.0},
  {"InnerBlank", "1 2", false, 0.0},
  {"Hexadecimal", "0x10", false, 0.0},
  {"TwoSigns", "+-1", false, 0.0},
  {"BeyondLargestDouble", "1.8e308", false, 0.0},
  {"NegativeBeyondLargestDouble", "-1e309", false, 0.0},
  {"HugeExponent", "1e99999999999999999999999", false, 0.0},
  {"SmallMantissaHugeExponent", "0.000001e400", false, 0.0},
};

// The case name becomes the test name, so names must be unique and contain only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTest, testing::ValuesIn(ParseCases),
                         [](const testing::TestParamInfo<TParseCase>& I) { return std::string(I.param.Name); });

// ---------------------------------------------------------------------------
// Transformations

struct TTransformCase {
  const char* Name;
  bool Forward;
  int Index;
  Float Input;
  bool Ok;
  Float Output;  // when Ok
};

void PrintTo(const TTransformCase& C, std::ostream* Os) { *Os << C.Name; }

class TransformTest : public DataTest, public testing::WithParamInterface<TTransformCase> {};

TEST_P(TransformTest, MapsOrFails)
{
  const TTransformCase& C = GetParam();
  // The transform works in place on V; Forward picks ApplyTransform or UndoTransform.
  Float V = C.Input;
  EXPECT_EQ(C.Forward ? ApplyTransform(V, C.Index) : UndoTransform(V, C.Index), C.Ok);
  // The library's exp, log and pow are within an ulp or so, plus one
  // division: 4 eps relative.
  if (C.Ok) {
    // The tolerance scales with the expected output, so it is zero when Output is 0, and the
    // underflow cases must yield exactly 0.
    EXPECT_NEAR(V, C.Output, 4 * MachineEpsilon * std::fabs(C.Output));
  }
}

// e to double precision, the expected exp(1), and the input whose undone exponential (a natural
// log) is 1.
const Float E = 2.718281828459045;

// Index 0 keeps the value, 1 is log2, 2 log10, 3 square, 4 square root and 5 exp, and undoing
// applies the inverse. Indexes outside 0..5 succeed and keep the value. Overflow fails while
// underflow gives 0: 2^1024 and 10^309 exceed DBL_MAX, (1e155)^2 is 1e310, but 2^-1080 lies below
// 2^-1074 and rounds to 0. Undoing a square root squares, so -3 gives 9.
const TTransformCase TransformCases[] = {
  {"NoneKeeps", true, 0, -3.5, true, -3.5},
  {"Log2", true, 1, 8.0, true, 3.0},
  {"Log2OfZero", true, 1, 0.0, false, 0},
  {"Log2OfNegative", true, 1, -1.0, false, 0},
  {"Log10OfHundred", true, 2, 100.0, true, 2.0},
  {"Log10OfZero", true, 2, 0.0, false, 0},
  {"Square", true, 3, -3.0, true, 9.0},
  {"SquareOverflows", true, 3, 1e200, false, 0},
  {"SquareUnderflowsToZero", true, 3, 1e-200, true, 0.0},
  {"SquareRoot", true, 4, 0.25, true, 0.5},
  {"SquareRootOfZero", true, 4, 0.0, true, 0.0},
  {"SquareRootOfNegative", true, 4, -0.01, false, 0},
  {"Exponential", true, 5, 1.0, true, E},
  {"ExponentialOverflows", true, 5, 710.0, false, 0},
  {"ExponentialUnderflowsToZero", true, 5, -800.0, true, 0.0},
  {"IndexBeyondListKeeps", true, 6, 5.0, true, 5.0},
  {"NegativeIndexKeeps", true, -1, 5.0, true, 5.0},
  {"UndoNoneKeeps", false, 0, -3.5, true, -3.5},
  {"UndoLog2", false, 1, 3.0, true, 8.0},
  {"UndoLog2Overflows", false, 1, 1024.0, false, 0},
  {"UndoLog2Underflows", false, 1, -1080.0, true, 0.0},
  {"UndoLog10", false, 2, 2.0, true, 100.0},
  {"UndoLog10Overflows", false, 2, 309.0, false, 0},
  {"UndoSquare", false, 3, 9.0, true, 3.0},
  {"UndoSquareOfNegative", false, 3, -1.0, false, 0},
  {"UndoSquareRoot", false, 4, -3.0, true, 9.0},
  {"UndoSquareRootOverflows", false, 4, 1e155, false, 0},
  {"UndoExponential", false, 5, E, true, 1.0},
  {"UndoExponentialOfZero", false, 5, 0.0, false, 0},
  {"UndoExponentialOfNegative", false, 5, -1.0, false, 0},
  {"UndoIndexBeyondListKeeps", false, 7, 5.0, true, 5.0},
};

INSTANTIATE_TEST_SUITE_P(Columns, TransformTest, testing::ValuesIn(TransformCases),
                         [](const testing::TestParamInfo<TTransformCase>& I) { return std::string(I.param.Name); });

TEST_F(DataTest, UndoTransformInvertsApplyTransform)
{
  // Round trips on values inside every domain: a few ulps each way.
  for (int Index = 0; Index <= 5; ++Index)
    for (Float V : {0.3, 1.0, 7.25, 123.0}) {
      Float W = V;
      // The values are positive and modest, so each index must succeed both ways; for index 3,
      // 7.25 squares to 52.5625 and its square root gives 7.25 back.
      ASSERT_TRUE(ApplyTransform(W, Index));
      ASSERT_TRUE(UndoTransform(W, Index));
      EXPECT_NEAR(W, V, 1e-13 * V) << "index " << Index << " value " << V;
    }
}

// ---------------------------------------------------------------------------
// Background

struct TBackgroundCase {
  const char* Name;
  bool Subtract;
  const char* Text;
  Float Value;
  bool Valid;
};

void PrintTo(const TBackgroundCase& C, std::ostream* Os) { *Os << C.Name; }

class BackgroundTest : public DataTest, public testing::WithParamInterface<TBackgroundCase> {};

TEST_P(BackgroundTest, ValueAndValidity)
{
  const TBackgroundCase& C = GetParam();
  // BackgroundValue gives the parsed text only when Subtract is ticked and 0 otherwise;
  // BackgroundIsValid fails only for a ticked box whose text is not a number.
  Win.Controls.Subtract = C.Subtract;
  Win.Controls.Background = C.Text;
  EXPECT_EQ(BackgroundValue(), C.Value);
  EXPECT_EQ(BackgroundIsValid(), C.Valid);
  EXPECT_TRUE(Win.Messages.Shown.empty());  // never reported here
}

// With the box clear any text, even a word, is valid and yields 0; the initial prompt text counts
// as invalid once the box is ticked.
const TBackgroundCase BackgroundCases[] = {
  {"ClearBoxNumber", false, "0.05", 0.0, true},
  {"ClearBoxWord", false, "abc", 0.0, true},
  {"TickedNumber", true, "0.05", 0.05, true},
  {"TickedNumberWithBlanks", true, " -0.1 ", -0.1, true},
  {"TickedInitialText", true, "Please enter the background value", 0.0, false},
  {"TickedWord", true, "abc", 0.0, false},
  {"TickedEmpty", true, "", 0.0, false},
};

INSTANTIATE_TEST_SUITE_P(Fields, BackgroundTest, testing::ValuesIn(BackgroundCases),
                         [](const testing::TestParamInfo<TBackgroundCase>& I) { return std::string(I.param.Name); });

// ---------------------------------------------------------------------------
// Last used row

TEST_F(DataTest, LastUsedRowLooksAtTheDataCellsOnly)
{
  // LastUsedRow scans only the X and Y columns, so labels in column 0, marked or not, never raise
  // it.
  EXPECT_EQ(LastUsedRow(), 0);  // empty sheet
  Win.Sheet.Fill({});
  EXPECT_EQ(LastUsedRow(), 0);  // labels do not count
  Win.Sheet.SetCell(0, 50, std::string("50  ") + Mark);
  EXPECT_EQ(LastUsedRow(), 0);  // nor do exclusion marks

  Win.Sheet.Fill({{"1", "2"}, {"3", "4"}});
  Win.Sheet.SetCell(1, 8, "5");
  Win.Sheet.SetCell(2, 9, "6");
  EXPECT_EQ(LastUsedRow(), 9);

  // Text made only of blanks and control characters counts as empty, leaving the last used row at
  // 9.
  Win.Sheet.SetCell(1, 12, " \t\r\n");  // blanks and control characters only
  EXPECT_EQ(LastUsedRow(), 9);

  // Row 127 is the last row of the initial sheet, as the exclusion test below shows.
  Win.Sheet.SetCell(2, 127, "x");
  EXPECT_EQ(LastUsedRow(), 127);
}

TEST_F(DataTest, LastUsedRowFollowsTheRowCount)
{
  // After the row count grows to 300, row 299 is found, so the scan runs to the current row count
  // rather than the initial one.
  Win.Sheet.SetRowCount(300);
  Win.Sheet.SetCell(1, 299, "1");
  EXPECT_EQ(LastUsedRow(), 299);
}

// ---------------------------------------------------------------------------
// Reading the sheet

struct TReadCase {
  // Defaults let each case name only the fields it changes with designated initializers, which
  // must follow this field order.
  const char* Name = "";
  std::vector<std::pair<std::string, std::string>> Rows = {};  // rows 1.. (X, Y)
  std::vector<int> Excluded = {};
  int XIndex = 0, YIndex = 0;
  bool Subtract = false;
  // The default background is the initial prompt, which is not a number, so it matters only in
  // cases that tick Subtract.
  std::string Background = "Please enter the background value";
  std::string Message = {};                          // empty on success
  // Expected points in row order of the rows that were read, after the background and transforms.
  std::vector<std::pair<Float, Float>> Points = {};  // on success
};

void PrintTo(const TReadCase& C, std::ostream* Os) { *Os << C.Name; }

class ReadDataTest : public DataTest, public testing::WithParamInterface<TReadCase> {};

TEST_P(ReadDataTest, ReadsOrReportsOnce)
{
  const TReadCase& C = GetParam();
  Win.Sheet.Fill(C.Rows);
  // Exclusions are set the way a click on a row label sets them, before the controls are filled.
  for (int R : C.Excluded)
    ToggleExclusion(R, 0);
  Win.Controls.XIndex = C.XIndex;
  Win.Controls.YIndex = C.YIndex;
  Win.Controls.Subtract = C.Subtract;
  Win.Controls.Background = C.Background;
  // A copy of all cells, to check afterwards that ReadData leaves them unchanged.
  const auto SheetBefore = Win.Sheet.Cells;

  const bool Ok = ReadData();
  EXPECT_EQ(Win.Sheet.Cells, SheetBefore);  // reading never changes the sheet
  if (C.Message.empty()) {
    EXPECT_TRUE(Ok);
    EXPECT_TRUE(Win.Messages.Shown.empty());
    const TWorkbenchState& W = Workbench();
    // DataX and DataY are indexed from 1 up to PointCount.
    ASSERT_EQ(W.PointCount, static_cast<int>(C.Points.size()));
    // Exact where no transformation applies; one library call and one
    // division otherwise: 4 eps relative.
    for (int K = 1; K <= W.PointCount; ++K) {
      const auto& [X, Y] = C.Points[K - 1];
      EXPECT_NEAR(W.DataX[K], X, 4 * MachineEpsilon * std::fabs(X)) << "point " << K;
      EXPECT_NEAR(W.DataY[K], Y, 4 * MachineEpsilon * std::fabs(Y)) << "point " << K;
    }
  } else {
    EXPECT_FALSE(Ok);
    ASSERT_EQ(Win.Messages.Shown.size(), 1u);
    const TMessage& M = Win.Messages.Shown[0];
    EXPECT_EQ(M.Text, C.Message);
    EXPECT_EQ(M.Caption, "错误");
    EXPECT_EQ(M.Icon, TMessageIcon::Error);
    EXPECT_EQ(M.Buttons, TMessageButtons::Ok);
    // A message about one cell, "(X4)" or "(Y6)", leaves that cell current
    // in the focused sheet, ready to be retyped; others move nothing.
    const std::size_t Open = C.Message.rfind('(');
    if (Open != std::string::npos && C.Message.back() == ')') {
      EXPECT_EQ(Win.Sheet.CurrentCol(), C.Message[Open + 1] == 'X' ? 1 : 2);
      EXPECT_EQ(Win.Sheet.CurrentRow(), std::stoi(C.Message.substr(Open + 2)));
      EXPECT_EQ(Win.Sheet.FocusCount, 1);
    } else {
      EXPECT_EQ(Win.Sheet.CurrentRow(), 1);
      EXPECT_EQ(Win.Sheet.FocusCount, 0);
    }
  }
  // ReadData never switches the view, whether it succeeds or fails.
  EXPECT_EQ(Workbench().ViewMode, ModeDataEntry);
}

// Expected message texts, each ending with the cell name in parentheses, as the focus check above
// parses it.
std::string BadNumber(const std::string& Cell) { return "错误: 您输入的不是有效的数字格式 (" + Cell + ")"; }
std::string BadTransform(const std::string& Cell) { return "错误: 不能进行函数转换 (" + Cell + ")"; }

// Built at run time, because the cases hold strings and vectors and share the Five rows.
std::vector<TReadCase> ReadCases()
{
  std::vector<TReadCase> Cases;
  // Each case is moved in, so its vectors are not copied twice.
  auto Add = [&](TReadCase C) { Cases.push_back(std::move(C)); };
  const std::vector<std::pair<std::string, std::string>> Five = {
    {"1", "10"}, {"2", "20"}, {"3", "30"}, {"4", "40"}, {"5", "50"}};

  Add({.Name = "EmptySheet", .Rows = {}, .Message = TwoPairs});
  // Row 1 alone is reported before any cell is parsed.
  Add({.Name = "OnlyRowOne", .Rows = {{"abc", "x"}}, .Message = TwoPairs});
  Add({.Name = "FiveRows", .Rows = Five, .Points = {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}});
  // Excluding rows 2 and 4 of five leaves the points of rows 1, 3 and 5.
  Add({.Name = "RowsTwoAndFourExcluded", .Rows = Five, .Excluded = {2, 4}, .Points = {{1, 10}, {3, 30}, {5, 50}}});
  Add({.Name = "AllThreeExcluded", .Rows = {{"1", "1"}, {"2", "2"}, {"3", "3"}}, .Excluded = {1, 2, 3},
       .Message = TwoPairs});
  // Only row 2 remains, and one pair is too few.
  Add({.Name = "OneRowLeft", .Rows = {{"1", "1"}, {"2", "2"}, {"3", "3"}}, .Excluded = {1, 3}, .Message = TwoPairs});
  Add({.Name = "BadXInRowFour", .Rows = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"abc", "4"}},
       .Message = BadNumber("X4")});
  Add({.Name = "EmptyYInRowSix", .Rows = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", ""}},
       .Message = BadNumber("Y6")});
  // The row number, not the point index, names the cell.
  Add({.Name = "BadYInRowFiveAfterExclusion", .Rows = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "?"}},
       .Excluded = {2}, .Message = BadNumber("Y5")});
  // Y filled one row further than X: that row's X is empty.
  Add({.Name = "YOnlyInRowNine",
       .Rows = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"}, {"", "9"}},
       .Message = BadNumber("X9")});
  // Empty rows inside the used range are not skipped; X is named first.
  Add({.Name = "EmptyRowInside", .Rows = {{"1", "1"}, {"2", "2"}, {"", ""}, {"4", "4"}}, .Message = BadNumber("X3")});
  // An excluded row is skipped before its cells are checked, so its empty cells raise no message.
  Add({.Name = "EmptyRowInsideExcluded", .Rows = {{"1", "1"}, {"2", "2"}, {"", ""}, {"4", "4"}}, .Excluded = {3},
       .Points = {{1, 1}, {2, 2}, {4, 4}}});
  // log10 of 0 in row 2 fails, and the message names the X cell of that row.
  Add({.Name = "Log10OfZeroInRowTwo", .Rows = {{"100", "1"}, {"0", "2"}}, .XIndex = 2,
       .Message = BadTransform("X2")});
  // log10 turns 100 and 1000 into 2 and 3, while Y keeps its value.
  Add({.Name = "Log10OfHundred", .Rows = {{"100", "1"}, {"1000", "2"}}, .XIndex = 2, .Points = {{2, 1}, {3, 2}}});
  // X is transformed before the Y cell is read.
  Add({.Name = "XTransformBeforeBadY", .Rows = {{"100", "1"}, {"-5", "abc"}}, .XIndex = 2,
       .Message = BadTransform("X2")});
  // A transformation message comes before the number check of the row.
  Add({.Name = "YTransformBeforeBadX", .Rows = {{"abc", "-1"}, {"2", "2"}}, .YIndex = 4,
       .Message = BadTransform("Y1")});
  // A cell that is not a number is not transformed.
  Add({.Name = "BadXWithTransform", .Rows = {{"1", "1"}, {"abc", "2"}}, .XIndex = 2, .Message = BadNumber("X2")});
  Add({.Name = "Log2OfNegativeYInRowThree", .Rows = {{"1", "1"}, {"2", "2"}, {"3", "-1"}}, .YIndex = 1,
       .Message = BadTransform("Y3")});
  // 1e200 squared exceeds DBL_MAX, so the square fails.
  Add({.Name = "SquareOverflowsInRowTwo", .Rows = {{"1", "1"}, {"1e200", "2"}}, .XIndex = 3,
       .Message = BadTransform("X2")});
  // (0.30 - 0.05) = 0.25 exactly in doubles, and its square root is 0.5.
  Add({.Name = "BackgroundBeforeSquareRoot", .Rows = {{"1", "0.30"}, {"2", "0.30"}}, .YIndex = 4, .Subtract = true,
       .Background = "0.05", .Points = {{1, 0.5}, {2, 0.5}}});
  // The background is subtracted first, so 0.03 - 0.05 has no square root.
  Add({.Name = "BackgroundMakesSquareRootFail", .Rows = {{"1", "0.30"}, {"2", "0.03"}}, .YIndex = 4, .Subtract = true,
       .Background = "0.05", .Message = BadTransform("Y2")});
  // With Subtract clear the background text is ignored and Y is read unchanged.
  Add({.Name = "BackgroundNotTicked", .Rows = {{"1", "0.30"}, {"2", "0.40"}}, .Background = "0.05",
       .Points = {{1, 0.30}, {2, 0.40}}});
  // A ticked box with a word subtracts 0 and raises no message, as BackgroundIsValid is not
  // reported by ReadData.
  Add({.Name = "BackgroundWordUsesZero", .Rows = {{"1", "0.30"}, {"2", "0.40"}}, .Subtract = true,
       .Background = "abc", .Points = {{1, 0.30}, {2, 0.40}}});
  // Rows beyond the used range, and blank padding around numbers.
  Add({.Name = "BlanksAroundNumbers", .Rows = {{" 1 ", "\t2"}, {"3\r", " 4"}}, .Points = {{1, 2}, {3, 4}}});
  return Cases;
}

// ReadCases runs once, when the suite is instantiated.
INSTANTIATE_TEST_SUITE_P(Sheets, ReadDataTest, testing::ValuesIn(ReadCases()),
                         [](const testing::TestParamInfo<TReadCase>& I) { return std::string(I.param.Name); });

TEST_F(DataTest, ReadDataRunsToTheRowCount)
{
  Win.Sheet.SetRowCount(200);
  Win.Sheet.Fill({{"1", "1"}});
  Win.Sheet.SetCell(1, 150, "2");
  Win.Sheet.SetCell(2, 150, "3");
  // Rows 2 to 149 are excluded, so only rows 1 and 150 give points, and reading still reaches row
  // 150 of 200.
  for (int R = 2; R < 150; ++R)
    ToggleExclusion(R, 0);
  ASSERT_TRUE(ReadData());
  EXPECT_EQ(Workbench().PointCount, 2);
  EXPECT_EQ(Workbench().DataX[2], 2.0);
  // The arrays are sized from the last used row, 150, not from the two points read.
  EXPECT_EQ(Workbench().DataX.Size(), 151);  // upper bound n = 150
}

TEST_F(DataTest, ReadDataTakesTheTransformsAtReadTime)
{
  Win.Sheet.Fill({{"4", "9"}, {"16", "25"}});
  Win.Controls.XIndex = 4;
  Win.Controls.YIndex = 4;
  ASSERT_TRUE(ReadData());
  // The transform indexes are read from the controls on each call: the second read, with XIndex 0,
  // stores the raw 16 instead of 4.
  EXPECT_EQ(Workbench().DataX[1], 2.0);  // square roots of perfect squares are exact
  EXPECT_EQ(Workbench().DataY[2], 5.0);
  Win.Controls.XIndex = 0;
  ASSERT_TRUE(ReadData());
  EXPECT_EQ(Workbench().DataX[2], 16.0);
}

// ---------------------------------------------------------------------------
// Exclusion marks

struct TMarkCase {
  const char* Name;
  int Row;
  std::string Marked;
};

void PrintTo(const TMarkCase& C, std::ostream* Os) { *Os << C.Name; }

class ExclusionTest : public DataTest, public testing::WithParamInterface<TMarkCase> {};

TEST_P(ExclusionTest, TogglesThePaddedMark)
{
  const TMarkCase& C = GetParam();
  // With 1200 rows, row 1000 exists, so the widest label can be tested.
  Win.Sheet.SetRowCount(1200);
  Win.Sheet.Fill({});
  ToggleExclusion(C.Row, 0);
  EXPECT_EQ(Win.Sheet.Cell(0, C.Row), C.Marked);
  ToggleExclusion(C.Row, 0);
  // A second toggle removes the mark and its padding, leaving only the row number.
  EXPECT_EQ(Win.Sheet.Cell(0, C.Row), std::to_string(C.Row));
}

// The row number padded with spaces to four bytes, then the mark.
const TMarkCase MarkCases[] = {
  {"RowThree", 3, std::string("3   ") + Mark},
  {"RowSeven", 7, std::string("7   ") + Mark},
  {"RowTwelve", 12, std::string("12  ") + Mark},
  {"RowHundred", 100, std::string("100 ") + Mark},
  {"RowThousand", 1000, std::string("1000") + Mark},
};

INSTANTIATE_TEST_SUITE_P(Labels, ExclusionTest, testing::ValuesIn(MarkCases),
                         [](const testing::TestParamInfo<TMarkCase>& I) { return std::string(I.param.Name); });

TEST_F(DataTest, ExclusionActsOnRowLabelsOnly)
{
  Win.Sheet.Fill({{"1", "2"}});
  const auto Before = Win.Sheet.Cells;
  // Only column 0 of rows 1 to the last row reacts; data cells, the header row and rows outside
  // the sheet change nothing.
  ToggleExclusion(1, 1);               // a data cell
  ToggleExclusion(1, 2);
  ToggleExclusion(0, 0);               // the header row
  ToggleExclusion(InitialRowCount, 0);  // beyond the last row
  ToggleExclusion(-1, 0);
  EXPECT_EQ(Win.Sheet.Cells, Before);
  ToggleExclusion(InitialRowCount - 1, 0);
  // The last row of the initial sheet is 127, so its label pads to four bytes with one space.
  EXPECT_EQ(Win.Sheet.Cell(0, InitialRowCount - 1), std::string("127 ") + Mark);
}

TEST_F(DataTest, MarkAnywhereInTheLabelExcludes)
{
  Win.Sheet.Fill({{"1", "1"}, {"2", "2"}, {"3", "3"}});
  // The mark placed before the number still excludes row 2, so the points come from rows 1 and 3.
  Win.Sheet.SetCell(0, 2, std::string(Mark) + "2");
  ASSERT_TRUE(ReadData());
  EXPECT_EQ(Workbench().PointCount, 2);
  EXPECT_EQ(Workbench().DataX[2], 3.0);
  // Clicking such a label restores the plain number.
  ToggleExclusion(2, 0);
  EXPECT_EQ(Win.Sheet.Cell(0, 2), "2");
}

// ---------------------------------------------------------------------------
// Edit guard

struct TEditCase {
  const char* Name;
  std::string Typed;
  bool Restored;
};

void PrintTo(const TEditCase& C, std::ostream* Os) { *Os << C.Name; }

class EditGuardTest : public DataTest, public testing::WithParamInterface<TEditCase> {};

TEST_P(EditGuardTest, RestoresTextsWithControlCharacters)
{
  const TEditCase& C = GetParam();
  Win.Sheet.SetCell(2, 5, "1.5");
  // BeginCellEdit records the text at the start of editing in EditStartText; EndCellEdit writes it
  // back when the finished text holds a control character.
  BeginCellEdit(2, 5, "1.5");
  EXPECT_EQ(Workbench().EditStartText, "1.5");
  Win.Sheet.SetCell(2, 5, C.Typed);  // the grid stores the edited text
  EndCellEdit(2, 5, C.Typed);
  EXPECT_EQ(Win.Sheet.Cell(2, 5), C.Restored ? std::string("1.5") : C.Typed);
}

// Bytes below a blank trigger the restore: tab, carriage return, line feed and 0x1F do, while a
// blank, DEL (0x7F), the non-ASCII mark and empty text leave the typed text in place.
const TEditCase EditCases[] = {
  {"Tab", "1\t2", true},
  {"CarriageReturn", "2.5\r", true},
  {"LineFeed", "\n", true},
  {"UnitSeparator", "3\x1F", true},
  {"PlainNumber", "2.75", false},
  {"Blank", " ", false},
  {"Delete", "4\x7F", false},
  {"NonAscii", std::string("5") + Mark, false},
  {"Empty", "", false},
};

INSTANTIATE_TEST_SUITE_P(Texts, EditGuardTest, testing::ValuesIn(EditCases),
                         [](const testing::TestParamInfo<TEditCase>& I) { return std::string(I.param.Name); });

TEST_F(DataTest, EditGuardUsesTheLatestStart)
{
  // Only the latest start text is kept, and EndCellEdit restores it only into the cell it is
  // given, so cell (1, 1) stays empty.
  BeginCellEdit(1, 1, "first");
  BeginCellEdit(1, 3, "second");
  Win.Sheet.SetCell(1, 3, "a\tb");
  EndCellEdit(1, 3, "a\tb");
  EXPECT_EQ(Win.Sheet.Cell(1, 3), "second");
  EXPECT_EQ(Win.Sheet.Cell(1, 1), "");
}

}  // namespace
}  // namespace Titrelle
