// The session file (.titrelle): one plain-text JSON document with everything
// needed to reopen the work: the window's sheet and controls, both
// calculation lists, the plate as read with its layout, standards, rules,
// policy and exclusions; and, for the record, the results and the program
// version. Reading checks the whole file before anything is changed.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assay/Assay.h"
#include "workbench/MainUnit.h"

namespace Titrelle {

inline constexpr int SessionFormatVersion = 1;
inline constexpr const char* SessionFormatName = "titrelle-session";

struct TSheetRow {
  int Row = 0;
  std::string Label, X, Y;
  bool operator==(const TSheetRow&) const = default;
};

struct TWindowSession {
  int RowCount = InitialRowCount;
  std::vector<TSheetRow> Rows;  // the rows with a cell or an exclusion mark
  int ModelIndex = 0;
  bool GeneralForm = false, ConstantTerm = true, SubtractBackground = false;
  std::string BackgroundText = "Please enter the background value";
  int XTransform = 0, YTransform = 0;
  std::string XTitle = "X Value", YTitle = "Y Value";
  std::vector<std::string> XFromYInputs, YFromXInputs;
  int ViewMode = 0;  // the form's view when saved (data entry, curve, lists, report)
};

struct TSession {
  int FormatVersion = SessionFormatVersion;
  std::string ProgramVersion = TITRELLE_VERSION;
  TWindowSession Window;
  bool HasPlate = false;
  TAssayInput Assay;
  std::string TopText, StepText;  // the plate window's dilution fields as typed
  nlohmann::json Results;  // for the record; not read back into the analysis
};

// The window's part from the connected window and the workbench state.
TWindowSession CaptureWindow();
// The window's part as an analysis leaves it: the standards on the sheet,
// one row per well (or per level mean), the wells that give no response and
// the levels with no place on the transformed X axis marked excluded, and
// the controls as the analysis chose.
TWindowSession AnalysisSheet(const TAssayOptions& Options, const TAssayResults& Results);
// Puts the window's part into the connected window: sheet cells and marks,
// both input lists and the model list choice (ChooseModel). The control
// port only reads controls: the window sets them from the record itself.
void RestoreWindow(const TWindowSession& Session);

std::string WriteSession(const TSession& Session);
// False with a message when the text is not JSON, not a session file, a
// newer format, or a field is missing or of the wrong kind; Session is then
// unchanged.
bool ReadSession(const std::string& Text, TSession& Session, std::string& Error);

}  // namespace Titrelle
