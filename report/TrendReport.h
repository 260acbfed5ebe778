// The QC trends of an assay as an A4 PDF: each series' Levey-Jennings chart
// with its target and the Westgard rules broken. Needs a QApplication (the
// charts are plot widgets), which may run offscreen.
#pragma once

#include <QString>

#include "assay/QcTrends.h"

class QPagedPaintDevice;

namespace Titrelle {

// Paints every page onto Device (a PDF writer, set to 72 dots per inch so
// that one unit is one point). False when no painter can be opened.
bool PaintTrends(QPagedPaintDevice& Device, const TQcTrends& Trends, const QString& HistoryName);

// False with a message when the file cannot be written.
bool WriteTrendsPdf(const QString& Path, const TQcTrends& Trends, const QString& HistoryName, QString& Error);

}  // namespace Titrelle
