/*
 * Draws an assay's standard curve into a QCustomPlot and saves the plot to an image file.
 * DrawCurvePlot rebuilds the whole plot from the results on each call: the fitted curve, standard
 * means with SD bars, excluded wells, samples and controls, dashed lines at the limits of
 * quantification, then axes fitted to the extents gathered while points were added. It also stores
 * a text description of the standards as a property of the plot, which ExportPlot writes into an
 * SVG file, so DrawCurvePlot must run before an export for that text to be current.
 * EnablePlotNavigation turns on mouse drag and zoom.
 */
#include "report/CurvePlot.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QSvgGenerator>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

#include "report/ResultsView.h"

namespace Titrelle {

namespace {

const QColor CurveColour(0x1f, 0x5f, 0xa8);
const QColor StandardColour(0x1a, 0x1a, 0x1a);
const QColor SampleColour(0xd9, 0x7a, 0x00);
const QColor OutOfRangeColour(0xc0, 0x20, 0x20);
const QColor ControlColour(0x7b, 0x3f, 0xa6);

// A graph of points; Id names it for code (its object name), Name for the legend.
QCPGraph* PointGraph(QCustomPlot& Plot, const QString& Id, const QString& Name, const QCPScatterStyle& Style)
{
  // The graph draws its points unjoined; the plot owns it.
  QCPGraph* G = Plot.addGraph();
  G->setObjectName(Id);
  G->setName(Name);
  G->setLineStyle(QCPGraph::lsNone);
  G->setScatterStyle(Style);
  return G;
}

// A dashed vertical line at X with its label at the top, on the side of the
// line that faces the middle of the plot (so it is never cut off).
void RangeLine(QCustomPlot& Plot, double X, const QString& Label, bool LabelLeft)
{
  // A straight-line item is endless, so two points at the same X draw a vertical line across any Y
  // range; the Y values only set its direction.
  auto* Line = new QCPItemStraightLine(&Plot);
  Line->point1->setCoords(X, 0.0);
  Line->point2->setCoords(X, 1.0);
  Line->setPen(QPen(QColor(0x60, 0x60, 0x60), 1.0, Qt::DashLine));
  auto* Text = new QCPItemText(&Plot);
  Text->position->setTypeX(QCPItemPosition::ptPlotCoords);
  // Y as a ratio of the axis rectangle puts the label at the top edge (0) whatever the Y range,
  // while X follows the data.
  Text->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
  Text->position->setCoords(X, 0.0);
  // Aligning the text's right edge to the point puts it left of the line: ULOQ is drawn this way,
  // LLOQ to the right.
  Text->setPositionAlignment((LabelLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  Text->setPadding(QMargins(3, 2, 3, 2));
  Text->setText(Label);
  Text->setColor(QColor(0x40, 0x40, 0x40));
}

// What the plot shows, in words and numbers for the record: an exported
// drawing carries it, so that its standards can be read without measuring.
QString PlotDescription(const TAssayResults& R)
{
  // A given unit follows the number after a space.
  const QString Unit = R.Run.Unit.empty() ? QString() : QStringLiteral(" ") + ToQString(R.Run.Unit);
  QStringList Lines;
  Lines << (R.Run.AssayName.empty()
                ? QCoreApplication::translate("CurvePlot", "Standard curve: %1.").arg(ToQString(R.Curve.Model))
                : QCoreApplication::translate("CurvePlot", "Standard curve of %1: %2.")
                      .arg(ToQString(R.Run.AssayName), ToQString(R.Curve.Model)));
  // Only levels with replicates and a finite mean are listed; the log-axis concentration filter of
  // the drawing does not apply here, so the text may list levels the plot leaves out.
  for (const TStandardLevel& S : R.Standards)
    if (S.Replicates > 0 && std::isfinite(S.Mean))
      Lines << QCoreApplication::translate("CurvePlot", "%1: concentration %2%3, mean response %4, SD %5, %6 wells")
                   .arg(ToQString(S.Name), ToQString(RecordNumberText(S.Nominal)), Unit,
                        ToQString(RecordNumberText(S.Mean)),
                        std::isfinite(S.SD) ? ToQString(RecordNumberText(S.SD))
                                            : QCoreApplication::translate("CurvePlot", "none"))
                   .arg(S.Replicates);
  return Lines.join(QLatin1Char('\n'));
}

}  // namespace

const char* const PlotDescriptionProperty = "TitrelleDescription";

void DrawCurvePlot(QCustomPlot& Plot, const TAssayResults& R, bool LogAxis)
{
  // Clearing first lets repeated calls on the same plot replace the drawing instead of adding to
  // it.
  Plot.clearGraphs();
  Plot.clearPlottables();
  Plot.clearItems();
  Plot.setAntialiasedElements(QCP::aeAll);
  // Tick labels with the point, as every other number of the program,
  // whatever the user's locale.
  Plot.setLocale(QLocale::c());
  // Concentrations must be finite and, on a log axis, positive, since zero or less has no place
  // there; failing points are left out of both the drawing and the extents.
  const auto Fits = [&](double X) { return std::isfinite(X) && (!LogAxis || X > 0.0); };
  // Extents start inverted so that XLo <= XHi later tells whether any point was taken.
  double XLo = HUGE_VAL, XHi = -HUGE_VAL, YLo = HUGE_VAL, YHi = -HUGE_VAL;
  const auto Take = [&](double X, double Y) {
    XLo = std::min(XLo, X);
    XHi = std::max(XHi, X);
    YLo = std::min(YLo, Y);
    YHi = std::max(YHi, Y);
  };

  // 1. The fitted curve.
  QCPGraph* Curve = Plot.addGraph();
  Curve->setName(QCoreApplication::translate("CurvePlot", "Fitted curve"));
  Curve->setObjectName(QStringLiteral("FittedCurve"));
  Curve->setPen(QPen(CurveColour, 2.0));
  for (const auto& [X, Y] : R.Curve.Samples)
    if (Fits(X)) {
      Curve->addData(X, Y);
      Take(X, Y);
    }

  // 2. Standard means with SD bars; excluded wells hollow at their response.
  // The graph keeps its points sorted by concentration and the error bars
  // are matched to them by index, so both are given in that order at once.
  QCPGraph* Means =
      PointGraph(Plot, QStringLiteral("StandardMeans"), QCoreApplication::translate("CurvePlot", "Standard mean ± SD"),
                 QCPScatterStyle(QCPScatterStyle::ssDisc, StandardColour, StandardColour, 7));
  QCPGraph* Excluded =
      PointGraph(Plot, QStringLiteral("ExcludedWells"), QCoreApplication::translate("CurvePlot", "Excluded well"),
                 QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(StandardColour, 1.2), Qt::white, 8));
  auto* Bars = new QCPErrorBars(Plot.xAxis, Plot.yAxis);
  Bars->removeFromLegend();
  Bars->setDataPlottable(Means);
  Bars->setPen(QPen(StandardColour, 1.0));
  struct TMeanPoint {
    double X, Y, SD;
  };
  std::vector<TMeanPoint> Points;
  for (const TStandardLevel& S : R.Standards) {
    if (!Fits(S.Nominal))
      continue;
    if (S.Replicates > 0 && std::isfinite(S.Mean)) {
      const double SD = std::isfinite(S.SD) ? S.SD : 0.0;
      Points.push_back({S.Nominal, S.Mean, SD});
      // Both ends of the bar enter the extents so no bar is cut off by the Y range.
      Take(S.Nominal, S.Mean + SD);
      Take(S.Nominal, S.Mean - SD);
    }
    for (const TWellValue& W : S.Wells)
      if (!W.Used && std::isfinite(W.Response)) {
        Excluded->addData(S.Nominal, W.Response);
        Take(S.Nominal, W.Response);
      }
  }
  // Stable sorting keeps levels at equal concentrations in their input order.
  std::stable_sort(Points.begin(), Points.end(), [](const TMeanPoint& A, const TMeanPoint& B) { return A.X < B.X; });
  QVector<double> Keys, Values, Errors;
  for (const TMeanPoint& M : Points) {
    Keys << M.X;
    Values << M.Y;
    Errors << M.SD;
  }
  // The last argument tells the graph the keys are already sorted, so it keeps this order and the
  // i-th error still belongs to the i-th mean.
  Means->setData(Keys, Values, true);
  Bars->setData(Errors);
  Plot.setProperty(PlotDescriptionProperty, PlotDescription(R));
  // Empty graphs leave the legend so it lists only what is drawn.
  if (Excluded->dataCount() == 0)
    Excluded->removeFromLegend();

  // 3. Samples and controls on the curve, at their concentration in the well.
  QCPGraph* Samples = PointGraph(Plot, QStringLiteral("Samples"), QCoreApplication::translate("CurvePlot", "Sample"),
                                 QCPScatterStyle(QCPScatterStyle::ssDiamond, QPen(SampleColour, 1.5), SampleColour, 7));
  QCPGraph* Outside = PointGraph(
      Plot, QStringLiteral("SamplesOutOfRange"), QCoreApplication::translate("CurvePlot", "Sample out of range"),
      QCPScatterStyle(QCPScatterStyle::ssTriangle, QPen(OutOfRangeColour, 1.5), Qt::white, 8));
  QCPGraph* Controls =
      PointGraph(Plot, QStringLiteral("Controls"), QCoreApplication::translate("CurvePlot", "Control"),
                 QCPScatterStyle(QCPScatterStyle::ssSquare, QPen(ControlColour, 1.5), ControlColour, 6));
  for (const std::vector<TSampleResult>* List : {&R.Samples, &R.Controls})
    for (const TSampleResult& S : *List) {
      if (!Fits(S.Concentration) || !std::isfinite(S.Mean))
        continue;
      // Controls always go to their own graph; samples go to the plain graph only with status Ok
      // or CvHigh, and every other status to the out-of-range graph.
      QCPGraph* G = S.Control ? Controls : S.Status == TResultStatus::Ok || S.Status == TResultStatus::CvHigh ? Samples : Outside;
      G->addData(S.Concentration, S.Mean);
      Take(S.Concentration, S.Mean);
    }
  for (QCPGraph* G : {Samples, Outside, Controls})
    if (G->dataCount() == 0)
      G->removeFromLegend();

  // 4. The range of quantification.
  if (Fits(R.Range.Lloq))
    RangeLine(Plot, R.Range.Lloq, QStringLiteral("LLOQ"), false);
  if (Fits(R.Range.Uloq))
    RangeLine(Plot, R.Range.Uloq, QStringLiteral("ULOQ"), true);

  // 5. Axes: the data with a margin; log ticks at powers of ten.
  Plot.xAxis->setLabel(R.Run.Unit.empty()
                           ? QCoreApplication::translate("CurvePlot", "Concentration")
                           : QCoreApplication::translate("CurvePlot", "Concentration (%1)").arg(ToQString(R.Run.Unit)));
  Plot.yAxis->setLabel(QCoreApplication::translate("CurvePlot", "Response"));
  if (LogAxis) {
    Plot.xAxis->setScaleType(QCPAxis::stLogarithmic);
    QSharedPointer<QCPAxisTickerLog> Ticker(new QCPAxisTickerLog);
    Plot.xAxis->setTicker(Ticker);
    Plot.xAxis->setNumberFormat(QStringLiteral("g"));
  } else {
    Plot.xAxis->setScaleType(QCPAxis::stLinear);
    Plot.xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    Plot.xAxis->setNumberFormat(QStringLiteral("g"));
  }
  if (XLo <= XHi) {
    // On a log axis the margin is a factor: data from 1 to 100 show 0.77 to 130. On a linear axis
    // the range starts at 0 or lower and adds 5% of the span on the right: 5 to 105 shows 0 to
    // 110.25.
    if (LogAxis)
      Plot.xAxis->setRange(XLo / 1.3, XHi * 1.3);
    else
      Plot.xAxis->setRange(std::min(0.0, XLo), XHi + 0.05 * (XHi - std::min(0.0, XLo)));
    // The Y margin is 6% of the span with a floor of 1e-12, so flat data still get a non-empty
    // range: responses all at 3 give 3 ± 6e-14.
    const double Pad = 0.06 * std::max(YHi - YLo, 1e-12);
    Plot.yAxis->setRange(YLo - Pad, YHi + Pad);
  }
  Plot.legend->setVisible(true);
  QFont LegendFont = Plot.legend->font();
  // The legend font shrinks to 90% but not below 7 points.
  LegendFont.setPointSizeF(std::max(7.0, LegendFont.pointSizeF() * 0.9));
  Plot.legend->setFont(LegendFont);
  Plot.legend->setBrush(QColor(255, 255, 255, 225));
  // The legend goes to the lower corner the curve leaves free; the range
  // labels stand at the top.
  Plot.axisRect()->insetLayout()->setInsetAlignment(
      0, R.Curve.Increasing ? Qt::AlignBottom | Qt::AlignRight : Qt::AlignBottom | Qt::AlignLeft);
  Plot.replot();
}

void EnablePlotNavigation(QCustomPlot& Plot)
{
  // Dragging and wheel zoom act on both axes.
  Plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  Plot.axisRect()->setRangeDrag(Qt::Horizontal | Qt::Vertical);
  Plot.axisRect()->setRangeZoom(Qt::Horizontal | Qt::Vertical);
}

bool ExportPlot(QCustomPlot& Plot, const QString& Path, int Width, int Height, int Dpi, QString& Error)
{
  // The format follows the lower-cased suffix, so .PNG and .png are treated alike.
  const QString Suffix = QFileInfo(Path).suffix().toLower();
  bool Ok = false;
  if (Suffix == QLatin1String("png")) {
    // Width and Height are pixels at scale 1; -1 keeps the default quality and Dpi is recorded as
    // the image resolution.
    Ok = Plot.savePng(Path, Width, Height, 1.0, -1, Dpi);
  } else if (Suffix == QLatin1String("pdf")) {
    // epNoCosmetic draws pens at their real width rather than as cosmetic hairlines; the last
    // argument names the PDF creator.
    Ok = Plot.savePdf(Path, Width, Height, QCP::epNoCosmetic, QStringLiteral("Titrelle"));
  } else if (Suffix == QLatin1String("svg")) {
    QSvgGenerator Svg;
    Svg.setFileName(Path);
    Svg.setSize(QSize(Width, Height));
    // The view box equals the size, so the drawing maps one to one onto the SVG user units.
    Svg.setViewBox(QRect(0, 0, Width, Height));
    Svg.setTitle(QCoreApplication::translate("CurvePlot", "Standard curve"));
    // The description stored by the last DrawCurvePlot on this plot.
    Svg.setDescription(Plot.property(PlotDescriptionProperty).toString());
    QCPPainter Painter;
    Ok = Painter.begin(&Svg);
    if (Ok) {
      // Painter.end() reports whether the SVG file was finished.
      Plot.toPainter(&Painter, Width, Height);
      Ok = Painter.end();
    }
  } else {
    // An unsupported extension returns with its own message before any file is touched.
    Error = QCoreApplication::translate("CurvePlot",
                                        "The plot can be saved as .png, .svg or .pdf; \"%1\" has another extension.")
                .arg(Path);
    return false;
  }
  // Error is set only on failure; on success it keeps whatever the caller put there.
  if (!Ok)
    Error = QCoreApplication::translate("CurvePlot", "The plot could not be written to \"%1\".").arg(Path);
  return Ok;
}

}  // namespace Titrelle
