// Excel workbooks: a sheet's cells in, the results out.
#include "assay/Xlsx.h"

#include <zip.h>

#include <pugixml.hpp>
#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>

#include "assay/Export.h"
#include "workbench/MainUnit.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

// A part of the workbook larger than this is no reader's export (whose
// sheet takes some kilobytes of XML); it is refused unread.
constexpr zip_uint64_t MaxPartSize = 64u * 1024u * 1024u;

// zip_discard closes the archive without writing anything back, which suits an archive opened
// read-only. Once the archive is open, it also owns and releases the buffer source.
struct TZipCloser {
  void operator()(zip_t* Z) const { zip_discard(Z); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;

// Opens the archive held in Bytes (which must outlive it).
TZip OpenZip(const std::string& Bytes, std::string& Error)
{
  zip_error_t ZipError;
  zip_error_init(&ZipError);
  // The final 0 tells libzip not to free the buffer, so the bytes remain owned by the caller.
  zip_source_t* Source = zip_source_buffer_create(Bytes.data(), Bytes.size(), 0, &ZipError);
  if (!Source) {
    Error = Fill(Tr("Readers", "the file cannot be opened as a zip archive: %1"), {zip_error_strerror(&ZipError)});
    zip_error_fini(&ZipError);
    return nullptr;
  }
  zip_t* Zip = zip_open_from_source(Source, ZIP_RDONLY, &ZipError);
  if (!Zip) {
    // When opening fails, the source has not been taken over by an archive, so it is released
    // here.
    zip_source_free(Source);
    Error = Fill(Tr("Readers", "the file is no zip archive, as an .xlsx workbook is (%1)"),
                 {zip_error_strerror(&ZipError)});
    zip_error_fini(&ZipError);
    return nullptr;
  }
  zip_error_fini(&ZipError);
  return TZip(Zip);
}

// The part Name of the archive; false when it is not there (Missing set) or
// cannot be read (Error set).
bool ReadPart(zip_t* Zip, const std::string& Name, std::string& Text, bool& Missing, std::string& Error)
{
  Missing = false;
  // Names are matched without regard to case.
  const zip_int64_t Index = zip_name_locate(Zip, Name.c_str(), ZIP_FL_NOCASE);
  if (Index < 0) {
    Missing = true;
    return false;
  }
  zip_stat_t Stat;
  zip_stat_init(&Stat);
  // The size must be known, because the whole part is read into a buffer of exactly that size.
  if (zip_stat_index(Zip, static_cast<zip_uint64_t>(Index), 0, &Stat) != 0 || !(Stat.valid & ZIP_STAT_SIZE)) {
    Error = Fill(Tr("Readers", "the part %1 of the workbook cannot be read: %2"), {Name, zip_strerror(Zip)});
    return false;
  }
  // Checked before allocating, so an oversized part costs no memory.
  if (Stat.size > MaxPartSize) {
    Error = Fill(Tr("Readers", "the part %1 of the workbook holds %2 bytes; a reader's export holds far less."),
                 {Name, std::to_string(Stat.size)});
    return false;
  }
  zip_file_t* File = zip_fopen_index(Zip, static_cast<zip_uint64_t>(Index), 0);
  if (!File) {
    Error = Fill(Tr("Readers", "the part %1 of the workbook cannot be read: %2"), {Name, zip_strerror(Zip)});
    return false;
  }
  Text.assign(static_cast<std::size_t>(Stat.size), '\0');
  // An empty part skips zip_fread and counts as whole with zero bytes read.
  const zip_int64_t Read = Text.empty() ? 0 : zip_fread(File, Text.data(), Stat.size);
  const bool Whole = Read == static_cast<zip_int64_t>(Stat.size);
  if (!Whole)
    Error = Fill(Tr("Readers", "the part %1 of the workbook cannot be read: %2"), {Name, zip_file_strerror(File)});
  // Closed on both the success and the failure path.
  zip_fclose(File);
  return Whole;
}

// Line and column (1-based) of byte Offset of Text.
void LineAndColumn(const std::string& Text, std::ptrdiff_t Offset, int& Line, int& Column)
{
  Line = 1;
  Column = 1;
  const std::size_t End = std::min(Text.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(Offset, 0)));
  for (std::size_t I = 0; I < End; ++I)
    if (Text[I] == '\n') {
      ++Line;
      Column = 1;
    } else {
      ++Column;
    }
}

bool ParseXml(const std::string& Text, const std::string& Part, pugi::xml_document& Doc, std::string& Error)
{
  const pugi::xml_parse_result R = Doc.load_buffer(Text.data(), Text.size());
  if (R)
    return true;
  int Line = 0, Column = 0;
  LineAndColumn(Text, R.offset, Line, Column);
  Error = Fill(Tr("Readers", "the part %1 of the workbook is no well-formed XML: %2 at line %3, column %4 of that "
                             "part."),
               {Part, R.description(), std::to_string(Line), std::to_string(Column)});
  return false;
}

// A missing optional part returns true with Found false and Doc left empty. Later Child lookups on
// it then yield nothing: a workbook without shared strings gives an empty Shared.
bool LoadPart(zip_t* Zip, const std::string& Name, bool Required, pugi::xml_document& Doc, bool& Found,
              std::string& Error)
{
  std::string Text;
  bool Missing = false;
  Found = false;
  if (!ReadPart(Zip, Name, Text, Missing, Error)) {
    if (Missing && !Required)
      return true;
    if (Missing)
      Error = Fill(Tr("Readers", "the workbook has no part %1; it is no Excel workbook (.xlsx)."), {Name});
    return false;
  }
  Found = true;
  return ParseXml(Text, Name, Doc, Error);
}

// The local name of an element, without its namespace prefix.
std::string LocalName(const pugi::xml_node& N)
{
  const std::string Name = N.name();
  const std::size_t Colon = Name.find(':');
  return Colon == std::string::npos ? Name : Name.substr(Colon + 1);
}

// Returns a null node when there is no such child. Its children() range is empty, so chains like
// Child(Child(...)) simply yield nothing.
pugi::xml_node Child(const pugi::xml_node& N, const char* Local)
{
  for (pugi::xml_node C : N.children())
    if (LocalName(C) == Local)
      return C;
  return {};
}

// The text of a string item (<si> or <is>): its <t>, or its runs' <t>s, and
// no phonetic guide (<rPh>).
std::string ItemText(const pugi::xml_node& Item)
{
  std::string Text;
  for (pugi::xml_node C : Item.children()) {
    const std::string Name = LocalName(C);
    if (Name == "t")
      Text += C.text().get();
    else if (Name == "r")
      if (pugi::xml_node T = Child(C, "t"))
        Text += T.text().get();
  }
  return Text;
}

// Column and row (0-based) of a reference such as "AB12"; false when it is none.
bool ParseReference(const std::string& Ref, int& Row, int& Column)
{
  // The letters are read in bijective base 26, up to three of them, then up to eight digits. For
  // "AB12": C = 1*26 + 2 = 28 and R = 12, giving Row 11 and Column 27. Lowercase letters, "$"
  // signs and "A0" are refused.
  std::size_t I = 0;
  long long C = 0, R = 0;
  while (I < Ref.size() && Ref[I] >= 'A' && Ref[I] <= 'Z' && I < 3)
    C = C * 26 + (Ref[I++] - 'A' + 1);
  const std::size_t Letters = I;
  while (I < Ref.size() && Ref[I] >= '0' && Ref[I] <= '9' && I - Letters < 8)
    R = R * 10 + (Ref[I++] - '0');
  if (Letters == 0 || I == Letters || I != Ref.size() || R < 1)
    return false;
  Row = static_cast<int>(R - 1);
  Column = static_cast<int>(C - 1);
  return true;
}

// The sheet's part name from the workbook's relationship target:
// "worksheets/sheet1.xml" is relative to xl/, "/xl/..." absolute.
std::string SheetPart(const std::string& Target)
{
  // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "/xl/ws.xml" gives "xl/ws.xml".
  if (!Target.empty() && Target[0] == '/')
    return Target.substr(1);
  return "xl/" + Target;
}

}  // namespace

// Tests only the first four bytes, against the signature that opens a zip entry.
bool LooksLikeZip(const std::string& Bytes) { return Bytes.rfind("PK\x03\x04", 0) == 0; }

// The inverse of ParseReference: Column 27 gives N = 28, then 'B' from (27 % 26), then N = 1 gives
// 'A'. With row 11 the result is "AB12".
std::string CellReference(int Row, int Column)
{
  std::string Letters;
  for (int N = Column + 1; N > 0; N = (N - 1) / 26)
    Letters.insert(Letters.begin(), static_cast<char>('A' + (N - 1) % 26));
  return Letters + std::to_string(Row + 1);
}

// Reads one sheet (the first when Sheet is empty) into cells that hold only the non-empty ones.
// Out and SheetNames are assigned only at the end, so any failure leaves both unchanged.
bool ReadXlsxSheet(const std::string& Bytes, const std::string& Sheet, TXlsxSheet& Out,
                   std::vector<std::string>& SheetNames, std::string& Error)
{
  // 1. The archive and the workbook's list of sheets with their parts.
  TZip Zip = OpenZip(Bytes, Error);
  if (!Zip)
    return false;
  pugi::xml_document Workbook, Relations, Strings, SheetDoc;
  bool Found = false;
  if (!LoadPart(Zip.get(), "xl/workbook.xml", true, Workbook, Found, Error) ||
      !LoadPart(Zip.get(), "xl/_rels/workbook.xml.rels", true, Relations, Found, Error))
    return false;
  std::map<std::string, std::string> Targets;
  // Maps each relationship Id to its Target; the sheets below refer to these by Id.
  for (pugi::xml_node R : Child(Relations, "Relationships").children())
    if (LocalName(R) == "Relationship")
      Targets[R.attribute("Id").value()] = R.attribute("Target").value();
  std::vector<std::pair<std::string, std::string>> Sheets;  // name, part
  for (pugi::xml_node S : Child(Child(Workbook, "workbook"), "sheets").children()) {
    if (LocalName(S) != "sheet")
      continue;
    std::string Id;
    // The relationship id attribute is found by its ":id" suffix, so any namespace prefix on it is
    // accepted.
    for (pugi::xml_attribute A : S.attributes()) {
      const std::string Name = A.name();
      if (Name.size() >= 3 && Name.compare(Name.size() - 3, 3, ":id") == 0)
        Id = A.value();
    }
    // A sheet whose id has no relationship gets an empty part name. This is reported only if that
    // sheet is the one chosen.
    Sheets.emplace_back(S.attribute("name").value(), Targets.count(Id) ? SheetPart(Targets[Id]) : std::string());
  }
  std::vector<std::string> Names;
  for (const auto& [Name, Part] : Sheets)
    Names.push_back(Name);
  if (Sheets.empty()) {
    Error = Tr("Readers", "the workbook lists no sheet.");
    return false;
  }
  std::size_t Chosen = 0;
  if (!Sheet.empty()) {
    Chosen = Sheets.size();
    // Chosen == Sheets.size() marks "not found"; the loop stops at the first sheet with exactly
    // that name.
    for (std::size_t I = 0; I < Sheets.size() && Chosen == Sheets.size(); ++I)
      if (Sheets[I].first == Sheet)
        Chosen = I;
    if (Chosen == Sheets.size()) {
      std::string List;
      for (const std::string& N : Names)
        List += (List.empty() ? "\"" : ", \"") + N + "\"";
      Error = Fill(Tr("Readers", "the workbook has no sheet \"%1\"; its sheets are %2."), {Sheet, List});
      return false;
    }
  }
  const std::string Part = Sheets[Chosen].second;
  if (Part.empty()) {
    Error = Fill(Tr("Readers", "the workbook names no part for the sheet \"%1\"."), {Sheets[Chosen].first});
    return false;
  }

  // 2. The shared strings, when the workbook has them.
  if (!LoadPart(Zip.get(), "xl/sharedStrings.xml", false, Strings, Found, Error))
    return false;
  std::vector<std::string> Shared;
  for (pugi::xml_node Si : Child(Strings, "sst").children())
    if (LocalName(Si) == "si")
      Shared.push_back(ItemText(Si));

  // 3. The sheet's cells: a reference on each cell (or the next column of
  //    its row), its type deciding how its value reads.
  if (!LoadPart(Zip.get(), Part, true, SheetDoc, Found, Error))
    return false;
  TXlsxSheet S;
  S.Name = Sheets[Chosen].first;
  int RowIndex = -1;
  std::size_t Grid = 0;  // the cells of every row up to its last
  for (pugi::xml_node Row : Child(Child(SheetDoc, "worksheet"), "sheetData").children()) {
    if (LocalName(Row) != "row")
      continue;
    // The row's r attribute is 1-based. When it is absent or below 1, the row follows the previous
    // one; RowIndex starts at -1, so a first row without r is row 0.
    const int Given = Row.attribute("r").as_int(0);
    RowIndex = Given >= 1 ? Given - 1 : RowIndex + 1;
    int ColumnIndex = -1, Widest = 0;
    for (pugi::xml_node C : Row.children()) {
      if (LocalName(C) != "c")
        continue;
      TXlsxCell Cell;
      Cell.Row = RowIndex;
      // A cell without a reference takes the column after the previous cell of its row, starting
      // at 0.
      Cell.Column = ColumnIndex + 1;
      const std::string Ref = C.attribute("r").value();
      // A reference overrides both the row and the column, so a cell's own reference wins over its
      // row's r.
      if (!Ref.empty() && !ParseReference(Ref, Cell.Row, Cell.Column)) {
        Error = Fill(Tr("Readers", "the sheet \"%1\" has a cell with the reference \"%2\", which is none."),
                     {S.Name, Ref.substr(0, 20)});
        return false;
      }
      ColumnIndex = Cell.Column;
      const std::string Type = C.attribute("t").value();
      const pugi::xml_node V = Child(C, "v");
      const std::string Value = V ? V.text().get() : "";
      if (Type == "s") {
        // Non-numeric text reads as -1, so it fails the same bounds check as an index that is too
        // large.
        const long long K = V ? V.text().as_llong(-1) : -1;
        if (K < 0 || K >= static_cast<long long>(Shared.size())) {
          Error = Fill(Tr("Readers", "cell %1 of the sheet \"%2\" points to shared string %3, which the workbook "
                                     "does not have."),
                       {CellReference(Cell.Row, Cell.Column), S.Name, Value});
          return false;
        }
        Cell.Text = Shared[static_cast<std::size_t>(K)];
      } else if (Type == "inlineStr") {
        Cell.Text = ItemText(Child(C, "is"));
      } else if (Type == "b") {
        Cell.Text = Value == "1" ? "TRUE" : "FALSE";
      } else if (Type == "n" || Type.empty()) {
        Float X = 0.0;
        // Numbers are rewritten through ExactNumberText, so the same value gives the same text
        // whatever its spelling in the XML. Text that does not parse is kept verbatim.
        if (!Value.empty() && ParseNumber(Value, X)) {
          Cell.Text = ExactNumberText(X);
          Cell.Number = true;
        } else {
          Cell.Text = Value;
        }
      } else {
        Cell.Text = Value;  // "str" (a formula's text), "e" (an error such as #N/A), "d" (a date's text)
      }
      // Cells without a value (a format alone, often far down or right)
      // are no part of the sheet's contents.
      if (Cell.Text.empty() && !Cell.Number)
        continue;
      // Grid is a running total of each earlier row's width up to its widest kept cell, and the
      // current row's width so far is added on. For example, ten rows that each reach column J
      // count 100 cells.
      if (Cell.Row >= MaxXlsxRows || Cell.Column >= MaxXlsxColumns ||
          Grid + static_cast<std::size_t>(std::max(Widest, Cell.Column + 1)) > MaxXlsxCells) {
        Error = Fill(Tr("Readers", "the sheet \"%1\" reaches beyond %2 rows, %3 columns or %4 cells (cell %5); a "
                                   "reader's export is far smaller."),
                     {S.Name, std::to_string(MaxXlsxRows), std::to_string(MaxXlsxColumns), std::to_string(MaxXlsxCells),
                      CellReference(Cell.Row, Cell.Column)});
        return false;
      }
      Widest = std::max(Widest, Cell.Column + 1);
      S.Rows = std::max(S.Rows, Cell.Row + 1);
      S.Columns = std::max(S.Columns, Cell.Column + 1);
      S.Cells.push_back(std::move(Cell));
    }
    Grid += static_cast<std::size_t>(Widest);
  }
  Out = std::move(S);
  SheetNames = std::move(Names);
  return true;
}

// ---------------------------------------------------------------------------
// The results as a workbook

namespace {

constexpr Float NaN = std::numeric_limits<Float>::quiet_NaN();

// Parses back the text RecordNumberText gives. If std::from_chars fails, R keeps V, because the
// call leaves its target unchanged on error.
Float Rounded(Float V)
{
  // The CSV's 15 significant digits, so that both files hold the same number.
  const std::string T = RecordNumberText(V);
  Float R = V;
  std::from_chars(T.data(), T.data() + T.size(), R);
  return R;
}

// One sheet being written: cells along a row, rows down.
class TSheetWriter {
public:
  TSheetWriter(lxw_workbook* Book, const char* Name, lxw_format* Bold)
      : Sheet(workbook_add_worksheet(Book, Name)), Bold(Bold)
  {
  }
  // The titles are written bold on the current row, and the writer then moves to the next row.
  void Header(std::initializer_list<const char*> Titles)
  {
    for (const char* T : Titles)
      worksheet_write_string(Sheet, Row, Column++, T, Bold);
    Next();
  }
  void Text(const std::string& S)
  {
    if (!S.empty())
      worksheet_write_string(Sheet, Row, Column, S.c_str(), nullptr);
    ++Column;
  }
  void Number(Float V)
  {
    if (std::isfinite(V))
      worksheet_write_number(Sheet, Row, Column, Rounded(V), nullptr);
    ++Column;
  }
  void Flag(bool B)
  {
    worksheet_write_boolean(Sheet, Row, Column++, B, nullptr);
  }
  void Next()
  {
    ++Row;
    Column = 0;
  }
private:
  lxw_worksheet* Sheet;
  lxw_format* Bold;
  lxw_row_t Row = 0;
  lxw_col_t Column = 0;
};

// True for the three "below" statuses and the two "above" ones; every other status counts as in
// range.
bool BelowOrAbove(TResultStatus S)
{
  return S == TResultStatus::BelowLloq || S == TResultStatus::BelowCurve || S == TResultStatus::BelowLod ||
         S == TResultStatus::AboveUloq || S == TResultStatus::AboveCurve;
}

// A concentration cell under the policy: the number, or the CSV's text for
// a result outside the range, or nothing.
void Concentration(TSheetWriter& W, Float V, TResultStatus S, TOutOfRangePolicy Policy)
{
  // A number is written when the result is in range or the policy is Value. Otherwise the Empty
  // policy leaves a blank cell and any other policy writes a marker. For example, BelowCurve gives
  // "<LLOQ", BelowLod "<LOD" and AboveUloq ">ULOQ".
  if (!BelowOrAbove(S) || Policy == TOutOfRangePolicy::Value) {
    W.Number(V);
    return;
  }
  const bool Below = S == TResultStatus::BelowLloq || S == TResultStatus::BelowCurve || S == TResultStatus::BelowLod;
  W.Text(Policy == TOutOfRangePolicy::Empty ? ""
         : S == TResultStatus::BelowLod     ? "<LOD"
         : Below                            ? "<LLOQ"
                                            : ">ULOQ");
}

// A two-column field/value sheet. Counts go through Number, so they appear as numbers after
// rounding to 15 significant digits.
void RunSheet(TSheetWriter& W, const TAssayResults& R)
{
  W.Header({"field", "value"});
  const auto Field = [&](const char* Name, const std::string& Value) {
    W.Text(Name);
    W.Text(Value);
    W.Next();
  };
  const auto NumberField = [&](const char* Name, Float Value) {
    W.Text(Name);
    W.Number(Value);
    W.Next();
  };
  Field("assay", R.Run.AssayName);
  Field("unit", R.Run.Unit);
  Field("lot", R.Run.Lot);
  Field("analyst", R.Run.Analyst);
  Field("reviewer", R.Run.Reviewer);
  // The stored format code is shown as its display text; an empty code stays empty rather than
  // being looked up.
  Field("plate file format", R.Source.Format.empty() ? std::string() : ReaderFormatTextOf(R.Source.Format));
  Field("plate", R.Source.Plate);
  Field("read", R.Source.Read);
  Field("reference read", R.Source.Reference);
  NumberField("plate rows", R.PlateRows);
  NumberField("plate columns", R.PlateColumns);
  Field("model", R.Curve.Model);
  Field("interval method", IntervalMethodName(R.Interval));
  NumberField("lloq", R.Range.Lloq);
  Field("lloq set by", R.Range.LloqSetBy);
  NumberField("uloq", R.Range.Uloq);
  Field("uloq set by", R.Range.UloqSetBy);
  Field("lod method", LodMethodName(R.Blanks.Method));
  NumberField("lob concentration", R.Blanks.LoBConcentration);
  NumberField("lod concentration", R.Blanks.LoDConcentration);
  Field("verdict", R.Verdict.Passed ? "PASS" : "FAIL");
}

void StandardsSheet(TSheetWriter& W, const TAssayResults& R)
{
  W.Header({"level", "nominal", "wells", "replicates", "mean_response", "sd_response", "cv_percent",
            "conc_cv_percent", "back_calculated", "recovery_percent", "result", "reason"});
  for (const TStandardLevel& S : R.Standards) {
    W.Text(S.Name);
    W.Number(S.Nominal);
    W.Text(WellListText(S.Wells));
    W.Number(S.Replicates);
    W.Number(S.Mean);
    W.Number(S.SD);
    W.Number(S.CV);
    W.Number(S.ConcCV);
    W.Number(S.BackCalculated);
    W.Number(S.Recovery);
    // Left blank for a level that was not judged.
    W.Text(S.Judged ? (S.Passed ? "pass" : "fail") : "");
    W.Text(S.Reason);
    W.Next();
  }
}

void SamplesSheet(TSheetWriter& W, const std::vector<TSampleResult>& List, bool Controls, TOutOfRangePolicy Policy)
{
  // Both headers share their first fourteen columns; controls add nominal and recovery at the end,
  // matching the extra cells below.
  if (Controls)
    W.Header({"id", "wells", "replicates", "mean_response", "sd_response", "cv_percent", "conc_cv_percent",
              "concentration", "dilution", "final_concentration", "ci_low", "ci_high", "ci_open", "status",
              "nominal", "recovery_percent"});
  else
    W.Header({"id", "wells", "replicates", "mean_response", "sd_response", "cv_percent", "conc_cv_percent",
              "concentration", "dilution", "final_concentration", "ci_low", "ci_high", "ci_open", "status"});
  for (const TSampleResult& S : List) {
    // Under a non-Value policy, an out-of-range result hides its interval and open-side cells as
    // well as its concentrations.
    const bool Hide = Policy != TOutOfRangePolicy::Value && BelowOrAbove(S.Status);
    W.Text(S.Id);
    W.Text(WellListText(S.Wells));
    W.Number(S.Replicates);
    W.Number(S.Mean);
    W.Number(S.SD);
    W.Number(S.CV);
    W.Number(S.ConcCV);
    Concentration(W, S.Concentration, S.Status, Policy);
    W.Number(S.Dilution);
    Concentration(W, S.Final, S.Status, Policy);
    // An open bound has no value; the NaN makes Number leave its cell blank.
    W.Number(Hide || S.CILowOpen ? NaN : S.CILow);
    W.Number(Hide || S.CIHighOpen ? NaN : S.CIHigh);
    W.Text(Hide ? ""
           : S.CILowOpen && S.CIHighOpen ? "both"
           : S.CILowOpen                 ? "low"
           : S.CIHighOpen                ? "high"
                                         : "");
    W.Text(StatusName(S.Status));
    if (Controls) {
      W.Number(S.Nominal);
      W.Number(S.Recovery);
    }
    W.Next();
  }
}

void BlanksSheet(TSheetWriter& W, const TAssayResults& R)
{
  W.Header({"well", "text", "used", "response", "concentration", "note"});
  for (const TWellValue& V : R.Blanks.Wells) {
    W.Text(V.Well);
    W.Text(V.Text);
    W.Flag(V.Used);
    // An unused well's response is left blank, while its text and note still appear.
    W.Number(V.Used ? V.Response : NaN);
    W.Number(V.Concentration);
    W.Text(V.Note);
    W.Next();
  }
}

void FitSheet(TSheetWriter& W, const TAssayResults& R)
{
  const TCurveResult& C = R.Curve;
  W.Header({"parameter", "value", "se", "ci_low", "ci_high", "held"});
  for (const TParameter& P : C.Parameters) {
    W.Text(P.Name);
    W.Number(P.Value);
    // A held parameter was not estimated, so its SE and interval cells stay blank; "held" records
    // why.
    W.Number(P.Fixed ? NaN : P.SE);
    W.Number(P.Fixed ? NaN : P.Low);
    W.Number(P.Fixed ? NaN : P.High);
    W.Flag(P.Fixed);
    W.Next();
  }
  // An empty row separates the parameter table from the fit statistics below it.
  W.Next();
  const auto Statistic = [&](const char* Name, Float V) {
    W.Text(Name);
    W.Number(V);
    W.Next();
  };
  W.Text("model");
  W.Text(C.Model);
  W.Next();
  Statistic("fit_status", C.FitStatus);
  Statistic("points", C.Points);
  Statistic("degrees_of_freedom", C.DegreesOfFreedom);
  // Without statistics, residual_sd is left blank rather than written from whatever the field
  // holds.
  Statistic("residual_sd", C.HasStatistics ? C.ResidualSD : NaN);
  Statistic("r_squared", C.RSquared);
  Statistic("window_r_squared", C.WindowRSquared);
  W.Text("weighting");
  W.Text(C.Weighting);
  W.Next();
}

void VerdictSheet(TSheetWriter& W, const TAssayResults& R)
{
  W.Header({"rule", "passed", "detail"});
  for (const TRuleOutcome& O : R.Verdict.Rules) {
    W.Text(O.Rule);
    W.Flag(O.Passed);
    W.Text(O.Detail);
    W.Next();
  }
  // The overall result comes after the rules as a final row, both as a boolean and as PASS or
  // FAIL.
  W.Text("verdict");
  W.Flag(R.Verdict.Passed);
  W.Text(R.Verdict.Passed ? "PASS" : "FAIL");
  W.Next();
}

// A new workbook at Path with a bold format for headers; null with a
// message when the file cannot be made. The library says why it cannot write
// on standard error; a file that cannot be made is found before, with the
// message given here alone.
lxw_workbook* OpenWorkbook(const std::string& Path, lxw_format*& Bold, std::string& Error)
{
  // Opening in append mode creates the file if it is absent and does not truncate an existing one.
  // The temporary stream is closed at the end of the statement, before the library takes the path.
  lxw_workbook* Book = std::ofstream(Path, std::ios::binary | std::ios::app) ? workbook_new(Path.c_str()) : nullptr;
  if (!Book) {
    Error = Fill(Tr("Readers", "\"%1\" cannot be written."), {Path});
    return nullptr;
  }
  Bold = workbook_add_format(Book);
  format_set_bold(Bold);
  return Book;
}

// Writes the workbook out and frees it; false with a message.
bool CloseWorkbook(lxw_workbook* Book, const std::string& Path, std::string& Error)
{
  // Nothing reaches the file until this call, so errors in writing show up here.
  const lxw_error Result = workbook_close(Book);
  if (Result != LXW_NO_ERROR) {
    Error = Fill(Tr("Readers", "\"%1\" cannot be written: %2."), {Path, lxw_strerror(Result)});
    return false;
  }
  return true;
}

}  // namespace

// Writes seven sheets in a fixed order: Run, Standards, Samples, Controls, Blanks, Fit, Verdict.
// Samples and controls are written under the same out-of-range policy.
bool WriteResultsXlsx(const std::string& Path, const TAssayResults& R, TOutOfRangePolicy Policy, std::string& Error)
{
  lxw_format* Bold = nullptr;
  lxw_workbook* Book = OpenWorkbook(Path, Bold, Error);
  if (!Book)
    return false;
  TSheetWriter Run(Book, "Run", Bold), Standards(Book, "Standards", Bold), Samples(Book, "Samples", Bold),
      Controls(Book, "Controls", Bold), Blanks(Book, "Blanks", Bold), Fit(Book, "Fit", Bold),
      Verdict(Book, "Verdict", Bold);
  RunSheet(Run, R);
  StandardsSheet(Standards, R);
  SamplesSheet(Samples, R.Samples, false, Policy);
  SamplesSheet(Controls, R.Controls, true, Policy);
  BlanksSheet(Blanks, R);
  FitSheet(Fit, R);
  VerdictSheet(Verdict, R);
  return CloseWorkbook(Book, Path, Error);
}

// Row 0 is written bold as text. In later rows, a column flagged in Numeric is written as a number
// only when its whole text parses, otherwise left blank; for example "1.5" is written and "1.5 mg"
// is not. Other columns are text, and empty texts are skipped.
bool WriteTableXlsx(const std::string& Path, const std::string& SheetName,
                    const std::vector<std::vector<std::string>>& Rows, const std::vector<bool>& Numeric,
                    std::string& Error)
{
  lxw_format* Bold = nullptr;
  lxw_workbook* Book = OpenWorkbook(Path, Bold, Error);
  if (!Book)
    return false;
  lxw_worksheet* Sheet = workbook_add_worksheet(Book, SheetName.c_str());
  for (std::size_t R = 0; R < Rows.size(); ++R)
    for (std::size_t C = 0; C < Rows[R].size(); ++C) {
      const std::string& T = Rows[R][C];
      const auto Row = static_cast<lxw_row_t>(R);
      const auto Column = static_cast<lxw_col_t>(C);
      if (R == 0) {
        worksheet_write_string(Sheet, Row, Column, T.c_str(), Bold);
      } else if (C < Numeric.size() && Numeric[C]) {
        double V = 0.0;
        // std::from_chars reads only the plain C locale form of a number, without leading spaces
        // or a plus sign.
        const auto [End, Code] = std::from_chars(T.data(), T.data() + T.size(), V);
        if (!T.empty() && Code == std::errc() && End == T.data() + T.size())
          worksheet_write_number(Sheet, Row, Column, V, nullptr);
      } else if (!T.empty()) {
        worksheet_write_string(Sheet, Row, Column, T.c_str(), nullptr);
      }
    }
  return CloseWorkbook(Book, Path, Error);
}

}  // namespace Titrelle
