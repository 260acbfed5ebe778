/*
 * Lays out the assay report as a paged document. WriteReportPdf checks that the path can be
 * opened, then sets up a 72-dpi A4 PDF writer with no page margins. PaintReport opens a painter on
 * any paged device and runs TReportWriter::Write, which draws fixed sections top to bottom. Y is a
 * running cursor in points. Each block first calls Need, which, when the block would cross the
 * bottom margin, draws the footer, turns the page and resets Y. The last page's footer is drawn by
 * Write itself. PlateChecksum hashes the plate's text for the header.
 */
#include "workbench/Report.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

#include "workbench/CurvePlot.h"
#include "workbench/ResultsView.h"

namespace Titrelle {

namespace {

// Page geometry in points (the devices run at 72 dots per inch).
constexpr double Margin = 40.0;
// Used as pixel sizes, but the painter is scaled so that one unit is one point, so these are point
// sizes on the page.
constexpr int BodySize = 9, SmallSize = 7, HeadingSize = 12, TitleSize = 17;
const QColor PassColour(0x1e, 0x7b, 0x34), FailColour(0xb0, 0x1c, 0x1c), RuleColour(0xb0, 0xb0, 0xb0);

// Each family list falls back from a Latin face to a CJK face of the same kind, and the style hint
// covers a machine that has neither.
QFont Font(int PixelSize, bool Bold = false, bool Mono = false)
{
  // The window's report is partly Chinese: its characters come from the
  // simplified Chinese face rather than whichever CJK face is found first.
  QFont F;
  F.setFamilies(Mono ? QStringList{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC")}
                     : QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
  F.setStyleHint(Mono ? QFont::Monospace : QFont::SansSerif);
  F.setPixelSize(PixelSize);
  F.setBold(Bold);
  // No ligatures: "fi" stays two letters for anyone searching or copying the PDF.
  F.setStyleStrategy(QFont::PreferNoShaping);
  return F;
}

// Writes the report top to bottom, starting a new page when the next block
// does not fit.
class TReportWriter {
public:
  // The scale makes one painter unit one point. At the 72 dpi that WriteReportPdf sets, Scale is
  // 1, so on A4 (about 595 points wide) Width comes to about 515.
  TReportWriter(QCPPainter& Painter, QPagedPaintDevice& Device, const TReportSource& Source)
      : P(Painter), Device(Device), S(Source)
  {
    const double Scale = Device.logicalDpiX() / 72.0;
    P.scale(Scale, Scale);
    PageWidth = Device.width() / Scale;
    PageHeight = Device.height() / Scale;
    Width = PageWidth - 2 * Margin;
    Y = Margin;
  }

  // Draws every section and then the last page's footer; it is meant to run once per writer.
  void Write();

private:
  void NewPage();
  void Need(double Height);
  void Footer();
  double TextBlock(const QString& Text, const QFont& F, const QColor& Colour = Qt::black, double Indent = 0.0);
  void Heading(const QString& Text);
  void KeyValues(const std::vector<std::pair<QString, QString>>& Pairs);
  void Table(const TResultsTable& T, int FontSize = SmallSize);
  void Header();
  void Verdict();
  void PlateMap();
  void Curve();
  void Fit();
  void Results();
  void Exclusions();
  void WindowReport();

  QCPPainter& P;
  QPagedPaintDevice& Device;
  const TReportSource& S;
  // Y is the top of the next block, measured from the page's top edge; Width is the text column
  // between the side margins.
  double PageWidth = 0, PageHeight = 0, Width = 0, Y = 0;
  int Page = 1;
};

// The footer goes onto the page being closed, before the device turns, so it carries that page's
// number.
void TReportWriter::NewPage()
{
  Footer();
  Device.newPage();
  ++Page;
  Y = Margin;
}

// Moves to a new page only when the block would pass the bottom margin. A block is never split, so
// one taller than a page still starts on a fresh page.
void TReportWriter::Need(double Height)
{
  if (Y + Height > PageHeight - Margin)
    NewPage();
}

// Both texts share one 12-point box that lies 12 points into the bottom margin, one aligned left
// and one right. Afterwards the pen is reset, but the small font stays set.
void TReportWriter::Footer()
{
  P.setFont(Font(SmallSize));
  P.setPen(QColor(0x60, 0x60, 0x60));
  const QRectF Box(Margin, PageHeight - Margin + 12, Width, 12);
  P.drawText(Box, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Titrelle assay report · ") + S.SessionName);
  P.drawText(Box, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1").arg(Page));
  P.setPen(Qt::black);
}

// Wrapped text; returns its height.
double TReportWriter::TextBlock(const QString& Text, const QFont& F, const QColor& Colour, double Indent)
{
  const QFontMetricsF M(F);
  // The height is measured in a box of the column's width with no practical height limit, so Need
  // sees the full wrapped height.
  const QRectF Bound = M.boundingRect(QRectF(0, 0, Width - Indent, 1e6), Qt::TextWordWrap, Text);
  Need(Bound.height());
  P.setFont(F);
  P.setPen(Colour);
  P.drawText(QRectF(Margin + Indent, Y, Width - Indent, Bound.height() + 1), Qt::TextWordWrap, Text);
  P.setPen(Qt::black);
  Y += Bound.height();
  return Bound.height();
}

// A heading stays with what follows it (a table's header and first rows).
void TReportWriter::Heading(const QString& Text)
{
  // Reserves 98 points (4*12 + 50) before the heading, so it is never left alone at a page's foot
  // without the first lines of its section.
  Need(HeadingSize * 4 + 50);
  Y += HeadingSize * 0.8;
  TextBlock(Text, Font(HeadingSize, true), QColor(0x1f, 0x3f, 0x6a));
  P.setPen(QPen(RuleColour, 0.6));
  P.drawLine(QPointF(Margin, Y + 1.5), QPointF(Margin + Width, Y + 1.5));
  P.setPen(Qt::black);
  Y += 5;
}

// Two passes: the widest key plus 10 points fixes where every value starts. Values wrap at any
// character, so long unbroken strings such as paths and checksums fit the column.
void TReportWriter::KeyValues(const std::vector<std::pair<QString, QString>>& Pairs)
{
  const QFont Key = Font(BodySize, true), Value = Font(BodySize);
  double KeyWidth = 0;
  for (const auto& [K, V] : Pairs)
    KeyWidth = std::max(KeyWidth, QFontMetricsF(Key).horizontalAdvance(K));
  KeyWidth += 10;
  for (const auto& [K, V] : Pairs) {
    const QRectF Bound = QFontMetricsF(Value).boundingRect(QRectF(0, 0, Width - KeyWidth, 1e6), Qt::TextWrapAnywhere, V);
    // A row is as tall as its wrapped value, but never shorter than one key line.
    const double H = std::max(Bound.height(), QFontMetricsF(Key).height());
    Need(H);
    P.setFont(Key);
    P.drawText(QRectF(Margin, Y, KeyWidth, H), Qt::AlignLeft | Qt::AlignTop, K);
    P.setFont(Value);
    P.drawText(QRectF(Margin + KeyWidth, Y, Width - KeyWidth, H + 1), Qt::TextWrapAnywhere, V);
    Y += H + 1.5;
  }
}

// A table whose columns are as wide as their widest cell, narrowed together
// (and their cells elided) when the page is too narrow; the header repeats
// on every page the table runs over.
void TReportWriter::Table(const TResultsTable& T, int FontSize)
{
  // Widths come from the header and every cell. Each row is indexed by column, so every row must
  // hold at least as many cells as there are headers.
  const QFont Cell = Font(FontSize), Head = Font(FontSize, true);
  const QFontMetricsF CM(Cell), HM(Head);
  const int Columns = static_cast<int>(T.Headers.size());
  std::vector<double> W(static_cast<std::size_t>(Columns), 0.0);
  for (int C = 0; C < Columns; ++C) {
    // A header may wrap onto two lines at its blanks.
    double Longest = 0;
    for (const QString& Word : T.Headers[C].split(QLatin1Char(' ')))
      Longest = std::max(Longest, HM.horizontalAdvance(Word));
    // A little over half its width, so that two lines always hold it.
    W[C] = std::max(Longest, HM.horizontalAdvance(T.Headers[C]) * 0.6);
    for (const std::vector<TCell>& Row : T.Rows)
      W[C] = std::max(W[C], CM.horizontalAdvance(Row[C].Shown));
    W[C] += 6;
  }
  double Total = 0;
  for (double V : W)
    Total += V;
  // When the columns add up to more than the page, they all shrink by the same factor. For
  // example, a total of 600 against a width of 515 scales each column by about 0.86.
  if (Total > Width)
    for (double& V : W)
      V *= Width / Total;
  // The header always takes two lines' height, whether or not any header wraps, so that every
  // page's header looks the same.
  const double HeadH = HM.height() * 2 + 4, RowH = CM.height() + 3;
  const auto DrawHeader = [&] {
    P.setFont(Head);
    P.setBrush(QColor(0xee, 0xf1, 0xf5));
    P.setPen(Qt::NoPen);
    P.drawRect(QRectF(Margin, Y, std::min(Total, Width), HeadH));
    P.setPen(Qt::black);
    double X = Margin;
    for (int C = 0; C < Columns; ++C) {
      P.drawText(QRectF(X + 3, Y + 2, W[C] - 6, HeadH - 4), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                 T.Headers[C]);
      X += W[C];
    }
    Y += HeadH;
  };
  // The header is kept with at least one row.
  Need(HeadH + RowH);
  DrawHeader();
  for (std::size_t R = 0; R < T.Rows.size(); ++R) {
    // Checked before each row. When the next row would cross the bottom margin, the page turns and
    // the header is drawn again at the top.
    if (Y + RowH > PageHeight - Margin) {
      NewPage();
      DrawHeader();
    }
    // RowColours may be shorter than Rows or hold invalid colours, and those rows get no fill.
    if (R < T.RowColours.size() && T.RowColours[R].isValid()) {
      P.setPen(Qt::NoPen);
      P.setBrush(T.RowColours[R]);
      P.drawRect(QRectF(Margin, Y, std::min(Total, Width), RowH));
    }
    P.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 0.4));
    P.drawLine(QPointF(Margin, Y + RowH), QPointF(Margin + std::min(Total, Width), Y + RowH));
    P.setPen(Qt::black);
    P.setFont(Cell);
    double X = Margin;
    for (int C = 0; C < Columns; ++C) {
      const TCell& V = T.Rows[R][static_cast<std::size_t>(C)];
      // A NaN sort key marks a text cell, which is aligned left; numeric cells are aligned right.
      const Qt::Alignment Align = std::isnan(V.Sort) ? Qt::AlignLeft : Qt::AlignRight;
      P.drawText(QRectF(X + 3, Y, W[C] - 6, RowH), Align | Qt::AlignVCenter,
                 CM.elidedText(V.Shown, Qt::ElideRight, W[C] - 5));
      X += W[C];
    }
    Y += RowH;
  }
  Y += 6;
}

void TReportWriter::Header()
{
  TextBlock(QStringLiteral("Titrelle assay report"), Font(TitleSize, true), QColor(0x1f, 0x3f, 0x6a));
  Y += 6;
  const TAssayResults& R = S.Results;
  KeyValues({{QStringLiteral("Session file"), S.SessionName},
             {QStringLiteral("Date and time"), S.Made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"))},
             {QStringLiteral("Program version"), QStringLiteral("Titrelle ") + QStringLiteral(TITRELLE_VERSION)},
             {QStringLiteral("Plate data checksum"), QStringLiteral("SHA-256 ") + PlateChecksum(S.Input.PlateText)},
             {QStringLiteral("Plate"), QStringLiteral("%1 x %2 wells").arg(R.PlateRows).arg(R.PlateColumns)},
             {QStringLiteral("Model"), ToQString(R.Curve.Model)}});
}

void TReportWriter::Verdict()
{
  const TVerdict& V = S.Results.Verdict;
  Heading(QStringLiteral("Verdict"));
  // The overall verdict is drawn large in the pass or fail colour. Each rule follows, indented 8
  // points; failed rules are bold and red, and a detail, when there is one, is added in brackets.
  TextBlock(V.Passed ? QStringLiteral("PASS: the run meets every acceptance rule.")
                     : QStringLiteral("FAIL: the run does not meet the acceptance rules."),
            Font(HeadingSize, true), V.Passed ? PassColour : FailColour);
  Y += 3;
  for (const TRuleOutcome& O : V.Rules) {
    const QString Line = (O.Passed ? QStringLiteral("passed: ") : QStringLiteral("FAILED: ")) + ToQString(O.Rule) +
                         (O.Detail.empty() ? QString() : QStringLiteral(" (") + ToQString(O.Detail) + QLatin1Char(')'));
    TextBlock(Line, Font(BodySize, !O.Passed), O.Passed ? QColor(0x30, 0x30, 0x30) : FailColour, 8);
  }
}

void TReportWriter::PlateMap()
{
  TPlate Plate;
  TLayout Layout;
  // When the plate or layout cannot be read again from the input, the whole section is left out,
  // heading included.
  if (!ReadPlateAndLayout(S.Input, Plate, Layout))
    return;
  // The map height follows the plate. For example, with a width of 515 and 12 columns, CellW is
  // 41.2, and 8 rows give H = 20.6 + 8*25.5, which is about 225. Need adds 66 points for the
  // heading and the key.
  const double CellW = (Width * 0.96) / Plate.Columns;
  const double H = Width * 0.04 + CellW * 0.62 * Plate.Rows;
  Need(H + 3 * HeadingSize + 30);
  Heading(QStringLiteral("Plate map"));
  PaintPlateMap(P, QRectF(Margin, Y, Width, H), Plate, Layout);
  Y += H + 4;
  // The colour key.
  P.setFont(Font(SmallSize));
  double X = Margin;
  // Colour key in one line: a 9 by 7 swatch per role, then its name. X moves on by the name's
  // width plus 26 points, and the key ends with the marker used for excluded wells.
  for (TWellRole Role : {TWellRole::Standard, TWellRole::Blank, TWellRole::Sample, TWellRole::Control, TWellRole::Unused}) {
    P.setBrush(RoleColour(Role));
    P.setPen(QPen(QColor(0x88, 0x88, 0x88), 0.5));
    P.drawRect(QRectF(X, Y + 2, 9, 7));
    P.setPen(Qt::black);
    P.drawText(QPointF(X + 12, Y + 9), RoleName(Role));
    X += 16 + QFontMetricsF(Font(SmallSize)).horizontalAdvance(RoleName(Role)) + 10;
  }
  P.setPen(QColor(0xc0, 0x20, 0x20));
  P.drawText(QPointF(X, Y + 9), QStringLiteral("X excluded"));
  P.setPen(Qt::black);
  Y += 14;
}

void TReportWriter::Curve()
{
  // The curve takes the rest of the page when that is not much less than
  // its full height, else a new page.
  const double Around = 3 * HeadingSize + 20 + 16;  // heading and caption
  // Around reserves 72 points for the heading and caption. With Width 515, Full is about 299 and
  // Least about 216. A Rest of 250 gives a 250-point plot on this page, while a Rest of 200 turns
  // the page and gives the full 299.
  const double Rest = PageHeight - Margin - Y - Around;
  const double Full = Width * 0.58, Least = Width * 0.42;
  if (Rest < Least)
    NewPage();
  const int W = static_cast<int>(Width);
  const int H = static_cast<int>(Rest >= Least ? std::min(Full, Rest) : Full);
  Heading(QStringLiteral("Standard curve"));
  // The window's plot, painted as vectors; its fonts in units of the page.
  QCustomPlot Plot;
  Plot.resize(W, H);
  for (QCPAxis* A : {Plot.xAxis, Plot.yAxis}) {
    A->setTickLabelFont(Font(8));
    A->setLabelFont(Font(9));
  }
  Plot.legend->setFont(Font(7));
  Plot.legend->setIconSize(16, 9);
  // A log axis needs every sample above zero. all_of is true for an empty list, so emptiness is
  // checked separately and gives a linear axis.
  const bool LogAxis = std::all_of(S.Results.Curve.Samples.begin(), S.Results.Curve.Samples.end(),
                                   [](const auto& Point) { return Point.first > 0.0; }) &&
                       !S.Results.Curve.Samples.empty();
  DrawCurvePlot(Plot, S.Results, LogAxis);
  // Set again after DrawCurvePlot, so the legend ends with this font and spacing whatever that
  // call set.
  Plot.legend->setFont(Font(7));
  Plot.legend->setRowSpacing(0);
  // Saving and restoring keeps the offset and the clip from affecting everything drawn later.
  P.save();
  P.translate(Margin, Y);
  P.setClipRect(QRectF(0, 0, W, H));
  // Painting through the report's painter keeps the plot as vectors in the PDF, at page-point
  // size.
  Plot.toPainter(&P, W, H);
  P.restore();
  Y += H + 4;
  TextBlock(LogAxis ? QStringLiteral("Concentration on a logarithmic axis; standard means with ± 1 SD; excluded "
                                     "wells hollow; samples at their concentration in the well.")
                    : QStringLiteral("Standard means with ± 1 SD; excluded wells hollow; samples at their "
                                     "concentration in the well."),
            Font(SmallSize), QColor(0x50, 0x50, 0x50));
}

void TReportWriter::Fit()
{
  const TCurveResult& C = S.Results.Curve;
  Heading(QStringLiteral("The fit"));
  KeyValues({{QStringLiteral("Model"), ToQString(C.Model)},
             {QStringLiteral("Standards fitted"), QString::number(C.Points)},
             {QStringLiteral("Degrees of freedom"), QString::number(C.DegreesOfFreedom)},
             {QStringLiteral("Residual SD"), ShortNumber(C.ResidualSD)},
             {QStringLiteral("R² (1 - SSE/SST)"), ShortNumber(C.RSquared)},
             {QStringLiteral("r² of the window"), ShortNumber(C.WindowRSquared)},
             {QStringLiteral("Converged"), C.Converged ? QStringLiteral("yes") : QStringLiteral("no")}});
  Y += 4;
  // The parameter table is drawn only when the fit has parameters, and one size smaller than the
  // body text. A note follows when there are no standard errors, then each health warning in red.
  if (!C.Parameters.empty())
    Table(ParametersTable(C), BodySize - 1);
  if (!C.HasStatistics)
    TextBlock(QStringLiteral("This fit gives no standard errors, so no intervals."), Font(BodySize));
  for (const THealthNote& H : S.Results.Health)
    TextBlock(QStringLiteral("Warning: ") + ToQString(H.Text), Font(BodySize), FailColour);
}

void TReportWriter::Results()
{
  const TAssayResults& R = S.Results;
  // The out-of-range policy reaches both sample tables. The second argument marks the controls'
  // table.
  const TOutOfRangePolicy Policy = S.Input.Options.Policy;
  Heading(QStringLiteral("Standards"));
  Table(StandardsTable(R));
  Heading(QStringLiteral("Samples"));
  if (R.Samples.empty())
    TextBlock(QStringLiteral("No samples."), Font(BodySize));
  else
    Table(SamplesTable(R.Samples, false, Policy));
  Heading(QStringLiteral("Controls"));
  if (R.Controls.empty())
    TextBlock(QStringLiteral("No controls."), Font(BodySize));
  else
    Table(SamplesTable(R.Controls, true, Policy));
  TextBlock(QStringLiteral("A well marked * holds no number or is excluded; concentrations are those in the well "
                           "and, as \"Concentration\", times the dilution, with its 95 % interval."),
            Font(SmallSize), QColor(0x50, 0x50, 0x50));
  Heading(QStringLiteral("Blanks and range"));
  const TBlankResult& B = R.Blanks;
  KeyValues({{QStringLiteral("Blank wells"), QString::number(B.Replicates)},
             {QStringLiteral("Blank mean (SD)"), ShortNumber(B.Mean) + QStringLiteral(" (") + ShortNumber(B.SD) + ")"},
             {QStringLiteral("Limit of blank"), ShortNumber(B.LoBConcentration)},
             {QStringLiteral("Limit of detection"), ShortNumber(B.LoDConcentration)},
             {QStringLiteral("LLOQ"), ShortNumber(R.Range.Lloq) + QStringLiteral(" (") + ToQString(R.Range.LloqLevel) + ")"},
             {QStringLiteral("ULOQ"), ShortNumber(R.Range.Uloq) + QStringLiteral(" (") + ToQString(R.Range.UloqLevel) + ")"},
             {QStringLiteral("Precision profile"),
              QStringLiteral("CV ≤ %1 % from %2 to %3")
                  .arg(FullNumber(R.Range.ProfileTarget), ShortNumber(R.Range.ProfileLow), ShortNumber(R.Range.ProfileHigh))}});
}

void TReportWriter::Exclusions()
{
  Heading(QStringLiteral("Exclusions"));
  // With no exclusions, the section returns here, so the result notes are printed only when at
  // least one well was excluded.
  if (S.Input.Exclusions.empty()) {
    TextBlock(QStringLiteral("No well was excluded."), Font(BodySize));
    return;
  }
  for (const TExclusion& E : S.Input.Exclusions)
    TextBlock(ToQString(E.Well) + QStringLiteral(": ") +
                  (E.Reason.empty() ? QStringLiteral("no reason given") : ToQString(E.Reason)),
              Font(BodySize));
  for (const std::string& N : S.Results.Notes)
    TextBlock(ToQString(N), Font(BodySize), QColor(0x50, 0x50, 0x50));
}

void TReportWriter::WindowReport()
{
  Heading(QStringLiteral("Regression report"));
  const QString Text = ToQString(S.Results.Curve.ReportText);
  // An empty or whitespace-only report text is taken as the spline's case; the spline is the one
  // table entry without a report.
  if (Text.trimmed().isEmpty()) {
    TextBlock(QStringLiteral("The cubic spline has no regression report."), Font(BodySize));
    return;
  }
  const QFont Mono = Font(SmallSize + 1, false, true);
  const double LineH = QFontMetricsF(Mono).lineSpacing();
  P.setFont(Mono);
  // Lines are split at \n with any \r removed, so the \r\n line ends of the report text draw
  // cleanly.
  for (QString Line : Text.split(QLatin1Char('\n'))) {
    Line.remove(QLatin1Char('\r'));
    Need(LineH);
    // Set again for each line, because Need may turn the page, and the footer leaves the small
    // font set.
    P.setFont(Mono);
    // drawText at a point places the baseline, so the ascent is added to keep the line's top at Y.
    P.drawText(QPointF(Margin, Y + QFontMetricsF(Mono).ascent()), Line);
    Y += LineH;
  }
}

void TReportWriter::Write()
{
  Header();
  Verdict();
  PlateMap();
  Curve();
  Fit();
  Results();
  Exclusions();
  WindowReport();
  // NewPage only adds footers to the pages it closes, so the final page needs this one.
  Footer();
}

}  // namespace

// The SHA-256 of the plate text's bytes, as 64 lowercase hex digits.
QString PlateChecksum(const std::string& PlateText)
{
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArray::fromStdString(PlateText), QCryptographicHash::Sha256).toHex());
}

// Returns false when the painter cannot open the device; otherwise it returns whether ending the
// painter succeeded.
bool PaintReport(QPagedPaintDevice& Device, const TReportSource& Source)
{
  QCPPainter Painter;
  if (!Painter.begin(&Device))
    return false;
  Painter.setRenderHint(QPainter::Antialiasing);
  TReportWriter(Painter, Device, Source).Write();
  return Painter.end();
}

bool WriteReportPdf(const QString& Path, const TReportSource& Source, QString& Error)
{
  {
    // Opening the file for writing first gives a readable reason, such as a missing folder or no
    // permission, before the PDF writer is made. The file is closed again at the end of the block.
    QFile Probe(Path);
    if (!Probe.open(QIODevice::WriteOnly)) {
      Error = QStringLiteral("The report cannot be written to \"%1\": %2.").arg(Path, Probe.errorString());
      return false;
    }
  }
  QPdfWriter Pdf(Path);
  // A resolution of 72 makes the writer's scale 1, and zero page margins give it the whole sheet,
  // so Margin alone sets the borders.
  Pdf.setResolution(72);
  Pdf.setPageSize(QPageSize(QPageSize::A4));
  Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  Pdf.setTitle(QStringLiteral("Titrelle assay report: ") + Source.SessionName);
  Pdf.setCreator(QStringLiteral("Titrelle ") + QStringLiteral(TITRELLE_VERSION));
  if (!PaintReport(Pdf, Source)) {
    Error = QStringLiteral("The report cannot be written to \"%1\".").arg(Path);
    return false;
  }
  return true;
}

}  // namespace Titrelle
