// The QC trends as a PDF: a heading with the assay, the history and the
// date, then each series' Levey-Jennings chart with its target, two a page,
// and the Westgard rules broken.
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>

#include <cmath>

#include "report/ResultsView.h"
#include "report/TrendChart.h"
#include "report/TrendReport.h"

namespace Titrelle {

namespace {

QString Short(Float V) { return std::isfinite(V) ? ToQString(SignificantNumberText(V, 4)) : QStringLiteral("–"); }

}  // namespace

bool WriteTrendsPdf(const QString& Path, const TQcTrends& Trends, const QString& HistoryName, QString& Error)
{
  {
    QFile Probe(Path);
    if (!Probe.open(QIODevice::WriteOnly)) {
      Error = QStringLiteral("The trends cannot be written to \"%1\": %2.").arg(Path, Probe.errorString());
      return false;
    }
  }
  QPdfWriter Pdf(Path);
  Pdf.setResolution(72);
  Pdf.setPageSize(QPageSize(QPageSize::A4));
  Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  Pdf.setTitle(QStringLiteral("Titrelle QC trends: ") + ToQString(Trends.Assay));
  Pdf.setCreator(QStringLiteral("Titrelle ") + QStringLiteral(TITRELLE_VERSION));
  QCPPainter P;
  if (!P.begin(&Pdf)) {
    Error = QStringLiteral("The trends cannot be written to \"%1\".").arg(Path);
    return false;
  }
  const double Margin = 42, W = Pdf.width() - 2 * Margin, PageBottom = Pdf.height() - Margin;
  double Y = Margin;
  QFont Title(QStringLiteral("DejaVu Sans"), 16, QFont::Bold), Body(QStringLiteral("DejaVu Sans"), 9),
      Bold(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
  const auto Text = [&](const QString& S, const QFont& F, const QColor& C = Qt::black) {
    P.setFont(F);
    P.setPen(C);
    const QRectF Box = P.boundingRect(QRectF(Margin, Y, W, 1e4), Qt::TextWordWrap, S);
    if (Y + Box.height() > PageBottom) {
      Pdf.newPage();
      Y = Margin;
    }
    P.drawText(QRectF(Margin, Y, W, Box.height()), Qt::TextWordWrap, S);
    Y += Box.height() + 3;
  };
  Text(QStringLiteral("Titrelle QC trends: ") + ToQString(Trends.Assay), Title, QColor(0x1f, 0x3f, 0x6f));
  std::size_t Points = 0;
  for (const TQcSeries& S : Trends.Series)
    Points = std::max(Points, S.Points.size());
  Text(QStringLiteral("History: %1 · %2 run(s) · made %3 · Titrelle %4")
           .arg(HistoryName)
           .arg(Points)
           .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")))
           .arg(QStringLiteral(TITRELLE_VERSION)),
       Body);
  Text(QStringLiteral("Targets and SDs from the first %1 accepted runs (provisional with fewer) unless a lot's own is "
                      "set. Rules: 1-3s, 2-2s, R-4s, 4-1s, 10-x (reject), 1-2s (warning).")
           .arg(BaselineRuns),
       Body, QColor(0x50, 0x50, 0x50));
  Y += 6;
  QCustomPlot Chart;
  Chart.resize(static_cast<int>(W), 300);
  const double ChartHeight = 300;
  for (const TQcSeries& S : Trends.Series) {
    if (Y + ChartHeight + 40 > PageBottom) {
      Pdf.newPage();
      Y = Margin;
    }
    Text(QStringLiteral("%1: target %2, SD %3 from %4 accepted run(s)%5")
             .arg(ToQString(S.Name), Short(S.Target), Short(S.SD))
             .arg(S.Baseline)
             .arg(S.Provisional ? QStringLiteral(" (provisional)") : QString()),
         Bold);
    DrawTrendChart(Chart, Trends, S);
    P.save();
    P.translate(Margin, Y);
    Chart.toPainter(&P, static_cast<int>(W), static_cast<int>(ChartHeight));
    P.restore();
    Y += ChartHeight + 10;
  }
  Text(QStringLiteral("Westgard rules broken"), Bold);
  if (Trends.Violations.empty())
    Text(QStringLiteral("None."), Body);
  for (const TQcViolation& V : Trends.Violations)
    Text(QStringLiteral("• ") + ToQString(V.Text), Body, V.Reject ? QColor(0xb0, 0x1c, 0x1c) : QColor(0x90, 0x60, 0x00));
  if (!P.end()) {
    Error = QStringLiteral("The trends cannot be written to \"%1\".").arg(Path);
    return false;
  }
  return true;
}

}  // namespace Titrelle
