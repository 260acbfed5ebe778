/*
 * Builds the batch summary once as a table of text cells, header row first, and both the CSV and
 * the JSON writer read that same table, so their columns match. The parameter and control columns
 * are the union over the analysed plates, in the order each name was first met. BatchNumericColumn
 * decides which columns the JSON writer turns back into numbers.
 */
#include "assay/BatchSummary.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "assay/Export.h"
#include "workbench/ModelTable.h"

namespace Titrelle {

namespace {

// A NaN or infinite value becomes an empty cell, which the JSON writer later turns into null in a
// numeric column.
std::string Num(Float V) { return std::isfinite(V) ? RecordNumberText(V) : ""; }

// Keeps the order in which names are first met across the plates, with no duplicates.
void AddOnce(std::vector<std::string>& List, const std::string& S)
{
  if (std::find(List.begin(), List.end(), S) == List.end())
    List.push_back(S);
}

}  // namespace

bool BatchNumericColumn(const std::string& Name)
{
  // The prefix tests (rfind at position 0) cover every parameter column and both control columns
  // of each id; verdict, model, weighting and the text columns stay strings.
  return Name == "r_squared" || Name == "lloq" || Name == "uloq" || Name.rfind("param_", 0) == 0 ||
         Name.rfind("control_", 0) == 0;
}

std::vector<std::vector<std::string>> BatchSummaryTable(const std::vector<TBatchPlate>& Plates)
{
  std::vector<std::string> Parameters, Controls;
  // Only analysed plates add columns, since an unreadable plate has no results to name.
  for (const TBatchPlate& P : Plates)
    if (P.Analysed) {
      for (const TParameter& Par : P.Results.Curve.Parameters)
        AddOnce(Parameters, Par.Name);
      for (const TSampleResult& C : P.Results.Controls)
        AddOnce(Controls, C.Id);
    }
  std::vector<std::vector<std::string>> Rows;
  std::vector<std::string> Header = {"file", "plate", "verdict", "failed_rules", "model", "weighting", "r_squared",
                                     "lloq", "uloq"};
  for (const std::string& N : Parameters)
    Header.push_back("param_" + N);
  for (const std::string& C : Controls) {
    Header.push_back("control_" + C + "_concentration");
    Header.push_back("control_" + C + "_recovery");
  }
  Header.push_back("qc_rules_broken");
  Header.push_back("error");
  Rows.push_back(Header);
  for (const TBatchPlate& P : Plates) {
    std::vector<std::string> Row = {P.File, P.Plate};
    // An unreadable plate gets file, plate and "unreadable", then resize fills every later cell
    // but the last with "", and its error goes last. For example, with a 12-column header, resize
    // to 11 adds 8 empty cells and the error becomes the 12th.
    if (!P.Analysed) {
      Row.push_back("unreadable");
      Row.resize(Header.size() - 1);
      Row.push_back(P.Error);
      Rows.push_back(Row);
      continue;
    }
    const TAssayResults& R = P.Results;
    std::string Failed;
    for (const TRuleOutcome& O : R.Verdict.Rules)
      if (!O.Passed)
        Failed += (Failed.empty() ? "" : "; ") + O.Rule;
    // When there is no entry for the model index, the model cell is left empty.
    const TModelEntry* Entry = ModelEntryAt(R.Curve.ModelIndex);
    Row.insert(Row.end(), {R.Verdict.Passed ? "pass" : "fail", Failed, Entry ? Entry->Name : "", R.Curve.Weighting,
                           Num(R.Curve.RSquared), Num(R.Range.Lloq), Num(R.Range.Uloq)});
    // A parameter this plate lacks leaves its cell empty. If a name occurs twice in one plate, the
    // last value wins, and the control loop below works the same way.
    for (const std::string& N : Parameters) {
      std::string V;
      for (const TParameter& Par : R.Curve.Parameters)
        if (Par.Name == N)
          V = Num(Par.Value);
      Row.push_back(V);
    }
    for (const std::string& Id : Controls) {
      std::string Conc, Recovery;
      for (const TSampleResult& C : R.Controls)
        if (C.Id == Id) {
          Conc = Num(C.Final);
          Recovery = Num(C.Recovery);
        }
      Row.push_back(Conc);
      Row.push_back(Recovery);
    }
    std::string Qc;
    for (const std::string& V : R.History.Violations)
      Qc += (Qc.empty() ? "" : "; ") + V;
    Row.push_back(Qc);
    // The error column stays empty for an analysed plate.
    Row.push_back("");
    Rows.push_back(Row);
  }
  return Rows;
}

std::string BatchSummaryCsv(const std::vector<TBatchPlate>& Plates)
{
  std::string Out;
  for (const std::vector<std::string>& Row : BatchSummaryTable(Plates)) {
    for (std::size_t C = 0; C < Row.size(); ++C)
      Out += (C ? "," : "") + CsvField(Row[C]);
    Out += "\n";
  }
  return Out;
}

nlohmann::json BatchSummaryJson(const std::vector<TBatchPlate>& Plates)
{
  const std::vector<std::vector<std::string>> Rows = BatchSummaryTable(Plates);
  nlohmann::json All = nlohmann::json::array();
  // Row 0 is the header, so each later row becomes an object keyed by its column names.
  for (std::size_t R = 1; R < Rows.size(); ++R) {
    nlohmann::json J = nlohmann::json::object();
    for (std::size_t C = 0; C < Rows[0].size(); ++C) {
      const std::string& V = Rows[R][C];
      const bool Numeric = BatchNumericColumn(Rows[0][C]);
      // An empty numeric cell becomes null rather than "" or 0, so a value that does not apply
      // stays distinguishable from zero.
      if (V.empty() && Numeric)
        J[Rows[0][C]] = nullptr;
      else if (Numeric) {
        // The record's text back to its number, whatever the locale.
        double Number = 0.0;
        std::from_chars(V.data(), V.data() + V.size(), Number);
        J[Rows[0][C]] = Number;
      }
      else
        J[Rows[0][C]] = V;
    }
    All.push_back(J);
  }
  return All;
}

}  // namespace Titrelle
