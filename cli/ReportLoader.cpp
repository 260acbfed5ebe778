/*
 * Finds, opens and calls the report plugin on behalf of titrelle-cli. Plugin() walks the
 * candidates from PluginCandidates on its first call and keeps the outcome, success or error, in a
 * function-local static, so later requests neither retry nor reopen. The three public writers fill
 * a TReportRequest, with plates as parallel arrays of names, inputs and results or with trends,
 * and pass it to Send. Send adds the path and the language chosen by SetReportLanguage and turns
 * the plugin's message buffer into Error. Every pointer in the request must stay alive until Send
 * returns.
 */
#include "cli/ReportLoader.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "cli/ReportPlugin.h"

namespace Titrelle {

namespace {

// The language of the reports, as --lang chose it.
std::string& ReportLanguage()
{
  // A function-local static, so the default is in place before first use whatever order static
  // objects start in; SetReportLanguage overwrites it.
  static std::string Code = "en";
  return Code;
}

// The cached outcome of opening: Write is set only when the entry point was found, Error only when
// something failed, and Tried stops later calls from trying again.
struct TPlugin {
  bool Tried = false;
  TWriteReportFunction Write = nullptr;
  std::string Error;  // why it could not be opened
};

// A non-empty environment variable is the only candidate; otherwise the two places are found from
// the executable's path. When /proc/self/exe cannot be read the list is empty, and Plugin reports
// the plugin not found with nothing looked for.
std::vector<std::filesystem::path> PluginCandidates()
{
  if (const char* Given = std::getenv("TITRELLE_REPORT_PLUGIN"); Given != nullptr && *Given != '\0')
    return {Given};
  std::error_code Failed;
  const std::filesystem::path Executable = std::filesystem::read_symlink("/proc/self/exe", Failed);
  if (Failed)
    return {};
  const std::filesystem::path Folder = Executable.parent_path();
  return {Folder / ReportPluginFile, (Folder / TITRELLE_PLUGIN_FOLDER / ReportPluginFile).lexically_normal()};
}

// Opens the first candidate that exists; the library stays open for the run.
TPlugin& Plugin()
{
  static TPlugin P;
  // Tried is set before any attempt, so a failed load is never retried and every later request
  // gets the same Error.
  if (P.Tried)
    return P;
  P.Tried = true;
  const std::vector<std::filesystem::path> Candidates = PluginCandidates();
  std::string Looked;
  for (const std::filesystem::path& File : Candidates) {
    Looked += (Looked.empty() ? "" : ", ") + File.string();
    // Missing candidates are skipped; the first one that exists decides the outcome, even when it
    // then fails to load.
    if (!std::filesystem::exists(File))
      continue;
    // RTLD_NOW resolves every symbol at once, so a plugin with unresolved symbols fails here
    // rather than in the middle of a report; RTLD_LOCAL keeps its symbols from libraries loaded
    // later.
    void* Library = dlopen(File.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Library == nullptr) {
      P.Error = std::string("the report plugin could not be loaded: ") + dlerror();
      return P;
    }
    // A library without the entry point leaves Write null with the reason in Error; the library
    // stays loaded either way.
    P.Write = reinterpret_cast<TWriteReportFunction>(dlsym(Library, ReportPluginEntry));
    if (P.Write == nullptr)
      P.Error = File.string() + " is not Titrelle's report plugin (it has no " + ReportPluginEntry + ")";
    return P;
  }
  // Reached only when no candidate exists; Looked names each path tried, separated by commas.
  P.Error = std::string("the report plugin ") + ReportPluginFile + " was not found (looked for " + Looked + ")";
  return P;
}

}  // namespace

namespace {

// The plugin writes its message into a 1024-byte buffer that starts empty, so a false return
// without a message gives an empty Error.
bool Send(const std::string& Path, TReportRequest& Request, std::string& Error)
{
  const TPlugin& P = Plugin();
  if (P.Write == nullptr) {
    Error = Path + ": no PDF report: " + P.Error + ".";
    return false;
  }
  // Both pointers outlive the call: Path belongs to the caller and the language string is the
  // static above.
  Request.Path = Path.c_str();
  Request.Language = ReportLanguage().c_str();
  char Message[1024] = "";
  if (!P.Write(&Request, Message, sizeof Message)) {
    Error = Message;
    return false;
  }
  return true;
}

}  // namespace

void SetReportLanguage(const std::string& Code) { ReportLanguage() = Code; }

bool WriteReportWithPlugin(const std::string& Path, const std::string& Name, const TAssayInput& Input,
                           const TAssayResults& Results, std::string& Error)
{
  // One plate is a list of one: the braces build a single TReportPlate that points at the caller's
  // Input and Results.
  return WriteReportsWithPlugin(Path, {{Name, &Input, &Results}}, Error);
}

bool WriteReportsWithPlugin(const std::string& Path, const std::vector<TReportPlate>& Plates, std::string& Error)
{
  std::vector<const char*> Names;
  std::vector<const TAssayInput*> Inputs;
  std::vector<const TAssayResults*> Results;
  for (const TReportPlate& P : Plates) {
    Names.push_back(P.Name.c_str());
    Inputs.push_back(P.Input);
    Results.push_back(P.Results);
  }
  TReportRequest Request;
  Request.Kind = ReportPlates;
  Request.Count = Plates.size();
  Request.Names = Names.data();
  Request.Inputs = Inputs.data();
  Request.Results = Results.data();
  return Send(Path, Request, Error);
}

bool WriteTrendsWithPlugin(const std::string& Path, const TQcTrends& Trends, const std::string& HistoryName,
                           std::string& Error)
{
  // The plate fields stay at a zero count and null arrays; Kind tells the plugin which part to
  // read.
  TReportRequest Request;
  Request.Kind = ReportTrends;
  Request.Trends = &Trends;
  Request.HistoryName = HistoryName.c_str();
  return Send(Path, Request, Error);
}

}  // namespace Titrelle
