// The PDF report as a plugin of titrelle-cli. The report is painted by Qt,
// and linking Qt makes every run of the tool pay for relocating the toolkit
// (about three quarters of a plate's instructions), so the painter lives in
// a shared library, titrelle-report.so, that the tool opens with dlopen only
// when --report is given.
//
// Why a plugin and not a second executable: the analysis is handed over as
// it is in memory, with no file or pipe format to write and read back, and
// the report of several plates opens Qt once. The price, one compiler and
// one build for both sides, is paid anyway: the plugin is built and
// installed with the tool, and the request carries a version that the
// plugin checks.
//
// The plugin exports one function, ReportPluginEntry, of type
// TWriteReportFunction.
#pragma once

#include <cstddef>

#include "assay/Assay.h"

namespace Titrelle {

// Changes whenever TReportRequest or the assay's records change shape.
constexpr int ReportPluginVersion = 4;

struct TQcTrends;

// What to paint: plates (one report each, one after the other in one PDF)
// or the QC trends of an assay.
enum TReportKind : int { ReportPlates = 0, ReportTrends = 1 };

struct TReportRequest {
  int Version = ReportPluginVersion;
  int Kind = ReportPlates;
  const char* Path = nullptr;  // the PDF to write
  // Plates: Count of them, each with the session or values file it came
  // from, its input and its results.
  std::size_t Count = 0;
  const char* const* Names = nullptr;
  const TAssayInput* const* Inputs = nullptr;
  const TAssayResults* const* Results = nullptr;
  // Trends, and the history they come from.
  const TQcTrends* Trends = nullptr;
  const char* HistoryName = nullptr;
  // The language of the report's own texts ("en", "zh"); the plugin's
  // default when null. The analysis's texts arrive already made.
  const char* Language = nullptr;
};

// The name of the plugin's file and of its entry point.
inline constexpr const char* ReportPluginFile = "titrelle-report.so";
inline constexpr const char* ReportPluginEntry = "TitrelleWriteReport";

// True when the PDF was written; else false with a message in UTF-8 in
// Error, cut to ErrorSize - 1 bytes and ended by a zero.
using TWriteReportFunction = bool (*)(const TReportRequest* Request, char* Error, std::size_t ErrorSize);

}  // namespace Titrelle
