// Reading a plate, its layout and the standards table from the texts a lab
// has: reader exports, spreadsheet copies, hand-typed tables.
#include "assay/Plate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "workbench/MainUnit.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

// One cell of a text block with its place in the input (1-based) for messages.
struct TCell {
  std::string Text;
  int Line = 0, Column = 0;
};

struct TBlock {
  std::vector<std::vector<TCell>> Rows;
  std::vector<std::size_t> Written;  // per row: the cells its line spells out
  char Separator = '\t';
  bool Recoded = false;  // the text was not UTF-8
};

std::string Trim(const std::string& S)
{
  std::size_t A = 0, B = S.size();
  while (A < B && static_cast<unsigned char>(S[A]) <= 32)
    ++A;
  while (B > A && static_cast<unsigned char>(S[B - 1]) <= 32)
    --B;
  std::string T = S.substr(A, B - A);
  // Spreadsheets quote some cells.
  if (T.size() >= 2 && T.front() == '"' && T.back() == '"')
    T = T.substr(1, T.size() - 2);
  return T;
}

std::string Where(const TCell& C)
{
  return Fill(Tr("Readers", "line %1, column %2"), {std::to_string(C.Line), std::to_string(C.Column)});
}

std::string Quoted(const std::string& S) { return "\"" + S + "\""; }

bool IsUnsigned(const std::string& S)
{
  return !S.empty() && std::all_of(S.begin(), S.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// Row letters in sequence from A: the label of block row R (0-based).
std::string RowLetters(int R)
{
  std::string S;
  for (int N = R + 1; N > 0; N = (N - 1) / 26)
    S.insert(S.begin(), static_cast<char>('A' + (N - 1) % 26));
  return S;
}

std::string Upper(std::string S)
{
  for (char& C : S)
    if (C >= 'a' && C <= 'z')
      C = static_cast<char>(C - 'a' + 'A');
  return S;
}

// Text that is not valid UTF-8 is taken as Windows-1252 (Latin-1 with the
// printer's quotes, dashes and the euro in 0x80-0x9F), the code page most
// reader software writes; the five bytes that code page leaves undefined
// keep their Latin-1 meaning. True when the text was converted.
const char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& Out, unsigned Code)
{
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

// Splits Text into lines (CR LF, LF or CR), chooses the separator (tab, then
// semicolon, then comma, present anywhere in the text; else runs of blanks)
// and drops blank lines. Lines of separators only are kept as rows of empty
// cells when KeepEmptyRows is set (a layout's unused row).
TBlock SplitLines(std::string Text, bool KeepEmptyRows = false, std::size_t MaxRows = std::string::npos)
{
  TBlock Block;
  Block.Recoded = RecodeToUtf8(Text);
  if (Text.rfind("\xEF\xBB\xBF", 0) == 0)  // a byte order mark
    Text = Text.substr(3);
  if (Text.find('\t') != std::string::npos)
    Block.Separator = '\t';
  else if (Text.find(';') != std::string::npos)
    Block.Separator = ';';
  else if (Text.find(',') != std::string::npos)
    Block.Separator = ',';
  else
    Block.Separator = ' ';

  int LineNumber = 0;
  std::size_t Start = 0;
  while (Start <= Text.size()) {
    std::size_t End = Text.find_first_of("\r\n", Start);
    const std::string Line = Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
    ++LineNumber;
    const bool Blank = Trim(Line).empty();
    if (!Blank || (KeepEmptyRows && Block.Separator != ' ' && Line.find(Block.Separator) != std::string::npos)) {
      std::vector<TCell> Row;
      std::size_t Written = 0;  // cells the line spells out, trailing empty ones included
      if (Block.Separator == ' ') {
        std::size_t P = 0;
        while (P < Line.size()) {
          while (P < Line.size() && static_cast<unsigned char>(Line[P]) <= 32)
            ++P;
          if (P >= Line.size())
            break;
          const std::size_t Q = P;
          while (P < Line.size() && static_cast<unsigned char>(Line[P]) > 32)
            ++P;
          Row.push_back({Line.substr(Q, P - Q), LineNumber, static_cast<int>(Row.size()) + 1});
        }
        Written = Row.size();
      } else {
        std::size_t P = 0;
        for (;;) {
          const std::size_t Q = Line.find(Block.Separator, P);
          Row.push_back({Trim(Line.substr(P, Q == std::string::npos ? std::string::npos : Q - P)), LineNumber,
                         static_cast<int>(Row.size()) + 1});
          if (Q == std::string::npos)
            break;
          P = Q + 1;
        }
        Written = Row.size();
        // Trailing empty cells are a separator at the end of the line.
        while (Row.size() > 1 && Row.back().Text.empty())
          Row.pop_back();
        if (Row.size() == 1 && Row[0].Text.empty())
          Row.clear();
      }
      if (!Row.empty() || KeepEmptyRows) {
        Block.Rows.push_back(std::move(Row));
        Block.Written.push_back(Written);
      }
    }
    if (End == std::string::npos || Block.Rows.size() > MaxRows)
      break;
    Start = End + ((Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n') ? 2 : 1);
  }
  return Block;
}

// Column numbers: a row reading 1, 2, ..., n (n >= 2), after an optional
// corner cell that is not a number. Returns n, or 0.
std::size_t ColumnNumbers(const std::vector<TCell>& Row)
{
  for (std::size_t Offset : {std::size_t{0}, std::size_t{1}}) {
    if (Row.size() < Offset + 2)
      continue;
    bool Numbers = true;
    for (std::size_t I = Offset; I < Row.size() && Numbers; ++I)
      Numbers = Row[I].Text == std::to_string(I - Offset + 1);
    if (Numbers && (Offset == 0 || !IsUnsigned(Row[0].Text)))
      return Row.size() - Offset;
  }
  return 0;
}

bool Lettered(const std::vector<TCell>& Row, int R)
{
  return !Row.empty() && Row[0].Text.size() <= 3 && Upper(Row[0].Text) == RowLetters(R);
}

// Strips a header line of column numbers 1..n and a first column of row
// letters A, B, C, ... when they are there. A block that already has the
// expected shape (when one is given) keeps them: they are then its
// contents, such as sample IDs 1 to 12. Returns n, or 0 without numbers.
std::size_t StripLabels(TBlock& Block, int ExpectedRows = 0, int ExpectedColumns = 0)
{
  std::size_t Widest = 0;
  for (const std::vector<TCell>& Row : Block.Rows)
    Widest = std::max(Widest, Row.size());
  const bool RowsFit = ExpectedRows > 0 && Block.Rows.size() == static_cast<std::size_t>(ExpectedRows);
  const bool ColumnsFit = ExpectedColumns > 0 && Widest == static_cast<std::size_t>(ExpectedColumns);
  std::size_t Numbers = 0;
  if (!Block.Rows.empty() && !RowsFit) {
    Numbers = ColumnNumbers(Block.Rows.front());
    if (Numbers > 0) {
      Block.Rows.erase(Block.Rows.begin());
      Block.Written.erase(Block.Written.begin());
    }
  }
  // Row letters under column numbers are labels even where the rows then
  // fit the width (the last column unused, its cells written empty).
  bool Letters = !Block.Rows.empty() && (Numbers > 0 || !ColumnsFit);
  for (std::size_t R = 0; R < Block.Rows.size() && Letters; ++R)
    Letters = Lettered(Block.Rows[R], static_cast<int>(R));
  if (Letters)
    for (std::size_t R = 0; R < Block.Rows.size(); ++R) {
      Block.Rows[R].erase(Block.Rows[R].begin());
      Block.Written[R] = Block.Written[R] > 0 ? Block.Written[R] - 1 : 0;
    }
  return Numbers;
}

TBlock SplitBlock(const std::string& Text, int ExpectedRows = 0, int ExpectedColumns = 0)
{
  TBlock Block = SplitLines(Text, ExpectedRows > 0);
  // Separator-only lines beyond the expected rows are an export's padding.
  while (!Block.Rows.empty() && Block.Rows.back().empty() &&
         (ExpectedRows == 0 || Block.Rows.size() > static_cast<std::size_t>(ExpectedRows))) {
    Block.Rows.pop_back();
    Block.Written.pop_back();
  }
  StripLabels(Block, ExpectedRows, ExpectedColumns);
  return Block;
}

std::string Excerpt(const std::string& S)
{
  return S.size() <= 60 ? S : S.substr(0, 57) + "...";
}

// A reader export often has lines above its block (the reader's name, the
// protocol, the date) and some below it. The block is the line of column
// numbers followed by rows lettered from A, or a run of rows lettered from A.
// Lines outside it are left out with a note; text above values that no
// labels mark is an error, since which line starts the plate cannot be told.
bool FindPlateBlock(TBlock& Block, std::size_t& Numbers, TReadOutcome& Outcome, std::string& Error)
{
  const std::size_t N = Block.Rows.size();
  std::size_t Start = N, First = N;  // the block's first line, its first lettered row
  for (std::size_t H = 0; H + 1 < N && Start == N; ++H)
    if (ColumnNumbers(Block.Rows[H]) > 0 && Lettered(Block.Rows[H + 1], 0)) {
      Start = H;
      First = H + 1;
    }
  for (std::size_t H = 1; H < N && Start == N; ++H)
    if (Lettered(Block.Rows[H], 0) && Block.Rows[H].size() >= 2 &&
        (H + 1 == N || Lettered(Block.Rows[H + 1], 1)))
      Start = First = H;
  if (Start == N) {
    // No labels: the block is the whole text, unless a line without a
    // separator and no number in it (a title) stands above wider rows; a row
    // of values whose only text is a reader word still has its separators.
    std::size_t Widest = 0;
    for (const std::vector<TCell>& Row : Block.Rows)
      Widest = std::max(Widest, Row.size());
    Float V = 0.0;
    const std::vector<TCell>& Top = Block.Rows.front();
    std::string Corrected = Top.size() == 1 ? Top[0].Text : "";
    std::replace(Corrected.begin(), Corrected.end(), ',', '.');
    if (Widest > 1 && Top.size() == 1 && Block.Written.front() == 1 && !ParseNumber(Corrected, V)) {
      Error = Fill(Tr("Readers", "line %1: %2 is no row of values, and no block marked by column numbers (1, 2, "
                                 "...) and row letters (A, B, ...) follows it; remove the lines above the values, or "
                                 "export the plate with its row letters and column numbers."),
                   {std::to_string(Top[0].Line), Quoted(Excerpt(Top[0].Text))});
      return false;
    }
    Numbers = StripLabels(Block);
    return true;
  }
  std::size_t End = First;
  while (End < N && Lettered(Block.Rows[End], static_cast<int>(End - First)))
    ++End;
  const auto Skipped = [&](std::size_t From, std::size_t To, bool Above) {
    if (From >= To)
      return;
    const int A = Block.Rows[From].empty() ? 0 : Block.Rows[From].front().Line;
    const int B = Block.Rows[To - 1].empty() ? 0 : Block.Rows[To - 1].front().Line;
    const std::string First = Quoted(Excerpt(Block.Rows[From].front().Text));
    if (A == B)
      Outcome.Notes.push_back(Fill(Above ? Tr("Readers", "line %1 above the plate's block was left out (%2).")
                                         : Tr("Readers", "line %1 below the plate's block was left out (%2)."),
                                   {std::to_string(A), First}));
    else
      Outcome.Notes.push_back(Fill(Above ? Tr("Readers", "lines %1-%2 above the plate's block were left out (%3, "
                                                     "...).")
                                         : Tr("Readers", "lines %1-%2 below the plate's block were left out (%3, "
                                                     "...)."),
                                   {std::to_string(A), std::to_string(B), First}));
  };
  Skipped(0, Start, true);
  Skipped(End, N, false);
  Block.Rows = std::vector<std::vector<TCell>>(Block.Rows.begin() + static_cast<std::ptrdiff_t>(Start),
                                               Block.Rows.begin() + static_cast<std::ptrdiff_t>(End));
  Block.Written = std::vector<std::size_t>(Block.Written.begin() + static_cast<std::ptrdiff_t>(Start),
                                           Block.Written.begin() + static_cast<std::ptrdiff_t>(End));
  Numbers = StripLabels(Block);
  return true;
}

// A comma-separated export cannot hold decimal commas: "2,544" becomes the
// two cells 2 and 544. Told by rows wider than their column numbers, or,
// without them, by whole-number cells in pairs whose second halves look like
// decimals (a leading zero, or single digits before every comma).
bool CommaFragments(const TBlock& Block, std::size_t Numbers, std::string& Error)
{
  if (Block.Separator != ',')
    return false;
  const auto Say = [&](const TCell& C) {
    Error = Fill(Tr("Readers", "%1: the values are separated by commas and seem to have decimal commas too "
                               "(\"2,544\" reads as the two values 2 and 544); export the plate with tabs or "
                               "semicolons between the values, or with a decimal point."),
                 {Where(C)});
    return true;
  };
  if (Numbers > 0) {
    for (const std::vector<TCell>& Row : Block.Rows)
      if (Row.size() > Numbers)
        return Say(Row[1]);  // the first fragment after a decimal comma
    return false;
  }
  // Rows with a reader word (OVRFLW) in them do not count either way.
  bool Pairs = true, LeadingZero = false, SmallWholes = true;
  const std::vector<TCell>* FirstRow = nullptr;
  for (const std::vector<TCell>& Row : Block.Rows) {
    if (!std::all_of(Row.begin(), Row.end(), [](const TCell& C) { return IsUnsigned(C.Text); }))
      continue;
    FirstRow = FirstRow ? FirstRow : &Row;
    Pairs = Pairs && Row.size() % 2 == 0;
    for (std::size_t I = 0; I < Row.size(); ++I) {
      const std::string& T = Row[I].Text;
      if (I % 2 == 1)
        LeadingZero = LeadingZero || (T.size() > 1 && T[0] == '0');
      else
        SmallWholes = SmallWholes && T.size() == 1;
    }
  }
  Pairs = Pairs && FirstRow != nullptr;
  if (Pairs && (LeadingZero || SmallWholes))
    return Say((*FirstRow)[FirstRow->size() > 1 ? 1 : 0]);
  return false;
}

// The decimal mark of a block of numbers. A comma can be a decimal mark only
// when it does not separate the cells. A cell such as "1,234" (one to three
// digits, the first not 0, then exactly three) reads as a thousands group or
// a decimal comma alike; the block decides only from its other cells.
enum class TDecimal { Point, Comma };

bool Thousands(const std::string& S, char Mark)
{
  const std::size_t P = S.find(Mark);
  if (P == std::string::npos || P == 0 || P > 3 || S.size() - P - 1 != 3)
    return false;
  std::string Digits = S;
  Digits.erase(P, 1);
  return IsUnsigned(Digits) && S[0] != '0' && S.find(Mark, P + 1) == std::string::npos;
}

bool DecideDecimal(const std::vector<const TCell*>& Cells, char Separator, TDecimal& Mark, std::string& Error)
{
  Mark = TDecimal::Point;
  if (Separator == ',')
    return true;
  const TCell* WithPoint = nullptr;
  const TCell* WithComma = nullptr;
  bool PointDecides = false, CommaDecides = false;
  for (const TCell* C : Cells) {
    const bool P = C->Text.find('.') != std::string::npos;
    const bool Q = C->Text.find(',') != std::string::npos;
    if (P && Q) {
      Error = Fill(Tr("Readers", "%1: %2 holds both a point and a comma; write numbers without thousands "
                                 "separators."),
                   {Where(*C), Quoted(C->Text)});
      return false;
    }
    if (P) {
      WithPoint = WithPoint ? WithPoint : C;
      PointDecides = PointDecides || !Thousands(C->Text, '.');
    }
    if (Q) {
      WithComma = WithComma ? WithComma : C;
      CommaDecides = CommaDecides || !Thousands(C->Text, ',');
    }
  }
  if (WithPoint && WithComma) {
    Error = Fill(Tr("Readers", "the block mixes a decimal point (%1: %2) and a decimal comma (%3: %4); use one "
                               "decimal mark throughout."),
                 {Where(*WithPoint), Quoted(WithPoint->Text), Where(*WithComma), Quoted(WithComma->Text)});
    return false;
  }
  if (WithComma) {
    if (!CommaDecides) {
      Error = Fill(Tr("Readers", "%1: %2 could be a thousands group or a decimal comma, and no other number in the "
                                 "block tells which; write it with a point as decimal mark, or without the thousands "
                                 "comma."),
                   {Where(*WithComma), Quoted(WithComma->Text)});
      return false;
    }
    Mark = TDecimal::Comma;
    return true;
  }
  if (WithPoint && !PointDecides && Separator == ';') {
    // A semicolon export is where thousands points are written.
    Error = Fill(Tr("Readers", "%1: %2 could be a thousands group or a decimal point, and no other number in the "
                               "block tells which; write it with a decimal comma, or without the thousands point."),
                 {Where(*WithPoint), Quoted(WithPoint->Text)});
    return false;
  }
  return true;
}

bool CellNumber(std::string Text, TDecimal Mark, Float& Value)
{
  if (Mark == TDecimal::Comma)
    std::replace(Text.begin(), Text.end(), ',', '.');
  else if (Text.find(',') != std::string::npos)
    return false;
  return ParseNumber(Text, Value);
}

std::vector<const TCell*> AllCells(const TBlock& Block, std::size_t FromColumn = 0)
{
  std::vector<const TCell*> Cells;
  for (const std::vector<TCell>& Row : Block.Rows)
    for (std::size_t I = FromColumn; I < Row.size(); ++I)
      if (!Row[I].Text.empty())
        Cells.push_back(&Row[I]);
  return Cells;
}

// What: the input's name, marked in "Readers" and translated here.
TReadOutcome Failure(const char* What, const std::string& Error)
{
  TReadOutcome O;
  O.Ok = false;
  O.Error = Tr("Readers", What) + ": " + Error;
  return O;
}

}  // namespace

std::string WellName(int Row, int Col) { return RowLetters(Row) + std::to_string(Col + 1); }

bool ParseWellName(const std::string& Name, int& Row, int& Col)
{
  const std::string S = Upper(Trim(Name));
  std::size_t I = 0;
  int R = 0;
  while (I < S.size() && S[I] >= 'A' && S[I] <= 'Z' && I < 3)
    R = R * 26 + (S[I++] - 'A' + 1);
  const std::string Digits = S.substr(I);
  if (I == 0 || !IsUnsigned(Digits) || Digits.size() > 4)
    return false;
  Row = R - 1;
  Col = std::stoi(Digits) - 1;
  return Col >= 0;
}

bool IsReaderWord(const std::string& Text)
{
  const std::string W = Upper(Trim(Text));
  if (W.empty())
    return false;
  static const char* const Words[] = {"OVRFLW", "OVERFLOW", "OVER",  "MASKED", "SATURATED", "SAT",
                                      "INVALID", "ERROR",   "RANGE?", "MISSED", "NAN"};
  for (const char* Word : Words)
    if (W == Word)
      return true;
  // "?????" and the like, and a reader's bounds such as "<0.000" or ">4.000".
  if (W.find_first_not_of('?') == std::string::npos)
    return true;
  Float V = 0.0;
  return (W[0] == '<' || W[0] == '>') && W.size() > 1 && ParseNumber(W.substr(1), V);
}

std::string ExactNumberText(Float X)
{
  char Buffer[64];
  const auto R = std::to_chars(Buffer, Buffer + sizeof Buffer, X);
  return std::string(Buffer, R.ptr);
}

std::string RecordNumberText(Float X)
{
  // 15 digits always survive a round trip through decimal, so the rounded
  // text reads back as the nearest double, whose shortest form is wanted.
  if (!std::isfinite(X))
    return ExactNumberText(X);
  const std::string Text = SignificantNumberText(X, 15);
  Float Rounded = X;
  std::from_chars(Text.data(), Text.data() + Text.size(), Rounded);
  return ExactNumberText(Rounded);
}

std::string FixedNumberText(Float X, int Decimals)
{
  char Buffer[400];  // the widest double in fixed form has 309 integer digits
  const auto R = std::to_chars(Buffer, Buffer + sizeof Buffer, X, std::chars_format::fixed, Decimals);
  return R.ec == std::errc() ? std::string(Buffer, R.ptr) : ExactNumberText(X);
}

std::string SignificantNumberText(Float X, int Digits)
{
  char Buffer[64];
  const auto R = std::to_chars(Buffer, Buffer + sizeof Buffer, X, std::chars_format::general, Digits);
  return std::string(Buffer, R.ptr);
}

bool RecodeToUtf8(std::string& Text)
{
  // 1. Valid UTF-8 stays as it is (overlong forms and surrogates are not valid).
  bool Valid = true;
  for (std::size_t I = 0; I < Text.size() && Valid;) {
    const unsigned char C = static_cast<unsigned char>(Text[I]);
    std::size_t Length = C < 0x80 ? 1 : (C >> 5) == 0x6 ? 2 : (C >> 4) == 0xE ? 3 : (C >> 3) == 0x1E ? 4 : 0;
    if (Length == 0 || I + Length > Text.size() || (Length == 2 && C < 0xC2)) {
      Valid = false;
      break;
    }
    for (std::size_t K = 1; K < Length && Valid; ++K)
      Valid = (static_cast<unsigned char>(Text[I + K]) & 0xC0) == 0x80;
    if (Valid && Length == 3) {
      const unsigned char D = static_cast<unsigned char>(Text[I + 1]);
      Valid = !(C == 0xE0 && D < 0xA0) && !(C == 0xED && D >= 0xA0);
    }
    if (Valid && Length == 4) {
      const unsigned char D = static_cast<unsigned char>(Text[I + 1]);
      Valid = C <= 0xF4 && !(C == 0xF0 && D < 0x90) && !(C == 0xF4 && D >= 0x90);
    }
    I += Length;
  }
  if (Valid)
    return false;
  // 2. Every byte a Windows-1252 character.
  std::string Out;
  Out.reserve(Text.size() + Text.size() / 4);
  for (char Ch : Text) {
    const unsigned char C = static_cast<unsigned char>(Ch);
    AppendUtf8(Out, C >= 0x80 && C < 0xA0 ? Cp1252High[C - 0x80] : C);
  }
  Text = std::move(Out);
  return true;
}

namespace {

constexpr Float MaxDilution = 1e9;

// A text cell of a layout or a table is at most MaxLabelLength bytes.
bool LabelTooLong(const TCell& C, const char* What, TReadOutcome& Outcome)
{
  if (C.Text.size() <= static_cast<std::size_t>(MaxLabelLength))
    return false;
  Outcome = Failure(What, Fill(Tr("Readers", "%1: the text \"%2...\" has %3 characters; a label has at most %4."),
                               {Where(C), C.Text.substr(0, 20), std::to_string(C.Text.size()),
                                std::to_string(MaxLabelLength)}));
  return true;
}

// A standard's label "S<k>" (or "s<k>"): true when the text has that form;
// Level is then k, or -1 when k is no whole number from 0 to MaxStandardLevel.
bool StandardLabel(const std::string& Text, int& Level)
{
  if (Text.size() < 2 || (Text[0] != 'S' && Text[0] != 's') || !IsUnsigned(Text.substr(1)))
    return false;
  const std::size_t FirstDigit = Text.find_first_not_of('0', 1);
  const std::string Digits = FirstDigit == std::string::npos ? "0" : Text.substr(FirstDigit);
  Level = Digits.size() <= 4 && std::stoi(Digits) <= MaxStandardLevel ? std::stoi(Digits) : -1;
  return true;
}

std::string LevelRangeError(const TCell& C)
{
  return Fill(Tr("Readers", "%1: %2 is no standard level; levels are whole numbers from 0 to %3 (S1, S2, ...)."),
              {Where(C), Quoted(Excerpt(C.Text)), std::to_string(MaxStandardLevel)});
}

}  // namespace

TReadOutcome ReadPlate(const std::string& Text, TPlate& Plate)
{
  // A reader's export has a few dozen lines besides its block; far more is
  // no plate, and is refused before its cells are all split.
  constexpr std::size_t MaxLines = 1000;
  TBlock Block = SplitLines(Text, false, MaxLines);
  if (Block.Rows.size() > MaxLines)
    return Failure(QT_TRANSLATE_NOOP("Readers", "plate"),
                   Fill(Tr("Readers", "the text has more than %1 lines; a plate has at most %2 rows, and a reader's "
                                      "export a few dozen lines beside them."),
                        {std::to_string(MaxLines), std::to_string(MaxPlateRows)}));
  if (Block.Rows.empty())
    return Failure("plate", Tr("Readers", "no values were found."));
  TReadOutcome Outcome;
  std::string Error;
  std::size_t Numbers = 0;
  if (!FindPlateBlock(Block, Numbers, Outcome, Error) || CommaFragments(Block, Numbers, Error))
    return Failure("plate", Error);
  if (Block.Rows.empty())
    return Failure("plate", Tr("Readers", "no values were found."));
  const std::size_t Rows = Block.Rows.size();
  // The column numbers give the plate's width: the last columns of a plate
  // used in part are empty in every row.
  std::size_t Columns = Numbers;
  for (const std::vector<TCell>& Row : Block.Rows)
    Columns = std::max(Columns, Row.size());
  if (Rows > static_cast<std::size_t>(MaxPlateRows) || Columns > static_cast<std::size_t>(MaxPlateColumns))
    return Failure("plate", Fill(Tr("Readers", "the block has %1 rows and %2 columns; a plate has at most %3 rows and "
                                               "%4 columns (1536 wells)."),
                                 {std::to_string(Rows), std::to_string(Columns), std::to_string(MaxPlateRows),
                                  std::to_string(MaxPlateColumns)}));
  TDecimal Mark;
  if (!DecideDecimal(AllCells(Block), Block.Separator, Mark, Error))
    return Failure("plate", Error);

  TPlate P;
  P.Rows = static_cast<int>(Rows);
  P.Columns = static_cast<int>(Columns);
  P.Wells.resize(Rows * Columns);
  std::string Unread, Slips;
  int UnreadCount = 0, SlipCount = 0;
  for (std::size_t R = 0; R < Rows; ++R)
    for (std::size_t C = 0; C < Columns; ++C) {
      const std::vector<TCell>& Row = Block.Rows[R];
      TWell& W = P.Wells[R * Columns + C];
      if (C >= Row.size())
        continue;
      W.Text = Row[C].Text;
      W.HasValue = !W.Text.empty() && CellNumber(W.Text, Mark, W.Value);
      if (!W.HasValue && !W.Text.empty()) {
        const bool Word = IsReaderWord(W.Text);
        (Word ? UnreadCount : SlipCount) += 1;
        std::string& List = Word ? Unread : Slips;
        List += (List.empty() ? "" : ", ") + WellName(static_cast<int>(R), static_cast<int>(C)) + " " +
                Quoted(Excerpt(W.Text));
      }
    }
  if (Block.Recoded)
    Outcome.Notes.insert(Outcome.Notes.begin(),
                         Tr("Readers", "The plate is not UTF-8 text; it was read as Windows-1252 (Latin-1), the code "
                                       "page of most reader software."));
  Outcome.TextNotes = Outcome.Notes;
  if (UnreadCount > 0)
    Outcome.Notes.push_back(
        Fill(UnreadCount == 1 ? Tr("Readers", "%1 well holds no number and counts as invalid: %2.")
                              : Tr("Readers", "%1 wells hold no number and count as invalid: %2."),
             {std::to_string(UnreadCount), Unread}));
  if (SlipCount > 0)
    Outcome.Notes.push_back(
        Fill(SlipCount == 1 ? Tr("Readers", "%1 well holds text that is neither a number nor a reader's word and "
                                            "counts as invalid; check the export: %2.")
                            : Tr("Readers", "%1 wells hold text that is neither a number nor a reader's word and "
                                            "count as invalid; check the export: %2."),
             {std::to_string(SlipCount), Slips}));
  Plate = std::move(P);
  return Outcome;
}

TReadOutcome ReadLayout(const std::string& Text, TLayout& Layout, int PlateRows, int PlateColumns)
{
  const TBlock Block = SplitBlock(Text, PlateRows, PlateColumns);
  if (Block.Rows.empty())
    return Failure(QT_TRANSLATE_NOOP("Readers", "layout"), Tr("Readers", "no wells were found."));
  // The layout's shape is what its text spells out: the widest row, or the
  // plate's width where the lines write empty cells up to it.
  std::size_t Columns = 0, Written = 0;
  for (std::size_t R = 0; R < Block.Rows.size(); ++R) {
    Columns = std::max(Columns, Block.Rows[R].size());
    Written = std::max(Written, Block.Written[R]);
  }
  if (PlateColumns > 0 && Columns < static_cast<std::size_t>(PlateColumns) &&
      Written >= static_cast<std::size_t>(PlateColumns))
    Columns = static_cast<std::size_t>(PlateColumns);
  const std::size_t Rows = Block.Rows.size();
  if (Rows > static_cast<std::size_t>(MaxPlateRows) || Columns > static_cast<std::size_t>(MaxPlateColumns))
    return Failure("layout", Fill(Tr("Readers", "it has %1 rows and %2 columns; a plate has at most %3 rows and %4 "
                                                "columns."),
                                  {std::to_string(Rows), std::to_string(Columns), std::to_string(MaxPlateRows),
                                   std::to_string(MaxPlateColumns)}));
  TLayout L;
  L.Rows = static_cast<int>(Rows);
  L.Columns = static_cast<int>(Columns);
  L.Wells.resize(Rows * Columns);
  TReadOutcome Outcome;
  for (int R = 0; R < L.Rows; ++R) {
    const std::vector<TCell>& Row = Block.Rows[static_cast<std::size_t>(R)];
    for (int C = 0; C < static_cast<int>(Row.size()); ++C) {
      const TCell& Cell = Row[static_cast<std::size_t>(C)];
      TWellLayout& W = L.At(R, C);
      const std::string& S = Cell.Text;
      if (LabelTooLong(Cell, "layout", Outcome))
        return Outcome;
      int Level = 0;
      if (S.empty()) {
        W.Role = TWellRole::Unused;
      } else if (S == "B" || S == "b") {
        W.Role = TWellRole::Blank;
        W.Name = "blank";
      } else if (StandardLabel(S, Level)) {
        if (Level < 0)
          return Failure("layout", LevelRangeError(Cell));
        W.Role = TWellRole::Standard;
        W.Level = Level;
        W.Name = "S" + std::to_string(W.Level);
      } else if (S.rfind("C:", 0) == 0 || S.rfind("c:", 0) == 0) {
        W.Role = TWellRole::Control;
        W.Name = Trim(S.substr(2));
        if (W.Name.empty())
          return Failure("layout", Fill(Tr("Readers", "%1 (well %2): %3 names no control; write C:<name>."),
                                        {Where(Cell), WellName(R, C), Quoted(S)}));
      } else {
        W.Role = TWellRole::Sample;
        W.Name = S;
        const std::size_t At = S.rfind('@');
        if (At != std::string::npos) {
          W.Name = Trim(S.substr(0, At));
          Float F = 0.0;
          std::string Factor = Trim(S.substr(At + 1));
          std::replace(Factor.begin(), Factor.end(), ',', '.');
          // A factor beyond 1e9 is no dilution a lab makes, and could carry a
          // concentration past the range of doubles.
          if (W.Name.empty() || !ParseNumber(Factor, F) || !(F > 0.0) || !(F <= MaxDilution))
            return Failure("layout", Fill(Tr("Readers", "%1 (well %2): %3 is not a sample ID with a dilution factor "
                                                        "above 0 (at most 1e9), such as P12@10."),
                                          {Where(Cell), WellName(R, C), Quoted(Excerpt(S))}));
          W.Dilution = F;
        }
      }
    }
  }
  if (Block.Recoded) {
    Outcome.Notes.push_back(Tr("Readers", "The layout is not UTF-8 text; it was read as Windows-1252 (Latin-1), the "
                                          "code page of most reader software."));
    Outcome.TextNotes.push_back(Outcome.Notes.back());
  }
  Layout = std::move(L);
  return Outcome;
}

TReadOutcome ReadStandardsTable(const std::string& Text, TStandardsTable& Table)
{
  const TBlock Block = SplitBlock(Text);
  if (Block.Rows.empty())
    return Failure(QT_TRANSLATE_NOOP("Readers", "standards table"), Tr("Readers", "no standard levels were found."));
  std::vector<const TCell*> Values;
  for (const std::vector<TCell>& Row : Block.Rows)
    if (Row.size() >= 2)
      Values.push_back(&Row[1]);
  TDecimal Mark;
  std::string Error;
  if (!DecideDecimal(Values, Block.Separator, Mark, Error))
    return Failure("standards table", Error);

  TStandardsTable T;
  TReadOutcome Outcome;
  for (const std::vector<TCell>& Row : Block.Rows) {
    if (Row.empty())
      continue;
    const TCell& Name = Row[0];
    if (LabelTooLong(Name, "standards table", Outcome))
      return Outcome;
    int K = 0;
    const bool IsStandard = StandardLabel(Name.Text, K);
    const bool IsControl = Name.Text.rfind("C:", 0) == 0 || Name.Text.rfind("c:", 0) == 0;
    if (!IsStandard && !IsControl) {
      // A header line such as "level<tab>concentration" at the top is skipped.
      if (&Row == &Block.Rows.front())
        continue;
      return Failure("standards table",
                     Fill(Tr("Readers", "%1: %2 is neither a standard level S<k> nor a control C:<name>."),
                          {Where(Name), Quoted(Name.Text)}));
    }
    if (IsStandard && K < 0)
      return Failure("standards table", LevelRangeError(Name));
    Float V = 0.0;
    if (Row.size() < 2 || Row[1].Text.empty())
      return Failure("standards table",
                     Fill(Tr("Readers", "%1: %2 has no concentration."), {Where(Name), Quoted(Name.Text)}));
    if (!CellNumber(Row[1].Text, Mark, V) || V < 0.0 || !std::isfinite(V))
      return Failure("standards table", Fill(Tr("Readers", "%1: %2 is not a concentration (a number of 0 or more)."),
                                             {Where(Row[1]), Quoted(Excerpt(Row[1].Text))}));
    if (IsStandard) {
      if (T.Levels.count(K))
        return Failure("standards table",
                       Fill(Tr("Readers", "%1: level S%2 is given twice."), {Where(Name), std::to_string(K)}));
      T.Levels[K] = V;
    } else {
      const std::string Id = Trim(Name.Text.substr(2));
      if (T.Controls.count(Id))
        return Failure("standards table",
                       Fill(Tr("Readers", "%1: control %2 is given twice."), {Where(Name), Quoted(Id)}));
      T.Controls[Id] = V;
    }
  }
  if (Block.Recoded)
    Outcome.Notes.push_back(Tr("Readers", "The standards table is not UTF-8 text; it was read as Windows-1252 "
                                          "(Latin-1), the code page of most reader software."));
  Table = std::move(T);
  return Outcome;
}

TReadOutcome SerialDilution(Float Top, Float Step, int Count, TStandardsTable& Table)
{
  if (Count < 1 || Count > MaxStandardLevel)
    return Failure(QT_TRANSLATE_NOOP("Readers", "standards"),
                   Fill(Tr("Readers", "a serial dilution has 1 to %1 levels."), {std::to_string(MaxStandardLevel)}));
  if (!(Top > 0.0) || !std::isfinite(Top))
    return Failure("standards", Tr("Readers", "the top concentration must be a number above 0."));
  if (!(Step > 1.0) || !std::isfinite(Step))
    return Failure("standards", Tr("Readers", "the dilution step must be a number above 1 (2 halves each level)."));
  Table.Levels.clear();
  Float C = Top;
  for (int K = 1; K <= Count; ++K, C /= Step)
    Table.Levels[K] = C;
  return {};
}

bool ExcludeWell(TLayout& Layout, const std::string& Well, const std::string& Reason, std::string& Error)
{
  int R = 0, C = 0;
  if (!ParseWellName(Well, R, C) || R >= Layout.Rows || C >= Layout.Columns) {
    Error = Fill(Tr("Readers", "exclusion: %1 is not a well of the %2 x %3 plate."),
                 {Quoted(Well), std::to_string(Layout.Rows), std::to_string(Layout.Columns)});
    return false;
  }
  Layout.At(R, C).Excluded = true;
  Layout.At(R, C).Reason = Reason;
  return true;
}

bool FitLayoutToPlate(const TLayout& Layout, int PlateRows, int PlateColumns, std::string& Error)
{
  if (Layout.Rows == PlateRows && Layout.Columns == PlateColumns)
    return true;
  const auto Shape = [](int R, int C) {
    return Fill(R == 1 ? (C == 1 ? Tr("Readers", "%1 row and %2 column") : Tr("Readers", "%1 row and %2 columns"))
                       : (C == 1 ? Tr("Readers", "%1 rows and %2 column") : Tr("Readers", "%1 rows and %2 columns")),
                {std::to_string(R), std::to_string(C)});
  };
  Error = Fill(Layout.Rows == PlateColumns && Layout.Columns == PlateRows
                   ? Tr("Readers", "layout: it has %1, but the plate has %2 (the layout is transposed); give a layout "
                                   "in the plate's shape, an empty cell for every unused well.")
                   : Tr("Readers", "layout: it has %1, but the plate has %2; give a layout in the plate's shape, an "
                                   "empty cell for every unused well."),
               {Shape(Layout.Rows, Layout.Columns), Shape(PlateRows, PlateColumns)});
  return false;
}

bool FitLayoutToPlate(const TLayout& Layout, int PlateRows, int PlateColumns)
{
  std::string Error;
  return FitLayoutToPlate(Layout, PlateRows, PlateColumns, Error);
}

}  // namespace Titrelle
