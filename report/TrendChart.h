// The Levey-Jennings chart of a QC series: each run a point in the order
// recorded (labelled with its id), the target with +-1, 2 and 3 SD, and the
// points that break a Westgard rule circled (red: reject, orange: the 1-2s
// warning).
#pragma once

#include <qcustomplot.h>

#include "assay/QcTrends.h"

namespace Titrelle {

// A series' name as a person reads it, in the language in force: "control
// low" becomes the control's word with its ID, "R2" becomes R². The trends'
// CSV keeps the name itself.
QString SeriesLabel(const std::string& Name);

void DrawTrendChart(QCustomPlot& Plot, const TQcTrends& Trends, const TQcSeries& Series);

}  // namespace Titrelle
