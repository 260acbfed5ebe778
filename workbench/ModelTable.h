// The model list in one table: for each of its ten entries what the window
// shows, what the command line calls it, which registry code and options fit
// it, how its parameters are named, and what the rest of the system may
// assume of its curve. The window's list, the fit's options, the calculation
// lists, the report and the plate analysis read it; the curves' formulas
// stay with their evaluation.
#pragma once

#include <array>
#include <string>

#include "numeric/matrices.h"

namespace Titrelle {

inline constexpr int MaxModelParameters = 5;

struct TModelEntry {
  const char* Text;  // the model list's text
  const char* Name;  // the command-line name
  // ModelCode: a registry code (0..14), or SplineModelCode or
  // LogitLogModelCode for the workbench's own methods.
  int Code;
  // Registry option 0 fixed by the entry: the polynomial degree; 0 for none.
  int Degree;
  // The parameter index each option box adds to the fit, -1 where the entry
  // has no such box: the constant term sets ModelOptions[0], the general
  // form ModelOptions[1].
  int ConstantTermParam;
  int GeneralFormParam;
  // Names of B[0..ParameterCount-1], as results and the report show them.
  int ParameterCount;
  std::array<const char*, MaxModelParameters> ParameterNames;
  // One response gives at most one concentration (the polynomials may turn
  // and give up to three).
  bool Monotonic;
  // The fit leaves a parameter covariance (only the registry's models do),
  // so results can have standard errors and intervals.
  bool HasCovariance;
  // The curve is meant for X >= 0 only (the log-dose curves).
  bool NonNegativeX;
  // The parameter that is a concentration (the midpoint of the log-dose
  // curves), whose interval is taken on the log scale; -1 for none.
  int ConcentrationParam;
  // The two parameters that are the curve's asymptotes (the responses at no
  // and at infinite concentration, in either order), -1 where the curve does
  // not have both as parameters: what a fit may hold as its bottom or top.
  std::array<int, 2> AsymptoteParams;
  // The report: its title (a source text of the context "Report"), the line
  // that leads to the equation (the same context) and the equation, with and
  // without the constant term.
  const char* ReportTitle;
  const char* EquationLead;
  const char* Equation;
  const char* EquationWithoutConstant;
};

inline constexpr int ModelEntryCount = 10;

extern const std::array<TModelEntry, ModelEntryCount> ModelTable;

// The entry at a list index; null outside 0..9.
const TModelEntry* ModelEntryAt(int ListIndex);
// The entry that a ModelCode and ModelOptions stand for: of the entries
// sharing a code (the polynomials) the one whose degree ModelOptions[0]
// holds, the last of them for any other degree; null for a code no entry has.
const TModelEntry* ModelEntryOf(int Code, const TVector& Options);
// Index of a command-line name ("4pl"), or -1.
int ModelIndexOf(const std::string& Name);

// The report's label of a parameter: its name padded to five characters,
// then "=" ("a    =").
std::string ParameterLabel(const char* Name);

}  // namespace Titrelle
