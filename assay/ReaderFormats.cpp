// The readers of each plate-reader file format: the text helpers they
// share, the key-value and the block export (ReaderFormats_sections.cpp
// holds the sections, matrices and lists).
#include "assay/ReaderFormats.h"

#include <algorithm>
#include <map>
#include <set>

#include "workbench/MainUnit.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

const std::string NoCell;

}  // namespace

namespace ReaderText {

std::string Trim(const std::string& S)
{
  std::size_t A = 0, B = S.size();
  while (A < B && static_cast<unsigned char>(S[A]) <= 32)
    ++A;
  while (B > A && static_cast<unsigned char>(S[B - 1]) <= 32)
    --B;
  return S.substr(A, B - A);
}

std::string Lower(std::string S)
{
  for (char& C : S)
    if (C >= 'A' && C <= 'Z')
      C = static_cast<char>(C - 'A' + 'a');
  return S;
}

bool StartsWith(const std::string& S, const std::string& Prefix, bool IgnoreCase)
{
  if (S.size() < Prefix.size())
    return false;
  return IgnoreCase ? Lower(S.substr(0, Prefix.size())) == Lower(Prefix) : S.compare(0, Prefix.size(), Prefix) == 0;
}

std::string Quoted(const std::string& S) { return "\"" + (S.size() <= 40 ? S : S.substr(0, 37) + "...") + "\""; }

// Row letters in sequence from A: the label of row R (0-based).
std::string RowLetters(int R)
{
  std::string S;
  for (int N = R + 1; N > 0; N = (N - 1) / 26)
    S.insert(S.begin(), static_cast<char>('A' + (N - 1) % 26));
  return S;
}

// One or two capital letters: what a row label looks like.
bool RowLabelLike(const std::string& S)
{
  return !S.empty() && S.size() <= 2 && std::all_of(S.begin(), S.end(), [](char C) { return C >= 'A' && C <= 'Z'; });
}

// A whole number of at most 6 digits (leading zeros allowed); -1 for anything else.
int WholeNumber(const std::string& S)
{
  if (S.empty() || S.size() > 6 || !std::all_of(S.begin(), S.end(), [](char C) { return C >= '0' && C <= '9'; }))
    return -1;
  return std::stoi(S);
}

// The first run of exactly three digits (a wavelength in nm, such as 450),
// or empty.
std::string ThreeDigits(const std::string& S)
{
  for (std::size_t I = 0; I < S.size();) {
    if (S[I] < '0' || S[I] > '9') {
      ++I;
      continue;
    }
    std::size_t J = I;
    while (J < S.size() && S[J] >= '0' && S[J] <= '9')
      ++J;
    if (J - I == 3)
      return S.substr(I, 3);
    I = J;
  }
  return "";
}

bool Fail(TReadStop& Stop, int Line, int Column, std::string Text)
{
  Stop = {Line, Column, std::move(Text)};
  return false;
}

// Tabs and line ends inside a quoted cell or a workbook's string would cut
// the block a read becomes; they read as blanks.
std::string OneLine(std::string S)
{
  for (char& C : S)
    if (C == '\t' || C == '\r' || C == '\n')
      C = ' ';
  return S;
}

std::vector<std::string> SplitLine(const std::string& Line, char Separator)
{
  std::vector<std::string> Cells;
  std::string Cell;
  bool Quoted = false, InQuotes = false;
  const auto Finish = [&] {
    Cells.push_back(OneLine(Trim(Cell)));
    Cell.clear();
    Quoted = false;
  };
  for (std::size_t I = 0; I < Line.size(); ++I) {
    const char C = Line[I];
    if (InQuotes) {
      if (C != '"')
        Cell += C;
      else if (I + 1 < Line.size() && Line[I + 1] == '"')
        Cell += Line[++I];
      else
        InQuotes = false;
    } else if (C == Separator) {
      Finish();
    } else if (C == '"' && !Quoted && Trim(Cell).empty()) {
      Quoted = InQuotes = true;
      Cell.clear();
    } else {
      Cell += C;
    }
  }
  Finish();
  while (!Cells.empty() && Cells.back().empty())
    Cells.pop_back();
  return Cells;
}

// The column numbers 1, 2, ..., N (or 01, 02, ...) from cell Offset of Row
// with nothing after them; N, or 0 when the row is no such header.
int ColumnNumbers(const TTextRow& Row, std::size_t Offset, int First)
{
  int N = 0;
  while (Offset + static_cast<std::size_t>(N) < Row.Cells.size() &&
         WholeNumber(Row.Cells[Offset + static_cast<std::size_t>(N)]) == First + N)
    ++N;
  return Offset + static_cast<std::size_t>(N) == Row.Cells.size() ? N : 0;
}

// The first cell of a row of column numbers that is not the next number.
int FirstNonNumber(const TTextRow& Row, std::size_t Offset)
{
  int N = 0;
  while (WholeNumber(Row.Cell(Offset + static_cast<std::size_t>(N))) == N + 1)
    ++N;
  return static_cast<int>(Offset) + N + 1;
}

std::size_t NextFilled(const std::vector<TTextRow>& Rows, std::size_t I, std::size_t End)
{
  while (I < End && Rows[I].Blank())
    ++I;
  return I;
}

bool AnyAfter(const TTextRow& Row, std::size_t Offset)
{
  for (std::size_t K = Offset + 1; K < Row.Cells.size(); ++K)
    if (!Row.Cells[K].empty())
      return true;
  return false;
}

// The rows lettered A, B, ... from Rows[I] on (letter in cell Offset, the N
// values after it) into Read; I is left on the first row after them. A
// lettered row out of sequence, or a value beyond the N columns numbered in
// Header, stops the reading.
bool ReadLetteredRows(const std::vector<TTextRow>& Rows, std::size_t& I, std::size_t Offset, int N,
                      const TTextRow& Header, TReaderRead& Read, TReadStop& Stop)
{
  if (N > MaxPlateColumns)
    return Fail(Stop, Header.Line, static_cast<int>(Offset) + 2 + MaxPlateColumns,
                Fill(Tr("Readers", "a plate has at most %1 columns."), {std::to_string(MaxPlateColumns)}));
  int R = 0;
  for (; I < Rows.size(); ++I) {
    const TTextRow& Row = Rows[I];
    const std::string& Label = Row.Cell(Offset);
    if (Row.Blank())
      break;
    if (Label != RowLetters(R)) {
      if (RowLabelLike(Label) && AnyAfter(Row, Offset))
        return Fail(Stop, Row.Line, static_cast<int>(Offset) + 1,
                    Fill(Tr("Readers", "the row %1 stands where row %2 belongs; a plate's rows go A, B, C, ..."),
                         {Quoted(Label), RowLetters(R)}));
      break;
    }
    if (R >= MaxPlateRows)
      return Fail(Stop, Row.Line, static_cast<int>(Offset) + 1,
                  Fill(Tr("Readers", "a plate has at most %1 rows (A to AF)."), {std::to_string(MaxPlateRows)}));
    for (std::size_t K = Offset + static_cast<std::size_t>(N) + 1; K < Row.Cells.size(); ++K)
      if (!Row.Cells[K].empty())
        return Fail(Stop, Row.Line, static_cast<int>(K) + 1,
                    Fill(Tr("Readers", "%1 stands beyond the %2 columns numbered at line %3."),
                         {Quoted(Row.Cells[K]), std::to_string(N), std::to_string(Header.Line)}));
    for (int C = 0; C < N; ++C)
      Read.Cells.push_back(Row.Cell(Offset + 1 + static_cast<std::size_t>(C)));
    ++R;
  }
  if (R == 0) {
    const int Line = I < Rows.size() ? Rows[I].Line : Header.Line + 1;
    return Fail(Stop, Line, static_cast<int>(Offset) + 1,
                Fill(Tr("Readers", "no row A follows the column numbers at line %1."), {std::to_string(Header.Line)}));
  }
  Read.Rows = R;
  Read.Columns = N;
  return true;
}

// A plate's reads under distinct names: a second read of one name starts a
// new plate in the formats that repeat their sections per plate.
bool HasRead(const TReaderPlate& P, const std::string& Name)
{
  return std::any_of(P.Reads.begin(), P.Reads.end(), [&](const TReaderRead& R) { return R.Name == Name; });
}

std::string PlateName(int Index) { return "Plate " + std::to_string(Index); }

// A decimal number in either mark (a cell has no thousands separators here).
bool CellNumber(std::string Text, Float& Value)
{
  if (Text.find('.') == std::string::npos)
    std::replace(Text.begin(), Text.end(), ',', '.');
  return ParseNumber(Text, Value);
}

// A line above a matrix: one cell alone ("Results", "450"), the next
// filled line an empty cell and the column numbers from 1.
bool MatrixTitle(const std::vector<TTextRow>& Rows, std::size_t I, std::size_t End)
{
  if (Rows[I].Cells.size() != 1)
    return false;
  const std::size_t H = NextFilled(Rows, I + 1, End);
  return H < End && Rows[H].Cell(0).empty() && WholeNumber(Rows[H].Cell(1)) == 1;
}

}  // namespace ReaderText

using namespace ReaderText;

const std::string& TTextRow::Cell(std::size_t I) const { return I < Cells.size() ? Cells[I] : NoCell; }

std::vector<TTextRow> SplitRows(const std::string& Text, char Separator)
{
  std::vector<TTextRow> Rows;
  std::size_t Start = 0;
  int Line = 0;
  while (Start <= Text.size()) {
    const std::size_t End = Text.find_first_of("\r\n", Start);
    const std::string L = Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
    Rows.push_back({++Line, SplitLine(L, Separator)});
    if (End == std::string::npos)
      break;
    Start = End + ((Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n') ? 2 : 1);
  }
  while (!Rows.empty() && Rows.back().Blank())
    Rows.pop_back();
  return Rows;
}

std::vector<TTextRow> SheetRows(const TXlsxSheet& Sheet)
{
  std::vector<TTextRow> Rows(static_cast<std::size_t>(Sheet.Rows));
  for (std::size_t R = 0; R < Rows.size(); ++R)
    Rows[R].Line = static_cast<int>(R) + 1;
  for (const TXlsxCell& C : Sheet.Cells) {
    std::vector<std::string>& Cells = Rows[static_cast<std::size_t>(C.Row)].Cells;
    if (Cells.size() <= static_cast<std::size_t>(C.Column))
      Cells.resize(static_cast<std::size_t>(C.Column) + 1);
    Cells[static_cast<std::size_t>(C.Column)] = OneLine(Trim(C.Text));
  }
  for (TTextRow& Row : Rows)
    while (!Row.Cells.empty() && Row.Cells.back().empty())
      Row.Cells.pop_back();
  return Rows;
}

char ColumnHeaderSeparator(const std::string& Text)
{
  std::size_t Start = 0;
  while (Start < Text.size()) {
    std::size_t End = Text.find_first_of("\r\n", Start);
    if (End == std::string::npos)
      End = Text.size();
    const char S = Text[Start];
    if ((S == ',' || S == ';' || S == '\t') && End - Start > 2) {
      const std::string Rest = Text.substr(Start + 1, std::min<std::size_t>(End - Start - 1, 4));
      if (StartsWith(Rest, std::string("1") + S) || StartsWith(Rest, std::string("01") + S))
        return S;
    }
    Start = End + 1;
  }
  return ',';
}

char LineSeparator(const std::string& Line)
{
  return Line.find('\t') != std::string::npos ? '\t' : Line.find(';') != std::string::npos ? ';' : ',';
}

// ---------------------------------------------------------------------------
// Marks of each format

bool LooksLikeBlocks(const std::vector<TTextRow>& Rows)
{
  const std::size_t I = NextFilled(Rows, 0, Rows.size());
  return I < Rows.size() && StartsWith(Rows[I].Cell(0), "##BLOCKS");
}

bool LooksLikeKeyValue(const std::vector<TTextRow>& Rows)
{
  // Its key lines, and a Layout or Results block (or a matrix under a
  // read's name): title lines above a bare block do not make one.
  bool Keys = false, Blocks = false;
  for (std::size_t I = 0; I < Rows.size() && !(Keys && Blocks); ++I) {
    const TTextRow& R = Rows[I];
    Keys = Keys || (R.Cells.size() >= 2 && (R.Cell(0) == "Software Version" || R.Cell(0) == "Plate Number"));
    Blocks = Blocks || (R.Cells.size() == 1 && (R.Cells[0] == "Results" || R.Cells[0] == "Layout")) ||
             MatrixTitle(Rows, I, Rows.size());
  }
  return Keys && Blocks;
}

bool LooksLikeMultiCsv(const std::vector<TTextRow>& Rows)
{
  for (const TTextRow& R : Rows)
    if (StartsWith(R.Cell(0), "Results for "))
      return true;
  return false;
}

// ---------------------------------------------------------------------------
// Key-value export: "Plate Number" bodies, each with a Layout and a Results
// matrix whose row lines name their read (or their layout field) after
// the values, continuation lines starting with an empty cell.

namespace {

struct TLabelledLine {
  int Row = 0;  // 0-based plate row
  std::string Label;
  const TTextRow* Line = nullptr;
};

struct TLabelledMatrix {
  int Rows = 0, Columns = 0;
  std::vector<TLabelledLine> Lines;
};

// The matrix under the title line Rows[Title] ("Layout" or "Results"),
// within [Title, End). Labels: every line must name its read (Results).
bool ReadLabelledMatrix(const std::vector<TTextRow>& Rows, std::size_t Title, std::size_t End, bool Labels,
                        TLabelledMatrix& M, TReadStop& Stop)
{
  const std::string& Name = Rows[Title].Cell(0);
  const std::size_t H = NextFilled(Rows, Title + 1, End);
  if (H >= End)
    return Fail(Stop, Rows[Title].Line, 1,
                Fill(Tr("Readers", "no column numbers (1, 2, ...) follow %1."), {Quoted(Name)}));
  const TTextRow& Header = Rows[H];
  const int N = Header.Cell(0).empty() ? ColumnNumbers(Header, 1) : 0;
  if (N == 0)
    return Fail(Stop, Header.Line, Header.Cell(0).empty() ? FirstNonNumber(Header, 1) : 1,
                Fill(Tr("Readers", "the line under %1 should hold an empty cell and the column numbers 1, 2, ..."),
                     {Quoted(Name)}));
  if (N > MaxPlateColumns)
    return Fail(Stop, Header.Line, 2 + MaxPlateColumns,
                Fill(Tr("Readers", "a plate has at most %1 columns."), {std::to_string(MaxPlateColumns)}));
  M.Columns = N;
  const std::size_t LabelColumn = static_cast<std::size_t>(N) + 1;
  int R = -1;
  std::size_t I = H + 1;
  for (; I < End && !Rows[I].Blank(); ++I) {
    const TTextRow& Row = Rows[I];
    const std::string& First = Row.Cell(0);
    if (!First.empty()) {
      if (First != RowLetters(R + 1)) {
        if (RowLabelLike(First) && AnyAfter(Row, 0))
          return Fail(Stop, Row.Line, 1,
                      Fill(Tr("Readers", "the row %1 stands where row %2 belongs; a plate's rows go A, B, C, ..."),
                           {Quoted(First), RowLetters(R + 1)}));
        break;
      }
      if (++R >= MaxPlateRows)
        return Fail(Stop, Row.Line, 1,
                    Fill(Tr("Readers", "a plate has at most %1 rows."), {std::to_string(MaxPlateRows)}));
    } else if (R < 0) {
      return Fail(Stop, Row.Line, 1, Tr("Readers", "a line that continues a row stands above row A."));
    }
    for (std::size_t K = LabelColumn + 1; K < Row.Cells.size(); ++K)
      if (!Row.Cells[K].empty())
        return Fail(Stop, Row.Line, static_cast<int>(K) + 1,
                    Fill(Tr("Readers", "%1 stands beyond the %2 columns and the name in column %3."),
                         {Quoted(Row.Cells[K]), std::to_string(N), std::to_string(LabelColumn + 1)}));
    if (Labels && Row.Cell(LabelColumn).empty())
      return Fail(Stop, Row.Line, static_cast<int>(LabelColumn) + 1,
                  Fill(Tr("Readers", "the line names no read in column %1 (such as 450), after its %2 values."),
                       {std::to_string(LabelColumn + 1), std::to_string(N)}));
    M.Lines.push_back({R, Row.Cell(LabelColumn), &Row});
  }
  if (R < 0)
    return Fail(Stop, I < End ? Rows[I].Line : Header.Line + 1, 1,
                Fill(Tr("Readers", "no row A follows the column numbers at line %1."), {std::to_string(Header.Line)}));
  M.Rows = R + 1;
  return true;
}

// The Results matrix as reads: row A's lines name them, every row repeats them.
bool ResultsReads(const TLabelledMatrix& M, TReaderPlate& P, TReadStop& Stop)
{
  std::vector<std::vector<const TLabelledLine*>> ByRow(static_cast<std::size_t>(M.Rows));
  for (const TLabelledLine& L : M.Lines)
    ByRow[static_cast<std::size_t>(L.Row)].push_back(&L);
  const std::vector<const TLabelledLine*>& First = ByRow[0];
  const int LabelColumn = M.Columns + 2;
  for (const TLabelledLine& L : M.Lines)
    if (L.Label.empty())
      return Fail(Stop, L.Line->Line, LabelColumn,
                  Fill(Tr("Readers", "the line names no read in column %1 (such as 450), after its %2 values."),
                       {std::to_string(LabelColumn), std::to_string(M.Columns)}));
  for (std::size_t K = 0; K < First.size(); ++K)
    for (std::size_t J = 0; J < K; ++J)
      if (First[J]->Label == First[K]->Label)
        return Fail(Stop, First[K]->Line->Line, LabelColumn,
                    Fill(Tr("Readers", "row A names the read %1 twice."), {Quoted(First[K]->Label)}));
  for (std::size_t R = 1; R < ByRow.size(); ++R) {
    const std::vector<const TLabelledLine*>& Lines = ByRow[R];
    for (std::size_t K = 0; K < Lines.size(); ++K)
      if (K >= First.size() || Lines[K]->Label != First[K]->Label)
        return Fail(Stop, Lines[K]->Line->Line, LabelColumn,
                    K < First.size()
                        ? Fill(Tr("Readers", "row %1 names the read %2 where row A names %3."),
                               {RowLetters(static_cast<int>(R)), Quoted(Lines[K]->Label), Quoted(First[K]->Label)})
                        : Fill(Tr("Readers", "row %1 names the read %2 where row A names no further read."),
                               {RowLetters(static_cast<int>(R)), Quoted(Lines[K]->Label)}));
    if (Lines.size() < First.size())
      return Fail(Stop, Lines.back()->Line->Line + 1, LabelColumn,
                  Fill(Tr("Readers", "row %1 has no line for the read %2, which row A has."),
                       {RowLetters(static_cast<int>(R)), Quoted(First[Lines.size()]->Label)}));
  }
  for (std::size_t K = 0; K < First.size(); ++K) {
    TReaderRead Read;
    Read.Name = First[K]->Label;
    Read.Wavelength = ThreeDigits(Read.Name);
    Read.Rows = M.Rows;
    Read.Columns = M.Columns;
    for (int R = 0; R < M.Rows; ++R)
      for (int C = 0; C < M.Columns; ++C)
        Read.Cells.push_back(ByRow[static_cast<std::size_t>(R)][K]->Line->Cell(static_cast<std::size_t>(C) + 1));
    P.Reads.push_back(std::move(Read));
  }
  return true;
}

// An ID of the key-value layout: a prefix (STD, CTL, BLK) and a number.
bool PrefixedId(const std::string& Id, const char* Prefix, int& Number)
{
  if (!StartsWith(Id, Prefix, true))
    return false;
  const std::string Rest = Trim(Id.substr(std::string(Prefix).size()));
  Number = Rest.empty() ? 0 : WholeNumber(Rest);
  return Number >= 0;
}

struct TGiven {
  std::string Text;
  Float Value = 0.0;
  std::string Well;
};

// The Layout matrix as a layout text (S<k>, B, C:<name>, sample IDs with
// @<dilution>) and a standards table from its Conc/Dil lines: a standard's
// concentration, a control's nominal concentration, a sample's dilution.
bool LayoutTexts(const TLabelledMatrix& M, TReaderPlate& P, TReadStop& Stop)
{
  const std::size_t Wells = static_cast<std::size_t>(M.Rows * M.Columns);
  std::vector<std::string> Ids(Wells), Given(Wells);
  std::vector<const TTextRow*> IdLine(Wells, nullptr), GivenLine(Wells, nullptr);
  for (const TLabelledLine& L : M.Lines) {
    const std::string Label = Lower(L.Label);
    const bool IsId = Label == "well id" || (Label.empty() && !L.Line->Cell(0).empty());
    if (!IsId && Label != "conc/dil")
      continue;  // other fields of the layout (names, notes)
    for (int C = 0; C < M.Columns; ++C) {
      const std::size_t W = static_cast<std::size_t>(L.Row * M.Columns + C);
      (IsId ? Ids : Given)[W] = L.Line->Cell(static_cast<std::size_t>(C) + 1);
      (IsId ? IdLine : GivenLine)[W] = L.Line;
    }
  }
  std::map<int, TGiven> Levels;
  std::map<std::string, TGiven> Controls;
  std::string Layout = "";
  for (int C = 0; C < M.Columns; ++C)
    Layout += "\t" + std::to_string(C + 1);
  Layout += "\n";
  for (int R = 0; R < M.Rows; ++R) {
    Layout += RowLetters(R);
    for (int C = 0; C < M.Columns; ++C) {
      const std::size_t W = static_cast<std::size_t>(R * M.Columns + C);
      const std::string& Id = Ids[W];
      const std::string& Value = Given[W];
      const std::string Well = WellName(R, C);
      // A sample's dilution may be written as a ratio, 1:10 or 1/10.
      std::string Given = Value;
      const std::size_t Ratio = Value.find_first_of(":/");
      if (Ratio != std::string::npos && Trim(Value.substr(0, Ratio)) == "1")
        Given = Trim(Value.substr(Ratio + 1));
      Float X = 0.0;
      const bool Number = !Given.empty() && CellNumber(Given, X);
      if (!Value.empty() && !Number && !Id.empty())
        return Fail(Stop, GivenLine[W]->Line, C + 2,
                    Fill(Tr("Readers", "%1 (well %2, %3) is no number; Conc/Dil gives a standard's or control's "
                                       "concentration or a sample's dilution."),
                         {Quoted(Value), Well, Quoted(Id)}));
      int K = 0;
      std::string Cell;
      // Records a standard's or control's concentration, the same in all its wells.
      const auto Record = [&](TGiven& Known, const std::string& What) {
        if (!Known.Text.empty() && Known.Value != X)
          return Fail(Stop, GivenLine[W]->Line, C + 2,
                      Fill(Tr("Readers", "%1 has the concentration %2 in well %3 and %4 in well %5."),
                           {What, Value, Well, Known.Text, Known.Well}));
        if (Known.Text.empty())
          Known = {Value, X, Well};
        return true;
      };
      if (Id.empty()) {
        Cell = "";
      } else if (PrefixedId(Id, "STD", K) && K > 0) {
        Cell = "S" + std::to_string(K);
        if (Number && !Record(Levels[K], Quoted(Id)))
          return false;
      } else if (PrefixedId(Id, "BLK", K)) {
        Cell = "B";
      } else if (PrefixedId(Id, "CTL", K)) {
        const std::string Name = "CTL" + std::to_string(K);
        Cell = "C:" + Name;
        if (Number && !Record(Controls[Name], Quoted(Id)))
          return false;
      } else {
        Cell = Id;
        if (Number && X != 1.0) {
          if (!(X > 0.0))
            return Fail(Stop, GivenLine[W]->Line, C + 2,
                        Fill(Tr("Readers", "%1 (well %2, %3) is no dilution; a dilution is above 0."),
                             {Quoted(Value), Well, Quoted(Id)}));
          Cell += "@" + Given;
        }
      }
      Layout += "\t" + Cell;
    }
    Layout += "\n";
  }
  std::string Standards;
  for (const auto& [K, G] : Levels)
    if (!G.Text.empty())
      Standards += "S" + std::to_string(K) + "\t" + G.Text + "\n";
  for (const auto& [Name, G] : Controls)
    if (!G.Text.empty())
      Standards += "C:" + Name + "\t" + G.Text + "\n";
  P.LayoutText = Layout;
  P.StandardsText = Standards;
  return true;
}

// A matrix of one read a row under its title (a data set such as "450"):
// every row one line, named by the title or not at all.
bool SingleRead(const TLabelledMatrix& M, const std::string& Title, TReaderPlate& P)
{
  std::vector<const TLabelledLine*> ByRow(static_cast<std::size_t>(M.Rows), nullptr);
  for (const TLabelledLine& L : M.Lines) {
    if (ByRow[static_cast<std::size_t>(L.Row)] || !(L.Label.empty() || L.Label == Title))
      return false;
    ByRow[static_cast<std::size_t>(L.Row)] = &L;
  }
  TReaderRead Read;
  Read.Name = Title;
  Read.Wavelength = ThreeDigits(Title);
  Read.Rows = M.Rows;
  Read.Columns = M.Columns;
  for (const TLabelledLine* L : ByRow)
    for (int C = 0; C < M.Columns; ++C)
      Read.Cells.push_back(L->Line->Cell(static_cast<std::size_t>(C) + 1));
  P.Reads.push_back(std::move(Read));
  return true;
}

// The index of the line reading Title alone within [Begin, End), or End.
std::size_t TitleLine(const std::vector<TTextRow>& Rows, std::size_t Begin, std::size_t End, const char* Title)
{
  for (std::size_t I = Begin; I < End; ++I)
    if (Rows[I].Cells.size() == 1 && Rows[I].Cells[0] == Title)
      return I;
  return End;
}

}  // namespace

bool ReadKeyValue(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, TReadStop& Stop)
{
  // 1. The plates' bodies: from each "Plate Number" line to the next; the
  //    whole file when there is none.
  if (Rows.empty())
    return Fail(Stop, 1, 1, Tr("Readers", "the file is empty."));
  std::vector<std::size_t> Starts;
  for (std::size_t I = 0; I < Rows.size(); ++I)
    if (Rows[I].Cell(0) == "Plate Number")
      Starts.push_back(I);
  if (Starts.empty())
    Starts.push_back(0);
  if (Starts.size() > static_cast<std::size_t>(MaxReaderPlates))
    return Fail(Stop, Rows[Starts[MaxReaderPlates]].Line, 1,
                Fill(Tr("Readers", "the file holds more than %1 plates."), {std::to_string(MaxReaderPlates)}));
  // 2. Each body's Layout (when there is one) and Results.
  for (std::size_t B = 0; B < Starts.size(); ++B) {
    const std::size_t Begin = Starts[B], End = B + 1 < Starts.size() ? Starts[B + 1] : Rows.size();
    TReaderPlate P;
    P.Name = Rows[Begin].Cell(0) == "Plate Number" && !Rows[Begin].Cell(1).empty()
                 ? Rows[Begin].Cell(1)
                 : PlateName(static_cast<int>(B) + 1);
    // The Results matrix, its lines naming their reads; or a matrix a read
    //    under the read's name as its title.
    const std::size_t Layout = TitleLine(Rows, Begin, End, "Layout");
    TLabelledMatrix M;
    for (std::size_t I = Begin; I < End; ++I) {
      const bool Results = Rows[I].Cells.size() == 1 && Rows[I].Cells[0] == "Results";
      if (I == Layout || !(Results || MatrixTitle(Rows, I, End)))
        continue;
      TLabelledMatrix Block;
      if (!ReadLabelledMatrix(Rows, I, End, Results, Block, Stop))
        return false;
      if (!M.Lines.empty() && (Block.Rows != M.Rows || Block.Columns != M.Columns))
        return Fail(Stop, Rows[I].Line, 1,
                    Fill(Tr("Readers", "the matrix %1 has %2 rows and %3 columns, the one above it %4 and %5."),
                         {Quoted(Rows[I].Cells[0]), std::to_string(Block.Rows), std::to_string(Block.Columns),
                          std::to_string(M.Rows), std::to_string(M.Columns)}));
      if (!(!Results && SingleRead(Block, Rows[I].Cells[0], P)) && !ResultsReads(Block, P, Stop))
        return false;
      M = std::move(Block);
    }
    if (M.Lines.empty())
      return Fail(Stop, Rows[Begin].Line, 1,
                  Fill(Tr("Readers", "the plate %1 has no Results block (a line \"Results\" above its matrix)."),
                       {Quoted(P.Name)}));
    for (std::size_t K = 1; K < P.Reads.size(); ++K)
      for (std::size_t J = 0; J < K; ++J)
        if (P.Reads[J].Name == P.Reads[K].Name)
          P.Reads[K].Name += " (" + std::to_string(K + 1) + ")";
    if (Layout != End) {
      TLabelledMatrix L;
      if (!ReadLabelledMatrix(Rows, Layout, End, false, L, Stop))
        return false;
      if (L.Rows != M.Rows || L.Columns != M.Columns)
        return Fail(Stop, Rows[Layout].Line, 1,
                    Fill(Tr("Readers", "the Layout has %1 rows and %2 columns, the Results %3 and %4."),
                         {std::to_string(L.Rows), std::to_string(L.Columns), std::to_string(M.Rows),
                          std::to_string(M.Columns)}));
      if (!LayoutTexts(L, P, Stop))
        return false;
    }
    Plates.push_back(std::move(P));
  }
  return true;
}

// ---------------------------------------------------------------------------
// Block export: "##BLOCKS= n", blocks ending with "~End"; a "Plate:" block
// holds its wavelengths and shape on its first line, a header row, then one
// row a plate row: an empty cell, the temperature (first row only) and the
// values of each wavelength, an empty cell between two wavelengths.

namespace {

bool ReadBlockPlate(const std::vector<TTextRow>& Rows, std::size_t Begin, std::size_t End, int Index,
                    std::vector<TReaderPlate>& Plates, TReadStop& Stop)
{
  const TTextRow& H = Rows[Begin];
  TReaderPlate P;
  P.Name = H.Cell(1).empty() ? PlateName(Index) : H.Cell(1);
  // 1. The Plate: line's fields.
  if (H.Cell(3) != "PlateFormat")
    return Fail(Stop, H.Line, 4,
                Fill(Tr("Readers", "%1: only plates exported in PlateFormat are read (the values as a plate's rows "
                                   "and columns); export the plate in plate format."),
                     {Quoted(H.Cell(3))}));
  if (Lower(H.Cell(4)) != "endpoint")
    return Fail(Stop, H.Line, 5,
                Fill(Tr("Readers", "%1 reads are not read; export the endpoint values of the plate."),
                     {Quoted(H.Cell(4))}));
  std::size_t W = 0;  // the field of the number of wavelengths
  std::vector<std::string> Wavelengths;
  for (std::size_t K = 9; K + 1 < H.Cells.size() && W == 0; ++K) {
    const int Count = WholeNumber(H.Cells[K]);
    if (Count < 1 || Count > 6)
      continue;
    std::vector<std::string> List;
    const std::vector<std::string> Words = SplitLine(H.Cells[K + 1], ' ');
    for (const std::string& Word : Words)
      if (!Word.empty())
        List.push_back(Word);
    if (static_cast<int>(List.size()) == Count &&
        std::all_of(List.begin(), List.end(), [](const std::string& S) { return WholeNumber(S) > 0; })) {
      W = K;
      Wavelengths = List;
    }
  }
  if (W == 0)
    return Fail(Stop, H.Line, 15,
                Tr("Readers", "the Plate: line gives no number of wavelengths followed by the wavelengths (such as 2 "
                              "and \"450 650\")."));
  const int First = WholeNumber(H.Cell(W + 2)), Columns = WholeNumber(H.Cell(W + 3)),
            Wells = WholeNumber(H.Cell(W + 4)), GivenRows = WholeNumber(H.Cell(W + 6));
  if (First < 1 || First > MaxPlateColumns)
    return Fail(Stop, H.Line, static_cast<int>(W) + 3,
                Fill(Tr("Readers", "%1 is no first column of the plate."), {Quoted(H.Cell(W + 2))}));
  if (Columns < 1 || First - 1 + Columns > MaxPlateColumns)
    return Fail(Stop, H.Line, static_cast<int>(W) + 4,
                Fill(Tr("Readers", "%1 is no number of columns (1 to %2)."),
                     {Quoted(H.Cell(W + 3)), std::to_string(MaxPlateColumns)}));
  const int PlateRows = GivenRows >= 1 ? GivenRows : Wells > 0 && Wells % Columns == 0 ? Wells / Columns : 0;
  if (PlateRows < 1 || PlateRows > MaxPlateRows)
    return Fail(Stop, H.Line, static_cast<int>(GivenRows >= 1 ? W + 7 : W + 5),
                Fill(Tr("Readers", "the Plate: line gives no number of rows from 1 to %1."),
                     {std::to_string(MaxPlateRows)}));
  // 2. The header row of column numbers from the first column.
  std::size_t I = NextFilled(Rows, Begin + 1, End);
  if (I >= End || WholeNumber(Rows[I].Cell(2)) != First)
    return Fail(Stop, I < End ? Rows[I].Line : Rows[End].Line, 3,
                Fill(Tr("Readers", "the line under \"Plate:\" should hold the column numbers from %1 in its third "
                                   "cell."),
                     {std::to_string(First)}));
  // 3. The plate's rows; a read's values start after the previous read's
  //    and one empty cell.
  const int Reads = static_cast<int>(Wavelengths.size());
  const int Width = First - 1 + Columns;
  std::vector<TReaderRead> Read(static_cast<std::size_t>(Reads));
  for (int K = 0; K < Reads; ++K) {
    Read[static_cast<std::size_t>(K)].Name = Wavelengths[static_cast<std::size_t>(K)];
    for (int J = 0; J < K; ++J)
      if (Read[static_cast<std::size_t>(J)].Name == Wavelengths[static_cast<std::size_t>(K)])
        Read[static_cast<std::size_t>(K)].Name += " (" + std::to_string(K + 1) + ")";
    Read[static_cast<std::size_t>(K)].Wavelength = Wavelengths[static_cast<std::size_t>(K)];
    Read[static_cast<std::size_t>(K)].Rows = PlateRows;
    Read[static_cast<std::size_t>(K)].Columns = Width;
  }
  const std::size_t Last = 2 + static_cast<std::size_t>(Reads) * static_cast<std::size_t>(Columns + 1) - 1;
  for (int R = 0; R < PlateRows; ++R) {
    I = NextFilled(Rows, I + 1, End);
    if (I >= End)
      return Fail(Stop, Rows[End].Line, 1,
                  Fill(Tr("Readers", "the plate %1 has %2 of its %3 rows before \"~End\"."),
                       {Quoted(P.Name), std::to_string(R), std::to_string(PlateRows)}));
    const TTextRow& Row = Rows[I];
    if (!Row.Cell(0).empty())
      return Fail(Stop, Row.Line, 1,
                  Fill(Tr("Readers", "%1 stands where row %2 of the plate starts with an empty cell."),
                       {Quoted(Row.Cell(0)), RowLetters(R)}));
    for (int K = 1; K < Reads; ++K) {
      const std::size_t Gap = 2 + static_cast<std::size_t>(K) * static_cast<std::size_t>(Columns + 1) - 1;
      if (!Row.Cell(Gap).empty())
        return Fail(Stop, Row.Line, static_cast<int>(Gap) + 1,
                    Fill(Tr("Readers", "%1 stands in the empty cell between the values of two wavelengths; a row "
                                       "holds %2 values of each."),
                         {Quoted(Row.Cell(Gap)), std::to_string(Columns)}));
    }
    for (std::size_t K = Last; K < Row.Cells.size(); ++K)
      if (!Row.Cells[K].empty())
        return Fail(Stop, Row.Line, static_cast<int>(K) + 1,
                    Fill(Tr("Readers", "%1 stands beyond the %2 x %3 values of the row."),
                         {Quoted(Row.Cells[K]), std::to_string(Reads), std::to_string(Columns)}));
    for (int K = 0; K < Reads; ++K) {
      std::vector<std::string>& Cells = Read[static_cast<std::size_t>(K)].Cells;
      Cells.insert(Cells.end(), static_cast<std::size_t>(First - 1), std::string());
      for (int C = 0; C < Columns; ++C)
        Cells.push_back(Row.Cell(2 + static_cast<std::size_t>(K) * static_cast<std::size_t>(Columns + 1) +
                                 static_cast<std::size_t>(C)));
    }
  }
  I = NextFilled(Rows, I + 1, End);
  if (I < End)
    return Fail(Stop, Rows[I].Line, 1,
                Fill(Tr("Readers", "a line follows the plate's %1 rows before \"~End\"."),
                     {std::to_string(PlateRows)}));
  P.Reads = std::move(Read);
  Plates.push_back(std::move(P));
  return true;
}

}  // namespace

bool ReadBlocks(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, std::vector<std::string>& Notes,
                TReadStop& Stop)
{
  // 1. "##BLOCKS= n".
  std::size_t I = NextFilled(Rows, 0, Rows.size());
  if (I >= Rows.size() || !StartsWith(Rows[I].Cell(0), "##BLOCKS"))
    return Fail(Stop, I < Rows.size() ? Rows[I].Line : 1, 1,
                Tr("Readers", "the file does not start with \"##BLOCKS=\"."));
  const std::string& First = Rows[I].Cell(0);
  const std::size_t Equals = First.find('=');
  const std::string Count = Trim(Equals == std::string::npos ? Rows[I].Cell(1) : First.substr(Equals + 1));
  const int Given = WholeNumber(Count.empty() ? Rows[I].Cell(1) : Count);
  if (Given < 0)
    return Fail(Stop, Rows[I].Line, 1, Tr("Readers", "\"##BLOCKS=\" is followed by no number of blocks."));
  // 2. The blocks up to their "~End" lines; plates read, the rest skipped.
  int Blocks = 0, PlateCount = 0;
  for (I = NextFilled(Rows, I + 1, Rows.size()); I < Rows.size(); I = NextFilled(Rows, I + 1, Rows.size())) {
    std::size_t End = I;
    while (End < Rows.size() && Rows[End].Cell(0) != "~End")
      ++End;
    if (End == Rows.size()) {
      // Lines after the last block ("Original Filename: ...") are no block;
      // a plate without its end is broken.
      if (Rows[I].Cell(0) == "Plate:" || Blocks < Given)
        return Fail(Stop, Rows.back().Line + 1, 1,
                    Fill(Tr("Readers", "the block that starts at line %1 (%2) has no \"~End\" line."),
                         {std::to_string(Rows[I].Line), Quoted(Rows[I].Cell(0))}));
      Notes.push_back(Fill(Tr("Readers", "Lines from line %1 on, after the last block (%2), were left out."),
                           {std::to_string(Rows[I].Line), Quoted(Rows[I].Cell(0))}));
      break;
    }
    ++Blocks;
    if (Rows[I].Cell(0) == "Plate:") {
      if (++PlateCount > MaxReaderPlates)
        return Fail(Stop, Rows[I].Line, 1,
                    Fill(Tr("Readers", "the file holds more than %1 plates."), {std::to_string(MaxReaderPlates)}));
      if (!ReadBlockPlate(Rows, I, End, PlateCount, Plates, Stop))
        return false;
    }
    I = End;
  }
  if (PlateCount == 0)
    return Fail(Stop, Rows.empty() ? 1 : Rows.back().Line, 1, Tr("Readers", "the file holds no \"Plate:\" block."));
  if (Blocks != Given)
    Notes.push_back(Fill(Tr("Readers", "The file announces %1 blocks (\"##BLOCKS= %1\") and holds %2."),
                         {std::to_string(Given), std::to_string(Blocks)}));
  return true;
}

}  // namespace Titrelle
