/*
 * Builds quality-control trends from an assay's recorded runs and judges them by Westgard rules.
 * BuildTrends makes one series per control met plus six curve and run series. Each series gets a
 * target and SD from its first passed, non-excluded runs, and a per-point z that a user target for
 * the point's lot can override. It then calls WestgardViolations, which checks windows within each
 * series and the control levels within each run, and orders the results by run. RecordAndCheck
 * records a run, reloads its assay's runs and targets, rebuilds the trends and keeps only the new
 * run's violation texts for HistoryCheckText.
 */
#include "assay/QcTrends.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "assay/Export.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

constexpr Float NaN = std::numeric_limits<Float>::quiet_NaN();

// Gives empty text for NaN or infinity, so a point without a target leaves empty CSV cells rather
// than "nan".
std::string Num(Float V) { return std::isfinite(V) ? SignificantNumberText(V, 6) : ""; }

// Joins run IDs with ", ", e.g. {4, 5} gives "4, 5".
std::string RunList(const std::vector<long long>& Runs)
{
  std::string S;
  for (long long R : Runs)
    S += (S.empty() ? "" : ", ") + std::to_string(R);
  return S;
}

// The series' values of a run, NaN where the run has none.
Float SeriesValue(const THistoryRun& R, const std::string& Name)
{
  // A name "control <Id>" takes the first control of the run with that Id. Unknown names, and
  // controls the run lacks, give NaN, which keeps the run out of that series.
  if (Name.rfind("control ", 0) == 0) {
    for (const THistoryControl& C : R.Controls)
      if ("control " + C.Id == Name)
        return C.Concentration;
    return NaN;
  }
  if (Name == "top")
    return R.Features.Top;
  if (Name == "bottom")
    return R.Features.Bottom;
  if (Name == "midpoint")
    return R.Features.Midpoint;
  if (Name == "slope")
    return R.Features.Slope;
  if (Name == "R2")
    return R.RSquared;
  if (Name == "blank mean")
    return R.BlankMean;
  return NaN;
}

}  // namespace

TQcTrends BuildTrends(const std::string& Assay, const std::vector<THistoryRun>& Runs,
                      const std::vector<THistory::TTarget>& Targets)
{
  TQcTrends T;
  T.Assay = Assay;
  // The series: every control met, in the order first met, then the curve's.
  std::vector<std::string> Names;
  // Only non-excluded runs add control names, so a control met only in excluded runs gets no
  // series; Controls then counts the control series, which come first.
  for (const THistoryRun& R : Runs)
    if (!R.Excluded)
      for (const THistoryControl& C : R.Controls)
        if (std::find(Names.begin(), Names.end(), "control " + C.Id) == Names.end())
          Names.push_back("control " + C.Id);
  const std::size_t Controls = Names.size();
  // The six fixed series are always named, but one with no finite value in any non-excluded run is
  // dropped when its points are empty.
  for (const char* N : {"top", "bottom", "midpoint", "slope", "R2", "blank mean"})
    Names.push_back(N);

  for (std::size_t K = 0; K < Names.size(); ++K) {
    TQcSeries S;
    S.Name = Names[K];
    S.ControlLevel = K < Controls;
    // Target and SD from the first accepted runs with a value.
    std::vector<Float> Base;
    for (const THistoryRun& R : Runs) {
      const Float V = SeriesValue(R, S.Name);
      // Base takes at most BaselineRuns values, in run order; with 25 passed runs only the first
      // 20 set the target, while failed runs still get points below.
      if (!R.Excluded && R.Passed && std::isfinite(V) && static_cast<int>(Base.size()) < BaselineRuns)
        Base.push_back(V);
    }
    S.Baseline = static_cast<int>(Base.size());
    S.Provisional = S.Baseline < BaselineRuns;
    S.Target = S.SD = NaN;
    // With fewer than two baseline values, Target and SD stay NaN, so z is NaN unless a lot target
    // applies.
    if (Base.size() >= 2) {
      Float Sum = 0.0;
      for (Float V : Base)
        Sum += V;
      S.Target = Sum / static_cast<Float>(Base.size());
      Float Squares = 0.0;
      for (Float V : Base)
        Squares += (V - S.Target) * (V - S.Target);
      // Sample SD with n - 1, e.g. values 1, 2, 3 give mean 2, squares 2 and SD sqrt(2 / 2) = 1.
      S.SD = std::sqrt(Squares / static_cast<Float>(Base.size() - 1));
      // Values that do not vary (a blank mean of 0, a fixed parameter) have
      // no SD but the rounding of their mean: nothing to judge them by.
      if (!(S.SD > 1e-9 * std::fabs(S.Target)))
        S.SD = NaN;
    }
    for (const THistoryRun& R : Runs) {
      const Float V = SeriesValue(R, S.Name);
      if (R.Excluded || !std::isfinite(V))
        continue;
      TQcPoint P;
      P.RunId = R.Id;
      P.RecordedAt = R.RecordedAt;
      P.Lot = R.Run.Lot;
      P.Value = V;
      P.Target = S.Target;
      P.SD = S.SD;
      // No break, so when several targets match the series and lot, the last one in Targets wins;
      // lots must match exactly.
      for (const THistory::TTarget& G : Targets)
        if (G.Series == S.Name && G.Lot == R.Run.Lot) {
          P.Target = G.Mean;
          P.SD = G.SD;
        }
      // NaN > 0 is false, so a NaN or zero SD gives z NaN; e.g. value 12, target 10 and SD 1 give
      // z 2.
      P.Z = P.SD > 0.0 ? (P.Value - P.Target) / P.SD : NaN;
      S.Points.push_back(P);
    }
    if (!S.Points.empty())
      T.Series.push_back(S);
  }
  T.Violations = WestgardViolations(T.Series);
  return T;
}

std::string SeriesText(const std::string& Name)
{
  // The six fixed names are marked for translation here and looked up by Tr when shown.
  static const char* const Fixed[] = {QT_TRANSLATE_NOOP("QcTrends", "top"),
                                      QT_TRANSLATE_NOOP("QcTrends", "bottom"),
                                      QT_TRANSLATE_NOOP("QcTrends", "midpoint"),
                                      QT_TRANSLATE_NOOP("QcTrends", "slope"),
                                      QT_TRANSLATE_NOOP("QcTrends", "R2"),
                                      QT_TRANSLATE_NOOP("QcTrends", "blank mean")};
  // substr(8) strips the eight characters of "control ". Names matching nothing are returned as
  // they are.
  if (Name.rfind("control ", 0) == 0)
    return Fill(Tr("QcTrends", "control %1"), {Name.substr(8)});
  for (const char* F : Fixed)
    if (Name == F)
      return Tr("QcTrends", F);
  return Name;
}

std::string SeriesListText(const std::string& Names)
{
  std::string T;
  // Splits on ", " and shows each piece; e.g. "control low, control high" gives two pieces. Start
  // moves past the end after the last piece, which ends the loop.
  for (std::size_t Start = 0; Start <= Names.size();) {
    std::size_t End = Names.find(", ", Start);
    if (End == std::string::npos)
      End = Names.size();
    T += (T.empty() ? "" : ", ") + SeriesText(Names.substr(Start, End - Start));
    Start = End + 2;
  }
  return T;
}

std::vector<TQcViolation> WestgardViolations(const std::vector<TQcSeries>& Series)
{
  std::vector<TQcViolation> V;
  // RunId is taken from Runs.back(), so every call passes at least one run. The text passes Name
  // through SeriesListText so level lists read translated.
  const auto Add = [&](const char* Rule, bool Reject, const std::string& Name, std::vector<long long> Runs,
                       const std::string& What) {
    TQcViolation X;
    X.Rule = Rule;
    X.Reject = Reject;
    X.Series = Name;
    X.RunId = Runs.back();
    X.Runs = std::move(Runs);
    X.Text = Fill(Reject ? Tr("QcTrends", "%1 (reject), %2: %3") : Tr("QcTrends", "%1 (warning), %2: %3"),
                  {Rule, SeriesListText(Name), What});
    V.push_back(X);
  };

  // Within each series, each point with the points before it.
  for (const TQcSeries& S : Series) {
    const std::vector<TQcPoint>& P = S.Points;
    for (std::size_t I = 0; I < P.size(); ++I) {
      const Float Z = P[I].Z;
      // Points without a finite z break no rule themselves, and a window that holds one fails.
      if (!std::isfinite(Z))
        continue;
      const std::string Run = std::to_string(P[I].RunId), Value = Num(P[I].Value), ZText = FixedNumberText(Z, 2);
      // The checks are exclusive and strict: z 3.5 gives only 1-3s, and z exactly 2.0 gives
      // nothing.
      if (std::fabs(Z) > 3.0)
        Add("1-3s", true, S.Name, {P[I].RunId},
            Fill(Tr("QcTrends", "run %1 at %2 (z = %3) beyond 3 SD"), {Run, Value, ZText}));
      else if (std::fabs(Z) > 2.0)
        Add("1-2s", false, S.Name, {P[I].RunId},
            Fill(Tr("QcTrends", "run %1 at %2 (z = %3) beyond 2 SD"), {Run, Value, ZText}));
      // A window of the last N points all beyond Limit on the side of this one.
      const auto Window = [&](std::size_t N, Float Limit, std::vector<long long>& Runs) {
        // The window is the N points ending at I, so fewer than N points so far means no
        // violation. A z of exactly 0 gives Side -1 and fails every limit. Overlapping windows
        // report again: 11 points on one side give 10-x at both the 10th and the 11th.
        if (I + 1 < N)
          return false;
        const Float Side = Z > 0.0 ? 1.0 : -1.0;
        Runs.clear();
        for (std::size_t J = I + 1 - N; J <= I; ++J) {
          if (!(std::isfinite(P[J].Z) && Side * P[J].Z > Limit))
            return false;
          Runs.push_back(P[J].RunId);
        }
        return true;
      };
      std::vector<long long> Runs;
      if (Window(2, 2.0, Runs))
        Add("2-2s", true, S.Name, Runs,
            Fill(Tr("QcTrends", "runs %1 beyond 2 SD on the same side"), {RunList(Runs)}));
      if (Window(4, 1.0, Runs))
        Add("4-1s", true, S.Name, Runs,
            Fill(Tr("QcTrends", "runs %1 beyond 1 SD on the same side"), {RunList(Runs)}));
      if (Window(10, 0.0, Runs))
        Add("10-x", true, S.Name, Runs,
            Fill(Tr("QcTrends", "runs %1 on the same side of the target"), {RunList(Runs)}));
    }
  }

  // Across the control levels of each run.
  std::map<long long, std::vector<std::pair<std::string, Float>>> ByRun;
  std::vector<long long> Order;
  // Gathers each run's finite control z values. Order keeps each run once and is then sorted by
  // run ID.
  for (const TQcSeries& S : Series)
    if (S.ControlLevel)
      for (const TQcPoint& P : S.Points)
        if (std::isfinite(P.Z)) {
          if (!ByRun.count(P.RunId))
            Order.push_back(P.RunId);
          ByRun[P.RunId].emplace_back(S.Name, P.Z);
        }
  std::sort(Order.begin(), Order.end());
  for (long long Run : Order) {
    const auto& Levels = ByRun[Run];
    // For each side, two or more levels beyond 2 SD in one run give one 2-2s. E.g. low z 2.3 and
    // high z 2.6 give Names "control low, control high".
    for (const Float Side : {1.0, -1.0}) {
      std::string Names;
      int Count = 0;
      for (const auto& [Name, Z] : Levels)
        if (Side * Z > 2.0) {
          Names += (Names.empty() ? "" : ", ") + Name;
          ++Count;
        }
      if (Count >= 2)
        Add("2-2s", true, Names, {Run},
            Fill(Side > 0 ? Tr("QcTrends", "run %1 has %2 beyond 2 SD above")
                          : Tr("QcTrends", "run %1 has %2 beyond 2 SD below"),
                 {std::to_string(Run), SeriesListText(Names)}));
    }
    // A run enters ByRun only with a point, so Levels is never empty and Low is valid whenever
    // High is. E.g. z 2.5 and -2.1 give R-4s with a range of 4.60.
    const auto High = std::max_element(Levels.begin(), Levels.end(),
                                       [](const auto& A, const auto& B) { return A.second < B.second; });
    const auto Low = std::min_element(Levels.begin(), Levels.end(),
                                      [](const auto& A, const auto& B) { return A.second < B.second; });
    if (High != Levels.end() && High->second > 2.0 && Low->second < -2.0)
      Add("R-4s", true, High->first + ", " + Low->first, {Run},
          Fill(Tr("QcTrends", "run %1 has %2 above 2 SD and %3 below 2 SD (a range of %4 SD)"),
               {std::to_string(Run), SeriesText(High->first), SeriesText(Low->first),
                FixedNumberText(High->second - Low->second, 2)}));
  }
  // A stable sort keeps each run's order: the series rules in series order, then the rules across
  // levels.
  std::stable_sort(V.begin(), V.end(), [](const TQcViolation& A, const TQcViolation& B) { return A.RunId < B.RunId; });
  return V;
}

bool RecordAndCheck(THistory& History, const TAssayInput& Input, TAssayResults& Results,
                    const std::string& SessionJson, const std::string& FileName, std::string& Error)
{
  THistoryCheck& C = Results.History;
  // Reset first, so on any failure Checked stays false and HistoryCheckText gives "".
  C = THistoryCheck();
  if (!History.Record(Input, Results, SessionJson, FileName, C.RunId, C.AlreadyRecorded, Error))
    return false;
  C.Assay = Input.Run.AssayName;
  std::vector<THistoryRun> Runs;
  std::vector<THistory::TTarget> Targets;
  if (!History.List({C.Assay, "", ""}, Runs, Error) || !History.Targets(C.Assay, Targets, Error))
    return false;
  for (const THistoryRun& R : Runs)
    C.Runs += !R.Excluded;
  // Keeps violations whose last run is this one; a window that ends on an earlier run is not
  // repeated.
  C.Violations = RunViolationTexts(BuildTrends(C.Assay, Runs, Targets), C.RunId);
  C.Checked = true;
  return true;
}

std::string HistoryCheckText(const THistoryCheck& C)
{
  if (!C.Checked)
    return "";
  // The unnamed-assay texts leave out %1 and use only %2 and %3.
  const std::string Against =
      C.Assay.empty()
          ? (C.AlreadyRecorded ? Tr("QcTrends", "QC against the history of runs without an assay name (run %2, "
                                                "recorded before; %3 run(s)): ")
                               : Tr("QcTrends", "QC against the history of runs without an assay name (run %2; %3 "
                                                "run(s)): "))
          : (C.AlreadyRecorded ? Tr("QcTrends", "QC against the history of \"%1\" (run %2, recorded before; %3 "
                                                "run(s)): ")
                               : Tr("QcTrends", "QC against the history of \"%1\" (run %2; %3 run(s)): "));
  std::string T = Fill(Against, {C.Assay, std::to_string(C.RunId), std::to_string(C.Runs)});
  if (C.Violations.empty())
    return T + Tr("QcTrends", "no Westgard rule broken.") + "\n";
  T += Fill(Tr("QcTrends", "%1 rule(s) broken"), {std::to_string(C.Violations.size())}) + "\n";
  for (const std::string& V : C.Violations)
    T += "  - " + V + "\n";
  return T;
}

std::vector<std::string> RunViolationTexts(const TQcTrends& Trends, long long RunId)
{
  std::vector<std::string> Lines;
  for (const TQcViolation& X : Trends.Violations)
    if (X.RunId == RunId)
      Lines.push_back(X.Text);
  return Lines;
}

std::string TrendsCsv(const TQcTrends& Trends)
{
  std::string Out = "series,run,recorded_at,lot,value,target,sd,z,provisional,rules\n";
  for (const TQcSeries& S : Trends.Series)
    for (const TQcPoint& P : S.Points) {
      std::string Rules;
      // A series also takes the violations whose Series only contains its name, so a rule across
      // levels shows on each level it names. Rules are joined by spaces.
      for (const TQcViolation& X : Trends.Violations)
        if (X.RunId == P.RunId && (X.Series == S.Name || X.Series.find(S.Name) != std::string::npos))
          Rules += (Rules.empty() ? "" : " ") + X.Rule;
      Out += CsvField(S.Name) + "," + std::to_string(P.RunId) + "," + CsvField(P.RecordedAt) + "," +
             CsvField(P.Lot) + "," +
             Num(P.Value) + "," + Num(P.Target) + "," + Num(P.SD) + "," + Num(P.Z) + "," +
             (S.Provisional ? "yes" : "no") + "," + Rules + "\n";
    }
  return Out;
}

}  // namespace Titrelle
