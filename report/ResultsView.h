// The assay layer's records as a lab reads them: table texts, status words
// and colours, role colours of a plate map. Shared by the results window, the
// plate window and the printed report, so every one shows the same words.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

#include "assay/Assay.h"
#include "assay/Plate.h"

class QPainter;
class QRectF;

namespace Titrelle {

QString ToQString(const std::string& Text);
// Four significant digits for reading; empty for a value that does not apply.
QString ShortNumber(Float V);
// Full precision (the text reads back as the same number); empty for NaN.
QString FullNumber(Float V);
// For the record: at most 15 significant digits, shortest form; empty for NaN.
QString RecordNumber(Float V);
// A number the user gave (a nominal, a dilution) to six significant digits.
QString GivenNumber(Float V);

// "in range", "below LLOQ", ...
QString StatusWords(TResultStatus Status);
// Green for in range, amber for out of range, red for invalid or CV high.
QColor StatusColour(TResultStatus Status);
// Light fill of a well by its role.
QColor RoleColour(TWellRole Role);
QString RoleName(TWellRole Role);

// One cell of a results table: what it shows, what a copy gives (15
// significant digits, the reporting policy applied) and the number it sorts by (NaN
// for a text column).
struct TCell {
  QString Shown, Copied;
  double Sort = 0.0;
};

struct TResultsTable {
  QStringList Headers;
  std::vector<std::vector<TCell>> Rows;
  std::vector<QColor> RowColours;  // status colour of each row (invalid: none)
  int StatusColumn = -1;
  // Tab-separated text of the header and the rows as copied.
  QString Tsv() const;
};

// A model's command-line name ("4pl", "hill") as the tables show it, in the
// language in force.
QString ModelShortName(const std::string& Name);

// The candidate models side by side: parameters, AICc, its difference to
// the lowest, the standards' mean and largest back-calculation error.
TResultsTable ComparisonTable(const TModelComparison& Comparison);

// Both tables show the CV of the responses ("Resp. CV %") and of the
// wells' back-calculated concentrations ("Conc. CV %", the one the rules
// judge).
TResultsTable StandardsTable(const TAssayResults& Results);
// Concentration headers carry Unit when one is given.
TResultsTable SamplesTable(const std::vector<TSampleResult>& Samples, bool Controls, TOutOfRangePolicy Policy,
                           const QString& Unit = QString());
TResultsTable ParametersTable(const TCurveResult& Curve);

// The plate and its layout as the analysis reads them (exclusions applied);
// false when the plate or the layout cannot be read.
bool ReadPlateAndLayout(const TAssayInput& Input, TPlate& Plate, TLayout& Layout);
// A well's short label in a plate map: "S3", "B", "C:HI", the sample ID, "x" for excluded.
QString WellLabel(const TWellLayout& Well);
// Draws the plate map into Box: row letters, column numbers, each well a
// rounded cell in its role's colour with its label; excluded wells crossed.
void PaintPlateMap(QPainter& Painter, const QRectF& Box, const TPlate& Plate, const TLayout& Layout);

}  // namespace Titrelle
