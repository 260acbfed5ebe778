// titrelle-cli: the calculator's curve and the assay layer from the command
// line. Argument parsing and output only; every number comes from the
// workbench and the assay layer.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "assay/Assay.h"
#include "assay/Export.h"
#include "assay/ReaderFiles.h"
#include "assay/Session.h"
#include "assay/Xlsx.h"
#include "models/Models.h"
#include "numeric/startup.h"
#include "workbench/Curve.h"
#include "workbench/MainUnit.h"
#include "workbench/TextCatalogue.h"
#include "workbench/Texts.h"

#ifdef TITRELLE_WITH_REPORT
#include "cli/ReportLoader.h"
#endif

namespace {

using namespace Titrelle;

// Exit codes, as --help documents them.
constexpr int ExitPassed = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUnreadable = 2;

const char* const ExitCodesText =
    "Exit codes: 0 every file was analysed and passed; 1 a verdict failed; 2 an input could not be read "
    "(or a curve could not be fitted).";

// The file's bytes; false after a message on Err.
bool ReadFile(const std::string& Path, std::string& Text, std::ostream& Err = std::cerr)
{
  std::ifstream In(Path, std::ios::binary);
  if (!In) {
    Err << "titrelle-cli: cannot read " << Path << "\n";
    return false;
  }
  std::ostringstream S;
  S << In.rdbuf();
  Text = S.str();
  return true;
}

// An input file as UTF-8: text in another code page is read as
// Windows-1252 (Latin-1), with a word on Err.
bool ReadTextFile(const std::string& Path, std::string& Text, std::ostream& Err = std::cerr)
{
  if (!ReadFile(Path, Text, Err))
    return false;
  if (RecodeToUtf8(Text))
    Err << "titrelle-cli: " << Path << " is not UTF-8 text; it was read as Windows-1252 (Latin-1).\n";
  return true;
}

// A number option read as the inputs are: a finite number within its
// bounds, or a message and exit code 2.
bool OptionNumber(const std::string& Name, const std::string& Text, Float Low, Float High, bool LowOpen, Float& Value)
{
  Float V = 0.0;
  const bool Read = ParseNumber(Text, V) && std::isfinite(V);
  if (!Read || (LowOpen ? !(V > Low) : !(V >= Low)) || !(V <= High)) {
    const bool Bounded = High < std::numeric_limits<Float>::max();
    std::cerr << "titrelle-cli: " << Name << " \"" << Text << "\": give a number " << (LowOpen ? "above " : "from ")
              << SignificantNumberText(Low, 6)
              << (Bounded ? (LowOpen ? " and at most " : " to ") + SignificantNumberText(High, 6) : std::string())
              << ".\n";
    return false;
  }
  Value = V;
  return true;
}

bool WriteFile(const std::string& Path, const std::string& Text)
{
  std::ofstream Out(Path, std::ios::binary);
  Out << Text;
  if (!Out) {
    std::cerr << "titrelle-cli: cannot write " << Path << "\n";
    return false;
  }
  return true;
}

// The window's texts end lines with CR LF; a terminal wants LF.
std::string Lf(std::string S)
{
  std::string Out;
  for (std::size_t I = 0; I < S.size(); ++I)
    if (!(S[I] == '\r' && I + 1 < S.size() && S[I + 1] == '\n'))
      Out += S[I];
  return Out;
}

struct TWindowOptions {
  std::string Model = "linear";
  std::string XTransform = "none", YTransform = "none";
  bool GeneralForm = false, NoConstantTerm = false;
};

void AddWindowOptions(CLI::App* App, TWindowOptions& O)
{
  std::vector<std::string> Models;
  for (const TModelEntry& E : ModelTable)
    Models.push_back(E.Name);
  std::vector<std::string> Transforms(TransformNames, TransformNames + 6);
  App->add_option("--model", O.Model, "Model of the list")->check(CLI::IsMember(Models))->capture_default_str();
  App->add_option("--x-transform", O.XTransform, "Transformation of X (concentration)")
      ->check(CLI::IsMember(Transforms))
      ->capture_default_str();
  App->add_option("--y-transform", O.YTransform, "Transformation of Y (response)")
      ->check(CLI::IsMember(Transforms))
      ->capture_default_str();
  App->add_flag("--general-form", O.GeneralForm, "logistic: use the general form (exponent n)");
  App->add_flag("--no-constant-term", O.NoConstantTerm, "logistic, exponential: without the constant term");
}

// The calculator's own work on a sheet of X/Y texts (a file's lines or a
// saved session's sheet) with the controls of a saved window: the curve, the
// regression report and both calculation lists as the window shows them,
// its messages on standard error. Brief: only a line that it was fitted.
// Returns the exit code.
int FitSheet(const std::string& Name, const TWindowSession& W, bool Brief)
{
  const auto Message = [&](const std::string& Text) { std::cerr << "titrelle-cli: " << Name << ": " << Text << "\n"; };
  const auto Blank = [](const std::string& Text) {
    return std::all_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) <= 32; });
  };
  // The rows up to the last one with an X or a Y, as the window reads them.
  int Last = 0;
  for (const TSheetRow& R : W.Rows)
    if (!Blank(R.X) || !Blank(R.Y))
      Last = std::max(Last, R.Row);
  std::vector<TPointRow> Rows(static_cast<std::size_t>(Last));
  std::vector<bool> Given(static_cast<std::size_t>(Last), false);
  for (const TSheetRow& R : W.Rows) {
    if (R.Row < 1 || R.Row > Last)
      continue;
    TPointRow& P = Rows[static_cast<std::size_t>(R.Row - 1)];
    Given[static_cast<std::size_t>(R.Row - 1)] = true;
    P.Excluded = R.Label.find(ExclusionMark) != std::string::npos;
    P.XValid = ParseNumber(R.X, P.X);
    P.YValid = ParseNumber(R.Y, P.Y);
  }
  for (std::size_t I = 0; I < Rows.size(); ++I)
    if (!Given[I])
      Rows[I].XValid = Rows[I].YValid = false;  // an empty row between filled ones

  TCurveOptions Options;
  Options.ModelIndex = W.ModelIndex;
  Options.GeneralForm = W.GeneralForm;
  Options.ConstantTerm = W.ConstantTerm;
  Options.Scale.XTransform = W.XTransform;
  Options.Scale.YTransform = W.YTransform;
  if (W.SubtractBackground && !ParseNumber(W.BackgroundText, Options.Scale.Background)) {
    Message(Tr("Workbench", "错误: 您输入的背景值不是有效的数字格式"));
    return ExitUnreadable;
  }
  const TCurveFit Fit = TCurve::FitRows(Rows, Options);
  for (TCurveWarning Warning : Fit.Warnings)
    Message(CurveWarningText(Warning));
  if (!Fit.Ok()) {
    Message(CurveErrorText(Fit.Error, Fit.ErrorPoint));
    return ExitUnreadable;
  }
  const TCurveState& Curve = Fit.Curve.State();
  if (Brief) {
    std::cout << Name << ": fitted " << ModelTable[static_cast<std::size_t>(W.ModelIndex)].Text << " (no plate)\n";
    return ExitPassed;
  }
  if (Curve.ModelCode != SplineModelCode) {
    const std::string Report = Fit.Curve.ReportText();
    if (Report.empty())
      Message(Tr("Workbench", "错误: 生成回归报告时出现算术错误 (数值溢出或无效运算), 报告未能生成."));
    else
      std::cout << Lf(Report);
  } else {
    std::cout << "(The cubic spline has no regression report.)\n";
  }
  // Each list with the window's captions; an input is split at blanks as
  // the window's input field splits it.
  const auto List = [&](const char* In, const char* Out, const std::vector<std::string>& Values, bool Concentrations) {
    std::vector<std::string> Inputs;
    for (const std::string& V : Values) {
      std::string Token;
      for (char C : V + " ")
        if (static_cast<unsigned char>(C) <= 32) {
          if (!Token.empty())
            Inputs.push_back(Token);
          Token.clear();
        } else {
          Token += C;
        }
    }
    if (Inputs.empty())
      return;
    std::cout << "\n" << Tr("Workbench", In) << "\t" << Tr("Workbench", Out) << "\n";
    for (const std::string& Input : Inputs) {
      std::string Result = "------";
      try {
        Result = Concentrations ? ConcentrationListText(Curve, Options.Scale, Input)
                                : ResponseListText(Curve, Options.Scale, Input);
      } catch (const ArithmeticFault&) {
      }
      std::cout << Input << "\t" << Result << "\n";
    }
  };
  List("Y值", "X值", W.XFromYInputs, true);
  List("X值", "Y值", W.YFromXInputs, false);
  return ExitPassed;
}

// The fit command: the file's lines on the sheet (X before the first tab, Y
// up to the next), with the options given.
int RunFit(const std::string& Path, const TWindowOptions& O, const std::string& Background,
           const std::vector<std::string>& XFromY, const std::vector<std::string>& YFromX)
{
  std::string Text;
  if (!ReadFile(Path, Text))
    return ExitUnreadable;
  TWindowSession W;
  std::size_t Start = 0;
  for (int Row = 1; Start < Text.size(); ++Row) {
    std::size_t End = Text.find('\n', Start);
    if (End == std::string::npos)
      End = Text.size();
    std::string Line;
    for (std::size_t I = Start; I < End; ++I)
      if (Text[I] != '\r')
        Line += Text[I];
    Start = End + 1;
    std::string X = Line, Y;
    if (const std::size_t Tab = Line.find('\t'); Tab != std::string::npos) {
      X = Line.substr(0, Tab);
      const std::string Rest = Line.substr(Tab + 1);
      Y = Rest.substr(0, Rest.find('\t'));
    }
    W.Rows.push_back({Row, std::to_string(Row), X, Y});
  }
  W.ModelIndex = ModelIndexOf(O.Model);
  W.GeneralForm = O.GeneralForm;
  W.ConstantTerm = !O.NoConstantTerm;
  W.XTransform = TransformIndexOf(O.XTransform);
  W.YTransform = TransformIndexOf(O.YTransform);
  W.SubtractBackground = !Background.empty();
  W.BackgroundText = Background;
  W.XFromYInputs = XFromY;
  W.YFromXInputs = YFromX;
  return FitSheet(Path, W, false);
}

struct TOutputs {
  std::string Csv, Json, Session, Report, Xlsx;
  std::string Policy = "value";
  std::string Interval;  // empty: inversion for a plate, the session's own for a session
  std::string Weight;    // empty: none for a plate, the session's own for a session
  std::vector<std::string> Fix;  // NAME=VALUE each; none given: the session's own
  // Empty: the defaults for a plate (ep17, id), the session's own for a session.
  std::string Lod, ControlRecovery;
};

// The weights and fixed parameters given on the command line into Options;
// false with a message on Err for a malformed --fix.
bool ApplyFitChoices(const TOutputs& Outputs, TAssayOptions& Options, std::ostream& Err)
{
  if (!Outputs.Weight.empty())
    ParseWeights(Outputs.Weight, Options.Weights);
  if (Outputs.Fix.empty())
    return true;
  std::string Joined, Error;
  for (const std::string& F : Outputs.Fix)
    Joined += (Joined.empty() ? "" : ",") + F;
  if (!ParseFixedSettings(Joined, Options.Fixed, Error)) {
    Err << "titrelle-cli: --fix: " << Error << "\n";
    return false;
  }
  return true;
}

// Output file for one plate of several: Tag (the plate's name) before the extension.
std::string PerPlate(const std::string& Path, const std::string& Tag, bool Several)
{
  if (!Several || Path.empty())
    return Path;
  std::filesystem::path P(Path);
  return (P.parent_path() / (P.stem().string() + "-" + Tag + P.extension().string())).string();
}

// The tags of several plates' outputs, one each and all distinct: the
// file's name, with its folder's name before it where two files share a
// name (d1/plate and d2/plate give d1-plate and d2-plate), and a number
// after it where even that is shared (the same file given twice).
std::vector<std::string> PlateTags(const std::vector<std::string>& Files)
{
  const auto Stem = [](const std::string& F) { return std::filesystem::path(F).stem().string(); };
  std::map<std::string, int> StemCount;
  for (const std::string& F : Files)
    ++StemCount[Stem(F)];
  std::vector<std::string> Tags;
  std::map<std::string, int> Used;
  for (const std::string& F : Files) {
    std::string Tag = Stem(F);
    if (StemCount[Tag] > 1) {
      const std::string Folder = std::filesystem::absolute(F).parent_path().filename().string();
      if (!Folder.empty())
        Tag = Folder + "-" + Tag;
    }
    const int N = ++Used[Tag];
    Tags.push_back(N == 1 ? Tag : Tag + "-" + std::to_string(N));
  }
  return Tags;
}

#ifdef TITRELLE_WITH_REPORT
// The report is painted by a plugin, opened on the first report, so that no
// other command loads Qt.
bool WriteReport(const std::string& Path, const std::string& Name, const TAssayInput& Input, const TAssayResults& R)
{
  std::string Error;
  if (!WriteReportWithPlugin(Path, Name, Input, R, Error)) {
    std::cerr << "titrelle-cli: " << Error << "\n";
    return false;
  }
  return true;
}
#else
bool WriteReport(const std::string& Path, const std::string&, const TAssayInput&, const TAssayResults&)
{
  std::cerr << "titrelle-cli: " << Path << ": this titrelle-cli was built without Qt and cannot write a PDF report.\n";
  return false;
}
#endif

// What one plate gives: its texts for standard error and standard output,
// the files to write, the report to paint and the exit code. Made on any
// thread; given (printed, written, painted) in order on the main one.
struct TAccount {
  std::string Err, Out;
  std::vector<std::pair<std::string, std::string>> Files;  // path, content
  std::string XlsxPath;
  TOutOfRangePolicy Policy = TOutOfRangePolicy::Value;
  std::string ReportPath, Name;
  TAssayInput Input;
  TAssayResults Results;
  int Code = ExitPassed;
};

// Analyses one plate and makes its account: its results in full, or only
// its summary line (Brief). Several: one of several plates, whose output
// files take Tag before their extension. ReadingNotes (from the reader
// file) go first among the results' notes.
TAccount AnalyseOne(const std::string& Name, const TAssayInput& Input, const TOutputs& Out, bool Several,
                    const std::string& Tag = std::string(), bool Brief = false,
                    const std::vector<std::string>& ReadingNotes = {})
{
  TAccount A;
  A.Name = Name;
  TAssayResults& R = A.Results;
  std::string Error;
  const bool Ok = AnalysePlate(Input, R, Error);
  R.Notes.insert(R.Notes.begin(), ReadingNotes.begin(), ReadingNotes.end());
  std::ostringstream Err;
  // The notes on reading the inputs; a full account shows them itself.
  if (!Ok || Brief)
    for (const std::string& N : R.Notes)
      Err << "titrelle-cli: " << Name << ": " << N << "\n";
  if (!Ok) {
    Err << "titrelle-cli: " << Name << ": " << Error << "\n";
    A.Err = Err.str();
    A.Code = ExitUnreadable;
    return A;
  }
  A.Err = Err.str();
  A.Out = Brief ? SummaryLine(Name, R) + "\n" : ResultsText(R, Input.Options.Policy);
  if (!Out.Csv.empty())
    A.Files.emplace_back(PerPlate(Out.Csv, Tag, Several), ResultsCsv(R, Input.Options.Policy));
  if (!Out.Json.empty())
    A.Files.emplace_back(PerPlate(Out.Json, Tag, Several),
                         ResultsJson(R).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  if (!Out.Session.empty()) {
    TSession S;
    S.Window = AnalysisSheet(Input.Options, R);
    S.HasPlate = true;
    S.Assay = Input;
    S.Results = ResultsJson(R);
    A.Files.emplace_back(PerPlate(Out.Session, Tag, Several), WriteSession(S));
  }
  if (!Out.Xlsx.empty()) {
    A.XlsxPath = PerPlate(Out.Xlsx, Tag, Several);
    A.Policy = Input.Options.Policy;
  }
  if (!Out.Report.empty()) {
    A.ReportPath = PerPlate(Out.Report, Tag, Several);
    A.Input = Input;
  }
  A.Code = R.Verdict.Passed ? ExitPassed : ExitFailed;
  return A;
}

// Gives the account: texts, files, report; returns the exit code.
int Deliver(const TAccount& A)
{
  std::cerr << A.Err;
  std::cout << A.Out;
  bool Written = true;
  for (const auto& [Path, Content] : A.Files)
    Written = WriteFile(Path, Content) && Written;
  if (!A.XlsxPath.empty()) {
    std::string Error;
    if (!WriteResultsXlsx(A.XlsxPath, A.Results, A.Policy, Error)) {
      std::cerr << "titrelle-cli: " << Error << "\n";
      Written = false;
    }
  }
  if (!A.ReportPath.empty())
    Written = WriteReport(A.ReportPath, A.Name, A.Input, A.Results) && Written;
  if (A.Code == ExitUnreadable || !Written)
    return ExitUnreadable;
  return A.Code;
}

// Work(0..Count-1) on Jobs threads (the calling thread among them when
// Jobs is 1): each index once, taken in order by whichever thread is free.
void RunJobs(int Count, int Jobs, const std::function<void(int)>& Work)
{
  std::atomic<int> Next{0};
  const auto Worker = [&] {
    for (int I = Next++; I < Count; I = Next++)
      Work(I);
  };
  const int Threads = std::max(1, std::min(Jobs, Count));
  std::vector<std::jthread> Pool;
  for (int T = 1; T < Threads; ++T)
    Pool.emplace_back(Worker);
  Worker();
}

int Worst(int A, int B) { return std::max(A, B); }

}  // namespace

int main(int Argc, char** Argv)
{
  StartUpNumericFoundation();
  InitModels();
  ResetWorkbench();

  CLI::App App{"Titrelle: ELISA standard curves, plates and acceptance checks from the command line.", "titrelle-cli"};
  App.set_version_flag("--version", std::string("titrelle-cli ") + TITRELLE_VERSION);
  App.footer(ExitCodesText);
  App.require_subcommand(1);

  // fit
  CLI::App* Fit = App.add_subcommand("fit", "Fit a curve to X/Y pairs (one pair a line, tab separated) and print "
                                            "the window's report and calculation lists");
  TWindowOptions FitWindow;
  std::string FitFile, FitBackground;
  std::vector<std::string> XFromY, YFromX;
  AddWindowOptions(Fit, FitWindow);
  Fit->add_option("standards", FitFile, "File of X/Y pairs")->required();
  Fit->add_option("--background", FitBackground, "Subtract this background from every response");
  Fit->add_option("--x-from-y", XFromY, "Responses to read concentrations for");
  Fit->add_option("--y-from-x", YFromX, "Concentrations to calculate responses for");

  // plate
  CLI::App* Plate = App.add_subcommand("plate", "Analyse a plate: values, layout and standards");
  TWindowOptions PlateWindow;
  PlateWindow.Model = "4pl";
  std::string ValuesFile, LayoutFile, StandardsFile, Rules = "ich", StandardsAs = "wells";
  std::string TopText, StepText, ProfileTargetText = "20";
  bool BlankSubtract = false, NoProfile = false;
  std::vector<std::string> Exclusions;
  TOutputs Outputs;
  AddWindowOptions(Plate, PlateWindow);
  std::string FormatName, SheetName, ReadName, ReferenceName;
  int PlateNumber = 0;
  Plate->add_option("--values", ValuesFile, "Reader values: a block (tab, comma or semicolon separated, with or "
                                            "without row letters and column numbers) or a reader's export, UTF-8 or "
                                            "UTF-16 text or an .xlsx workbook, its format found from the file")
      ->required();
  Plate->add_option("--format", FormatName, "Read --values as this format instead of the one found: " +
                                                ReaderFormatNames())
      ->check([](const std::string& Name) {
        TReaderFormat F;
        return ParseReaderFormat(Name, F) ? std::string() : "should be one of " + ReaderFormatNames();
      });
  Plate->add_option("--sheet", SheetName, "The sheet of an .xlsx workbook to read (default: the first)");
  Plate->add_option("--read", ReadName, "The read to analyse, by its name or wavelength (default: the first)");
  Plate->add_option("--reference", ReferenceName, "A reference read subtracted well by well (e.g. 630)");
  Plate->add_option("--plate", PlateNumber, "Analyse only plate N (from 1) of a file of several plates; without "
                                            "it every plate is analysed, the outputs of each named NAME-plateN.ext")
      ->check(CLI::Range(1, MaxReaderPlates));
  Plate->add_option("--layout", LayoutFile, "Layout in the plate's shape: B blank, S<k> standard, C:<name> "
                                            "control, other text a sample ID, @<factor> its dilution (default: the "
                                            "layout the reader file carries)");
  Plate->add_option("--standards", StandardsFile, "Standards table: S<k><tab><concentration> a line "
                                                  "(C:<name><tab><concentration> for a control's nominal); with "
                                                  "--top and --step only the controls' lines (default: the "
                                                  "concentrations the reader file carries)");
  CLI::Option* TopOption = Plate->add_option("--top", TopText, "Instead of the table's levels: concentration of S1")
                               ->type_name("NUMBER");
  CLI::Option* StepOption =
      Plate->add_option("--step", StepText, "With --top: dilution step between levels (2 halves each level)")
          ->type_name("NUMBER");
  StepOption->needs(TopOption);
  TopOption->needs(StepOption);
  Plate->add_flag("--blank-subtract", BlankSubtract, "Subtract the mean of the blank wells from every response");
  Plate->add_option("--standards-as", StandardsAs, "Sheet rows: one per well or one per level mean")
      ->check(CLI::IsMember({"wells", "means"}))
      ->capture_default_str();
  Plate->add_option("--exclude", Exclusions, "Exclude a well: WELL or WELL:reason (repeatable)");
  Plate->add_option("--profile-cv", ProfileTargetText, "Target CV % of the precision profile (above 0, at most 1000)")
      ->type_name("NUMBER")
      ->capture_default_str();
  Plate->add_flag("--no-profile", NoProfile, "Without the precision profile");
  Plate->add_option("--session", Outputs.Session, "Write a session file (.titrelle)");

  // analyse
  CLI::App* Analyse = App.add_subcommand("analyse", "Analyse saved sessions (.titrelle); several files give one "
                                                    "summary line per plate");
  Analyse->alias("analyze");
  std::vector<std::string> SessionFiles;
  Analyse->add_option("files", SessionFiles, "Session files")->required();
  std::string AnalyseRules;
  int Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Analyse->add_option("--jobs,-j", Jobs, "Plates analysed at once (threads); the accounts keep the order of the files")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  Analyse->add_option("--rules", AnalyseRules, "Acceptance rules instead of the session's: ich or lab")
      ->check(CLI::IsMember({"ich", "lab"}));

  TRunInfo RunInfo;
  for (CLI::App* A : {Plate, Analyse}) {
    const char* const Which = A == Plate ? "" : " (instead of the session's)";
    A->add_option("--assay", RunInfo.AssayName, std::string("Name of the assay") + Which);
    A->add_option("--unit", RunInfo.Unit, std::string("Concentration unit, e.g. pg/mL") + Which);
    A->add_option("--lot", RunInfo.Lot, std::string("Reagent lot") + Which);
    A->add_option("--analyst", RunInfo.Analyst, std::string("Analyst") + Which);
    A->add_option("--reviewer", RunInfo.Reviewer, std::string("Reviewer") + Which);
  }
  for (CLI::App* A : {Plate, Analyse}) {
    const auto PerFile = [&](const char* Extension) {
      return A == Analyse ? std::string(" (with several files one per plate: NAME-PLATE.") + Extension + ")"
                          : std::string();
    };
    A->add_option("--csv", Outputs.Csv, "Write the results as CSV" + PerFile("csv"));
    A->add_option("--json", Outputs.Json, "Write the results as JSON" + PerFile("json"));
    A->add_option("--report", Outputs.Report, "Write the PDF report (needs no display)" + PerFile("pdf"));
    A->add_option("--xlsx", Outputs.Xlsx, "Write the results as an Excel workbook, one sheet a table" +
                                              PerFile("xlsx"));
    A->add_option("--interval", Outputs.Interval, "95 % intervals of the results: inversion (of the curve's "
                                                  "prediction band; asymmetric, open where the curve cannot bound "
                                                  "it) or wald (delta method)" +
                                                      std::string(A == Analyse ? " (instead of the session's)" : ""))
        ->check(CLI::IsMember({"inversion", "wald"}));
    A->add_option("--weight", Outputs.Weight, "Weights of the standards: none, 1/y, 1/y2, 1/x, 1/x2, power (the "
                                              "exponent of SD ~ mean^theta from the standards' replicates) or "
                                              "power:THETA" +
                                                  std::string(A == Analyse ? " (instead of the session's)" : ""))
        ->check([](const std::string& Text) {
          TCurveWeights W;
          return ParseWeights(Text, W) ? std::string()
                                       : "should be none, 1/y, 1/y2, 1/x, 1/x2, power or power:THETA (0 to 5)";
        });
    A->add_option("--fix", Outputs.Fix, "Hold a parameter at a value during the fit: NAME=VALUE with a parameter's "
                                        "name as the results show it, or bottom=VALUE / top=VALUE for the logistic "
                                        "curves' asymptotes (repeatable)" +
                                            std::string(A == Analyse ? " (instead of the session's)" : ""));
    A->add_option("--lod", Outputs.Lod, "Limits of blank and detection: ep17 (from the blanks' concentrations and "
                                        "the lowest standard's spread) or 3sd (mean + 3 SD of the blanks' "
                                        "responses)" +
                                            std::string(A == Analyse ? " (instead of the session's)" : ""))
        ->check(CLI::IsMember({"ep17", "3sd"}));
    A->add_option("--control-recovery", Outputs.ControlRecovery,
                  "Controls judged by id (each control's concentration from the mean of its wells, counted per "
                  "control) or by well (each well on its own)" +
                      std::string(A == Analyse ? " (instead of the session's; --rules keeps the session's)" : ""))
        ->check(CLI::IsMember({"id", "well"}));
    A->add_option("--policy", Outputs.Policy, "Out-of-range results in tables: value (with the status), text "
                                              "(<LOD, <LLOQ, >ULOQ) or empty")
        ->check(CLI::IsMember({"value", "text", "empty"}))
        ->capture_default_str();
  }
  Plate->add_option("--rules", Rules, "Acceptance rules: ich (ligand-binding assay) or lab (R^2 >= 0.99, "
                                      "concentration CV <= 15 %, standards and controls within 80-120 %)")
      ->check(CLI::IsMember({"ich", "lab"}))
      ->capture_default_str();

  // The window's own texts (report, list captions, messages) in English
  // unless the Chinese of the window is asked for.
  std::string Language = "en";
  App.add_option("--lang", Language, "Language of the window's texts in the output: en or zh")
      ->check(CLI::IsMember({"en", "zh"}))
      ->capture_default_str();

  try {
    App.parse(Argc, Argv);
  } catch (const CLI::CallForHelp& E) {
    return App.exit(E);
  } catch (const CLI::CallForVersion& E) {
    return App.exit(E);
  } catch (const CLI::ParseError& E) {
    App.exit(E);
    return ExitUnreadable;
  }

  if (Language == "en" && !UseCatalogue("en"))
    std::fputs("titrelle-cli: the English translations could not be loaded; the window's texts stay in Chinese.\n",
               stderr);

  if (Fit->parsed())
    return RunFit(FitFile, FitWindow, FitBackground, XFromY, YFromX);

  if (Plate->parsed()) {
    TAssayInput In;
    In.Run = RunInfo;
    Float ProfileTarget = 20.0;
    if (!OptionNumber("--profile-cv", ProfileTargetText, 0.0, 1000.0, true, ProfileTarget))
      return ExitUnreadable;
    if (*TopOption && (!OptionNumber("--top", TopText, 0.0, std::numeric_limits<Float>::max(), true, In.Top) ||
                       !OptionNumber("--step", StepText, 1.0, std::numeric_limits<Float>::max(), true, In.Step)))
      return ExitUnreadable;
    // The reader file: its format, plates and reads.
    std::string Bytes, Error;
    if (!ReadFile(ValuesFile, Bytes))
      return ExitUnreadable;
    TReaderOptions Reading;
    Reading.Forced = ParseReaderFormat(FormatName, Reading.Format);
    Reading.Sheet = SheetName;
    TReaderFile File;
    if (!ReadReaderFile(Bytes, Reading, File, Error)) {
      std::cerr << "titrelle-cli: " << ValuesFile << ": " << Error << "\n";
      return ExitUnreadable;
    }
    for (const std::string& N : File.Notes)
      std::cerr << "titrelle-cli: " << ValuesFile << ": " << N << "\n";
    if (PlateNumber > static_cast<int>(File.Plates.size())) {
      std::cerr << "titrelle-cli: " << ValuesFile << ": --plate " << PlateNumber << ": the file holds "
                << File.Plates.size() << (File.Plates.size() == 1 ? " plate" : " plates") << ".\n";
      return ExitUnreadable;
    }
    if (!LayoutFile.empty() && !ReadTextFile(LayoutFile, In.LayoutText))
      return ExitUnreadable;
    if (!StandardsFile.empty() && !ReadTextFile(StandardsFile, In.StandardsText))
      return ExitUnreadable;
    for (const std::string& E : Exclusions) {
      const std::size_t Colon = E.find(':');
      In.Exclusions.push_back({E.substr(0, Colon), Colon == std::string::npos ? "" : E.substr(Colon + 1)});
    }
    TAssayOptions& O = In.Options;
    O.ModelIndex = ModelIndexOf(PlateWindow.Model);
    O.GeneralForm = PlateWindow.GeneralForm;
    O.ConstantTerm = !PlateWindow.NoConstantTerm;
    O.XTransform = TransformIndexOf(PlateWindow.XTransform);
    O.YTransform = TransformIndexOf(PlateWindow.YTransform);
    O.BlankSubtract = BlankSubtract;
    O.StandardsAsMeans = StandardsAs == "means";
    O.ProfileTargetCV = ProfileTarget;
    O.PrecisionProfile = !NoProfile;
    RulesPreset(Rules, O.Rules);
    ParsePolicy(Outputs.Policy, O.Policy);
    if (!Outputs.Interval.empty())
      ParseIntervalMethod(Outputs.Interval, O.Interval);
    if (!ApplyFitChoices(Outputs, O, std::cerr))
      return ExitUnreadable;
    if (!Outputs.Lod.empty())
      ParseLodMethod(Outputs.Lod, O.Lod);
    if (!Outputs.ControlRecovery.empty())
      ParseControlRecovery(Outputs.ControlRecovery, O.Rules.ControlRecoveryBy);

    // Each plate chosen (all of them without --plate), with the read and
    // reference asked for and the layout and standards given, else those
    // the file carries. Several plates: each one's results, then a summary
    // line for each.
    std::vector<std::size_t> Chosen;
    for (std::size_t I = 0; I < File.Plates.size(); ++I)
      if (PlateNumber == 0 || static_cast<int>(I) + 1 == PlateNumber)
        Chosen.push_back(I);
    const bool Several = Chosen.size() > 1;
    const std::string Stem = std::filesystem::path(ValuesFile).stem().string();
    int Code = ExitPassed;
    std::string Summary;
    for (std::size_t I : Chosen) {
      const std::string Name = ValuesFile + (File.Plates[I].Name.empty() ? "" : ", " + File.Plates[I].Name);
      TPlateValues V;
      TAssayInput PlateInput = In;
      std::string Problem;
      if (!PlateValues(File, I, ReadName, ReferenceName, V, Problem)) {
        // Problem says which read or plate is not there.
      } else if (LayoutFile.empty() && V.LayoutText.empty()) {
        Problem = "plate: give the layout as --layout FILE; the file carries none.";
      } else if (StandardsFile.empty() && !*TopOption && V.StandardsText.empty()) {
        Problem = "plate: give the standards as --standards FILE or as --top and --step.";
      }
      if (!Problem.empty()) {
        std::cerr << "titrelle-cli: " << Name << ": " << Problem << "\n";
        Summary += Name + ": not analysed: " + Problem + "\n";
        Code = Worst(Code, ExitUnreadable);
        continue;
      }
      PlateInput.PlateText = V.Block;
      PlateInput.Source = V.Source;
      if (LayoutFile.empty())
        PlateInput.LayoutText = V.LayoutText;
      if (StandardsFile.empty() && !*TopOption) {
        PlateInput.StandardsText = V.StandardsText;
      } else if (StandardsFile.empty()) {
        // With --top and --step the file's table gives the controls' nominal values.
        std::istringstream Lines(V.StandardsText);
        for (std::string Line; std::getline(Lines, Line);)
          if (Line.rfind("C:", 0) == 0)
            PlateInput.StandardsText += Line + "\n";
      }
      TAccount A = AnalyseOne(Name, PlateInput, Outputs, Several, Several ? "plate" + std::to_string(I + 1) : Stem,
                              false, V.Notes);
      if (Several && A.Code != ExitUnreadable) {
        A.Out = "== " + Name + " ==\n" + A.Out + "\n";
        Summary += SummaryLine(Name, A.Results) + "\n";
      } else if (Several) {
        Summary += Name + ": not analysed (see above)\n";
      }
      Code = Worst(Code, Deliver(A));
    }
    if (Several)
      std::cout << Summary;
    return Code;
  }

  // analyse: every session is read, its plate analysed and its account
  // made on Jobs threads; the accounts are given in the order of the files.
  const bool Several = SessionFiles.size() > 1;
  const std::vector<std::string> Tags = PlateTags(SessionFiles);
  const int FileCount = static_cast<int>(SessionFiles.size());
  std::vector<TAccount> Accounts(static_cast<std::size_t>(FileCount));
  std::vector<TSession> WindowOnly(static_cast<std::size_t>(FileCount));  // sessions without a plate
  std::vector<char> Fitted(static_cast<std::size_t>(FileCount), 0);
  const bool PolicyGiven = App.get_subcommand("analyse")->get_option("--policy")->count() > 0;
  RunJobs(FileCount, Jobs, [&](int I) {
    const std::size_t Index = static_cast<std::size_t>(I);
    const std::string& Path = SessionFiles[Index];
    TAccount& A = Accounts[Index];
    std::ostringstream Err;
    std::string Text, Error;
    TSession S;
    if (!ReadTextFile(Path, Text, Err) || !ReadSession(Text, S, Error)) {
      if (!Error.empty())
        Err << "titrelle-cli: " << Path << ": " << Error << "\n";
      A.Err = Err.str();
      A.Code = ExitUnreadable;
      return;
    }
    if (!S.HasPlate) {
      // A session of the window alone: fitted when its turn comes.
      A.Err = Err.str();
      WindowOnly[Index] = std::move(S);
      Fitted[Index] = 1;
      return;
    }
    TAcceptanceRules& SessionRules = S.Assay.Options.Rules;
    if (!AnalyseRules.empty()) {
      // The preset's limits; the controls are still counted as the session counted them.
      const TControlRecovery Kept = SessionRules.ControlRecoveryBy;
      RulesPreset(AnalyseRules, SessionRules);
      SessionRules.ControlRecoveryBy = Kept;
    }
    if (!Outputs.ControlRecovery.empty())
      ParseControlRecovery(Outputs.ControlRecovery, SessionRules.ControlRecoveryBy);
    if (!Outputs.Lod.empty())
      ParseLodMethod(Outputs.Lod, S.Assay.Options.Lod);
    if (PolicyGiven)
      ParsePolicy(Outputs.Policy, S.Assay.Options.Policy);
    if (!Outputs.Interval.empty())
      ParseIntervalMethod(Outputs.Interval, S.Assay.Options.Interval);
    if (!ApplyFitChoices(Outputs, S.Assay.Options, Err)) {
      A.Err = Err.str();
      A.Code = ExitUnreadable;
      return;
    }
    for (const auto& [Given, Kept] : {std::pair<const std::string*, std::string*>{&RunInfo.AssayName, &S.Assay.Run.AssayName},
                                      {&RunInfo.Unit, &S.Assay.Run.Unit},
                                      {&RunInfo.Lot, &S.Assay.Run.Lot},
                                      {&RunInfo.Analyst, &S.Assay.Run.Analyst},
                                      {&RunInfo.Reviewer, &S.Assay.Run.Reviewer}})
      if (!Given->empty())
        *Kept = *Given;
    A = AnalyseOne(Path, S.Assay, Outputs, Several, Tags[Index], Several);
    A.Err = Err.str() + A.Err;
  });

  int Code = ExitPassed;
  for (std::size_t Index = 0; Index < Accounts.size(); ++Index) {
    if (Fitted[Index]) {
      std::cerr << Accounts[Index].Err;
      Code = Worst(Code, FitSheet(SessionFiles[Index], WindowOnly[Index].Window, Several));
      continue;
    }
    Code = Worst(Code, Deliver(Accounts[Index]));
  }
  return Code;
}
