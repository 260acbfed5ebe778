#include "assay/Export.h"

#include "assay/QcTrends.h"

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
  if (!std::isfinite(V))
    return json(nullptr);
  const std::string T = RecordNumberText(V);
  Float Rounded = V;
  std::from_chars(T.data(), T.data() + T.size(), Rounded);
  return json(Rounded);
}

std::string CsvField(const std::string& S)
{
  if (S.find_first_of(",\"\r\n") == std::string::npos)
    return S;
  std::string Q = "\"";
  for (char C : S)
    Q += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Q + "\"";
}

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
  if (S.Control) {
    J["nominal"] = JNum(S.Nominal);
    J["recovery_percent"] = JNum(S.Recovery);
  }
  if (!S.Note.empty())
    J["note"] = S.Note;
  return J;
}

std::string Missing(int Width) { return std::string(static_cast<std::size_t>(Width > 1 ? Width - 1 : 0), ' ') + "-"; }

std::string RightAligned(const std::string& S, int Width)
{
  return static_cast<int>(S.size()) >= Width ? S : std::string(static_cast<std::size_t>(Width) - S.size(), ' ') + S;
}

std::string Fixed(Float V, int Width, int Decimals)
{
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
  for (const auto& [Low, High] : Range.ProfileRanges)
    T += std::string(T.empty() ? "" : " and ") + "from " + SignificantNumberText(Low, 5) + " to " +
         SignificantNumberText(High, 5) + Unit;
  return T;
}

std::string IntervalEnd(Float V, bool Open, const char* Beyond)
{
  if (!std::isfinite(V))
    return "-";
  return (Open ? std::string(Beyond) : std::string()) + SignificantNumberText(V, 5);
}

namespace {

std::string Pad(const std::string& S, std::size_t Width)
{
  return S.size() >= Width ? S + " " : S + std::string(Width - S.size(), ' ');
}

}  // namespace

std::string ResultsCsv(const TAssayResults& R, TOutOfRangePolicy Policy)
{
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
  for (const TStandardLevel& S : R.Standards)
    Line({"standard", S.Name, WellList(S.Wells), Num(S.Mean), Num(S.SD), Num(S.CV), Num(S.BackCalculated), "", "",
          "", "", Num(S.Recovery), S.Judged ? (S.Passed ? "pass" : "fail") : "", "", Num(S.ConcCV)});
  for (const std::vector<TSampleResult>* List : {&R.Samples, &R.Controls})
    for (const TSampleResult& S : *List) {
      const bool Hide = Policy != TOutOfRangePolicy::Value && (BelowRange(S.Status) || AboveRange(S.Status));
      // An open end is left empty and named in the last column.
      const std::string Open = S.CILowOpen && S.CIHighOpen ? "both" : S.CILowOpen ? "low" : S.CIHighOpen ? "high" : "";
      Line({S.Control ? "control" : "sample", S.Id, WellList(S.Wells), Num(S.Mean), Num(S.SD), Num(S.CV),
            Shown(S.Concentration, S.Status, Policy), Num(S.Dilution), Shown(S.Final, S.Status, Policy),
            Hide || S.CILowOpen ? "" : Num(S.CILow), Hide || S.CIHighOpen ? "" : Num(S.CIHigh), Num(S.Recovery),
            StatusName(S.Status), Hide ? "" : Open, Num(S.ConcCV)});
    }
  if (!R.Blanks.Wells.empty())
    Line({"blank", "blank", WellList(R.Blanks.Wells), Num(R.Blanks.Mean), Num(R.Blanks.SD), Num(R.Blanks.CV), "", "",
          "", "", "", "", "", "", ""});
  return Out;
}

json ResultsJson(const TAssayResults& R)
{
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
  for (const auto& [Label, Value] : {std::pair<const char*, const std::string*>{"Assay", &Run.AssayName},
                                     {"Unit", &Run.Unit},
                                     {"Lot", &Run.Lot},
                                     {"Analyst", &Run.Analyst},
                                     {"Reviewer", &Run.Reviewer}})
    if (!Value->empty())
      T += std::string(Label) + ": " + *Value + "\n";
  if (!R.Source.Format.empty())
    T += "Plate file: " + PlateSourceText(R.Source) + "\n";
  if (!T.empty())
    T += "\n";
  const std::string Unit = UnitAfter(R);
  const TCurveResult& C = R.Curve;
  T += "Curve: " + C.Model + " (fit status " + std::to_string(C.FitStatus) + ", " + std::to_string(C.Points) +
       " points)\n";
  for (const TParameter& P : C.Parameters)
    T += "  " + Pad(P.Name, 6) + General(P.Value, 12) +
         (P.Fixed ? std::string("   (held at this value)")
                  : "   SE " + General(P.SE, 11) + "   95% CI " + General(P.Low, 11) + " .. " + General(P.High, 11)) +
         "\n";
  const bool Weighted = C.Weighting != "none";
  T += "  weighting: " + WeightingText(C) + "\n";
  T += C.HasStatistics ? std::string("  ") + (Weighted ? "weighted " : "") + "residual SD " +
                             General(C.ResidualSD, 0) + " on " + std::to_string(C.DegreesOfFreedom) +
                             " degrees of freedom, "
                       : std::string("  no standard errors for this fit, ");
  T += std::string(Weighted ? "weighted " : "") + "R^2 = 1 - SSE/SST " + Fixed(C.RSquared, 0, 5) + ", window r^2 " +
       Fixed(C.WindowRSquared, 0, 5) + "\n";
  T += "  replicates: " + WeightAdviceText(C) + "\n\n";

  T += "Standards" + (Unit.empty() ? std::string() : " (concentrations in" + Unit + ")") +
       "\n  level     nominal   n   mean resp  resp CV %  conc CV %   back-calc  recovery %  result\n";
  for (const TStandardLevel& S : R.Standards)
    T += "  " + Pad(S.Name, 6) + General(S.Nominal, 10) + Fixed(S.Replicates, 4, 0) + Fixed(S.Mean, 12, 4) +
         Fixed(S.CV, 11, 1) + Fixed(S.ConcCV, 11, 1) + General(S.BackCalculated, 12) + Fixed(S.Recovery, 12, 1) +
         "  " + (S.Judged ? (S.Passed ? "pass" : "FAIL: " + S.Reason) : "-") +
         (S.Note.empty() ? "" : " (" + S.Note + ")") + "\n";
  const auto Table = [&](const char* Title, const std::vector<TSampleResult>& List) {
    if (List.empty())
      return;
    T += std::string("\n") + Title + (Unit.empty() ? std::string() : " (concentrations in" + Unit + ")") +
         "\n  id          n   mean resp  resp CV %  conc CV %  conc (well)  dilution  final conc       95% CI            "
         "status\n";
    for (const TSampleResult& S : List) {
      T += "  " + Pad(S.Id, 10) + Fixed(S.Replicates, 3, 0) + Fixed(S.Mean, 12, 4) + Fixed(S.CV, 11, 1) +
           Fixed(S.ConcCV, 11, 1);
      std::string Conc = Shown(S.Concentration, S.Status, Policy), Final = Shown(S.Final, S.Status, Policy);
      if (Conc == Num(S.Concentration))
        Conc = General(S.Concentration, 12);
      if (Final == Num(S.Final))
        Final = General(S.Final, 12);
      T += (Conc.size() < 13 ? std::string(13 - Conc.size(), ' ') : " ") + Conc + General(S.Dilution, 10) +
           (Final.size() < 12 ? std::string(12 - Final.size(), ' ') : " ") + Final + "  " +
           (std::isfinite(S.CILow) ? RightAligned(IntervalEnd(S.CILow, S.CILowOpen, "<"), 9) + " .. " +
                                          RightAligned(IntervalEnd(S.CIHigh, S.CIHighOpen, ">"), 9)
                                    : std::string(22, ' ')) +
           "  " + StatusName(S.Status);
      if (S.Control && std::isfinite(S.Recovery))
        T += " (recovery " + Fixed(S.Recovery, 0, 1) + " %)";
      if (const std::size_t Cv = S.Note.find("concentration CV not computed"); Cv != std::string::npos)
        T += " (" + S.Note.substr(Cv) + ")";
      T += "\n";
    }
  };
  Table("Samples", R.Samples);
  Table("Controls", R.Controls);
  // Why the intervals are missing, once.
  std::string NoInterval;
  for (const std::vector<TSampleResult>* List : {&R.Samples, &R.Controls})
    for (const TSampleResult& S : *List)
      if (NoInterval.empty() && S.Note.rfind("no confidence interval", 0) == 0)
        NoInterval = S.Note.substr(0, S.Note.find("; "));
  if (!NoInterval.empty())
    T += "  (" + NoInterval + ")\n";
  if (!R.Samples.empty() || !R.Controls.empty())
    T += "  " + IntervalMethodText(R.Interval) + "\n";
  if (!R.Blanks.Wells.empty())
    T += "\nBlanks: " + std::to_string(R.Blanks.Replicates) + " wells, mean " + Fixed(R.Blanks.Mean, 0, 4) +
         ", SD " + Fixed(R.Blanks.SD, 0, 4) + "\n";
  T += std::string(R.Blanks.Wells.empty() ? "\n" : "") + "Limit of blank: " + LimitOfBlankText(R.Blanks, Unit) +
       "\nLimit of detection: " + LimitOfDetectionText(R.Blanks, Unit) + "\n";
  if (!R.Blanks.Note.empty())
    T += "  (" + R.Blanks.Note + ")\n";
  const std::string LloqSource = LloqSourceText(R.Range).empty() ? "" : " (" + LloqSourceText(R.Range) + ")";
  const std::string UloqSource = UloqSourceText(R.Range).empty() ? "" : " (" + UloqSourceText(R.Range) + ")";
  T += "\nRange: LLOQ " + General(R.Range.Lloq, 0) + Unit + LloqSource + ", ULOQ " + General(R.Range.Uloq, 0) + Unit +
       UloqSource;
  if (!R.Range.ProfileRanges.empty())
    T += "; precision profile CV <= " + General(R.Range.ProfileTarget, 0) + " % " + ProfileRangesText(R.Range, Unit);
  if (!R.Range.ProfileNote.empty())
    T += "; " + R.Range.ProfileNote + ", so it sets no limit";
  T += "\n";
  if (!R.Comparison.Scores.empty())
    T += "\nModel comparison (the same standards and weights)\n" + ComparisonText(R.Comparison, "  ");
  if (!R.Health.empty()) {
    T += "\nFit health\n";
    for (const THealthNote& H : R.Health)
      T += "  - " + H.Text + "\n";
  }
  if (!R.UnusedWells.empty()) {
    T += "\nWells left out\n";
    for (const TUnusedWell& U : R.UnusedWells)
      T += "  " + Pad(U.Well, 5) + Pad(U.Group, 8) + (U.ByHand ? "excluded: " : "not measured: ") + U.Reason + "\n";
  }
  for (const std::string& N : R.Notes)
    T += "\nNote: " + N + "\n";
  if (R.History.Checked)
    T += "\n" + HistoryCheckText(R.History);
  T += std::string("\nVerdict: ") + (R.Verdict.Passed ? "PASS" : "FAIL") + "\n";
  for (const TRuleOutcome& O : R.Verdict.Rules)
    T += std::string("  [") + (O.Passed ? "pass" : "FAIL") + "] " + O.Rule + ": " + O.Detail + "\n";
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
  if (C.FTest)
    J["f_test_4pl_in_5pl"] = {{"f", JNum(C.FValue)}, {"p", JNum(C.FProbability)}, {"df1", C.FDf1}, {"df2", C.FDf2}};
  if (!C.Note.empty())
    J["note"] = C.Note;
  return J;
}

std::string RecommendationText(const TModelComparison& C)
{
  return C.Recommended.empty() ? "No model recommended: " + C.Reason
                               : C.Recommended + " recommended: " + C.Reason + ".";
}

std::string ComparisonText(const TModelComparison& C, const std::string& Indent)
{
  std::string T = Indent + "model          k        AICc   delta   mean error %  max error %\n";
  for (const TModelScore& S : C.Scores) {
    T += Indent + Pad(S.Name, 12) + (S.Parameters > 0 ? Fixed(S.Parameters, 4, 0) : Missing(4));
    if (!S.Fitted) {
      T += "   (" + S.Why + ")\n";
      continue;
    }
    T += Fixed(S.AICc, 12, 2) + Fixed(S.DeltaAICc, 8, 2) + Fixed(S.MeanError, 15, 1) + Fixed(S.MaxError, 13, 1);
    if (S.UnreadLevels > 0)
      T += "  (" + std::to_string(S.UnreadLevels) + " level(s) not read)";
    if (!S.Monotonic)
      T += "  (may turn: not recommended)";
    T += "\n";
  }
  if (C.FTest)
    T += Indent + "4PL inside 5PL: F = " + SignificantNumberText(C.FValue, 4) + " on " + std::to_string(C.FDf1) +
         " and " + std::to_string(C.FDf2) + " degrees of freedom, p = " + SignificantNumberText(C.FProbability, 3) +
         "\n";
  if (!C.Note.empty())
    T += Indent + C.Note + "\n";
  return T + Indent + RecommendationText(C) + "\n";
}

std::string WeightingText(const TCurveResult& Curve)
{
  std::string T = Curve.Weighting;
  if (T != "none" && Curve.WeightRounds > 1)
    T += " (settled after " + std::to_string(Curve.WeightRounds) + " rounds of reweighting)";
  std::string Held;
  for (const TParameter& P : Curve.Parameters)
    if (P.Fixed)
      Held += (Held.empty() ? "" : ", ") + P.Name + " = " + SignificantNumberText(P.Value, 6);
  return Held.empty() ? T : T + "; held: " + Held;
}

std::string WeightAdviceText(const TCurveResult& Curve)
{
  const TWeightAdvice& A = Curve.Advice;
  std::string T;
  if (A.Suggested.empty())
    T = "no weighting advice: " + A.Why;
  else
    T = "SD ~ mean^" + FixedNumberText(A.Theta, 2) + " (95 % CI " + FixedNumberText(A.ThetaLow, 2) + " to " +
        FixedNumberText(A.ThetaHigh, 2) + ", " + std::to_string(A.Levels) + " levels): " +
        (A.Suggested == "none" ? std::string("no weighting") : A.Suggested) + " suggested";
  if (std::isfinite(A.TrendP))
    T += std::string("; the ") + (Curve.Weighting == "none" ? "" : "weighted ") + "residuals " +
         (A.ResidualsGrow ? "grow" : "do not grow") + " with the response (r = " +
         FixedNumberText(A.TrendCorrelation, 2) + ", p = " + SignificantNumberText(A.TrendP, 2) + ")";
  return T;
}

std::string LloqSourceText(const TRangeResult& Range)
{
  for (const auto& [By, Words] : {std::pair<const char*, const char*>{"lod", "the limit of detection"},
                                  {"profile", "the precision profile"}})
    if (Range.LloqSetBy == By)
      return Range.LloqLevel.empty() ? Words : std::string(Words) + ", above " + Range.LloqLevel;
  return Range.LloqLevel;
}

std::string UloqSourceText(const TRangeResult& Range)
{
  if (Range.UloqSetBy == "profile")
    return Range.UloqLevel.empty() ? "the precision profile" : "the precision profile, below " + Range.UloqLevel;
  return Range.UloqLevel;
}

std::string LimitOfBlankText(const TBlankResult& B, const std::string& Unit)
{
  if (!std::isfinite(B.LoBConcentration))
    return "cannot be computed: " + (B.LoBReason.empty() ? std::string("no reason recorded") : B.LoBReason);
  const std::string Value = SignificantNumberText(B.LoBConcentration, 4) + Unit;
  if (B.Method == TLodMethod::ThreeSD)
    return Value + " (mean + 1.645 SD of the blanks' responses, read from the curve)";
  const std::string Wells = std::to_string(B.LimitWells.size()) +
                            (B.LimitSource == "blanks" ? " blank" : " zero standard (" + B.LimitSource + ")") +
                            " wells";
  return Value + (B.LoBPercentile ? " (95th percentile of the concentrations of " + Wells + ")"
                                  : " (mean + 1.645 SD of the concentrations of " + Wells + ")");
}

std::string LimitOfDetectionText(const TBlankResult& B, const std::string& Unit)
{
  if (!std::isfinite(B.LoDConcentration))
    return "cannot be computed: " + (B.LoDReason.empty() ? std::string("no reason recorded") : B.LoDReason);
  const std::string Value = SignificantNumberText(B.LoDConcentration, 4) + Unit;
  if (B.Method == TLodMethod::ThreeSD)
    return Value + " (mean + 3 SD of the blanks' responses, read from the curve)";
  return Value + " (limit of blank + 1.645 SD of " + B.LowLevel + "'s back-calculated well concentrations)";
}

std::string SummaryLine(const std::string& Name, const TAssayResults& R)
{
  std::map<std::string, int> Counts;
  for (const TSampleResult& S : R.Samples)
    ++Counts[StatusName(S.Status)];
  std::string Statuses;
  for (const auto& [K, N] : Counts)
    Statuses += (Statuses.empty() ? "" : ", ") + std::to_string(N) + " " + K;
  int Failed = 0;
  for (const TRuleOutcome& O : R.Verdict.Rules)
    Failed += !O.Passed;
  return Name + ": " + (R.Verdict.Passed ? "PASS" : "FAIL") + "; " + R.Curve.Model + ", R^2 " +
         Fixed(R.Curve.RSquared, 0, 4) + "; LLOQ " + General(R.Range.Lloq, 0) + UnitAfter(R) + ", ULOQ " + General(R.Range.Uloq, 0) + UnitAfter(R) +
         "; " + std::to_string(R.Samples.size()) + " samples" + (Statuses.empty() ? "" : " (" + Statuses + ")") +
         (Failed ? "; " + std::to_string(Failed) + " rule(s) failed" : "");
}

}  // namespace Titrelle
