// The readers of each plate-reader file format: section and multi-section
// CSV, workbook matrices and well lists (text tables and workbooks).
#include "assay/ReaderFormats.h"

#include <algorithm>
#include <map>
#include <set>

#include "workbench/MainUnit.h"
#include "workbench/Texts.h"

namespace Titrelle {

using namespace ReaderText;

namespace {

// A section's title: "Raw Data  (450)", "Raw Data (450/620)": text, then
// the read in brackets at its end.
bool SectionTitle(const std::string& Cell, std::string& Title, std::string& Read)
{
  const std::size_t Open = Cell.rfind('(');
  if (Cell.size() < 4 || Cell.back() != ')' || Open == std::string::npos || Open == 0)
    return false;
  Title = Trim(Cell.substr(0, Open));
  Read = Trim(Cell.substr(Open + 1, Cell.size() - Open - 2));
  return !Title.empty() && !Read.empty();
}

}  // namespace

bool LooksLikeSectionCsv(const std::vector<TTextRow>& Rows)
{
  std::string Title, Read;
  for (std::size_t I = 0; I + 1 < Rows.size(); ++I)
    if (SectionTitle(Rows[I].Cell(0), Title, Read) && !AnyAfter(Rows[I], 0)) {
      const std::size_t H = NextFilled(Rows, I + 1, Rows.size());
      if (H < Rows.size() && Rows[H].Cell(0).empty() && WholeNumber(Rows[H].Cell(1)) == 1)
        return true;
    }
  return false;
}

bool LooksLikeMatrixSheet(const std::vector<TTextRow>& Rows)
{
  for (const TTextRow& R : Rows)
    for (std::size_t K = 0; K < R.Cells.size(); ++K)
      if (R.Cells[K] == "<>" && ColumnNumbers(R, K + 1) > 0)
        return true;
  return false;
}

namespace {

// A well column's header: 2 for the usual names, 1 for names that other
// programs give a sample's name ("Well ID"), 0 for none.
int WellHeader(const std::string& Cell)
{
  const std::string L = Lower(Cell);
  if (L == "well" || L == "wells" || L == "well position" || L == "well positions" || L == "position" ||
      L == "well name" || L == "wellposition")
    return 2;
  return L == "well id" || L == "well no." || L == "pos" ? 1 : 0;
}

// Columns of a well list that describe a well rather than hold a read.
bool IsDescriptionHeader(const std::string& Cell)
{
  static const char* const Names[] = {"plate",   "plate number", "plate no.", "plate id", "repeat", "type",
                                      "content", "sample",       "sample id", "sample name", "id", "name",
                                      "row",     "column",       "col",       "group",    "barcode", "kinetics",
                                      "cycle",   "well id",      "index",     "well no.", "pos"};
  const std::string L = Lower(Cell);
  for (const char* N : Names)
    if (L == N)
      return true;
  return StartsWith(L, "time") || StartsWith(L, "temperature");
}

// The header of a well list among the first rows: its index, and the
// column of the wells (a usual name before another, whose column must
// hold a well name in the next line); false when there is none.
bool FindListHeader(const std::vector<TTextRow>& Rows, std::size_t& Header, std::size_t& WellColumn)
{
  constexpr int HeaderSearch = 60;  // rows of a title and protocol above the table, at most
  int Seen = 0;
  for (std::size_t I = 0; I < Rows.size() && Seen < HeaderSearch; ++I) {
    if (Rows[I].Blank())
      continue;
    ++Seen;
    for (int Rank : {2, 1})
      for (std::size_t K = 0; K < Rows[I].Cells.size(); ++K) {
        if (WellHeader(Rows[I].Cells[K]) != Rank)
          continue;
        const std::size_t Next = NextFilled(Rows, I + 1, Rows.size());
        int R = 0, C = 0;
        if (Rank == 1 && (Next >= Rows.size() || !ParseWellName(Rows[Next].Cell(K), R, C)))
          continue;
        Header = I;
        WellColumn = K;
        return true;
      }
  }
  return false;
}

}  // namespace

bool LooksLikeWellList(const std::vector<TTextRow>& Rows)
{
  std::size_t Header = 0, W = 0;
  if (!FindListHeader(Rows, Header, W))
    return false;
  const std::size_t Next = NextFilled(Rows, Header + 1, Rows.size());
  int R = 0, C = 0;
  return Next < Rows.size() && ParseWellName(Rows[Next].Cell(W), R, C) &&
         std::max(Rows[Header].Cells.size(), Rows[Next].Cells.size()) >= 2;
}

// ---------------------------------------------------------------------------
// Section CSV: "User:", "ID1:" lines, then sections "Raw Data (450)" over a
// row of column numbers and rows lettered A, B, ...

bool ReadSectionCsv(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, TReadStop& Stop)
{
  TReaderPlate P;
  P.Name = PlateName(1);
  bool Named = false;
  const auto NextPlate = [&] {
    if (P.Reads.empty())
      return;
    Plates.push_back(std::move(P));
    P = TReaderPlate();
    P.Name = PlateName(static_cast<int>(Plates.size()) + 1);
    Named = false;
  };
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    const std::string& First = Rows[I].Cell(0);
    std::string Title, ReadName;
    if (StartsWith(First, "User:")) {
      NextPlate();
    } else if (StartsWith(First, "ID1:")) {
      if (Named)
        NextPlate();
      const std::string Id = Trim(First.substr(4));
      if (!Id.empty())
        P.Name = Id;
      Named = true;
    } else if (SectionTitle(First, Title, ReadName) && !AnyAfter(Rows[I], 0)) {
      const std::size_t H = NextFilled(Rows, I + 1, Rows.size());
      if (H >= Rows.size() || !Rows[H].Cell(0).empty() || WholeNumber(Rows[H].Cell(1)) != 1)
        continue;  // a line of text in brackets, no section
      const int N = ColumnNumbers(Rows[H], 1);
      if (N == 0)
        return Fail(Stop, Rows[H].Line, FirstNonNumber(Rows[H], 1),
                    Fill(Tr("Readers", "the column numbers under %1 should go 1, 2, 3, ..."), {Quoted(First)}));
      TReaderRead Read;
      std::string Collapsed;
      for (const std::string& W : SplitLine(Title, ' '))
        if (!W.empty())
          Collapsed += (Collapsed.empty() ? "" : " ") + W;
      Read.Name = Lower(Collapsed) == "raw data" ? ReadName : Collapsed + " (" + ReadName + ")";
      Read.Wavelength = ThreeDigits(ReadName);
      std::size_t J = H + 1;
      if (!ReadLetteredRows(Rows, J, 0, N, Rows[H], Read, Stop))
        return false;
      if (HasRead(P, Read.Name))
        NextPlate();
      P.Reads.push_back(std::move(Read));
      I = J - 1;
    }
  }
  NextPlate();
  if (Plates.empty())
    return Fail(Stop, 1, 1,
                Tr("Readers", "no section such as \"Raw Data (450)\" above a row of column numbers 1, 2, ... was "
                              "found."));
  return true;
}

// ---------------------------------------------------------------------------
// Multi-section CSV: "Plate information" starts a plate; "Results for ..."
// sections hold its reads over a row of column numbers 01, 02, ...

bool ReadMultiCsv(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, TReadStop& Stop)
{
  TReaderPlate P;
  P.Name = PlateName(1);
  const auto NextPlate = [&] {
    if (P.Reads.empty())
      return;
    Plates.push_back(std::move(P));
    P = TReaderPlate();
    P.Name = PlateName(static_cast<int>(Plates.size()) + 1);
  };
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    const std::string& First = Rows[I].Cell(0);
    if (First == "Plate information") {
      NextPlate();
      // Its table: a header row and a row of values; the plate's number and
      // repeat name it.
      const std::size_t H = NextFilled(Rows, I + 1, Rows.size());
      const std::size_t V = H + 1;
      if (H < Rows.size() && V < Rows.size() && !Rows[V].Blank()) {
        std::string Plate, Repeat;
        for (std::size_t K = 0; K < Rows[H].Cells.size(); ++K) {
          if (Rows[H].Cells[K] == "Plate")
            Plate = Rows[V].Cell(K);
          else if (Rows[H].Cells[K] == "Repeat")
            Repeat = Rows[V].Cell(K);
        }
        if (!Plate.empty())
          P.Name = "Plate " + Plate + (Repeat.empty() || Repeat == "1" ? "" : ", repeat " + Repeat);
      }
    } else if (StartsWith(First, "Results for ")) {
      const std::size_t H = NextFilled(Rows, I + 1, Rows.size());
      if (H >= Rows.size() || !Rows[H].Cell(0).empty() || ColumnNumbers(Rows[H], 1) == 0)
        return Fail(Stop, H < Rows.size() ? Rows[H].Line : Rows[I].Line + 1,
                    H < Rows.size() && Rows[H].Cell(0).empty() ? FirstNonNumber(Rows[H], 1) : 1,
                    Fill(Tr("Readers", "the line under %1 should hold an empty cell and the column numbers 01, 02, "
                                       "..."),
                         {Quoted(First)}));
      TReaderRead Read;
      Read.Name = Trim(First.substr(12));
      Read.Wavelength = ThreeDigits(Read.Name);
      std::size_t J = H + 1;
      if (!ReadLetteredRows(Rows, J, 0, ColumnNumbers(Rows[H], 1), Rows[H], Read, Stop))
        return false;
      if (HasRead(P, Read.Name))
        NextPlate();
      P.Reads.push_back(std::move(Read));
      I = J - 1;
    }
  }
  NextPlate();
  if (Plates.empty())
    return Fail(Stop, 1, 1, Tr("Readers", "no section \"Results for ...\" above a row of column numbers was found."));
  return true;
}

// ---------------------------------------------------------------------------
// Workbook with matrices: "Label: <name>" and a wavelength line name each
// read; "<>" in the corner above the column numbers, row letters below it.

bool ReadMatrixSheet(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, TReadStop& Stop)
{
  TReaderPlate P;
  P.Name = PlateName(1);
  std::string Label, Wavelength;
  int Unnamed = 0;
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    const TTextRow& Row = Rows[I];
    const std::string& First = Row.Cell(0);
    if (StartsWith(First, "Label:")) {
      Label = Trim(First.substr(6));
      if (Label.empty())
        Label = Row.Cell(1);
      Wavelength.clear();
      continue;
    }
    if (Lower(First).find("wavelength") != std::string::npos) {
      for (std::size_t K = 1; K < Row.Cells.size() && Wavelength.empty(); ++K)
        if (WholeNumber(Row.Cells[K]) > 0)
          Wavelength = Row.Cells[K];
      continue;
    }
    for (std::size_t K = 0; K < Row.Cells.size(); ++K) {
      if (Row.Cells[K] != "<>")
        continue;
      const int N = ColumnNumbers(Row, K + 1);
      if (N == 0)
        return Fail(Stop, Row.Line, FirstNonNumber(Row, K + 1),
                    Tr("Readers", "the column numbers right of \"<>\" should go 1, 2, 3, ..."));
      TReaderRead Read;
      Read.Name = Label.empty() ? "Read " + std::to_string(++Unnamed) : Label;
      Read.Wavelength = Wavelength;
      std::size_t J = I + 1;
      if (!ReadLetteredRows(Rows, J, K, N, Row, Read, Stop))
        return false;
      if (HasRead(P, Read.Name)) {
        Plates.push_back(std::move(P));
        P = TReaderPlate();
        P.Name = PlateName(static_cast<int>(Plates.size()) + 1);
      }
      P.Reads.push_back(std::move(Read));
      I = J - 1;
      break;
    }
  }
  if (!P.Reads.empty())
    Plates.push_back(std::move(P));
  if (Plates.empty())
    return Fail(Stop, 1, 1,
                Tr("Readers", "no plate matrix (\"<>\" above the column numbers 1, 2, ... and rows A, B, ...) was "
                              "found."));
  return true;
}

// ---------------------------------------------------------------------------
// One well a row: a header with a column of wells ("Well", "Well
// positions") and columns of values; a plate (and repeat) column for
// several plates; a footer may give the wavelength.

namespace {

// The smallest plate of the usual formats (6 to 1536 wells) that holds
// every well up to row Rows and column Columns.
void PlateFormat(int Rows, int Columns, int& PlateRows, int& PlateColumns)
{
  static const int Formats[][2] = {{2, 3}, {3, 4}, {4, 6}, {6, 8}, {8, 12}, {16, 24}, {32, 48}};
  for (const auto& F : Formats)
    if (Rows <= F[0] && Columns <= F[1]) {
      PlateRows = F[0];
      PlateColumns = F[1];
      return;
    }
  PlateRows = Rows;
  PlateColumns = Columns;
}

struct TListPlate {
  std::string Plate, Repeat;
  std::map<std::pair<int, int>, std::pair<std::size_t, int>> Wells;  // (row, column) -> (list row, line)
};

}  // namespace

bool ReadWellList(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates,
                  std::vector<std::string>& Notes, TReadStop& Stop)
{
  // 1. The header: the wells' column, the plate and repeat columns, the reads.
  std::size_t Header = 0, WellColumn = 0;
  if (!FindListHeader(Rows, Header, WellColumn))
    return Fail(Stop, 1, 1,
                Tr("Readers", "no header with a column of wells (\"Well\", \"Well positions\") was found."));
  const TTextRow& Head = Rows[Header];
  std::size_t PlateColumn = std::string::npos, RepeatColumn = std::string::npos;
  std::vector<std::size_t> ValueColumns;
  for (std::size_t K = 0; K < Head.Cells.size(); ++K) {
    const std::string L = Lower(Head.Cells[K]);
    if (K == WellColumn || L.empty())
      continue;
    if (L == "plate" || L == "plate number" || L == "plate no.")
      PlateColumn = K;
    else if (L == "repeat")
      RepeatColumn = K;
    else if (!IsDescriptionHeader(L))
      ValueColumns.push_back(K);
  }
  std::vector<std::string> ValueNames;
  for (std::size_t K : ValueColumns)
    ValueNames.push_back(Head.Cells[K]);
  if (ValueColumns.empty()) {
    // Values under no header: the columns right of the wells that hold a
    // number in the first line, named by their column.
    const std::size_t First = NextFilled(Rows, Header + 1, Rows.size());
    for (std::size_t K = WellColumn + 1; First < Rows.size() && K < Rows[First].Cells.size(); ++K) {
      Float X = 0.0;
      if (K < Head.Cells.size() && !Head.Cells[K].empty())
        continue;
      if (CellNumber(Rows[First].Cells[K], X)) {
        ValueColumns.push_back(K);
        ValueNames.push_back("Column " + std::to_string(K + 1));
      }
    }
  }
  if (ValueColumns.empty())
    return Fail(Stop, Head.Line, static_cast<int>(Head.Cells.size()) + 1,
                Fill(Tr("Readers", "the header names no column of values beside %1."),
                     {Quoted(Head.Cells[WellColumn])}));
  if (Header > 0 && NextFilled(Rows, 0, Header) < Header)
    Notes.push_back(
        Fill(Tr("Readers", "Lines above the table's header (line %1) were left out."), {std::to_string(Head.Line)}));

  // 2. The wells, grouped by plate and repeat in the order they come.
  std::vector<TListPlate> Lists;
  std::vector<const TTextRow*> Listed;
  std::set<std::string> Repeats;
  int MaxRow = 0, MaxColumn = 0;
  std::size_t I = Header + 1;
  for (; I < Rows.size(); ++I) {
    const TTextRow& Row = Rows[I];
    if (Row.Blank())
      continue;
    const std::string& Well = Row.Cell(WellColumn);
    int R = 0, C = 0;
    if (Well.empty() || !ParseWellName(Well, R, C)) {
      // The table ends at a line without a value (another section of the
      // file), or at a line of one text that is no number, in whichever
      // column ("Measurement wavelength: 450 nm").
      std::vector<std::string> Texts;
      for (const std::string& S : Row.Cells)
        if (!S.empty())
          Texts.push_back(S);
      Float X = 0.0;
      const bool Values = std::any_of(ValueColumns.begin(), ValueColumns.end(),
                                      [&](std::size_t K) { return !Row.Cell(K).empty(); });
      if (!Values || (Texts.size() == 1 && !CellNumber(Texts[0], X)))
        break;
      if (Well.empty())
        return Fail(Stop, Row.Line, static_cast<int>(WellColumn) + 1,
                    Tr("Readers", "the line has values but names no well."));
      return Fail(Stop, Row.Line, static_cast<int>(WellColumn) + 1,
                  Fill(Tr("Readers", "%1 is no well name such as A1 or A01."), {Quoted(Well)}));
    }
    if (R >= MaxPlateRows || C >= MaxPlateColumns)
      return Fail(Stop, Row.Line, static_cast<int>(WellColumn) + 1,
                  Fill(Tr("Readers", "the well %1 lies beyond the largest plate (32 rows, 48 columns)."),
                       {Quoted(Well)}));
    const std::string Plate = PlateColumn == std::string::npos ? "" : Row.Cell(PlateColumn);
    const std::string Repeat = RepeatColumn == std::string::npos ? "" : Row.Cell(RepeatColumn);
    Repeats.insert(Repeat);
    auto It = std::find_if(Lists.begin(), Lists.end(),
                           [&](const TListPlate& L) { return L.Plate == Plate && L.Repeat == Repeat; });
    if (It == Lists.end()) {
      if (Lists.size() >= static_cast<std::size_t>(MaxReaderPlates))
        return Fail(Stop, Row.Line, static_cast<int>(WellColumn) + 1,
                    Fill(Tr("Readers", "the file holds more than %1 plates."), {std::to_string(MaxReaderPlates)}));
      Lists.push_back({Plate, Repeat, {}});
      It = Lists.end() - 1;
    }
    const auto Known = It->Wells.find({R, C});
    if (Known != It->Wells.end())
      return Fail(Stop, Row.Line, static_cast<int>(WellColumn) + 1,
                  Plate.empty() ? Fill(Tr("Readers", "the well %1 is listed twice, here and at line %2."),
                                       {WellName(R, C), std::to_string(Known->second.second)})
                                : Fill(Tr("Readers", "the well %1 of plate %3 is listed twice, here and at line %2."),
                                       {WellName(R, C), std::to_string(Known->second.second), Quoted(Plate)}));
    It->Wells[{R, C}] = {Listed.size(), Row.Line};
    Listed.push_back(&Row);
    MaxRow = std::max(MaxRow, R + 1);
    MaxColumn = std::max(MaxColumn, C + 1);
  }
  if (Lists.empty())
    return Fail(Stop, Head.Line + 1, static_cast<int>(WellColumn) + 1, Tr("Readers", "no well follows the header."));


  // 3. A footer's wavelength ("Measurement wavelength: 450 nm").
  std::string FooterWavelength;
  for (; I < Rows.size() && FooterWavelength.empty(); ++I)
    for (const std::string& Cell : Rows[I].Cells)
      if (Lower(Cell).find("wavelength") != std::string::npos && FooterWavelength.empty()) {
        FooterWavelength = ThreeDigits(Cell);
        for (std::size_t K = 0; K < Rows[I].Cells.size() && FooterWavelength.empty(); ++K)
          FooterWavelength = ThreeDigits(Rows[I].Cells[K]);
      }

  // 4. Each plate in the usual format that holds the wells listed.
  int PlateRows = 0, PlateColumns = 0;
  PlateFormat(MaxRow, MaxColumn, PlateRows, PlateColumns);
  for (std::size_t L = 0; L < Lists.size(); ++L) {
    const TListPlate& List = Lists[L];
    TReaderPlate P;
    const std::string Number = List.Plate.empty() ? std::to_string(L + 1) : List.Plate;
    P.Name = (WholeNumber(Number) >= 0 ? "Plate " + Number : Number) +
             (Repeats.size() > 1 ? ", repeat " + List.Repeat : "");
    for (std::size_t V = 0; V < ValueColumns.size(); ++V) {
      const std::size_t K = ValueColumns[V];
      TReaderRead Read;
      Read.Name = ValueNames[V];
      Read.Wavelength = ThreeDigits(Read.Name).empty() ? FooterWavelength : ThreeDigits(Read.Name);
      Read.Rows = PlateRows;
      Read.Columns = PlateColumns;
      Read.Cells.assign(static_cast<std::size_t>(PlateRows * PlateColumns), "");
      for (const auto& [Place, Where] : List.Wells)
        Read.Cells[static_cast<std::size_t>(Place.first * PlateColumns + Place.second)] = Listed[Where.first]->Cell(K);
      P.Reads.push_back(std::move(Read));
    }
    Plates.push_back(std::move(P));
  }
  return true;
}

}  // namespace Titrelle
