/*
 * Saves a session as one indented JSON text and reads it back, and moves the window's part between
 * that record and the live window. Reading runs in this order: recode to UTF-8, check the nesting
 * depth, parse, then check the format name and version. After that, ReadWindow, ReadAssay and
 * ReadRules fill a fresh TSession through typed accessors. Each accessor throws TBadField with the
 * dotted path of the offending field, and ReadSession turns that into one message. Session is
 * assigned only after every field has passed. Fields added to the format later are optional and
 * get fixed defaults, so older files still read. CaptureWindow and AnalysisSheet build the
 * window's part from the live window or from an analysis, and RestoreWindow puts it back.
 */
#include "assay/Session.h"

#include <algorithm>
#include <cmath>

#include "workbench/MainUnit.h"
#include "workbench/ModelTable.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

using nlohmann::json;

// Reading with a path for messages: every accessor throws TBadField naming
// the field and what it should be.
struct TBadField {
  // Already translated and filled with the field path, so ReadSession only wraps it in its
  // "damaged" sentence.
  std::string Message;
};

// Path is a prefix ending in a dot, or empty at the top level, so Path + Key reads like
// "plate.options.rules". A J that is not an object is reported as a missing field.
const json& Field(const json& J, const std::string& Key, const std::string& Path)
{
  if (!J.is_object() || !J.contains(Key))
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" is missing"), {Path + Key})};
  return J.at(Key);
}

std::string Text(const json& J, const std::string& Key, const std::string& Path)
{
  const json& V = Field(J, Key, Path);
  if (!V.is_string())
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be a text"), {Path + Key})};
  return V.get<std::string>();
}

bool Flag(const json& J, const std::string& Key, const std::string& Path)
{
  const json& V = Field(J, Key, Path);
  if (!V.is_boolean())
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be true or false"), {Path + Key})};
  return V.get<bool>();
}

Float Number(const json& J, const std::string& Key, const std::string& Path)
{
  const json& V = Field(J, Key, Path);
  if (!V.is_number())
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be a number"), {Path + Key})};
  // Accepts both integer and floating JSON numbers; get<Float> converts either.
  return V.get<Float>();
}

int Integer(const json& J, const std::string& Key, const std::string& Path, int Lo, int Hi)
{
  const json& V = Field(J, Key, Path);
  // The range is tested on a long long before narrowing to int, so a stored value like 3000000000
  // is refused rather than wrapped. For example, min_standard_levels 1001 fails with "from 0 to
  // 1000".
  if (!V.is_number_integer() || V.get<long long>() < Lo || V.get<long long>() > Hi)
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be a whole number from %2 to %3"),
                         {Path + Key, std::to_string(Lo), std::to_string(Hi)})};
  return V.get<int>();
}

// A single element that is not a string rejects the whole field with the same message as a
// non-list.
std::vector<std::string> Texts(const json& J, const std::string& Key, const std::string& Path)
{
  const json& V = Field(J, Key, Path);
  if (!V.is_array())
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be a list of texts"), {Path + Key})};
  std::vector<std::string> Out;
  for (const json& E : V) {
    if (!E.is_string())
      throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be a list of texts"), {Path + Key})};
    Out.push_back(E.get<std::string>());
  }
  return Out;
}

// Writes the keys ReadRules reads. The enums go out as their names, and CvOfConcentrations as
// "concentration" or "response".
json RulesJson(const TAcceptanceRules& R)
{
  return {{"preset", R.Preset},
          {"standard_recovery", R.StandardRecovery},
          {"standard_edge_recovery", R.StandardEdgeRecovery},
          {"standard_max_cv", R.StandardMaxCV},
          {"min_standard_pass_fraction", R.MinStandardPassFraction},
          {"min_standard_levels", R.MinStandardLevels},
          {"control_recovery", R.ControlRecovery},
          {"control_edge_recovery", R.ControlEdgeRecovery},
          {"control_recovery_by", ControlRecoveryName(R.ControlRecoveryBy)},
          {"cv_of", R.CvOfConcentrations ? "concentration" : "response"},
          {"min_control_pass_fraction", R.MinControlPassFraction},
          {"min_control_pass_per_level", R.MinControlPassPerLevel},
          {"sample_max_cv", R.SampleMaxCV},
          {"min_r_squared", R.MinRSquared}};
}

// Every rule is required except control_edge_recovery, control_recovery_by and cv_of, which take
// fixed defaults when absent.
TAcceptanceRules ReadRules(const json& J, const std::string& P)
{
  TAcceptanceRules R;
  R.Preset = Text(J, "preset", P);
  R.StandardRecovery = Number(J, "standard_recovery", P);
  R.StandardEdgeRecovery = Number(J, "standard_edge_recovery", P);
  R.StandardMaxCV = Number(J, "standard_max_cv", P);
  R.MinStandardPassFraction = Number(J, "min_standard_pass_fraction", P);
  R.MinStandardLevels = Integer(J, "min_standard_levels", P, 0, 1000);
  R.ControlRecovery = Number(J, "control_recovery", P);
  // Sessions written before it judged every control at its one limit.
  R.ControlEdgeRecovery = J.contains("control_edge_recovery") ? Number(J, "control_edge_recovery", P)
                                                              : R.ControlRecovery;
  // Sessions written before it judged every control well on its own, and
  // so do again: their stored verdicts come out as they were filed.
  R.ControlRecoveryBy = TControlRecovery::Well;
  // A present value that is not a string throws from Text with the generic message. A string that
  // ParseControlRecovery rejects gets the "id or well" message.
  if (J.contains("control_recovery_by") &&
      !ParseControlRecovery(Text(J, "control_recovery_by", P), R.ControlRecoveryBy))
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be id or well"), {P + "control_recovery_by"})};
  // Sessions written before it judged the responses' CV, and so do again.
  R.CvOfConcentrations = false;
  if (J.contains("cv_of")) {
    const std::string Of = Text(J, "cv_of", P);
    // Only these two exact spellings are accepted; anything else is refused rather than defaulted.
    if (Of != "concentration" && Of != "response")
      throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be concentration or response"), {P + "cv_of"})};
    R.CvOfConcentrations = Of == "concentration";
  }
  R.MinControlPassFraction = Number(J, "min_control_pass_fraction", P);
  R.MinControlPassPerLevel = Number(J, "min_control_pass_per_level", P);
  R.SampleMaxCV = Number(J, "sample_max_cv", P);
  R.MinRSquared = Number(J, "min_r_squared", P);
  return R;
}

TWindowSession ReadWindow(const json& J)
{
  const std::string P = "window.";
  TWindowSession W;
  // Read first because it bounds the row numbers below. The minimum of 2 leaves room for row 0
  // plus at least one data row.
  W.RowCount = Integer(J, "row_count", P, 2, 1000000);
  const json& Rows = Field(J, "sheet", P);
  if (!Rows.is_array())
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be a list of rows"), {"window.sheet"})};
  for (const json& R : Rows) {
    const std::string RP = "window.sheet[].";
    TSheetRow Row;
    // Rows run from 1 to RowCount - 1; with row_count 10, rows 1 to 9 are accepted and row 10 is
    // refused.
    Row.Row = Integer(R, "row", RP, 1, W.RowCount - 1);
    Row.Label = Text(R, "label", RP);
    Row.X = Text(R, "x", RP);
    Row.Y = Text(R, "y", RP);
    W.Rows.push_back(Row);
  }
  // Bounded by the size of the model table, so the index can later be used on that table directly.
  W.ModelIndex = Integer(J, "model_index", P, 0, ModelEntryCount - 1);
  W.GeneralForm = Flag(J, "general_form", P);
  W.ConstantTerm = Flag(J, "constant_term", P);
  W.SubtractBackground = Flag(J, "subtract_background", P);
  W.BackgroundText = Text(J, "background", P);
  W.XTransform = Integer(J, "x_transform", P, 0, 5);
  W.YTransform = Integer(J, "y_transform", P, 0, 5);
  W.XTitle = Text(J, "x_title", P);
  W.YTitle = Text(J, "y_title", P);
  W.XFromYInputs = Texts(J, "x_from_y", P);
  W.YFromXInputs = Texts(J, "y_from_x", P);
  // Optional; without it ViewMode keeps its default of 0.
  if (J.contains("view"))
    W.ViewMode = Integer(J, "view", P, 0, 4);
  return W;
}

// The run's description; files written before it existed have none.
TRunInfo ReadRun(const json& J)
{
  TRunInfo R;
  // A default TRunInfo, with empty texts.
  if (!J.contains("run"))
    return R;
  const json& Run = J.at("run");
  const std::string P = "plate.run.";
  R.AssayName = Text(Run, "assay", P);
  R.Unit = Text(Run, "unit", P);
  R.Lot = Text(Run, "lot", P);
  R.Analyst = Text(Run, "analyst", P);
  R.Reviewer = Text(Run, "reviewer", P);
  return R;
}

// Nesting deeper than any session needs (it has six levels) is refused
// before parsing, whose recursion a hostile file could drive off the stack.
constexpr int MaxSessionDepth = 64;

// Counts the currently open brackets outside string literals and fails at the first that goes past
// Limit; with Limit 64 that is the 65th. A backslash inside a string skips the next byte, so an
// escaped quote does not end the string. Closing brackets only decrement the count; any other
// malformation is left to the parser. Where receives the zero-based byte offset, which ReadSession
// reports one-based.
bool NestingWithin(const std::string& Text, int Limit, std::size_t& Where)
{
  int Depth = 0;
  bool InString = false;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (InString) {
      if (C == '\\')
        ++I;
      else if (C == '"')
        InString = false;
    } else if (C == '"') {
      InString = true;
    } else if (C == '[' || C == '{') {
      if (++Depth > Limit) {
        Where = I;
        return false;
      }
    } else if (C == ']' || C == '}') {
      --Depth;
    }
  }
  return true;
}

TAssayInput ReadAssay(const json& J)
{
  const std::string P = "plate.";
  TAssayInput A;
  A.Run = ReadRun(J);
  A.PlateText = Text(J, "values", P);
  // Sessions written before reader files were read have no source.
  if (J.contains("source")) {
    const json& S = Field(J, "source", P);
    const std::string SP = "plate.source.";
    A.Source = {Text(S, "format", SP), Text(S, "plate", SP), Text(S, "read", SP), Text(S, "reference", SP)};
    // An empty format is accepted and means no reader file. A non-empty one must be a known reader
    // format, and the message then lists the names allowed.
    if (!A.Source.Format.empty() && ReaderFormatTextOf(A.Source.Format).empty())
      throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be one of %2"),
                         {"plate.source.format", ReaderFormatNames()})};
  }
  A.LayoutText = Text(J, "layout", P);
  A.StandardsText = Text(J, "standards", P);
  A.Top = Number(J, "top", P);
  A.Step = Number(J, "step", P);
  const json& Ex = Field(J, "exclusions", P);
  if (!Ex.is_array())
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be a list"), {"plate.exclusions"})};
  for (const json& E : Ex)
    A.Exclusions.push_back({Text(E, "well", "plate.exclusions[]."), Text(E, "reason", "plate.exclusions[].")});
  const json& O = Field(J, "options", P);
  const std::string OP = "plate.options.";
  TAssayOptions& Op = A.Options;
  Op.ModelIndex = Integer(O, "model_index", OP, 0, ModelEntryCount - 1);
  Op.GeneralForm = Flag(O, "general_form", OP);
  Op.ConstantTerm = Flag(O, "constant_term", OP);
  Op.XTransform = Integer(O, "x_transform", OP, 0, 5);
  Op.YTransform = Integer(O, "y_transform", OP, 0, 5);
  Op.BlankSubtract = Flag(O, "blank_subtract", OP);
  Op.StandardsAsMeans = Flag(O, "standards_as_means", OP);
  Op.PrecisionProfile = Flag(O, "precision_profile", OP);
  Op.ProfileTargetCV = Number(O, "profile_target_cv", OP);
  // Written in negated form so that anything outside (0, 1000] fails: 0 is refused and 1000
  // accepted.
  if (!(Op.ProfileTargetCV > 0.0 && Op.ProfileTargetCV <= 1000.0))
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be a number above 0 and at most 1000"),
                         {"plate.options.profile_target_cv"})};
  // The rules are a nested object, so their messages read "plate.options.rules.<key>".
  Op.Rules = ReadRules(Field(O, "rules", OP), OP + "rules.");
  if (!ParsePolicy(Text(O, "policy", OP), Op.Policy))
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be value, text or empty"), {"plate.options.policy"})};
  // Sessions written before the interval could be chosen were analysed with
  // the delta method, and are again.
  Op.Interval = TIntervalMethod::Wald;
  // The default was set just above, so a file without "interval" keeps it. A present but unknown
  // name is refused.
  if (O.contains("interval") && !ParseIntervalMethod(Text(O, "interval", OP), Op.Interval))
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be inversion or wald"), {"plate.options.interval"})};
  // Sessions written before weighting and fixed parameters: unweighted, none held.
  if (O.contains("weight") && !ParseWeights(Text(O, "weight", OP), Op.Weights))
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be none, 1/y, 1/y2, 1/x, 1/x2, power or "
                                       "power:<exponent 0 to 5>"),
                         {"plate.options.weight"})};
  // Receives ParseFixedSettings' own explanation when the text is refused.
  std::string FixedError;
  if (O.contains("fixed") && !ParseFixedSettings(Text(O, "fixed", OP), Op.Fixed, FixedError)) {
    // The outer "the session file is damaged: %1." supplies the final period, so a trailing one is
    // removed here to avoid doubling it.
    if (!FixedError.empty() && FixedError.back() == '.')
      FixedError.pop_back();  // the damaged-file message ends the sentence
    throw TBadField{Fill(Tr("Readers", "the field \"%1\": %2"), {"plate.options.fixed", FixedError})};
  }
  // Sessions written before the limit of detection could be chosen used
  // mean + 3 SD of the blanks' responses, and do again.
  Op.Lod = TLodMethod::ThreeSD;
  // Same pattern as the interval: the default is set first, and a present name is checked.
  if (O.contains("lod") && !ParseLodMethod(Text(O, "lod", OP), Op.Lod))
    throw TBadField{Fill(Tr("Readers", "the field \"%1\" should be ep17 or 3sd"), {"plate.options.lod"})};
  return A;
}

}  // namespace

// Reads the sheet and the controls through the connected window's ports; the two calculation lists
// come from the workbench state instead.
TWindowSession CaptureWindow()
{
  const TWindowPorts& P = Window();
  TWindowSession W;
  W.RowCount = P.Sheet->RowCount();
  // Row 0 is not captured; the loop starts at the first data row.
  for (int R = 1; R < W.RowCount; ++R) {
    TSheetRow Row{R, P.Sheet->Cell(0, R), P.Sheet->Cell(1, R), P.Sheet->Cell(2, R)};
    // A row that looks blank is left out: its label equals its own number and both cells are
    // empty. For example, row 5 labelled "5" with no X or Y is skipped. RestoreWindow resets every
    // row to that state before overlaying the stored ones, so nothing is lost.
    if (!Row.X.empty() || !Row.Y.empty() || Row.Label != std::to_string(R))
      W.Rows.push_back(Row);
  }
  const IControls& C = *P.Controls;
  W.ModelIndex = C.ModelIndex();
  W.GeneralForm = C.GeneralForm();
  W.ConstantTerm = C.ConstantTerm();
  W.SubtractBackground = C.SubtractBackground();
  W.BackgroundText = C.BackgroundText();
  W.XTransform = C.XTransform();
  W.YTransform = C.YTransform();
  W.XTitle = C.XTitle();
  W.YTitle = C.YTitle();
  W.XFromYInputs = Workbench().XFromYInputs;
  W.YFromXInputs = Workbench().YFromXInputs;
  return W;
}

// Builds a TWindowSession from the options and results alone; the titles and lists keep the
// TWindowSession defaults.
TWindowSession AnalysisSheet(const TAssayOptions& Options, const TAssayResults& Results)
{
  TWindowSession W;
  int Row = 0;
  // Numbers rows from 1 in the order added. Each row's label is its number, wrapped by
  // ExcludedLabel when the row is marked excluded.
  const auto Add = [&](Float X, const std::string& Y, bool Excluded) {
    ++Row;
    const std::string Label = std::to_string(Row);
    W.Rows.push_back({Row, Excluded ? ExcludedLabel(Label) : Label, ExactNumberText(X), Y});
  };
  for (const TStandardLevel& S : Results.Standards) {
    Float Xt = S.Nominal;
    // The transform is applied to a copy only to learn whether the nominal has a place on the
    // transformed axis; X itself is written untransformed.
    const bool NoPlace = !ApplyTransform(Xt, Options.XTransform);
    // As means, each level with replicates gives one row with its mean response. Otherwise each
    // well gives a row, and an unused well keeps its original text and is marked excluded.
    if (Options.StandardsAsMeans) {
      if (S.Replicates > 0)
        Add(S.Nominal, ExactNumberText(S.Mean), NoPlace);
    } else {
      for (const TWellValue& V : S.Wells)
        Add(S.Nominal, V.Used ? ExactNumberText(V.Response) : V.Text, !V.Used || NoPlace);
    }
  }
  // One more than the last data row, because rows start at 1; never below InitialRowCount. For
  // example, 40 rows give 41 when that exceeds InitialRowCount.
  W.RowCount = std::max(InitialRowCount, Row + 1);
  W.ModelIndex = Options.ModelIndex;
  W.GeneralForm = Options.GeneralForm;
  W.ConstantTerm = Options.ConstantTerm;
  W.SubtractBackground = Options.BlankSubtract;
  // The background text is replaced only when blank subtraction is on; otherwise the default
  // prompt text stays.
  if (Options.BlankSubtract)
    W.BackgroundText = ExactNumberText(Results.Blanks.Mean);
  W.XTransform = Options.XTransform;
  W.YTransform = Options.YTransform;
  return W;
}

// Builds the document with the keys that ReadSession, ReadWindow and ReadAssay expect, so a
// written session reads back.
std::string WriteSession(const TSession& S)
{
  const TWindowSession& W = S.Window;
  json Sheet = json::array();
  for (const TSheetRow& R : W.Rows)
    Sheet.push_back({{"row", R.Row}, {"label", R.Label}, {"x", R.X}, {"y", R.Y}});
  json Doc{{"format", SessionFormatName},
           {"format_version", S.FormatVersion},
           {"program_version", S.ProgramVersion},
           {"window",
            {{"row_count", W.RowCount},
             {"sheet", Sheet},
             {"model_index", W.ModelIndex},
             {"general_form", W.GeneralForm},
             {"constant_term", W.ConstantTerm},
             {"subtract_background", W.SubtractBackground},
             {"background", W.BackgroundText},
             {"x_transform", W.XTransform},
             {"y_transform", W.YTransform},
             {"x_title", W.XTitle},
             {"y_title", W.YTitle},
             {"x_from_y", W.XFromYInputs},
             {"y_from_x", W.YFromXInputs},
             {"view", W.ViewMode}}}};
  // ReadSession sets HasPlate from the mere presence of "plate", so leaving the key out
  // round-trips HasPlate false.
  if (S.HasPlate) {
    const TAssayInput& A = S.Assay;
    json Ex = json::array();
    for (const TExclusion& E : A.Exclusions)
      Ex.push_back({{"well", E.Well}, {"reason", E.Reason}});
    const TAssayOptions& O = A.Options;
    const TRunInfo& Run = A.Run;
    Doc["plate"] = {{"run",
                     {{"assay", Run.AssayName},
                      {"unit", Run.Unit},
                      {"lot", Run.Lot},
                      {"analyst", Run.Analyst},
                      {"reviewer", Run.Reviewer}}},
                    {"values", A.PlateText},
                    {"layout", A.LayoutText},
                    {"standards", A.StandardsText},
                    {"top", A.Top},
                    {"step", A.Step},
                    {"exclusions", Ex},
                    {"options",
                     {{"model_index", O.ModelIndex},
                      {"general_form", O.GeneralForm},
                      {"constant_term", O.ConstantTerm},
                      {"x_transform", O.XTransform},
                      {"y_transform", O.YTransform},
                      {"blank_subtract", O.BlankSubtract},
                      {"standards_as_means", O.StandardsAsMeans},
                      {"precision_profile", O.PrecisionProfile},
                      {"profile_target_cv", O.ProfileTargetCV},
                      {"rules", RulesJson(O.Rules)},
                      {"policy", PolicyName(O.Policy)},
                      {"interval", IntervalMethodName(O.Interval)},
                      {"weight", WeightsText(O.Weights)},
                      {"fixed", FixedSettingsText(O.Fixed)},
                      {"lod", LodMethodName(O.Lod)}}}};
    // Written only when one of the dilution fields holds text, and read back only when present.
    if (!S.TopText.empty() || !S.StepText.empty())
      Doc["plate"]["dilution_fields"] = {{"top", S.TopText}, {"step", S.StepText}};
    // Left out when there is no reader file, which ReadAssay accepts.
    if (!A.Source.Format.empty())
      Doc["plate"]["source"] = {{"format", A.Source.Format},
                                {"plate", A.Source.Plate},
                                {"read", A.Source.Read},
                                {"reference", A.Source.Reference}};
  }
  // Results defaults to null and is then omitted; when present, it is stored as given.
  if (!S.Results.is_null())
    Doc["results"] = S.Results;
  // Texts are UTF-8 when they come through the readers; a byte that is not
  // becomes U+FFFD rather than an exception.
  return Doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Works on a copy recoded to UTF-8, so the nesting scan and the parser see the same bytes.
bool ReadSession(const std::string& Given, TSession& Session, std::string& Error)
{
  std::string Text = Given;
  RecodeToUtf8(Text);
  std::size_t Deep = 0;
  // Runs before json::parse, so too deep a file is refused without recursing into it.
  if (!NestingWithin(Text, MaxSessionDepth, Deep)) {
    Error = Fill(Tr("Readers", "this is not a Titrelle session file: its lists and objects nest more than %1 levels "
                               "deep (at byte %2)."),
                 {std::to_string(MaxSessionDepth), std::to_string(Deep + 1)});
    return false;
  }
  json Doc;
  try {
    Doc = json::parse(Text);
  } catch (const json::exception& E) {
    Error = Fill(Tr("Readers", "this is not a Titrelle session file: it is not valid JSON (%1)."), {E.what()});
    return false;
  }
  // contains is tested first, so Doc["format"] reads an existing key and does not insert one.
  if (!Doc.is_object() || !Doc.contains("format") || Doc["format"] != SessionFormatName) {
    Error = Fill(Tr("Readers", "this is not a Titrelle session file (it has no \"format\": \"%1\")."),
                 {SessionFormatName});
    return false;
  }
  try {
    // An empty path, so top-level messages name the bare key.
    const int Version = Integer(Doc, "format_version", "", 1, 1000000);
    // Only newer versions are refused; the message names the file's version and writer, and this
    // program's version and limit. Versions 1 up to SessionFormatVersion are read.
    if (Version > SessionFormatVersion) {
      Error = Fill(Tr("Readers", "this session file has format version %1, written by Titrelle %2; this Titrelle %3 "
                                 "reads versions up to %4. Open it with a newer Titrelle."),
                   {std::to_string(Version),
                    Doc.contains("program_version") && Doc["program_version"].is_string()
                        ? Doc["program_version"].get<std::string>()
                        : Tr("Readers", "(unknown)"),
                    TITRELLE_VERSION, std::to_string(SessionFormatVersion)});
      return false;
    }
    TSession S;
    S.FormatVersion = Version;
    // Qualified because the local std::string Text hides the accessor function of that name.
    S.ProgramVersion = Titrelle::Text(Doc, "program_version", "");
    S.Window = ReadWindow(Field(Doc, "window", ""));
    S.HasPlate = Doc.contains("plate");
    if (S.HasPlate) {
      S.Assay = ReadAssay(Doc["plate"]);
      if (Doc["plate"].contains("dilution_fields")) {
        const json& D = Doc["plate"]["dilution_fields"];
        S.TopText = Titrelle::Text(D, "top", "plate.dilution_fields.");
        S.StepText = Titrelle::Text(D, "step", "plate.dilution_fields.");
      }
    }
    if (Doc.contains("results"))
      S.Results = Doc["results"];
    // The only write to Session, so every failure above leaves the caller's session unchanged.
    Session = std::move(S);
  } catch (const TBadField& E) {
    Error = Fill(Tr("Readers", "the session file is damaged: %1."), {E.Message});
    return false;
  } catch (const json::exception& E) {
    Error = Fill(Tr("Readers", "the session file is damaged: %1."), {E.what()});
    return false;
  }
  return true;
}

void RestoreWindow(const TWindowSession& S)
{
  const TWindowPorts& P = Window();
  ISheet& Sheet = *P.Sheet;
  // Set first so the reset loop below covers exactly the restored row count.
  Sheet.SetRowCount(S.RowCount);
  // Resets every data row to its blank state (label = its number, empty cells). Rows that
  // CaptureWindow left out as blank therefore come back blank, and the stored rows are then laid
  // over them.
  for (int R = 1; R < Sheet.RowCount(); ++R) {
    Sheet.SetCell(0, R, std::to_string(R));
    Sheet.SetCell(1, R, "");
    Sheet.SetCell(2, R, "");
  }
  for (const TSheetRow& R : S.Rows) {
    Sheet.SetCell(0, R.Row, R.Label);
    Sheet.SetCell(1, R.Row, R.X);
    Sheet.SetCell(2, R.Row, R.Y);
  }
  Workbench().XFromYInputs = S.XFromYInputs;
  Workbench().YFromXInputs = S.YFromXInputs;
  // Done last, after the sheet and the input lists are in place.
  ChooseModel(S.ModelIndex);
}

}  // namespace Titrelle
