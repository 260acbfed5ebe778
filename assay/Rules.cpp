// Acceptance of a run: the presets and the verdict, which names every rule
// that failed and where.
#include <cmath>
#include <map>

#include "assay/Assay.h"

namespace Titrelle {

namespace {

std::string Number(Float V) { return SignificantNumberText(V, 4); }

std::string Percent(Float V) { return FixedNumberText(V, 1) + " %"; }

std::string Fraction(int Passed, int Total)
{
  return std::to_string(Passed) + " of " + std::to_string(Total);
}

}  // namespace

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
  R.ControlRecovery = 20.0;
  R.MinControlPassFraction = 0.0;
  R.MinControlPassPerLevel = 0.0;
  R.SampleMaxCV = 15.0;
  R.MinRSquared = 0.99;
  return R;
}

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

TVerdict JudgeRun(const TAssayResults& Results, const TAcceptanceRules& Rules)
{
  TVerdict V;
  const auto Add = [&](const std::string& Rule, bool Passed, const std::string& Detail) {
    V.Rules.push_back({Rule, Passed, Detail});
    V.Passed = V.Passed && Passed;
  };

  // The curve itself.
  const TCurveResult& C = Results.Curve;
  Add("curve fitted", C.FitStatus >= -1 && C.Converged,
      C.FitStatus >= -1 && C.Converged ? "status " + std::to_string(C.FitStatus)
                                       : "the fit did not converge (status " + std::to_string(C.FitStatus) + ")");
  if (Rules.MinRSquared > 0.0) {
    const bool Ok = std::isfinite(C.RSquared) && C.RSquared >= Rules.MinRSquared;
    Add("R squared", Ok,
        "R^2 = " + FixedNumberText(C.RSquared, 5) + (Ok ? ", at least " : ", below ") + Number(Rules.MinRSquared));
  }

  // Standards.
  int Judged = 0, Passed = 0;
  std::string Failed;
  for (const TStandardLevel& S : Results.Standards) {
    if (!S.Judged) {
      if (S.Nominal > 0.0)
        Failed += (Failed.empty() ? "" : "; ") + S.Name + ": " + S.Reason;
      continue;
    }
    ++Judged;
    Passed += S.Passed;
    if (!S.Passed)
      Failed += (Failed.empty() ? "" : "; ") + S.Name + ": " + S.Reason;
  }
  if (Rules.MinStandardPassFraction > 0.0) {
    const bool Ok = Judged > 0 && Passed >= Rules.MinStandardPassFraction * Judged - 1e-9;
    Add("standards within limits", Ok,
        Fraction(Passed, Judged) + " non-zero levels pass (at least " + Percent(100 * Rules.MinStandardPassFraction) +
            " needed)" + (Failed.empty() ? "" : "; failed: " + Failed));
  }
  if (Rules.MinStandardLevels > 0)
    Add("standard levels", Passed >= Rules.MinStandardLevels,
        std::to_string(Passed) + " passing non-zero levels (at least " + std::to_string(Rules.MinStandardLevels) +
            " needed)");

  // Controls: every well against its nominal.
  if (Rules.MinControlPassFraction > 0.0 || Rules.MinControlPassPerLevel > 0.0) {
    int Wells = 0, Within = 0;
    std::string Outside, Levels, NoNominal;
    bool EveryLevel = true;
    for (const TSampleResult& S : Results.Controls) {
      if (!(S.Nominal > 0.0)) {
        NoNominal += (NoNominal.empty() ? "" : ", ") + S.Id;
        continue;
      }
      int LevelWells = 0, LevelWithin = 0;
      for (const TWellValue& W : S.Wells) {
        if (!W.Used)
          continue;
        ++LevelWells;
        const Float Recovery = 100.0 * W.Concentration * S.Dilution / S.Nominal;
        if (std::isfinite(Recovery) && std::fabs(Recovery - 100.0) <= Rules.ControlRecovery)
          ++LevelWithin;
        else
          Outside += (Outside.empty() ? "" : "; ") + S.Id + " " + W.Well + ": " +
                     (std::isfinite(Recovery) ? "recovery " + Percent(Recovery) : std::string("no concentration"));
      }
      Wells += LevelWells;
      Within += LevelWithin;
      if (LevelWells == 0 || LevelWithin < Rules.MinControlPassPerLevel * LevelWells - 1e-9) {
        EveryLevel = false;
        Levels += (Levels.empty() ? "" : "; ") + S.Id + ": " + Fraction(LevelWithin, LevelWells) + " wells within";
      }
    }
    if (Wells == 0) {
      Add("controls", true,
          "not checked: no control well with a nominal concentration" +
              (NoNominal.empty() ? std::string() : " (no nominal for " + NoNominal + ")"));
    } else {
      if (Rules.MinControlPassFraction > 0.0)
        Add("controls within limits", Within >= Rules.MinControlPassFraction * Wells - 1e-9,
            Fraction(Within, Wells) + " control wells within 100 +- " + Number(Rules.ControlRecovery) +
                " % (at least " + Percent(100 * Rules.MinControlPassFraction) + " needed)" +
                (Outside.empty() ? "" : "; outside: " + Outside));
      if (Rules.MinControlPassPerLevel > 0.0)
        Add("controls at each level", EveryLevel,
            EveryLevel ? "at least " + Percent(100 * Rules.MinControlPassPerLevel) +
                             " of each control's wells within 100 +- " + Number(Rules.ControlRecovery) + " %"
                       : "failed: " + Levels);
    }
  }
  return V;
}

}  // namespace Titrelle
