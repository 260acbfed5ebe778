// The Levey-Jennings chart of a series, shared by the trends window and the
// printed trends.
#include "report/TrendChart.h"

#include <QCoreApplication>

#include <cmath>

#include "report/CurvePlot.h"
#include "report/ResultsView.h"

namespace Titrelle {

// Only "R2" is rewritten here, to R² with a superscript two. Every other name goes through
// SeriesText, and the result is converted with ToQString.
QString SeriesLabel(const std::string& Name)
{
  return Name == "R2" ? QStringLiteral("R²") : ToQString(SeriesText(Name));
}

// Graphs and items are cleared first so that a plot reused for series after series, as the printed
// report does, keeps nothing from the previous series.
void DrawTrendChart(QCustomPlot& Plot, const TQcTrends& Trends, const TQcSeries& S)
{
  Plot.clearGraphs();
  Plot.clearItems();
  // Each run at its place in the order recorded, labelled with its id.
  QVector<double> X, Y, RejectX, RejectY, WarnX, WarnY;
  QSharedPointer<QCPAxisTickerText> Ticker(new QCPAxisTickerText);
  // X is the 1-based position in S.Points, not the run id. For example, run ids 12, 15 and 19 sit
  // at x 1, 2 and 3, and the text ticker labels those ticks "12", "15" and "19".
  for (std::size_t I = 0; I < S.Points.size(); ++I) {
    const TQcPoint& P = S.Points[I];
    X << static_cast<double>(I + 1);
    Y << P.Value;
    Ticker->addTick(static_cast<double>(I + 1), QString::number(P.RunId));
    bool Reject = false, Warning = false;
    // A violation belongs to this point when its run id matches and its Series either equals this
    // series' name or, read as a ", "-separated list, holds it as a whole item. Wrapping both
    // sides in ", " makes "control low" match "control low, control high" but not "control lower".
    for (const TQcViolation& V : Trends.Violations)
      if (V.RunId == P.RunId && (V.Series == S.Name || (QStringLiteral(", ") + ToQString(V.Series) +
                                                        QStringLiteral(", "))
                                                           .contains(QStringLiteral(", ") + ToQString(S.Name) +
                                                                     QStringLiteral(", "))))
        (V.Reject ? Reject : Warning) = true;
    // When both flags are set, the reject wins, so a point is circled once, in red.
    if (Reject) {
      RejectX << X.back();
      RejectY << P.Value;
    } else if (Warning) {
      WarnX << X.back();
      WarnY << P.Value;
    }
  }
  // The x range runs from 0.5 to the count plus 0.5, leaving half a unit beside the first and last
  // run. Four points give 0.5 to 4.5.
  const double Last = static_cast<double>(S.Points.size()) + 0.5;
  // The target and its SD lines (of the series; a lot's own target is in
  // the points' z, not drawn).
  if (std::isfinite(S.Target)) {
    // K runs from -3 to 3, giving levels at Target + K·SD. Without a finite SD only the K = 0
    // target line survives the continue. The lines are kept out of the legend, so it lists only
    // the three data graphs.
    for (int K = -3; K <= 3; ++K) {
      if (K != 0 && !std::isfinite(S.SD))
        continue;
      QCPGraph* Line = Plot.addGraph();
      const double Level = S.Target + K * (std::isfinite(S.SD) ? S.SD : 0.0);
      Line->setData(QVector<double>{0.5, Last}, QVector<double>{Level, Level});
      QPen Pen(K == 0 ? QColor(0x20, 0x20, 0x20) : std::abs(K) == 3 ? QColor(0xb0, 0x1c, 0x1c)
                                               : std::abs(K) == 2 ? QColor(0xd0, 0x80, 0x00)
                                                                  : QColor(0x70, 0x70, 0x70));
      Pen.setStyle(K == 0 ? Qt::SolidLine : Qt::DashLine);
      Line->setPen(Pen);
      // %+d forces the sign, giving names such as "+2 SD" and "-3 SD".
      Line->setName(K == 0 ? QCoreApplication::translate("TrendChart", "target")
                           : QStringLiteral("%1 SD").arg(QString::asprintf("%+d", K)));
      Line->removeFromLegend();
    }
  }
  // The data graphs are added after the reference lines, so they are drawn over them. Their object
  // names stay fixed whatever language the legend names are translated into.
  QCPGraph* Values = Plot.addGraph();
  Values->setObjectName(QStringLiteral("Runs"));
  Values->setName(QCoreApplication::translate("TrendChart", "runs"));
  Values->setData(X, Y);
  Values->setPen(QPen(QColor(0x1f, 0x5f, 0xa8)));
  Values->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 6));
  QCPGraph* Rejects = Plot.addGraph();
  Rejects->setObjectName(QStringLiteral("Rejects"));
  Rejects->setName(QCoreApplication::translate("TrendChart", "rule broken (reject)"));
  Rejects->setData(RejectX, RejectY);
  // With no line, these graphs are only open 12-pixel circles drawn around the 6-pixel discs of
  // the runs graph.
  Rejects->setLineStyle(QCPGraph::lsNone);
  Rejects->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(QColor(0xb0, 0x1c, 0x1c), 2), Qt::NoBrush, 12));
  QCPGraph* Warnings = Plot.addGraph();
  Warnings->setObjectName(QStringLiteral("Warnings"));
  Warnings->setName(QCoreApplication::translate("TrendChart", "1-2s warning"));
  Warnings->setData(WarnX, WarnY);
  Warnings->setLineStyle(QCPGraph::lsNone);
  Warnings->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(QColor(0xd0, 0x80, 0x00), 2), Qt::NoBrush, 12));
  Plot.xAxis->setTicker(Ticker);
  Plot.xAxis->setLabel(QCoreApplication::translate("TrendChart", "Run"));
  Plot.yAxis->setLabel(SeriesLabel(S.Name));
  Plot.xAxis->setRange(0.5, Last);
  Plot.rescaleAxes(true);
  // rescaleAxes(true) also refits x to the data, so the 0.5 to Last range is set again.
  Plot.xAxis->setRange(0.5, Last);
  // The y range is widened to cover every point and, with a finite SD, Target ± 3.5 SD, so the ±3
  // SD lines always fit. For target 10 and SD 1, that is at least 6.5 to 13.5.
  double Low = Plot.yAxis->range().lower, High = Plot.yAxis->range().upper;
  for (const TQcPoint& P : S.Points) {
    Low = std::min(Low, P.Value);
    High = std::max(High, P.Value);
  }
  if (std::isfinite(S.Target) && std::isfinite(S.SD)) {
    Low = std::min(Low, S.Target - 3.5 * S.SD);
    High = std::max(High, S.Target + 3.5 * S.SD);
  }
  // The range is padded by 5 % on each side. When High equals Low, the pad is 5 % of |High|, at
  // least 1e-9. For example, 2.0 alone gives 1.9 to 2.1.
  const double Pad = High > Low ? 0.05 * (High - Low) : std::max(1e-9, 0.05 * std::fabs(High));
  Plot.yAxis->setRange(Low - Pad, High + Pad);
  Plot.legend->setVisible(true);
  // Drifts mostly show at the latest runs, on the right.
  Plot.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
  Plot.setProperty(PlotDescriptionProperty,
                   QCoreApplication::translate("TrendChart", "Levey-Jennings chart of %1")
                       .arg(SeriesLabel(S.Name)));
  Plot.replot();
}

}  // namespace Titrelle
