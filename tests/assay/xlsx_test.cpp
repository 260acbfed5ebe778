// The results as an Excel workbook, read back with the program's own
// workbook reader: one sheet a table, numbers written as numbers, and every
// value the same as the CSV row (or the record) of the same ID.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssayTestSupport.h"
#include "assay/Export.h"
#include "assay/Xlsx.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

// A sheet as its header's column names and one map a row.
struct TTable {
  // One map per sheet row below the header, keyed by the header text of each cell's column; the
  // rows come out in ascending sheet-row order, and a row with no cells never appears.
  std::vector<std::map<std::string, TXlsxCell>> Rows;
};

// Reads the named sheet, checks that the workbook lists its seven sheets in this order, then files
// every cell of row 0 as a column name and every later cell under its column's name.
TTable SheetTable(const std::string& Bytes, const std::string& Name)
{
  TXlsxSheet Sheet;
  std::vector<std::string> Names;
  std::string Error;
  EXPECT_TRUE(ReadXlsxSheet(Bytes, Name, Sheet, Names, Error)) << Name << ": " << Error;
  EXPECT_EQ(Names, (std::vector<std::string>{"Run", "Standards", "Samples", "Controls", "Blanks", "Fit", "Verdict"}));
  std::map<int, std::string> Header;
  std::map<int, std::map<std::string, TXlsxCell>> Rows;
  for (const TXlsxCell& C : Sheet.Cells)
    if (C.Row == 0)
      Header[C.Column] = C.Text;
  for (const TXlsxCell& C : Sheet.Cells)
    if (C.Row > 0) {
      // A cell in a column without a header is reported and, because Header's operator[] inserts,
      // it is filed under an empty name.
      EXPECT_TRUE(Header.count(C.Column)) << Name << " " << CellReference(C.Row, C.Column) << " has no header";
      // If two header cells share a name, the later column overwrites the earlier one in the row's
      // map.
      Rows[C.Row][Header[C.Column]] = C;
    }
  TTable T;
  for (const auto& [R, Cells] : Rows)
    T.Rows.push_back(Cells);
  return T;
}

// Every comma separates fields, and empty fields are kept: "a,,b" gives three fields with the
// middle one empty, and "" gives one empty field.
std::vector<std::string> Split(const std::string& Line)
{
  std::vector<std::string> Fields;
  std::size_t P = 0;
  for (;;) {
    const std::size_t Q = Line.find(',', P);
    Fields.push_back(Line.substr(P, Q == std::string::npos ? std::string::npos : Q - P));
    if (Q == std::string::npos)
      return Fields;
    P = Q + 1;
  }
}

// Parameterised by the out-of-range policy; each instantiation writes its own temporary workbook,
// which TearDown deletes.
class XlsxExportTest : public testing::TestWithParam<TOutOfRangePolicy> {
protected:
  void SetUp() override
  {
    InitModels();
    ResetWorkbench();
    // The file name carries the policy's integer value, so the instantiations never share a path.
    Path = (std::filesystem::temp_directory_path() /
            ("titrelle-xlsx-" + std::to_string(static_cast<int>(GetParam())) + ".xlsx"))
               .string();
  }
  void TearDown() override { std::filesystem::remove(Path); }
  std::string Path;
};

// Each row of the standards, samples and controls sheets against the CSV
// row of its kind and ID, column by column under the CSV's own names; a
// number is a number cell, an empty field no cell at all.
TEST_P(XlsxExportTest, EveryTableHoldsTheCsvValuesAsNumbers)
{
  const TOutOfRangePolicy Policy = GetParam();
  TAssayInput In = Testing::ExampleInput();
  In.Source = {"blocks", "Plate01", "450", "650"};
  TAssayResults R;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(In, R, Error)) << Error;
  ASSERT_TRUE(WriteResultsXlsx(Path, R, Policy, Error)) << Error;
  const std::string Bytes = Testing::ReadText(Path);
  const std::string Csv = ResultsCsv(R, Policy);
  // The CSV's first line gives the column names, which the sheet's headers must match.
  const std::vector<std::string> CsvHeader = Split(Csv.substr(0, Csv.find('\n')));

  struct TSheet {
    const char* Name;
    const char* Kind;
    const char* IdColumn;
    // The map runs from sheet name to CSV name, so the loop below searches it by value.
    std::map<std::string, std::string> Renamed;  // sheet column -> CSV column
    std::size_t Records;
  };
  // The standards sheet names two columns differently from the CSV: back_calculated for
  // concentration and result for status.
  const TSheet Sheets[] = {
      {"Standards", "standard", "level", {{"back_calculated", "concentration"}, {"result", "status"}}, R.Standards.size()},
      {"Samples", "sample", "id", {}, R.Samples.size()},
      {"Controls", "control", "id", {}, R.Controls.size()},
  };
  int Compared = 0, OutOfRange = 0;
  for (const TSheet& S : Sheets) {
    const TTable T = SheetTable(Bytes, S.Name);
    EXPECT_EQ(T.Rows.size(), S.Records) << S.Name;
    std::set<std::string> Ids;
    for (const auto& Row : T.Rows) {
      ASSERT_TRUE(Row.count(S.IdColumn)) << S.Name;
      const std::string Id = Row.at(S.IdColumn).Text;
      // insert returns false for an ID already seen, which catches a record listed twice.
      EXPECT_TRUE(Ids.insert(Id).second) << S.Name << " lists " << Id << " twice";
      const std::vector<std::string> Fields = Testing::CsvFields(Csv, S.Kind, Id);
      ASSERT_EQ(Fields.size(), CsvHeader.size()) << S.Name << " " << Id;
      // The first two CSV columns are left out of the comparison.
      for (std::size_t K = 2; K < CsvHeader.size(); ++K) {
        std::string Column = CsvHeader[K];
        for (const auto& [SheetName, CsvName] : S.Renamed)
          if (CsvName == Column)
            Column = SheetName;
        if (std::string(S.Kind) == "standard" &&
            (CsvHeader[K] == "dilution" || CsvHeader[K] == "final_concentration" || CsvHeader[K] == "ci_low" ||
             CsvHeader[K] == "ci_high" || CsvHeader[K] == "ci_open"))
          continue;  // columns of samples only, empty for a standard in the CSV
        const auto Cell = Row.find(Column);
        const std::string Where = std::string(S.Name) + " " + Id + " " + Column;
        // An empty CSV field must have no cell at all. The message dereferences Cell only when the
        // check fails, and then a cell exists.
        if (Fields[K].empty()) {
          EXPECT_EQ(Cell, Row.end()) << Where << " holds \"" << Cell->second.Text << "\"";
          continue;
        }
        ASSERT_NE(Cell, Row.end()) << Where;
        EXPECT_EQ(Cell->second.Text, Fields[K]) << Where;
        Float X = 0.0;
        // The cell is a number cell exactly when its CSV text parses as a number, so "<LLOQ" must
        // be a text cell and "0.12" a number cell.
        EXPECT_EQ(Cell->second.Number, ParseNumber(Fields[K], X)) << Where;
        // The bool adds 0 or 1, counting the range markers among the compared fields.
        OutOfRange += Fields[K] == "<LLOQ" || Fields[K] == ">ULOQ" || Fields[K] == "<LOD";
        ++Compared;
      }
    }
  }
  // The example has samples on both sides of the range: the policy's texts show.
  EXPECT_EQ(OutOfRange > 0, Policy == TOutOfRangePolicy::Text);
  // A floor on the number of comparisons, so the test cannot pass with the loops skipping almost
  // everything.
  EXPECT_GT(Compared, 300);
}

// The other sheets against the record they show: run fields, blanks by
// well, parameters by name, rules by rule.
TEST_P(XlsxExportTest, RunBlanksFitAndVerdictSheets)
{
  TAssayInput In = Testing::ExampleInput();
  In.Source = {"blocks", "Plate01", "450", "650"};
  In.Run.Unit = "pg/mL";
  TAssayResults R;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(In, R, Error)) << Error;
  // Copies the input's run details into the results, so the Run sheet has the unit to show.
  R.Run = In.Run;
  ASSERT_TRUE(WriteResultsXlsx(Path, R, GetParam(), Error)) << Error;
  const std::string Bytes = Testing::ReadText(Path);

  std::map<std::string, TXlsxCell> Run;
  // Run rows without a value cell are left out, and the rest are indexed by their field text.
  for (const auto& Row : SheetTable(Bytes, "Run").Rows)
    if (Row.count("value"))
      Run[Row.at("field").Text] = Row.at("value");
  EXPECT_EQ(Run["unit"].Text, "pg/mL");
  EXPECT_EQ(Run["plate file format"].Text, ReaderFormatText(TReaderFormat::Blocks));
  EXPECT_EQ(Run["plate"].Text, "Plate01");
  EXPECT_EQ(Run["read"].Text, "450");
  EXPECT_EQ(Run["reference read"].Text, "650");
  EXPECT_EQ(Run["verdict"].Text, R.Verdict.Passed ? "PASS" : "FAIL");
  EXPECT_TRUE(Run["lloq"].Number);
  // The sheet holds the LLOQ as a number, written in the record's number text.
  EXPECT_EQ(Run["lloq"].Text, RecordNumberText(R.Range.Lloq));
  EXPECT_EQ(Run["plate rows"].Text, "8");

  const TTable Blanks = SheetTable(Bytes, "Blanks");
  ASSERT_EQ(Blanks.Rows.size(), R.Blanks.Wells.size());
  for (const auto& Row : Blanks.Rows) {
    // Each blank row is matched to its record by well name, so the sheet's row order does not
    // matter.
    const auto Well = std::find_if(R.Blanks.Wells.begin(), R.Blanks.Wells.end(),
                                   [&](const TWellValue& W) { return W.Well == Row.at("well").Text; });
    ASSERT_NE(Well, R.Blanks.Wells.end()) << Row.at("well").Text;
    EXPECT_EQ(Row.at("response").Text, RecordNumberText(Well->Response)) << Well->Well;
    EXPECT_TRUE(Row.at("response").Number) << Well->Well;
    EXPECT_EQ(Row.at("used").Text, Well->Used ? "TRUE" : "FALSE") << Well->Well;
  }

  const nlohmann::json J = ResultsJson(R);
  int Parameters = 0;
  for (const auto& Row : SheetTable(Bytes, "Fit").Rows) {
    // Only parameter rows have an se cell.
    if (!Row.count("se"))
      continue;  // the statistics below the parameters
    for (const nlohmann::json& P : J["curve"]["parameters"])
      if (P["name"] == Row.at("parameter").Text) {
        ++Parameters;
        for (const char* Column : {"value", "se", "ci_low", "ci_high"}) {
          EXPECT_TRUE(Row.at(Column).Number) << Column;
          // Each statistic must be a number cell whose text is the exact text of the JSON value.
          EXPECT_EQ(Row.at(Column).Text, ExactNumberText(P[Column].get<double>())) << P["name"] << " " << Column;
        }
      }
  }
  // Every parameter of the curve must have been found in the sheet.
  EXPECT_EQ(Parameters, static_cast<int>(R.Curve.Parameters.size()));

  std::map<std::string, bool> Rules;
  for (const auto& Row : SheetTable(Bytes, "Verdict").Rows)
    Rules[Row.at("rule").Text] = Row.at("passed").Text == "TRUE";
  for (const TRuleOutcome& O : R.Verdict.Rules) {
    ASSERT_TRUE(Rules.count(O.Rule)) << O.Rule;
    EXPECT_EQ(Rules[O.Rule], O.Passed) << O.Rule;
  }
  EXPECT_EQ(Rules["verdict"], R.Verdict.Passed);
}

// Each instantiation is named by PolicyName, which gives readable test names.
INSTANTIATE_TEST_SUITE_P(Policies, XlsxExportTest,
                         testing::Values(TOutOfRangePolicy::Value, TOutOfRangePolicy::Text, TOutOfRangePolicy::Empty),
                         [](const testing::TestParamInfo<TOutOfRangePolicy>& I) { return PolicyName(I.param); });

TEST(XlsxExport, UnwritablePathSaysSo)
{
  TAssayResults R;
  std::string Error;
  // The parent folder does not exist, so the write must fail.
  const std::string Path = "/nonexistent-titrelle-folder/results.xlsx";
  EXPECT_FALSE(WriteResultsXlsx(Path, R, TOutOfRangePolicy::Value, Error));
  EXPECT_NE(Error.find("\"" + Path + "\" cannot be written"), std::string::npos) << Error;
  // A failed write must leave no file behind.
  EXPECT_FALSE(std::filesystem::exists(Path));
}

// What is not a workbook, or a damaged one, is refused with the part it
// broke in.
TEST(XlsxRead, NoWorkbookOrADamagedOneIsRefused)
{
  TXlsxSheet Sheet;
  // The name is set beforehand so the test can check that failed reads leave the sheet as it was.
  Sheet.Name = "kept";
  std::vector<std::string> Names;
  std::string Error;
  // Plain tab-separated text is not a zip archive and is refused at the first step.
  EXPECT_FALSE(ReadXlsxSheet("A\tB\n", "", Sheet, Names, Error));
  EXPECT_NE(Error.find("no zip archive"), std::string::npos) << Error;
  // A workbook from the test data whose first sheet's XML is malformed; the error must name that
  // part.
  const std::string Xml = Testing::ReadText(std::string(TITRELLE_ASSAY_DATA_DIR) + "/readers/broken-xml.xlsx");
  EXPECT_FALSE(ReadXlsxSheet(Xml, "", Sheet, Names, Error));
  EXPECT_NE(Error.find("the part xl/worksheets/sheet1.xml of the workbook is no well-formed XML"), std::string::npos)
      << Error;
  EXPECT_EQ(Sheet.Name, "kept");
}

}  // namespace
}  // namespace Titrelle
