// The data sheet: number parsing, the column transformations, the background,
// reading the sheet into the data vectors, the exclusion marks and the edit
// guard.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "workbench/MainUnit.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

const char* const TwoPairsMessage = QT_TRANSLATE_NOOP("Workbench", "必须有两对以上数据才能进行回归计算.");
const char* const RegressionFaultText =
    QT_TRANSLATE_NOOP("Workbench", "回归计算时出现运算错误, 可能您的数据不适合此回归模型. ");

// ln 2 and ln 10, the divisors of the logarithmic transformations.
constexpr Float Ln2 = 0.69314718055994530942;
constexpr Float Ln10 = 2.30258509299404568402;

// Exponents beyond this many decimal places all mean "out of range"; the
// cap only keeps the exponent's own arithmetic from overflowing.
constexpr long long ExponentCap = 1000000000000000LL;

// Text is already translated.
void ShowError(const std::string& Text)
{
  Window().Messages->Show({Text, Tr("Workbench", "错误"), TMessageIcon::Error, TMessageButtons::Ok});
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Text without its leading and trailing characters of code up to 32.
std::string Trimmed(const std::string& Text)
{
  std::size_t First = 0, Last = Text.size();
  while (First < Last && static_cast<unsigned char>(Text[First]) <= 32)
    ++First;
  while (Last > First && static_cast<unsigned char>(Text[Last - 1]) <= 32)
    --Last;
  return Text.substr(First, Last - First);
}

// Length of a label in the double-byte code page the sheet's labels were
// counted in: one byte per ASCII character, two per any other character.
int GbkLength(const std::string& Text)
{
  int N = 0;
  for (unsigned char C : Text)
    if (C < 0x80)
      N += 1;
    else if ((C & 0xC0) != 0x80)
      N += 2;
  return N;
}

bool IsExcluded(const std::string& Label) { return Label.find(ExclusionMark) != std::string::npos; }

// The message about cell (Col, Row), after which that cell is the current
// one and the sheet has the focus, so the user can retype it at once.
void ShowCellError(const std::string& Text, int Col, int Row)
{
  ShowError(Text);
  ISheet& Sheet = *Window().Sheet;
  Sheet.Focus();
  Sheet.SetCurrentCell(Col, Row);
}

}  // namespace

// Value is the number on success and 0 on failure. Independent of the
// process locale: the decimal point is always ".".
bool ParseNumber(const std::string& Text, Float& Value)
{
  Value = 0.0;
  const std::string S = Trimmed(Text);
  const std::size_t Len = S.size();
  std::size_t I = 0;

  // 1. Optional sign.
  bool Negative = false;
  if (I < Len && (S[I] == '+' || S[I] == '-')) {
    Negative = S[I] == '-';
    ++I;
  }
  const std::size_t NumberStart = I;

  // 2. Digits with at most one decimal point, at least one digit. Lead is
  //    the decimal place of the first non-zero digit (its value is a digit
  //    times 10^Lead), so the number's magnitude is about 10^(Lead + exponent).
  int Digits = 0;
  bool Point = false, SeenNonZero = false;
  long long IntegerPlaces = 0, FractionPlaces = 0, Lead = 0;
  for (; I < Len && (IsDigit(S[I]) || S[I] == '.'); ++I) {
    if (S[I] == '.') {
      if (Point)
        return false;
      Point = true;
      continue;
    }
    ++Digits;
    if (Point)
      ++FractionPlaces;
    else if (SeenNonZero)
      ++IntegerPlaces;  // integer digits after the first non-zero one
    if (S[I] != '0' && !SeenNonZero) {
      SeenNonZero = true;
      if (Point)
        Lead = -FractionPlaces;
    }
  }
  if (Digits == 0)
    return false;
  if (SeenNonZero && Lead == 0)  // first non-zero digit in the integer part
    Lead = IntegerPlaces;

  // 3. Optional exponent: E or e, optional sign, digits.
  long long Exponent = 0;
  if (I < Len && (S[I] == 'E' || S[I] == 'e')) {
    ++I;
    bool ExpNegative = false;
    if (I < Len && (S[I] == '+' || S[I] == '-')) {
      ExpNegative = S[I] == '-';
      ++I;
    }
    int ExpDigits = 0;
    for (; I < Len && IsDigit(S[I]); ++I) {
      ++ExpDigits;
      if (Exponent < ExponentCap)
        Exponent = Exponent * 10 + (S[I] - '0');
    }
    if (ExpDigits == 0)
      return false;
    if (ExpNegative)
      Exponent = -Exponent;
  }
  if (I != Len)
    return false;

  // 4. Conversion. Out of range is either an overflow (invalid) or an
  //    underflow, which becomes 0 like any other result below the normal range.
  Float Magnitude = 0.0;
  const auto Result = std::from_chars(S.data() + NumberStart, S.data() + Len, Magnitude);
  if (Result.ec == std::errc::result_out_of_range) {
    if (Lead + Exponent > 0)
      return false;
    Magnitude = 0.0;
  } else if (Result.ec != std::errc() || Result.ptr != S.data() + Len || !std::isfinite(Magnitude)) {
    return false;
  }
  Value = Negative ? -Magnitude : Magnitude;
  return true;
}

// Forward transformation by list index (0 none, 1 log2, 2 log10, 3 square,
// 4 square root, 5 exponential; others leave V). False when V is outside
// the domain or the result overflows; V is then unusable.
bool ApplyTransform(Float& V, int Index)
{
  try {
    switch (Index) {
      case 1: V = PlainLn(V) / Ln2; break;
      case 2: V = PlainLn(V) / Ln10; break;
      case 3: V = CheckFinite(V * V); break;
      case 4: V = PlainSqrt(V); break;
      case 5: V = PlainExp(V); break;
      default: break;
    }
  } catch (const ArithmeticFault&) {
    return false;
  }
  return true;
}

// Inverse transformation by list index (1 2^v, 2 10^v, 3 square root,
// 4 square, 5 ln; others leave V). False on a domain error or an overflow.
bool UndoTransform(Float& V, int Index)
{
  try {
    switch (Index) {
      case 1: V = CheckFinite(std::pow(2.0, V)); break;
      case 2: V = CheckFinite(std::pow(10.0, V)); break;
      case 3: V = PlainSqrt(V); break;
      case 4: V = CheckFinite(V * V); break;
      case 5: V = PlainLn(V); break;
      default: break;
    }
  } catch (const ArithmeticFault&) {
    return false;
  }
  return true;
}

// The number in the background field while "Subtract the background" is
// ticked; 0 when the box is clear or the field is not a number (silently).
Float BackgroundValue()
{
  const IControls& Controls = *Window().Controls;
  Float Value = 0.0;
  if (!Controls.SubtractBackground() || !ParseNumber(Controls.BackgroundText(), Value))
    return 0.0;
  return Value;
}

// False exactly when the background is to be subtracted and its field is
// not a number, so the regression run can refuse the silent 0.
bool BackgroundIsValid()
{
  const IControls& Controls = *Window().Controls;
  Float Value = 0.0;
  return !Controls.SubtractBackground() || ParseNumber(Controls.BackgroundText(), Value);
}

// Highest row 1..RowCount-1 with a non-blank X or Y cell; 0 for none.
int LastUsedRow()
{
  const ISheet& Sheet = *Window().Sheet;
  for (int R = Sheet.RowCount() - 1; R >= 1; --R)
    if (!Trimmed(Sheet.Cell(1, R)).empty() || !Trimmed(Sheet.Cell(2, R)).empty())
      return R;
  return 0;
}

// Fills DataX, DataY (1..PointCount) from the rows without exclusion mark.
// On false one message has been shown and the vectors hold a partial read;
// a message about one cell leaves that cell current.
bool ReadData()
{
  TWorkbenchState& W = Workbench();
  const ISheet& Sheet = *Window().Sheet;
  const IControls& Controls = *Window().Controls;

  // The rows in use, each cell a number or none.
  const int N = LastUsedRow();
  std::vector<TPointRow> Rows(static_cast<std::size_t>(std::max(N, 0)));
  for (int R = 1; R <= N; ++R) {
    TPointRow& Row = Rows[static_cast<std::size_t>(R - 1)];
    Row.Excluded = IsExcluded(Sheet.Cell(0, R));
    if (Row.Excluded)
      continue;
    Row.XValid = ParseNumber(Sheet.Cell(1, R), Row.X);
    Row.YValid = ParseNumber(Sheet.Cell(2, R), Row.Y);
  }
  int Index = -1;
  const TCurveError Error =
      ReadPointRows(Rows, {Controls.XTransform(), Controls.YTransform(), BackgroundValue()}, W, Index);
  if (Error == TCurveError::None)
    return true;
  const std::string Text = CurveErrorText(Error, Index);
  if (Index < 0) {
    ShowError(Text);
    return false;
  }
  const bool InX = Error == TCurveError::XTransform || Error == TCurveError::XNotANumber;
  ShowCellError(Text, InX ? 1 : 2, Index + 1);
  return false;
}

std::string CurveErrorText(TCurveError Error, int Index)
{
  const std::string Row = std::to_string(Index + 1);
  switch (Error) {
  case TCurveError::None: return "";
  case TCurveError::TooFewPoints: return Tr("Workbench", TwoPairsMessage);
  case TCurveError::XTransform: return Tr("Workbench", "错误: 不能进行函数转换") + " (X" + Row + ")";
  case TCurveError::YTransform: return Tr("Workbench", "错误: 不能进行函数转换") + " (Y" + Row + ")";
  case TCurveError::XNotANumber: return Tr("Workbench", "错误: 您输入的不是有效的数字格式") + " (X" + Row + ")";
  case TCurveError::YNotANumber: return Tr("Workbench", "错误: 您输入的不是有效的数字格式") + " (Y" + Row + ")";
  default: return Tr("Workbench", RegressionFaultText);
  }
}

// Mouse down on a sheet cell: a row label (column 0, rows 1..RowCount-1)
// gains or loses the exclusion mark; other cells are left alone.
void ToggleExclusion(int Row, int Col)
{
  ISheet& Sheet = *Window().Sheet;
  if (Col != 0 || Row < 1 || Row > Sheet.RowCount() - 1)
    return;
  const std::string Label = Sheet.Cell(0, Row);
  if (IsExcluded(Label)) {
    Sheet.SetCell(0, Row, std::to_string(Row));
    return;
  }
  Sheet.SetCell(0, Row, ExcludedLabel(Label));
}

// The mark follows the label padded to four code-page bytes.
std::string ExcludedLabel(std::string Label)
{
  while (GbkLength(Label) < 4)
    Label += ' ';
  return Label + ExclusionMark;
}

// Editing of a cell begins: remember its text for the guard.
void BeginCellEdit(int /*Col*/, int /*Row*/, const std::string& Text) { Workbench().EditStartText = Text; }

// Edited text has been stored in the cell: a text with a control character
// (code below 32) is replaced by the text the cell had when editing began.
void EndCellEdit(int Col, int Row, const std::string& Text)
{
  for (unsigned char C : Text)
    if (C < 32) {
      Window().Sheet->SetCell(Col, Row, Workbench().EditStartText);
      return;
    }
}

}  // namespace Titrelle
