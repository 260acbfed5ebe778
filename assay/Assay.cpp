// The analysis of a plate: the standards are fitted as a curve value, and
// every concentration is that curve's inversion of a response, the number
// the calculator's X-from-Y list shows for the same fit.
#include "assay/Assay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "numeric/fspec.h"
#include "workbench/Curve.h"
#include "workbench/MainUnit.h"
#include "workbench/ModelTable.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

constexpr Float NaN = std::numeric_limits<Float>::quiet_NaN();

// Bounds of every engine fit (the fit controller's), to tell a parameter
// that ran into one.
constexpr Float ParameterBound = 1e6;

// One-sided normal quantiles of the blank limits: 95 % (limit of blank) and
// the common 3 SD shortcut of the limit of detection.
constexpr Float LoBFactor = 1.645;
constexpr Float LoDFactor = 3.0;

// From this many blank wells on, the limit of blank is their 95th
// percentile rather than mean + 1.645 SD: the smallest count at which the
// percentile of a sample is conventionally trusted.
constexpr std::size_t Ep17PercentileWells = 20;

// Points of the precision profile between the lowest and highest standard.
constexpr int ProfilePoints = 400;

// Mean, sample SD and CV % of Values; SD and CV are NaN below two values.
void Describe(const std::vector<Float>& Values, Float& Mean, Float& SD, Float& CV)
{
  Mean = SD = CV = NaN;
  const std::size_t N = Values.size();
  if (N == 0)
    return;
  Float Sum = 0.0;
  for (Float V : Values)
    Sum += V;
  Mean = Sum / static_cast<Float>(N);
  if (N < 2)
    return;
  Float Squares = 0.0;
  for (Float V : Values)
    Squares += (V - Mean) * (V - Mean);
  SD = std::sqrt(Squares / static_cast<Float>(N - 1));
  CV = Mean != 0.0 ? 100.0 * SD / std::fabs(Mean) : NaN;
}

std::vector<Float> UsedResponses(const std::vector<TWellValue>& Wells)
{
  std::vector<Float> R;
  for (const TWellValue& W : Wells)
    if (W.Used)
      R.push_back(W.Response);
  return R;
}

// Two-sided 95 % quantile of Student's t with Df degrees of freedom, from
// the F distribution (t^2 is F with 1 and Df): bisection of P(F > t^2) = 0.05.
Float TQuantile95(int Df)
{
  if (Df < 1)
    return NaN;
  Float Lo = 0.0, Hi = 1000.0;
  for (int I = 0; I < 200 && Hi - Lo > 1e-13 * Hi; ++I) {
    const Float T = 0.5 * (Lo + Hi);
    if (FDistributionTail(1, Df, T * T) > 0.05)
      Lo = T;
    else
      Hi = T;
  }
  return 0.5 * (Lo + Hi);
}

// What the curve and the standards give for reading concentrations.
struct TCurveContext {
  const TCurve* Curve = nullptr;
  Float Lowest = NaN, Highest = NaN;    // non-zero standard concentrations
  Float ResponseAtLowest = NaN;          // on the curve
  bool Increasing = true;
  Float Lloq = NaN, Uloq = NaN;
};

struct TReading {
  bool Found = false;
  Float X = NaN;
  TResultStatus Status = TResultStatus::Ok;  // BelowCurve, AboveCurve or Ambiguous when not plain
};

// The concentration of a response through the curve's inversion. Of
// several roots (a polynomial) the one within the standards' range is taken;
// more than one there is ambiguous; none there, the nearest.
TReading ReadConcentration(Float Response, const TCurveContext& Ctx)
{
  TReading R;
  std::vector<Float> Roots;
  if (Ctx.Curve->Concentrations(Response, Roots))
    Roots.erase(std::remove_if(Roots.begin(), Roots.end(), [](Float X) { return !std::isfinite(X); }), Roots.end());
  else
    Roots.clear();
  if (Roots.empty()) {
    // No root: the response lies beyond the asymptote at one end.
    const bool BeyondLow = Ctx.Increasing ? Response < Ctx.ResponseAtLowest : Response > Ctx.ResponseAtLowest;
    R.Status = BeyondLow ? TResultStatus::BelowCurve : TResultStatus::AboveCurve;
    return R;
  }
  R.Found = true;
  if (Roots.size() == 1) {
    R.X = Roots[0];
    return R;
  }
  std::vector<Float> Inside;
  for (Float X : Roots)
    if (X >= Ctx.Lowest * (1 - 1e-9) && X <= Ctx.Highest * (1 + 1e-9))
      Inside.push_back(X);
  if (Inside.size() > 1) {
    R.X = Inside[0];
    R.Status = TResultStatus::Ambiguous;
    return R;
  }
  if (Inside.size() == 1) {
    R.X = Inside[0];
    return R;
  }
  const auto Distance = [&](Float X) { return X < Ctx.Lowest ? Ctx.Lowest - X : X - Ctx.Highest; };
  R.X = *std::min_element(Roots.begin(), Roots.end(), [&](Float A, Float B) { return Distance(A) < Distance(B); });
  return R;
}

// The CV % of the used wells' concentrations times Factor (a sample's
// dilution). NaN when fewer than two wells are used, and when a used well
// has no concentration: Note then names the wells (empty otherwise).
void ConcentrationCV(const std::vector<TWellValue>& Wells, Float Factor, Float& CV, std::string& Note)
{
  std::vector<Float> C;
  std::vector<std::string> Missing;
  for (const TWellValue& W : Wells)
    if (W.Used) {
      if (std::isfinite(W.Concentration))
        C.push_back(W.Concentration * Factor);
      else
        Missing.push_back(W.Well);
    }
  CV = NaN;
  Note.clear();
  if (!Missing.empty()) {
    if (C.size() + Missing.size() < 2)
      return;
    std::string Names;
    for (const std::string& W : Missing)
      Names += (Names.empty() ? "" : ", ") + W;
    Note = Missing.size() == 1
               ? Fill(Tr("Assay", "concentration CV not computed: %1 has no concentration (the response lies beyond "
                                  "the curve)"),
                      {Names})
               : Fill(Tr("Assay", "concentration CV not computed: %1 have no concentration (the response lies "
                                  "beyond the curve)"),
                      {Names});
    return;
  }
  Float Mean, SD;
  Describe(C, Mean, SD, CV);
}

Float DilutionOf(const TStandardLevel&) { return 1.0; }
Float DilutionOf(const TSampleResult& S) { return S.Dilution; }

// A group of replicate wells (a standard level, a sample, a control): each
// used well's own concentration, then the replicates and the statistics of
// their responses and concentrations. CvNote: why the concentration CV
// cannot be computed.
template <class TGroup>
void ReadWells(TGroup& S, const TCurveContext& Ctx, std::string& CvNote)
{
  for (TWellValue& W : S.Wells)
    if (W.Used) {
      const TReading Rd = ReadConcentration(W.Response, Ctx);
      W.Concentration = Rd.Found ? Rd.X : NaN;
    }
  const std::vector<Float> R = UsedResponses(S.Wells);
  S.Replicates = static_cast<int>(R.size());
  Describe(R, S.Mean, S.SD, S.CV);
  ConcentrationCV(S.Wells, DilutionOf(S), S.ConcCV, CvNote);
}

// Standard error of a concentration read from the mean of Replicates
// responses, by the delta method in the fit's own (transformed) scale:
// var x = (g' V g + s^2 v(f(x)) / m) / f'(x)^2, g the curve's gradient in
// its parameters, v the weights' variance function. Gives the 95 % interval in concentration units (the inverse X
// transformation applied to both ends) and the CV % of the concentration.
bool DeltaInterval(const TCurve& Curve, Float Concentration, int Replicates, Float T, Float& Low, Float& High,
                   Float& CV)
{
  const TCurveState& W = Curve.State();
  if (!W.FitHasStatistics || Replicates < 1 || !std::isfinite(T) || !std::isfinite(Concentration))
    return false;
  const int XIndex = Curve.Options().Scale.XTransform;
  Float Xt = Concentration;
  if (!ApplyTransform(Xt, XIndex))
    return false;

  // The slope of the curve at the concentration.
  Float Slope = 0.0;
  if (!Curve.Slope(Xt, Slope) || !(std::fabs(Slope) > 0.0))
    return false;

  // The gradient in the fitted parameters.
  std::vector<Float> G;
  if (!Curve.ParameterGradient(Xt, G))
    return false;
  const int Lo = W.FitParamLow, Hi = W.FitParamHigh;
  Float Q = 0.0;
  for (int I = Lo; I <= Hi; ++I)
    for (int J = Lo; J <= Hi; ++J)
      Q += G[static_cast<std::size_t>(I)] * W.FitCovariance[I][J] * G[static_cast<std::size_t>(J)];
  // The variance of the mean response: s^2 v(f(x)) / m, v the weights'
  // variance function (1 unweighted).
  Float V = 1.0;
  if (!Curve.VarianceFactor(Xt, V))
    return false;
  const Float Variance = (Q + W.FitStats.ResidualVariance * V / Replicates) / (Slope * Slope);
  if (!(Variance >= 0.0) || !std::isfinite(Variance))
    return false;
  const Float SE = std::sqrt(Variance);

  // 95 % ends and the CV in concentration units.
  Float A = Xt - T * SE, B = Xt + T * SE;
  if (!UndoTransform(A, XIndex) || !UndoTransform(B, XIndex))
    return false;
  Low = std::min(A, B);
  High = std::max(A, B);
  const Float H = TCurve::DifferenceStep * std::max(std::fabs(Xt), 1e-3);
  Float Cp = Xt + H, Cm = Xt - H;
  if (!UndoTransform(Cp, XIndex) || !UndoTransform(Cm, XIndex))
    return false;
  CV = 100.0 * SE * std::fabs((Cp - Cm) / (2.0 * H)) / std::fabs(Concentration);
  return true;
}

// The 95 % interval by inversion: the concentrations x whose response on the
// curve lies within t sqrt(s^2 v(f(x)) / m + g(x)' V g(x)) of the mean
// response of the m wells, in the fit's scale (v the weights' variance
// function, g the curve's gradient in its parameters, V their covariance) — the true concentrations the mean response is
// consistent with. From the estimate the search steps outwards on log10 x,
// doubling its step, until a concentration lies outside, then bisects to
// the end; it searches a decade beyond the standards' range (and half a
// decade beyond the estimate). A side still inside at the end of the search
// is open, unless the curve at zero concentration is inside too: the lower
// end is then 0. Needs positive standards and a positive estimate.
struct TInterval {
  Float Low = NaN, High = NaN;
  bool LowOpen = false, HighOpen = false;
};

bool InversionInterval(const TCurve& Curve, Float MeanResponse, Float Estimate, int Replicates, Float T,
                       const TCurveContext& Ctx, TInterval& Interval)
{
  const TCurveState& W = Curve.State();
  const TCurveScale& Scale = Curve.Options().Scale;
  if (!W.FitHasStatistics || Replicates < 1 || !std::isfinite(T) || !(Estimate > 0.0) || !(Ctx.Lowest > 0.0) ||
      !std::isfinite(Ctx.Highest))
    return false;
  Float Y0 = MeanResponse - Scale.Background;
  if (!std::isfinite(Y0) || !ApplyTransform(Y0, Scale.YTransform))
    return false;
  const Float S2 = W.FitStats.ResidualVariance / Replicates;
  const int Lo = W.FitParamLow, Hi = W.FitParamHigh;
  // How far the curve at 10^U lies outside the band around the mean
  // response: negative inside. False where the curve cannot be evaluated.
  std::vector<Float> G;  // the gradient, its storage reused by every evaluation
  const auto ExcessAt = [&](Float X, Float& E) {
    Float F = 0.0, V = 1.0;
    if (!ApplyTransform(X, Scale.XTransform) || !Curve.Evaluate(X, F) || !std::isfinite(F) ||
        !Curve.ParameterGradient(X, G) || !Curve.VarianceFactor(X, V))
      return false;
    Float Q = 0.0;
    for (int I = Lo; I <= Hi; ++I)
      for (int J = Lo; J <= Hi; ++J)
        Q += G[static_cast<std::size_t>(I)] * W.FitCovariance[I][J] * G[static_cast<std::size_t>(J)];
    const Float Variance = S2 * V + Q;
    if (!(Variance >= 0.0) || !std::isfinite(Variance))
      return false;
    E = std::fabs(Y0 - F) - T * std::sqrt(Variance);
    return std::isfinite(E);
  };
  const auto Excess = [&](Float U, Float& E) { return ExcessAt(std::pow(10.0, U), E); };
  const Float U0 = std::log10(Estimate);
  Float E0 = 0.0;
  if (!Excess(U0, E0) || !(E0 < 0.0))
    return false;
  const Float Bottom = std::min(std::log10(Ctx.Lowest) - 1.0, U0 - 0.5);
  const Float Top = std::max(std::log10(Ctx.Highest) + 1.0, U0 + 0.5);
  // One side: Direction -1 towards Bottom, +1 towards Top. Returns the end
  // and whether it is open.
  const auto Side = [&](Float Direction, Float Limit, Float& End, bool& Open) {
    Float Inside = U0, Step = 1e-3;
    for (;;) {
      Float U = Inside + Direction * Step;
      const bool Last = Direction * (U - Limit) >= 0.0;
      if (Last)
        U = Limit;
      Float E = 0.0;
      if (!Excess(U, E)) {
        // The curve ends here: the interval reaches as far as it could be followed.
        End = Inside;
        Open = true;
        return;
      }
      if (E > 0.0) {
        // Bisection between the last concentration inside and this one outside.
        Float Outside = U;
        for (int I = 0; I < 200 && std::fabs(Outside - Inside) > 1e-13; ++I) {
          const Float Mid = 0.5 * (Inside + Outside);
          Float Em = 0.0;
          if (Excess(Mid, Em) && Em <= 0.0)
            Inside = Mid;
          else
            Outside = Mid;
        }
        End = 0.5 * (Inside + Outside);
        Open = false;
        return;
      }
      Inside = U;
      if (Last) {
        End = Limit;
        Open = true;
        return;
      }
      Step *= 2.0;
    }
  };
  Float ULow = 0.0, UHigh = 0.0;
  Side(-1.0, Bottom, ULow, Interval.LowOpen);
  Side(+1.0, Top, UHigh, Interval.HighOpen);
  Interval.Low = std::pow(10.0, ULow);
  Interval.High = std::pow(10.0, UHigh);
  // Still inside a decade below the standards: where the curve holds a
  // response for no concentration at all (its bottom, the blank) that is
  // consistent too, every concentration down to zero is, and zero is the end.
  Float AtZero = 0.0;
  if (Interval.LowOpen && ExcessAt(0.0, AtZero) && AtZero <= 0.0) {
    Interval.Low = 0.0;
    Interval.LowOpen = false;
  }
  return true;
}

void AddHealth(TAssayResults& R, const std::string& Code, const std::string& Text)
{
  R.Health.push_back({Code, Text});
}

// Texts a person reads never show "nan" or "inf".
std::string Short(Float V)
{
  return std::isfinite(V) ? SignificantNumberText(V, 4) : Tr("Assay", "(cannot be computed)");
}

// Flags a result's concentration against the range, the limit of
// detection and its CV, and picks the one status a table shows: the first of
// invalid, below LoD, below/above curve (no number at all), ambiguous, below
// LLOQ/above ULOQ, CV high, ok.
void SetStatus(TSampleResult& S, const TReading& Reading, const TCurveContext& Ctx, const TAcceptanceRules& Rules,
               bool BelowLod)
{
  S.Flags.clear();
  if (S.Replicates == 0) {
    S.Flags.push_back(TResultStatus::Invalid);
  } else {
    if (BelowLod)
      S.Flags.push_back(TResultStatus::BelowLod);
    if (!Reading.Found || Reading.Status == TResultStatus::Ambiguous)
      S.Flags.push_back(Reading.Status);
    if (Reading.Found) {
      // A concentration at or below zero is below any limit of
      // quantification, also when no standard level passed to set one.
      if (S.Concentration <= 0.0 || (std::isfinite(Ctx.Lloq) && S.Concentration < Ctx.Lloq * (1 - 1e-12)))
        S.Flags.push_back(TResultStatus::BelowLloq);
      if (std::isfinite(Ctx.Uloq) && S.Concentration > Ctx.Uloq * (1 + 1e-12))
        S.Flags.push_back(TResultStatus::AboveUloq);
    }
    const Float Cv = Rules.CvOfConcentrations ? S.ConcCV : S.CV;
    if (Rules.SampleMaxCV > 0.0 && std::isfinite(Cv) && !WithinLimit(Cv, Rules.SampleMaxCV))
      S.Flags.push_back(TResultStatus::CvHigh);
  }
  // A response that cannot be told from a blank says so first, also where
  // it lies beyond the curve's asymptote on the blank's side.
  static const TResultStatus Order[] = {TResultStatus::Invalid,   TResultStatus::BelowLod,   TResultStatus::BelowCurve,
                                        TResultStatus::AboveCurve, TResultStatus::Ambiguous, TResultStatus::BelowLloq,
                                        TResultStatus::AboveUloq, TResultStatus::CvHigh};
  S.Status = TResultStatus::Ok;
  for (TResultStatus St : Order)
    if (std::find(S.Flags.begin(), S.Flags.end(), St) != S.Flags.end()) {
      S.Status = St;
      break;
    }
}

// Statuses whose concentration is reportable, and so has an interval.
bool HasInterval(TResultStatus S)
{
  return S == TResultStatus::Ok || S == TResultStatus::CvHigh || S == TResultStatus::Ambiguous ||
         S == TResultStatus::OutOfLimits;
}

struct TGroupKey {
  std::string Name;
  Float Dilution;
  bool operator<(const TGroupKey& O) const { return Name != O.Name ? Name < O.Name : Dilution < O.Dilution; }
};

TWellValue WellValue(const TPlate& Plate, const TLayout& Layout, int R, int C)
{
  TWellValue V;
  const TWell& W = Plate.At(R, C);
  const TWellLayout& L = Layout.At(R, C);
  V.Well = WellName(R, C);
  V.Text = W.Text;
  V.Concentration = NaN;
  V.Response = W.HasValue ? W.Value : NaN;
  V.Used = W.HasValue && !L.Excluded;
  V.Excluded = L.Excluded;
  if (L.Excluded)
    V.Note = Fill(Tr("Assay", "excluded: %1"), {L.Reason.empty() ? Tr("Assay", "no reason given") : L.Reason});
  else if (!W.HasValue)
    V.Note = W.Text.empty() ? Tr("Assay", "no value") : Fill(Tr("Assay", "invalid: \"%1\""), {W.Text});
  return V;
}

// A group's mean and SD must be finite numbers: responses near the end of
// the double range (1e308) overflow the sum, and a subtraction of an
// infinite blank mean would silently subtract nothing.
bool FiniteStatistics(const std::vector<TWellValue>& Wells, const std::string& What, std::string& Error)
{
  const std::vector<Float> R = UsedResponses(Wells);
  Float Mean, SD, CV;
  Describe(R, Mean, SD, CV);
  if (R.empty() || (std::isfinite(Mean) && (R.size() < 2 || std::isfinite(SD))))
    return true;
  Error = std::isfinite(Mean)
              ? Fill(Tr("Assay", "%1 (%2): the standard deviation of the responses cannot be computed, it lies "
                                 "beyond the range of double-precision numbers (about 1.8e308); check the values "
                                 "read."),
                     {What, WellListText(Wells)})
              : Fill(Tr("Assay", "%1 (%2): the mean of the responses cannot be computed, it lies beyond the range of "
                                 "double-precision numbers (about 1.8e308); check the values read."),
                     {What, WellListText(Wells)});
  return false;
}

// One note for each sample ID that stands in a single well while most
// samples are in replicate, and for IDs that differ only in letter case:
// both are typing errors more often than not.
void SingleWellNotes(const std::vector<TGroupKey>& Order, const std::map<TGroupKey, TSampleResult>& Samples,
                     std::vector<std::string>& Notes)
{
  int Replicated = 0;
  for (const TGroupKey& K : Order)
    Replicated += Samples.at(K).Wells.size() >= 2;
  std::map<std::string, std::vector<std::string>> ByUpper;
  for (const TGroupKey& K : Order) {
    std::string U = K.Name;
    for (char& C : U)
      C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    std::vector<std::string>& Ids = ByUpper[U];
    if (std::find(Ids.begin(), Ids.end(), K.Name) == Ids.end())
      Ids.push_back(K.Name);
  }
  for (const TGroupKey& K : Order) {
    const TSampleResult& S = Samples.at(K);
    std::string U = K.Name;
    for (char& C : U)
      C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    std::string Like;
    for (const std::string& Id : ByUpper[U])
      if (Id != K.Name)
        Like += (Like.empty() ? "" : ", ") + ("\"" + Id + "\"");
    const bool Single = S.Wells.size() == 1 && 2 * Replicated > static_cast<int>(Order.size());
    if (!Single && Like.empty())
      continue;
    if (Single && !Like.empty())
      Notes.push_back(Fill(Tr("Assay", "Sample \"%1\" stands in a single well (%2) while the other samples are in "
                                       "replicate; it differs only in letter case from %3: a typing error in the "
                                       "layout?"),
                           {K.Name, S.Wells.front().Well, Like}));
    else if (Single)
      Notes.push_back(Fill(Tr("Assay", "Sample \"%1\" stands in a single well (%2) while the other samples are in "
                                       "replicate: a typing error in the layout?"),
                           {K.Name, S.Wells.front().Well}));
    else
      Notes.push_back(Fill(Tr("Assay", "Sample \"%1\" differs only in letter case from %2: a typing error in the "
                                       "layout?"),
                           {K.Name, Like}));
  }
}

}  // namespace

bool ParseFixedSettings(const std::string& Text, std::vector<TFixedSetting>& Fixed, std::string& Error)
{
  const auto Trim = [](std::string T) {
    const auto First = T.find_first_not_of(" \t"), Last = T.find_last_not_of(" \t");
    return First == std::string::npos ? std::string() : T.substr(First, Last - First + 1);
  };
  Fixed.clear();
  if (Trim(Text).empty())
    return true;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t End = std::min(Text.find(',', Start), Text.size());
    const std::string Item = Trim(Text.substr(Start, End - Start));
    const std::size_t Eq = Item.find('=');
    const std::string Name = Trim(Item.substr(0, Eq));
    const std::string Value = Eq == std::string::npos ? "" : Trim(Item.substr(Eq + 1));
    char* Stop = nullptr;
    const Float V = Value.empty() ? NaN : std::strtod(Value.c_str(), &Stop);
    if (Name.empty() || Value.empty() || Stop != Value.c_str() + Value.size() || !std::isfinite(V)) {
      Error = Fill(Tr("Assay", "fixed parameters: \"%1\" is not NAME=VALUE with a number, for example bottom=0."),
                   {Item});
      return false;
    }
    for (const TFixedSetting& F : Fixed)
      if (F.Name == Name) {
        Error = Fill(Tr("Assay", "fixed parameters: %1 is given twice."), {Name});
        return false;
      }
    Fixed.push_back({Name, V});
    if (End == Text.size())
      return true;
    Start = End + 1;
  }
}

std::string FixedSettingsText(const std::vector<TFixedSetting>& Fixed)
{
  std::string T;
  for (const TFixedSetting& F : Fixed)
    T += (T.empty() ? "" : ", ") + F.Name + "=" + RecordNumberText(F.Value);
  return T;
}

const char* const TransformNames[6] = {"none", "log2", "log10", "square", "sqrt", "exp"};

// The model list's English names, marked for the translation tools: the
// results keep the name as a machine word, the texts show its translation.
static const char* const ModelNames[] = {
    QT_TRANSLATE_NOOP("Assay", "Linear regression"),
    QT_TRANSLATE_NOOP("Assay", "Quadratic curve regression"),
    QT_TRANSLATE_NOOP("Assay", "Cubic curve regression"),
    QT_TRANSLATE_NOOP("Assay", "Logit-log Linear regression"),
    QT_TRANSLATE_NOOP("Assay", "Logistic Curve fitting1"),
    QT_TRANSLATE_NOOP("Assay", "Logistic Curve fitting 2 (Four parameters)"),
    QT_TRANSLATE_NOOP("Assay", "Logistic Curve fitting 3 (Five parameters)"),
    QT_TRANSLATE_NOOP("Assay", "Hill Curve fitting"),
    QT_TRANSLATE_NOOP("Assay", "Exponential curve fitting"),
    QT_TRANSLATE_NOOP("Assay", "Cubic Spline Interpolation"),
};

std::string ModelCodeText(const std::string& Code)
{
  static const char* const Codes[] = {
      QT_TRANSLATE_NOOP("Assay", "linear"),   QT_TRANSLATE_NOOP("Assay", "quadratic"),
      QT_TRANSLATE_NOOP("Assay", "cubic"),    QT_TRANSLATE_NOOP("Assay", "logit-log"),
      QT_TRANSLATE_NOOP("Assay", "logistic"), QT_TRANSLATE_NOOP("Assay", "4pl"),
      QT_TRANSLATE_NOOP("Assay", "5pl"),      QT_TRANSLATE_NOOP("Assay", "hill"),
      QT_TRANSLATE_NOOP("Assay", "exponential"), QT_TRANSLATE_NOOP("Assay", "spline"),
  };
  for (const char* C : Codes)
    if (Code == C)
      return Tr("Assay", C);
  return Code;
}

std::string WeightingCodeText(const std::string& Code)
{
  if (Code == "none")
    return Tr("Assay", "none");
  if (Code.rfind("power:", 0) == 0)
    return Fill(Tr("Assay", "power:%1"), {Code.substr(6)});
  return Code;
}

std::string ModelText(const std::string& Model)
{
  for (const char* Name : ModelNames)
    if (Model == Name)
      return Tr("Assay", Name);
  return Model;
}

int TransformIndexOf(const std::string& Name)
{
  for (int I = 0; I < 6; ++I)
    if (Name == TransformNames[I])
      return I;
  return -1;
}

std::string StatusName(TResultStatus Status)
{
  switch (Status) {
  case TResultStatus::Ok: return "ok";
  case TResultStatus::BelowLloq: return "below_lloq";
  case TResultStatus::AboveUloq: return "above_uloq";
  case TResultStatus::BelowCurve: return "below_curve";
  case TResultStatus::AboveCurve: return "above_curve";
  case TResultStatus::Ambiguous: return "ambiguous";
  case TResultStatus::CvHigh: return "cv_high";
  case TResultStatus::Invalid: return "invalid";
  case TResultStatus::BelowLod: return "below_lod";
  case TResultStatus::OutOfLimits: return "out_of_limits";
  }
  return "invalid";
}

std::string PolicyName(TOutOfRangePolicy Policy)
{
  switch (Policy) {
  case TOutOfRangePolicy::Text: return "text";
  case TOutOfRangePolicy::Empty: return "empty";
  default: return "value";
  }
}

std::string IntervalMethodName(TIntervalMethod Method)
{
  return Method == TIntervalMethod::Wald ? "wald" : "inversion";
}

std::string IntervalMethodText(TIntervalMethod Method)
{
  return Method == TIntervalMethod::Wald
             ? Tr("Assay", "95 % intervals by the delta method (symmetric in the curve's scale).")
             : Tr("Assay", "95 % intervals by inversion of the curve's prediction band (asymmetric; \"<x\" or \">x\" "
                           "where the curve cannot bound an end).");
}

bool ParseIntervalMethod(const std::string& Name, TIntervalMethod& Method)
{
  for (TIntervalMethod M : {TIntervalMethod::Inversion, TIntervalMethod::Wald})
    if (Name == IntervalMethodName(M)) {
      Method = M;
      return true;
    }
  return false;
}

std::string LodMethodName(TLodMethod Method) { return Method == TLodMethod::ThreeSD ? "3sd" : "ep17"; }

bool ParseLodMethod(const std::string& Name, TLodMethod& Method)
{
  for (TLodMethod M : {TLodMethod::Ep17, TLodMethod::ThreeSD})
    if (Name == LodMethodName(M)) {
      Method = M;
      return true;
    }
  return false;
}

bool ParsePolicy(const std::string& Name, TOutOfRangePolicy& Policy)
{
  for (TOutOfRangePolicy P : {TOutOfRangePolicy::Value, TOutOfRangePolicy::Text, TOutOfRangePolicy::Empty})
    if (Name == PolicyName(P)) {
      Policy = P;
      return true;
    }
  return false;
}

namespace {

// Points of the fitted curve from a little below the lowest to a little above
// the highest non-zero standard, for plots; a point the curve cannot give is
// left out. 241 points keep a 5PL's bend smooth at print resolution.
void SampleCurve(const TCurve& Curve, Float Lowest, Float Highest, std::vector<std::pair<Float, Float>>& Samples)
{
  Samples.clear();
  if (!std::isfinite(Lowest) || !std::isfinite(Highest) || !(Highest > Lowest))
    return;
  constexpr int Count = 241;
  const Float LogLo = std::log10(Lowest) - 0.15, LogHi = std::log10(Highest) + 0.15;
  for (int I = 0; I < Count; ++I) {
    const Float X = std::pow(10.0, LogLo + (LogHi - LogLo) * I / (Count - 1));
    Float Y = 0.0;
    if (Curve.Response(X, Y) && std::isfinite(Y))
      Samples.emplace_back(X, Y);
  }
}

// The plate's wells in their groups, as the inputs define them.
struct TPlateGroups {
  TPlate Plate;
  TLayout Layout;
  TStandardsTable Table;
  std::map<int, TStandardLevel> Levels;
  std::vector<TGroupKey> SampleOrder, ControlOrder;
  std::map<TGroupKey, TSampleResult> Samples, Controls;
};

// The standards as the curve's points: one per used well (or one per level
// mean), in level order; a level whose concentration has no place on the
// transformed X axis is left out. Wells names what stands behind each point.
struct TStandardPoints {
  std::vector<TCurvePoint> Points;
  std::vector<std::string> Wells;
  int Unplaceable = 0;  // levels left out
  int NegativeX = 0;    // points with a negative X after the transformation
};

// 1. The inputs: plate, layout, exclusions and the standards' levels.
bool ReadInputs(const TAssayInput& Input, TPlateGroups& G, TAssayResults& Results, std::string& Error)
{
  TPlate& Plate = G.Plate;
  TLayout& Layout = G.Layout;
  TStandardsTable& Table = G.Table;
  TReadOutcome O = ReadPlate(Input.PlateText, Plate);
  Results.Notes.insert(Results.Notes.end(), O.Notes.begin(), O.Notes.end());
  if (!O.Ok) {
    Error = O.Error;
    return false;
  }
  Results.PlateRows = Plate.Rows;
  Results.PlateColumns = Plate.Columns;
  O = ReadLayout(Input.LayoutText, Layout, Plate.Rows, Plate.Columns);
  if (!O.Ok) {
    Error = O.Error;
    return false;
  }
  Results.Notes.insert(Results.Notes.end(), O.Notes.begin(), O.Notes.end());
  // A layout of another shape would put roles on the wrong wells.
  if (!FitLayoutToPlate(Layout, Plate.Rows, Plate.Columns, Error))
    return false;
  for (const TExclusion& E : Input.Exclusions)
    if (!ExcludeWell(Layout, E.Well, E.Reason, Error))
      return false;
  int HighestLevel = 0;
  for (const TWellLayout& W : Layout.Wells)
    if (W.Role == TWellRole::Standard)
      HighestLevel = std::max(HighestLevel, W.Level);
  if (HighestLevel == 0) {
    Error = Tr("Assay", "layout: no standard wells (S1, S2, ...) were found.");
    return false;
  }
  // The levels from a table, or from a top concentration and a step; a
  // table given beside them then names the controls' nominal values.
  const bool Serial = Input.Top > 0.0 || Input.StandardsText.empty();
  if (!Input.StandardsText.empty()) {
    O = ReadStandardsTable(Input.StandardsText, Table);
    Results.Notes.insert(Results.Notes.end(), O.Notes.begin(), O.Notes.end());
    if (!O.Ok) {
      Error = O.Error;
      return false;
    }
  }
  if (Serial) {
    if (!Input.StandardsText.empty() && !Table.Levels.empty()) {
      Error = Fill(Tr("Assay", "standards: the levels are given twice, by the top concentration and step and by the "
                               "table (S%1); with a top and a step the table holds only the controls' nominal values "
                               "(C:<name>)."),
                   {std::to_string(Table.Levels.begin()->first)});
      return false;
    }
    O = SerialDilution(Input.Top, Input.Step, HighestLevel, Table);
    if (!O.Ok) {
      Error = O.Error;
      return false;
    }
  }
  return true;
}

// 2. Wells grouped by role, in the order of their first well, column by
//    column as plates are usually filled; the wells that give no response,
//    for the record; every group's statistics checked for range.
bool GroupWells(TPlateGroups& G, TAssayResults& Results, std::string& Error)
{
  const TPlate& Plate = G.Plate;
  const TLayout& Layout = G.Layout;
  for (int C = 0; C < Plate.Columns; ++C)
    for (int R = 0; R < Plate.Rows; ++R) {
      const TWellLayout& L = Layout.At(R, C);
      const TWellValue V = WellValue(Plate, Layout, R, C);
      switch (L.Role) {
      case TWellRole::Standard: {
        if (!G.Table.Levels.count(L.Level)) {
          Error = Fill(Tr("Assay", "standards table: level S%1 of well %2 has no concentration."),
                       {std::to_string(L.Level), V.Well});
          return false;
        }
        TStandardLevel& S = G.Levels[L.Level];
        S.Name = L.Name;
        S.Level = L.Level;
        S.Nominal = G.Table.Levels.at(L.Level);
        S.Wells.push_back(V);
        break;
      }
      case TWellRole::Blank: Results.Blanks.Wells.push_back(V); break;
      case TWellRole::Sample:
      case TWellRole::Control: {
        const bool Control = L.Role == TWellRole::Control;
        const TGroupKey Key{L.Name, L.Dilution};
        auto& Map = Control ? G.Controls : G.Samples;
        auto& Order = Control ? G.ControlOrder : G.SampleOrder;
        if (!Map.count(Key)) {
          Order.push_back(Key);
          TSampleResult& S = Map[Key];
          S.Control = Control;
          S.Id = L.Name;
          S.Dilution = L.Dilution;
          S.Nominal = NaN;
          if (Control && G.Table.Controls.count(L.Name))
            S.Nominal = G.Table.Controls.at(L.Name);
        }
        Map[Key].Wells.push_back(V);
        break;
      }
      default: break;
      }
    }

  for (int R = 0; R < Plate.Rows; ++R)
    for (int C = 0; C < Plate.Columns; ++C) {
      const TWellLayout& L = Layout.At(R, C);
      if (L.Role == TWellRole::Unused)
        continue;
      const TWellValue V = WellValue(Plate, Layout, R, C);
      if (V.Used)
        continue;
      TUnusedWell U;
      U.Well = V.Well;
      U.Group = L.Role == TWellRole::Control ? "C:" + L.Name : L.Name;
      U.Text = V.Text;
      U.ByHand = L.Excluded;
      U.Reason = L.Excluded ? (L.Reason.empty() ? Tr("Assay", "no reason given") : L.Reason)
                 : V.Text.empty() ? Tr("Assay", "no value")
                                  : Fill(Tr("Assay", "the reader wrote \"%1\""), {V.Text});
      Results.UnusedWells.push_back(U);
    }
  SingleWellNotes(G.SampleOrder, G.Samples, Results.Notes);
  for (const auto& [K, S] : G.Levels)
    if (!FiniteStatistics(S.Wells, Fill(Tr("Assay", "standard %1"), {S.Name}), Error))
      return false;
  for (const auto* Map : {&G.Samples, &G.Controls})
    for (const auto& [K, S] : *Map)
      if (!FiniteStatistics(S.Wells,
                            S.Control ? Fill(Tr("Assay", "control %1"), {S.Id})
                                      : Fill(Tr("Assay", "sample %1"), {S.Id}),
                            Error))
        return false;
  return FiniteStatistics(Results.Blanks.Wells, Tr("Assay", "blanks"), Error);
}

// The standards' points for the curve.
TStandardPoints StandardPoints(const std::map<int, TStandardLevel>& Levels, const TAssayOptions& Options)
{
  TStandardPoints P;
  const auto Add = [&](Float X, Float Y, const std::string& Wells) {
    P.Points.push_back({X, Y});
    P.Wells.push_back(Wells);
  };
  for (const auto& [K, S] : Levels) {
    Float Xt = S.Nominal;
    // A zero standard has no place on a logarithmic X axis: it is left out
    // of the fit, and the health notes say so.
    if (!ApplyTransform(Xt, Options.XTransform)) {
      ++P.Unplaceable;
      continue;
    }
    const std::vector<Float> R = UsedResponses(S.Wells);
    if (Options.StandardsAsMeans) {
      if (R.empty())
        continue;
      std::string Names;
      for (const TWellValue& W : S.Wells)
        Names += (Names.empty() ? "" : " ") + W.Well;
      Float M, Sd, Cv;
      Describe(R, M, Sd, Cv);
      Add(S.Nominal, M, Fill(Tr("Assay", "standard %1 (%2)"), {S.Name, Names}));
      P.NegativeX += Xt < 0.0;
    } else {
      for (const TWellValue& W : S.Wells)
        if (W.Used) {
          Add(S.Nominal, W.Response, Fill(Tr("Assay", "well %1"), {W.Well}));
          P.NegativeX += Xt < 0.0;
        }
    }
  }
  return P;
}

// What a fit's warning says, for the results.
std::string WarningText(TCurveWarning Warning)
{
  switch (Warning) {
  case TCurveWarning::NoZeroStandard:
    return Tr("Assay", "Logit-log needs one or more standards at concentration 0, where the response is highest.");
  case TCurveWarning::ZeroResponseIsZero:
    return Tr("Assay", "The response of the standards at concentration 0 must not be 0 for logit-log.");
  case TCurveWarning::NotConverged:
    return Tr("Assay", "The fit did not converge to the set tolerance.");
  case TCurveWarning::WeightsNotSettled:
    return Tr("Assay", "The weights did not settle within 50 rounds of reweighting; the curve is the last round's.");
  }
  return "";
}

// Why the standards gave no curve, naming the well behind a point.
std::string FitError(const TCurveFit& Fit, const TStandardPoints& P, const TAssayOptions& Options,
                     const std::string& Model)
{
  const std::string Well = Fit.ErrorPoint >= 0 && Fit.ErrorPoint < static_cast<int>(P.Wells.size())
                               ? P.Wells[static_cast<std::size_t>(Fit.ErrorPoint)]
                               : Tr("Assay", "a standard");
  switch (Fit.Error) {
  case TCurveError::TooFewPoints:
    return Tr("Assay", "standards: at least two standards with a response are needed to fit a curve.");
  case TCurveError::XTransform:
    return Fill(Tr("Assay", "standards: the X (concentration) transformation cannot be applied to the standard in "
                            "%1."),
                {Well});
  case TCurveError::YTransform:
    return Options.BlankSubtract
               ? Fill(Tr("Assay", "standards: the Y (response) transformation cannot be applied to the standard in "
                                  "%1 (after the blank subtraction)."),
                      {Well})
               : Fill(Tr("Assay", "standards: the Y (response) transformation cannot be applied to the standard in "
                                  "%1."),
                      {Well});
  case TCurveError::OutOfMemory:
    return Fill(Tr("Assay", "curve: there is not enough memory to fit %1."), {ModelText(Model)});
  case TCurveError::NoSuchModel:
    return Tr("Assay", "the model list has entries 0 to 9 only.");
  case TCurveError::NotWeightable:
    return Fill(Tr("Assay", "curve: weights and fixed parameters apply to the fitted models, not to the %1."),
                {ModelText(Model)});
  case TCurveError::WeightUndefined:
    return Fill(Tr("Assay", "weighting %1: the standard in %2 has concentration 0, where 1/x and 1/x2 have no "
                            "weight; exclude the zero standard or weight by the response (1/y, 1/y2)."),
                {WeightsText(Options.Weights), Well});
  case TCurveError::NoSuchParameter:
    return Fill(Tr("Assay", "fixed parameters (%1): every parameter cannot be held, and each at most once."),
                {FixedSettingsText(Options.Fixed)});
  default:
    return Fill(Tr("Assay", "curve: an arithmetic error occurred while fitting %1; the standards may not suit this "
                            "model."),
                {ModelText(Model)});
  }
}

// 6. The curve's numbers: parameters with their errors and intervals, the
//    degrees of freedom, the residual SD and both R².
void CurveNumbers(const TCurve& Fit, const TModelEntry& Entry, TCurveResult& Curve)
{
  const TCurveState& Wb = Fit.State();
  Curve.FitStatus = Wb.FitStatus;
  Curve.Converged = Fit.Converged();
  Curve.HasStatistics = Wb.FitHasStatistics;
  const int P = Wb.FitHasStatistics ? FreeParameterCount(Wb) : 0;
  Curve.DegreesOfFreedom = Wb.FitHasStatistics ? Wb.PointCount - P : 0;
  Curve.TQuantile = TQuantile95(Curve.DegreesOfFreedom);
  Curve.ResidualSD = Wb.FitHasStatistics ? std::sqrt(Wb.FitStats.ResidualVariance) : NaN;
  // A fit with a covariance says which parameters it fitted; the
  // workbench's own methods have all of theirs.
  const int Low = Entry.HasCovariance ? Wb.FitParamLow : 0;
  const int High = Entry.HasCovariance ? Wb.FitParamHigh : Entry.ParameterCount - 1;
  for (int K = Low; K <= High; ++K) {
    TParameter Par;
    Par.Name = K < Entry.ParameterCount ? std::string(Entry.ParameterNames[static_cast<std::size_t>(K)])
                                        : "B" + std::to_string(K);
    Par.Value = Wb.CurveParams[K];
    Par.SE = Par.Low = Par.High = NaN;
    Par.Fixed = std::find(Wb.FixedParams.begin(), Wb.FixedParams.end(), K) != Wb.FixedParams.end();
    if (Wb.FitHasStatistics && !Par.Fixed) {
      Par.SE = std::sqrt(std::max(0.0, Wb.FitCovariance[K][K]));
      Par.Low = Par.Value - Curve.TQuantile * Par.SE;
      Par.High = Par.Value + Curve.TQuantile * Par.SE;
      // A concentration (the midpoint) is positive and its error relative:
      // the interval of ln C (standard error SE / C) taken back.
      if (K == Entry.ConcentrationParam && Par.Value > 0.0) {
        const Float Spread = std::exp(Curve.TQuantile * Par.SE / Par.Value);
        Par.Low = Par.Value / Spread;
        Par.High = Par.Value * Spread;
      }
    }
    Curve.Parameters.push_back(Par);
  }
  // R^2 with the fit's weights (all 1 unweighted) about the weighted mean.
  const bool Weighted = Wb.FitWeights.Size() > Wb.PointCount;
  const auto Weight = [&](int I) { return Weighted ? Wb.FitWeights[I] : 1.0; };
  Float Sum = 0.0, WeightSum = 0.0;
  for (int I = 1; I <= Wb.PointCount; ++I) {
    Sum += Weight(I) * Wb.DataY[I];
    WeightSum += Weight(I);
  }
  const Float Mean = WeightSum > 0.0 ? Sum / WeightSum : NaN;
  Float Sse = 0.0, Sst = 0.0;
  bool Ok = Wb.PointCount > 0;
  for (int I = 1; I <= Wb.PointCount && Ok; ++I) {
    Float Y = 0.0;
    Ok = Fit.Evaluate(Wb.DataX[I], Y);
    Sse += Weight(I) * (Wb.DataY[I] - Y) * (Wb.DataY[I] - Y);
    Sst += Weight(I) * (Wb.DataY[I] - Mean) * (Wb.DataY[I] - Mean);
  }
  Curve.RSquared = Ok && Sst > 0.0 ? 1.0 - Sse / Sst : NaN;
  Curve.WindowRSquared = Fit.ReportRSquared();
}

// 7. The curve's direction and ends over the non-zero standards.
TCurveContext ReadingContext(const TCurve& Fit, const std::map<int, TStandardLevel>& Levels)
{
  TCurveContext Ctx;
  Ctx.Curve = &Fit;
  for (const auto& [K, S] : Levels)
    if (S.Nominal > 0.0) {
      Ctx.Lowest = std::isnan(Ctx.Lowest) ? S.Nominal : std::min(Ctx.Lowest, S.Nominal);
      Ctx.Highest = std::isnan(Ctx.Highest) ? S.Nominal : std::max(Ctx.Highest, S.Nominal);
    }
  Float ResponseAtHighest = NaN;
  if (std::isfinite(Ctx.Lowest) && Fit.Response(Ctx.Lowest, Ctx.ResponseAtLowest) &&
      Fit.Response(Ctx.Highest, ResponseAtHighest))
    Ctx.Increasing = ResponseAtHighest >= Ctx.ResponseAtLowest;
  return Ctx;
}

// 8. Standards: back-calculated per well and from the mean, recovery, pass.
void ReadStandards(std::map<int, TStandardLevel>& Levels, const TCurveContext& Ctx, const TAcceptanceRules& Rules,
                   TAssayResults& Results)
{
  for (auto& [K, S] : Levels) {
    ReadWells(S, Ctx, S.Note);
    S.BackCalculated = S.Recovery = NaN;
    if (S.Replicates > 0) {
      const TReading Rd = ReadConcentration(S.Mean, Ctx);
      S.BackCalculated = Rd.Found ? Rd.X : NaN;
    }
    S.Judged = S.Nominal > 0.0 && S.Replicates > 0;
    if (S.Nominal > 0.0)
      S.Recovery = 100.0 * S.BackCalculated / S.Nominal;
    Results.Standards.push_back(S);
  }
  JudgeStandardLevels(Results.Standards, Rules);
}

// 9. Limits of blank and detection.
//
// With mean + 3 SD (ThreeSD): in response, on the side of the curve's zero:
// above the blanks' mean for a rising curve, below it for a falling one (a
// competitive assay, where the blank gives the highest response). True when
// the limit of detection lies beyond the curve's far end, where no
// concentration is above it.
bool BlankLimitsThreeSD(TBlankResult& Blanks, const TCurveContext& Ctx)
{
  if (Blanks.Replicates < 2) {
    Blanks.LoBReason = Blanks.LoDReason = Blanks.Replicates == 0
                                              ? Tr("Assay", "no blank well (B) holds a number")
                                              : Tr("Assay", "only one blank well (B) holds a number");
    return false;
  }
  const Float ZeroSide = Ctx.Increasing ? 1.0 : -1.0;
  Blanks.LoBResponse = Blanks.Mean + ZeroSide * LoBFactor * Blanks.SD;
  Blanks.LoDResponse = Blanks.Mean + ZeroSide * LoDFactor * Blanks.SD;
  const TReading B = ReadConcentration(Blanks.LoBResponse, Ctx);
  const TReading D = ReadConcentration(Blanks.LoDResponse, Ctx);
  Blanks.LoBConcentration = B.Found ? B.X : NaN;
  Blanks.LoDConcentration = D.Found ? D.X : NaN;
  const auto Beyond = [&](const TReading& R, Float Response) {
    return R.Status == TResultStatus::BelowCurve
               ? Fill(Tr("Assay", "its response (%1) lies beyond the curve's low end"), {Short(Response)})
               : Fill(Tr("Assay", "its response (%1) lies beyond the curve's high end"), {Short(Response)});
  };
  if (!B.Found)
    Blanks.LoBReason = Beyond(B, Blanks.LoBResponse);
  if (!D.Found)
    Blanks.LoDReason = Beyond(D, Blanks.LoDResponse);
  return !D.Found && std::isfinite(Blanks.LoDResponse) &&
         D.Status == (Ctx.Increasing ? TResultStatus::AboveCurve : TResultStatus::BelowCurve);
}

// A well's concentration as a limit counts it: a response beyond the
// curve's zero-concentration end, or a concentration below zero, is 0.
// False for a response beyond the curve's other end. Zeroed: counted as 0.
bool LimitConcentration(Float Response, const TCurveContext& Ctx, Float& X, bool& Zeroed)
{
  const TReading R = ReadConcentration(Response, Ctx);
  Zeroed = !R.Found ? R.Status == TResultStatus::BelowCurve : !(R.X > 0.0);
  X = Zeroed ? 0.0 : R.X;
  return R.Found || Zeroed;
}

// The 95th percentile of Values with the rank 0.5 + 0.95 N (1-based),
// interpolated between the neighbouring ordered values: the rank the
// nonparametric limit of blank takes, the Hazen percentile.
Float Percentile95(std::vector<Float> Values)
{
  std::sort(Values.begin(), Values.end());
  const Float Rank = 0.5 + 0.95 * static_cast<Float>(Values.size());
  const std::size_t Below = static_cast<std::size_t>(std::floor(Rank));  // 1-based, < N from 10 values on
  const Float Part = Rank - static_cast<Float>(Below);
  return Values[Below - 1] + Part * (Values[Below] - Values[Below - 1]);
}

// The limits of blank and detection in concentration (Ep17). The wells
// whose concentrations give the limit of blank: for a rising curve the
// blanks (B), for a falling one the zero standard (nominal 0); each falls
// back to the other when it has no well with a number. The limit of blank
// is the mean + 1.645 SD of their concentrations, or from 20 wells on their
// 95th percentile; the limit of detection adds 1.645 SD of the lowest
// non-zero standard level's back-calculated well concentrations (a well the
// curve gives none is left out: it is a standard, not a blank).
void BlankLimitsEp17(TBlankResult& Blanks, const std::vector<TStandardLevel>& Standards, const TCurveContext& Ctx)
{
  // 1. The wells.
  std::vector<TWellValue> Zero;
  std::string ZeroName;
  for (const TStandardLevel& S : Standards)
    if (S.Nominal == 0.0 && !S.Wells.empty()) {
      Zero.insert(Zero.end(), S.Wells.begin(), S.Wells.end());
      ZeroName += (ZeroName.empty() ? "" : ", ") + S.Name;
    }
  const auto Holds = [](const std::vector<TWellValue>& W) {
    return std::any_of(W.begin(), W.end(), [](const TWellValue& V) { return V.Used; });
  };
  const bool UseZero = Ctx.Increasing ? !Holds(Blanks.Wells) && Holds(Zero) : Holds(Zero) || !Holds(Blanks.Wells);
  Blanks.LimitSource = UseZero ? ZeroName : "blanks";
  const std::string What = UseZero ? Fill(Tr("Assay", "zero standard %1"), {ZeroName}) : Tr("Assay", "blank (B)");
  for (const TWellValue& W : UseZero ? Zero : Blanks.Wells)
    if (W.Used)
      Blanks.LimitWells.push_back(W);

  // 2. Their concentrations.
  std::vector<Float> C;
  std::string Zeroed;
  for (TWellValue& W : Blanks.LimitWells) {
    bool AtZero = false;
    if (!LimitConcentration(W.Response, Ctx, W.Concentration, AtZero)) {
      Blanks.LoBReason = Fill(Tr("Assay", "the %1 well %2 (%3) lies beyond the curve's high end; exclude it if it is "
                                          "a fault"),
                              {What, W.Well, Short(W.Response)});
      W.Concentration = NaN;
      continue;
    }
    if (AtZero)
      Zeroed += (Zeroed.empty() ? "" : ", ") + W.Well;
    C.push_back(W.Concentration);
  }
  if (!Zeroed.empty())
    Blanks.Note = Fill(Tr("Assay", "The %1 well(s) %2 read beyond the curve's zero-concentration end (or below zero) "
                                   "and count as concentration 0."),
                       {What, Zeroed});
  if (Blanks.LimitWells.size() < 2 && Blanks.LoBReason.empty())
    Blanks.LoBReason = Blanks.LimitWells.empty() ? Tr("Assay", "no blank (B) or zero standard well holds a number")
                                                 : Fill(Tr("Assay", "only one %1 well holds a number"), {What});

  // 3. The limit of blank.
  if (Blanks.LoBReason.empty()) {
    Float Cv;
    Describe(C, Blanks.LimitMean, Blanks.LimitSD, Cv);
    Blanks.LoBPercentile = C.size() >= Ep17PercentileWells;
    Blanks.LoBConcentration =
        Blanks.LoBPercentile ? Percentile95(C) : Blanks.LimitMean + LoBFactor * Blanks.LimitSD;
  }

  // 4. The lowest non-zero standard level with a number, and its spread.
  const TStandardLevel* Low = nullptr;
  for (const TStandardLevel& S : Standards)
    if (S.Nominal > 0.0 && S.Replicates > 0 && (!Low || S.Nominal < Low->Nominal))
      Low = &S;
  if (!Low) {
    Blanks.LoDReason = Tr("Assay", "no non-zero standard level holds a number");
    return;
  }
  Blanks.LowLevel = Low->Name;
  std::vector<Float> L;
  for (const TWellValue& W : Low->Wells)
    if (W.Used && std::isfinite(W.Concentration))
      L.push_back(W.Concentration);
  Float Mean, Cv;
  Describe(L, Mean, Blanks.LowLevelSD, Cv);
  if (L.size() < 2)
    Blanks.LoDReason = Fill(Tr("Assay", "the lowest standard %1 has fewer than two wells with a concentration"),
                            {Low->Name});
  else if (!Blanks.LoBReason.empty())
    Blanks.LoDReason = Tr("Assay", "no limit of blank");
  else
    Blanks.LoDConcentration = Blanks.LoBConcentration + LoBFactor * Blanks.LowLevelSD;
}

// Both methods; true when the limit of detection lies beyond the whole curve.
bool BlankLimits(TBlankResult& Blanks, const std::vector<TStandardLevel>& Standards, const TCurveContext& Ctx,
                 TLodMethod Method)
{
  Blanks.Method = Method;
  Blanks.LoBResponse = Blanks.LoDResponse = Blanks.LoBConcentration = Blanks.LoDConcentration = NaN;
  Blanks.LimitMean = Blanks.LimitSD = Blanks.LowLevelSD = NaN;
  if (Method == TLodMethod::ThreeSD)
    return BlankLimitsThreeSD(Blanks, Ctx);
  BlankLimitsEp17(Blanks, Standards, Ctx);
  return false;
}

// Whether a mean response is "not above the limit of detection". With
// mean + 3 SD it lies on the blanks' side of the LoD response: below it on
// a rising curve, above it on a falling one (comparing responses holds also
// where the curve gives no concentration at all). With EP17 its
// concentration is not above the LoD, or the curve gives it none because it
// lies beyond the zero-concentration end.
bool NotAboveLod(const TBlankResult& Blanks, const TCurveContext& Ctx, Float MeanResponse)
{
  if (!std::isfinite(MeanResponse))
    return false;
  if (Blanks.Method == TLodMethod::ThreeSD) {
    const Float ZeroSide = Ctx.Increasing ? 1.0 : -1.0;
    return std::isfinite(Blanks.LoDResponse) && ZeroSide * (MeanResponse - Blanks.LoDResponse) <= 0.0;
  }
  if (!std::isfinite(Blanks.LoDConcentration))
    return false;
  const TReading R = ReadConcentration(MeanResponse, Ctx);
  return R.Found ? R.X <= Blanks.LoDConcentration : R.Status == TResultStatus::BelowCurve;
}

// The precision profile: the predicted CV of a result read from as many
// replicates as the standards have, over the standards' range, and every
// range where it meets the target. False, with Range.ProfileNote saying
// why, when it is switched off or cannot be computed.
bool PrecisionProfile(const TCurve& Fit, const TAssayOptions& Options, const TCurveContext& Ctx,
                      TAssayResults& Results)
{
  TRangeResult& Range = Results.Range;
  int StandardReplicates = 1;
  for (const TStandardLevel& S : Results.Standards)
    StandardReplicates = std::max(StandardReplicates, S.Replicates);
  if (!Options.PrecisionProfile) {
    Range.ProfileNote = Tr("Assay", "the precision profile is switched off");
    return false;
  }
  if (!Fit.HasStatistics()) {
    Range.ProfileNote = Tr("Assay", "the precision profile cannot be computed: the fit gives no standard errors");
    return false;
  }
  if (!(Ctx.Lowest > 0.0 && Ctx.Highest > Ctx.Lowest)) {
    Range.ProfileNote = Tr("Assay", "the precision profile cannot be computed: it needs two different positive "
                                    "standard concentrations");
    return false;
  }
  std::vector<Float> X(ProfilePoints), Cv(ProfilePoints, NaN);
  for (int I = 0; I < ProfilePoints; ++I) {
    X[static_cast<std::size_t>(I)] =
        Ctx.Lowest * std::pow(Ctx.Highest / Ctx.Lowest, static_cast<Float>(I) / (ProfilePoints - 1));
    Float Lo, Hi, C;
    if (DeltaInterval(Fit, X[static_cast<std::size_t>(I)], StandardReplicates, Results.Curve.TQuantile, Lo, Hi, C))
      Cv[static_cast<std::size_t>(I)] = C;
  }
  if (std::none_of(Cv.begin(), Cv.end(), [](Float C) { return std::isfinite(C); })) {
    Range.ProfileNote =
        Tr("Assay", "the precision profile cannot be computed: the curve gives no CV at any concentration");
    return false;
  }
  const Float Target = Options.ProfileTargetCV;
  // Crossing between grid points I-1 and I, linear in log concentration.
  const auto Cross = [&](std::size_t A, std::size_t B) {
    const Float T = (Target - Cv[A]) / (Cv[B] - Cv[A]);
    return X[A] * std::pow(X[B] / X[A], T);
  };
  // Every run of grid points that meet the target, its ends where the CV
  // crosses the target (a grid end, or a point without a CV, ends it there).
  for (std::size_t I = 0; I < X.size(); ++I) {
    if (!(Cv[I] <= Target))
      continue;
    std::size_t J = I;
    while (J + 1 < X.size() && Cv[J + 1] <= Target)
      ++J;
    const Float Low = I == 0 || std::isnan(Cv[I - 1]) ? X[I] : Cross(I - 1, I);
    const Float High = J + 1 == X.size() || std::isnan(Cv[J + 1]) ? X[J] : Cross(J + 1, J);
    Range.ProfileRanges.emplace_back(Low, High);
    I = J;
  }
  if (!Range.ProfileRanges.empty()) {
    Range.ProfileLow = Range.ProfileRanges.front().first;
    Range.ProfileHigh = Range.ProfileRanges.back().second;
  }
  return true;
}

// 10. Range: the passing standards' range, narrowed to the one profile
//     range that overlaps it most in log concentration (so that no gap in
//     precision lies inside), with the LLOQ never below the limit of
//     detection. Ties keep the standard, then the profile.
void QuantificationRange(const TCurve& Fit, const TAssayOptions& Options, bool LodBeyondTheCurve, TCurveContext& Ctx,
                         TAssayResults& Results)
{
  const TBlankResult& Blanks = Results.Blanks;
  TRangeResult& Range = Results.Range;
  Range.Lloq = Range.Uloq = Range.ProfileLow = Range.ProfileHigh = Range.ProfileUsedLow = Range.ProfileUsedHigh = NaN;
  Range.ProfileTarget = Options.ProfileTargetCV;
  for (const TStandardLevel& S : Results.Standards)
    if (S.Judged && S.Passed) {
      if (std::isnan(Range.Lloq) || S.Nominal < Range.Lloq) {
        Range.Lloq = S.Nominal;
        Range.LloqLevel = S.Name;
      }
      if (std::isnan(Range.Uloq) || S.Nominal > Range.Uloq) {
        Range.Uloq = S.Nominal;
        Range.UloqLevel = S.Name;
      }
    }
  const bool Profiled = PrecisionProfile(Fit, Options, Ctx, Results);
  if (std::isfinite(Range.Lloq)) {
    Range.LloqSetBy = Range.UloqSetBy = "standard";
    if (Profiled && Range.ProfileRanges.empty()) {
      Range.Lloq = Range.Uloq = NaN;
      Range.LloqSetBy = Range.UloqSetBy = "profile";
      AddHealth(Results, "profile_nowhere",
                Fill(Tr("Assay", "The precision profile meets CV <= %1 % nowhere between the standards: no "
                                 "concentration can be reported."),
                     {Short(Range.ProfileTarget)}));
    } else if (Profiled) {
      // Overlap in log10 concentration; negative: the gap between them.
      const auto Overlap = [&](const std::pair<Float, Float>& P) {
        return std::log10(std::min(P.second, Range.Uloq)) - std::log10(std::max(P.first, Range.Lloq));
      };
      const auto Best = std::max_element(
          Range.ProfileRanges.begin(), Range.ProfileRanges.end(),
          [&](const std::pair<Float, Float>& A, const std::pair<Float, Float>& B) { return Overlap(A) < Overlap(B); });
      Range.ProfileUsedLow = Best->first;
      Range.ProfileUsedHigh = Best->second;
      if (Best->first > Range.Lloq) {
        Range.Lloq = Best->first;
        Range.LloqSetBy = "profile";
      }
      if (Best->second < Range.Uloq) {
        Range.Uloq = Best->second;
        Range.UloqSetBy = "profile";
      }
    }
  }
  if (std::isfinite(Range.Lloq) && std::isfinite(Blanks.LoDConcentration) && Blanks.LoDConcentration > Range.Lloq) {
    Range.Lloq = Blanks.LoDConcentration;
    Range.LloqSetBy = "lod";
    if (Range.Lloq > Range.Uloq)
      AddHealth(Results, "lod_above_uloq",
                Fill(Tr("Assay", "The limit of detection (%1) lies above the ULOQ (%2): no concentration can be "
                                 "reported."),
                     {Short(Blanks.LoDConcentration), Short(Range.Uloq)}));
  }
  if (Range.LloqSetBy == "profile" || Range.UloqSetBy == "profile")
    if (Range.Lloq > Range.Uloq)
      AddHealth(Results, "range_empty",
                Fill(Tr("Assay", "The precision profile's range (%1 to %2) does not overlap the passing standards "
                                 "(%3 to %4): no concentration can be reported."),
                     {Short(Range.ProfileUsedLow), Short(Range.ProfileUsedHigh), Range.LloqLevel, Range.UloqLevel}));
  if (std::isfinite(Range.Lloq) && LodBeyondTheCurve) {
    // The blanks scatter more widely than the curve rises: nothing on it
    // can be told from a blank.
    Range.Lloq = Range.Uloq = NaN;
    Range.LloqSetBy = "lod";
    AddHealth(Results, "lod_above_uloq",
              Fill(Tr("Assay", "The blanks' limit of detection (response %1) lies beyond the whole curve: no "
                               "concentration can be reported."),
                   {Short(Blanks.LoDResponse)}));
  }
  Ctx.Lloq = Range.Lloq;
  Ctx.Uloq = Range.Uloq;
}

// 11. A sample or a control. A concentration below zero means nothing, so an
//     interval's lower end stops at zero; a result outside the range, below
//     the limit of detection or invalid reports no concentration and gets
//     no interval.
void ReadSample(TSampleResult& S, const TCurve& Fit, const TModelEntry& Entry, const TCurveContext& Ctx,
                const TAssayResults& Results, const TAcceptanceRules& Rules, TIntervalMethod Interval)
{
  std::string CvNote;
  ReadWells(S, Ctx, CvNote);
  S.Concentration = S.Final = S.CILow = S.CIHigh = S.Recovery = NaN;
  TReading Rd;
  if (S.Replicates > 0) {
    Rd = ReadConcentration(S.Mean, Ctx);
    if (Rd.Found) {
      S.Concentration = Rd.X;
      S.Final = Rd.X * S.Dilution;
      Float Lo, Hi, Cv;
      TInterval Band;
      const bool Inverted = Interval == TIntervalMethod::Inversion &&
                            InversionInterval(Fit, S.Mean, Rd.X, S.Replicates, Results.Curve.TQuantile, Ctx, Band);
      if (Inverted) {
        S.CILow = Band.Low * S.Dilution;
        S.CIHigh = Band.High * S.Dilution;
        S.CILowOpen = Band.LowOpen;
        S.CIHighOpen = Band.HighOpen;
      } else if (Interval == TIntervalMethod::Wald &&
                 DeltaInterval(Fit, Rd.X, S.Replicates, Results.Curve.TQuantile, Lo, Hi, Cv)) {
        S.CILow = Lo * S.Dilution;
        S.CIHigh = Hi * S.Dilution;
      } else if (!Entry.HasCovariance) {
        S.Note = S.IntervalNote = Fill(Tr("Assay", "no confidence interval for the %1: it has no parameter covariance"),
                                       {ModelText(Entry.Text)});
      } else if (!Fit.HasStatistics()) {
        S.Note = S.IntervalNote =
            Fill(Tr("Assay", "no confidence interval: the fit ended without statistics (status %1)"),
                 {std::to_string(Fit.Status())});
      }
    }
    if (S.Control && std::isfinite(S.Nominal) && S.Nominal > 0.0)
      S.Recovery = 100.0 * S.Final / S.Nominal;
  } else {
    S.Note = Tr("Assay", "no well with a number");
  }
  SetStatus(S, Rd, Ctx, Rules, S.Replicates > 0 && NotAboveLod(Results.Blanks, Ctx, S.Mean));
  if (std::isfinite(S.CILow))
    S.CILow = std::max(0.0, S.CILow);
  if (!HasInterval(S.Status)) {
    S.CILow = S.CIHigh = NaN;
    S.CILowOpen = S.CIHighOpen = false;
  }
  S.CvNote = CvNote;
  if (!CvNote.empty())
    S.Note += (S.Note.empty() ? "" : "; ") + CvNote;
}

// 12. Fit health.
void FitHealth(const TCurve& Fit, const TModelEntry& Entry, TAssayResults& Results)
{
  const TCurveState& Wb = Fit.State();
  if (Wb.FitStatus == -1)
    AddHealth(Results, "status_-1",
              Tr("Assay", "The fit ended with status -1 (a singular system). The window accepts it without a word, "
                          "but the parameters may be poorly determined and there are no standard errors or "
                          "intervals."));
  if (!Results.Curve.Converged && Wb.ModelCode != LogitLogModelCode)
    AddHealth(Results, "not_converged",
              Tr("Assay", "The fit did not converge within 4000 iterations; the curve is the one the fit left."));
  for (const TParameter& Par : Results.Curve.Parameters) {
    if (std::fabs(Par.Value) >= ParameterBound * (1 - 1e-9))
      AddHealth(Results, "at_bound",
                Fill(Tr("Assay", "Parameter %1 = %2 sits at its bound of +-1e6."), {Par.Name, Short(Par.Value)}));
    if (std::isfinite(Par.SE) && Par.SE > std::fabs(Par.Value))
      AddHealth(Results, "se_large",
                Fill(Tr("Assay", "The standard error of %1 (%2) is larger than the parameter (%3); the curve does "
                                 "not pin it down."),
                     {Par.Name, Short(Par.SE), Short(Par.Value)}));
  }
  if (!Entry.Monotonic && Wb.PointCount >= 2) {
    Float Lo = Wb.DataX[1], Hi = Wb.DataX[1];
    for (int I = 2; I <= Wb.PointCount; ++I) {
      Lo = std::min(Lo, Wb.DataX[I]);
      Hi = std::max(Hi, Wb.DataX[I]);
    }
    int Rising = 0, Falling = 0;
    Float Prev = 0.0;
    for (int I = 0; I <= 200; ++I) {
      Float Y = 0.0;
      if (!Fit.Evaluate(Lo + (Hi - Lo) * I / 200.0, Y))
        break;
      if (I > 0)
        (Y > Prev ? Rising : Falling) += (Y != Prev);
      Prev = Y;
    }
    if (Rising > 0 && Falling > 0)
      AddHealth(Results, "not_monotonic",
                Tr("Assay", "The polynomial is not monotonic across the standards: one response can give two "
                            "concentrations."));
  }
  int NonZero = 0;
  for (const TStandardLevel& S : Results.Standards)
    NonZero += S.Nominal > 0.0 && S.Replicates > 0;
  if (NonZero < 6)
    AddHealth(Results, "few_levels",
              Fill(Tr("Assay", "Only %1 non-zero standard levels hold a number; at least 6 are advised."),
                   {std::to_string(NonZero)}));
}

TCurveOptions CurveOptionsOf(const TAssayOptions& Options, const TBlankResult& Blanks)
{
  TCurveOptions C;
  C.ModelIndex = Options.ModelIndex;
  C.GeneralForm = Options.GeneralForm;
  C.ConstantTerm = Options.ConstantTerm;
  C.Scale.XTransform = Options.XTransform;
  C.Scale.YTransform = Options.YTransform;
  C.Scale.Background = Options.BlankSubtract ? Blanks.Mean : 0.0;
  C.Weights = Options.Weights;
  return C;
}

// The fixed settings as the curve's parameter indexes; false with a message
// for a name the model does not have.
bool ResolveFixed(const std::vector<TFixedSetting>& Fixed, const TModelEntry& Entry,
                  std::vector<TFixedParameter>& Resolved, std::string& Error)
{
  const bool Asymptotes = Entry.AsymptoteParams[0] >= 0 && Entry.AsymptoteParams[1] >= 0;
  for (const TFixedSetting& F : Fixed) {
    int Index = -100;
    if (Asymptotes && F.Name == "bottom")
      Index = FixBottom;
    else if (Asymptotes && F.Name == "top")
      Index = FixTop;
    for (int K = 0; K < Entry.ParameterCount; ++K)
      if (F.Name == Entry.ParameterNames[static_cast<std::size_t>(K)])
        Index = K;
    if (Index == -100) {
      std::string Names;
      for (int K = 0; K < Entry.ParameterCount; ++K)
        Names += (Names.empty() ? "" : ", ") + std::string(Entry.ParameterNames[static_cast<std::size_t>(K)]);
      Error = Names.empty() ? Fill(Tr("Assay", "fixed parameter \"%1\": the %2 has no parameters to hold."),
                                   {F.Name, ModelText(Entry.Text)})
              : Asymptotes  ? Fill(Tr("Assay", "fixed parameter \"%1\": the %2 has the parameters %3 (and bottom, "
                                               "top)."),
                                   {F.Name, ModelText(Entry.Text), Names})
                            : Fill(Tr("Assay", "fixed parameter \"%1\": the %2 has the parameters %3."),
                                   {F.Name, ModelText(Entry.Text), Names});
      return false;
    }
    Resolved.push_back({Index, F.Value});
  }
  return true;
}

// Student's t two-sided tail probability of |T| with Df degrees of freedom.
Float TwoSidedP(Float T, int Df) { return Df >= 1 && std::isfinite(T) ? FDistributionTail(1, Df, T * T) : NaN; }

// The standards' replicate spread in the fit's scale: Theta, the slope of
// ln SD on ln mean over the levels with two or more wells and SD > 0.
TWeightAdvice ReplicateAdvice(const std::map<int, TStandardLevel>& Levels, const TCurveScale& Scale)
{
  TWeightAdvice A;
  A.Theta = A.ThetaSE = A.ThetaLow = A.ThetaHigh = A.TrendCorrelation = A.TrendP = NaN;
  std::vector<Float> Lx, Ly;
  for (const auto& [K, S] : Levels) {
    std::vector<Float> R;
    for (const TWellValue& W : S.Wells) {
      Float Y = W.Response - Scale.Background;
      if (W.Used && std::isfinite(Y) && ApplyTransform(Y, Scale.YTransform))
        R.push_back(Y);
    }
    Float Mean, SD, CV;
    Describe(R, Mean, SD, CV);
    if (R.size() >= 2 && SD > 0.0 && std::isfinite(SD) && std::fabs(Mean) > 0.0) {
      Lx.push_back(std::log(std::fabs(Mean)));
      Ly.push_back(std::log(SD));
    }
  }
  A.Levels = static_cast<int>(Lx.size());
  if (A.Levels < 3) {
    A.Why = Fill(Tr("Assay", "the slope of the replicates' SD on their mean needs at least 3 standard levels with "
                             "two or more wells that differ; %1 have them"),
                 {std::to_string(A.Levels)});
    return A;
  }
  const Float N = static_cast<Float>(Lx.size());
  Float Mx = 0.0, My = 0.0;
  for (std::size_t I = 0; I < Lx.size(); ++I) {
    Mx += Lx[I] / N;
    My += Ly[I] / N;
  }
  Float Sxx = 0.0, Sxy = 0.0;
  for (std::size_t I = 0; I < Lx.size(); ++I) {
    Sxx += (Lx[I] - Mx) * (Lx[I] - Mx);
    Sxy += (Lx[I] - Mx) * (Ly[I] - My);
  }
  if (!(Sxx > 0.0)) {
    A.Why = Tr("Assay", "the standard levels' mean responses do not differ");
    return A;
  }
  A.Theta = Sxy / Sxx;
  Float Sse = 0.0;
  for (std::size_t I = 0; I < Lx.size(); ++I) {
    const Float E = Ly[I] - (My + A.Theta * (Lx[I] - Mx));
    Sse += E * E;
  }
  const int Df = A.Levels - 2;
  A.ThetaSE = std::sqrt(Sse / Df / Sxx);
  const Float T = TQuantile95(Df);
  A.ThetaLow = A.Theta - T * A.ThetaSE;
  A.ThetaHigh = A.Theta + T * A.ThetaSE;
  A.Suggested = A.Theta < 0.25 ? "none" : A.Theta < 0.75 ? "1/y" : "1/y2";
  return A;
}

// Whether the fit's weighted residuals still grow with the response: the
// correlation of |r_i| sqrt(w_i) with the fitted response f_i, tested
// against 0 by Student's t on n - 2 degrees of freedom.
void ResidualTrend(const TCurve& Fit, TWeightAdvice& A)
{
  const TCurveState& W = Fit.State();
  const bool Weighted = W.FitWeights.Size() > W.PointCount;
  std::vector<Float> F, R;
  for (int I = 1; I <= W.PointCount; ++I) {
    Float Y = 0.0;
    if (!Fit.Evaluate(W.DataX[I], Y) || !std::isfinite(Y))
      return;
    F.push_back(Y);
    R.push_back(std::fabs(W.DataY[I] - Y) * (Weighted ? std::sqrt(W.FitWeights[I]) : 1.0));
  }
  const std::size_t N = F.size();
  if (N < 4)
    return;
  Float Mf = 0.0, Mr = 0.0;
  for (std::size_t I = 0; I < N; ++I) {
    Mf += F[I] / static_cast<Float>(N);
    Mr += R[I] / static_cast<Float>(N);
  }
  Float Sff = 0.0, Srr = 0.0, Sfr = 0.0;
  for (std::size_t I = 0; I < N; ++I) {
    Sff += (F[I] - Mf) * (F[I] - Mf);
    Srr += (R[I] - Mr) * (R[I] - Mr);
    Sfr += (F[I] - Mf) * (R[I] - Mr);
  }
  if (!(Sff > 0.0 && Srr > 0.0))
    return;
  A.TrendCorrelation = Sfr / std::sqrt(Sff * Srr);
  const Float Rc = std::min(std::fabs(A.TrendCorrelation), 1.0 - 1e-16);
  const int Df = static_cast<int>(N) - 2;
  A.TrendP = TwoSidedP(Rc * std::sqrt(Df / (1.0 - Rc * Rc)), Df);
  // A rising spread of the residuals along a falling curve is a correlation
  // of the same size and opposite sign; what matters is growth with |f|.
  const bool Rising = Mf >= 0.0;
  A.ResidualsGrow = A.TrendP < 0.05 && (A.TrendCorrelation > 0.0) == Rising;
}

// The candidate models of the comparison: every fitted entry of the list
// (the workbench's logit-log line and spline have no likelihood to compare).
constexpr int CandidateModels[] = {0, 1, 2, 4, 5, 6, 7, 8};
constexpr int FourPLIndex = 5, FivePLIndex = 6;
// A candidate fit converges within tens of iterations or not at all; the
// bound keeps one that wanders from costing the plate's analysis ten times
// over.
constexpr int CandidateIterations = 200;

// Every candidate fitted to the standards' points with the chosen weights
// (held parameters left out), scored and compared. The chosen model's own
// fit (Fitted, with Options) is its candidate when nothing is held.
TModelComparison CompareCandidates(const TStandardPoints& Points, const TCurveOptions& Options,
                                   const TCurve& Fitted, const std::map<int, TStandardLevel>& Levels)
{
  const bool HeldParameters = !Options.Fixed.empty();
  TModelComparison C;
  if (HeldParameters)
    C.Note = Tr("Assay", "The comparison fits every model without the held parameters.");
  const Float N = static_cast<Float>(Points.Points.size());
  for (int Index : CandidateModels) {
    const TModelEntry& Entry = *ModelEntryAt(Index);
    TModelScore S;
    S.ModelIndex = Index;
    S.Name = Entry.Name;
    S.Model = Entry.Text;
    S.Monotonic = Entry.Monotonic;
    S.SSE = S.AICc = S.DeltaAICc = S.MeanError = S.MaxError = NaN;
    TCurveOptions O = Options;
    O.ModelIndex = Index;
    O.Fixed.clear();
    O.IterationLimit = CandidateIterations;
    TCurveFit Fit;
    if (Index == Options.ModelIndex && !HeldParameters)
      Fit.Curve = Fitted;
    else
      Fit = TCurve::Fit(Points.Points, O);
    if (!Fit.Ok() || !Fit.Curve.HasStatistics() || !Fit.Curve.Converged()) {
      S.Why = !Fit.Ok()                 ? Tr("Assay", "the fit failed")
              : !Fit.Curve.Converged() ? Fill(Tr("Assay", "the fit did not converge within %1 iterations"),
                                              {std::to_string(CandidateIterations)})
                                        : Tr("Assay", "the fit gives no statistics");
      C.Scores.push_back(S);
      continue;
    }
    const TCurve& Curve = Fit.Curve;
    const TCurveState& W = Curve.State();
    const bool Weighted = W.FitWeights.Size() > W.PointCount;
    Float Sse = 0.0, LogV = 0.0;
    bool Ok = true;
    for (int I = 1; I <= W.PointCount && Ok; ++I) {
      Float Y = 0.0;
      Ok = Curve.Evaluate(W.DataX[I], Y) && std::isfinite(Y);
      const Float Wi = Weighted ? W.FitWeights[I] : 1.0;
      Sse += Wi * (W.DataY[I] - Y) * (W.DataY[I] - Y);
      LogV -= std::log(Wi);
    }
    S.Parameters = FreeParameterCount(W);
    S.DegreesOfFreedom = W.PointCount - S.Parameters;
    const Float K = S.Parameters + 1.0;
    if (!Ok || !(Sse > 0.0) || N - K - 1.0 <= 0.0) {
      S.Why = !Ok ? Tr("Assay", "the curve cannot be evaluated at every standard")
              : !(Sse > 0.0) ? Tr("Assay", "the curve passes through every standard: no spread to compare")
                             : Tr("Assay", "too few standards for its parameters");
      C.Scores.push_back(S);
      continue;
    }
    S.Fitted = true;
    S.SSE = Sse;
    S.AICc = N * std::log(Sse / N) + LogV + 2.0 * K + 2.0 * K * (K + 1.0) / (N - K - 1.0);
    // Back-calculation of each non-zero level's mean response.
    const TCurveContext Ctx = ReadingContext(Curve, Levels);
    int Read = 0;
    Float Sum = 0.0, Largest = 0.0;
    for (const auto& [L, Level] : Levels) {
      const std::vector<Float> R = UsedResponses(Level.Wells);
      if (!(Level.Nominal > 0.0) || R.empty())
        continue;
      Float Mean, Sd, Cv;
      Describe(R, Mean, Sd, Cv);
      const TReading Rd = ReadConcentration(Mean, Ctx);
      if (!Rd.Found || !std::isfinite(Rd.X)) {
        ++S.UnreadLevels;
        continue;
      }
      const Float Error = std::fabs(100.0 * Rd.X / Level.Nominal - 100.0);
      Sum += Error;
      Largest = std::max(Largest, Error);
      ++Read;
    }
    S.MeanError = Read > 0 ? Sum / Read : NaN;
    S.MaxError = Read > 0 ? Largest : NaN;
    C.Scores.push_back(S);
  }

  // Differences to the lowest AICc.
  Float Lowest = NaN;
  for (const TModelScore& S : C.Scores)
    if (S.Fitted && !(S.AICc >= Lowest))
      Lowest = S.AICc;
  for (TModelScore& S : C.Scores)
    if (S.Fitted)
      S.DeltaAICc = S.AICc - Lowest;

  // The 4PL inside the 5PL: does the asymmetry reduce the residuals more
  // than its one parameter would by chance?
  const TModelScore *Four = nullptr, *Five = nullptr;
  for (const TModelScore& S : C.Scores) {
    if (S.ModelIndex == FourPLIndex && S.Fitted)
      Four = &S;
    if (S.ModelIndex == FivePLIndex && S.Fitted)
      Five = &S;
  }
  if (Four && Five && Five->DegreesOfFreedom > 0 && Five->Parameters > Four->Parameters) {
    C.FTest = true;
    C.FDf1 = Five->Parameters - Four->Parameters;
    C.FDf2 = Five->DegreesOfFreedom;
    C.FValue = std::max(0.0, (Four->SSE - Five->SSE) / C.FDf1) / (Five->SSE / C.FDf2);
    C.FProbability = FDistributionTail(C.FDf1, C.FDf2, C.FValue);
  }

  // The recommendation: the monotonic model with the lowest AICc, or one
  // with fewer parameters within 2 of it (no real difference in support).
  const TModelScore* Best = nullptr;
  for (const TModelScore& S : C.Scores)
    if (S.Fitted && S.Monotonic && (!Best || S.AICc < Best->AICc))
      Best = &S;
  if (!Best) {
    C.Reason = Tr("Assay", "no monotonic model could be fitted to the standards");
    return C;
  }
  const TModelScore* Chosen = Best;
  for (const TModelScore& S : C.Scores)
    if (S.Fitted && S.Monotonic && S.AICc - Best->AICc <= 2.0 &&
        (S.Parameters < Chosen->Parameters || (S.Parameters == Chosen->Parameters && S.AICc < Chosen->AICc)))
      Chosen = &S;
  C.Recommended = Chosen->Name;
  const bool FTest = C.FTest && (Chosen == Four || Chosen == Five);
  const std::string F = SignificantNumberText(C.FValue, 3), Pr = SignificantNumberText(C.FProbability, 2);
  const bool Need = C.FProbability < 0.05;
  if (Chosen == Best && !FTest)
    C.Reason = Fill(Tr("Assay", "%1 has the lowest AICc of the monotonic models"), {ModelCodeText(Chosen->Name)});
  else if (Chosen == Best)
    C.Reason = Need ? Fill(Tr("Assay", "%1 has the lowest AICc of the monotonic models; the F test finds need for "
                                       "the 5PL's asymmetry (F = %2, p = %3)"),
                           {ModelCodeText(Chosen->Name), F, Pr})
                    : Fill(Tr("Assay", "%1 has the lowest AICc of the monotonic models; the F test finds no need for "
                                       "the 5PL's asymmetry (F = %2, p = %3)"),
                           {ModelCodeText(Chosen->Name), F, Pr});
  else {
    const std::string Within = FixedNumberText(Chosen->AICc - Best->AICc, 1);
    if (!FTest)
      C.Reason = Fill(Tr("Assay", "%1 is within %2 of the lowest AICc (%3) with fewer parameters"),
                      {ModelCodeText(Chosen->Name), Within, ModelCodeText(Best->Name)});
    else
      C.Reason = Need ? Fill(Tr("Assay", "%1 is within %2 of the lowest AICc (%3) with fewer parameters; the F test "
                                         "finds need for the 5PL's asymmetry (F = %4, p = %5)"),
                             {ModelCodeText(Chosen->Name), Within, Best->Name, F, Pr})
                      : Fill(Tr("Assay", "%1 is within %2 of the lowest AICc (%3) with fewer parameters; the F test "
                                         "finds no need for the 5PL's asymmetry (F = %4, p = %5)"),
                             {ModelCodeText(Chosen->Name), Within, Best->Name, F, Pr});
  }
  return C;
}

}  // namespace

bool AnalysePlate(const TAssayInput& Input, TAssayResults& Results, std::string& Error)
{
  Results = TAssayResults();
  Results.Run = Input.Run;
  Results.Source = Input.Source;
  Results.Interval = Input.Options.Interval;
  const TAssayOptions& Options = Input.Options;
  const TModelEntry* Entry = ModelEntryAt(Options.ModelIndex);
  if (!Entry) {
    Error = Tr("Assay", "the model list has entries 0 to 9 only.");
    return false;
  }
  if (Options.PrecisionProfile && !(Options.ProfileTargetCV > 0.0 && Options.ProfileTargetCV <= 1000.0)) {
    Error = Tr("Assay", "precision profile: the target CV must be a number above 0 and at most 1000 %.");
    return false;
  }

  // 1.-2. The inputs and the wells in their groups.
  TPlateGroups G;
  if (!ReadInputs(Input, G, Results, Error) || !GroupWells(G, Results, Error))
    return false;

  // 3. Blanks.
  TBlankResult& Blanks = Results.Blanks;
  {
    const std::vector<Float> R = UsedResponses(Blanks.Wells);
    Blanks.Replicates = static_cast<int>(R.size());
    Describe(R, Blanks.Mean, Blanks.SD, Blanks.CV);
  }
  if (Options.BlankSubtract && Blanks.Replicates == 0) {
    Error = Tr("Assay", "blank subtraction was asked for, but no blank well (B) holds a number.");
    return false;
  }

  // 4.-5. The standards' curve.
  TCurveResult& Curve = Results.Curve;
  Curve.ModelIndex = Options.ModelIndex;
  Curve.Model = Entry->Text;
  const TStandardPoints Points = StandardPoints(G.Levels, Options);
  // The logistic curves are no curves of negative X (a log10 of
  // concentrations below 1); the calculator fits them silently.
  if (Entry->NonNegativeX && Points.NegativeX > 0 && Points.Points.size() >= 2)
    AddHealth(Results, "negative_x",
              Fill(Tr("Assay", "%1 standards have a negative X after the transformation (for example log10 of a "
                               "concentration below 1); this curve is not meant for negative X and its fit may be "
                               "meaningless. Use no transformation, or a concentration unit that keeps them at 1 or "
                               "above."),
                   {std::to_string(Points.NegativeX)}));
  TCurveOptions CurveOptions = CurveOptionsOf(Options, Blanks);
  Curve.Advice = ReplicateAdvice(G.Levels, CurveOptions.Scale);
  if (CurveOptions.Weights.Kind == TWeighting::Power && std::isnan(CurveOptions.Weights.Theta)) {
    if (!std::isfinite(Curve.Advice.Theta)) {
      Error = Fill(Tr("Assay", "weighting power: its exponent cannot be estimated from the standards (%1); give it "
                               "as power:<exponent>, for example power:0.8."),
                   {Curve.Advice.Why});
      return false;
    }
    // An exponent the data put below 0 or far above 2 is noise, not a
    // variance function: it is held within 0..2.
    CurveOptions.Weights.Theta = std::clamp(Curve.Advice.Theta, 0.0, 2.0);
  }
  if (!ResolveFixed(Options.Fixed, *Entry, CurveOptions.Fixed, Error))
    return false;
  TCurveFit Fitted = TCurve::Fit(Points.Points, CurveOptions);
  for (TCurveWarning W : Fitted.Warnings)
    Results.Messages.push_back(WarningText(W));
  if (!Fitted.Ok()) {
    Error = FitError(Fitted, Points, Options, Curve.Model);
    if (Fitted.Error == TCurveError::Arithmetic || Fitted.Error == TCurveError::OutOfMemory)
      for (const THealthNote& H : Results.Health)
        Error += " " + H.Text;
    return false;
  }
  for (TCurveWarning W : Fitted.Warnings)
    if (W == TCurveWarning::WeightsNotSettled)
      AddHealth(Results, "weights_not_settled", WarningText(W));
    else if (W != TCurveWarning::NotConverged)
      AddHealth(Results, "fit_warning", WarningText(W));
  Curve.Fit = std::move(Fitted.Curve);
  const TCurve& Fit = Curve.Fit;
  Curve.Points = static_cast<int>(Points.Points.size());
  if (Points.Unplaceable > 0)
    AddHealth(Results, "zero_standard",
              Fill(Tr("Assay", "%1 standard level(s) cannot be placed on the transformed X axis (a zero "
                               "concentration under a logarithm) and are left out of the fit."),
                   {std::to_string(Points.Unplaceable)}));

  // 6.-7. The curve's numbers, direction and ends.
  CurveNumbers(Fit, *Entry, Curve);
  Curve.Weighting = WeightsText(CurveOptions.Weights);
  Curve.WeightRounds = Fit.State().WeightRounds;
  ResidualTrend(Fit, Curve.Advice);
  TCurveContext Ctx = ReadingContext(Fit, G.Levels);
  Curve.Increasing = Ctx.Increasing;
  SampleCurve(Fit, Ctx.Lowest, Ctx.Highest, Curve.Samples);

  // 8. Standards.
  const TAcceptanceRules& Rules = Options.Rules;
  ReadStandards(G.Levels, Ctx, Rules, Results);

  // 9. Blank limits, and the standards that cannot be told from a blank.
  const bool LodBeyondTheCurve = BlankLimits(Blanks, Results.Standards, Ctx, Options.Lod);
  {
    const bool ByResponse = Options.Lod == TLodMethod::ThreeSD;
    std::string Low;
    for (const TStandardLevel& S : Results.Standards)
      if (S.Nominal > 0.0 && S.Replicates > 0 && NotAboveLod(Blanks, Ctx, S.Mean))
        Low += (Low.empty() ? "" : ", ") + S.Name + " (" + Short(ByResponse ? S.Mean : S.BackCalculated) + ")";
    if (!Low.empty())
      AddHealth(Results, "standard_below_lod",
                !ByResponse ? Fill(Tr("Assay", "The concentration of %1 is not above the limit of detection (%2): "
                                               "such a level cannot be told from a blank."),
                                   {Low, Short(Blanks.LoDConcentration)})
                : Ctx.Increasing
                    ? Fill(Tr("Assay", "The mean response of %1 is not above the blanks' limit of detection (%2): "
                                       "such a level cannot be told from a blank."),
                           {Low, Short(Blanks.LoDResponse)})
                    : Fill(Tr("Assay", "The mean response of %1 is not below the blanks' limit of detection (%2): "
                                       "such a level cannot be told from a blank."),
                           {Low, Short(Blanks.LoDResponse)}));
  }

  // 10. Range and precision profile.
  QuantificationRange(Fit, Options, LodBeyondTheCurve, Ctx, Results);

  // 11. Samples and controls.
  for (const TGroupKey& K : G.SampleOrder) {
    ReadSample(G.Samples[K], Fit, *Entry, Ctx, Results, Rules, Options.Interval);
    Results.Samples.push_back(G.Samples[K]);
  }
  for (const TGroupKey& K : G.ControlOrder) {
    TSampleResult& C = G.Controls[K];
    ReadSample(C, Fit, *Entry, Ctx, Results, Rules, Options.Interval);
    // A control whose recovery misses its limit says so before a high CV.
    const Float Limit = ControlLimit(C.Nominal, Results.Range, Rules);
    if (std::isfinite(C.Recovery) && Limit > 0.0 && !WithinLimit(std::fabs(C.Recovery - 100.0), Limit)) {
      C.Flags.push_back(TResultStatus::OutOfLimits);
      if (C.Status == TResultStatus::Ok || C.Status == TResultStatus::CvHigh)
        C.Status = TResultStatus::OutOfLimits;
    }
    Results.Controls.push_back(C);
  }

  // The candidate models on the same standards.
  Results.Comparison = CompareCandidates(Points, CurveOptions, Fit, G.Levels);

  // 12. Fit health, 13. the calculator's report text, then the verdict.
  FitHealth(Fit, *Entry, Results);
  if (Fit.State().ModelCode != SplineModelCode)
    Curve.ReportText = Fit.ReportText();
  Results.Verdict = JudgeRun(Results, Rules);
  return true;
}

}  // namespace Titrelle
