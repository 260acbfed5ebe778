// Reading plates, layouts and standards tables as labs' exports come.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assay/Plate.h"

namespace Titrelle {
namespace {

struct TPlateCase {
  const char* Name;
  std::string Text;
  int Rows, Columns;
  // Wells checked: name, value (NaN: no number) and the text kept.
  std::vector<std::tuple<std::string, double, std::string>> Wells;
};

void PrintTo(const TPlateCase& C, std::ostream* Os) { *Os << C.Name; }

const double None = std::nan("");

class PlateReadTest : public testing::TestWithParam<TPlateCase> {};

TEST_P(PlateReadTest, ReadsShapeValuesAndTexts)
{
  const TPlateCase& C = GetParam();
  TPlate P;
  const TReadOutcome O = ReadPlate(C.Text, P);
  ASSERT_TRUE(O.Ok) << O.Error;
  EXPECT_EQ(P.Rows, C.Rows);
  EXPECT_EQ(P.Columns, C.Columns);
  for (const auto& [Name, Value, Text] : C.Wells) {
    int R = 0, Col = 0;
    ASSERT_TRUE(ParseWellName(Name, R, Col));
    const TWell& W = P.At(R, Col);
    EXPECT_EQ(W.Text, Text) << Name;
    if (std::isnan(Value)) {
      EXPECT_FALSE(W.HasValue) << Name;
    } else {
      ASSERT_TRUE(W.HasValue) << Name;
      EXPECT_EQ(W.Value, Value) << Name;  // the decimal text's nearest double
    }
  }
}

// Every separator, with and without row letters and column numbers, both
// decimal marks, line ends of every system, quotes and a byte order mark.
INSTANTIATE_TEST_SUITE_P(
    Quirks, PlateReadTest,
    testing::Values(
        TPlateCase{"Tabs", "0.1\t0.2\t0.3\n0.4\t0.5\t0.6\n", 2, 3, {{"A1", 0.1, "0.1"}, {"B3", 0.6, "0.6"}}},
        TPlateCase{"Commas", "0.1,0.2,0.3\r\n0.4,0.5,0.6\r\n", 2, 3, {{"B2", 0.5, "0.5"}}},
        TPlateCase{"SemicolonsDecimalComma", "0,1;0,2;0,3\r0,4;0,5;0,6\r", 2, 3, {{"A2", 0.2, "0,2"}}},
        TPlateCase{"TabsDecimalComma", "1,5\t0,25\n2\t3,125\n", 2, 2, {{"A1", 1.5, "1,5"}, {"B2", 3.125, "3,125"}}},
        TPlateCase{"RowLettersAndColumnNumbers", "\t1\t2\t3\nA\t0.1\t0.2\t0.3\nB\t0.4\t0.5\t0.6\n", 2, 3,
                   {{"A1", 0.1, "0.1"}, {"B3", 0.6, "0.6"}}},
        TPlateCase{"ColumnNumbersOnly", "1,2,3\n0.1,0.2,0.3\n", 1, 3, {{"A3", 0.3, "0.3"}}},
        TPlateCase{"RowLettersOnly", "a;0,1;0,2\nb;0,3;0,4\n", 2, 2, {{"B1", 0.3, "0,3"}}},
        TPlateCase{"CornerLabelAndQuotes", "\"Well\"\t\"1\"\t\"2\"\n\"A\"\t\"1.5\"\t\"2.5\"\n", 1, 2, {{"A2", 2.5, "2.5"}}},
        TPlateCase{"BlanksBetweenValues", "0.1 0.2  0.3\n0.4 0.5 0.6\n", 2, 3, {{"B1", 0.4, "0.4"}}},
        TPlateCase{"ByteOrderMarkAndBlankLines", "\xEF\xBB\xBF\n0.1\t0.2\n\n0.3\t0.4\n\n", 2, 2, {{"B2", 0.4, "0.4"}}},
        TPlateCase{"ReaderWords", "Over\tOVRFLW\tInvalid\nMasked\t?????\t0.7\n", 2, 3,
                   {{"A1", None, "Over"}, {"A2", None, "OVRFLW"}, {"B2", None, "?????"}, {"B3", 0.7, "0.7"}}},
        TPlateCase{"RaggedRowsEndInEmptyWells", "0.1\t0.2\t0.3\n0.4\n", 2, 3, {{"B2", None, ""}}},
        // A first row whose only text is a reader word is a row of wells.
        TPlateCase{"ReaderWordAloneInTheFirstRow", "OVRFLW\t\t\n0.1\t0.2\t0.3\n", 2, 3,
                   {{"A1", None, "OVRFLW"}, {"B3", 0.3, "0.3"}}},
        TPlateCase{"LeadingZeroDecidesComma", "1,234;0,5\n2,5;1\n", 2, 2, {{"A1", 1.234, "1,234"}}},
        // A reader's export: title, protocol and date above the block, a
        // blank line, and a note below it. Every well keeps its own row.
        TPlateCase{"TitleLinesAboveTheBlock",
                   "Plate Reader Export\nProtocol: IL-6, 450 nm\nRead date: 2026-12-01 10:15\n\n\t1\t2\t3\n"
                   "A\t0.1\t0.2\t0.3\nB\t0.4\t0.5\t0.6\n\nTemperature: 24.1\n",
                   2, 3, {{"A1", 0.1, "0.1"}, {"A3", 0.3, "0.3"}, {"B1", 0.4, "0.4"}, {"B3", 0.6, "0.6"}}},
        // Columns 3 and 4 unused: the column numbers keep the plate 4 wide.
        TPlateCase{"LastColumnsEmpty", "\t1\t2\t3\t4\nA\t0.1\t0.2\t\t\nB\t0.3\t0.4\t\t\n", 2, 4,
                   {{"A1", 0.1, "0.1"}, {"B2", 0.4, "0.4"}, {"B4", None, ""}}},
        TPlateCase{"TitleLinesAboveRowLettersOnly", "Reader: X\nA;0,1;0,2\nB;0,3;0,4\n", 2, 2,
                   {{"A1", 0.1, "0,1"}, {"B2", 0.4, "0,4"}}},
        // Whole-number counts separated by commas are no decimal commas.
        TPlateCase{"WholeCountsCommaSeparated", "12345,23456\n34567,45678\n", 2, 2,
                   {{"A1", 12345.0, "12345"}, {"B2", 45678.0, "45678"}}},
        // Text that is not UTF-8 (a reader writing Latin-1 "µ") is decoded.
        TPlateCase{"Latin1Text", "0.1\t5 \xB5g\n0.3\t0.4\n", 2, 2,
                   {{"A2", None, "5 \xC2\xB5g"}, {"B2", 0.4, "0.4"}}}),
    [](const testing::TestParamInfo<TPlateCase>& I) { return std::string(I.param.Name); });

TEST(PlateRead, NotesSayWhichLinesWereLeftOut)
{
  TPlate P;
  const TReadOutcome O =
      ReadPlate("Plate Reader Export\nProtocol: IL-6\n\t1\t2\nA\t0.1\t0.2\nB\t0.3\t0.4\nEnd of plate\n", P);
  ASSERT_TRUE(O.Ok) << O.Error;
  ASSERT_EQ(O.Notes.size(), 2u);
  EXPECT_EQ(O.Notes[0], "lines 1-2 above the plate's block were left out (\"Plate Reader Export\", ...).");
  EXPECT_EQ(O.Notes[1], "line 6 below the plate's block was left out (\"End of plate\").");
  const TReadOutcome L = ReadPlate("0.1\t\xB5\n", P);
  ASSERT_TRUE(L.Ok);
  EXPECT_EQ(L.Notes.front(),
            "The plate is not UTF-8 text; it was read as Windows-1252 (Latin-1), the code page of most reader software.");
}

// A reader's words for a well it could not measure are told apart from text
// that is no number at all, which is more likely a slip in the export.
TEST(PlateRead, ReaderWordsAndSlipsAreListedApart)
{
  TPlate P;
  const TReadOutcome O = ReadPlate("OVRFLW\t?????\t<0.000\n0.75O\tn/a\t0.4\n", P);
  ASSERT_TRUE(O.Ok) << O.Error;
  ASSERT_EQ(O.Notes.size(), 2u);
  EXPECT_EQ(O.Notes[0], "3 wells hold no number and count as invalid: A1 \"OVRFLW\", A2 \"?????\", A3 \"<0.000\".");
  EXPECT_EQ(O.Notes[1], "2 wells hold text that is neither a number nor a reader's word and count as invalid; check the "
                        "export: B1 \"0.75O\", B2 \"n/a\".");
  for (const char* Word : {"OVRFLW", "Over", "Masked", "Range?", "MISSED", "?????", "<0.000", ">4.000", " Error "})
    EXPECT_TRUE(IsReaderWord(Word)) << Word;
  for (const char* Slip : {"0.75O", "n/a", "<", "<abc", "OVRFLW2", "", "?a"})
    EXPECT_FALSE(IsReaderWord(Slip)) << Slip;
}

// Shapes at the bounds: 32 x 48 is read, one more row or column is not, and
// a long ragged text is refused before it is split into cells.
TEST(PlateRead, ShapesAreBounded)
{
  const auto Block = [](int Rows, int Columns) {
    std::string T;
    for (int R = 0; R < Rows; ++R) {
      for (int C = 0; C < Columns; ++C)
        T += (C ? "\t" : "") + std::string("0.5");
      T += "\n";
    }
    return T;
  };
  TPlate P;
  ASSERT_TRUE(ReadPlate(Block(32, 48), P).Ok);
  EXPECT_EQ(P.Rows * P.Columns, 1536);
  EXPECT_EQ(ReadPlate(Block(33, 48), P).Error,
            "plate: the block has 33 rows and 48 columns; a plate has at most 32 rows and 48 columns (1536 wells).");
  EXPECT_EQ(ReadPlate(Block(32, 49), P).Error,
            "plate: the block has 32 rows and 49 columns; a plate has at most 32 rows and 48 columns (1536 wells).");
  std::string Ragged;
  for (int R = 0; R < 46341; ++R)
    Ragged += std::string(static_cast<std::size_t>(R % 7), '\t') + "0.1\n";
  EXPECT_EQ(ReadPlate(Ragged, P).Error, "plate: the text has more than 1000 lines; a plate has at most 32 rows, and "
                                        "a reader's export a few dozen lines beside them.");
  EXPECT_EQ(P.Rows, 32);  // the plate read before is kept
}

TEST(PlateRead, ListsEveryWellWithoutANumberInOneNote)
{
  TPlate P;
  const TReadOutcome O = ReadPlate("Over\t0.1\n0.2\tMasked\n", P);
  ASSERT_TRUE(O.Ok);
  ASSERT_EQ(O.Notes.size(), 1u);
  EXPECT_EQ(O.Notes[0], "2 wells hold no number and count as invalid: A1 \"Over\", B2 \"Masked\".");
}

struct TErrorCase {
  const char* Name;
  std::string Text;
  std::string Error;
};

void PrintTo(const TErrorCase& C, std::ostream* Os) { *Os << C.Name; }

class PlateErrorTest : public testing::TestWithParam<TErrorCase> {};

TEST_P(PlateErrorTest, SaysWhereAndLeavesThePlate)
{
  TPlate P;
  ASSERT_TRUE(ReadPlate("9\t9\n", P).Ok);
  const TReadOutcome O = ReadPlate(GetParam().Text, P);
  EXPECT_FALSE(O.Ok);
  EXPECT_EQ(O.Error, GetParam().Error);
  EXPECT_EQ(P.Rows, 1);  // the plate read before is kept
  EXPECT_EQ(P.At(0, 1).Value, 9.0);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PlateErrorTest,
    testing::Values(
        TErrorCase{"AmbiguousComma", "1,234\t2,345\n",
                   "plate: line 1, column 1: \"1,234\" could be a thousands group or a decimal comma, and no other "
                   "number in the block tells which; write it with a point as decimal mark, or without the "
                   "thousands comma."},
        TErrorCase{"AmbiguousPointInSemicolonExport", "1.234;2.345\n",
                   "plate: line 1, column 1: \"1.234\" could be a thousands group or a decimal point, and no other "
                   "number in the block tells which; write it with a decimal comma, or without the thousands point."},
        TErrorCase{"MixedMarks", "0.5\t0,5\n",
                   "plate: the block mixes a decimal point (line 1, column 1: \"0.5\") and a decimal comma (line 1, "
                   "column 2: \"0,5\"); use one decimal mark throughout."},
        TErrorCase{"BothMarksInACell", "\t1\t2\nA\t1.234,5\t0,2\n",
                   "plate: line 2, column 2: \"1.234,5\" holds both a point and a comma; write numbers without "
                   "thousands separators."},
        TErrorCase{"Empty", "\n\n", "plate: no values were found."},
        // Comma-separated with decimal commas: the row holds twice the
        // columns its numbers announce; without numbers, whole-number pairs.
        TErrorCase{"DecimalCommasInACommaSeparatedExport", ",1,2\nA,2,544,0,310\nB,1,5,0,25\n",
                   "plate: line 2, column 3: the values are separated by commas and seem to have decimal commas too "
                   "(\"2,544\" reads as the two values 2 and 544); export the plate with tabs or semicolons between "
                   "the values, or with a decimal point."},
        TErrorCase{"DecimalCommasWithoutLabels", "2,544,0,310\n1,5,0,025\n",
                   "plate: line 1, column 2: the values are separated by commas and seem to have decimal commas too "
                   "(\"2,544\" reads as the two values 2 and 544); export the plate with tabs or semicolons between "
                   "the values, or with a decimal point."},
        // A row with a reader word counts neither way; the others decide.
        TErrorCase{"DecimalCommasBesideAReaderWord", "OVRFLW,0,310\n2,544,0,310\n",
                   "plate: line 2, column 2: the values are separated by commas and seem to have decimal commas too "
                   "(\"2,544\" reads as the two values 2 and 544); export the plate with tabs or semicolons between "
                   "the values, or with a decimal point."},
        TErrorCase{"OneWordTitleWithoutAMarkedBlock", "Absorbance\n0.1\t0.2\n0.3\t0.4\n",
                   "plate: line 1: \"Absorbance\" is no row of values, and no block marked by column "
                   "numbers (1, 2, ...) and row letters (A, B, ...) follows it; remove the lines above the values, or "
                   "export the plate with its row letters and column numbers."},
        TErrorCase{"TitleWithoutAMarkedBlock", "Plate Reader Export\n0.1\t0.2\n0.3\t0.4\n",
                   "plate: line 1: \"Plate Reader Export\" is no row of values, and no block marked by column "
                   "numbers (1, 2, ...) and row letters (A, B, ...) follows it; remove the lines above the values, or "
                   "export the plate with its row letters and column numbers."}),
    [](const testing::TestParamInfo<TErrorCase>& I) { return std::string(I.param.Name); });

TEST(Layout, ReadsEveryRole)
{
  TLayout L;
  const TReadOutcome O = ReadLayout("S1\tS12\tB\n\tC:low\tP12@10\nX 7\tp3@2,5\t\n", L);
  ASSERT_TRUE(O.Ok) << O.Error;
  ASSERT_EQ(L.Rows, 3);
  ASSERT_EQ(L.Columns, 3);
  EXPECT_EQ(L.At(0, 0).Role, TWellRole::Standard);
  EXPECT_EQ(L.At(0, 1).Level, 12);
  EXPECT_EQ(L.At(0, 2).Role, TWellRole::Blank);
  EXPECT_EQ(L.At(1, 0).Role, TWellRole::Unused);
  EXPECT_EQ(L.At(1, 1).Role, TWellRole::Control);
  EXPECT_EQ(L.At(1, 1).Name, "low");
  EXPECT_EQ(L.At(1, 2).Role, TWellRole::Sample);
  EXPECT_EQ(L.At(1, 2).Name, "P12");
  EXPECT_EQ(L.At(1, 2).Dilution, 10.0);
  EXPECT_EQ(L.At(2, 0).Name, "X 7");
  EXPECT_EQ(L.At(2, 0).Dilution, 1.0);
  EXPECT_EQ(L.At(2, 1).Dilution, 2.5);
  EXPECT_EQ(L.At(2, 2).Role, TWellRole::Unused);
}

TEST(Layout, NumberedSamplesAndLetteredIdsAreWellsInThePlatesShape)
{
  // Samples 1..3 across row A and IDs A, B down column 1: in a 2 x 3 plate
  // they are wells, not the labels of a reader export.
  const std::string Text = "1\t2\t3\nB\tS1\tS1\n";
  TLayout L;
  ASSERT_TRUE(ReadLayout(Text, L, 2, 3).Ok);
  ASSERT_EQ(L.Rows, 2);
  ASSERT_EQ(L.Columns, 3);
  EXPECT_EQ(L.At(0, 0).Name, "1");
  EXPECT_EQ(L.At(0, 2).Name, "3");
  EXPECT_EQ(L.At(1, 0).Role, TWellRole::Blank);
  // A sample "A" above a blank down column 1: row letters only without the shape.
  ASSERT_TRUE(ReadLayout("A\tS1\tS1\nB\tS2\tS2\n", L, 2, 3).Ok);
  EXPECT_EQ(L.At(0, 0).Role, TWellRole::Sample);
  EXPECT_EQ(L.At(0, 0).Name, "A");
  EXPECT_EQ(L.At(1, 0).Role, TWellRole::Blank);
  ASSERT_TRUE(ReadLayout("A\tS1\tS1\nB\tS2\tS2\n", L).Ok);
  EXPECT_EQ(L.Columns, 2);
  // The same layout with the labels of a reader export.
  ASSERT_TRUE(ReadLayout("\t1\t2\t3\nA\t1\t2\t3\nB\tB\tS1\tS1\n", L, 2, 3).Ok);
  EXPECT_EQ(L.Rows, 2);
  EXPECT_EQ(L.At(0, 0).Name, "1");
  EXPECT_EQ(L.At(1, 0).Role, TWellRole::Blank);
  // With labels, and the last column unused: its cells written empty.
  ASSERT_TRUE(ReadLayout("\t1\t2\t3\nA\tS1\tS1\t\nB\tB\tB\t\n", L, 2, 3).Ok);
  EXPECT_EQ(L.Columns, 3);
  EXPECT_EQ(L.At(0, 0).Role, TWellRole::Standard);
  EXPECT_EQ(L.At(1, 1).Role, TWellRole::Blank);
  EXPECT_EQ(L.At(1, 2).Role, TWellRole::Unused);
}

// A layout of another shape than the plate is refused with both shapes;
// empty cells written out to the plate's width are unused wells.
TEST(Layout, ShapeMustBeThePlates)
{
  struct TCase {
    std::string Text;
    std::string Error;  // empty: fits
  };
  const std::string Row3 = "S1\tS1\tP1\n";
  const std::vector<TCase> Cases = {
      {Row3 + Row3, ""},
      {Row3 + "\t\t\n", ""},              // the second row unused, written as separators
      {"S1\tS1\t\nB\tB\t\n", ""},        // the third column unused, written as empty cells
      {Row3, "layout: it has 1 row and 3 columns, but the plate has 2 rows and 3 columns; give a layout in the "
             "plate's shape, an empty cell for every unused well."},
      {"S1\tS1\nB\tB\n", "layout: it has 2 rows and 2 columns, but the plate has 2 rows and 3 columns; give a "
                           "layout in the plate's shape, an empty cell for every unused well."},
      {"S1\tS1\nB\tB\nP1\tP1\n", "layout: it has 3 rows and 2 columns, but the plate has 2 rows and 3 columns "
                                   "(the layout is transposed); give a layout in the plate's shape, an empty cell "
                                   "for every unused well."},
  };
  for (const TCase& C : Cases) {
    TLayout L;
    ASSERT_TRUE(ReadLayout(C.Text, L, 2, 3).Ok) << C.Text;
    std::string Error;
    EXPECT_EQ(FitLayoutToPlate(L, 2, 3, Error), C.Error.empty()) << C.Text;
    EXPECT_EQ(Error, C.Error) << C.Text;
  }
}

// Labels are read without a pattern engine: a standard level is a whole
// number up to 2000, and a label longer than 256 bytes is refused.
TEST(Layout, LabelsAndLevelsWithinTheirLimits)
{
  TLayout L;
  ASSERT_TRUE(ReadLayout("S2000\ts0007\tS0\n", L).Ok);
  EXPECT_EQ(L.At(0, 0).Level, 2000);
  EXPECT_EQ(L.At(0, 1).Level, 7);
  EXPECT_EQ(L.At(0, 2).Level, 0);
  EXPECT_EQ(ReadLayout("S1\tS2001\n", L).Error,
            "layout: line 1, column 2: \"S2001\" is no standard level; levels are whole numbers from 0 to 2000 (S1, "
            "S2, ...).");
  // Two levels that differ only in their seventh digit are not merged.
  EXPECT_EQ(ReadLayout("S1000001\tS1000002\n", L).Error,
            "layout: line 1, column 1: \"S1000001\" is no standard level; levels are whole numbers from 0 to 2000 "
            "(S1, S2, ...).");
  const std::string Long = "S" + std::string(30000, '1');
  EXPECT_EQ(ReadLayout(Long + "\tS1\n", L).Error,
            "layout: line 1, column 1: the text \"S1111111111111111111...\" has 30001 characters; a label has at most "
            "256.");
  TStandardsTable T;
  EXPECT_EQ(ReadStandardsTable("S1\t10\n" + Long + "\t5\n", T).Error,
            "standards table: line 2, column 1: the text \"S1111111111111111111...\" has 30001 characters; a label "
            "has at most 256.");
  EXPECT_EQ(ReadStandardsTable("S1\t10\nS99999\t5\n", T).Error,
            "standards table: line 2, column 1: \"S99999\" is no standard level; levels are whole numbers from 0 to "
            "2000 (S1, S2, ...).");
}

// Text that is not UTF-8 is read as Windows-1252; UTF-8 stays untouched.
TEST(Encoding, RecodesOnlyWhatIsNotUtf8)
{
  struct TCase {
    std::string In, Out;
    bool Recoded;
  };
  const std::vector<TCase> Cases = {
      {"5 \xC2\xB5g \xE4\xB8\xAD", "5 \xC2\xB5g \xE4\xB8\xAD", false},  // µ and a CJK character
      {"5 \xB5g", "5 \xC2\xB5g", true},                                // Latin-1 µ
      {"\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D", true},       // euro and quotes of 1252
      {"\xC0\xAF", "\xC3\x80\xC2\xAF", true},                             // an overlong form is not UTF-8
      {"\xE4\xB8", "\xC3\xA4\xC2\xB8", true},                             // a cut sequence
  };
  for (const TCase& C : Cases) {
    std::string T = C.In;
    EXPECT_EQ(RecodeToUtf8(T), C.Recoded) << C.In;
    EXPECT_EQ(T, C.Out) << C.In;
  }
}

TEST(Layout, BadDilutionAndNamelessControlSayWhere)
{
  TLayout L;
  TReadOutcome O = ReadLayout("S1\tP1@0\n", L);
  EXPECT_EQ(O.Error, "layout: line 1, column 2 (well A2): \"P1@0\" is not a sample ID with a dilution factor above "
                     "0 (at most 1e9), such as P12@10.");
  EXPECT_FALSE(ReadLayout("S1\tP1@1e9\n", L).Error.size());
  EXPECT_EQ(ReadLayout("S1\tP1@1.1e9\n", L).Error, "layout: line 1, column 2 (well A2): \"P1@1.1e9\" is not a sample "
                                                   "ID with a dilution factor above 0 (at most 1e9), such as P12@10.");
  O = ReadLayout("S1\tS2\nB\tC:\n", L);
  EXPECT_EQ(O.Error, "layout: line 2, column 2 (well B2): \"C:\" names no control; write C:<name>.");
}

TEST(StandardsTable, ReadsLevelsControlsAndAHeader)
{
  TStandardsTable T;
  const TReadOutcome O = ReadStandardsTable("level;concentration\nS1;1000\nS2;333,3\nC:low;8,5\n", T);
  ASSERT_TRUE(O.Ok) << O.Error;
  EXPECT_EQ(T.Levels.at(1), 1000.0);
  EXPECT_EQ(T.Levels.at(2), 333.3);
  EXPECT_EQ(T.Controls.at("low"), 8.5);
}

TEST(StandardsTable, ErrorsNameLineAndColumn)
{
  const std::vector<std::pair<std::string, std::string>> Cases = {
      {"S1\t100\nS2\n", "standards table: line 2, column 1: \"S2\" has no concentration."},
      {"S1\t100\nS2\tmuch\n", "standards table: line 2, column 2: \"much\" is not a concentration (a number of 0 or more)."},
      {"S1\t100\nS1\t50\n", "standards table: line 2, column 1: level S1 is given twice."},
      {"S1\t100\nQ7\t50\n", "standards table: line 2, column 1: \"Q7\" is neither a standard level S<k> nor a control C:<name>."},
      {"S1\t-5\n", "standards table: line 1, column 2: \"-5\" is not a concentration (a number of 0 or more)."},
  };
  for (const auto& [Text, Error] : Cases) {
    TStandardsTable T;
    EXPECT_EQ(ReadStandardsTable(Text, T).Error, Error) << Text;
  }
}

TEST(StandardsTable, SerialDilutionFromTopAndStep)
{
  TStandardsTable T;
  ASSERT_TRUE(SerialDilution(1000, 2, 4, T).Ok);
  EXPECT_EQ(T.Levels.at(1), 1000.0);
  EXPECT_EQ(T.Levels.at(2), 500.0);
  EXPECT_EQ(T.Levels.at(4), 125.0);
  EXPECT_FALSE(SerialDilution(1000, 1, 4, T).Ok);
  EXPECT_FALSE(SerialDilution(0, 2, 4, T).Ok);
}

TEST(WellNames, RoundTripBeyondTheAlphabet)
{
  for (const auto& [Row, Col, Name] : std::vector<std::tuple<int, int, std::string>>{
           {0, 0, "A1"}, {7, 11, "H12"}, {15, 23, "P24"}, {25, 0, "Z1"}, {26, 4, "AA5"}}) {
    EXPECT_EQ(WellName(Row, Col), Name);
    int R = -1, C = -1;
    ASSERT_TRUE(ParseWellName(Name, R, C));
    EXPECT_EQ(R, Row);
    EXPECT_EQ(C, Col);
  }
  int R = 0, C = 0;
  EXPECT_FALSE(ParseWellName("12", R, C));
  EXPECT_FALSE(ParseWellName("A0", R, C));
}

TEST(Exclusions, UnknownWellIsAnError)
{
  TLayout L;
  ASSERT_TRUE(ReadLayout("S1\tS1\n", L).Ok);
  std::string Error;
  EXPECT_TRUE(ExcludeWell(L, "a2", "bubble", Error));
  EXPECT_TRUE(L.At(0, 1).Excluded);
  EXPECT_EQ(L.At(0, 1).Reason, "bubble");
  EXPECT_FALSE(ExcludeWell(L, "B1", "", Error));
  EXPECT_EQ(Error, "exclusion: \"B1\" is not a well of the 1 x 2 plate.");
}

}  // namespace
}  // namespace Titrelle
