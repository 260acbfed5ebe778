// The summary of a batch: one row a plate by file, the numbers the analysis
// gave, the plate that could not be read named with its reason, and the same
// table as JSON and as a workbook read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AssayTestSupport.h"
#include "assay/BatchSummary.h"
#include "assay/Xlsx.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

// One plate is analysed from the example and one carries only an error. The summary is then
// checked as a table, as CSV, as JSON and as a workbook read back.
TEST(BatchSummary, OneRowAPlateInCsvJsonAndAWorkbook)
{
  InitModels();
  ResetWorkbench();
  std::vector<TBatchPlate> Plates(2);
  Plates[0].File = "a.tsv";
  Plates[0].Plate = "Plate 1";
  std::string Error;
  ASSERT_TRUE(AnalysePlate(Testing::ExampleInput(), Plates[0].Results, Error)) << Error;
  Plates[0].Analysed = true;
  // The comma in the file name and the quotes in the error exercise CSV quoting: the field is
  // enclosed in quotes and inner quotes are doubled.
  Plates[1].File = "b, with a comma.tsv";
  Plates[1].Error = "layout: it has 8 rows, but \"the plate\" has 2";
  const TAssayResults& R = Plates[0].Results;

  const std::vector<std::vector<std::string>> Table = BatchSummaryTable(Plates);
  // The table has a header row plus one row per plate.
  ASSERT_EQ(Table.size(), 3u);
  const std::vector<std::string>& H = Table[0];
  // Cells are found by header name, so the test does not depend on column order. A missing name
  // fails the expectation.
  const auto Column = [&](const std::string& Name) {
    const auto At = std::find(H.begin(), H.end(), Name);
    EXPECT_NE(At, H.end()) << Name;
    return static_cast<std::size_t>(At - H.begin());
  };
  EXPECT_EQ(Table[1][Column("plate")], "Plate 1");
  EXPECT_EQ(Table[1][Column("verdict")], R.Verdict.Passed ? "pass" : "fail");
  EXPECT_EQ(Table[1][Column("model")], "4pl");
  // The parameter is Parameters[2], compared as its record text.
  EXPECT_EQ(Table[1][Column("param_C")], RecordNumberText(R.Curve.Parameters[2].Value));
  for (const TSampleResult& C : R.Controls) {
    EXPECT_EQ(Table[1][Column("control_" + C.Id + "_recovery")], RecordNumberText(C.Recovery)) << C.Id;
  }
  EXPECT_EQ(Table[2][Column("verdict")], "unreadable");
  EXPECT_EQ(Table[2][Column("error")], Plates[1].Error);
  // The unreadable plate leaves its number cells as empty strings.
  EXPECT_EQ(Table[2][Column("param_C")], "");

  const std::string Csv = BatchSummaryCsv(Plates);
  // The leading newline anchors the match to the start of a row, and the empty field between file
  // and verdict is the plate.
  EXPECT_NE(Csv.find("\n\"b, with a comma.tsv\",,unreadable,"), std::string::npos) << Csv;
  // The closing quote followed by a newline shows that the error is the row's last field.
  EXPECT_NE(Csv.find("\"layout: it has 8 rows, but \"\"the plate\"\" has 2\"\n"), std::string::npos) << Csv;

  const nlohmann::json J = BatchSummaryJson(Plates);
  // The JSON has one object per plate and no header, hence two.
  ASSERT_EQ(J.size(), 2u);
  EXPECT_EQ(J[0]["param_C"].get<double>(), std::stod(RecordNumberText(R.Curve.Parameters[2].Value)));
  // An empty number becomes null in JSON, not an empty string.
  EXPECT_TRUE(J[1]["param_C"].is_null());
  EXPECT_EQ(J[1]["verdict"], "unreadable");

  // The process id keeps concurrent test runs from sharing a file.
  const std::string Path =
      (std::filesystem::temp_directory_path() / ("titrelle-batch-" + std::to_string(::getpid()) + ".xlsx")).string();
  // Each header's numeric flag decides whether the writer stores that column's cells as numbers.
  std::vector<bool> Numeric;
  for (const std::string& Name : H)
    Numeric.push_back(BatchNumericColumn(Name));
  ASSERT_TRUE(WriteTableXlsx(Path, "Plates", Table, Numeric, Error)) << Error;
  std::ifstream In(Path, std::ios::binary);
  const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  // The file is removed right after its bytes are read, so later failed assertions leave nothing
  // behind.
  std::filesystem::remove(Path);
  TXlsxSheet Sheet;
  std::vector<std::string> Names;
  ASSERT_TRUE(ReadXlsxSheet(Bytes, "Plates", Sheet, Names, Error)) << Error;
  bool SeenParameter = false, SeenError = false;
  for (const TXlsxCell& Cell : Sheet.Cells) {
    // Sheet rows and columns are compared with the table's zero-based indices: row 0 is the
    // header, row 1 the first plate.
    if (Cell.Row == 1 && Cell.Column == static_cast<int>(Column("param_C"))) {
      SeenParameter = true;
      EXPECT_TRUE(Cell.Number);
      EXPECT_EQ(std::stod(Cell.Text), std::stod(Table[1][Column("param_C")]));
    }
    if (Cell.Row == 2 && Cell.Column == static_cast<int>(Column("error"))) {
      SeenError = true;
      EXPECT_FALSE(Cell.Number);
      EXPECT_EQ(Cell.Text, Plates[1].Error);
    }
    // The unreadable plate has no number anywhere.
    if (Cell.Row == 2) {
      EXPECT_FALSE(Cell.Number) << Cell.Column;
    }
  }
  // Both cells must have been seen, or the checks in the loop could pass without running.
  EXPECT_TRUE(SeenParameter && SeenError);
}

}  // namespace
}  // namespace Titrelle
