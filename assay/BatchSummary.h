// The summary of a batch of plates: one row a plate with its verdict, the
// rules it failed, its controls and its curve, or why it could not be read.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assay/Assay.h"

namespace Titrelle {

struct TBatchPlate {
  std::string File;   // the file the plate came from
  std::string Plate;  // its name within the file ("" for a file of one plate)
  bool Analysed = false;
  std::string Error;  // why not
  TAssayResults Results;
};

// Columns file, plate, verdict (pass, fail or unreadable), failed_rules
// (joined by "; "), model, weighting, r_squared, lloq, uloq, then one column
// a parameter name met in the batch (param_<name>), two a control met
// (control_<id>_concentration, control_<id>_recovery), the QC rules broken
// against the history (when recorded) and the error; numbers in full
// precision, empty where they do not apply.
std::string BatchSummaryCsv(const std::vector<TBatchPlate>& Plates);
nlohmann::json BatchSummaryJson(const std::vector<TBatchPlate>& Plates);
// Whether a column of the summary holds numbers.
bool BatchNumericColumn(const std::string& Name);
// The same table as rows of cells (the header first), for other writers.
std::vector<std::vector<std::string>> BatchSummaryTable(const std::vector<TBatchPlate>& Plates);

}  // namespace Titrelle
