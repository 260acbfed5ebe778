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
#include "assay/BatchSummary.h"
#include "assay/Export.h"
#include "assay/History.h"
#include "assay/QcTrends.h"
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
// Below ExitUnreadable, so Worst, which takes the larger code, lets an unreadable input win over a
// failed verdict.
constexpr int ExitFailed = 1;
// Also given for malformed options, outputs that cannot be written, runs that cannot be recorded
// and plates not analysed.
constexpr int ExitUnreadable = 2;

// Shown as the help footer; the numbers in it must match the three constants above.
const char* const ExitCodesText =
    "Exit codes: 0 every file was analysed and passed; 1 a verdict failed; 2 an input could not be read "
    "(or a curve could not be fitted).";

// The file's bytes; false after a message on Err.
bool ReadFile(const std::string& Path, std::string& Text, std::ostream& Err = std::cerr)
{
  // Binary mode keeps CR bytes and any encoding as they are; recoding and line splitting are left
  // to the callers.
  std::ifstream In(Path, std::ios::binary);
  if (!In) {
    Err << "titrelle-cli: cannot read " << Path << "\n";
    return false;
  }
  std::ostringstream S;
  // The whole buffer is streamed in one pass; a file that opens but is empty gives an empty Text
  // and true.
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
  // A true result means the text had to be recoded; it is still accepted and only the note is
  // printed.
  if (RecodeToUtf8(Text))
    Err << "titrelle-cli: " << Path << " is not UTF-8 text; it was read as Windows-1252 (Latin-1).\n";
  return true;
}

// A number option read as the inputs are: a finite number within its
// bounds, or a message and exit code 2.
bool OptionNumber(const std::string& Name, const std::string& Text, Float Low, Float High, bool LowOpen, Float& Value)
{
  Float V = 0.0;
  // isfinite rejects any infinite or NaN value the parse yields, so only a finite number reaches
  // the bounds.
  const bool Read = ParseNumber(Text, V) && std::isfinite(V);
  // The comparisons are negated so that a NaN fails every bound. LowOpen makes Low exclusive:
  // --profile-cv 0 fails because 0 > 0 is false, while 0.5 passes; High is always inclusive, so
  // 1000 passes.
  if (!Read || (LowOpen ? !(V > Low) : !(V >= Low)) || !(V <= High)) {
    // A High of the largest Float marks an option with no upper bound, and the message then names
    // only the lower one.
    const bool Bounded = High < std::numeric_limits<Float>::max();
    std::cerr << "titrelle-cli: " << Name << " \"" << Text << "\": give a number " << (LowOpen ? "above " : "from ")
              << SignificantNumberText(Low, 6)
              << (Bounded ? (LowOpen ? " and at most " : " to ") + SignificantNumberText(High, 6) : std::string())
              << ".\n";
    return false;
  }
  // Value is written only on success, so callers keep their defaults after a failure.
  Value = V;
  return true;
}

bool WriteFile(const std::string& Path, const std::string& Text)
{
  // The stream state is tested after the write, so a failure to open and a failure while writing
  // both give the message.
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
  // Only a CR directly followed by LF is dropped; a lone CR, or one that ends the string, stays.
  // "a\r\nb\r" becomes "a\nb\r".
  std::string Out;
  for (std::size_t I = 0; I < S.size(); ++I)
    if (!(S[I] == '\r' && I + 1 < S.size() && S[I + 1] == '\n'))
      Out += S[I];
  return Out;
}

// Choices shared by fit and plate, held as the names the command line takes; ModelIndexOf and
// TransformIndexOf turn them into indexes after parsing.
struct TWindowOptions {
  std::string Model = "linear";
  std::string XTransform = "none", YTransform = "none";
  bool GeneralForm = false, NoConstantTerm = false;
};

void AddWindowOptions(CLI::App* App, TWindowOptions& O)
{
  // The accepted --model names are read from ModelTable, so an entry added to the table is
  // accepted here with no change.
  std::vector<std::string> Models;
  for (const TModelEntry& E : ModelTable)
    Models.push_back(E.Name);
  // Exactly the first six names of TransformNames are offered for both transformations.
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
  // Every message carries the tool's name and the sheet's name before the text.
  const auto Message = [&](const std::string& Text) { std::cerr << "titrelle-cli: " << Name << ": " << Text << "\n"; };
  // Blank means every byte is a space or a control byte (32 or below); bytes of UTF-8 letters are
  // above 127 and count as text.
  const auto Blank = [](const std::string& Text) {
    return std::all_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) <= 32; });
  };
  // The rows up to the last one with an X or a Y, as the window reads them.
  int Last = 0;
  // Last is the highest row number that has an X or a Y; blank rows after it are dropped, blank
  // rows before it still become points.
  for (const TSheetRow& R : W.Rows)
    if (!Blank(R.X) || !Blank(R.Y))
      Last = std::max(Last, R.Row);
  // Rows is indexed by row number minus one. With rows 1, 2 and 5 filled, Last is 5, and rows 3
  // and 4, absent from W.Rows, are made invalid below.
  std::vector<TPointRow> Rows(static_cast<std::size_t>(Last));
  std::vector<bool> Given(static_cast<std::size_t>(Last), false);
  for (const TSheetRow& R : W.Rows) {
    // Rows below 1 or after Last are skipped, so rows that carry only a label after the data do
    // not lengthen the sheet.
    if (R.Row < 1 || R.Row > Last)
      continue;
    TPointRow& P = Rows[static_cast<std::size_t>(R.Row - 1)];
    Given[static_cast<std::size_t>(R.Row - 1)] = true;
    // A label that contains ExclusionMark excludes the point.
    P.Excluded = R.Label.find(ExclusionMark) != std::string::npos;
    // A blank or unparsable cell leaves that coordinate invalid, and TCurve::FitRows receives the
    // row in that state.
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
  // The background text is parsed only when subtraction is asked for; a bad one stops before any
  // fit, with the window's own message.
  if (W.SubtractBackground && !ParseNumber(W.BackgroundText, Options.Scale.Background)) {
    Message(Tr("Workbench", "错误: 您输入的背景值不是有效的数字格式"));
    return ExitUnreadable;
  }
  const TCurveFit Fit = TCurve::FitRows(Rows, Options);
  // Warnings come first and are printed even when the fit then fails.
  for (TCurveWarning Warning : Fit.Warnings)
    Message(CurveWarningText(Warning));
  if (!Fit.Ok()) {
    Message(CurveErrorText(Fit.Error, Fit.ErrorPoint));
    return ExitUnreadable;
  }
  // The fitted state used by both calculation lists below.
  const TCurveState& Curve = Fit.Curve.State();
  if (Brief) {
    // Brief is used by analyse with several files: one line naming the model by its table text,
    // with no report and no lists.
    std::cout << Name << ": fitted " << ModelTable[static_cast<std::size_t>(W.ModelIndex)].Text << " (no plate)\n";
    return ExitPassed;
  }
  // The spline is the one model without a report; for any other, an empty report means it could
  // not be made for an arithmetic reason.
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
      // The blank appended to each value flushes its last token: "1.5  2\t3" gives 1.5, 2 and 3,
      // and runs of blanks give no empty token.
      for (char C : V + " ")
        if (static_cast<unsigned char>(C) <= 32) {
          if (!Token.empty())
            Inputs.push_back(Token);
          Token.clear();
        } else {
          Token += C;
        }
    }
    // A list without inputs prints nothing, not even its caption.
    if (Inputs.empty())
      return;
    std::cout << "\n" << Tr("Workbench", In) << "\t" << Tr("Workbench", Out) << "\n";
    for (const std::string& Input : Inputs) {
      // An input whose calculation throws ArithmeticFault shows "------", and the list goes on
      // with the next input.
      std::string Result = "------";
      try {
        Result = Concentrations ? ConcentrationListText(Curve, Options.Scale, Input)
                                : ResponseListText(Curve, Options.Scale, Input);
      } catch (const ArithmeticFault&) {
      }
      std::cout << Input << "\t" << Result << "\n";
    }
  };
  // X from Y first, then Y from X; the captions swap because the first list's inputs are
  // responses.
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
  // Each line becomes a row numbered from 1 with its number as label; a last line ending in a
  // newline adds no empty row, since the loop stops once Start reaches the end.
  std::size_t Start = 0;
  for (int Row = 1; Start < Text.size(); ++Row) {
    std::size_t End = Text.find('\n', Start);
    if (End == std::string::npos)
      End = Text.size();
    std::string Line;
    // CRs are dropped wherever they are in the line, so CR LF line ends read like LF ones.
    for (std::size_t I = Start; I < End; ++I)
      if (Text[I] != '\r')
        Line += Text[I];
    Start = End + 1;
    // A line without a tab is all X with an empty Y; with a tab, Y stops at the next tab and any
    // further columns are ignored: "1\t2\t3" gives X 1 and Y 2.
    std::string X = Line, Y;
    if (const std::size_t Tab = Line.find('\t'); Tab != std::string::npos) {
      X = Line.substr(0, Tab);
      const std::string Rest = Line.substr(Tab + 1);
      Y = Rest.substr(0, Rest.find('\t'));
    }
    W.Rows.push_back({Row, std::to_string(Row), X, Y});
  }
  // The names have already passed CLI11's IsMember checks against the same lists.
  W.ModelIndex = ModelIndexOf(O.Model);
  W.GeneralForm = O.GeneralForm;
  W.ConstantTerm = !O.NoConstantTerm;
  W.XTransform = TransformIndexOf(O.XTransform);
  W.YTransform = TransformIndexOf(O.YTransform);
  // Subtraction is on exactly when --background was given; FitSheet parses its text and reports a
  // bad one.
  W.SubtractBackground = !Background.empty();
  W.BackgroundText = Background;
  W.XFromYInputs = XFromY;
  W.YFromXInputs = YFromX;
  return FitSheet(Path, W, false);
}

// Outputs and overrides shared by plate and analyse; an empty path means that output is not
// written.
struct TOutputs {
  std::string Csv, Json, Session, Report, Xlsx;
  // Policy has a default, so analyse asks CLI11 whether --policy was given instead of testing this
  // for empty.
  std::string Policy = "value";
  std::string Interval;  // empty: inversion for a plate, the session's own for a session
  std::string Weight;    // empty: none for a plate, the session's own for a session
  std::string History;   // a run history to record every plate in
  std::vector<std::string> Fix;  // NAME=VALUE each; none given: the session's own
  // Empty: the defaults for a plate (ep17, id), the session's own for a session.
  std::string Lod, ControlRecovery;
};

// The weights and fixed parameters given on the command line into Options;
// false with a message on Err for a malformed --fix.
bool ApplyFitChoices(const TOutputs& Outputs, TAssayOptions& Options, std::ostream& Err)
{
  // --weight already passed the same ParseWeights in its option check, so its result is not tested
  // here.
  if (!Outputs.Weight.empty())
    ParseWeights(Outputs.Weight, Options.Weights);
  if (Outputs.Fix.empty())
    return true;
  std::string Joined, Error;
  // Repeated --fix options are joined with commas into one list: --fix a=1 --fix b=2 gives
  // "a=1,b=2".
  for (const std::string& F : Outputs.Fix)
    Joined += (Joined.empty() ? "" : ",") + F;
  if (!ParseFixedSettings(Joined, Options.Fixed, Error)) {
    Err << "titrelle-cli: --fix: " << Error << "\n";
    return false;
  }
  return true;
}

// Opens the history at Path when one is given; false with a message.
bool OpenHistory(const std::string& Path, THistory& History)
{
  std::string Error;
  // An empty path means no history: true, with History left closed, which callers test with
  // IsOpen.
  if (Path.empty() || History.Open(Path, Error))
    return true;
  std::cerr << "titrelle-cli: " << Error << "\n";
  return false;
}

// Options of history and trends together; the run ids are 0 when not given, and Mean and SD are
// NaN until given.
struct THistoryOptions {
  std::string File, Assay, From, To, Reason, Session, TargetSeries, Lot;
  long long Exclude = 0, Include = 0, Open = 0;
  Float Mean = std::numeric_limits<Float>::quiet_NaN(), SD = std::numeric_limits<Float>::quiet_NaN();
  bool Csv = false;
  std::string Report;
};

// history: the runs as a table, or the one change asked for.
int RunHistory(const THistoryOptions& O)
{
  THistory H;
  std::string Error;
  if (!H.Open(O.File, Error)) {
    std::cerr << "titrelle-cli: " << Error << "\n";
    return ExitUnreadable;
  }
  const auto Failed = [&] {
    std::cerr << "titrelle-cli: " << Error << "\n";
    return ExitUnreadable;
  };
  // One action per call, tried in this order: exclude, include, open, set target; with none of
  // them the runs are listed. Actions given after the first one found are not performed.
  if (O.Exclude != 0) {
    if (O.Reason.empty()) {
      std::cerr << "titrelle-cli: history: give the reason to leave run " << O.Exclude
                << " out of the trends with --reason.\n";
      return ExitUnreadable;
    }
    // The run stays in the history, only marked; true leaves it out of the trends, false in the
    // include branch below takes it back.
    return H.Exclude(O.Exclude, true, O.Reason, Error) ? ExitPassed : Failed();
  }
  if (O.Include != 0)
    return H.Exclude(O.Include, false, "", Error) ? ExitPassed : Failed();
  if (O.Open != 0) {
    std::string Json;
    if (O.Session.empty()) {
      std::cerr << "titrelle-cli: history: give the session file to write with --session.\n";
      return ExitUnreadable;
    }
    if (!H.Session(O.Open, Json, Error))
      return Failed();
    return WriteFile(O.Session, Json) ? ExitPassed : ExitUnreadable;
  }
  if (!O.TargetSeries.empty())
    return H.SetTarget(O.Assay, O.Lot, O.TargetSeries, O.Mean, O.SD, Error) ? ExitPassed : Failed();
  std::vector<THistoryRun> Runs;
  if (!H.List({O.Assay, O.From, O.To}, Runs, Error))
    return Failed();
  std::cout << "run  recorded              assay         lot         model  weighting  verdict  file\n";
  for (const THistoryRun& R : Runs) {
    // snprintf cuts anything past 159 characters; the file name and the exclusion note are
    // streamed after the buffer and so are never cut.
    char Line[160];
    // The widths line the columns up under the heading; a longer value pushes the later columns
    // right.
    std::snprintf(Line, sizeof Line, "%-4lld %-21s %-13s %-11s %-6s %-10s %-8s ", R.Id, R.RecordedAt.c_str(),
                  R.Run.AssayName.c_str(), R.Run.Lot.c_str(), R.Model.c_str(), R.Weighting.c_str(),
                  R.Passed ? "PASS" : "FAIL");
    std::cout << Line << R.FileName << (R.Excluded ? "  (left out of the trends: " + R.ExcludeReason + ")" : "")
              << "\n";
  }
  return ExitPassed;
}

// Declared here because RunTrends calls it and its two definitions, with and without the plugin,
// follow later.
bool WriteTrendsReport(const std::string& Path, const TQcTrends& Trends, const std::string& HistoryName);

// trends: every series of an assay with its target, and the rules broken;
// the PDF with their charts when asked.
int RunTrends(const THistoryOptions& O)
{
  THistory H;
  std::string Error;
  std::vector<THistoryRun> Runs;
  std::vector<THistory::TTarget> Targets;
  // The three steps share Error; the first that fails ends the chain, and its message is printed.
  if (!H.Open(O.File, Error) || !H.List({O.Assay, "", ""}, Runs, Error) || !H.Targets(O.Assay, Targets, Error)) {
    std::cerr << "titrelle-cli: " << Error << "\n";
    return ExitUnreadable;
  }
  if (Runs.empty()) {
    std::cerr << "titrelle-cli: trends: the history holds no run of the assay \"" << O.Assay << "\".\n";
    return ExitUnreadable;
  }
  const TQcTrends T = BuildTrends(O.Assay, Runs, Targets);
  // The PDF is written before any text; its failure does not stop the text, it only turns the exit
  // code to 2.
  const bool Written =
      O.Report.empty() || WriteTrendsReport(O.Report, T, std::filesystem::path(O.File).filename().string());
  if (O.Csv) {
    std::cout << TrendsCsv(T);
    return Written ? ExitPassed : ExitUnreadable;
  }
  std::cout << "QC trends of \"" << O.Assay << "\": " << Runs.size() << " run(s)\n";
  for (const TQcSeries& S : T.Series)
    std::cout << "  " << S.Name << ": " << S.Points.size() << " point(s), target "
              << (std::isfinite(S.Target) ? SignificantNumberText(S.Target, 6) : std::string("(none)")) << ", SD "
              << (std::isfinite(S.SD) ? SignificantNumberText(S.SD, 4) : std::string("(none)")) << " from "
              << S.Baseline << " accepted run(s)" << (S.Provisional ? " (provisional)" : "") << "\n";
  if (T.Violations.empty())
    std::cout << "No Westgard rule broken.\n";
  for (const TQcViolation& V : T.Violations)
    std::cout << "  - " << V.Text << "\n";
  return Written ? ExitPassed : ExitUnreadable;
}

// compare: each session's standards with every model of the list; the
// table and recommendation of each on standard output, all of them in one
// JSON list when asked. Exit 2 when a file cannot be read or its plate
// analysed (the others are still compared), else 0.
int RunCompare(const std::vector<std::string>& Files, const std::string& Weight, const std::string& JsonFile)
{
  // The code becomes 2 when any file fails, and the files after it are still compared.
  int Code = ExitPassed;
  nlohmann::json All = nlohmann::json::array();
  for (const std::string& Path : Files) {
    std::string Text, Error;
    TSession S;
    TAssayResults R;
    // Any failing step skips the file. The --weight given replaces the session's weights before
    // the analysis; it already passed the same parse in the option's check.
    if (!ReadTextFile(Path, Text) || !ReadSession(Text, S, Error) || !S.HasPlate ||
        (!Weight.empty() && !ParseWeights(Weight, S.Assay.Options.Weights)) || !AnalysePlate(S.Assay, R, Error)) {
      // An empty Text means the read failed and already spoke; only a readable session with no
      // plate gets this message.
      if (Error.empty() && !S.HasPlate && !Text.empty())
        Error = "the session holds no plate to compare models on.";
      if (!Error.empty())
        std::cerr << "titrelle-cli: " << Path << ": " << Error << "\n";
      Code = ExitUnreadable;
      continue;
    }
    std::cout << Path << ": the standards' models (weighting " << R.Curve.Weighting << ")\n"
              << ComparisonText(R.Comparison, "  ");
    nlohmann::json J = ComparisonJson(R.Comparison);
    // Each entry carries its file and weighting, so the list can be matched back to the sessions.
    J["file"] = Path;
    J["weighting"] = R.Curve.Weighting;
    All.push_back(J);
  }
  // The list holds only the files that were compared, and it is written even when some of the
  // files failed.
  if (!JsonFile.empty() && !WriteFile(JsonFile, All.dump(2) + "\n"))
    Code = ExitUnreadable;
  return Code;
}

// Output file for one plate of several: Tag (the plate's name) before the extension.
std::string PerPlate(const std::string& Path, const std::string& Tag, bool Several)
{
  // A single plate, or an output not asked for, keeps the path unchanged.
  if (!Several || Path.empty())
    return Path;
  std::filesystem::path P(Path);
  // out/res.csv with tag plate2 becomes out/res-plate2.csv; a path without an extension simply
  // gets -plate2 at its end.
  return (P.parent_path() / (P.stem().string() + "-" + Tag + P.extension().string())).string();
}

// The tags of several plates' outputs, one each and all distinct: the
// file's name, with its folder's name before it where two files share a
// name (d1/plate and d2/plate give d1-plate and d2-plate), and a number
// after it where even that is shared (the same file given twice).
std::vector<std::string> PlateTags(const std::vector<std::string>& Files)
{
  // The stem drops the folders and the last extension: d1/plate.titrelle gives plate.
  const auto Stem = [](const std::string& F) { return std::filesystem::path(F).stem().string(); };
  std::map<std::string, int> StemCount;
  for (const std::string& F : Files)
    ++StemCount[Stem(F)];
  std::vector<std::string> Tags;
  std::map<std::string, int> Used;
  for (const std::string& F : Files) {
    std::string Tag = Stem(F);
    // Only stems shared by two or more files take the folder's name; absolute() gives a bare file
    // name its current folder, so it has one.
    if (StemCount[Tag] > 1) {
      const std::string Folder = std::filesystem::absolute(F).parent_path().filename().string();
      // A file in the root folder has an empty folder name and keeps its bare stem.
      if (!Folder.empty())
        Tag = Folder + "-" + Tag;
    }
    // Counted per final tag: the same path given twice gives d-plate and then d-plate-2.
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
  // The message is printed here; callers only fold the result into their exit code.
  std::string Error;
  if (!WriteReportWithPlugin(Path, Name, Input, R, Error)) {
    std::cerr << "titrelle-cli: " << Error << "\n";
    return false;
  }
  return true;
}

bool WriteTrendsReport(const std::string& Path, const TQcTrends& Trends, const std::string& HistoryName)
{
  std::string Error;
  if (!WriteTrendsWithPlugin(Path, Trends, HistoryName, Error)) {
    std::cerr << "titrelle-cli: " << Error << "\n";
    return false;
  }
  return true;
}
#else
// Without Qt every report request ends with this message, and callers then return 2.
bool WriteReport(const std::string& Path, const std::string&, const TAssayInput&, const TAssayResults&)
{
  std::cerr << "titrelle-cli: " << Path << ": this titrelle-cli was built without Qt and cannot write a PDF report.\n";
  return false;
}

bool WriteTrendsReport(const std::string& Path, const TQcTrends&, const std::string&)
{
  std::cerr << "titrelle-cli: " << Path << ": this titrelle-cli was built without Qt and cannot write a PDF report.\n";
  return false;
}
#endif

// What one plate gives: its texts for standard error and standard output,
// the files to write, the report to paint and the exit code. Made on any
// thread; given (printed, written, painted) in order on the main one.
struct TAccount {
  // Texts are collected here instead of printed, so analyses on several threads do not mix their
  // output.
  std::string Err, Out;
  // Rendered already and written by Deliver; the workbook and the report are made from Results
  // only at delivery.
  std::vector<std::pair<std::string, std::string>> Files;  // path, content
  std::string XlsxPath;
  // Kept with XlsxPath, because the workbook is written at delivery from Results with this policy.
  TOutOfRangePolicy Policy = TOutOfRangePolicy::Value;
  std::string ReportPath, Name, Tag;
  bool Several = false;  // one of several plates: output files take Tag
  bool Brief = false;    // only its summary line
  // Left false by AnalyseOne when a history is given, so Deliver records the run before making the
  // outputs.
  bool Made = false;     // the texts and files are made
  std::string Heading;   // above the texts, for one of several plates of a file
  TAssayInput Input;
  TAssayResults Results;
  // ExitUnreadable when the analysis failed; such an account gives only its Err.
  int Code = ExitPassed;
};

// The session that reproduces an analysed plate, with its results.
std::string SessionOf(const TAssayInput& Input, const TAssayResults& R)
{
  // The window part is built from the options and the results by AnalysisSheet, and the results
  // are stored as JSON beside the input.
  TSession S;
  S.Window = AnalysisSheet(Input.Options, R);
  S.HasPlate = true;
  S.Assay = Input;
  S.Results = ResultsJson(R);
  return WriteSession(S);
}

// The account's texts and files from its results.
void MakeOutputs(TAccount& A, const TOutputs& Out)
{
  const TAssayResults& R = A.Results;
  const TAssayInput& Input = A.Input;
  // Brief gives only the summary line and a newline; otherwise the full results text, which shows
  // the notes itself.
  A.Out = A.Brief ? SummaryLine(A.Name, R) + "\n" : ResultsText(R, Input.Options.Policy);
  if (!Out.Csv.empty())
    A.Files.emplace_back(PerPlate(Out.Csv, A.Tag, A.Several), ResultsCsv(R, Input.Options.Policy));
  if (!Out.Json.empty())
    A.Files.emplace_back(PerPlate(Out.Json, A.Tag, A.Several),
                         ResultsJson(R).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  if (!Out.Session.empty())
    A.Files.emplace_back(PerPlate(Out.Session, A.Tag, A.Several), SessionOf(Input, R));
  // The workbook is only noted, path and policy, and written by Deliver from Results.
  if (!Out.Xlsx.empty()) {
    A.XlsxPath = PerPlate(Out.Xlsx, A.Tag, A.Several);
    A.Policy = Input.Options.Policy;
  }
  if (!Out.Report.empty())
    A.ReportPath = PerPlate(Out.Report, A.Tag, A.Several);
  // Marks the account so Deliver does not make the outputs a second time.
  A.Made = true;
}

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
  // The notes from reading the file go before the analysis's own, even when the analysis failed.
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
  // Copied only on success; Deliver needs the input for the session, the history and the report.
  A.Input = Input;
  A.Tag = Tag;
  A.Several = Several;
  A.Brief = Brief;
  // The verdict gives 0 or 1 here; a failed delivery can still raise the code to 2 later.
  A.Code = R.Verdict.Passed ? ExitPassed : ExitFailed;
  // With a history the run is recorded first, on the delivering thread, and
  // its outputs show what the history says of it.
  if (Out.History.empty())
    MakeOutputs(A, Out);
  return A;
}

// Gives the account: texts, files, report; returns the exit code. With a
// history the run is recorded in it and judged against it first; a run that
// cannot be recorded is still given, with the reason, and exit code 2.
int Deliver(TAccount& A, const TOutputs& Out, THistory* History)
{
  bool Recorded = true;
  // Outputs not yet made means a history was given; a failed analysis skips all this and gives
  // only its Err.
  if (!A.Made && A.Code != ExitUnreadable) {
    std::string Error;
    // Recording and checking come before the outputs, so the results text, files and session show
    // what the history says; a run that cannot be recorded still gets its outputs from the results
    // as they stand.
    if (History && !RecordAndCheck(*History, A.Input, A.Results, SessionOf(A.Input, A.Results), A.Name, Error)) {
      A.Err += "titrelle-cli: " + A.Name + ": " + Error + "\n";
      Recorded = false;
    }
    MakeOutputs(A, Out);
    // A brief Out ends with the newline added to SummaryLine, so the QC note goes just before that
    // newline.
    if (A.Brief && A.Results.History.Checked && !A.Results.History.Violations.empty())
      A.Out.insert(A.Out.size() - 1, "; QC: " + std::to_string(A.Results.History.Violations.size()) +
                                         " Westgard rule(s) broken");
  }
  std::cerr << A.Err;
  // A heading, given for one plate of several, sets the plate apart, with a blank line after its
  // text.
  std::cout << (A.Heading.empty() ? A.Out : A.Heading + A.Out + "\n");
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
  // Any failed output or recording turns the code to 2; otherwise it is the verdict's 0 or 1.
  if (A.Code == ExitUnreadable || !Written || !Recorded)
    return ExitUnreadable;
  return A.Code;
}

// Work(0..Count-1) on Jobs threads (the calling thread among them when
// Jobs is 1): each index once, taken in order by whichever thread is free.
void RunJobs(int Count, int Jobs, const std::function<void(int)>& Work)
{
  // A shared counter: each post-increment hands out one index, so every index runs exactly once
  // and the indexes are started in order, though they may finish out of order.
  std::atomic<int> Next{0};
  const auto Worker = [&] {
    for (int I = Next++; I < Count; I = Next++)
      Work(I);
  };
  // No more threads than indexes, and at least one: Jobs 8 with 3 plates gives 3 threads; Count 0
  // gives 1, and the calling thread finds no work.
  const int Threads = std::max(1, std::min(Jobs, Count));
  // std::jthread joins when destroyed, so RunJobs returns only after every worker has finished,
  // and the caller then sees all of Work's results.
  std::vector<std::jthread> Pool;
  for (int T = 1; T < Threads; ++T)
    Pool.emplace_back(Worker);
  // The calling thread works too and is counted in Threads: Jobs 4 starts three new threads.
  Worker();
}

// The codes are ordered by severity, 0 passed, 1 failed, 2 unreadable, so the worst is the
// largest.
int Worst(int A, int B) { return std::max(A, B); }

struct TBatchOptions {
  std::vector<std::string> Inputs;
  std::string Template, Summary, Report, History;
  // hardware_concurrency can return 0; max keeps at least one job.
  int Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// The files of the inputs: a folder gives its reader files and sessions in
// the order of their names; a file is taken as it is.
std::vector<std::string> BatchFiles(const std::vector<std::string>& Inputs)
{
  std::vector<std::string> Files;
  for (const std::string& In : Inputs) {
    std::error_code Ec;
    // An error while testing counts as not a folder, so the path goes on as a file and fails later
    // when it is read, with its name.
    if (!std::filesystem::is_directory(In, Ec)) {
      Files.push_back(In);
      continue;
    }
    std::vector<std::string> Found;
    // Only the folder's own entries, not its subfolders; an entry whose type cannot be read is not
    // taken.
    for (const auto& E : std::filesystem::directory_iterator(In, Ec)) {
      const std::string Ext = E.path().extension().string();
      // The extensions are compared as written, so a file ending in .CSV is not taken.
      if (E.is_regular_file(Ec) &&
          (Ext == ".titrelle" || Ext == ".tsv" || Ext == ".txt" || Ext == ".csv" || Ext == ".xlsx"))
        Found.push_back(E.path().string());
    }
    // Sorted by path, so the order of the plates does not depend on the order the folder lists
    // them in.
    std::sort(Found.begin(), Found.end());
    Files.insert(Files.end(), Found.begin(), Found.end());
  }
  return Files;
}

// batch: every plate analysed on Jobs threads, then, in the order of the
// files, recorded in the history, summarised and reported. A plate that
// cannot be read is named and the others are still done.
int RunBatch(const TBatchOptions& O, const TRunInfo& RunInfo)
{
  TSession Template;
  if (!O.Template.empty()) {
    std::string Text, Error;
    // The template must be readable and hold a plate; its Assay is then the starting input of
    // every reader file's plates.
    if (!ReadTextFile(O.Template, Text) || !ReadSession(Text, Template, Error) || !Template.HasPlate) {
      std::cerr << "titrelle-cli: " << O.Template << ": "
                << (Error.empty() ? std::string("the template session holds no plate set-up.") : Error) << "\n";
      return ExitUnreadable;
    }
  }
  THistory History;
  if (!OpenHistory(O.History, History))
    return ExitUnreadable;
  const std::vector<std::string> Files = BatchFiles(O.Inputs);
  if (Files.empty()) {
    // Reached only when every input is a folder with no matching file; only the first input is
    // named.
    std::cerr << "titrelle-cli: batch: no reader file or session in " << O.Inputs.front() << ".\n";
    return ExitUnreadable;
  }
  // 1. Every file read, in order: a session is one plate with its own
  //    choices; a reader file gives each of its plates, with the template.
  std::vector<TBatchPlate> Plates;
  // Parallel to Plates: entry K is the input of plate K, a default one for a file that failed, so
  // the indexes stay aligned.
  std::vector<TAssayInput> Inputs;
  for (const std::string& F : Files) {
    TBatchPlate P;
    P.File = F;
    std::string Bytes, Error;
    // A read error is not printed here; the file is named with its error when the plates are
    // reported, after the analysis.
    std::ostringstream Quiet;
    if (!ReadFile(F, Bytes, Quiet)) {
      P.Error = "cannot be read";
      Plates.push_back(P);
      Inputs.emplace_back();
      continue;
    }
    // Sessions are known by their extension alone; every other file is read as a reader file.
    if (std::filesystem::path(F).extension() == ".titrelle") {
      TSession S;
      std::string Text = Bytes;
      // Recoded without the note that ReadTextFile would print.
      RecodeToUtf8(Text);
      if (!ReadSession(Text, S, Error))
        P.Error = Error;
      else if (!S.HasPlate)
        P.Error = "the session holds no plate";
      Plates.push_back(P);
      // S.Assay is pushed even when reading failed; P.Error then keeps the plate from being
      // analysed.
      Inputs.push_back(S.Assay);
      continue;
    }
    TReaderFile File;
    if (!ReadReaderFile(Bytes, TReaderOptions(), File, Error)) {
      P.Error = Error;
      Plates.push_back(P);
      Inputs.emplace_back();
      continue;
    }
    for (std::size_t I = 0; I < File.Plates.size(); ++I) {
      TBatchPlate Q = P;
      // A file of several plates gives one entry each, named by the plate; a single plate is named
      // by its file alone.
      Q.Plate = File.Plates.size() > 1 ? File.Plates[I].Name : std::string();
      TPlateValues V;
      // Each plate starts from the template's input, with its options and run details; without a
      // template this is a default input.
      TAssayInput In = Template.Assay;
      // Empty read and reference names take the file's defaults.
      if (!PlateValues(File, I, "", "", V, Error)) {
        Q.Error = Error;
      } else if (!Template.HasPlate && V.LayoutText.empty()) {
        Q.Error = "a reader file needs the layout, standards and choices of a template session (--template)";
      } else {
        In.PlateText = V.Block;
        In.Source = V.Source;
        if (!Template.HasPlate) {
          // The file's own layout and standards, with the default choices.
          In.LayoutText = V.LayoutText;
          In.StandardsText = V.StandardsText;
        }
      }
      Plates.push_back(Q);
      Inputs.push_back(In);
    }
  }
  // 2. The plates analysed on Jobs threads.
  RunJobs(static_cast<int>(Plates.size()), O.Jobs, [&](int I) {
    const std::size_t K = static_cast<std::size_t>(I);
    TBatchPlate& P = Plates[K];
    if (!P.Error.empty())
      return;
    TAssayInput& In = Inputs[K];
    // Run details given on the command line replace those of the template or session; an option
    // left empty keeps them.
    for (const auto& [Given, Kept] : {std::pair<const std::string*, std::string*>{&RunInfo.AssayName, &In.Run.AssayName},
                                      {&RunInfo.Unit, &In.Run.Unit},
                                      {&RunInfo.Lot, &In.Run.Lot},
                                      {&RunInfo.Analyst, &In.Run.Analyst},
                                      {&RunInfo.Reviewer, &In.Run.Reviewer}})
      if (!Given->empty())
        *Kept = *Given;
    std::string Error;
    P.Analysed = AnalysePlate(In, P.Results, Error);
    if (!P.Analysed)
      P.Error = Error;
  });

  int Code = ExitPassed;
  // Recording, printing and the exit code follow in file order on this thread, after every
  // analysis, so neither the history nor the output depends on thread timing.
  for (std::size_t K = 0; K < Plates.size(); ++K) {
    TBatchPlate& P = Plates[K];
    const std::string Name = P.File + (P.Plate.empty() ? "" : ", " + P.Plate);
    if (!P.Analysed) {
      std::cerr << "titrelle-cli: " << Name << ": " << P.Error << "\n";
      Code = Worst(Code, ExitUnreadable);
      continue;
    }
    std::string Error;
    if (History.IsOpen() &&
        !RecordAndCheck(History, Inputs[K], P.Results, SessionOf(Inputs[K], P.Results), Name, Error)) {
      std::cerr << "titrelle-cli: " << Name << ": " << Error << "\n";
      Code = Worst(Code, ExitUnreadable);
    }
    // One summary line per analysed plate; the QC note is added only when the history checked the
    // run and found rules broken.
    std::string Line = SummaryLine(Name, P.Results);
    if (P.Results.History.Checked && !P.Results.History.Violations.empty())
      Line += "; QC: " + std::to_string(P.Results.History.Violations.size()) + " Westgard rule(s) broken";
    std::cout << Line << "\n";
    // Worst keeps the highest code, so a later passing plate cannot undo an earlier 1 or 2.
    Code = Worst(Code, P.Results.Verdict.Passed ? ExitPassed : ExitFailed);
  }
  if (!O.Summary.empty()) {
    const std::string Ext = std::filesystem::path(O.Summary).extension().string();
    // The extension is checked only after every plate was analysed and recorded; a wrong one
    // returns 2 at once, and no PDF is written.
    if (Ext != ".csv" && Ext != ".json" && Ext != ".xlsx") {
      std::cerr << "titrelle-cli: --summary " << O.Summary << ": give a .csv, .json or .xlsx file.\n";
      return ExitUnreadable;
    }
    if (Ext == ".xlsx") {
      // The table's first row is its header; each header decides whether its column is stored as
      // numbers.
      const std::vector<std::vector<std::string>> Rows = BatchSummaryTable(Plates);
      std::vector<bool> Numeric;
      for (const std::string& H : Rows.front())
        Numeric.push_back(BatchNumericColumn(H));
      std::string Error;
      if (!WriteTableXlsx(O.Summary, "Plates", Rows, Numeric, Error)) {
        std::cerr << "titrelle-cli: " << Error << "\n";
        Code = ExitUnreadable;
      }
    } else if (!WriteFile(O.Summary, Ext == ".json" ? BatchSummaryJson(Plates).dump(2) + "\n"
                                                     : BatchSummaryCsv(Plates))) {
      Code = ExitUnreadable;
    }
  }
  if (!O.Report.empty()) {
    bool Written = false;
#ifdef TITRELLE_WITH_REPORT
    std::vector<TReportPlate> Report;
    // Only analysed plates enter the PDF, in file order; the pointers into Plates and Inputs hold
    // because neither vector changes after this.
    for (std::size_t K = 0; K < Plates.size(); ++K)
      if (Plates[K].Analysed)
        Report.push_back({Plates[K].File + (Plates[K].Plate.empty() ? "" : ", " + Plates[K].Plate), &Inputs[K],
                          &Plates[K].Results});
    std::string Error;
    Written = WriteReportsWithPlugin(O.Report, Report, Error);
    if (!Written)
      std::cerr << "titrelle-cli: " << Error << "\n";
#else
    std::cerr << "titrelle-cli: " << O.Report << ": this titrelle-cli was built without Qt and cannot write a PDF "
                 "report.\n";
#endif
    if (!Written)
      Code = ExitUnreadable;
  }
  return Code;
}

}  // namespace

int main(int Argc, char** Argv)
{
  // Set up once before any command, since each command computes through the numeric layer, the
  // models and the workbench.
  StartUpNumericFoundation();
  InitModels();
  ResetWorkbench();

  CLI::App App{"Titrelle: ELISA standard curves, plates and acceptance checks from the command line.", "titrelle-cli"};
  App.set_version_flag("--version", std::string("titrelle-cli ") + TITRELLE_VERSION);
  App.footer(ExitCodesText);
  // Exactly one subcommand; CLI11 reports an error when none or more are given.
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
  // plate defaults to the four-parameter logistic, while fit keeps linear.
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
  // Each needs the other, so both or neither reach the code below, which tests only TopOption.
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
  // hardware_concurrency can return 0; max keeps at least one thread.
  int Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Analyse->add_option("--jobs,-j", Jobs, "Plates analysed at once (threads); the accounts keep the order of the files")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  Analyse->add_option("--rules", AnalyseRules, "Acceptance rules instead of the session's: ich or lab")
      ->check(CLI::IsMember({"ich", "lab"}));

  // compare
  CLI::App* Compare = App.add_subcommand("compare", "Compare the models of the list on the standards of saved "
                                                    "sessions: AICc, the F test of the 4PL inside the 5PL, the "
                                                    "standards' back-calculation errors and a recommendation");
  std::vector<std::string> CompareFiles;
  std::string CompareWeight, CompareJson;
  Compare->add_option("files", CompareFiles, "Session files")->required();
  Compare->add_option("--weight", CompareWeight, "Weights instead of the session's: none, 1/y, 1/y2, 1/x, 1/x2, "
                                                 "power or power:THETA")
      ->check([](const std::string& Text) {
        TCurveWeights W;
        return ParseWeights(Text, W) ? std::string()
                                     : "should be none, 1/y, 1/y2, 1/x, 1/x2, power or power:THETA (0 to 5)";
      });
  Compare->add_option("--json", CompareJson, "Write the comparisons as JSON (a list, one entry per file)");

  // history, trends
  CLI::App* HistoryCmd = App.add_subcommand("history", "List the runs of a run history; leave a run out of the "
                                                       "trends, take it back, open its session, set a lot's target");
  CLI::App* Trends = App.add_subcommand("trends", "QC trends of an assay in a run history: each control's "
                                                  "concentration and the curve's top, bottom, midpoint, slope, R^2 "
                                                  "and blank mean with their targets, and the Westgard rules broken");
  THistoryOptions HistoryOpts;
  // Both commands require --history, and it fills one shared field.
  for (CLI::App* A : {HistoryCmd, Trends})
    A->add_option("--history", HistoryOpts.File, "The run history (SQLite)")->required();
  HistoryCmd->add_option("--assay", HistoryOpts.Assay, "Only the runs of this assay");
  HistoryCmd->add_option("--from", HistoryOpts.From, "Only the runs recorded on or after this day (YYYY-MM-DD)");
  HistoryCmd->add_option("--to", HistoryOpts.To, "Only the runs recorded on or before this day (YYYY-MM-DD)");
  HistoryCmd->add_option("--exclude", HistoryOpts.Exclude, "Leave this run out of the trends (it is kept)");
  HistoryCmd->add_option("--reason", HistoryOpts.Reason, "With --exclude: why (required)");
  HistoryCmd->add_option("--include", HistoryOpts.Include, "Take this run back into the trends");
  HistoryCmd->add_option("--open", HistoryOpts.Open, "Write the session of this run (with --session)");
  HistoryCmd->add_option("--session", HistoryOpts.Session, "With --open: the session file to write");
  HistoryCmd->add_option("--set-target", HistoryOpts.TargetSeries, "Set the target of a series for a lot (with "
                                                                    "--assay, --lot, --mean, --sd): e.g. \"control high\"");
  HistoryCmd->add_option("--lot", HistoryOpts.Lot, "With --set-target: the reagent lot");
  HistoryCmd->add_option("--mean", HistoryOpts.Mean, "With --set-target: the target");
  HistoryCmd->add_option("--sd", HistoryOpts.SD, "With --set-target: its SD");
  Trends->add_option("--assay", HistoryOpts.Assay, "The assay")->required();
  Trends->add_flag("--csv", HistoryOpts.Csv, "One CSV line per point instead of the text");
  Trends->add_option("--report", HistoryOpts.Report, "Write the trends as a PDF: each series' Levey-Jennings chart "
                                                     "and the rules broken");

  // batch
  CLI::App* Batch = App.add_subcommand("batch", "Analyse many plates: reader files (each with the layout, standards "
                                                "and choices of a template session) and sessions, files or folders, "
                                                "on all cores; one summary row a plate");
  TBatchOptions BatchOpts;
  Batch->add_option("inputs", BatchOpts.Inputs, "Reader files, sessions (.titrelle) or folders of them")->required();
  Batch->add_option("--template", BatchOpts.Template, "A session whose layout, standards and choices every reader "
                                                      "file is analysed with");
  Batch->add_option("--jobs,-j", BatchOpts.Jobs, "Plates analysed at once (threads)")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  Batch->add_option("--summary", BatchOpts.Summary, "Write the summary table: .csv, .json or .xlsx");
  Batch->add_option("--report", BatchOpts.Report, "Write one PDF with every plate's report");
  Batch->add_option("--history", BatchOpts.History, "Record every plate in this run history");

  TRunInfo RunInfo;
  // All three commands bind the same RunInfo; only one subcommand is parsed, so their values never
  // mix.
  for (CLI::App* A : {Plate, Analyse, Batch}) {
    const char* const Which = A == Plate ? "" : " (instead of the session's)";
    A->add_option("--assay", RunInfo.AssayName, std::string("Name of the assay") + Which);
    A->add_option("--unit", RunInfo.Unit, std::string("Concentration unit, e.g. pg/mL") + Which);
    A->add_option("--lot", RunInfo.Lot, std::string("Reagent lot") + Which);
    A->add_option("--analyst", RunInfo.Analyst, std::string("Analyst") + Which);
    A->add_option("--reviewer", RunInfo.Reviewer, std::string("Reviewer") + Which);
  }
  // plate and analyse bind the same Outputs; for analyse the descriptions say they replace the
  // session's choices.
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
    A->add_option("--history", Outputs.History, "Record every plate in this run history (an SQLite file, made "
                                                "when missing) and judge it against the runs of its assay there "
                                                "(Westgard rules)");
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
    // Help and version return CLI11's own code; any other parse error is printed by App.exit and
    // gives 2.
    return App.exit(E);
  } catch (const CLI::CallForVersion& E) {
    return App.exit(E);
  } catch (const CLI::ParseError& E) {
    App.exit(E);
    return ExitUnreadable;
  }

  // A catalogue that cannot be loaded is not fatal: the texts stay in the language they are
  // written in.
  if (!UseCatalogue(Language))
    std::fputs("titrelle-cli: the translations could not be loaded; the texts stay as written.\n", stderr);

  // Exactly one subcommand is parsed, so whatever falls past plate below is analyse.
  if (Fit->parsed())
    return RunFit(FitFile, FitWindow, FitBackground, XFromY, YFromX);
  if (Compare->parsed())
    return RunCompare(CompareFiles, CompareWeight, CompareJson);
  if (HistoryCmd->parsed())
    return RunHistory(HistoryOpts);
  if (Batch->parsed())
    return RunBatch(BatchOpts, RunInfo);
  if (Trends->parsed())
    return RunTrends(HistoryOpts);

  if (Plate->parsed()) {
    TAssayInput In;
    In.Run = RunInfo;
    Float ProfileTarget = 20.0;
    // --profile-cv must be above 0 and at most 1000; when not given its text is the default "20".
    if (!OptionNumber("--profile-cv", ProfileTargetText, 0.0, 1000.0, true, ProfileTarget))
      return ExitUnreadable;
    // *TopOption is true when --top was given, and --step then was too; --top must be above 0 and
    // --step above 1.
    if (*TopOption && (!OptionNumber("--top", TopText, 0.0, std::numeric_limits<Float>::max(), true, In.Top) ||
                       !OptionNumber("--step", StepText, 1.0, std::numeric_limits<Float>::max(), true, In.Step)))
      return ExitUnreadable;
    // The reader file: its format, plates and reads.
    std::string Bytes, Error;
    if (!ReadFile(ValuesFile, Bytes))
      return ExitUnreadable;
    TReaderOptions Reading;
    // Forced is true only when --format named a known format; an empty name leaves detection to
    // ReadReaderFile.
    Reading.Forced = ParseReaderFormat(FormatName, Reading.Format);
    Reading.Sheet = SheetName;
    TReaderFile File;
    if (!ReadReaderFile(Bytes, Reading, File, Error)) {
      std::cerr << "titrelle-cli: " << ValuesFile << ": " << Error << "\n";
      return ExitUnreadable;
    }
    for (const std::string& N : File.Notes)
      std::cerr << "titrelle-cli: " << ValuesFile << ": " << N << "\n";
    // A PlateNumber of 0 always passes; --plate 3 on a file of two plates stops here.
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
      // Only the first colon splits: "A1:bubble: large" gives well A1 with reason "bubble: large";
      // without a colon the reason is empty.
      const std::size_t Colon = E.find(':');
      In.Exclusions.push_back({E.substr(0, Colon), Colon == std::string::npos ? "" : E.substr(Colon + 1)});
    }
    // The options are built once here and copied into each plate's input.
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
    // An empty --interval keeps the default of TAssayOptions.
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
    // Every plate, or only the one numbered PlateNumber, counted from 1.
    for (std::size_t I = 0; I < File.Plates.size(); ++I)
      if (PlateNumber == 0 || static_cast<int>(I) + 1 == PlateNumber)
        Chosen.push_back(I);
    const bool Several = Chosen.size() > 1;
    // The file's stem tags a single plate's outputs; several plates are tagged plate1, plate2 and
    // so on by their position in the file.
    const std::string Stem = std::filesystem::path(ValuesFile).stem().string();
    THistory History;
    if (!OpenHistory(Outputs.History, History))
      return ExitUnreadable;
    int Code = ExitPassed;
    std::string Summary;
    for (std::size_t I : Chosen) {
      const std::string Name = ValuesFile + (File.Plates[I].Name.empty() ? "" : ", " + File.Plates[I].Name);
      TPlateValues V;
      // A copy per plate, so a layout or standards taken from one plate's file data do not carry
      // into the next.
      TAssayInput PlateInput = In;
      std::string Problem;
      // Checked in order: the read and plate exist, a layout comes from --layout or the file, and
      // standards from --standards, --top and --step, or the file.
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
      // Brief is false, so plate always gives full results; V.Notes go first among the notes.
      TAccount A = AnalyseOne(Name, PlateInput, Outputs, Several, Several ? "plate" + std::to_string(I + 1) : Stem,
                              false, V.Notes);
      // With several plates each analysed one gets a heading and a line in the summary printed at
      // the end; a failed one is still listed there.
      if (Several && A.Code != ExitUnreadable) {
        A.Heading = "== " + Name + " ==\n";
        Summary += SummaryLine(Name, A.Results) + "\n";
      } else if (Several) {
        Summary += Name + ": not analysed (see above)\n";
      }
      // Delivered at once, plate by plate, so recording in the history follows the file's order.
      Code = Worst(Code, Deliver(A, Outputs, History.IsOpen() ? &History : nullptr));
    }
    if (Several)
      std::cout << Summary;
    return Code;
  }

  // analyse: every session is read, its plate analysed and its account
  // made on Jobs threads; the accounts are given (and recorded in the
  // history) in the order of the files.
  THistory History;
  if (!OpenHistory(Outputs.History, History))
    return ExitUnreadable;
  // Several files switch on both the tags in output names and the brief summary lines.
  const bool Several = SessionFiles.size() > 1;
  const std::vector<std::string> Tags = PlateTags(SessionFiles);
  const int FileCount = static_cast<int>(SessionFiles.size());
  std::vector<TAccount> Accounts(static_cast<std::size_t>(FileCount));
  std::vector<TSession> WindowOnly(static_cast<std::size_t>(FileCount));  // sessions without a plate
  // char rather than bool, because std::vector<bool> packs its elements into shared bytes and
  // threads write different indexes.
  std::vector<char> Fitted(static_cast<std::size_t>(FileCount), 0);
  // --policy has a default, so whether it was given is read from CLI11's count; only then does it
  // replace the session's policy.
  const bool PolicyGiven = App.get_subcommand("analyse")->get_option("--policy")->count() > 0;
  // Each worker writes only its own entries of Accounts, WindowOnly and Fitted, and prints
  // nothing.
  RunJobs(FileCount, Jobs, [&](int I) {
    const std::size_t Index = static_cast<std::size_t>(I);
    const std::string& Path = SessionFiles[Index];
    TAccount& A = Accounts[Index];
    std::ostringstream Err;
    std::string Text, Error;
    TSession S;
    // A failed read has printed into Err and leaves Error empty; a session that cannot be parsed
    // adds its Error.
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
    // Overrides apply in this order: rules preset, control recovery, LOD, policy, interval, then
    // weights and fixed parameters, so --control-recovery wins over the count kept from the
    // session.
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
    // --fix is parsed again for each session, and each gets its own message when it is malformed.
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
    // With several files the accounts are brief. Assigning replaces A, so the read notes gathered
    // in Err are put back before its own.
    A = AnalyseOne(Path, S.Assay, Outputs, Several, Tags[Index], Several);
    A.Err = Err.str() + A.Err;
  });

  int Code = ExitPassed;
  // The accounts are given in file order, and window-only sessions are fitted here, on the main
  // thread, when their turn comes.
  for (std::size_t Index = 0; Index < Accounts.size(); ++Index) {
    if (Fitted[Index]) {
      std::cerr << Accounts[Index].Err;
      // Fitted briefly when several files are given, so each gives one line as the plates do.
      Code = Worst(Code, FitSheet(SessionFiles[Index], WindowOnly[Index].Window, Several));
      continue;
    }
    Code = Worst(Code, Deliver(Accounts[Index], Outputs, History.IsOpen() ? &History : nullptr));
  }
  return Code;
}
