// The regression report: the model's title, equation and parameters, r², a
// table of the data with replicate means and CV%, calculated responses and
// residuals, the number of points and the residual sum of squares.
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "workbench/MainUnit.h"
#include "workbench/ModelTable.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

// From this magnitude the fixed-point text would need more than 36 integer
// digits; such numbers are written with an exponent.
constexpr Float ExponentFrom = 1e36;
// Widths and decimals of the report's number fields.
constexpr int ParamWidth = 15, ParamDecimals = 5;
constexpr int ColumnWidth = 12, ColumnDecimals = 4;
constexpr int CVWidth = 6, CVDecimals = 2;

const char* const FailedField = "------";
const char* const ReportFaultText =
    QT_TRANSLATE_NOOP("Workbench", "错误: 生成回归报告时出现算术错误 (数值溢出或无效运算), 报告未能生成.");

// Adds one unit in the last place to a string of decimal digits; true when a
// carry came out of the first digit (a "1" is then put in front).
bool IncrementDigits(std::string& Digits)
{
  for (std::size_t I = Digits.size(); I-- > 0;) {
    if (Digits[I] != '9') {
      ++Digits[I];
      return false;
    }
    Digits[I] = '0';
  }
  Digits.insert(Digits.begin(), '1');
  return true;
}

// A (finite, >= 0, below 1e36) with D decimals, halves rounded up. The
// exact decimal expansion of the double (at most 1074 decimals) decides the
// rounding, so only a true half rounds up.
std::string FixedDigits(Float A, int D)
{
  // 36 integer digits, the point and 1100 decimals. to_chars writes the
  // exact expansion with a '.' whatever the process locale says.
  char Buffer[1200];
  const std::to_chars_result Written = std::to_chars(Buffer, Buffer + sizeof Buffer, A, std::chars_format::fixed, 1100);
  assert(Written.ec == std::errc());
  const std::string Exact(Buffer, Written.ptr);
  const std::size_t Point = Exact.find('.');
  std::string Kept = Exact.substr(0, Point) + Exact.substr(Point + 1, D);
  if (Exact[Point + 1 + D] >= '5')
    IncrementDigits(Kept);
  const std::size_t IntegerDigits = Kept.size() - D;
  return D > 0 ? Kept.substr(0, IntegerDigits) + "." + Kept.substr(IntegerDigits) : Kept;
}

// A (finite, >= 1e36) as a mantissa with D decimals, halves rounded up, and
// "E+" with the decimal exponent: 1.50000E+40.
std::string ExponentDigits(Float A, int D)
{
  // Every double of this size is an integer, printed exactly (at most 309 digits).
  char Buffer[400];
  const std::to_chars_result Written = std::to_chars(Buffer, Buffer + sizeof Buffer, A, std::chars_format::fixed, 0);
  assert(Written.ec == std::errc());
  const std::string Exact(Buffer, Written.ptr);
  int Exponent = static_cast<int>(Exact.size()) - 1;
  std::string Kept = Exact.substr(0, D + 1);
  if (Exact[D + 1] >= '5' && IncrementDigits(Kept)) {
    Kept.pop_back();
    ++Exponent;
  }
  std::string Text = Kept.substr(0, 1);
  if (D > 0) {
    Text += '.';
    Text += Kept.substr(1);
  }
  Text += "E+";
  Text += std::to_string(Exponent);
  return Text;
}

// A number field of the report: FormatFixed in Width characters, and a
// value that fills or overflows its field is set off from the text before
// it by one blank, so that two fields never run into one number.
std::string ReportField(Float X, int Width, int Decimals)
{
  std::string Text = FormatFixed(X, Width, Decimals);
  if (Text.front() != ' ')  // not padded: the value takes the whole field or more
    Text.insert(0, 1, ' ');
  return Text;
}

// label + the value's field of 15 + line end.
std::string ParamLine(const std::string& Label, Float Value)
{
  return Label + ReportField(Value, ParamWidth, ParamDecimals) + "\r\n";
}

bool OptionOn(const TCurveState& W, int Index)
{
  const TVector& Options = W.ModelOptions;
  return Index < Options.Size() && Options[Index] == 1.0;
}

// The title block (title, equals line, equation lines) and the parameter
// lines P1..P5 of the current model; all empty for a ModelCode without a report.
void ModelTexts(const TCurveState& W, const std::string& EqualsLine, std::string& Block, std::string (&P)[5])
{
  const TModelEntry* Entry = ModelEntryOf(W.ModelCode, W.ModelOptions);
  if (!Entry || !Entry->ReportTitle)
    return;
  const bool Constant = OptionOn(W, 0);
  const bool General = OptionOn(W, 1);

  // 1. Title and equation; the equation without the constant term where the
  //    box is cleared.
  const bool WithoutConstant = Entry->ConstantTermParam >= 0 && !Constant;
  Block = Tr("Report", Entry->ReportTitle) + "\r\n\r\n" + EqualsLine + Tr("Report", Entry->EquationLead) +
          (WithoutConstant ? Entry->EquationWithoutConstant : Entry->Equation);
  // 2. The general form wraps the whole block built so far.
  const bool GeneralForm = Entry->GeneralFormParam >= 0 && General;
  if (GeneralForm)
    Block = Tr("Report", "一般形式的") + Block + "^n";
  Block += "\r\n";

  // 3. A line for each parameter the options leave in the curve.
  for (int K = 0; K < Entry->ParameterCount; ++K) {
    if ((K == Entry->ConstantTermParam && !Constant) || (K == Entry->GeneralFormParam && !General))
      continue;
    P[K] = ParamLine(ParameterLabel(Entry->ParameterNames[static_cast<std::size_t>(K)]), W.CurveParams[K]);
  }
}

// Closes the replicate group at points First..Last of the sorted data: a
// group of two or more gets its mean, sd and CV% on its last point.
void CloseGroup(const TCurveState& W, std::vector<TDevRec>& Dev, int First, int Last)
{
  const int K = Last - First + 1;
  if (K < 2)
    return;
  const TVector& Y = W.DataY;
  Float S = 0.0, Q = 0.0;
  for (int I = First; I <= Last; ++I) {
    S = CheckFinite(S + Y[I]);
    Q = CheckFinite(Q + CheckFinite(Y[I] * Y[I]));
  }
  // Identical replicates can leave a variance a few units in the last place
  // below 0; it counts as 0.
  Float Variance = CheckFinite(Q - CheckFinite(S * S) / K) / (K - 1);
  if (Variance < 0.0)
    Variance = 0.0;
  const Float Sd = PlainSqrt(Variance);
  Dev[Last].MeanText = ReportField(S / K, ColumnWidth, ColumnDecimals);
  Dev[Last].SDText = FormatFixed(Sd, 1, 4);
  // CV% = sd / S * k * 100, undefined for a group mean of 0 (and not
  // representable for a mean so small that it overflows): the field stays blank.
  if (S != 0.0) {
    const Float CV = Sd / S * K * 100.0;
    if (std::isfinite(CV))
      Dev[Last].CVText = ReportField(CV, CVWidth, CVDecimals);
  }
}

}  // namespace

// DataX/DataY at 1..PointCount sorted in place by X, then by Y.
void SortDataOf(TCurveState& W)
{
  const TVector& X = W.DataX;
  const TVector& Y = W.DataY;
  const int N = W.PointCount;
  for (int I = 1; I <= N - 1; ++I)
    for (int J = I + 1; J <= N; ++J)
      if (X[I] > X[J] || (X[I] == X[J] && Y[I] > Y[J])) {
        SwapFloats(X[I], X[J]);
        SwapFloats(Y[I], Y[J]);
      }
}

// Sorts the data, then fills Dev[1..PointCount]: the group mean, sd and CV%
// texts on the last point of every group of equal X, blanks elsewhere.
// Arithmetic faults (sums beyond the double range) reach the caller.
void ReplicateStatsOf(TCurveState& W, std::vector<TDevRec>& Dev)
{
  // 1. Sort.
  SortDataOf(W);

  // 2. Blank fields for every point.
  const int N = W.PointCount;
  Dev.assign(N + 1, TDevRec{std::string(ColumnWidth, ' '), "", std::string(CVWidth, ' ')});

  // 3. Groups of consecutive points with exactly equal X; the last group is
  //    closed after the walk.
  int First = 1;
  for (int I = 2; I <= N + 1; ++I) {
    if (I <= N && W.DataX[I] == W.DataX[First])
      continue;
    CloseGroup(W, Dev, First, I - 1);
    First = I;
  }
}

// r² of the current curve on the data; NaN when it is undefined (all
// responses equal, or the curve cannot be evaluated at a point).
// Arithmetic faults (sums beyond the double range) reach the caller.
Float CurveRSquaredOf(const TCurveState& W)
{
  const int N = W.PointCount;
  constexpr Float Undefined = std::numeric_limits<Float>::quiet_NaN();

  // 1. The mean response.
  Float Sum = 0.0;
  for (int I = 1; I <= N; ++I)
    Sum = CheckFinite(Sum + W.DataY[I]);
  const Float Mean = CheckedDivide(Sum, N);

  // 2. Spread of the responses and of the curve about their mean.
  Float SSy = 0.0, SSr = 0.0;
  for (int I = 1; I <= N; ++I) {
    Float Fitted = 0.0;
    if (!EvaluateCurveWith(W, W.CurveParams, W.DataX[I], Fitted))
      return Undefined;
    const Float Dy = CheckFinite(W.DataY[I] - Mean);
    const Float Dr = CheckFinite(Fitted - Mean);
    SSy = CheckFinite(SSy + CheckFinite(Dy * Dy));
    SSr = CheckFinite(SSr + CheckFinite(Dr * Dr));
  }

  // 3. The ratio, or its reciprocal when above 1; written as the one quotient
  //    of the two that is at most 1, so it cannot overflow.
  if (SSy == 0.0)
    return Undefined;
  return SSr > SSy ? SSy / SSr : SSr / SSy;
}

// X with Decimals decimals (no point for 0), halves away from zero, a minus
// sign for every negative value (also one that rounds to 0), right-aligned
// in Width blanks and never cut. From 1e36 on an exponent form (1.50000E+40);
// a value that is not finite shows as "------".
std::string FormatFixed(Float X, int Width, int Decimals)
{
  assert(Decimals >= 0 && Decimals <= 20);
  std::string Text;
  if (!std::isfinite(X))
    Text = FailedField;
  else if (std::fabs(X) >= ExponentFrom)
    Text = ExponentDigits(std::fabs(X), Decimals);
  else
    Text = FixedDigits(std::fabs(X), Decimals);
  if (X < 0.0)
    Text = "-" + Text;
  if (static_cast<int>(Text.size()) < Width)
    Text.insert(0, static_cast<std::size_t>(Width) - Text.size(), ' ');
  return Text;
}

std::string RegressionReportText(TCurveState& W)
{
  // 1. Replicate statistics, sorting the data.
  std::vector<TDevRec> Dev;
  ReplicateStatsOf(W, Dev);

  // 2. The rule lines.
  const std::string DashLine = std::string(66, '-') + "\r\n";
  const std::string EqualsLine = std::string(66, '=') + "\r\n";

  // 4. The r² line; an undefined r² (not a number) fails the test.
  const Float RSquared = CurveRSquaredOf(W);
  const std::string RSquaredLine = RSquared <= 1.0000001
                                       ? "r^2  =" + ReportField(RSquared, ParamWidth, ParamDecimals) + "\r\n"
                                       : std::string("r^2  =       --------\r\n");

  // 5. Title block and parameter lines.
  std::string Block;
  std::string P[5];
  ModelTexts(W, EqualsLine, Block, P);

  // 6. The table. A point where the curve cannot be evaluated shows
  //    "------" as its calculated value and residual, and leaves the sum of
  //    squares undefined.
  // The header's fields are as wide as the columns below, counted in
  // display columns (a Chinese character takes two).
  std::string Table = Tr("Report", "           X    Y-反应值    Y-平均值 CV(%)    Y-计算值      Y-残差") + "\r\n" + DashLine;
  const std::string FailedColumn = std::string(ColumnWidth - 6, ' ') + FailedField;
  Float SS = 0.0;
  bool SSDefined = true;
  for (int I = 1; I <= W.PointCount; ++I) {
    Table += ReportField(W.DataX[I], ColumnWidth, ColumnDecimals) +
             ReportField(W.DataY[I], ColumnWidth, ColumnDecimals) + Dev[I].MeanText + Dev[I].CVText;
    Float Fitted = 0.0;
    if (EvaluateCurveWith(W, W.CurveParams, W.DataX[I], Fitted)) {
      // The residual is calculated minus observed.
      const Float Residual = CheckFinite(Fitted - W.DataY[I]);
      Table += ReportField(Fitted, ColumnWidth, ColumnDecimals) + ReportField(Residual, ColumnWidth, ColumnDecimals);
      SS = CheckFinite(SS + CheckFinite(Residual * Residual));
    } else {
      Table += FailedColumn + FailedColumn;
      SSDefined = false;
    }
    Table += "\r\n";
  }

  // 7. The report in its order.
  return Block + DashLine + P[0] + P[1] + P[2] + P[3] + P[4] + RSquaredLine + EqualsLine + "\r\n\r\n\r\n" +
         EqualsLine + Table + EqualsLine + Tr("Report", "数据个数  ") + FormatFixed(W.PointCount, 1, 0) + "\r\n" +
         Tr("Report", "残差平方和  ") + (SSDefined ? FormatFixed(SS, 1, 5) : std::string(FailedField)) + "\r\n";
}

void SortData() { SortDataOf(Workbench()); }
void ReplicateStats(std::vector<TDevRec>& Dev) { ReplicateStatsOf(Workbench(), Dev); }
Float CurveRSquared() { return CurveRSquaredOf(Workbench()); }

// The report button's action: builds the report into the memo and sets
// ModeReport. An arithmetic fault abandons it: memo and mode stay as they
// were and an error message is shown.
void ShowReport()
{
  TWorkbenchState& W = Workbench();
  try {
    const std::string Report = RegressionReportText(W);
    // 8. Into the memo.
    Window().Controls->SetReportText(Report);
    W.ViewMode = ModeReport;
  } catch (const ArithmeticFault&) {
    // The mode stays with the view that is still shown, so that the
    // commands keep acting on that view.
    Window().Messages->Show(
        {Tr("Workbench", ReportFaultText), Tr("Workbench", "错误"), TMessageIcon::Error, TMessageButtons::Ok});
  }
}

}  // namespace Titrelle
