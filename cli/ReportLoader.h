// titrelle-cli's side of the report plugin (ReportPlugin.h): finds and opens
// titrelle-report.so on the first --report and hands it each plate.
#pragma once

#include <string>

#include "assay/Assay.h"

namespace Titrelle {

// Looked for, in this order: the file named by the environment variable
// TITRELLE_REPORT_PLUGIN when it is set; beside the executable (the build
// tree); in the installed library folder, TITRELLE_PLUGIN_FOLDER relative to
// the executable's folder.
// True when the PDF was written; else false with a message in Error (the
// plugin's own, or why it could not be opened).
bool WriteReportWithPlugin(const std::string& Path, const std::string& Name, const TAssayInput& Input,
                           const TAssayResults& Results, std::string& Error);

}  // namespace Titrelle
