// Reading a plate, its layout and the standards table from the texts a lab
// has: reader exports, spreadsheet copies, hand-typed tables.
#include "assay/Plate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>
#include <system_error>
#include <utility>

#include "workbench/MainUnit.h"

namespace Titrelle {

namespace {

// One cell of a text block with its place in the input (1-based) for messages.
struct TCell {
  std::string Text;
  int Line = 0, Column = 0;
};

struct TBlock {
  std::vector<std::vector<TCell>> Rows;
  char Separator = '\t';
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
  return "line " + std::to_string(C.Line) + ", column " + std::to_string(C.Column);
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

// Splits Text into lines (CR LF, LF or CR), chooses the separator (tab, then
// semicolon, then comma, present anywhere in the text; else runs of blanks),
// drops blank lines and strips a header line of column numbers 1..n and a
// first column of row letters A, B, C, ... when they are there. A block that
// already has the expected shape (when one is given) keeps them: they are
// then its contents, such as sample IDs 1 to 12.
TBlock SplitBlock(std::string Text, int ExpectedRows = 0, int ExpectedColumns = 0)
{
  if (Text.rfind("\xEF\xBB\xBF", 0) == 0)  // a byte order mark
    Text = Text.substr(3);
  TBlock Block;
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
    if (!Trim(Line).empty()) {
      std::vector<TCell> Row;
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
        // Trailing empty cells are a separator at the end of the line.
        while (Row.size() > 1 && Row.back().Text.empty())
          Row.pop_back();
      }
      Block.Rows.push_back(std::move(Row));
    }
    if (End == std::string::npos)
      break;
    Start = End + ((Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n') ? 2 : 1);
  }

  const auto Widest = [&] {
    std::size_t W = 0;
    for (const std::vector<TCell>& Row : Block.Rows)
      W = std::max(W, Row.size());
    return static_cast<int>(W);
  };
  const bool RowsFit = ExpectedRows > 0 && static_cast<int>(Block.Rows.size()) == ExpectedRows;
  const bool ColumnsFit = ExpectedColumns > 0 && Widest() == ExpectedColumns;

  // Column numbers: a first row reading 1, 2, ..., n, after an optional
  // corner cell that is not a number.
  if (!Block.Rows.empty() && !RowsFit) {
    const std::vector<TCell>& First = Block.Rows.front();
    for (std::size_t Offset : {std::size_t{0}, std::size_t{1}}) {
      if (First.size() < Offset + 1)
        continue;
      bool Numbers = First.size() > Offset;
      for (std::size_t I = Offset; I < First.size() && Numbers; ++I)
        Numbers = First[I].Text == std::to_string(I - Offset + 1);
      if (Numbers && (Offset == 0 || !IsUnsigned(First[0].Text)) && First.size() - Offset >= 2) {
        Block.Rows.erase(Block.Rows.begin());
        break;
      }
    }
  }
  // Row letters: every row starts with A, B, C, ... in order.
  bool Letters = !Block.Rows.empty() && !ColumnsFit;
  for (std::size_t R = 0; R < Block.Rows.size() && Letters; ++R)
    Letters = !Block.Rows[R].empty() && Upper(Block.Rows[R][0].Text) == RowLetters(static_cast<int>(R));
  if (Letters)
    for (std::vector<TCell>& Row : Block.Rows)
      Row.erase(Row.begin());
  return Block;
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
      Error = Where(*C) + ": " + Quoted(C->Text) +
              " holds both a point and a comma; write numbers without thousands separators.";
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
    Error = "the block mixes a decimal point (" + Where(*WithPoint) + ": " + Quoted(WithPoint->Text) +
            ") and a decimal comma (" + Where(*WithComma) + ": " + Quoted(WithComma->Text) +
            "); use one decimal mark throughout.";
    return false;
  }
  if (WithComma) {
    if (!CommaDecides) {
      Error = Where(*WithComma) + ": " + Quoted(WithComma->Text) +
              " could be a thousands group or a decimal comma, and no other number in the block tells which; "
              "write it with a point as decimal mark, or without the thousands comma.";
      return false;
    }
    Mark = TDecimal::Comma;
    return true;
  }
  if (WithPoint && !PointDecides && Separator == ';') {
    // A semicolon export is where thousands points are written.
    Error = Where(*WithPoint) + ": " + Quoted(WithPoint->Text) +
            " could be a thousands group or a decimal point, and no other number in the block tells which; "
            "write it with a decimal comma, or without the thousands point.";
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

// The block's width: its widest row. Shorter rows end in empty cells.
int Width(const TBlock& Block)
{
  std::size_t W = 0;
  for (const std::vector<TCell>& Row : Block.Rows)
    W = std::max(W, Row.size());
  return static_cast<int>(W);
}

TReadOutcome Failure(const std::string& What, const std::string& Error)
{
  TReadOutcome O;
  O.Ok = false;
  O.Error = What + ": " + Error;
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

TReadOutcome ReadPlate(const std::string& Text, TPlate& Plate)
{
  const TBlock Block = SplitBlock(Text);
  if (Block.Rows.empty())
    return Failure("plate", "no values were found.");
  TDecimal Mark;
  std::string Error;
  if (!DecideDecimal(AllCells(Block), Block.Separator, Mark, Error))
    return Failure("plate", Error);

  TPlate P;
  P.Rows = static_cast<int>(Block.Rows.size());
  P.Columns = Width(Block);
  P.Wells.resize(static_cast<std::size_t>(P.Rows * P.Columns));
  TReadOutcome Outcome;
  std::string Unread;
  int UnreadCount = 0;
  for (int R = 0; R < P.Rows; ++R)
    for (int C = 0; C < P.Columns; ++C) {
      const std::vector<TCell>& Row = Block.Rows[static_cast<std::size_t>(R)];
      TWell& W = P.Wells[static_cast<std::size_t>(R * P.Columns + C)];
      if (C >= static_cast<int>(Row.size()))
        continue;
      W.Text = Row[static_cast<std::size_t>(C)].Text;
      W.HasValue = !W.Text.empty() && CellNumber(W.Text, Mark, W.Value);
      if (!W.HasValue && !W.Text.empty()) {
        ++UnreadCount;
        Unread += (Unread.empty() ? "" : ", ") + WellName(R, C) + " " + Quoted(W.Text);
      }
    }
  if (UnreadCount > 0)
    Outcome.Notes.push_back(std::to_string(UnreadCount) + (UnreadCount == 1 ? " well holds" : " wells hold") +
                            " no number and " + (UnreadCount == 1 ? "counts" : "count") + " as invalid: " + Unread +
                            ".");
  Plate = std::move(P);
  return Outcome;
}

TReadOutcome ReadLayout(const std::string& Text, TLayout& Layout, int PlateRows, int PlateColumns)
{
  const TBlock Block = SplitBlock(Text, PlateRows, PlateColumns);
  if (Block.Rows.empty())
    return Failure("layout", "no wells were found.");
  TLayout L;
  L.Rows = static_cast<int>(Block.Rows.size());
  L.Columns = Width(Block);
  L.Wells.resize(static_cast<std::size_t>(L.Rows * L.Columns));
  static const std::regex Standard("[Ss]([0-9]+)");
  for (int R = 0; R < L.Rows; ++R) {
    const std::vector<TCell>& Row = Block.Rows[static_cast<std::size_t>(R)];
    for (int C = 0; C < static_cast<int>(Row.size()); ++C) {
      const TCell& Cell = Row[static_cast<std::size_t>(C)];
      TWellLayout& W = L.At(R, C);
      const std::string& S = Cell.Text;
      std::smatch M;
      if (S.empty()) {
        W.Role = TWellRole::Unused;
      } else if (S == "B" || S == "b") {
        W.Role = TWellRole::Blank;
        W.Name = "blank";
      } else if (std::regex_match(S, M, Standard)) {
        W.Role = TWellRole::Standard;
        W.Level = std::stoi(M[1].str().substr(0, 6));
        W.Name = "S" + std::to_string(W.Level);
      } else if (S.rfind("C:", 0) == 0 || S.rfind("c:", 0) == 0) {
        W.Role = TWellRole::Control;
        W.Name = Trim(S.substr(2));
        if (W.Name.empty())
          return Failure("layout", Where(Cell) + " (well " + WellName(R, C) + "): " + Quoted(S) +
                                       " names no control; write C:<name>.");
      } else {
        W.Role = TWellRole::Sample;
        W.Name = S;
        const std::size_t At = S.rfind('@');
        if (At != std::string::npos) {
          W.Name = Trim(S.substr(0, At));
          Float F = 0.0;
          std::string Factor = Trim(S.substr(At + 1));
          std::replace(Factor.begin(), Factor.end(), ',', '.');
          if (W.Name.empty() || !ParseNumber(Factor, F) || !(F > 0.0))
            return Failure("layout", Where(Cell) + " (well " + WellName(R, C) + "): " + Quoted(S) +
                                         " is not a sample ID with a dilution factor above 0, such as P12@10.");
          W.Dilution = F;
        }
      }
    }
  }
  Layout = std::move(L);
  return {};
}

TReadOutcome ReadStandardsTable(const std::string& Text, TStandardsTable& Table)
{
  const TBlock Block = SplitBlock(Text);
  if (Block.Rows.empty())
    return Failure("standards table", "no standard levels were found.");
  std::vector<const TCell*> Values;
  for (const std::vector<TCell>& Row : Block.Rows)
    if (Row.size() >= 2)
      Values.push_back(&Row[1]);
  TDecimal Mark;
  std::string Error;
  if (!DecideDecimal(Values, Block.Separator, Mark, Error))
    return Failure("standards table", Error);

  TStandardsTable T;
  static const std::regex Standard("[Ss]([0-9]+)");
  for (const std::vector<TCell>& Row : Block.Rows) {
    const TCell& Name = Row[0];
    std::smatch M;
    const bool IsStandard = std::regex_match(Name.Text, M, Standard);
    const bool IsControl = Name.Text.rfind("C:", 0) == 0 || Name.Text.rfind("c:", 0) == 0;
    if (!IsStandard && !IsControl) {
      // A header line such as "level<tab>concentration" at the top is skipped.
      if (&Row == &Block.Rows.front())
        continue;
      return Failure("standards table", Where(Name) + ": " + Quoted(Name.Text) +
                                            " is neither a standard level S<k> nor a control C:<name>.");
    }
    Float V = 0.0;
    if (Row.size() < 2 || Row[1].Text.empty())
      return Failure("standards table", Where(Name) + ": " + Quoted(Name.Text) + " has no concentration.");
    if (!CellNumber(Row[1].Text, Mark, V) || V < 0.0)
      return Failure("standards table", Where(Row[1]) + ": " + Quoted(Row[1].Text) +
                                            " is not a concentration (a number of 0 or more).");
    if (IsStandard) {
      const int K = std::stoi(M[1].str().substr(0, 6));
      if (T.Levels.count(K))
        return Failure("standards table", Where(Name) + ": level S" + std::to_string(K) + " is given twice.");
      T.Levels[K] = V;
    } else {
      const std::string Id = Trim(Name.Text.substr(2));
      if (T.Controls.count(Id))
        return Failure("standards table", Where(Name) + ": control " + Quoted(Id) + " is given twice.");
      T.Controls[Id] = V;
    }
  }
  Table = std::move(T);
  return {};
}

TReadOutcome SerialDilution(Float Top, Float Step, int Count, TStandardsTable& Table)
{
  if (!(Top > 0.0) || !std::isfinite(Top))
    return Failure("standards", "the top concentration must be a number above 0.");
  if (!(Step > 1.0) || !std::isfinite(Step))
    return Failure("standards", "the dilution step must be a number above 1 (2 halves each level).");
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
    Error = "exclusion: " + Quoted(Well) + " is not a well of the " + std::to_string(Layout.Rows) + " x " +
            std::to_string(Layout.Columns) + " plate.";
    return false;
  }
  Layout.At(R, C).Excluded = true;
  Layout.At(R, C).Reason = Reason;
  return true;
}

bool FitLayoutToPlate(TLayout& Layout, int PlateRows, int PlateColumns)
{
  if (Layout.Rows <= PlateRows && Layout.Columns <= PlateColumns &&
      (Layout.Rows < PlateRows || Layout.Columns < PlateColumns)) {
    TLayout Full;
    Full.Rows = PlateRows;
    Full.Columns = PlateColumns;
    Full.Wells.resize(static_cast<std::size_t>(PlateRows * PlateColumns));
    for (int R = 0; R < Layout.Rows; ++R)
      for (int C = 0; C < Layout.Columns; ++C)
        Full.At(R, C) = Layout.At(R, C);
    Layout = std::move(Full);
  }
  return Layout.Rows == PlateRows && Layout.Columns == PlateColumns;
}

}  // namespace Titrelle
