// Quality control over time: the series of an assay's runs (each control's
// concentration, the curve's top, bottom, midpoint and slope, R² and the
// blank mean), each with its target and SD, and the Westgard rules judged on
// them. A run excluded from the trends is left out of every series.
#pragma once

#include <string>
#include <vector>

#include "assay/History.h"

namespace Titrelle {

// The first accepted runs (passed, not excluded) that set a series' target
// and SD; with fewer the target is provisional.
inline constexpr int BaselineRuns = 20;

struct TQcPoint {
  long long RunId = 0;
  std::string RecordedAt, Lot;
  Float Value = 0.0;
  Float Target = 0.0, SD = 0.0;  // the target this point is judged against (its lot's when one is set)
  Float Z = 0.0;                 // (Value - Target) / SD; NaN without a target
};

struct TQcSeries {
  std::string Name;           // "control low", "top", "bottom", "midpoint", "slope", "R2", "blank mean"
  bool ControlLevel = false;  // a control: the rules across levels within a run apply
  std::vector<TQcPoint> Points;
  // From the first accepted runs; NaN with fewer than two, SD NaN where they
  // do not vary.
  Float Target = 0.0, SD = 0.0;
  int Baseline = 0;              // the runs they come from
  bool Provisional = true;       // fewer than BaselineRuns
};

struct TQcViolation {
  std::string Rule;    // "1-2s", "1-3s", "2-2s", "R-4s", "4-1s", "10-x"
  bool Reject = true;  // false for the 1-2s warning
  std::string Series;  // the series, or the levels for a rule across them ("control low, control high")
  long long RunId = 0;  // the run that breaks it (the last of Runs)
  std::vector<long long> Runs;
  std::string Text;
};

struct TQcTrends {
  std::string Assay;
  std::vector<TQcSeries> Series;
  std::vector<TQcViolation> Violations;  // by run, then series
};

// The series of Runs (in the order recorded; excluded runs left out) with
// their targets: a lot's target set by the user, else the first accepted runs'.
TQcTrends BuildTrends(const std::string& Assay, const std::vector<THistoryRun>& Runs,
                      const std::vector<THistory::TTarget>& Targets);
// The Westgard rules on the series' z values: 1-3s, 2-2s (within a series
// across runs, and across control levels within a run), R-4s (across control
// levels within a run), 4-1s, 10-x (reject) and 1-2s (warning). Each run is
// judged with the runs before it.
std::vector<TQcViolation> WestgardViolations(const std::vector<TQcSeries>& Series);

// Records the analysed plate in History and judges it against the runs of
// its assay there; fills Results.History. SessionJson reproduces the run.
bool RecordAndCheck(THistory& History, const TAssayInput& Input, TAssayResults& Results,
                    const std::string& SessionJson, const std::string& FileName, std::string& Error);
// "QC against the history of IL-6 (run 12 of 31): ..." lines, or "" when
// the run was not checked.
std::string HistoryCheckText(const THistoryCheck& Check);

// A series' name (a machine word kept in the history: "top", "control low")
// as shown to a person, and a list of them joined by ", ".
std::string SeriesText(const std::string& Name);
std::string SeriesListText(const std::string& Names);

// The violations of one run, as lines for a person.
std::vector<std::string> RunViolationTexts(const TQcTrends& Trends, long long RunId);
// One line per point: series, run, recorded at, lot, value, target, SD, z,
// the rules it breaks.
std::string TrendsCsv(const TQcTrends& Trends);

}  // namespace Titrelle
