// The QC trends as a PDF: a heading with the assay, the history and the
// date, then each series' Levey-Jennings chart with its target, two a page,
// and the Westgard rules broken.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPageSize>
#include <QPdfWriter>

#include <cmath>

#include "report/ResultsView.h"
#include "report/TrendChart.h"
#include "report/TrendReport.h"

namespace Titrelle {

namespace {

// Four significant digits, or an en dash for NaN or infinity, so a series without an SD reads "SD
// –".
QString Short(Float V) { return std::isfinite(V) ? ToQString(SignificantNumberText(V, 4)) : QStringLiteral("–"); }

// Chinese characters from the simplified Chinese face rather than whichever
// CJK face is found first.
QFont Font(int PointSize, bool Bold = false)
{
  QFont F;
  // DejaVu Sans comes first for Latin text; the CJK face serves characters it lacks.
  F.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
  F.setPointSize(PointSize);
  F.setBold(Bold);
  return F;
}

}  // namespace

// Y is the running vertical position in points. It is shared by the Text lambda and the chart
// loop, and each of them starts a new page and resets Y when the next block would pass PageBottom.
bool PaintTrends(QPagedPaintDevice& Device, const TQcTrends& Trends, const QString& HistoryName)
{
  QCPPainter P;
  if (!P.begin(&Device))
    return false;
  // After scaling by dpi/72, one unit is one point at any resolution; at the 72 dpi that
  // WriteTrendsPdf sets, the scale is 1. On A4 (about 595 × 842 points), W is about 511 and
  // PageBottom about 800.
  const double Scale = Device.logicalDpiX() / 72.0;
  P.scale(Scale, Scale);
  const double Margin = 42, W = Device.width() / Scale - 2 * Margin, PageBottom = Device.height() / Scale - Margin;
  double Y = Margin;
  const QFont Title = Font(16, true), Body = Font(9), Bold = Font(10, true);
  // The wrapped height is measured first in a box 1e4 points tall, then the text is drawn in a box
  // of exactly that height. Y advances by the height plus a 3-point gap.
  const auto Text = [&](const QString& S, const QFont& F, const QColor& C = Qt::black) {
    P.setFont(F);
    P.setPen(C);
    const QRectF Box = P.boundingRect(QRectF(Margin, Y, W, 1e4), Qt::TextWordWrap, S);
    if (Y + Box.height() > PageBottom) {
      Device.newPage();
      Y = Margin;
    }
    P.drawText(QRectF(Margin, Y, W, Box.height()), Qt::TextWordWrap, S);
    Y += Box.height() + 3;
  };
  Text(QCoreApplication::translate("TrendReport", "Titrelle QC trends: %1").arg(ToQString(Trends.Assay)), Title,
       QColor(0x1f, 0x3f, 0x6f));
  // Series can hold different numbers of points, so the count shown is the longest series' count.
  // Singular and plural are separate whole sentences for translators.
  std::size_t Points = 0;
  for (const TQcSeries& S : Trends.Series)
    Points = std::max(Points, S.Points.size());
  Text((Points == 1 ? QCoreApplication::translate("TrendReport", "History: %1 · %2 run · made %3 · Titrelle %4")
                    : QCoreApplication::translate("TrendReport", "History: %1 · %2 runs · made %3 · Titrelle %4"))
           .arg(HistoryName)
           .arg(Points)
           .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")))
           .arg(QStringLiteral(TITRELLE_VERSION)),
       Body);
  Text(QCoreApplication::translate(
           "TrendReport",
           "Targets and SDs from the first %1 accepted runs (provisional with fewer) unless a lot's own is "
           "set. Rules: 1-3s, 2-2s, R-4s, 4-1s, 10-x (reject), 1-2s (warning).")
           .arg(BaselineRuns),
       Body, QColor(0x50, 0x50, 0x50));
  Y += 6;
  // A single plot is reused for every series and sized to the width it is painted into. The fonts
  // set here survive DrawTrendChart, which clears only graphs and items.
  QCustomPlot Chart;
  Chart.resize(static_cast<int>(W), 300);
  for (QCPAxis* A : {Chart.xAxis, Chart.yAxis}) {
    A->setTickLabelFont(Font(8));
    A->setLabelFont(Font(9));
  }
  Chart.legend->setFont(Font(8));
  const double ChartHeight = 300;
  for (const TQcSeries& S : Trends.Series) {
    // The 40 points leave room for the heading above the chart, so a heading is never separated
    // from its chart.
    if (Y + ChartHeight + 40 > PageBottom) {
      Device.newPage();
      Y = Margin;
    }
    // Whole sentences for one run and several, provisional or not.
    const char* const Heads[2][2] = {
        {QT_TRANSLATE_NOOP("TrendReport", "%1: target %2, SD %3 from %4 accepted runs"),
         QT_TRANSLATE_NOOP("TrendReport", "%1: target %2, SD %3 from %4 accepted runs (provisional)")},
        {QT_TRANSLATE_NOOP("TrendReport", "%1: target %2, SD %3 from %4 accepted run"),
         QT_TRANSLATE_NOOP("TrendReport", "%1: target %2, SD %3 from %4 accepted run (provisional)")}};
    // The row index is 1 (singular) only when the baseline is exactly one run; the column picks
    // the provisional wording. QT_TRANSLATE_NOOP only marks the strings, and translate looks them
    // up here.
    Text(QCoreApplication::translate("TrendReport", Heads[S.Baseline == 1][S.Provisional ? 1 : 0])
             .arg(SeriesLabel(S.Name), Short(S.Target), Short(S.SD))
             .arg(S.Baseline),
         Bold);
    DrawTrendChart(Chart, Trends, S);
    // toPainter draws at the painter's origin, so the translation places the chart at (Margin, Y).
    // restore undoes it before the next text.
    P.save();
    P.translate(Margin, Y);
    Chart.toPainter(&P, static_cast<int>(W), static_cast<int>(ChartHeight));
    P.restore();
    Y += ChartHeight + 10;
  }
  Text(QCoreApplication::translate("TrendReport", "Westgard rules broken"), Bold);
  // "None." keeps the section from being blank. Rejects are listed in red and warnings in dark
  // amber.
  if (Trends.Violations.empty())
    Text(QCoreApplication::translate("TrendReport", "None."), Body);
  for (const TQcViolation& V : Trends.Violations)
    Text(QStringLiteral("• ") + ToQString(V.Text), Body,
         V.Reject ? QColor(0xb0, 0x1c, 0x1c) : QColor(0x90, 0x60, 0x00));
  // The result of finishing the painter is what WriteTrendsPdf reports.
  return P.end();
}

bool WriteTrendsPdf(const QString& Path, const TQcTrends& Trends, const QString& HistoryName, QString& Error)
{
  {
    // Opening the path with QFile first yields a message carrying the system's reason from
    // errorString. The scope closes the file before QPdfWriter opens the same path.
    QFile Probe(Path);
    if (!Probe.open(QIODevice::WriteOnly)) {
      Error = QCoreApplication::translate("TrendReport", "The trends cannot be written to \"%1\": %2.")
                  .arg(Path, Probe.errorString());
      return false;
    }
  }
  QPdfWriter Pdf(Path);
  // At 72 dpi, PaintTrends' scale is 1. Zero page margins leave its own 42-point margins as the
  // only ones.
  Pdf.setResolution(72);
  Pdf.setPageSize(QPageSize(QPageSize::A4));
  Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  Pdf.setTitle(QCoreApplication::translate("TrendReport", "Titrelle QC trends: %1").arg(ToQString(Trends.Assay)));
  Pdf.setCreator(QStringLiteral("Titrelle ") + QStringLiteral(TITRELLE_VERSION));
  // This failure carries no reason, unlike the probe's message.
  if (!PaintTrends(Pdf, Trends, HistoryName)) {
    Error = QCoreApplication::translate("TrendReport", "The trends cannot be written to \"%1\".").arg(Path);
    return false;
  }
  return true;
}

}  // namespace Titrelle
