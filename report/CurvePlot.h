// The standard curve of an analysed plate on a QCustomPlot: the fitted curve,
// standard means with SD bars (excluded wells hollow), samples placed on the
// curve, LLOQ and ULOQ marked. The results window shows it and the report
// paints the same plot as vectors.
#pragma once

#include <QString>

#include "assay/Assay.h"

class QCustomPlot;
class QPaintDevice;

namespace Titrelle {

// Clears Plot and draws the results on it. A log concentration axis shows
// the non-zero concentrations only; the fit is the same either way.
void DrawCurvePlot(QCustomPlot& Plot, const TAssayResults& Results, bool LogAxis);
// The plot's property holding the standards it shows as text (level,
// concentration, mean response, SD); an exported SVG carries it as its description.
extern const char* const PlotDescriptionProperty;
// Zoom and pan with the mouse wheel and by dragging, on both axes.
void EnablePlotNavigation(QCustomPlot& Plot);

// Export of the plot as it is drawn, at Width x Height pixels (PNG at Dpi
// dots per inch; SVG and PDF as vectors). The format follows the file's
// extension: .png, .svg or .pdf. False with a message when it cannot be written.
bool ExportPlot(QCustomPlot& Plot, const QString& Path, int Width, int Height, int Dpi, QString& Error);

}  // namespace Titrelle
