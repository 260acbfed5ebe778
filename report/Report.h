// The printed report of an analysed plate: one document a lab can file, with
// a header (session file, date and time, program version, checksum of the
// plate data), the plate map, the curve as vectors, the fit, standards with
// recovery, samples, controls, the verdict, exclusions with their reasons and
// the window's regression report. The window (PDF and print) and
// titrelle-cli --report paint it with the same code. Needs a QApplication
// (the curve is drawn by a plot widget), which may run offscreen.
#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

#include "assay/Assay.h"

class QPagedPaintDevice;

namespace Titrelle {

struct TReportSource {
  QString SessionName;  // the session file's name, or a text saying there is none
  QDateTime Made;
  TAssayInput Input;
  TAssayResults Results;
};

// SHA-256 of the plate's values as read, in hexadecimal: two reports of the
// same data carry the same checksum.
QString PlateChecksum(const std::string& PlateText);

// Paints every page onto Device (a PDF writer or a printer, set to 72 dots
// per inch so that one unit is one point). False when no painter can be opened.
bool PaintReport(QPagedPaintDevice& Device, const TReportSource& Source);
// Several plates one after the other, each from a new page.
bool PaintReports(QPagedPaintDevice& Device, const std::vector<TReportSource>& Sources);
// A4 PDF at Path; false with a message when it cannot be written.
bool WriteReportPdf(const QString& Path, const TReportSource& Source, QString& Error);
bool WriteReportsPdf(const QString& Path, const std::vector<TReportSource>& Sources, QString& Error);

}  // namespace Titrelle
