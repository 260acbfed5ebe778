// From a plate to reportable results: the standards are fitted as a curve
// (the calculator's own fit), and every concentration is read back through
// that curve's inversion. The results are plain records
// that a results window, a printed report, CSV/JSON and the command line
// all render. A value that does not apply is NaN.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "assay/Plate.h"
#include "assay/ReaderFiles.h"
#include "workbench/Curve.h"
#include "workbench/ModelTable.h"

namespace Titrelle {

// How a control's recovery is judged: that of the control ID's reported
// concentration (read from the mean of its wells, times the dilution), one
// count per ID; or that of every well on its own, one count per well.
enum class TControlRecovery { Id, Well };
std::string ControlRecoveryName(TControlRecovery Mode);  // "id", "well"
bool ParseControlRecovery(const std::string& Name, TControlRecovery& Mode);

// Acceptance limits of a run; every one can be edited. A limit of 0 (or a
// fraction of 0) switches its rule off.
struct TAcceptanceRules {
  std::string Preset = "ich";             // "ich", "lab" or "custom"
  Float StandardRecovery = 20.0;          // +-% of nominal for a standard level
  Float StandardEdgeRecovery = 25.0;      // +-% at the lowest and highest level
  Float StandardMaxCV = 20.0;             // see SampleMaxCV
  Float MinStandardPassFraction = 0.75;   // of the non-zero standard levels
  int MinStandardLevels = 6;              // passing non-zero levels
  Float ControlRecovery = 20.0;           // +-% of nominal for a control
  Float ControlEdgeRecovery = 25.0;       // +-% for a control at the LLOQ or ULOQ concentration
  TControlRecovery ControlRecoveryBy = TControlRecovery::Id;
  // The CV rules judge the CV of the wells' back-calculated concentrations,
  // or (false) that of their responses.
  bool CvOfConcentrations = true;
  Float MinControlPassFraction = 2.0 / 3.0;  // of the controls (IDs, or wells)
  // By ID: of the control IDs at each nominal concentration; by well: of
  // each control's wells.
  Float MinControlPassPerLevel = 0.5;
  // Replicate CV % of the back-calculated concentrations of a standard level
  // (StandardMaxCV), a sample or a control (SampleMaxCV).
  Float SampleMaxCV = 20.0;
  Float MinRSquared = 0.0;                // conventional R^2 of the curve
};

// Every limit is inclusive: a value exactly on it passes. Computed values
// carry a few ulps of rounding (a recovery meant to be 120 % can come out
// as 120.00000000000001), so a value passes up to a relative 1e-9 beyond the
// limit, far below any difference a lab reports.
bool WithinLimit(Float Value, Float Limit);   // Value <= Limit
bool AtLeastLimit(Float Value, Float Limit);  // Value >= Limit

// The ligand-binding assay rules and the simple lab rules.
TAcceptanceRules LigandBindingRules();
TAcceptanceRules SimpleLabRules();
// "ich" or "lab"; false for another name.
bool RulesPreset(const std::string& Name, TAcceptanceRules& Rules);

// What a table shows for a result outside the range: the value with its
// status, the text "<LLOQ" / ">ULOQ" ("<LOD" below the limit of detection),
// or nothing. The number stays in the record.
enum class TOutOfRangePolicy { Value, Text, Empty };
std::string PolicyName(TOutOfRangePolicy Policy);
bool ParsePolicy(const std::string& Name, TOutOfRangePolicy& Policy);

// How a result's 95 % interval is found: by inverting the curve's
// prediction band (every concentration whose response the mean response is
// consistent with; asymmetric, open where the curve cannot bound it), or by
// the delta method (symmetric in the fit's scale).
enum class TIntervalMethod { Inversion, Wald };
std::string IntervalMethodName(TIntervalMethod Method);  // "inversion", "wald"
bool ParseIntervalMethod(const std::string& Name, TIntervalMethod& Method);

// A parameter held at a value during the fit: a model parameter's name as
// the results show it ("A", "n"), or "bottom" / "top" for the lower or
// higher asymptote of the logistic curves.
struct TFixedSetting {
  std::string Name;
  Float Value = 0.0;
  bool operator==(const TFixedSetting&) const = default;
};
// "bottom=0, n=1"; false with a message for a malformed list.
bool ParseFixedSettings(const std::string& Text, std::vector<TFixedSetting>& Fixed, std::string& Error);
std::string FixedSettingsText(const std::vector<TFixedSetting>& Fixed);
// How the limits of blank and detection are found. Ep17: in concentration,
// from the blank wells read through the curve (LoB = mean + 1.645 SD, or
// the 95th percentile from 20 wells on) and the spread of the lowest
// non-zero standard (LoD = LoB + 1.645 SD of its wells' concentrations).
// ThreeSD: in response, the blanks' mean + 1.645 SD and + 3 SD read through
// the curve.
enum class TLodMethod { Ep17, ThreeSD };
std::string LodMethodName(TLodMethod Method);  // "ep17", "3sd"
bool ParseLodMethod(const std::string& Name, TLodMethod& Method);

// The choices of one analysis, those of the window among them.
struct TAssayOptions {
  int ModelIndex = 5;  // the model list: 0 linear ... 5 4PL ... 9 spline
  bool GeneralForm = false;
  bool ConstantTerm = true;
  int XTransform = 0, YTransform = 0;
  bool BlankSubtract = false;
  bool StandardsAsMeans = false;  // one sheet row per level mean instead of per well
  bool PrecisionProfile = true;
  Float ProfileTargetCV = 20.0;
  TAcceptanceRules Rules;
  TOutOfRangePolicy Policy = TOutOfRangePolicy::Value;
  TIntervalMethod Interval = TIntervalMethod::Inversion;
  // Weights of the standards' points; a power without its exponent takes the
  // one the standards' replicates give.
  TCurveWeights Weights;
  std::vector<TFixedSetting> Fixed;
  TLodMethod Lod = TLodMethod::Ep17;
};

struct TExclusion {
  std::string Well;
  std::string Reason;
};

// What the results' intervals are, for a person: "by inversion of the
// curve's 95 % prediction band (asymmetric; "<x" or ">x" where the curve
// cannot bound an end)" or "by the delta method".
std::string IntervalMethodText(TIntervalMethod Method);

// Who ran what: printed in the report header, saved in the session and
// recorded with the results. Unit is the concentration unit ("pg/mL").
struct TRunInfo {
  std::string AssayName, Unit, Lot, Analyst, Reviewer;
  bool operator==(const TRunInfo&) const = default;
};

// Everything an analysis starts from, as the user gave it.
struct TAssayInput {
  TRunInfo Run;
  // The value block; Source says which reader file, plate and read it came
  // from (empty when pasted or typed).
  std::string PlateText, LayoutText;
  TPlateSource Source;
  std::string StandardsText;      // the table; when empty, Top and Step
  Float Top = 0.0, Step = 0.0;
  std::vector<TExclusion> Exclusions;
  TAssayOptions Options;
};

// BelowLod: the concentration is not above the limit of detection (or lies
// beyond the curve's zero-concentration end); with the ThreeSD limits, the
// mean response is not above the blanks' limit of detection.
// OutOfLimits: a control whose recovery lies outside its acceptance limit.
enum class TResultStatus {
  Ok,
  BelowLloq,
  AboveUloq,
  BelowCurve,
  AboveCurve,
  Ambiguous,
  CvHigh,
  Invalid,
  BelowLod,
  OutOfLimits
};
std::string StatusName(TResultStatus Status);  // "ok", "below_lloq", ...

// A model's name (TCurveResult::Model, kept in English in the files) as
// shown to a person, in the language in force.
std::string ModelText(const std::string& Model);
// The same for a model's short name ("4pl", as --model takes it).
std::string ModelCodeText(const std::string& Code);
// The same for a weighting as WeightsText writes it ("none", "1/y2", "power:0.8").
std::string WeightingCodeText(const std::string& Code);

struct TWellValue {
  std::string Well;
  std::string Text;              // as read
  bool Used = false;             // holds a number and is not excluded
  bool Excluded = false;         // by the user
  Float Response = 0.0;
  Float Concentration = 0.0;     // back-calculated from this well alone (NaN: none)
  std::string Note;              // why it is not used
};

struct TStandardLevel {
  std::string Name;  // "S3"
  int Level = 0;
  Float Nominal = 0.0;
  std::vector<TWellValue> Wells;
  int Replicates = 0;
  Float Mean = 0.0, SD = 0.0, CV = 0.0;  // of the responses
  // CV % of the wells' back-calculated concentrations; NaN below two wells
  // or when a well has no concentration (Note says which).
  Float ConcCV = std::numeric_limits<Float>::quiet_NaN();
  Float BackCalculated = 0.0;  // of the mean response
  Float Recovery = 0.0;        // % of nominal
  bool Judged = false;         // a zero level is not
  bool Passed = false;
  std::string Reason;          // why it failed
  std::string Note;            // why the concentration CV cannot be computed
};

// A sample or a control, all wells of one ID.
struct TSampleResult {
  bool Control = false;
  std::string Id;
  std::vector<TWellValue> Wells;
  int Replicates = 0;
  Float Mean = 0.0, SD = 0.0, CV = 0.0;  // of the responses
  // CV % of the wells' own concentrations times the dilution; NaN below two
  // wells or when a well has no concentration (Note says which).
  Float ConcCV = std::numeric_limits<Float>::quiet_NaN();
  Float Concentration = 0.0;  // in the well
  Float Dilution = 1.0;
  Float Final = 0.0;          // times the dilution
  Float CILow = 0.0, CIHigh = 0.0;  // 95 % interval of the final concentration
  // An end the curve cannot bound: the interval reaches below CILow (above
  // CIHigh), the end of the concentrations searched.
  bool CILowOpen = false, CIHighOpen = false;
  Float Nominal = 0.0, Recovery = 0.0;  // controls
  TResultStatus Status = TResultStatus::Ok;
  std::vector<TResultStatus> Flags;     // every status that applies
  std::string Note;
  // Parts of Note for the text account: why there is no interval, and why
  // no concentration CV (empty when there is one).
  std::string IntervalNote, CvNote;
};

// The blank wells (B) and the limits of blank and detection. A limit that
// cannot be computed is NaN and its reason says why.
struct TBlankResult {
  std::vector<TWellValue> Wells;
  int Replicates = 0;
  Float Mean = 0.0, SD = 0.0, CV = 0.0;
  TLodMethod Method = TLodMethod::Ep17;
  // ThreeSD: mean +- 1.645 SD and +- 3 SD of the blanks' responses; NaN with Ep17.
  Float LoBResponse = 0.0, LoDResponse = 0.0;
  Float LoBConcentration = 0.0, LoDConcentration = 0.0;  // in the well
  // Ep17: the wells the limit of blank comes from, "blanks" (B) or the zero
  // standard ("S0"), each with the concentration counted for the limit (0
  // for a response beyond the curve's zero-concentration end).
  std::string LimitSource;
  std::vector<TWellValue> LimitWells;
  bool LoBPercentile = false;  // the 95th percentile (20 wells or more), not mean + 1.645 SD
  Float LimitMean = 0.0, LimitSD = 0.0;  // of the LimitWells' concentrations
  std::string LowLevel;        // the lowest non-zero standard level, whose spread the LoD adds
  Float LowLevelSD = 0.0;      // SD of its wells' back-calculated concentrations
  std::string LoBReason, LoDReason;
  std::string Note;            // wells counted as concentration 0
};

struct TParameter {
  std::string Name;
  Float Value = 0.0, SE = 0.0, Low = 0.0, High = 0.0;
  bool Fixed = false;  // held at its value: no error, no interval
};

// What the standards' replicates say about weighting: the slope Theta of
// ln SD on ln mean response (in the fit's scale) over the levels with two or
// more wells and a spread, with its 95 % interval, and the weight it
// suggests (Theta near 0: none, 0.5: 1/y, 1: 1/y2); then whether the fit's
// weighted residuals still grow with the response (the correlation of their
// size with the fitted response, and its two-sided p).
struct TWeightAdvice {
  int Levels = 0;
  Float Theta = 0.0, ThetaSE = 0.0, ThetaLow = 0.0, ThetaHigh = 0.0;
  std::string Suggested;  // "none", "1/y", "1/y2"; empty when Theta cannot be estimated
  std::string Why;        // why it cannot
  Float TrendCorrelation = 0.0, TrendP = 0.0;
  bool ResidualsGrow = false;
};

struct TCurveResult {
  int ModelIndex = 0;
  std::string Model;       // the list text
  int FitStatus = 0;
  bool Converged = true;   // no non-convergence message
  bool HasStatistics = false;
  std::vector<TParameter> Parameters;
  int Points = 0;
  int DegreesOfFreedom = 0;
  Float ResidualSD = 0.0;     // weighted fits: of the weighted residuals
  Float RSquared = 0.0;       // 1 - SSE/SST, both weighted in a weighted fit
  Float WindowRSquared = 0.0;  // the window's r^2
  Float TQuantile = 0.0;      // two-sided 95 % of Student's t at DegreesOfFreedom
  bool Increasing = true;
  // The weights of the fit ("none", "1/y2", "power:0.83", ...), the rounds of
  // reweighting, and what the replicates advise.
  std::string Weighting = "none";
  int WeightRounds = 0;
  TWeightAdvice Advice;
  std::string ReportText;     // the window's report (empty for the spline)
  // The curve drawn through the standards' range: concentration and response
  // as the Y-from-X list gives them, evenly spaced on a log scale when every
  // non-zero standard is positive. Empty when the curve cannot be evaluated.
  std::vector<std::pair<Float, Float>> Samples;
  TCurve Fit;  // the fitted curve itself
};

// The range of quantification: the LLOQ is the highest of the lowest
// passing standard, the lower end of the precision profile's range and the
// limit of detection; the ULOQ the lowest of the highest passing standard
// and the profile range's upper end.
struct TRangeResult {
  Float Lloq = 0.0, Uloq = 0.0;
  std::string LloqLevel, UloqLevel;  // the lowest and highest passing standard levels
  // What set each limit: "standard" (the level above), "profile" (the
  // precision profile's range) or, for the LLOQ, "lod" (the limit of
  // detection); empty without a range.
  std::string LloqSetBy, UloqSetBy;
  // The one profile range used: of ProfileRanges, the one that overlaps the
  // passing standards' range most in log concentration (NaN: none).
  Float ProfileUsedLow = 0.0, ProfileUsedHigh = 0.0;
  // Why the profile sets no limit (switched off, or cannot be computed);
  // empty when it takes part.
  std::string ProfileNote;
  Float ProfileTarget = 0.0;
  Float ProfileLow = 0.0, ProfileHigh = 0.0;  // the outermost ends where the predicted CV meets the target
  // Every concentration range where it meets the target, ascending: a curve
  // that turns can lose its precision between two of them.
  std::vector<std::pair<Float, Float>> ProfileRanges;
};

struct THealthNote {
  std::string Code;  // "status_-1", "negative_x", "at_bound", "se_large", "not_monotonic", "few_levels", ...
  std::string Text;
};

struct TRuleOutcome {
  std::string Rule;
  bool Passed = true;
  std::string Detail;
};

struct TVerdict {
  bool Passed = true;
  std::vector<TRuleOutcome> Rules;
};

// A well of the layout that gives no response to the analysis: excluded by
// the user, or holding no number (a reader word such as OVRFLW, or nothing).
struct TUnusedWell {
  std::string Well;
  std::string Group;   // "S3", "blank", "C:low" or the sample ID
  std::string Text;    // as read
  bool ByHand = false; // excluded by the user
  std::string Reason;  // the user's reason, or what the reader wrote
};

// One candidate model fitted to the same standards with the same weights:
// its residual sum of squares (weighted), Akaike's criterion with the small
// sample correction, AICc = n ln(SSE/n) + sum ln v_i + 2K + 2K(K+1)/(n-K-1)
// with K the fitted parameters plus the variance (v_i the weights' variance
// function, 1 unweighted), and the standards' back-calculation errors (|100 -
// recovery %| of each non-zero level's mean response).
struct TModelScore {
  int ModelIndex = 0;
  std::string Name;      // the command-line name ("4pl")
  std::string Model;     // the list text
  bool Fitted = false;   // fitted with statistics
  std::string Why;       // why not
  bool Monotonic = true;
  int Parameters = 0, DegreesOfFreedom = 0;
  Float SSE = 0.0, AICc = 0.0, DeltaAICc = 0.0;
  Float MeanError = 0.0, MaxError = 0.0;  // % of nominal
  int UnreadLevels = 0;                   // levels whose mean response the curve cannot read
};

// The candidates side by side, the extra-sum-of-squares F test of the 4PL
// inside the 5PL, and the model recommended: of the monotonic models fitted,
// the fewest parameters within 2 of the lowest AICc.
struct TModelComparison {
  std::vector<TModelScore> Scores;
  bool FTest = false;
  Float FValue = 0.0, FProbability = 0.0;
  int FDf1 = 0, FDf2 = 0;
  std::string Recommended;  // a command-line name; empty when no model could be fitted
  std::string Reason;
  std::string Note;  // what the comparison leaves out (held parameters)
};

// The run checked against the history of its assay: where it was
// recorded and the Westgard rules it breaks there.
struct THistoryCheck {
  bool Checked = false;
  long long RunId = 0;
  bool AlreadyRecorded = false;  // the same plate and analysis was there before
  std::string Assay;
  int Runs = 0;  // of the assay in the history, excluded ones aside
  std::vector<std::string> Violations;
};

struct TAssayResults {
  TRunInfo Run;
  TPlateSource Source;  // the reader file's format, plate and reads; empty for values pasted
  TIntervalMethod Interval = TIntervalMethod::Inversion;  // how the results' intervals were found
  int PlateRows = 0, PlateColumns = 0;
  TCurveResult Curve;
  std::vector<TStandardLevel> Standards;
  std::vector<TSampleResult> Samples;
  std::vector<TSampleResult> Controls;
  TBlankResult Blanks;
  TRangeResult Range;
  TModelComparison Comparison;
  THistoryCheck History;  // filled by whoever records the run
  std::vector<THealthNote> Health;
  TVerdict Verdict;
  std::vector<TUnusedWell> UnusedWells;  // row by row
  std::vector<std::string> Notes;     // from reading the inputs
  std::vector<std::string> Messages;  // what the window would have shown
};

// Reads the inputs and analyses the plate. False with a message naming the
// input, row and column when an input cannot be read or the curve cannot be
// fitted; Results then hold what was reached. Touches no shared state, so
// plates can be analysed on several threads at once.
bool AnalysePlate(const TAssayInput& Input, TAssayResults& Results, std::string& Error);

// Marks each judged standard level passed or failed with its reason:
// recovery within 100 +- StandardRecovery % (StandardEdgeRecovery at the
// lowest and highest non-zero level) and the CV of its wells' back-calculated
// concentrations at most StandardMaxCV (not judged where it cannot be computed).
void JudgeStandardLevels(std::vector<TStandardLevel>& Levels, const TAcceptanceRules& Rules);

// The wells of a group as a table lists them: "A1 A2*", a star on each well
// that gives no response (excluded, or no number).
std::string WellListText(const std::vector<TWellValue>& Wells);

// The recovery limit (+-%) of a control of nominal concentration Nominal:
// ControlEdgeRecovery at the LLOQ or ULOQ concentration (to 1e-9), else
// ControlRecovery.
Float ControlLimit(Float Nominal, const TRangeResult& Range, const TAcceptanceRules& Rules);

// Judges the results against the rules (also run by AnalysePlate).
TVerdict JudgeRun(const TAssayResults& Results, const TAcceptanceRules& Rules);

extern const char* const TransformNames[6];
int TransformIndexOf(const std::string& Name);

}  // namespace Titrelle
