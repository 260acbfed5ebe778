// Acceptance of a run: the presets and the verdict, which names every rule
// that failed and where.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "assay/Assay.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

constexpr Float NaN = std::numeric_limits<Float>::quiet_NaN();

// Relative allowance beyond an inclusive limit (see WithinLimit).
constexpr Float LimitTolerance = 1e-9;

// Texts a person reads never show "nan" or "inf".
std::string Number(Float V)
{
  return std::isfinite(V) ? SignificantNumberText(V, 4) : Tr("Assay", "(cannot be computed)");
}

std::string Percent(Float V)
{
  return std::isfinite(V) ? FixedNumberText(V, 1) + " %" : Tr("Assay", "(cannot be computed)");
}

// Every well of the level excluded by the analyst (none lost by the reader).
bool ExcludedByHand(const TStandardLevel& S)
{
  // A level with no wells at all is not counted as excluded by hand; the level must have wells and
  // every one of them must carry the exclusion mark.
  return !S.Wells.empty() &&
         std::all_of(S.Wells.begin(), S.Wells.end(), [](const TWellValue& W) { return W.Excluded; });
}

// The parts of a control rule's detail that are there only sometimes: the
// wider limit of the controls at the range's ends, and the controls outside.
std::string EdgeClause(const TAcceptanceRules& Rules, const std::string& EdgeControls)
{
  // Both clauses begin with their own separator (a space here, "; " in OutsideClause), so callers
  // can append them straight to a sentence and leave nothing when they are empty.
  return EdgeControls.empty() ? std::string()
                              : Fill(Tr("Assay", " (+- %1 % for %2, at the LLOQ or ULOQ)"),
                                     {Number(Rules.ControlEdgeRecovery), EdgeControls});
}

std::string OutsideClause(const std::string& Outside)
{
  return Outside.empty() ? std::string() : Fill(Tr("Assay", "; outside: %1"), {Outside});
}

std::string Fraction(int Passed, int Total)
{
  return Fill(Tr("Assay", "%1 of %2"), {std::to_string(Passed), std::to_string(Total)});
}

}  // namespace

// Both limit checks allow a relative slack of 1e-9 of the limit, so that a value equal to the
// limit up to rounding is not failed; for limit 20, a deviation of 20.00000001 still passes, since
// the allowance is 2e-8.
bool WithinLimit(Float Value, Float Limit)
{
  return Value <= Limit + LimitTolerance * std::fabs(Limit);
}

bool AtLeastLimit(Float Value, Float Limit)
{
  return Value >= Limit - LimitTolerance * std::fabs(Limit);
}

// Wells are joined with single spaces and a star marks each well that is not used, for instance
// "A1 A2* B1".
std::string WellListText(const std::vector<TWellValue>& Wells)
{
  std::string S;
  for (const TWellValue& W : Wells)
    S += (S.empty() ? "" : " ") + W.Well + (W.Used ? "" : "*");
  return S;
}

// Sets Passed and Reason on every level; a level that is not judged and has no replicates problem
// keeps Passed false and an empty Reason.
void JudgeStandardLevels(std::vector<TStandardLevel>& Levels, const TAcceptanceRules& Rules)
{
  // The edges are the lowest and highest non-zero nominal concentrations.
  Float Lowest = 0.0, Highest = 0.0;
  bool Any = false;
  // With no level of positive nominal, Lowest and Highest stay 0, so no positive level can be an
  // edge.
  for (const TStandardLevel& S : Levels)
    if (S.Nominal > 0.0) {
      Lowest = Any ? std::min(Lowest, S.Nominal) : S.Nominal;
      Highest = Any ? std::max(Highest, S.Nominal) : S.Nominal;
      Any = true;
    }
  for (TStandardLevel& S : Levels) {
    S.Passed = false;
    S.Reason.clear();
    // A positive level with no replicate is given its reason and skipped before the Judged test,
    // so it never passes.
    if (S.Nominal > 0.0 && S.Replicates == 0) {
      S.Reason = ExcludedByHand(S) ? Tr("Assay", "every well excluded by hand") : Tr("Assay", "no well with a number");
      continue;
    }
    if (!S.Judged)
      continue;
    const bool Edge = S.Nominal == Lowest || S.Nominal == Highest;
    const Float Limit = Edge ? Rules.StandardEdgeRecovery : Rules.StandardRecovery;
    S.Passed = true;
    if (!std::isfinite(S.BackCalculated) || !std::isfinite(S.Recovery)) {
      S.Passed = false;
      S.Reason = Tr("Assay", "its mean response cannot be read from the curve");
    } else if (Limit > 0.0 && !WithinLimit(std::fabs(S.Recovery - 100.0), Limit)) {
      S.Passed = false;
      S.Reason = Edge ? Fill(Tr("Assay", "recovery %1 outside 100 +- %2 % (an end level)"),
                             {Percent(S.Recovery), Number(Limit)})
                      : Fill(Tr("Assay", "recovery %1 outside 100 +- %2 %"), {Percent(S.Recovery), Number(Limit)});
    }
    const Float Cv = Rules.CvOfConcentrations ? S.ConcCV : S.CV;
    if (Rules.StandardMaxCV > 0.0 && std::isfinite(Cv) && !WithinLimit(Cv, Rules.StandardMaxCV)) {
      // The CV reason is appended to any recovery reason with "; ", and with no separator when
      // recovery passed and Reason is still empty; a non-finite CV is not checked.
      S.Reason += (S.Passed ? "" : "; ") +
                  Fill(Rules.CvOfConcentrations ? Tr("Assay", "concentration CV %1 above %2 %")
                                                : Tr("Assay", "CV %1 above %2 %"),
                       {Percent(Cv), Number(Rules.StandardMaxCV)});
      S.Passed = false;
    }
  }
}

// The two names round-trip with ParseControlRecovery; any mode other than Well is named "id".
std::string ControlRecoveryName(TControlRecovery Mode) { return Mode == TControlRecovery::Well ? "well" : "id"; }

bool ParseControlRecovery(const std::string& Name, TControlRecovery& Mode)
{
  // An unknown name leaves Mode as it was and returns false.
  for (TControlRecovery M : {TControlRecovery::Id, TControlRecovery::Well})
    if (Name == ControlRecoveryName(M)) {
      Mode = M;
      return true;
    }
  return false;
}

// The ligand-binding preset is whatever a default-built TAcceptanceRules holds.
TAcceptanceRules LigandBindingRules() { return TAcceptanceRules(); }

TAcceptanceRules SimpleLabRules()
{
  TAcceptanceRules R;
  R.Preset = "lab";
  R.StandardRecovery = 20.0;  // 80-120 %
  R.StandardEdgeRecovery = 20.0;
  R.StandardMaxCV = 15.0;
  R.MinStandardPassFraction = 1.0;
  R.MinStandardLevels = 0;
  // Controls within 80-120 %, two thirds of them and half at each level,
  // as the ligand-binding rules count them.
  R.ControlRecovery = 20.0;
  R.ControlEdgeRecovery = 20.0;
  // With 2/3, six judged controls need four within; the per-level half means two of three, or one
  // of two, at a nominal.
  R.MinControlPassFraction = 2.0 / 3.0;
  R.MinControlPassPerLevel = 0.5;
  R.SampleMaxCV = 15.0;
  R.MinRSquared = 0.99;
  return R;
}

// On an unknown name Rules is left untouched.
bool RulesPreset(const std::string& Name, TAcceptanceRules& Rules)
{
  if (Name == "ich")
    Rules = LigandBindingRules();
  else if (Name == "lab")
    Rules = SimpleLabRules();
  else
    return false;
  return true;
}

Float ControlLimit(Float Nominal, const TRangeResult& Range, const TAcceptanceRules& Rules)
{
  // A nominal counts as at the LLOQ or ULOQ when it lies within 1e-9 of that limit, relative; a
  // non-finite limit never matches.
  const auto At = [&](Float Limit) { return std::isfinite(Limit) && std::fabs(Nominal - Limit) <= 1e-9 * Limit; };
  return At(Range.Lloq) || At(Range.Uloq) ? Rules.ControlEdgeRecovery : Rules.ControlRecovery;
}

namespace {

// The controls' rules, each control ID counted once: its recovery is that
// of its reported concentration (from the mean of its wells, times the
// dilution). A control whose wells are all excluded by hand is left out; one
// without a concentration counts as outside; the levels are the nominal
// concentrations, each holding the IDs made up to it.
template <class TAdd>
void JudgeControlIds(const TAssayResults& Results, const TAcceptanceRules& Rules, const TAdd& Add)
{
  // Ids counts the judged controls, Within those whose recovery lies inside their limit; ByNominal
  // and NamesAt group them by exactly equal nominal values.
  int Ids = 0, Within = 0;
  std::string Outside, Levels, NoNominal, EdgeControls;
  std::map<Float, std::pair<int, int>> ByNominal;  // nominal: controls, within
  std::map<Float, std::string> NamesAt;
  for (const TSampleResult& S : Results.Controls) {
    // A control without a positive finite nominal is listed before the exclusion test, so it is
    // named even if all its wells are excluded.
    if (!(S.Nominal > 0.0) || !std::isfinite(S.Nominal)) {
      NoNominal += (NoNominal.empty() ? "" : ", ") + S.Id;
      continue;
    }
    if (!S.Wells.empty() &&
        std::all_of(S.Wells.begin(), S.Wells.end(), [](const TWellValue& W) { return W.Excluded; }))
      continue;
    ++Ids;
    const Float Limit = ControlLimit(S.Nominal, Results.Range, Rules);
    // A control is listed as an edge control only when its limit differs from the usual one; with
    // equal limits, as in the lab preset, EdgeClause stays empty.
    if (Limit != Rules.ControlRecovery)
      EdgeControls += (EdgeControls.empty() ? "" : ", ") + S.Id;
    const bool Ok = std::isfinite(S.Recovery) && WithinLimit(std::fabs(S.Recovery - 100.0), Limit);
    Within += Ok;
    ++ByNominal[S.Nominal].first;
    ByNominal[S.Nominal].second += Ok;
    NamesAt[S.Nominal] += (NamesAt[S.Nominal].empty() ? "" : ", ") + S.Id;
    if (!Ok)
      Outside += (Outside.empty() ? "" : "; ") + S.Id + ": " +
                 (std::isfinite(S.Recovery) ? Fill(Tr("Assay", "recovery %1"), {Percent(S.Recovery)})
                  : S.Replicates == 0       ? Tr("Assay", "no well with a number")
                                            : Tr("Assay", "no concentration"));
  }
  bool EveryLevel = true;
  const std::string Unit = Results.Run.Unit.empty() ? "" : " " + Results.Run.Unit;
  for (const auto& [Nominal, Count] : ByNominal)
    if (!AtLeastLimit(Count.second, Rules.MinControlPassPerLevel * Count.first)) {
      EveryLevel = false;
      Levels += (Levels.empty() ? "" : "; ") +
                Fill(Tr("Assay", "%1 (%2): %3 controls within"),
                     {Number(Nominal) + Unit, NamesAt[Nominal], Fraction(Count.second, Count.first)});
    }
  // At most one "controls" rule is added, and these branches are tested in this order: no controls
  // at all passes, then missing nominals fails, then nothing judgeable fails.
  if (Results.Controls.empty()) {
    Add("controls", true, Tr("Assay", "not checked: the layout has no control wells"));
  } else if (!NoNominal.empty()) {
    Add("controls", false,
        Fill(Tr("Assay", "no nominal concentration for %1; give it in the standards table (C:<name>)"), {NoNominal}));
  } else if (Ids == 0) {
    Add("controls", false, Tr("Assay", "no control can be judged (every one's wells are excluded)"));
  }
  // Without a judged control the fraction rules are not added; with missing nominals but some
  // judged controls, both the failed "controls" rule and the fraction rules appear.
  if (Ids == 0)
    return;
  // AtLeastLimit's slack keeps a count equal to fraction times total from failing on rounding of a
  // fraction such as 2/3.
  if (Rules.MinControlPassFraction > 0.0)
    Add("controls within limits", AtLeastLimit(Within, Rules.MinControlPassFraction * Ids),
        Fill(Tr("Assay", "%1 controls (each control's concentration from the mean of its wells) within 100 +- %2 %%3 "
                         "(at least %4 needed)%5"),
             {Fraction(Within, Ids), Number(Rules.ControlRecovery), EdgeClause(Rules, EdgeControls),
              Percent(100 * Rules.MinControlPassFraction), OutsideClause(Outside)}));
  if (Rules.MinControlPassPerLevel > 0.0)
    Add("controls at each level", EveryLevel,
        EveryLevel ? Fill(Tr("Assay", "at least %1 of the controls at each nominal concentration within 100 +- %2 %"),
                          {Percent(100 * Rules.MinControlPassPerLevel), Number(Rules.ControlRecovery)})
                   : Fill(Tr("Assay", "failed: %1"), {Levels}));
}

// The controls' rules, each well counted on its own against its control's
// nominal. A well with no number that the user did not exclude counts as
// outside.
template <class TAdd>
void JudgeControlWells(const TAssayResults& Results, const TAcceptanceRules& Rules, const TAdd& Add)
{
  int Wells = 0, Within = 0;
  std::string Outside, Levels, NoNominal, EdgeControls;
  bool EveryLevel = true;
  for (const TSampleResult& S : Results.Controls) {
    if (!(S.Nominal > 0.0) || !std::isfinite(S.Nominal)) {
      NoNominal += (NoNominal.empty() ? "" : ", ") + S.Id;
      continue;
    }
    // Here a "level" is one control ID and its own wells, not a nominal concentration shared by
    // several IDs.
    int LevelWells = 0, LevelWithin = 0;
    const Float Limit = ControlLimit(S.Nominal, Results.Range, Rules);
    if (Limit != Rules.ControlRecovery)
      EdgeControls += (EdgeControls.empty() ? "" : ", ") + S.Id;
    for (const TWellValue& W : S.Wells) {
      if (W.Excluded)
        continue;
      ++LevelWells;
      // An unused well gets NaN and so counts as outside; for a used well, concentration 4.5,
      // dilution 2 and nominal 10 give 90 %.
      const Float Recovery = W.Used ? 100.0 * W.Concentration * S.Dilution / S.Nominal : NaN;
      if (std::isfinite(Recovery) && WithinLimit(std::fabs(Recovery - 100.0), Limit))
        ++LevelWithin;
      else
        Outside += (Outside.empty() ? "" : "; ") + S.Id + " " + W.Well + ": " +
                   (std::isfinite(Recovery) ? Fill(Tr("Assay", "recovery %1"), {Percent(Recovery)})
                    : W.Used                ? Tr("Assay", "no concentration")
                                            : Fill(Tr("Assay", "no number (\"%1\")"), {W.Text}));
    }
    Wells += LevelWells;
    Within += LevelWithin;
    // A control whose wells are all excluded has zero wells and fails the per-level rule, reported
    // as "0 of 0".
    if (LevelWells == 0 || !AtLeastLimit(LevelWithin, Rules.MinControlPassPerLevel * LevelWells)) {
      EveryLevel = false;
      Levels += (Levels.empty() ? "" : "; ") +
                Fill(Tr("Assay", "%1: %2 wells within"), {S.Id, Fraction(LevelWithin, LevelWells)});
    }
  }
  if (Results.Controls.empty()) {
    Add("controls", true, Tr("Assay", "not checked: the layout has no control wells"));
  } else if (!NoNominal.empty()) {
    Add("controls", false,
        Fill(Tr("Assay", "no nominal concentration for %1; give it in the standards table (C:<name>)"), {NoNominal}));
  } else if (Wells == 0) {
    Add("controls", false, Tr("Assay", "no control well can be judged (every one is excluded)"));
  }
  if (Wells == 0)
    return;
  if (Rules.MinControlPassFraction > 0.0)
    Add("controls within limits", AtLeastLimit(Within, Rules.MinControlPassFraction * Wells),
        Fill(Tr("Assay", "%1 control wells within 100 +- %2 %%3 (at least %4 needed)%5"),
             {Fraction(Within, Wells), Number(Rules.ControlRecovery), EdgeClause(Rules, EdgeControls),
              Percent(100 * Rules.MinControlPassFraction), OutsideClause(Outside)}));
  if (Rules.MinControlPassPerLevel > 0.0)
    Add("controls at each level", EveryLevel,
        EveryLevel ? Fill(Tr("Assay", "at least %1 of each control's wells within 100 +- %2 %"),
                          {Percent(100 * Rules.MinControlPassPerLevel), Number(Rules.ControlRecovery)})
                   : Fill(Tr("Assay", "failed: %1"), {Levels}));
}

}  // namespace

TVerdict JudgeRun(const TAssayResults& Results, const TAcceptanceRules& Rules)
{
  TVerdict V;
  // Each rule is recorded in order, and the verdict's pass flag is ANDed with each rule's result,
  // so one failing rule fails the run.
  const auto Add = [&](const std::string& Rule, bool Passed, const std::string& Detail) {
    V.Rules.push_back({Rule, Passed, Detail});
    V.Passed = V.Passed && Passed;
  };

  // The curve itself: only a fit that ended with status 0 is fitted; -1 (a
  // singular system) leaves parameters the data do not determine.
  const TCurveResult& C = Results.Curve;
  // Both a zero status and convergence are needed; the detail tests convergence first, then the
  // singular status -1, then any other status.
  const bool Fitted = C.FitStatus == 0 && C.Converged;
  Add("curve fitted", Fitted,
      Fitted ? Tr("Assay", "status 0")
      : !C.Converged ? Fill(Tr("Assay", "the fit did not converge (status %1)"), {std::to_string(C.FitStatus)})
      : C.FitStatus == -1 ? Tr("Assay", "the fit ended with status -1 (a singular system): the standards do not "
                                        "determine the curve's parameters")
                          : Fill(Tr("Assay", "the fit ended with status %1"), {std::to_string(C.FitStatus)}));
  // The R squared rule is added only for a positive minimum; a non-finite R squared fails it.
  if (Rules.MinRSquared > 0.0) {
    const bool Ok = std::isfinite(C.RSquared) && AtLeastLimit(C.RSquared, Rules.MinRSquared);
    Add("R squared", Ok,
        std::isfinite(C.RSquared)
            ? Fill(Ok ? Tr("Assay", "R^2 = %1, at least %2") : Tr("Assay", "R^2 = %1, below %2"),
                   {FixedNumberText(C.RSquared, 5), Number(Rules.MinRSquared)})
            : Tr("Assay", "R^2 cannot be computed (the standards' responses do not vary, or the curve cannot be "
                          "evaluated)"));
  }

  // Standards.
  int Judged = 0, Passed = 0;
  std::string Failed;
  for (const TStandardLevel& S : Results.Standards) {
    // Levels of zero nominal that are not judged are skipped silently.
    if (!S.Judged) {
      if (S.Nominal > 0.0) {
        Failed += (Failed.empty() ? "" : "; ") + S.Name + ": " + S.Reason;
        // A level the reader could not measure is a failed level (what was
        // not checked did not pass); one the analyst excluded whole, with a
        // reason, is left out of the count.
        Judged += !ExcludedByHand(S);
      }
      continue;
    }
    ++Judged;
    Passed += S.Passed;
    if (!S.Passed)
      Failed += (Failed.empty() ? "" : "; ") + S.Name + ": " + S.Reason;
  }
  if (Rules.MinStandardPassFraction > 0.0) {
    // With no judged level the standards rule fails, whatever the fraction; with fraction 1.0 and
    // seven judged levels, all seven must pass.
    const bool Ok = Judged > 0 && AtLeastLimit(Passed, Rules.MinStandardPassFraction * Judged);
    Add("standards within limits", Ok,
        Failed.empty() ? Fill(Tr("Assay", "%1 non-zero levels pass (at least %2 needed)"),
                              {Fraction(Passed, Judged), Percent(100 * Rules.MinStandardPassFraction)})
                       : Fill(Tr("Assay", "%1 non-zero levels pass (at least %2 needed); failed: %3"),
                              {Fraction(Passed, Judged), Percent(100 * Rules.MinStandardPassFraction), Failed}));
  }
  // This minimum is an absolute count of passing levels, independent of how many were judged.
  if (Rules.MinStandardLevels > 0)
    Add("standard levels", Passed >= Rules.MinStandardLevels,
        Fill(Tr("Assay", "%1 passing non-zero levels (at least %2 needed)"),
             {std::to_string(Passed), std::to_string(Rules.MinStandardLevels)}));

  // The control rules run only when one of their minimums is positive; the Well mode judges each
  // well, and any other mode judges each control ID.
  if (Rules.MinControlPassFraction > 0.0 || Rules.MinControlPassPerLevel > 0.0) {
    if (Rules.ControlRecoveryBy == TControlRecovery::Well)
      JudgeControlWells(Results, Rules, Add);
    else
      JudgeControlIds(Results, Rules, Add);
  }
  return V;
}

}  // namespace Titrelle
