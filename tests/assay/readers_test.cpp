// Reader files as plate readers' software writes them: the format found,
// every plate, read and well as the file holds it, a read less its
// reference analysed as the example plate it was built from, and broken
// files that say where reading stopped. The fixtures and what they should
// give are written by data/readers/make_readers.py.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AssayTestSupport.h"
#include "TestData.h"
#include "assay/Export.h"
#include "assay/ReaderFiles.h"
#include "assay/Session.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

// Ends in a slash so that fixture names, including "expected-wells.csv" and "expected-errors.csv",
// are appended to it directly.
const std::string Readers = std::string(TITRELLE_ASSAY_DATA_DIR) + "/readers/";

// A fixture read as the program reads it; fails the test with the message
// when it cannot be read.
TReaderFile ReadFixture(const std::string& Name, const std::string& Sheet = "")
{
  // Default options read the first sheet of a workbook; an empty Sheet argument keeps that, and a
  // name picks that sheet instead.
  TReaderOptions O;
  O.Sheet = Sheet;
  TReaderFile F;
  std::string Error;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
  // void; on failure the caller gets whatever ReadReaderFile left in F, so callers check that
  // plates exist before indexing them.
  EXPECT_TRUE(ReadReaderFile(Testing::ReadText(Readers + Name), O, F, Error)) << Name << ": " << Error;
  return F;
}

// Returns a pointer into F.Plates, valid only while F lives unchanged; the first plate with that
// name wins, and null means none has it.
const TReaderPlate* PlateNamed(const TReaderFile& F, const std::string& Name)
{
  for (const TReaderPlate& P : F.Plates)
    if (P.Name == Name)
      return &P;
  return nullptr;
}

// Same search over a plate's reads: the first match by exact name, or null.
const TReaderRead* ReadNamed(const TReaderPlate& P, const std::string& Name)
{
  for (const TReaderRead& R : P.Reads)
    if (R.Name == Name)
      return &R;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Format, encoding, plates and reads of each fixture.

struct TFileCase {
  // Fixture name under the readers directory.
  const char* File;
  // Format the reader is expected to detect on its own, compared through ReaderFormatName so a
  // failure prints a readable name.
  TReaderFormat Format;
  // Encoding as ReadReaderFile reports it in F.Encoding, e.g. "UTF-16LE with BOM" or "xlsx" for
  // workbooks.
  const char* Encoding;
  // Plate names in order, and the reads of the first plate with their wavelengths.
  std::vector<std::string> Plates;
  // Pairs of read name and wavelength; the wavelength is empty where the file gives none, as for
  // "[Concentration]" or the plain block's single unnamed read.
  std::vector<std::pair<std::string, std::string>> Reads;
};

// gtest calls this to print a parameter in failure messages, so a failing case shows its file name
// instead of the struct's bytes.
void PrintTo(const TFileCase& C, std::ostream* Os) { *Os << C.File; }

// Value-parameterized suite: each TFileCase below becomes its own test.
class ReaderFileTest : public testing::TestWithParam<TFileCase> {};

// For every fixture, detection, decoding, plate names and the first plate's reads are checked
// together.
TEST_P(ReaderFileTest, FindsFormatEncodingPlatesAndReads)
{
  const TFileCase& C = GetParam();
  const TReaderFile F = ReadFixture(C.File);
  EXPECT_EQ(ReaderFormatName(F.Format), ReaderFormatName(C.Format));
  EXPECT_EQ(F.Encoding, C.Encoding);
  std::vector<std::string> Plates;
  for (const TReaderPlate& P : F.Plates)
    Plates.push_back(P.Name);
  EXPECT_EQ(Plates, C.Plates);
  // ASSERT here because the loop below indexes the first plate.
  ASSERT_FALSE(F.Plates.empty());
  std::vector<std::pair<std::string, std::string>> Reads;
  for (const TReaderRead& R : F.Plates[0].Reads) {
    Reads.emplace_back(R.Name, R.Wavelength);
    // Cells hold one text per well, row after row, so their count must be rows times columns;
    // every read of every fixture is a full plate of 8 rows and 12 columns, 96 cells.
    EXPECT_EQ(R.Cells.size(), static_cast<std::size_t>(R.Rows * R.Columns)) << R.Name;
    EXPECT_EQ(R.Rows, 8) << R.Name;
    EXPECT_EQ(R.Columns, 12) << R.Name;
  }
  EXPECT_EQ(Reads, C.Reads);
}

// One case per fixture file; the plain UTF-16BE file has a single plate and a single read, both
// with empty names.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReaderFileTest,
    testing::Values(
        TFileCase{"keyvalue.txt", TReaderFormat::KeyValue, "UTF-8", {"Plate 1", "Plate 2"},
                  {{"450", "450"}, {"630", "630"}, {"[Concentration]", ""}}},
        TFileCase{"blocks.txt", TReaderFormat::Blocks, "UTF-16LE with BOM", {"Plate01", "Plate02"},
                  {{"450", "450"}, {"650", "650"}}},
        TFileCase{"section.csv", TReaderFormat::SectionCsv, "UTF-8 with BOM", {"IL6-001", "IL6-002"},
                  {{"450", "450"}, {"620", "620"}}},
        TFileCase{"multi.csv", TReaderFormat::MultiCsv, "UTF-8", {"Plate 1", "Plate 2"},
                  {{"A450(1) - channel 1 (A)", "450"}, {"A630(1) - channel 1 (A)", "630"}}},
        TFileCase{"matrix.xlsx", TReaderFormat::XlsxMatrix, "xlsx", {"Plate 1"},
                  {{"Label1", "450"}, {"Label2", "630"}}},
        TFileCase{"list.xlsx", TReaderFormat::XlsxList, "xlsx", {"Plate 1", "Plate 2"}, {{"Raw data", "450"}}},
        TFileCase{"long.csv", TReaderFormat::Long, "UTF-8", {"Plate 1"}, {{"Absorbance @ 450 (A)", "450"}}},
        TFileCase{"well-value.tsv", TReaderFormat::Long, "UTF-8", {"Plate 1"}, {{"Value", ""}}},
        TFileCase{"plain-utf16be.txt", TReaderFormat::Plain, "UTF-16BE with BOM", {""}, {{"", ""}}}));

// Every well of every read listed in expected-wells.csv, found by file,
// plate, read and well name, holds the text the generator wrote.
TEST(ReaderFiles, EveryWellAsTheFileWritesIt)
{
  // Each row gives file key, plate name, read name, well name and, when present, the well's
  // expected text.
  const std::vector<Testing::TCsvRow> Rows = Testing::ReadCsvRows(Readers + "expected-wells.csv");
  ASSERT_FALSE(Rows.empty());
  // Caches each file by its key so a file listed on hundreds of rows is read once; pointers taken
  // into map values stay valid as other keys are added.
  std::map<std::string, TReaderFile> Files;
  for (const Testing::TCsvRow& Row : Rows) {
    const std::string& Key = Row.Text(0);
    if (!Files.count(Key)) {
      // A key without a colon reads the workbook's first sheet or the text file as a whole.
      const std::size_t Colon = Key.find(':');  // "file:sheet"
      Files[Key] = Colon == std::string::npos ? ReadFixture(Key) : ReadFixture(Key.substr(0, Colon), Key.substr(Colon + 1));
    }
    // Prefix for every message, so a failure names file, plate, read and well.
    const std::string Where = Key + " / " + Row.Text(1) + " / " + Row.Text(2) + " / " + Row.Text(3);
    const TReaderPlate* P = PlateNamed(Files[Key], Row.Text(1));
    ASSERT_NE(P, nullptr) << Where;
    const TReaderRead* R = ReadNamed(*P, Row.Text(2));
    ASSERT_NE(R, nullptr) << Where;
    int WellRow = 0, WellColumn = 0;
    // The well name is turned into row and column as ParseWellName counts them, the same numbering
    // the cell index below relies on.
    ASSERT_TRUE(ParseWellName(Row.Text(3), WellRow, WellColumn));
    const std::string Text = Row.Fields.size() > 4 ? Row.Text(4) : "";  // an empty cell ends the line
    // at() rather than [] so a well outside the read's cells fails loudly instead of reading past
    // the vector.
    EXPECT_EQ(R->Cells.at(static_cast<std::size_t>(WellRow * R->Columns + WellColumn)), Text) << Where;
  }
}

// ---------------------------------------------------------------------------
// Broken files: the format taken, and the line and column where reading
// stopped, as expected-errors.csv gives them.

TEST(ReaderFiles, BrokenFilesSayFormatLineAndColumn)
{
  // Each row: file, format name or expected words, line, column and further words the error must
  // contain.
  const std::vector<Testing::TCsvRow> Rows = Testing::ReadCsvRows(Readers + "expected-errors.csv");
  ASSERT_FALSE(Rows.empty());
  for (const Testing::TCsvRow& Row : Rows) {
    const std::string& File = Row.Text(0);
    TReaderFile F;
    // A marker note put in before reading; the last check requires it to be the only note
    // afterwards, so a failed read must leave F as it found it.
    F.Notes.push_back("kept");
    std::string Error;
    // Default options: the format is detected, not forced, and no sheet is named.
    EXPECT_FALSE(ReadReaderFile(Testing::ReadText(Readers + File), {}, F, Error)) << File;
    TReaderFormat Format;
    // When the second field is a format name the whole phrase naming the format is required;
    // otherwise the field is only looked for as words in the error.
    if (ParseReaderFormat(Row.Text(1), Format)) {
      EXPECT_NE(Error.find("the file was taken for a " + ReaderFormatText(Format) + " (format \"" + Row.Text(1) +
                           "\")"),
                std::string::npos)
          << File << ": " << Error;
    } else {
      EXPECT_NE(Error.find(Row.Text(1)), std::string::npos) << File << ": " << Error;
    }
    const int Line = static_cast<int>(Row.Number(2)), Column = static_cast<int>(Row.Number(3));
    const std::string Place = "line " + std::to_string(Line) + ", column " + (Column > 0 ? std::to_string(Column) : "");
    // A line of 0 means the error names no place, and the check is skipped.
    if (Line > 0) {
      EXPECT_NE(Error.find(Place), std::string::npos) << File << ": " << Error;
    }
    EXPECT_NE(Error.find(Row.Text(4)), std::string::npos) << File << ": " << Error;
    EXPECT_EQ(F.Notes, std::vector<std::string>{"kept"}) << File << ": the file was changed";
  }
}

// Small files of each format broken in the other ways their readers watch.
struct TBrokenCase {
  // Case name, printed by PrintTo below in failure messages.
  const char* Name;
  // Whole file text, passed to ReadReaderFile as it is, with no file on disk.
  std::string Text;
  TReaderFormat Format;
  // Place is the "line N, column M" the error must contain; Words is a fragment of its reason.
  std::string Place, Words;
};

void PrintTo(const TBrokenCase& C, std::ostream* Os) { *Os << C.Name; }

class BrokenShapeTest : public testing::TestWithParam<TBrokenCase> {};

// Every broken shape must fail, name its format in quotes, and say where and why it stopped.
TEST_P(BrokenShapeTest, StopsWithFormatAndPlace)
{
  const TBrokenCase& C = GetParam();
  TReaderFile F;
  std::string Error;
  ASSERT_FALSE(ReadReaderFile(C.Text, {}, F, Error));
  EXPECT_NE(Error.find("(format \"" + ReaderFormatName(C.Format) + "\")"), std::string::npos) << Error;
  EXPECT_NE(Error.find(C.Place), std::string::npos) << Error;
  EXPECT_NE(Error.find(C.Words), std::string::npos) << Error;
}

const std::string Kv12 = "Software Version\t3.12.08\nPlate Number\tPlate 1\n\nResults\n\t1\t2\n";
const std::string BlocksHead = "##BLOCKS= 1\nPlate:\tP1\t1.3\tPlateFormat\tEndpoint\tAbsorbance\tRaw\tFALSE\t1\t\t\t\t\t\t1\t450 \t1\t2\t4\t1\t2\n"
                               "\tTemperature(C)\t1\t2\n";

// Places follow the cells as split: "\t1\t3" in KeyValueColumnNumbers has an empty first cell, "1"
// second and "3" third, so the error stands at column 3 where 2 belongs, and ",1,2,4" in
// SectionColumnNumbers likewise stops at column 4.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BrokenShapeTest,
    testing::Values(
        TBrokenCase{"KeyValueWithoutResults", "Software Version\t3\nPlate Number\tPlate 9\nLayout\n",
                    TReaderFormat::KeyValue, "line 2, column 1", "\"Plate 9\" has no Results block"},
        TBrokenCase{"KeyValueWithoutReadName", Kv12 + "A\t0.1\t0.2\n", TReaderFormat::KeyValue, "line 6, column 4",
                    "names no read"},
        TBrokenCase{"KeyValueContinuationFirst", Kv12 + "\t0.1\t0.2\t450\n", TReaderFormat::KeyValue,
                    "line 6, column 1", "continues a row stands above row A"},
        TBrokenCase{"KeyValueMissingReadLine", Kv12 + "A\t0.1\t0.2\t450\n\t0.0\t0.0\t630\nB\t0.3\t0.4\t450\n",
                    TReaderFormat::KeyValue, "line 9, column 4", "row B has no line for the read \"630\""},
        TBrokenCase{"KeyValueColumnNumbers", "Plate Number\tP\nResults\n\t1\t3\n", TReaderFormat::KeyValue,
                    "line 3, column 3", "column numbers 1, 2"},
        TBrokenCase{"KeyValueTwoConcentrations",
                    "Plate Number\tP\nLayout\n\t1\t2\nA\tSTD1\tSTD1\tWell ID\n\t100\t90\tConc/Dil\n\nResults\n\t1\t2\n"
                    "A\t0.1\t0.2\t450\n",
                    TReaderFormat::KeyValue, "line 5, column 3",
                    "\"STD1\" has the concentration 90 in well A2 and 100 in well A1"},
        TBrokenCase{"KeyValueDilutionNoNumber",
                    "Plate Number\tP\nLayout\n\t1\t2\nA\tSPL1\tSPL1\tWell ID\n\t1:ten\t\tConc/Dil\n\nResults\n\t1\t2\n"
                    "A\t0.1\t0.2\t450\n",
                    TReaderFormat::KeyValue, "line 5, column 2", "\"1:ten\" (well A1, \"SPL1\") is no number"},
        TBrokenCase{"BlocksKinetic",
                    "##BLOCKS= 1\nPlate:\tP1\t1.3\tPlateFormat\tKinetic\tAbsorbance\n~End\n", TReaderFormat::Blocks,
                    "line 2, column 5", "\"Kinetic\" reads are not read"},
        TBrokenCase{"BlocksTimeFormat", "##BLOCKS= 1\nPlate:\tP1\t1.3\tTimeFormat\tEndpoint\n~End\n",
                    TReaderFormat::Blocks, "line 2, column 4", "only plates exported in PlateFormat"},
        TBrokenCase{"BlocksWithoutEnd", BlocksHead + "\t23\t0.1\t0.2\n\t\t0.3\t0.4\n", TReaderFormat::Blocks,
                    "line 6, column 1", "has no \"~End\" line"},
        TBrokenCase{"BlocksRowWithoutEmptyCell", BlocksHead + "\t23\t0.1\t0.2\nX\t\t0.3\t0.4\n~End\n",
                    TReaderFormat::Blocks, "line 5, column 1", "starts with an empty cell"},
        TBrokenCase{"BlocksValueBeyondTheRow", BlocksHead + "\t23\t0.1\t0.2\t0.9\n\t\t0.3\t0.4\n~End\n",
                    TReaderFormat::Blocks, "line 4, column 5", "beyond the 1 x 2 values"},
        TBrokenCase{"BlocksNoWavelengths", "##BLOCKS= 1\nPlate:\tP1\t1.3\tPlateFormat\tEndpoint\tAbsorbance\n~End\n",
                    TReaderFormat::Blocks, "line 2, column 15", "no number of wavelengths"},
        TBrokenCase{"SectionColumnNumbers", "Raw Data (450)\n,1,2,4\nA,0.1,0.2,0.3\n", TReaderFormat::SectionCsv,
                    "line 2, column 4", "should go 1, 2, 3"},
        TBrokenCase{"SectionTooWide",
                    [] {
                      // Builds a header of an empty cell and the numbers 1 to 49; the empty cell
                      // is column 1, so 49 falls in column 50, where the 48-column limit is
                      // expected to stop reading.
                      std::string T = "Raw Data (450)\n";
                      for (int C = 1; C <= 49; ++C)
                        T += "," + std::to_string(C);
                      return T + "\nA,0.1\n";
                    }(),
                    TReaderFormat::SectionCsv, "line 2, column 50", "a plate has at most 48 columns"},
        TBrokenCase{"SectionNoRowA", "Raw Data (450)\n,1,2\nB,0.1,0.2\n", TReaderFormat::SectionCsv,
                    "line 3, column 1", "\"B\" stands where row A belongs"},
        TBrokenCase{"MultiHeaderMissing", "Results for A450(1)\nA,0.1,0.2\n", TReaderFormat::MultiCsv,
                    "line 2, column 1", "empty cell and the column numbers"},
        TBrokenCase{"ListValuesWithoutWell", "Well,Value\nA1,0.1\n,0.2\n", TReaderFormat::Long, "line 3, column 1",
                    "has values but names no well"},
        TBrokenCase{"ListNoWellName", "Well,Value\nA1,0.1\nA0,0.2\n", TReaderFormat::Long, "line 3, column 1",
                    "\"A0\" is no well name"},
        TBrokenCase{"ListNoValueColumn", "Well;Type\nA1;S\n", TReaderFormat::Long, "line 1, column 3",
                    "names no column of values"}));

// Shapes the fixtures do not show: reads in matrices of their own under
// their names, a key-value export with commas, a block export's last line
// after its blocks, a well list below a multi-section header with a section
// after it, values under no header, a "Well ID" column of wells.
struct TVariantCase {
  // Case name shown by PrintTo in failure messages.
  const char* Name;
  std::string Text;
  TReaderFormat Format;
  // Names of the first plate's reads in the order the reader gives them.
  std::vector<std::string> Reads;  // of the first plate
  // Wells checked: read, well, text.
  std::vector<std::tuple<std::string, std::string, std::string>> Wells;
};

void PrintTo(const TVariantCase& C, std::ostream* Os) { *Os << C.Name; }

class ReaderVariantTest : public testing::TestWithParam<TVariantCase> {};

// Each variant must read, be detected as its format, and give the listed well texts.
TEST_P(ReaderVariantTest, ReadsEveryWell)
{
  const TVariantCase& C = GetParam();
  TReaderFile F;
  std::string Error;
  ASSERT_TRUE(ReadReaderFile(C.Text, {}, F, Error)) << Error;
  EXPECT_EQ(ReaderFormatName(F.Format), ReaderFormatName(C.Format));
  ASSERT_FALSE(F.Plates.empty());
  std::vector<std::string> Reads;
  for (const TReaderRead& R : F.Plates[0].Reads)
    Reads.push_back(R.Name);
  EXPECT_EQ(Reads, C.Reads);
  for (const auto& [Read, Well, Text] : C.Wells) {
    const TReaderRead* R = ReadNamed(F.Plates[0], Read);
    ASSERT_NE(R, nullptr) << Read;
    int Row = 0, Column = 0;
    ASSERT_TRUE(ParseWellName(Well, Row, Column));
    // Well texts are compared as written, so words such as "Masked" and decimal commas such as
    // "0,5" must come through unchanged.
    EXPECT_EQ(R->Cells.at(static_cast<std::size_t>(Row * R->Columns + Column)), Text) << Read << " " << Well;
  }
}

// ValuesUnderNoHeader expects the read named after its column position; WellBesideWellId expects
// the "Well" column, not "Well ID", to give the wells; PlainUnderKeyLines expects key lines above
// a matrix to leave it a plain block.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ReaderVariantTest,
    testing::Values(
        TVariantCase{"KeyValueMatrixPerRead",
                     "Plate Number\tP1\n\n450\n\n\t1\t2\nA\t0.1\t0.2\t450\nB\t0.3\t0.4\t450\n\n630\n\t1\t2\n"
                     "A\t0.01\t0.02\nB\t0.03\t0.04\n",
                     TReaderFormat::KeyValue,
                     {"450", "630"},
                     {{"450", "B1", "0.3"}, {"630", "A2", "0.02"}, {"630", "B2", "0.04"}}},
        TVariantCase{"KeyValueWithCommas",
                     "Software Version,3.12\nPlate Number,Plate 1\nResults\n,1,2\nA,0.1,0.2,450\n,0.05,0.06,630\n",
                     TReaderFormat::KeyValue,
                     {"450", "630"},
                     {{"450", "A2", "0.2"}, {"630", "A1", "0.05"}}},
        TVariantCase{"BlocksWithALastLine",
                     "##BLOCKS= 1\nPlate:\tP1\t1.3\tPlateFormat\tEndpoint\tAbsorbance\tRaw\tFALSE\t1\t\t\t\t\t\t1\t450 "
                     "\t1\t2\t4\t1\t2\n\tTemperature(C)\t1\t2\n\t23\t0.1\tMasked\n\t\t0.3\t0.4\n\n~End\n"
                     "Original Filename: elisa; Date Last Saved: 3/12/2024\n",
                     TReaderFormat::Blocks,
                     {"450"},
                     {{"450", "A2", "Masked"}, {"450", "B1", "0.3"}}},
        TVariantCase{"ListBelowPlateInformation",
                     "Plate information\nPlate,Repeat,Barcode,\n1,1,,\n\nPlate,Repeat,Well,Type,Time,Absorbance @ 450 (A),\n"
                     "1,1,A01,M,0,0.1,\n1,1,A02,M,0,0.2,\n1,1,B01,M,0,0.3,\n\nBasic assay information\nAssay ID:,101\n",
                     TReaderFormat::Long,
                     {"Absorbance @ 450 (A)"},
                     {{"Absorbance @ 450 (A)", "A2", "0.2"}, {"Absorbance @ 450 (A)", "B1", "0.3"}}},
        TVariantCase{"ValuesUnderNoHeader", "Well positions\nA1\t0.5\nB1\t0.6\n", TReaderFormat::Long,
                     {"Column 2"},
                     {{"Column 2", "A1", "0.5"}, {"Column 2", "B1", "0.6"}}},
        TVariantCase{"WellIdColumn", "Well ID;OD\nA1;0,5\nA2;OVER\n", TReaderFormat::Long, {"OD"},
                     {{"OD", "A1", "0,5"}, {"OD", "A2", "OVER"}}},
        TVariantCase{"PlainUnderKeyLines", "Plate Number\tP1\nDate\t12/03/2024\n\t1\t2\nA\t0.1\t0.2\n",
                     TReaderFormat::Plain, {""}, {{"", "A2", "0.2"}}},
        TVariantCase{"WellBesideWellId", "Well,Well ID,OD\nA1,S1,0.5\n", TReaderFormat::Long, {"OD"},
                     {{"OD", "A1", "0.5"}}}));

// The words readers write in wells they could not measure stay words: the
// block read from the file lists them as wells without a number, and none
// as a slip.
TEST(ReaderFiles, ReaderWordsBecomeWellsWithoutANumber)
{
  // Each case names a plate by index, a read, and a fragment that must appear among the notes.
  struct TCase {
    const char* File;
    std::size_t Plate;
    const char* Read;
    std::string Note;
  };
  // The three key-value cases each look for one fragment of the same note, so A1, D4 and D10 must
  // each be listed without the count or the other wells being pinned.
  const TCase Cases[] = {
      {"blocks.txt", 1, "450",
       "4 wells hold no number and count as invalid: A5 \"Masked\", B7 \"Error\", D10 \"OVRFLW\", H12 \"MISSED\"."},
      {"blocks.txt", 0, "450", "1 well holds no number and counts as invalid: D10 \"Range?\"."},
      {"matrix.xlsx", 0, "Label1", "1 well holds no number and counts as invalid: D10 \"OVER\"."},
      {"keyvalue.txt", 0, "[Concentration]", " wells hold no number and count as invalid: A1 \">40.000\", "},
      {"keyvalue.txt", 0, "[Concentration]", ", D4 \"<0.000\", "},
      {"keyvalue.txt", 0, "[Concentration]", ", D10 \"?????\", "},
  };
  for (const TCase& C : Cases) {
    TPlateValues V;
    std::string Error;
    // No reference is given, so the block is the read's cells as the file holds them.
    ASSERT_TRUE(PlateValues(ReadFixture(C.File), C.Plate, C.Read, "", V, Error)) << Error;
    TPlate Plate;
    // The block is parsed as a pasted plate would be; words must come out as invalid wells with
    // notes, not as an error.
    const TReadOutcome O = ReadPlate(V.Block, Plate);
    ASSERT_TRUE(O.Ok) << O.Error;
    std::string Notes;
    // Notes are joined one per line so that a fragment can be found wherever it falls.
    for (const std::string& N : O.Notes)
      Notes += N + "\n";
    EXPECT_NE(Notes.find(C.Note), std::string::npos) << C.File << ": " << Notes;
    // No word listed here may be reported as an unrecognised slip.
    EXPECT_EQ(Notes.find("neither a number nor a reader's word"), std::string::npos) << C.File << ": " << Notes;
  }
}

// The key-value layout's IDs and Conc/Dil: standards and controls with
// their concentrations, blanks, samples with a dilution as a number, a
// decimal comma or a ratio, and IDs of no known prefix as samples.
TEST(ReaderFiles, KeyValueLayoutGivesRolesConcentrationsAndDilutions)
{
  // A two-row, four-column layout: row A holds a standard, a control, a blank and a sample, row B
  // two samples with dilutions, an ID of no known prefix and an empty well, each with its Conc/Dil
  // line below.
  const std::string Text = "Plate Number\tP\nLayout\n\t1\t2\t3\t4\n"
                           "A\tSTD 2\tCTL1\tBLK\tSPL1\tWell ID\n\t50\t8,5\t\t1:10\tConc/Dil\n"
                           "B\tSPL2\tSPL3\tHRP\t\tWell ID\n\t1/4\t2,5\t1\t\tConc/Dil\n\n"
                           "Results\n\t1\t2\t3\t4\nA\t1\t2\t3\t4\t450\nB\t5\t6\t7\t8\t450\n";
  TReaderFile F;
  std::string Error;
  ASSERT_TRUE(ReadReaderFile(Text, {}, F, Error)) << Error;
  const TReaderPlate& P = F.Plates.at(0);
  // Only standards and controls enter StandardsText: "STD 2" becomes "S2" with 50, and CTL1 is
  // prefixed "C:" with its concentration kept as the text "8,5".
  EXPECT_EQ(P.StandardsText, "S2\t50\nC:CTL1\t8,5\n");
  TLayout L;
  // The layout is read at the Results block's size, 2 rows by 4 columns.
  const TReadOutcome O = ReadLayout(P.LayoutText, L, 2, 4);
  ASSERT_TRUE(O.Ok) << O.Error << "\n" << P.LayoutText;
  // Dilutions expected: "1:10" gives 10, "1/4" gives 4, "2,5" gives 2.5, and an empty Conc/Dil
  // gives 1; a control's concentration does not become its dilution, and BLK is named "blank".
  const std::tuple<const char*, TWellRole, std::string, double> Wells[] = {
      {"A1", TWellRole::Standard, "S2", 1.0},  {"A2", TWellRole::Control, "CTL1", 1.0},
      {"A3", TWellRole::Blank, "blank", 1.0},  {"A4", TWellRole::Sample, "SPL1", 10.0},
      {"B1", TWellRole::Sample, "SPL2", 4.0},  {"B2", TWellRole::Sample, "SPL3", 2.5},
      {"B3", TWellRole::Sample, "HRP", 1.0},   {"B4", TWellRole::Unused, "", 1.0}};
  for (const auto& [Well, Role, Name, Dilution] : Wells) {
    int R = 0, C = 0;
    ASSERT_TRUE(ParseWellName(Well, R, C));
    EXPECT_EQ(L.At(R, C).Role, Role) << Well;
    EXPECT_EQ(L.At(R, C).Name, Name) << Well;
    EXPECT_EQ(L.At(R, C).Dilution, Dilution) << Well;
  }
}

TEST(ReaderFiles, PlainBlockHasNoReadsByName)
{
  const TReaderFile F = ReadFixture("plain-utf16be.txt");
  TPlateValues V;
  std::string Error;
  // The plain file's one read has an empty name, so any read named fails.
  EXPECT_FALSE(PlateValues(F, 0, "450", "", V, Error));
  EXPECT_EQ(Error, "the file holds one block of values and no reads by name; \"450\" names none.");
  // The same failure for the reference is prefixed "reference: ", which tells the two choices
  // apart.
  EXPECT_FALSE(PlateValues(F, 0, "", "630", V, Error));
  EXPECT_EQ(Error, "reference: the file holds one block of values and no reads by name; \"630\" names none.");
}

TEST(ReaderFiles, OldExcelWorkbookIsNamedAsSuch)
{
  TReaderFile F;
  std::string Error;
  // The eight leading bytes, followed by 512 zero bytes, must make the reader name the old
  // workbook format rather than fail as unreadable text; the zeros are appended with
  // std::string(512, '\0') because a literal would stop at its first zero byte.
  EXPECT_FALSE(ReadReaderFile(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(512, '\0'), {}, F,
                              Error));
  EXPECT_NE(Error.find("Excel 97-2003 workbook (.xls)"), std::string::npos) << Error;
}

// A format forced on a file of another shape stops at its first mark.
TEST(ReaderFiles, ForcedFormatReadsAsToldOrSaysWhy)
{
  // A forced format, whether reading should succeed, and words the error must contain when it does
  // not.
  struct TCase {
    const char* File;
    TReaderFormat Format;
    bool Reads;
    std::string Words;
  };
  // The fixture's own format reads as usual; any other format stops with words naming what it
  // looked for first.
  const TCase Cases[] = {
      {"keyvalue.txt", TReaderFormat::KeyValue, true, ""},
      {"well-value.tsv", TReaderFormat::Long, true, ""},
      {"keyvalue.txt", TReaderFormat::Blocks, false, "line 1, column 1: the file does not start with \"##BLOCKS=\""},
      {"blocks.txt", TReaderFormat::SectionCsv, false, "no section such as \"Raw Data (450)\""},
      {"matrix.xlsx", TReaderFormat::XlsxList, false, "no header with a column of wells"},
      {"list.xlsx", TReaderFormat::XlsxMatrix, false, "no plate matrix"},
      {"matrix.xlsx", TReaderFormat::KeyValue, false, "is a workbook (.xlsx) and cannot be read as a key-value"},
      {"keyvalue.txt", TReaderFormat::XlsxMatrix, false, "is no zip archive"},
  };
  for (const TCase& C : Cases) {
    TReaderOptions O;
    // Forced makes ReadReaderFile use Format instead of detecting one.
    O.Forced = true;
    O.Format = C.Format;
    TReaderFile F;
    std::string Error;
    EXPECT_EQ(ReadReaderFile(Testing::ReadText(Readers + C.File), O, F, Error), C.Reads) << C.File << ": " << Error;
    // A successful forced read must report the forced format back in F.Format.
    if (C.Reads)
      EXPECT_EQ(F.Format, C.Format) << C.File;
    else
      EXPECT_NE(Error.find(C.Words), std::string::npos) << C.File << ": " << Error;
  }
}

TEST(ReaderFiles, NamedSheetOrTheFirst)
{
  TReaderOptions O;
  // A sheet the workbook lacks must fail and list the sheets it has.
  O.Sheet = "Plate 3";
  TReaderFile F;
  std::string Error;
  EXPECT_FALSE(ReadReaderFile(Testing::ReadText(Readers + "matrix.xlsx"), O, F, Error));
  EXPECT_NE(Error.find("the workbook has no sheet \"Plate 3\"; its sheets are \"Results\", \"Plate 2\"."),
            std::string::npos)
      << Error;
  // The first sheet holds two reads, the second one.
  EXPECT_EQ(ReadFixture("matrix.xlsx").Plates.at(0).Reads.size(), 2u);
  // Naming the second sheet reads it in place of the first.
  EXPECT_EQ(ReadFixture("matrix.xlsx", "Plate 2").Plates.at(0).Reads.size(), 1u);
}

// ---------------------------------------------------------------------------
// Encodings: every mark, UTF-16 without one, characters beyond the basic
// plane, a lone surrogate and Windows-1252.

TEST(ReaderFiles, DecodesEveryEncoding)
{
  // Raw bytes, the UTF-8 text expected from them, and the encoding name expected.
  struct TCase {
    const char* Name;
    std::string Bytes, Text, Encoding;
  };
  // Strings holding zero bytes are built with explicit lengths so they are not cut short; without
  // a byte-order mark the UTF-16 cases differ only in whether the zeros sit at odd offsets (LE) or
  // even ones (BE), and in Utf16LoneSurrogate a high surrogate followed by "A" must give U+FFFD,
  // the Unicode replacement character, then the "A".
  const TCase Cases[] = {
      {"Utf8", "A\t\xC2\xB5", "A\t\xC2\xB5", "UTF-8"},
      {"Utf8Bom", "\xEF\xBB\xBF" "A\tB", "A\tB", "UTF-8 with BOM"},
      {"Utf16LeBom", std::string("\xFF\xFE" "A\0\t\0\xB5\0", 8), "A\t\xC2\xB5", "UTF-16LE with BOM"},
      {"Utf16BeBom", std::string("\xFE\xFF\0A\0\t\x20\xAC", 8), "A\t\xE2\x82\xAC", "UTF-16BE with BOM"},
      {"Utf16LeNoBom", std::string("1\0.\0" "5\0\n\0", 8), "1.5\n", "UTF-16LE"},
      {"Utf16BeNoBom", std::string("\0" "1\0.\0" "5\0\n", 8), "1.5\n", "UTF-16BE"},
      {"Utf16Pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80", "UTF-16LE with BOM"},
      {"Utf16LoneSurrogate", std::string("\xFF\xFE\x3D\xD8" "A\0", 6), "\xEF\xBF\xBD" "A", "UTF-16LE with BOM"},
      {"Windows1252", "5 \xB5g \x80", "5 \xC2\xB5g \xE2\x82\xAC", "Windows-1252"},
  };
  for (const TCase& C : Cases) {
    std::string Text, Encoding, Error;
    // Decoding alone, with no format detection after it.
    ASSERT_TRUE(DecodeReaderText(C.Bytes, Text, Encoding, Error)) << C.Name << ": " << Error;
    EXPECT_EQ(Text, C.Text) << C.Name;
    EXPECT_EQ(Encoding, C.Encoding) << C.Name;
  }
}

// ---------------------------------------------------------------------------
// A read less its reference, well by well, on a small key-value file whose
// every case is worked by hand.

TEST(ReaderFiles, ReadLessReferenceKeepsWordsAndSaysWhatIsMissing)
{
  // Decimal commas in both reads; A2 holds a word at 450, A3 a word at the 630 reference, B2 is
  // empty in both, and B3 has a 450 value but no reference value.
  const std::string Text = "Plate Number\tPlate 1\nResults\n\t1\t2\t3\n"
                           "A\t1,5\tOVRFLW\t0,25\t450\n\t0,125\t0,1\tRange?\t630\n"
                           "B\t2\t\t0,75\t450\n\t0,5\t0,1\t\t630\n";
  TReaderFile F;
  std::string Error;
  ASSERT_TRUE(ReadReaderFile(Text, {}, F, Error)) << Error;
  TPlateValues V;
  // "450 nm" is accepted for the read named "450", and the source below records the plain name.
  ASSERT_TRUE(PlateValues(F, 0, "450 nm", "630", V, Error)) << Error;
  // 1.5 - 0.125 = 1.375 and 2 - 0.5 = 1.5 (exact in binary); words of
  // either read stay; B3 has no reference value.
  EXPECT_EQ(V.Block, "\t1\t2\t3\nA\t1.375\tOVRFLW\tRange?\nB\t1.5\t\t\n");
  // Fields in order: format name, plate, read, reference.
  EXPECT_EQ(V.Source, (TPlateSource{"keyvalue", "Plate 1", "450", "630"}));
  ASSERT_EQ(V.Notes.size(), 1u);
  // B3 alone is reported: B2, empty in both reads, is not, and the words in A2 and A3 carry their
  // own meaning.
  EXPECT_EQ(V.Notes[0], "1 well has a value of the read 450 but none of the reference 630 and holds no number: B3.");
  TPlate Plate;
  const TReadOutcome O = ReadPlate(V.Block, Plate);
  ASSERT_TRUE(O.Ok) << O.Error;
  // A1 is the only well of row A with a number; A2 and A3 keep their words and hold no value.
  EXPECT_TRUE(Plate.At(0, 0).HasValue);
  EXPECT_EQ(Plate.At(0, 0).Value, 1.375);
  EXPECT_FALSE(Plate.At(0, 1).HasValue);
  EXPECT_FALSE(Plate.At(0, 2).HasValue);

  // Without a choice: the first read, with a note naming them all.
  ASSERT_TRUE(PlateValues(F, 0, "", "", V, Error)) << Error;
  // With no reference nothing is subtracted, so the cells keep the file's decimal commas.
  EXPECT_EQ(V.Block, "\t1\t2\t3\nA\t1,5\tOVRFLW\t0,25\nB\t2\t\t0,75\n");
  EXPECT_EQ(V.Notes, std::vector<std::string>{"The plate \"Plate 1\" holds 2 reads (450, 630); the first, 450, was taken."});

  // Choices that cannot be met.
  const std::pair<std::vector<std::string>, std::string> Wrong[] = {
      {{"0", "405", ""}, "the plate \"Plate 1\" has no read \"405\"; its reads are \"450\", \"630\"."},
      {{"0", "450", "405"}, "reference: the plate \"Plate 1\" has no read \"405\""},
      {{"0", "450", "450"}, "the read \"450\" cannot be its own reference."},
      {{"1", "", ""}, "the file holds 1 plate; there is no plate 2."},
  };
  // The plate index is given as text and converted with stoul; each wrong choice must fail with
  // its own words.
  for (const auto& [Choice, Words] : Wrong) {
    EXPECT_FALSE(PlateValues(F, std::stoul(Choice[0]), Choice[1], Choice[2], V, Error)) << Words;
    EXPECT_NE(Error.find(Words), std::string::npos) << Error;
  }
}

// ---------------------------------------------------------------------------
// Analysed: each read less its reference is the example plate again (or
// the second plate, plate2.tsv), so its results are the example's.

class ReaderAnalysisTest : public testing::Test {
protected:
  // Runs before every test of this suite, so each analysis starts after the same two calls.
  void SetUp() override
  {
    InitModels();
    ResetWorkbench();
  }

  // The CSV of plate Index of File, read less Reference, with the file's
  // layout and standards when it has them, else the example's.
  std::string Csv(const std::string& File, std::size_t Index, const std::string& Read, const std::string& Reference,
                  TAssayResults* Kept = nullptr)
  {
    TPlateValues V;
    std::string Error;
    // Read and reference are taken from the fixture as the user would choose them; empty names
    // take the first read with no subtraction.
    EXPECT_TRUE(PlateValues(ReadFixture(File), Index, Read, Reference, V, Error)) << File << ": " << Error;
    // The example's settings are kept, and only the plate values and their source are replaced.
    TAssayInput In = Testing::ExampleInput();
    In.PlateText = V.Block;
    In.Source = V.Source;
    // LayoutText alone decides: when the file gives a layout, its standards replace the example's
    // as well, even if they are empty.
    if (!V.LayoutText.empty()) {
      In.LayoutText = V.LayoutText;
      In.StandardsText = V.StandardsText;
    }
    TAssayResults R;
    EXPECT_TRUE(AnalysePlate(In, R, Error)) << File << ": " << Error;
    if (Kept)
      *Kept = R;
    // Both helpers print with the same out-of-range policy, so their CSV texts can be compared
    // whole.
    return ResultsCsv(R, TOutOfRangePolicy::Value);
  }

  // The example input with only its plate values replaced, and no source, is the reference each
  // file must reproduce.
  std::string PlainCsv(const std::string& Values)
  {
    TAssayInput In = Testing::ExampleInput();
    In.PlateText = Values;
    TAssayResults R;
    std::string Error;
    EXPECT_TRUE(AnalysePlate(In, R, Error)) << Error;
    return ResultsCsv(R, TOutOfRangePolicy::Value);
  }
};

TEST_F(ReaderAnalysisTest, EveryFormatGivesTheExamplesResults)
{
  const std::string Example = PlainCsv(Testing::ExampleInput().PlateText);
  // The second plate's values as a plain pasted table.
  const std::string Plate2 = PlainCsv(Testing::ReadText(Readers + "plate2.tsv"));
  struct TCase {
    const char* File;
    std::size_t Plate;
    const char* Read;
    const char* Reference;
    const std::string* Expected;
  };
  // The list, long and plain files give one read per plate, so empty choices take it with no
  // reference.
  const TCase Cases[] = {
      {"blocks.txt", 0, "450", "650", &Example},
      {"section.csv", 0, "450", "620", &Example},
      {"multi.csv", 0, "450", "630", &Example},
      {"multi.csv", 1, "A450(1) - channel 1 (A)", "A630(1) - channel 1 (A)", &Plate2},
      {"matrix.xlsx", 0, "Label1", "Label2", &Example},
      {"list.xlsx", 0, "", "", &Example},
      {"list.xlsx", 1, "", "", &Plate2},
      {"long.csv", 0, "", "", &Example},
      {"well-value.tsv", 0, "", "", &Example},
      {"plain-utf16be.txt", 0, "", "", &Example},
  };
  // Whole CSV texts are compared, so every value must match to the last printed digit.
  for (const TCase& C : Cases)
    EXPECT_EQ(Csv(C.File, C.Plate, C.Read, C.Reference), *C.Expected) << C.File << " plate " << C.Plate + 1;
}

// The key-value file carries the layout and the standards: its IDs stand
// for the example's (SPL<n> for P<nn>, CTL1-3 for low, mid, high), and
// every row of the results agrees with the example's row of that ID.
TEST_F(ReaderAnalysisTest, KeyValueLayoutAndStandardsGiveTheExamplesResults)
{
  const std::string Example = PlainCsv(Testing::ExampleInput().PlateText);
  const std::string Plate2 = PlainCsv(Testing::ReadText(Readers + "plate2.tsv"));
  // Plate 0 must reproduce the example, plate 1 the second plate.
  for (std::size_t Plate : {0u, 1u}) {
    const std::string Read = Csv("keyvalue.txt", Plate, "450", "630");
    const std::string& Expected = Plate == 0 ? Example : Plate2;
    // Triples of CSV kind, the example's ID and the ID the file uses for it.
    std::vector<std::tuple<std::string, std::string, std::string>> Ids = {
        {"control", "low", "CTL1"}, {"control", "mid", "CTL2"}, {"control", "high", "CTL3"}, {"blank", "blank", "blank"}};
    for (int K = 1; K <= 8; ++K)
      Ids.emplace_back("standard", "S" + std::to_string(K), "S" + std::to_string(K));
    for (const auto& [Kind, Id, Mapped] : Ids) {
      // Rows are looked up by kind and ID; the second field is taken from the file's row before
      // comparing, so only the other fields must agree.
      std::vector<std::string> A = Testing::CsvFields(Expected, Kind, Id), B = Testing::CsvFields(Read, Kind, Mapped);
      ASSERT_FALSE(A.empty()) << Id;
      ASSERT_EQ(A.size(), B.size()) << Id;
      A[1] = B[1];
      EXPECT_EQ(B, A) << Kind << " " << Id << " plate " << Plate + 1;
    }
    for (int N = 1; N <= 30; ++N) {
      // Sample IDs in the example are zero-padded to two digits: 7 gives "P07", 12 gives "P12",
      // each matched to SPL7 or SPL12.
      const std::string Id = std::string(N < 10 ? "P0" : "P") + std::to_string(N);
      std::vector<std::string> A = Testing::CsvFields(Expected, "sample", Id),
                               B = Testing::CsvFields(Read, "sample", "SPL" + std::to_string(N));
      ASSERT_FALSE(A.empty()) << Id;
      ASSERT_EQ(A.size(), B.size()) << Id;
      A[1] = B[1];
      EXPECT_EQ(B, A) << Id << " plate " << Plate + 1;
    }
  }
}

// The results, their JSON, text and the session name the file's format,
// plate and reads.
TEST_F(ReaderAnalysisTest, ResultsNameTheFormatPlateAndReads)
{
  TAssayResults R;
  // The CSV text is not needed; the results are kept to inspect their source.
  Csv("blocks.txt", 0, "450", "650", &R);
  EXPECT_EQ(R.Source, (TPlateSource{"blocks", "Plate01", "450", "650"}));
  const nlohmann::json J = ResultsJson(R);
  EXPECT_EQ(J["source"]["format"], "blocks");
  EXPECT_EQ(J["source"]["format_text"], ReaderFormatText(TReaderFormat::Blocks));
  EXPECT_EQ(J["source"]["plate"], "Plate01");
  EXPECT_EQ(J["source"]["read"], "450");
  EXPECT_EQ(J["source"]["reference"], "650");
  // The text report must carry one line naming the format in words, the plate, and the read less
  // its reference.
  EXPECT_NE(ResultsText(R, TOutOfRangePolicy::Value)
                .find("Plate file: block export (##BLOCKS, Plate: blocks ending in ~End); plate Plate01, read 450 "
                      "less reference 650\n"),
            std::string::npos);

  TSession S;
  S.HasPlate = true;
  S.Assay = Testing::ExampleInput();
  S.Assay.Source = R.Source;
  TSession Back;
  std::string Error;
  // A session holding a source must give it back equal after a write and a read.
  ASSERT_TRUE(ReadSession(WriteSession(S), Back, Error)) << Error;
  EXPECT_EQ(Back.Assay.Source, R.Source);
  // A session from before reader files has no source; a format unknown is refused.
  std::string Old = WriteSession(S);
  const std::size_t At = Old.find("\"source\"");
  ASSERT_NE(At, std::string::npos);
  std::string Renamed = Old;
  // Both strings are 8 characters with their quotes, so the format's name is swapped in place for
  // one the reader must refuse.
  Renamed.replace(Renamed.find("\"blocks\"", At), 8, "\"bricks\"");
  EXPECT_FALSE(ReadSession(Renamed, Back, Error));
  EXPECT_NE(Error.find("plate.source.format"), std::string::npos) << Error;
  // Renaming the 8-character key "\"source\"" to "\"origin\"" leaves a session with no source key,
  // which must read with an empty source.
  Old.replace(At, 8, "\"origin\"");
  ASSERT_TRUE(ReadSession(Old, Back, Error)) << Error;
  EXPECT_EQ(Back.Assay.Source, TPlateSource());

  // Values pasted or typed: results and session as they were before.
  TAssayResults Pasted;
  ASSERT_TRUE(AnalysePlate(Testing::ExampleInput(), Pasted, Error)) << Error;
  // Pasted values carry no source, so no source key, no "Plate file:" line and no session source
  // key may appear.
  EXPECT_FALSE(ResultsJson(Pasted).contains("source"));
  EXPECT_EQ(ResultsText(Pasted, TOutOfRangePolicy::Value).find("Plate file:"), std::string::npos);
  S.Assay.Source = TPlateSource();
  EXPECT_EQ(WriteSession(S).find("\"source\""), std::string::npos);
}

}  // namespace
}  // namespace Titrelle
