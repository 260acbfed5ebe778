/*
 * Turns one plate's assay results into CSV rows, a JSON document and a readable report. It also
 * supplies pieces that other writers reuse: CsvField quoting and the wording of the curve,
 * weighting, limits, range sources and model comparison. CSV and JSON numbers both come from
 * RecordNumberText, so the two carry the same rounded values, and non-finite values become empty
 * cells or null. The report instead uses fixed-decimal or five-significant-digit numbers
 * right-aligned to column widths. Out-of-range concentrations follow TOutOfRangePolicy, and texts
 * for people pass through Tr and Fill.
 */
#include "assay/Export.h"

#include <algorithm>
#include <iterator>

#include "assay/QcTrends.h"
#include "workbench/Texts.h"

#include <charconv>
#include <cmath>
#include <map>

namespace Titrelle {

namespace {

using nlohmann::json;

// 15 significant digits in the shortest form, point as decimal mark; empty
// for a value that does not apply.
std::string Num(Float V) { return std::isfinite(V) ? RecordNumberText(V) : ""; }

// The same number for JSON, whose writer gives the shortest text of a double.
json JNum(Float V)
{
  // JSON has no NaN or infinity, so a value that does not apply is written as null.
  if (!std::isfinite(V))
    return json(nullptr);
  // Rounding through the record text makes the JSON number equal the CSV cell. For example, 0.1 +
  // 0.2 gives 0.30000000000000004 as a double, its record text is "0.3", and JSON then writes 0.3
  // rather than the long form. If parsing fails, from_chars leaves Rounded at V.
  const std::string T = RecordNumberText(V);
  Float Rounded = V;
  std::from_chars(T.data(), T.data() + T.size(), Rounded);
  return json(Rounded);
}

}  // namespace

std::string CsvField(const std::string& S)
{
  // Only a field holding a comma, a double quote, CR or LF is quoted, and its inner quotes are
  // doubled. For example, a"b,c becomes "a""b,c", while plain text passes unchanged.
  if (S.find_first_of(",\"\r\n") == std::string::npos)
    return S;
  std::string Q = "\"";
  for (char C : S)
    Q += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Q + "\"";
}

namespace {

std::string WellList(const std::vector<TWellValue>& Wells) { return WellListText(Wells); }

// The concentration unit after a number or in a column title, when one is given.
std::string UnitAfter(const TAssayResults& R) { return R.Run.Unit.empty() ? "" : " " + R.Run.Unit; }

// Below the limit of detection is below the range too: the LLOQ is never
// below that limit.
bool BelowRange(TResultStatus S)
{
  return S == TResultStatus::BelowLloq || S == TResultStatus::BelowCurve || S == TResultStatus::BelowLod;
}
bool AboveRange(TResultStatus S) { return S == TResultStatus::AboveUloq || S == TResultStatus::AboveCurve; }

// What a table shows for a concentration column of an out-of-range result.
std::string Shown(Float V, TResultStatus S, TOutOfRangePolicy Policy)
{
  // The Value policy and any in-range status show the number. Otherwise Empty gives "", and any
  // other policy gives a marker, checking below-LOD first. So BelowCurve shows "<LLOQ", AboveCurve
  // shows ">ULOQ" and BelowLod shows "<LOD".
  if ((BelowRange(S) || AboveRange(S)) && Policy != TOutOfRangePolicy::Value)
    return Policy == TOutOfRangePolicy::Empty ? ""
           : S == TResultStatus::BelowLod     ? "<LOD"
           : BelowRange(S)                    ? "<LLOQ"
                                              : ">ULOQ";
  return Num(V);
}

json WellsJson(const std::vector<TWellValue>& Wells)
{
  json A = json::array();
  for (const TWellValue& W : Wells) {
    // Response and concentration are null when not finite. The note key is present only when there
    // is a note, so readers must allow it to be absent.
    json J{{"well", W.Well},         {"text", W.Text},
           {"used", W.Used},         {"excluded", W.Excluded},
           {"response", JNum(W.Response)}, {"concentration", JNum(W.Concentration)}};
    if (!W.Note.empty())
      J["note"] = W.Note;
    A.push_back(J);
  }
  return A;
}

json SampleJson(const TSampleResult& S)
{
  json Flags = json::array();
  for (TResultStatus F : S.Flags)
    Flags.push_back(StatusName(F));
  json J{{"id", S.Id},
         {"wells", WellsJson(S.Wells)},
         {"replicates", S.Replicates},
         {"mean_response", JNum(S.Mean)},
         {"sd_response", JNum(S.SD)},
         {"cv_percent", JNum(S.CV)},
         {"conc_cv_percent", JNum(S.ConcCV)},
         {"concentration", JNum(S.Concentration)},
         {"dilution", JNum(S.Dilution)},
         {"final_concentration", JNum(S.Final)},
         {"ci_low", S.CILowOpen ? json() : JNum(S.CILow)},
         {"ci_high", S.CIHighOpen ? json() : JNum(S.CIHigh)},
         {"ci_low_open", S.CILowOpen},
         {"ci_high_open", S.CIHighOpen},
         {"status", StatusName(S.Status)},
         {"flags", Flags}};
  // Only controls carry nominal and recovery_percent; sample objects do not have these keys.
  if (S.Control) {
    J["nominal"] = JNum(S.Nominal);
    J["recovery_percent"] = JNum(S.Recovery);
  }
  if (!S.Note.empty())
    J["note"] = S.Note;
  return J;
}

// Gives a dash right-aligned in Width. Width 5 gives four spaces then "-", and a width of 0 or 1
// gives "-" alone.
std::string Missing(int Width) { return std::string(static_cast<std::size_t>(Width > 1 ? Width - 1 : 0), ' ') + "-"; }

std::string RightAligned(const std::string& S, int Width)
{
  // Text already as wide as Width or wider is returned whole, not cut, so an overlong value pushes
  // the rest of its line to the right. A width of 0 means no padding, which the report uses for
  // numbers inside sentences.
  return static_cast<int>(S.size()) >= Width ? S : std::string(static_cast<std::size_t>(Width) - S.size(), ' ') + S;
}

std::string Fixed(Float V, int Width, int Decimals)
{
  // Both Fixed and General fall back to Missing for NaN or infinity, so an absent number still
  // fills its column.
  return std::isfinite(V) ? RightAligned(FixedNumberText(V, Decimals), Width) : Missing(Width);
}

std::string General(Float V, int Width)
{
  return std::isfinite(V) ? RightAligned(SignificantNumberText(V, 5), Width) : Missing(Width);
}

}  // namespace

std::string ProfileRangesText(const TRangeResult& Range, const std::string& Unit)
{
  std::string T;
  // Joins the profile ranges, with the unit only after each upper end. Two ranges give "from 1 to
  // 5 ng/mL and from 8 to 20 ng/mL".
  for (const auto& [Low, High] : Range.ProfileRanges)
    T += Fill(T.empty() ? Tr("Assay", "from %1 to %2") : Tr("Assay", " and from %1 to %2"),
              {SignificantNumberText(Low, 5), SignificantNumberText(High, 5) + Unit});
  return T;
}

std::string IntervalEnd(Float V, bool Open, const char* Beyond)
{
  // A missing end prints "-". An open end is prefixed by Beyond, so an open low end of 0.5 prints
  // "<0.5".
  if (!std::isfinite(V))
    return "-";
  return (Open ? std::string(Beyond) : std::string()) + SignificantNumberText(V, 5);
}

namespace {

std::string Pad(const std::string& S, std::size_t Width)
{
  // Always leaves at least one space after the text, so adjacent columns never run together.
  // Pad("abc", 6) gives "abc   ", and Pad("std100", 6) gives "std100 ".
  return S.size() >= Width ? S + " " : S + std::string(Width - S.size(), ' ');
}

// The machine words of the results (status names, rule names) as a person
// reads them: the English words themselves, or their translation.
const char* const ShownWords[] = {
    QT_TRANSLATE_NOOP("Assay", "ok"),
    QT_TRANSLATE_NOOP("Assay", "below_lloq"),
    QT_TRANSLATE_NOOP("Assay", "above_uloq"),
    QT_TRANSLATE_NOOP("Assay", "below_curve"),
    QT_TRANSLATE_NOOP("Assay", "above_curve"),
    QT_TRANSLATE_NOOP("Assay", "ambiguous"),
    QT_TRANSLATE_NOOP("Assay", "cv_high"),
    QT_TRANSLATE_NOOP("Assay", "invalid"),
    QT_TRANSLATE_NOOP("Assay", "below_lod"),
    QT_TRANSLATE_NOOP("Assay", "out_of_limits"),
    QT_TRANSLATE_NOOP("Assay", "curve fitted"),
    QT_TRANSLATE_NOOP("Assay", "R squared"),
    QT_TRANSLATE_NOOP("Assay", "standards within limits"),
    QT_TRANSLATE_NOOP("Assay", "standard levels"),
    QT_TRANSLATE_NOOP("Assay", "controls"),
    QT_TRANSLATE_NOOP("Assay", "controls within limits"),
    QT_TRANSLATE_NOOP("Assay", "controls at each level"),
};

}  // namespace

std::string ShownWordText(const std::string& Word)
{
  // QT_TRANSLATE_NOOP only marks the words for the translation tools, and Tr looks up the
  // translation at run time. A word missing from the list comes back unchanged and untranslated,
  // so a new status or rule name must also be added to ShownWords to be translated.
  for (const char* W : ShownWords)
    if (Word == W)
      return Tr("Assay", W);
  return Word;
}

nlohmann::json WithoutHumanTexts(nlohmann::json Results)
{
  static const char* const HumanTextKeys[] = {"text", "reason", "why", "note", "notes", "detail", "format_text"};
  // Each lambda receives itself as its first argument so it can recurse, since a lambda cannot
  // name itself.
  const auto Empty = [](auto& Self, json& Value) -> void {
    if (Value.is_string())
      Value = "";
    else if (Value.is_structured())
      for (json& Item : Value)
        Self(Self, Item);
  };
  const auto Walk = [&](auto& Self, json& Value) -> void {
    if (Value.is_object()) {
      for (auto It = Value.begin(); It != Value.end(); ++It) {
        // Keys match exactly. The whole subtree under a matching key is emptied and not walked
        // further, so "notes" holding an array of strings becomes an array of "".
        const bool Human = std::find(std::begin(HumanTextKeys), std::end(HumanTextKeys), It.key()) !=
                           std::end(HumanTextKeys);
        if (Human)
          Empty(Empty, It.value());
        else
          Self(Self, It.value());
      }
    } else if (Value.is_array()) {
      for (json& Item : Value)
        Self(Self, Item);
    }
  };
  Walk(Walk, Results);
  return Results;
}

std::string ResultsCsv(const TAssayResults& R, TOutOfRangePolicy Policy)
{
  // The header has 15 columns, and every Line call below passes exactly 15 fields in the same
  // order. A new column must be added to the header and to every call together.
  std::string Out = "kind,id,wells,mean_response,sd_response,cv_percent,concentration,dilution,final_concentration,"
                    "ci_low,ci_high,recovery_percent,status,ci_open,conc_cv_percent\n";
  const auto Line = [&](std::initializer_list<std::string> Fields) {
    std::string L;
    bool First = true;
    for (const std::string& F : Fields) {
      L += (First ? "" : ",") + CsvField(F);
      First = false;
    }
    Out += L + "\n";
  };
  // Standards have no dilution, final concentration or interval. Their status cell reads pass or
  // fail only when the level was judged, and stays empty otherwise.
  for (const TStandardLevel& S : R.Standards)
    Line({"standard", S.Name, WellList(S.Wells), Num(S.Mean), Num(S.SD), Num(S.CV), Num(S.BackCalculated), "", "",
          "", "", Num(S.Recovery), S.Judged ? (S.Passed ? "pass" : "fail") : "", "", Num(S.ConcCV)});
  // Samples come first, then controls, in the same layout; the kind column tells them apart.
  for (const std::vector<TSampleResult>* List : {&R.Samples, &R.Controls})
    for (const TSampleResult& S : *List) {
      // When the policy hides an out-of-range concentration, both interval ends and the open
      // marker are hidden as well, so no bound appears beside a hidden value.
      const bool Hide = Policy != TOutOfRangePolicy::Value && (BelowRange(S.Status) || AboveRange(S.Status));
      // An open end is left empty and named in the last column.
      const std::string Open = S.CILowOpen && S.CIHighOpen ? "both" : S.CILowOpen ? "low" : S.CIHighOpen ? "high" : "";
      Line({S.Control ? "control" : "sample", S.Id, WellList(S.Wells), Num(S.Mean), Num(S.SD), Num(S.CV),
            Shown(S.Concentration, S.Status, Policy), Num(S.Dilution), Shown(S.Final, S.Status, Policy),
            Hide || S.CILowOpen ? "" : Num(S.CILow), Hide || S.CIHighOpen ? "" : Num(S.CIHigh), Num(S.Recovery),
            StatusName(S.Status), Hide ? "" : Open, Num(S.ConcCV)});
    }
  // The blank row is written only when blank wells exist, and only its response statistics are
  // filled.
  if (!R.Blanks.Wells.empty())
    Line({"blank", "blank", WellList(R.Blanks.Wells), Num(R.Blanks.Mean), Num(R.Blanks.SD), Num(R.Blanks.CV), "", "",
          "", "", "", "", "", "", ""});
  return Out;
}

json ResultsJson(const TAssayResults& R)
{
  // Builds one object with a fixed set of keys. Optional parts (note, why, source and the EP17
  // limit details) are added only when present, and history is null unless it was checked, so
  // readers must allow absent or null keys.
  json Params = json::array();
  for (const TParameter& P : R.Curve.Parameters)
    Params.push_back({{"name", P.Name}, {"value", JNum(P.Value)}, {"se", JNum(P.SE)}, {"ci_low", JNum(P.Low)},
                      {"ci_high", JNum(P.High)}, {"fixed", P.Fixed}});
  const TWeightAdvice& A = R.Curve.Advice;
  json Advice{{"levels", A.Levels},
              {"theta", JNum(A.Theta)},
              {"theta_se", JNum(A.ThetaSE)},
              {"theta_ci_low", JNum(A.ThetaLow)},
              {"theta_ci_high", JNum(A.ThetaHigh)},
              {"suggested", A.Suggested},
              {"residual_trend_r", JNum(A.TrendCorrelation)},
              {"residual_trend_p", JNum(A.TrendP)},
              {"residuals_grow", A.ResidualsGrow}};
  if (!A.Why.empty())
    Advice["why"] = A.Why;
  json Curve{{"model", R.Curve.Model},
             {"model_index", R.Curve.ModelIndex},
             {"fit_status", R.Curve.FitStatus},
             {"converged", R.Curve.Converged},
             {"has_statistics", R.Curve.HasStatistics},
             {"parameters", Params},
             {"points", R.Curve.Points},
             {"degrees_of_freedom", R.Curve.DegreesOfFreedom},
             {"residual_sd", JNum(R.Curve.ResidualSD)},
             {"r_squared", JNum(R.Curve.RSquared)},
             {"window_r_squared", JNum(R.Curve.WindowRSquared)},
             {"increasing", R.Curve.Increasing},
             {"weighting", R.Curve.Weighting},
             {"weight_rounds", R.Curve.WeightRounds},
             {"weight_advice", Advice}};
  json Standards = json::array();
  for (const TStandardLevel& S : R.Standards) {
    json J{{"level", S.Name},
           {"nominal", JNum(S.Nominal)},
           {"wells", WellsJson(S.Wells)},
           {"replicates", S.Replicates},
           {"mean_response", JNum(S.Mean)},
           {"sd_response", JNum(S.SD)},
           {"cv_percent", JNum(S.CV)},
           {"conc_cv_percent", JNum(S.ConcCV)},
           {"back_calculated", JNum(S.BackCalculated)},
           {"recovery_percent", JNum(S.Recovery)},
           {"judged", S.Judged},
           {"passed", S.Passed},
           {"reason", S.Reason}};
    if (!S.Note.empty())
      J["note"] = S.Note;
    Standards.push_back(J);
  }
  json Samples = json::array(), Controls = json::array();
  for (const TSampleResult& S : R.Samples)
    Samples.push_back(SampleJson(S));
  for (const TSampleResult& S : R.Controls)
    Controls.push_back(SampleJson(S));
  const TBlankResult& B = R.Blanks;
  json Blanks{{"wells", WellsJson(B.Wells)},
              {"replicates", B.Replicates},
              {"mean_response", JNum(B.Mean)},
              {"sd_response", JNum(B.SD)},
              {"cv_percent", JNum(B.CV)},
              {"lod_method", LodMethodName(B.Method)},
              {"lob_response", JNum(B.LoBResponse)},
              {"lod_response", JNum(B.LoDResponse)},
              {"lob_concentration", JNum(B.LoBConcentration)},
              {"lod_concentration", JNum(B.LoDConcentration)},
              {"lob_reason", B.LoBReason},
              {"lod_reason", B.LoDReason}};
  // The limit wells, the lob_by method and the low-level SD appear only for the Ep17 method; other
  // methods leave these keys out.
  if (B.Method == TLodMethod::Ep17) {
    Blanks["limit_source"] = B.LimitSource;
    Blanks["limit_wells"] = WellsJson(B.LimitWells);
    Blanks["lob_by"] = B.LoBPercentile ? "percentile_95" : "mean_plus_1.645_sd";
    Blanks["limit_mean"] = JNum(B.LimitMean);
    Blanks["limit_sd"] = JNum(B.LimitSD);
    Blanks["low_level"] = B.LowLevel;
    Blanks["low_level_sd"] = JNum(B.LowLevelSD);
  }
  if (!B.Note.empty())
    Blanks["note"] = B.Note;
  json ProfileRanges = json::array();
  for (const auto& [Low, High] : R.Range.ProfileRanges)
    ProfileRanges.push_back({JNum(Low), JNum(High)});
  json Range{{"lloq", JNum(R.Range.Lloq)},
             {"lloq_level", R.Range.LloqLevel},
             {"uloq", JNum(R.Range.Uloq)},
             {"uloq_level", R.Range.UloqLevel},
             {"lloq_set_by", R.Range.LloqSetBy},
             {"uloq_set_by", R.Range.UloqSetBy},
             {"profile_used", std::isfinite(R.Range.ProfileUsedLow)
                                  ? json::array({JNum(R.Range.ProfileUsedLow), JNum(R.Range.ProfileUsedHigh)})
                                  : json()},
             {"profile_note", R.Range.ProfileNote},
             {"profile_target_cv", JNum(R.Range.ProfileTarget)},
             {"profile_low", JNum(R.Range.ProfileLow)},
             {"profile_high", JNum(R.Range.ProfileHigh)},
             {"profile_ranges", ProfileRanges}};
  json Health = json::array();
  for (const THealthNote& H : R.Health)
    Health.push_back({{"code", H.Code}, {"text", H.Text}});
  json Rules = json::array();
  for (const TRuleOutcome& O : R.Verdict.Rules)
    Rules.push_back({{"rule", O.Rule}, {"passed", O.Passed}, {"detail", O.Detail}});
  json Unused = json::array();
  for (const TUnusedWell& U : R.UnusedWells)
    Unused.push_back(
        {{"well", U.Well}, {"group", U.Group}, {"text", U.Text}, {"by_hand", U.ByHand}, {"reason", U.Reason}});
  const TRunInfo& Run = R.Run;
  json J{{"run",
               {{"assay", Run.AssayName},
                {"unit", Run.Unit},
                {"lot", Run.Lot},
                {"analyst", Run.Analyst},
                {"reviewer", Run.Reviewer}}},
              {"plate", {{"rows", R.PlateRows}, {"columns", R.PlateColumns}}},
              {"unused_wells", Unused},
              {"curve", Curve},
              {"standards", Standards},
              {"interval_method", IntervalMethodName(R.Interval)},
              {"samples", Samples},
              {"controls", Controls},
              {"blanks", Blanks},
              {"range", Range},
              {"model_comparison", ComparisonJson(R.Comparison)},
              {"history", R.History.Checked ? json{{"run_id", R.History.RunId},
                                                   {"recorded_before", R.History.AlreadyRecorded},
                                                   {"assay", R.History.Assay},
                                                   {"runs", R.History.Runs},
                                                   {"violations", R.History.Violations}}
                                            : json()},
              {"health", Health},
              {"verdict", {{"passed", R.Verdict.Passed}, {"rules", Rules}}},
              {"notes", R.Notes},
              {"window_messages", R.Messages}};
  // The reader file the values came from; values pasted or typed have none,
  // and their results read as before.
  const TPlateSource& Source = R.Source;
  if (!Source.Format.empty())
    J["source"] = {{"format", Source.Format},
                   {"format_text", ReaderFormatTextOf(Source.Format)},
                   {"plate", Source.Plate},
                   {"read", Source.Read},
                   {"reference", Source.Reference}};
  return J;
}

std::string ResultsText(const TAssayResults& R, TOutOfRangePolicy Policy)
{
  std::string T;
  const TRunInfo& Run = R.Run;
  // Only run fields that are not empty are printed. A blank line follows the heading block only
  // when something was printed above it.
  for (const auto& [Label, Value] :
       {std::pair<const char*, const std::string*>{QT_TRANSLATE_NOOP("Assay", "Assay: %1"), &Run.AssayName},
        {QT_TRANSLATE_NOOP("Assay", "Unit: %1"), &Run.Unit},
        {QT_TRANSLATE_NOOP("Assay", "Lot: %1"), &Run.Lot},
        {QT_TRANSLATE_NOOP("Assay", "Analyst: %1"), &Run.Analyst},
        {QT_TRANSLATE_NOOP("Assay", "Reviewer: %1"), &Run.Reviewer}})
    if (!Value->empty())
      T += Fill(Tr("Assay", Label), {*Value}) + "\n";
  if (!R.Source.Format.empty())
    T += Fill(Tr("Assay", "Plate file: %1"), {PlateSourceText(R.Source)}) + "\n";
  if (!T.empty())
    T += "\n";
  const std::string Unit = UnitAfter(R);
  const TCurveResult& C = R.Curve;
  T += Fill(Tr("Assay", "Curve: %1 (fit status %2, %3 points)"),
            {ModelText(C.Model), std::to_string(C.FitStatus), std::to_string(C.Points)}) +
       "\n";
  // A parameter held fixed shows "held at this value" in place of its SE and confidence interval.
  for (const TParameter& P : C.Parameters)
    T += "  " + Pad(P.Name, 6) + General(P.Value, 12) +
         (P.Fixed ? Tr("Assay", "   (held at this value)")
                  : Fill(Tr("Assay", "   SE %1   95% CI %2 .. %3"),
                         {General(P.SE, 11), General(P.Low, 11), General(P.High, 11)})) +
         "\n";
  const bool Weighted = C.Weighting != "none";
  T += Fill(Tr("Assay", "  weighting: %1"), {WeightingText(C)}) + "\n";
  // A width of 0 means no padding, because these numbers sit inside sentences and not in columns.
  const std::string Residual = General(C.ResidualSD, 0), Df = std::to_string(C.DegreesOfFreedom),
                    Rs = Fixed(C.RSquared, 0, 5), WindowRs = Fixed(C.WindowRSquared, 0, 5);
  // There are three wordings. A fit without statistics omits the residual SD and degrees of
  // freedom, and weighted and unweighted fits differ only in naming the weighted figures.
  T += !C.HasStatistics
           ? Fill(Weighted ? Tr("Assay", "  no standard errors for this fit, weighted R^2 = 1 - SSE/SST %1, window r^2 "
                                         "%2")
                           : Tr("Assay", "  no standard errors for this fit, R^2 = 1 - SSE/SST %1, window r^2 %2"),
                  {Rs, WindowRs})
       : Weighted ? Fill(Tr("Assay", "  weighted residual SD %1 on %2 degrees of freedom, weighted R^2 = 1 - SSE/SST "
                                     "%3, window r^2 %4"),
                         {Residual, Df, Rs, WindowRs})
                  : Fill(Tr("Assay", "  residual SD %1 on %2 degrees of freedom, R^2 = 1 - SSE/SST %3, window r^2 %4"),
                         {Residual, Df, Rs, WindowRs});
  T += "\n";
  T += Fill(Tr("Assay", "  replicates: %1"), {WeightAdviceText(C)}) + "\n\n";

  T += Unit.empty() ? Tr("Assay", "Standards") : Fill(Tr("Assay", "Standards (concentrations in%1)"), {Unit});
  T += "\n" + Tr("Assay", "  level     nominal   n   mean resp  resp CV %  conc CV %   back-calc  recovery %  result") +
       "\n";
  for (const TStandardLevel& S : R.Standards)
    T += "  " + Pad(S.Name, 6) + General(S.Nominal, 10) + Fixed(S.Replicates, 4, 0) + Fixed(S.Mean, 12, 4) +
         Fixed(S.CV, 11, 1) + Fixed(S.ConcCV, 11, 1) + General(S.BackCalculated, 12) + Fixed(S.Recovery, 12, 1) +
         "  " +
         (S.Judged ? (S.Passed ? Tr("Assay", "pass") : Fill(Tr("Assay", "FAIL: %1"), {S.Reason})) : std::string("-")) +
         (S.Note.empty() ? "" : " (" + S.Note + ")") + "\n";
  const auto Table = [&](const std::string& Title, const std::string& TitleWithUnit,
                         const std::vector<TSampleResult>& List) {
    if (List.empty())
      return;
    T += "\n" + (Unit.empty() ? Title : Fill(TitleWithUnit, {Unit})) + "\n" +
         Tr("Assay", "  id          n   mean resp  resp CV %  conc CV %  conc (well)  dilution  final conc       "
                     "95% CI            status") +
         "\n";
    for (const TSampleResult& S : List) {
      T += "  " + Pad(S.Id, 10) + Fixed(S.Replicates, 3, 0) + Fixed(S.Mean, 12, 4) + Fixed(S.CV, 11, 1) +
           Fixed(S.ConcCV, 11, 1);
      std::string Conc = Shown(S.Concentration, S.Status, Policy), Final = Shown(S.Final, S.Status, Policy);
      // When Shown returned the full-precision number, that is the Value policy or an in-range
      // result, the number is reprinted with five significant digits to fit the column. A marker
      // such as "<LLOQ" or an empty cell is kept as it is.
      if (Conc == Num(S.Concentration))
        Conc = General(S.Concentration, 12);
      if (Final == Num(S.Final))
        Final = General(S.Final, 12);
      // Right-aligns the concentration in 13 characters and the final concentration in 12, always
      // with at least one space before overlong text.
      T += (Conc.size() < 13 ? std::string(13 - Conc.size(), ' ') : " ") + Conc + General(S.Dilution, 10) +
           (Final.size() < 12 ? std::string(12 - Final.size(), ' ') : " ") + Final + "  " +
           (std::isfinite(S.CILow) ? RightAligned(IntervalEnd(S.CILow, S.CILowOpen, "<"), 9) + " .. " +
                                          RightAligned(IntervalEnd(S.CIHigh, S.CIHighOpen, ">"), 9)
                                    : std::string(22, ' ')) +
           "  " + ShownWordText(StatusName(S.Status));
      if (S.Control && std::isfinite(S.Recovery))
        T += Fill(Tr("Assay", " (recovery %1 %)"), {Fixed(S.Recovery, 0, 1)});
      if (!S.CvNote.empty())
        T += " (" + S.CvNote + ")";
      T += "\n";
    }
  };
  Table(Tr("Assay", "Samples"), Tr("Assay", "Samples (concentrations in%1)"), R.Samples);
  Table(Tr("Assay", "Controls"), Tr("Assay", "Controls (concentrations in%1)"), R.Controls);
  // Why the intervals are missing, once.
  std::string NoInterval;
  // Takes the first IntervalNote that is not empty, searching samples before controls.
  for (const std::vector<TSampleResult>* List : {&R.Samples, &R.Controls})
    for (const TSampleResult& S : *List)
      if (NoInterval.empty())
        NoInterval = S.IntervalNote;
  if (!NoInterval.empty())
    T += "  (" + NoInterval + ")\n";
  if (!R.Samples.empty() || !R.Controls.empty())
    T += "  " + IntervalMethodText(R.Interval) + "\n";
  if (!R.Blanks.Wells.empty())
    T += "\n" +
         Fill(Tr("Assay", "Blanks: %1 wells, mean %2, SD %3"),
              {std::to_string(R.Blanks.Replicates), Fixed(R.Blanks.Mean, 0, 4), Fixed(R.Blanks.SD, 0, 4)}) +
         "\n";
  // When no blanks line was printed, the extra "\n" still puts a blank line before the limits.
  T += std::string(R.Blanks.Wells.empty() ? "\n" : "") +
       Fill(Tr("Assay", "Limit of blank: %1"), {LimitOfBlankText(R.Blanks, Unit)}) + "\n" +
       Fill(Tr("Assay", "Limit of detection: %1"), {LimitOfDetectionText(R.Blanks, Unit)}) + "\n";
  if (!R.Blanks.Note.empty())
    T += "  (" + R.Blanks.Note + ")\n";
  // The source appears in parentheses only when there is one.
  const std::string LloqSource = LloqSourceText(R.Range).empty() ? "" : " (" + LloqSourceText(R.Range) + ")";
  const std::string UloqSource = UloqSourceText(R.Range).empty() ? "" : " (" + UloqSourceText(R.Range) + ")";
  T += "\n" +
       Fill(Tr("Assay", "Range: LLOQ %1%2, ULOQ %3%4"),
            {General(R.Range.Lloq, 0) + Unit, LloqSource, General(R.Range.Uloq, 0) + Unit, UloqSource});
  // The precision-profile part and its note continue the same range line, before its final
  // newline.
  if (!R.Range.ProfileRanges.empty())
    T += Fill(Tr("Assay", "; precision profile CV <= %1 % %2"),
              {General(R.Range.ProfileTarget, 0), ProfileRangesText(R.Range, Unit)});
  if (!R.Range.ProfileNote.empty())
    T += Fill(Tr("Assay", "; %1, so it sets no limit"), {R.Range.ProfileNote});
  T += "\n";
  if (!R.Comparison.Scores.empty())
    T += "\n" + Tr("Assay", "Model comparison (the same standards and weights)") + "\n" +
         ComparisonText(R.Comparison, "  ");
  if (!R.Health.empty()) {
    T += "\n" + Tr("Assay", "Fit health") + "\n";
    for (const THealthNote& H : R.Health)
      T += "  - " + H.Text + "\n";
  }
  if (!R.UnusedWells.empty()) {
    T += "\n" + Tr("Assay", "Wells left out") + "\n";
    for (const TUnusedWell& U : R.UnusedWells)
      T += "  " + Pad(U.Well, 5) + Pad(U.Group == "blank" ? Tr("Assay", "blank") : U.Group, 8) +
           Fill(U.ByHand ? Tr("Assay", "excluded: %1") : Tr("Assay", "not measured: %1"), {U.Reason}) + "\n";
  }
  for (const std::string& N : R.Notes)
    T += "\n" + Fill(Tr("Assay", "Note: %1"), {N}) + "\n";
  // The history section appears only when the run was checked against it.
  if (R.History.Checked)
    T += "\n" + HistoryCheckText(R.History);
  T += "\n" + (R.Verdict.Passed ? Tr("Assay", "Verdict: PASS") : Tr("Assay", "Verdict: FAIL")) + "\n";
  // Rule names go through ShownWordText for translation, while their details print as they stand.
  for (const TRuleOutcome& O : R.Verdict.Rules)
    T += "  " +
         Fill(O.Passed ? Tr("Assay", "[pass] %1: %2") : Tr("Assay", "[FAIL] %1: %2"),
              {ShownWordText(O.Rule), O.Detail}) +
         "\n";
  return T;
}

json ComparisonJson(const TModelComparison& C)
{
  json Scores = json::array();
  for (const TModelScore& S : C.Scores) {
    json J{{"model", S.Name},
           {"model_text", S.Model},
           {"fitted", S.Fitted},
           {"monotonic", S.Monotonic},
           {"parameters", S.Parameters},
           {"degrees_of_freedom", S.DegreesOfFreedom},
           {"sse", JNum(S.SSE)},
           {"aicc", JNum(S.AICc)},
           {"delta_aicc", JNum(S.DeltaAICc)},
           {"mean_backcalc_error_percent", JNum(S.MeanError)},
           {"max_backcalc_error_percent", JNum(S.MaxError)},
           {"unread_levels", S.UnreadLevels}};
    if (!S.Why.empty())
      J["why"] = S.Why;
    Scores.push_back(J);
  }
  json J{{"scores", Scores}, {"recommended", C.Recommended}, {"reason", C.Reason}};
  // The F-test block is added only when FTest is set, and the note only when it is not empty.
  if (C.FTest)
    J["f_test_4pl_in_5pl"] = {{"f", JNum(C.FValue)}, {"p", JNum(C.FProbability)}, {"df1", C.FDf1}, {"df2", C.FDf2}};
  if (!C.Note.empty())
    J["note"] = C.Note;
  return J;
}

std::string RecommendationText(const TModelComparison& C)
{
  return C.Recommended.empty() ? Fill(Tr("Assay", "No model recommended: %1"), {C.Reason})
                               : Fill(Tr("Assay", "%1 recommended: %2."), {ModelCodeText(C.Recommended), C.Reason});
}

std::string ComparisonText(const TModelComparison& C, const std::string& Indent)
{
  std::string T = Indent + Tr("Assay", "model          k        AICc   delta   mean error %  max error %") + "\n";
  for (const TModelScore& S : C.Scores) {
    // A parameter count of 0 or less prints as a dash. A model that was not fitted then shows its
    // reason instead of the score columns.
    T += Indent + Pad(ModelCodeText(S.Name), 12) + (S.Parameters > 0 ? Fixed(S.Parameters, 4, 0) : Missing(4));
    if (!S.Fitted) {
      T += "   (" + S.Why + ")\n";
      continue;
    }
    T += Fixed(S.AICc, 12, 2) + Fixed(S.DeltaAICc, 8, 2) + Fixed(S.MeanError, 15, 1) + Fixed(S.MaxError, 13, 1);
    if (S.UnreadLevels > 0)
      T += Fill(Tr("Assay", "  (%1 level(s) not read)"), {std::to_string(S.UnreadLevels)});
    if (!S.Monotonic)
      T += Tr("Assay", "  (may turn: not recommended)");
    T += "\n";
  }
  if (C.FTest)
    T += Indent +
         Fill(Tr("Assay", "4PL inside 5PL: F = %1 on %2 and %3 degrees of freedom, p = %4"),
              {SignificantNumberText(C.FValue, 4), std::to_string(C.FDf1), std::to_string(C.FDf2),
               SignificantNumberText(C.FProbability, 3)}) +
         "\n";
  if (!C.Note.empty())
    T += Indent + C.Note + "\n";
  return T + Indent + RecommendationText(C) + "\n";
}

std::string WeightingText(const TCurveResult& Curve)
{
  std::string T = WeightingCodeText(Curve.Weighting);
  // Reweighting rounds are mentioned only for a weighted fit that took more than one round. Held
  // parameters follow with six significant digits, for example "...; held: d = 0, b = 1".
  if (Curve.Weighting != "none" && Curve.WeightRounds > 1)
    T += Fill(Tr("Assay", " (settled after %1 rounds of reweighting)"), {std::to_string(Curve.WeightRounds)});
  std::string Held;
  for (const TParameter& P : Curve.Parameters)
    if (P.Fixed)
      Held += (Held.empty() ? "" : ", ") + P.Name + " = " + SignificantNumberText(P.Value, 6);
  return Held.empty() ? T : Fill(Tr("Assay", "%1; held: %2"), {T, Held});
}

std::string WeightAdviceText(const TCurveResult& Curve)
{
  const TWeightAdvice& A = Curve.Advice;
  std::string T;
  // With no suggestion, only the reason is given. Otherwise the exponent and its interval are
  // given to two decimals, and the suggestion "none" reads as "no weighting".
  if (A.Suggested.empty())
    T = Fill(Tr("Assay", "no weighting advice: %1"), {A.Why});
  else
    T = Fill(Tr("Assay", "SD ~ mean^%1 (95 % CI %2 to %3, %4 levels): %5 suggested"),
             {FixedNumberText(A.Theta, 2), FixedNumberText(A.ThetaLow, 2), FixedNumberText(A.ThetaHigh, 2),
              std::to_string(A.Levels), A.Suggested == "none" ? Tr("Assay", "no weighting") : A.Suggested});
  // The residual-trend clause is added only when its p-value is finite.
  if (std::isfinite(A.TrendP)) {
    const bool Weighted = Curve.Weighting != "none";
    const std::string Trend =
        A.ResidualsGrow
            ? (Weighted ? Tr("Assay", "; the weighted residuals grow with the response (r = %1, p = %2)")
                        : Tr("Assay", "; the residuals grow with the response (r = %1, p = %2)"))
            : (Weighted ? Tr("Assay", "; the weighted residuals do not grow with the response (r = %1, p = %2)")
                        : Tr("Assay", "; the residuals do not grow with the response (r = %1, p = %2)"));
    T += Fill(Trend, {FixedNumberText(A.TrendCorrelation, 2), SignificantNumberText(A.TrendP, 2)});
  }
  return T;
}

std::string LloqSourceText(const TRangeResult& Range)
{
  // "lod" and "profile" get a sentence, with the level named when there is one. Any other setter
  // returns the level name alone, possibly empty, in which case ResultsText prints no parentheses.
  if (Range.LloqSetBy == "lod")
    return Range.LloqLevel.empty() ? Tr("Assay", "the limit of detection")
                                   : Fill(Tr("Assay", "the limit of detection, above %1"), {Range.LloqLevel});
  if (Range.LloqSetBy == "profile")
    return Range.LloqLevel.empty() ? Tr("Assay", "the precision profile")
                                   : Fill(Tr("Assay", "the precision profile, above %1"), {Range.LloqLevel});
  return Range.LloqLevel;
}

std::string UloqSourceText(const TRangeResult& Range)
{
  if (Range.UloqSetBy == "profile")
    return Range.UloqLevel.empty() ? Tr("Assay", "the precision profile")
                                   : Fill(Tr("Assay", "the precision profile, below %1"), {Range.UloqLevel});
  return Range.UloqLevel;
}

std::string LimitOfBlankText(const TBlankResult& B, const std::string& Unit)
{
  // Three forms: "cannot be computed" with its reason, the ThreeSD form from the blanks'
  // responses, or a form from the concentrations of LimitWells. Those wells are either blank wells
  // or a zero standard named by LimitSource, and LoBPercentile chooses the wording.
  if (!std::isfinite(B.LoBConcentration))
    return Fill(Tr("Assay", "cannot be computed: %1"),
                {B.LoBReason.empty() ? Tr("Assay", "no reason recorded") : B.LoBReason});
  const std::string Value = SignificantNumberText(B.LoBConcentration, 4) + Unit;
  if (B.Method == TLodMethod::ThreeSD)
    return Fill(Tr("Assay", "%1 (mean + 1.645 SD of the blanks' responses, read from the curve)"), {Value});
  const std::string Wells =
      B.LimitSource == "blanks"
          ? Fill(Tr("Assay", "%1 blank wells"), {std::to_string(B.LimitWells.size())})
          : Fill(Tr("Assay", "%1 zero standard (%2) wells"), {std::to_string(B.LimitWells.size()), B.LimitSource});
  return Fill(B.LoBPercentile ? Tr("Assay", "%1 (95th percentile of the concentrations of %2)")
                              : Tr("Assay", "%1 (mean + 1.645 SD of the concentrations of %2)"),
              {Value, Wells});
}

std::string LimitOfDetectionText(const TBlankResult& B, const std::string& Unit)
{
  // Takes the same "cannot be computed" path as the limit of blank. The ThreeSD method uses 3 SD
  // of the blank responses, and any other method builds on the limit of blank and LowLevel's
  // back-calculated wells.
  if (!std::isfinite(B.LoDConcentration))
    return Fill(Tr("Assay", "cannot be computed: %1"),
                {B.LoDReason.empty() ? Tr("Assay", "no reason recorded") : B.LoDReason});
  const std::string Value = SignificantNumberText(B.LoDConcentration, 4) + Unit;
  if (B.Method == TLodMethod::ThreeSD)
    return Fill(Tr("Assay", "%1 (mean + 3 SD of the blanks' responses, read from the curve)"), {Value});
  return Fill(Tr("Assay", "%1 (limit of blank + 1.645 SD of %2's back-calculated well concentrations)"),
              {Value, B.LowLevel});
}

std::string SummaryLine(const std::string& Name, const TAssayResults& R)
{
  std::map<std::string, int> Counts;
  // Counts only samples, not controls, by status name. std::map orders them by the name before
  // translation, so "above_uloq" comes before "ok".
  for (const TSampleResult& S : R.Samples)
    ++Counts[StatusName(S.Status)];
  std::string Statuses;
  for (const auto& [K, N] : Counts)
    Statuses += (Statuses.empty() ? "" : ", ") + std::to_string(N) + " " + ShownWordText(K);
  int Failed = 0;
  for (const TRuleOutcome& O : R.Verdict.Rules)
    Failed += !O.Passed;
  return Fill(R.Verdict.Passed ? Tr("Assay", "%1: PASS; %2, R^2 %3; LLOQ %4, ULOQ %5; %6 samples%7%8")
                               : Tr("Assay", "%1: FAIL; %2, R^2 %3; LLOQ %4, ULOQ %5; %6 samples%7%8"),
              {Name, ModelText(R.Curve.Model), Fixed(R.Curve.RSquared, 0, 4), General(R.Range.Lloq, 0) + UnitAfter(R),
               General(R.Range.Uloq, 0) + UnitAfter(R), std::to_string(R.Samples.size()),
               Statuses.empty() ? std::string() : " (" + Statuses + ")",
               Failed ? Fill(Tr("Assay", "; %1 rule(s) failed"), {std::to_string(Failed)}) : std::string()});
}

}  // namespace Titrelle
