// titrelle-cli's side of the report plugin (ReportPlugin.h): finds and opens
// titrelle-report.so on the first --report and hands it each plate.
#pragma once

#include <string>

#include <vector>

#include "assay/Assay.h"
#include "assay/QcTrends.h"

namespace Titrelle {

// The language the reports are painted in from now on ("en" until set).
void SetReportLanguage(const std::string& Code);

// Looked for, in this order: the file named by the environment variable
// TITRELLE_REPORT_PLUGIN when it is set; beside the executable (the build
// tree); in the installed library folder, TITRELLE_PLUGIN_FOLDER relative to
// the executable's folder.
// True when the PDF was written; else false with a message in Error (the
// plugin's own, or why it could not be opened).
bool WriteReportWithPlugin(const std::string& Path, const std::string& Name, const TAssayInput& Input,
                           const TAssayResults& Results, std::string& Error);
// Several plates into one PDF, one after the other.
struct TReportPlate {
  std::string Name;
  const TAssayInput* Input = nullptr;
  const TAssayResults* Results = nullptr;
};
bool WriteReportsWithPlugin(const std::string& Path, const std::vector<TReportPlate>& Plates, std::string& Error);
// The QC trends of an assay.
bool WriteTrendsWithPlugin(const std::string& Path, const TQcTrends& Trends, const std::string& HistoryName,
                           std::string& Error);

}  // namespace Titrelle
