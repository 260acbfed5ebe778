// The run history: every analysed plate recorded in an SQLite database, so
// that a lab can watch an assay over time. A run is the plate's values (their
// SHA-256) analysed with one set of choices: the same plate recorded again
// with the same choices is the same run. Every write is one transaction, so a
// crash or a full disk loses no run recorded before it. A file that is not a
// history of this program is never written to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assay/Assay.h"

struct sqlite3;

namespace Titrelle {

// SHA-256 of Text in lowercase hexadecimal.
std::string Sha256Hex(const std::string& Text);

struct THistoryControl {
  std::string Id;
  Float Nominal = 0.0;
  Float Concentration = 0.0;  // the control's reported concentration (times its dilution)
  Float Recovery = 0.0;       // % of nominal
};

// The curve's shape in four numbers, where the model has them: the
// responses at its two ends (top the higher), the midpoint concentration and
// the steepness (|B| of the logistic curves, n of the Hill curve).
struct TCurveFeatures {
  Float Top = 0.0, Bottom = 0.0, Midpoint = 0.0, Slope = 0.0;
};
TCurveFeatures CurveFeaturesOf(const TCurveResult& Curve);

struct THistoryRun {
  long long Id = 0;
  std::string Checksum;     // SHA-256 of the plate's values as read
  std::string AnalysisKey;  // SHA-256 of the layout, standards, exclusions and choices
  std::string RecordedAt;   // UTC, "2026-12-13T15:04:05Z"
  std::string FileName;
  TRunInfo Run;
  std::string Model, Weighting;
  std::vector<TParameter> Parameters;
  TCurveFeatures Features;
  Float RSquared = 0.0, BlankMean = 0.0, Lloq = 0.0, Uloq = 0.0;
  bool Passed = false;
  std::vector<std::string> FailedRules;
  std::vector<THistoryControl> Controls;
  bool Excluded = false;
  std::string ExcludeReason;
};

// Which runs to list: an assay name (empty: every one), and the recording
// dates from and to (inclusive, "YYYY-MM-DD"; empty: open).
struct THistoryFilter {
  std::string Assay;
  std::string From, To;
};

class THistory {
public:
  // The database's schema version this program writes.
  static constexpr int SchemaVersion = 2;

  THistory();
  ~THistory();
  THistory(const THistory&) = delete;
  THistory& operator=(const THistory&) = delete;

  // Opens the history at Path, making it when there is no file; an older
  // schema is brought up to date in one transaction. False with a message
  // for a file that is not a history of this program, is damaged, or was
  // written by a newer one: the file is then left as it was.
  bool Open(const std::string& Path, std::string& Error);
  bool IsOpen() const { return Db != nullptr; }

  // Records an analysed plate with the session that reproduces it. Id is the
  // run's; Existing tells that the same plate with the same analysis was
  // there already (nothing is written then).
  bool Record(const TAssayInput& Input, const TAssayResults& Results, const std::string& SessionJson,
              const std::string& FileName, long long& Id, bool& Existing, std::string& Error);
  // Runs in the order they were recorded.
  bool List(const THistoryFilter& Filter, std::vector<THistoryRun>& Runs, std::string& Error);
  // Keeps the run but leaves it out of the trends, with the reason; a
  // reason of "" takes it back in.
  bool Exclude(long long Id, bool Excluded, const std::string& Reason, std::string& Error);
  // The session a run was recorded with.
  bool Session(long long Id, std::string& Json, std::string& Error);

  // A target and SD set by the user for a series of an assay's lot, used
  // by the trends instead of those of the first accepted runs.
  bool SetTarget(const std::string& Assay, const std::string& Lot, const std::string& Series, Float Mean, Float SD,
                 std::string& Error);
  struct TTarget {
    std::string Lot, Series;
    Float Mean = 0.0, SD = 0.0;
  };
  bool Targets(const std::string& Assay, std::vector<TTarget>& Targets, std::string& Error);

private:
  bool Migrate(int From, std::string& Error);
  sqlite3* Db = nullptr;
  std::string FilePath;
};

// The analysis key of an input: what, beside the plate's values, decides
// its results.
std::string AnalysisKeyOf(const TAssayInput& Input);

}  // namespace Titrelle
