/*
 * Holds the ten-entry model table as constant data and the lookups into it: by list position, by
 * registry code plus the degree in option 0, and by command-line name. It also pads parameter
 * names into the report's labels.
 */
#include "workbench/ModelTable.h"

#include "workbench/MainUnit.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

// Shared lead line of every equation but the logit-log one. QT_TRANSLATE_NOOP only marks it for
// the translation tools, and Tr translates it where it is shown.
constexpr const char* EquationText = QT_TRANSLATE_NOOP("Report", "方程: ");
// The logit-log entry's equation "y = a + b*x" only means something after these definitions of y
// and x, so its lead line carries them. The lines are joined with \r\n, which the PDF report
// strips before drawing.
constexpr const char* LogitLogLead = QT_TRANSLATE_NOOP("Report", "令 p = OD/OD0,         q = 1 - p,\r\n"
                                                                 "   y = ln (p / q),     x = lg (浓度),\r\n"
                                                                 "其中: OD  为反应值,\r\n"
                                                                 "      OD0 为浓度为 0 的反应值的均值,\r\n"
                                                                 "则方程为:\r\n");

}  // namespace

// Constant data, so that it is complete before any start-up code reads it.
// clang-format off
constexpr std::array<TModelEntry, ModelEntryCount> ModelTable = {{
  {"Linear regression", "linear", 0, 0, -1, -1,
   2, {"a", "b"}, true, true, false, -1, {-1, -1},
   QT_TRANSLATE_NOOP("Report", "直线回归"), EquationText, "y = a + b*x", nullptr},
  {"Quadratic curve regression", "quadratic", 2, 2, -1, -1,
   3, {"a", "b", "c"}, false, true, false, -1, {-1, -1},
   QT_TRANSLATE_NOOP("Report", "二次曲线回归"), EquationText, "y = a + b*x + c*x^2", nullptr},
  {"Cubic curve regression", "cubic", 2, 3, -1, -1,
   4, {"a", "b", "c", "d"}, false, true, false, -1, {-1, -1},
   QT_TRANSLATE_NOOP("Report", "三次曲线回归"), EquationText, "y = a + b*x + c*x^2 + d*x^3", nullptr},
  {"Logit-log Linear regression", "logit-log", LogitLogModelCode, 0, -1, -1,
   2, {"a", "b"}, true, false, false, -1, {-1, -1},
   QT_TRANSLATE_NOOP("Report", "Logit-log 直线回归"), LogitLogLead, "y = a + b*x", nullptr},
  {"Logistic Curve fitting1", "logistic", 11, 0, 0, 4,
   5, {"A", "B", "a", "b", "n"}, true, true, true, -1, {0, 1},
   QT_TRANSLATE_NOOP("Report", "Logistic曲线拟合"), EquationText, "y = A + (B - A) / [1 + e^(-a*x + b)]",
   "y = B / [1 + e^(-a*x + b)]"},
  {"Logistic Curve fitting 2 (Four parameters)", "4pl", 13, 0, -1, -1,
   4, {"A", "B", "C", "D"}, true, true, true, 2, {0, 3},
   QT_TRANSLATE_NOOP("Report", "四参数Logistic曲线拟合"), EquationText, "y = (A - D) / [1 + (x/C)^B] + D", nullptr},
  {"Logistic Curve fitting 3 (Five parameters)", "5pl", 14, 0, -1, -1,
   5, {"A", "B", "C", "D", "n"}, true, true, true, 2, {0, 3},
   QT_TRANSLATE_NOOP("Report", "五参数Logistic曲线拟合"), EquationText, "y = (A - D) / [(1 + (x/C)^B)]^n + D",
   nullptr},
  {"Hill Curve fitting", "hill", 10, 0, -1, -1,
   3, {"ymax", "k", "n"}, true, true, true, 1, {-1, -1},
   QT_TRANSLATE_NOOP("Report", "Hill曲线拟合"), EquationText, "y = ymax * x^n / (k^n + x^n)", nullptr},
  {"Exponential curve fitting", "exponential", 5, 0, 0, -1,
   3, {"Ymin", "A", "k"}, true, true, false, -1, {-1, -1},
   QT_TRANSLATE_NOOP("Report", "指数曲线拟合"), EquationText, "y = Ymin + A [1 - e^(-k*x)]", "y = A [1 - e^(-k*x)]"},
  // The spline's inversion gives one concentration, the first that its
  // segments reach; it has no report.
  {"Cubic Spline Interpolation", "spline", SplineModelCode, 0, -1, -1,
   0, {}, true, false, false, -1, {-1, -1},
   nullptr, nullptr, nullptr, nullptr},
}};
// clang-format on

const TModelEntry* ModelEntryAt(int ListIndex)
{
  // Both ends are checked, so -1 or ModelEntryCount gives null rather than an out-of-range read.
  if (ListIndex < 0 || ListIndex >= ModelEntryCount)
    return nullptr;
  return &ModelTable[static_cast<std::size_t>(ListIndex)];
}

// Entries are scanned in table order. An entry with Degree 0 is returned at once, so a code shared
// only by non-polynomial entries yields the first of them.
const TModelEntry* ModelEntryOf(int Code, const TVector& Options)
{
  const TModelEntry* Found = nullptr;
  for (const TModelEntry& E : ModelTable) {
    if (E.Code != Code)
      continue;
    // Code 2 with Options {3} skips quadratic (degree 2) and returns cubic. With Options {2},
    // quadratic is returned at once.
    if (E.Degree == 0 || (Options.Size() > 0 && Options[0] == E.Degree))
      return &E;
    // A polynomial whose degree does not match is remembered. With empty Options or an unlisted
    // degree, the last entry with the code wins, which is cubic for code 2.
    Found = &E;
  }
  return Found;
}

// Exact, case-sensitive comparison against the command-line names; the first match wins.
int ModelIndexOf(const std::string& Name)
{
  for (int I = 0; I < ModelEntryCount; ++I)
    if (Name == ModelTable[static_cast<std::size_t>(I)].Name)
      return I;
  return -1;
}

// Short names are padded with blanks to five characters, and longer ones are kept whole. For
// example, "a" becomes "a    =" and "ymax" becomes "ymax =".
std::string ParameterLabel(const char* Name)
{
  std::string Label = Name;
  if (Label.size() < 5)
    Label.append(5 - Label.size(), ' ');
  return Label + "=";
}

}  // namespace Titrelle
