// Reader files: the text's encoding, the format, and a plate's values from
// the read chosen less a reference read.
#include "assay/ReaderFiles.h"

#include <algorithm>

#include "assay/ReaderFormats.h"
#include "assay/Xlsx.h"
#include "workbench/MainUnit.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

// One row per reader format: the enum value, the exact name that ParseReaderFormat matches and
// ReaderFormatName returns, and a description that is translated when ReaderFormatText asks for
// it.
struct TFormatInfo {
  TReaderFormat Format;
  const char* Name;
  const char* Text;  // reads after "a"
};

// The table's order is the order ReaderFormatNames lists. Each of the eight enum values has one
// row, so Info's fallback to the first row is not reached for these values.
const TFormatInfo FormatInfos[] = {
    {TReaderFormat::Plain, "plain", QT_TRANSLATE_NOOP("Readers", "plain block of values")},
    {TReaderFormat::KeyValue, "keyvalue",
     QT_TRANSLATE_NOOP("Readers", "key-value export with Layout and Results matrices")},
    {TReaderFormat::Blocks, "blocks",
     QT_TRANSLATE_NOOP("Readers", "block export (##BLOCKS, Plate: blocks ending in ~End)")},
    {TReaderFormat::SectionCsv, "section-csv",
     QT_TRANSLATE_NOOP("Readers", "section CSV (Raw Data sections over column numbers)")},
    {TReaderFormat::MultiCsv, "multi-csv",
     QT_TRANSLATE_NOOP("Readers", "multi-section CSV (Plate information, Results for ...)")},
    {TReaderFormat::XlsxMatrix, "xlsx-matrix",
     QT_TRANSLATE_NOOP("Readers", "workbook (.xlsx) with plate matrices under \"<>\"")},
    {TReaderFormat::XlsxList, "xlsx-list", QT_TRANSLATE_NOOP("Readers", "workbook (.xlsx) with one well a row")},
    {TReaderFormat::Long, "long", QT_TRANSLATE_NOOP("Readers", "long table with one well a row")},
};

// Linear search over the table; a format without a row falls back to the first row, the plain
// block.
const TFormatInfo& Info(TReaderFormat F)
{
  for (const TFormatInfo& I : FormatInfos)
    if (I.Format == F)
      return I;
  return FormatInfos[0];
}

// Lowers ASCII letters only; bytes of multi-byte UTF-8 characters pass through unchanged.
std::string Lower(std::string S)
{
  for (char& C : S)
    if (C >= 'A' && C <= 'Z')
      C = static_cast<char>(C - 'A' + 'a');
  return S;
}

// Drops bytes up to 32 (spaces and control characters) at both ends; the unsigned cast keeps bytes
// of 128 and above as text. Example: "  450 nm\r" gives "450 nm".
std::string Trim(const std::string& S)
{
  std::size_t A = 0, B = S.size();
  while (A < B && static_cast<unsigned char>(S[A]) <= 32)
    ++A;
  while (B > A && static_cast<unsigned char>(S[B - 1]) <= 32)
    --B;
  return S.substr(A, B - A);
}

// Encodes one code point as one to four UTF-8 bytes. Example: U+00E9 is below 0x800, so it becomes
// 0xC0|(0xE9>>6) = 0xC3 and then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& Out, unsigned Code)
{
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Code >> 18));
    Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

// UTF-16 from byte From of Bytes into UTF-8; a surrogate without its pair
// becomes U+FFFD. False when a last byte is left over, with Text holding
// what came before it.
bool FromUtf16(const std::string& Bytes, std::size_t From, bool Little, std::string& Text)
{
  Text.clear();
  Text.reserve(Bytes.size() - From);
  // Joins two bytes into one 16-bit unit in the chosen byte order. Example: the bytes 0x41 0x00
  // give 0x0041 when Little and 0x4100 when not.
  const auto Unit = [&](std::size_t I) {
    const unsigned A = static_cast<unsigned char>(Bytes[I]), B = static_cast<unsigned char>(Bytes[I + 1]);
    return Little ? A | (B << 8) : (A << 8) | B;
  };
  std::size_t I = From;
  for (; I + 1 < Bytes.size(); I += 2) {
    const unsigned U = Unit(I);
    // A high surrogate is paired only when a whole second unit follows it.
    if (U >= 0xD800 && U < 0xDC00 && I + 3 < Bytes.size()) {
      const unsigned V = Unit(I + 2);
      if (V >= 0xDC00 && V < 0xE000) {
        // Example: 0xD83D with 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(Text, 0x10000 + ((U - 0xD800) << 10) + (V - 0xDC00));
        I += 2;
        continue;
      }
    }
    // A lone high or low surrogate becomes U+FFFD, so the output is always valid UTF-8.
    AppendUtf8(Text, U >= 0xD800 && U < 0xE000 ? 0xFFFD : U);
  }
  return I == Bytes.size();
}

// Text without a byte order mark is UTF-16 when most characters have a zero
// byte on one side (ASCII text, as readers write it) and none on the other.
bool Utf16WithoutMark(const std::string& Bytes, bool& Little)
{
  // Fewer than four bytes give too little evidence to count, and an odd length cannot be whole
  // UTF-16.
  if (Bytes.size() < 4 || Bytes.size() % 2 != 0)
    return false;
  std::size_t Even = 0, Odd = 0;
  for (std::size_t I = 0; I < Bytes.size(); ++I)
    if (Bytes[I] == '\0')
      ++(I % 2 == 0 ? Even : Odd);
  const std::size_t Half = Bytes.size() / 2;
  // At least 70% of the odd positions must hold a zero byte and no even position may. Example: 100
  // bytes give Half = 50, so 35 zeros at odd positions pass (350 >= 350). ASCII "A" in
  // little-endian order is 0x41 0x00, which puts the zero at the odd position.
  if (Odd * 10 >= Half * 7 && Even == 0) {
    Little = true;
    return true;
  }
  if (Even * 10 >= Half * 7 && Odd == 0) {
    Little = false;
    return true;
  }
  return false;
}

void LineAndColumnAtEnd(const std::string& Text, int& Line, int& Column)
{
  Line = 1;
  Column = 1;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\n' || (Text[I] == '\r' && (I + 1 >= Text.size() || Text[I + 1] != '\n'))) {
      ++Line;
      Column = 1;
    } else if (Text[I] != '\r' && (static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80) {
      ++Column;
    }
  }
}

std::string Stopped(TReaderFormat Format, const TReadStop& Stop, const std::string& Sheet)
{
  const std::string Line = std::to_string(Stop.Line), Column = std::to_string(Stop.Column);
  // Stop holds 1-based line and column numbers; CellReference is given them less one. For a
  // workbook, the line is the sheet row.
  const std::string Where =
      Sheet.empty() ? Fill(Tr("Readers", "line %1, column %2"), {Line, Column})
                    : Fill(Tr("Readers", "line %1, column %2 (cell %3 of the sheet \"%4\")"),
                           {Line, Column, CellReference(Stop.Line - 1, Stop.Column - 1), Sheet});
  return Fill(Tr("Readers", "the file was taken for a %1 (format \"%2\"); reading stopped at %3: %4"),
              {ReaderFormatText(Format), ReaderFormatName(Format), Where, Stop.Text});
}

// The text read as a bare block of values, as ReadPlate takes it.
bool ReadPlainText(const std::string& Text, bool Detected, TReaderFile& F, std::string& Error)
{
  TPlate Plate;
  // ReadPlate parses the whole text as one block. On failure, its message is wrapped so that it
  // says which format was assumed.
  const TReadOutcome O = ReadPlate(Text, Plate);
  if (!O.Ok) {
    // When the format was detected, the message adds that plain was the fallback because no other
    // format's marks were found.
    Error = Fill(Detected ? Tr("Readers", "the file was taken for a %1 (format \"plain\"), as it shows none of the "
                                          "other formats' marks; %2")
                          : Tr("Readers", "the file was taken for a %1 (format \"plain\"); %2"),
                 {ReaderFormatText(TReaderFormat::Plain), O.Error});
    return false;
  }
  // A plain file becomes one plate holding one unnamed read. FindRead relies on that empty name to
  // refuse any read name.
  TReaderPlate P;
  TReaderRead R;
  R.Rows = Plate.Rows;
  R.Columns = Plate.Columns;
  for (const TWell& W : Plate.Wells)
    R.Cells.push_back(W.Text);
  // Keeping the original text lets PlateValues pass the block on as written, without rebuilding it
  // from the cells.
  R.Text = Text;
  P.Reads.push_back(std::move(R));
  F.Plates.push_back(std::move(P));
  return true;
}

bool ReadWorkbook(const std::string& Bytes, const TReaderOptions& Options, TReaderFile& F, std::string& Error)
{
  TXlsxSheet Sheet;
  std::vector<std::string> Names;
  std::string Problem;
  // Names receives every sheet name; it is used here only to count the sheets for the note at the
  // end.
  if (!ReadXlsxSheet(Bytes, Options.Sheet, Sheet, Names, Problem)) {
    Error = Fill(Tr("Readers", "the file was taken for a workbook (.xlsx); %1"), {Problem});
    return false;
  }
  const std::vector<TTextRow> Rows = SheetRows(Sheet);
  F.Encoding = "xlsx";
  // A forced format is used as given. Otherwise a matrix sheet is checked before a well list.
  // Plain marks a sheet that matches neither, because ReadReaderFile never sends a forced Plain
  // here for a zip file.
  F.Format = Options.Forced                ? Options.Format
             : LooksLikeMatrixSheet(Rows) ? TReaderFormat::XlsxMatrix
             : LooksLikeWellList(Rows)    ? TReaderFormat::XlsxList
                                          : TReaderFormat::Plain;
  if (F.Format == TReaderFormat::Plain) {
    Error = Fill(Tr("Readers", "the file is a workbook (.xlsx), and its sheet \"%1\" holds neither a plate matrix "
                               "(\"<>\" above the column numbers 1, 2, ... and rows A, B, ...) nor a list of wells (a "
                               "header with a \"Well\" or \"Well positions\" column)."),
                 {Sheet.Name});
    return false;
  }
  TReadStop Stop;
  // Only XlsxList reaches the second branch, since Plain has already returned.
  const bool Read = F.Format == TReaderFormat::XlsxMatrix ? ReadMatrixSheet(Rows, F.Plates, Stop)
                                                          : ReadWellList(Rows, F.Plates, F.Notes, Stop);
  if (!Read) {
    // The sheet name makes Stopped add the cell reference to the position.
    Error = Stopped(F.Format, Stop, Sheet.Name);
    return false;
  }
  // A note is added only when the workbook has more than one sheet, because only then could
  // another sheet have been meant.
  if (Names.size() > 1)
    F.Notes.push_back(Fill(Tr("Readers", "The sheet \"%1\" of the workbook's %2 sheets was read."),
                           {Sheet.Name, std::to_string(Names.size())}));
  return true;
}

bool ReadText(const std::string& Bytes, const TReaderOptions& Options, TReaderFile& F, std::string& Error)
{
  std::string Text;
  // DecodeReaderText sets F.Encoding here, which the next line checks.
  if (!DecodeReaderText(Bytes, Text, F.Encoding, Error))
    return false;
  if (F.Encoding == "Windows-1252")
    F.Notes.push_back(Tr("Readers", "The file is not UTF-8 text; it was read as Windows-1252 (Latin-1)."));
  // The tab split serves the block and key-value tests and readers.
  const std::vector<TTextRow> Tabs = SplitRows(Text, '\t');
  // The section formats use the separator that appears before a "1" or "01" column header, with a
  // comma as the default.
  const std::vector<TTextRow> Sections = SplitRows(Text, ColumnHeaderSeparator(Text));
  // The key-value export is tab separated; some write it with commas.
  std::vector<TTextRow> Commas;
  const bool KeyValueTabs = LooksLikeKeyValue(Tabs);
  // The comma split is made only when the tab split fails the key-value test.
  if (!KeyValueTabs)
    Commas = SplitRows(Text, ',');
  const bool KeyValueCommas = !KeyValueTabs && LooksLikeKeyValue(Commas);
  // Commas are chosen only when tabs failed and commas passed; in every other case the tab rows
  // are used.
  const std::vector<TTextRow>& KeyValueRows = KeyValueCommas ? Commas : Tabs;
  std::vector<TTextRow> List;
  // Detected is false when forced, and it only changes the wording of the plain error.
  bool Detected = !Options.Forced;
  // The detection order matters: blocks, then key-value, multi-CSV, section CSV, and finally a
  // long list tried with tab, semicolon and comma in that order. The first test that passes
  // decides the format.
  if (Options.Forced) {
    F.Format = Options.Format;
  } else if (LooksLikeBlocks(Tabs)) {
    F.Format = TReaderFormat::Blocks;
  } else if (KeyValueTabs || KeyValueCommas) {
    F.Format = TReaderFormat::KeyValue;
  } else if (LooksLikeMultiCsv(Sections)) {
    F.Format = TReaderFormat::MultiCsv;
  } else if (LooksLikeSectionCsv(Sections)) {
    F.Format = TReaderFormat::SectionCsv;
  } else {
    F.Format = TReaderFormat::Plain;
    for (char Separator : {'\t', ';', ','})
      if (List = SplitRows(Text, Separator); LooksLikeWellList(List)) {
        F.Format = TReaderFormat::Long;
        break;
      }
  }
  // List is empty here only when Long was forced, because detection fills List before choosing
  // Long.
  if (F.Format == TReaderFormat::Long && List.empty()) {
    // Forced: the separator of the first line that names a well column, or
    // of the first line.
    char Separator = LineSeparator(Text.substr(0, Text.find_first_of("\r\n")));
    // There is no break, so when several splits pass, the last one in the order tab, semicolon,
    // comma is kept.
    for (char S : {'\t', ';', ','})
      if (std::vector<TTextRow> Rows = SplitRows(Text, S); LooksLikeWellList(Rows))
        Separator = S;
    List = SplitRows(Text, Separator);
  }
  TReadStop Stop;
  bool Read = true;
  switch (F.Format) {
  // Plain returns at once, because ReadPlainText fills F and writes its own message.
  case TReaderFormat::Plain: return ReadPlainText(Text, Detected, F, Error);
  case TReaderFormat::KeyValue: Read = ReadKeyValue(KeyValueRows, F.Plates, Stop); break;
  case TReaderFormat::Blocks: Read = ReadBlocks(Tabs, F.Plates, F.Notes, Stop); break;
  case TReaderFormat::SectionCsv: Read = ReadSectionCsv(Sections, F.Plates, Stop); break;
  case TReaderFormat::MultiCsv: Read = ReadMultiCsv(Sections, F.Plates, Stop); break;
  case TReaderFormat::Long: Read = ReadWellList(List, F.Plates, F.Notes, Stop); break;
  case TReaderFormat::XlsxMatrix:
  case TReaderFormat::XlsxList: break;  // not text; ReadReaderFile sends these to ReadWorkbook
  }
  if (!Read) {
    Error = Stopped(F.Format, Stop, "");
    return false;
  }
  return true;
}

// Only these two formats are read from a zip workbook; every other format is read from text.
bool IsWorkbookFormat(TReaderFormat F) { return F == TReaderFormat::XlsxMatrix || F == TReaderFormat::XlsxList; }

}  // namespace

std::string ReaderFormatName(TReaderFormat Format) { return Info(Format).Name; }

std::string ReaderFormatText(TReaderFormat Format) { return Tr("Readers", Info(Format).Text); }

// The match is exact and case-sensitive. On failure, Format is left untouched.
bool ParseReaderFormat(const std::string& Name, TReaderFormat& Format)
{
  for (const TFormatInfo& I : FormatInfos)
    if (Name == I.Name) {
      Format = I.Format;
      return true;
    }
  return false;
}

std::string ReaderFormatTextOf(const std::string& Name)
{
  TReaderFormat F;
  return ParseReaderFormat(Name, F) ? ReaderFormatText(F) : std::string();
}

// Example: "plain, keyvalue, blocks, section-csv, ..." in table order.
std::string ReaderFormatNames()
{
  std::string Names;
  for (const TFormatInfo& I : FormatInfos)
    Names += (Names.empty() ? "" : ", ") + std::string(I.Name);
  return Names;
}

bool DecodeReaderText(const std::string& Bytes, std::string& Text, std::string& Encoding, std::string& Error)
{
  // Little starts true for the FF FE mark; the FE FF branch and Utf16WithoutMark overwrite it.
  bool Little = true;
  std::size_t From = 0;
  // rfind(prefix, 0) == 0 is a starts-with test: the little-endian byte order mark is checked
  // first, then the big-endian one, then the zero-byte rule, and UTF-8 comes last.
  if (Bytes.rfind("\xFF\xFE", 0) == 0) {
    From = 2;
    Encoding = "UTF-16LE with BOM";
  } else if (Bytes.rfind("\xFE\xFF", 0) == 0) {
    From = 2;
    Little = false;
    Encoding = "UTF-16BE with BOM";
  } else if (Utf16WithoutMark(Bytes, Little)) {
    Encoding = Little ? "UTF-16LE" : "UTF-16BE";
  } else {
    // A UTF-8 byte order mark is stripped before recoding, so it never reaches the format tests.
    const bool Mark = Bytes.rfind("\xEF\xBB\xBF", 0) == 0;
    Text = Mark ? Bytes.substr(3) : Bytes;
    // A true result from RecodeToUtf8 is reported as Windows-1252, and ReadText then adds a note
    // about it.
    Encoding = RecodeToUtf8(Text) ? "Windows-1252" : Mark ? "UTF-8 with BOM" : "UTF-8";
    return true;
  }
  // On failure, Text holds what was decoded before the odd byte, so its end marks where the text
  // broke off.
  if (!FromUtf16(Bytes, From, Little, Text)) {
    int Line = 0, Column = 0;
    LineAndColumnAtEnd(Text, Line, Column);
    Error = Fill(Tr("Readers", "the file was taken for %1 text; reading stopped at line %2, column %3: its last "
                               "character is cut off (the text has an odd number of bytes)."),
                 {Encoding, std::to_string(Line), std::to_string(Column)});
    return false;
  }
  return true;
}

bool ReadReaderFile(const std::string& Bytes, const TReaderOptions& Options, TReaderFile& File, std::string& Error)
{
  // The limit is MaxReaderFileBytes, 64 MB; the message gives it as 64.
  if (Bytes.size() > MaxReaderFileBytes) {
    Error = Fill(Tr("Readers", "the file has %1 bytes; a reader's export has far fewer (at most %2 MB are read)."),
                 {std::to_string(Bytes.size()), std::to_string(MaxReaderFileBytes / (1024 * 1024))});
    return false;
  }
  // These four bytes start an OLE compound document, such as an .xls workbook.
  if (Bytes.rfind("\xD0\xCF\x11\xE0", 0) == 0) {
    Error = Tr("Readers", "the file is an Excel 97-2003 workbook (.xls) or another compound document, which is not "
                          "read; save it as an Excel workbook (.xlsx) or as text.");
    return false;
  }
  // Work is done in a local F, and File is assigned only at the end, so File stays unchanged on
  // any failure.
  TReaderFile F;
  const bool Workbook = LooksLikeZip(Bytes);
  // A zip cannot be read as text, so forcing a text format on one fails here with advice.
  if (Options.Forced && Workbook && !IsWorkbookFormat(Options.Format)) {
    Error = Fill(Tr("Readers", "the file is a workbook (.xlsx) and cannot be read as a %1 (format \"%2\"); choose "
                               "xlsx-matrix or xlsx-list."),
                 {ReaderFormatText(Options.Format), ReaderFormatName(Options.Format)});
    return false;
  }
  // A forced workbook format sends even non-zip bytes to ReadWorkbook, where the xlsx reader
  // reports the problem.
  if (Workbook || (Options.Forced && IsWorkbookFormat(Options.Format))) {
    if (!ReadWorkbook(Bytes, Options, F, Error))
      return false;
  } else if (!ReadText(Bytes, Options, F, Error)) {
    return false;
  }
  // A format reader can succeed and still yield no plate; this is checked after every path.
  if (F.Plates.empty()) {
    Error = Fill(Tr("Readers", "the file was taken for a %1 and holds no plate."), {ReaderFormatText(F.Format)});
    return false;
  }
  if (F.Plates.size() > static_cast<std::size_t>(MaxReaderPlates)) {
    Error = Fill(Tr("Readers", "the file holds %1 plates; at most %2 are read."),
                 {std::to_string(F.Plates.size()), std::to_string(MaxReaderPlates)});
    return false;
  }
  File = std::move(F);
  return true;
}

std::string PlateSourceText(const TPlateSource& S)
{
  // An empty Format marks values that were pasted or typed.
  if (S.Format.empty())
    return "";
  std::string T = ReaderFormatTextOf(S.Format);
  std::string Detail;
  if (!S.Plate.empty())
    Detail += Fill(Tr("Readers", "plate %1"), {S.Plate});
  if (!S.Read.empty())
    Detail += (Detail.empty() ? "" : ", ") + Fill(Tr("Readers", "read %1"), {S.Read});
  // This has no separator of its own; it reads on from the read name, as in "read 450 less
  // reference 630".
  if (!S.Reference.empty())
    Detail += Fill(Tr("Readers", " less reference %1"), {S.Reference});
  return Detail.empty() ? T : T + "; " + Detail;
}

std::string ReadLabel(const TReaderRead& R)
{
  // Example: Name "450" with Wavelength "450" stays "450", while "Label1" with "450" becomes
  // "Label1 (450 nm)".
  return R.Wavelength.empty() || R.Name.find(R.Wavelength) != std::string::npos ? R.Name
                                                                                : R.Name + " (" + R.Wavelength + " nm)";
}

int FindRead(const TReaderPlate& Plate, const std::string& Name, std::string& Error)
{
  const std::string Wanted = Trim(Name);
  // A plain block has a single read with an empty name, so no name can pick it.
  if (Plate.Reads.size() == 1 && Plate.Reads[0].Name.empty()) {
    Error = Fill(Tr("Readers", "the file holds one block of values and no reads by name; \"%1\" names none."),
                 {Wanted});
    return -1;
  }
  // A name match (ASCII case aside) comes first, and the first match wins, even when a wavelength
  // would also match.
  for (std::size_t I = 0; I < Plate.Reads.size(); ++I)
    if (Lower(Plate.Reads[I].Name) == Lower(Wanted))
      return static_cast<int>(I);
  // By wavelength, with or without its unit ("450", "450 nm").
  std::string Number = Lower(Wanted);
  // Example: "450 nm" becomes "450 " and is trimmed to "450". "nm" alone is kept, because of the
  // size test.
  if (Number.size() > 2 && Number.compare(Number.size() - 2, 2, "nm") == 0)
    Number = Trim(Number.substr(0, Number.size() - 2));
  // A wavelength counts only when exactly one read has it; zero or several matches fail with
  // different messages.
  int Found = -1, Count = 0;
  for (std::size_t I = 0; I < Plate.Reads.size(); ++I)
    if (!Plate.Reads[I].Wavelength.empty() && Plate.Reads[I].Wavelength == Number) {
      Found = static_cast<int>(I);
      ++Count;
    }
  if (Count == 1)
    return Found;
  std::string List;
  for (const TReaderRead& R : Plate.Reads)
    List += (List.empty() ? "\"" : ", \"") + R.Name + "\"" +
            (ReadLabel(R) == R.Name ? "" : " (" + R.Wavelength + " nm)");
  // Plate.Name is passed as %1 even to the texts without it, so that %2, %3 and %4 keep the same
  // meaning in both versions.
  if (Count == 0)
    Error = Plate.Name.empty()
                ? Fill(Tr("Readers", "the plate has no read \"%2\"; its reads are %3."), {Plate.Name, Wanted, List})
                : Fill(Tr("Readers", "the plate \"%1\" has no read \"%2\"; its reads are %3."),
                       {Plate.Name, Wanted, List});
  else
    Error = Plate.Name.empty()
                ? Fill(Tr("Readers", "the plate has %4 reads at %2 nm; name one; its reads are %3."),
                       {Plate.Name, Wanted, List, std::to_string(Count)})
                : Fill(Tr("Readers", "the plate \"%1\" has %4 reads at %2 nm; name one; its reads are %3."),
                       {Plate.Name, Wanted, List, std::to_string(Count)});
  return -1;
}

// Builds a tab-separated block: a header row of column numbers and then one line per row, starting
// with its label. Cells must hold Rows x Columns entries, row by row. Example: a 2 x 3 read gives
// "\t1\t2\t3\n" and then two rows.
std::string ReadBlockText(const TReaderRead& Read)
{
  std::string Block;
  for (int C = 0; C < Read.Columns; ++C)
    Block += "\t" + std::to_string(C + 1);
  Block += "\n";
  for (int R = 0; R < Read.Rows; ++R) {
    // The row label is the row's column-0 well name without its last character.
    Block += WellName(R, 0).substr(0, WellName(R, 0).size() - 1);
    for (int C = 0; C < Read.Columns; ++C)
      Block += "\t" + Read.Cells[static_cast<std::size_t>(R * Read.Columns + C)];
    Block += "\n";
  }
  return Block;
}

namespace {

// A read's decimal mark: a comma when some cell has one and none a point.
bool CommaDecimals(const TReaderRead& Read)
{
  bool Comma = false;
  for (const std::string& C : Read.Cells) {
    // One point in any cell settles the read as point-decimal, whatever commas other cells hold.
    if (C.find('.') != std::string::npos)
      return false;
    Comma = Comma || C.find(',') != std::string::npos;
  }
  return Comma;
}

// Text is taken by value, so the comma swap does not touch the read's cell. An empty text is never
// a number.
bool CellValue(std::string Text, bool Comma, Float& Value)
{
  if (Comma)
    std::replace(Text.begin(), Text.end(), ',', '.');
  return !Text.empty() && ParseNumber(Text, Value);
}

// Read less Reference well by well; a well without a number in either keeps
// that cell's text. Missing lists the wells whose reference is empty.
std::string Subtracted(const TReaderRead& Read, const TReaderRead& Reference, std::string& Missing, int& MissingCount)
{
  // The copy keeps the shape and name; only the cells are overwritten below.
  TReaderRead Out = Read;
  // Each read gets its own decimal mark, so "0,5" in one read and "0.3" in the other both parse.
  const bool CommaRead = CommaDecimals(Read), CommaReference = CommaDecimals(Reference);
  for (std::size_t I = 0; I < Out.Cells.size(); ++I) {
    Float X = 0.0, Y = 0.0;
    // A read cell with no number keeps its own text, such as a word or an empty cell.
    if (!CellValue(Read.Cells[I], CommaRead, X))
      continue;
    // When the reference holds no number, the well takes the reference's text. Only an empty
    // reference is counted as missing.
    if (!CellValue(Reference.Cells[I], CommaReference, Y)) {
      Out.Cells[I] = Reference.Cells[I];
      if (Reference.Cells[I].empty()) {
        ++MissingCount;
        // Example: with 12 columns, index 13 is row 1, column 1.
        const int R = static_cast<int>(I) / Read.Columns, C = static_cast<int>(I) % Read.Columns;
        Missing += (Missing.empty() ? "" : ", ") + WellName(R, C);
      }
      continue;
    }
    // Example: 0.812 less 0.045 is written as 0.767, in the form RecordNumberText gives.
    Out.Cells[I] = RecordNumberText(X - Y);
  }
  // The block is always rebuilt from the cells, never taken from Read.Text.
  return ReadBlockText(Out);
}

}  // namespace

bool PlateValues(const TReaderFile& File, std::size_t Index, const std::string& Read, const std::string& Reference,
                 TPlateValues& Values, std::string& Error)
{
  // Index is 0-based, while the message counts plates from 1.
  if (Index >= File.Plates.size()) {
    Error = Fill(File.Plates.size() == 1 ? Tr("Readers", "the file holds %1 plate; there is no plate %2.")
                                         : Tr("Readers", "the file holds %1 plates; there is no plate %2."),
                 {std::to_string(File.Plates.size()), std::to_string(Index + 1)});
    return false;
  }
  const TReaderPlate& P = File.Plates[Index];
  if (P.Reads.empty()) {
    Error = Fill(Tr("Readers", "the plate \"%1\" holds no read."), {P.Name});
    return false;
  }
  // An empty Read takes the first read; FindRead writes Error when it returns -1.
  const int R = Read.empty() ? 0 : FindRead(P, Read, Error);
  if (R < 0)
    return false;
  // -1 means no reference. FindRead may overwrite Error here, which is fine because the read was
  // already found.
  const int Ref = Reference.empty() ? -1 : FindRead(P, Reference, Error);
  if (!Reference.empty() && Ref < 0) {
    Error = Fill(Tr("Readers", "reference: %1"), {Error});
    return false;
  }
  const TReaderRead& Chosen = P.Reads[static_cast<std::size_t>(R)];
  TPlateValues V;
  // The reference name is filled in only when a subtraction is made.
  V.Source = {ReaderFormatName(File.Format), P.Name, Chosen.Name, ""};
  V.LayoutText = P.LayoutText;
  V.StandardsText = P.StandardsText;
  // The note is added only when no read was named and there was a choice to make.
  if (Read.empty() && P.Reads.size() > 1) {
    std::string Names;
    for (const TReaderRead& X : P.Reads)
      Names += (Names.empty() ? "" : ", ") + X.Name;
    V.Notes.push_back(
        Fill(P.Name.empty() ? Tr("Readers", "The plate holds %2 reads (%3); the first, %4, was taken.")
                            : Tr("Readers", "The plate \"%1\" holds %2 reads (%3); the first, %4, was taken."),
             {P.Name, std::to_string(P.Reads.size()), Names, Chosen.Name}));
  }
  if (Ref < 0) {
    // A plain read passes on its original text; any other read is rebuilt from its cells.
    V.Block = Chosen.Text.empty() ? ReadBlockText(Chosen) : Chosen.Text;
  } else {
    const TReaderRead& Minus = P.Reads[static_cast<std::size_t>(Ref)];
    // Two different names can pick one read, such as "450" and "450 nm", so this is checked after
    // both lookups.
    if (Ref == R) {
      Error = Fill(Tr("Readers", "the read \"%1\" cannot be its own reference."), {Chosen.Name});
      return false;
    }
    // Equal shapes keep Subtracted's index-by-index pairing within both cell lists.
    if (Minus.Rows != Chosen.Rows || Minus.Columns != Chosen.Columns) {
      Error = Fill(Tr("Readers", "the read \"%1\" has %2 x %3 wells and its reference \"%4\" %5 x %6."),
                   {Chosen.Name, std::to_string(Chosen.Rows), std::to_string(Chosen.Columns), Minus.Name,
                    std::to_string(Minus.Rows), std::to_string(Minus.Columns)});
      return false;
    }
    std::string Missing;
    int Count = 0;
    V.Block = Subtracted(Chosen, Minus, Missing, Count);
    V.Source.Reference = Minus.Name;
    if (Count > 0)
      V.Notes.push_back(Fill(Count == 1 ? Tr("Readers", "%1 well has a value of the read %2 but none of the "
                                                        "reference %3 and holds no number: %4.")
                                        : Tr("Readers", "%1 wells have a value of the read %2 but none of the "
                                                        "reference %3 and hold no number: %4."),
                             {std::to_string(Count), Chosen.Name, Minus.Name, Missing}));
  }
  Values = std::move(V);
  return true;
}

}  // namespace Titrelle
