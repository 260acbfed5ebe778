#include "report/Report.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

#include "assay/Export.h"
#include "assay/QcTrends.h"
#include "report/CurvePlot.h"
#include "report/ResultsView.h"

namespace Titrelle {

namespace {

// Page geometry in points (the devices run at 72 dots per inch).
constexpr double Margin = 40.0;
constexpr int BodySize = 9, SmallSize = 7, HeadingSize = 12, TitleSize = 17;
const QColor PassColour(0x1e, 0x7b, 0x34), FailColour(0xb0, 0x1c, 0x1c), RuleColour(0xb0, 0xb0, 0xb0);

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

// Text that wraps at blanks, and inside a word only where the word alone
// is wider than its box, so that no cell is ever cut.
QTextOption Wrapping(Qt::Alignment Align)
{
  QTextOption O(Align);
  O.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return O;
}

// Height of Text wrapped as Wrapping() wraps it into Width, laid out for
// Device as the painter will draw it there.
double WrappedHeight(const QString& Text, const QFont& F, double Width, QPaintDevice* Device)
{
  QTextLayout Layout(Text.isEmpty() ? QStringLiteral(" ") : Text, F, Device);
  Layout.setTextOption(Wrapping(Qt::AlignLeft));
  Layout.beginLayout();
  double Height = 0;
  for (QTextLine Line = Layout.createLine(); Line.isValid(); Line = Layout.createLine()) {
    Line.setLineWidth(std::max(1.0, Width));
    Height += Line.height();
  }
  Layout.endLayout();
  return Height;
}

// The pieces of a table's text between which a line may break: after a
// blank, between Chinese and other text, before a full-width opening and
// after a full-width closing bracket or mark; never inside a run of Chinese
// characters (a word such as 下限) nor of other letters and digits. The
// pieces joined give the text back.
QStringList Pieces(const QString& Text)
{
  enum TClass { Blank, Han, Open, Close, Other };
  const auto ClassOf = [](QChar C) {
    if (C.isSpace())
      return Blank;
    if (QStringView(u"（“「《").contains(C))
      return Open;
    if (QStringView(u"）”」》，。：；、").contains(C))
      return Close;
    return C.script() == QChar::Script_Han ? Han : Other;
  };
  QStringList Out;
  QString Piece;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    if (!Piece.isEmpty()) {
      const TClass A = ClassOf(Text[I - 1]), B = ClassOf(Text[I]);
      const bool Break = B != Blank && B != Close && A != Open &&
                         (A == Blank || A == Close || B == Open || (A == Han) != (B == Han));
      if (Break) {
        Out << Piece;
        Piece.clear();
      }
    }
    Piece += Text[I];
  }
  if (!Piece.isEmpty())
    Out << Piece;
  return Out;
}

// Width of the widest piece of Text (a number is one piece). Firm: a Chinese
// word counts as its first two characters, since Chinese may break between
// any two when nothing else fits, where a number or an ID may not.
double WidestWord(const QString& Text, const QFontMetricsF& M, bool Firm = false)
{
  double W = 0;
  for (const QString& Piece : Pieces(Text)) {
    const QString P = Piece.trimmed();
    const bool Chinese = !P.isEmpty() && P[0].script() == QChar::Script_Han;
    W = std::max(W, M.horizontalAdvance(Firm && Chinese ? P.left(2) : P));
  }
  return W;
}

// Text broken into lines of whole pieces, each as full as Width allows, so
// that the layout does not break a Chinese word where it could break between
// any two characters; a piece wider than Width is left to the layout, which
// breaks it anywhere.
QString Packed(const QString& Text, const QFontMetricsF& M, double Width)
{
  QStringList Lines;
  QString Line;
  for (const QString& Piece : Pieces(Text)) {
    if (!Line.isEmpty() && M.horizontalAdvance((Line + Piece).trimmed()) > Width) {
      Lines << Line.trimmed();
      Line.clear();
    }
    Line += Piece;
  }
  Lines << Line.trimmed();
  return Lines.join(QChar::LineSeparator);
}

// Writes the report top to bottom, starting a new page when the next block
// does not fit.
class TReportWriter {
public:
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

  void Write();

private:
  void NewPage();
  void Need(double Height);
  void Footer();
  double TextBlock(const QString& Text, const QFont& F, const QColor& Colour = Qt::black, double Indent = 0.0);
  void Heading(const QString& Text);
  void KeyValues(const std::vector<std::pair<QString, QString>>& Pairs);
  void Table(const TResultsTable& T, int FontSize = SmallSize, const QString& Title = QString());
  void Header();
  void Signatures();
  void Verdict();
  void PlateMap();
  bool CurveFitsHere() const;
  void Curve();
  void Fit();
  void Results();
  void Exclusions();
  void WindowReport();

  QCPPainter& P;
  QPagedPaintDevice& Device;
  const TReportSource& S;
  double PageWidth = 0, PageHeight = 0, Width = 0, Y = 0;
  int Page = 1;
};

void TReportWriter::NewPage()
{
  Footer();
  Device.newPage();
  ++Page;
  Y = Margin;
}

void TReportWriter::Need(double Height)
{
  if (Y + Height > PageHeight - Margin)
    NewPage();
}

void TReportWriter::Footer()
{
  P.setFont(Font(SmallSize));
  P.setPen(QColor(0x60, 0x60, 0x60));
  const QRectF Box(Margin, PageHeight - Margin + 12, Width, 12);
  P.drawText(Box, Qt::AlignLeft | Qt::AlignVCenter,
             QCoreApplication::translate("PlateReport", "Titrelle assay report · %1").arg(S.SessionName));
  P.drawText(Box, Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::translate("PlateReport", "Page %1").arg(Page));
  P.setPen(Qt::black);
}

// Wrapped text (inside a word only when the word is wider than the page);
// returns its height.
double TReportWriter::TextBlock(const QString& Text, const QFont& F, const QColor& Colour, double Indent)
{
  const double H = WrappedHeight(Text, F, Width - Indent, &Device);
  Need(H);
  P.setFont(F);
  P.setPen(Colour);
  P.drawText(QRectF(Margin + Indent, Y, Width - Indent, H + 1), Text, Wrapping(Qt::AlignLeft));
  P.setPen(Qt::black);
  Y += H;
  return H;
}

// A heading stays with what follows it (a table's header and first rows).
void TReportWriter::Heading(const QString& Text)
{
  Need(HeadingSize * 4 + 50);
  Y += HeadingSize * 0.8;
  TextBlock(Text, Font(HeadingSize, true), QColor(0x1f, 0x3f, 0x6a));
  P.setPen(QPen(RuleColour, 0.6));
  P.drawLine(QPointF(Margin, Y + 1.5), QPointF(Margin + Width, Y + 1.5));
  P.setPen(Qt::black);
  Y += 5;
}

void TReportWriter::KeyValues(const std::vector<std::pair<QString, QString>>& Pairs)
{
  const QFont Key = Font(BodySize, true), Value = Font(BodySize);
  double KeyWidth = 0;
  for (const auto& [K, V] : Pairs)
    KeyWidth = std::max(KeyWidth, QFontMetricsF(Key, &Device).horizontalAdvance(K));
  KeyWidth += 10;
  for (const auto& [K, V] : Pairs) {
    // Each as laid out: a Chinese key's line is taller than the Latin face's.
    const double H = std::max(WrappedHeight(V, Value, Width - KeyWidth, &Device),
                              WrappedHeight(K, Key, KeyWidth, &Device));
    Need(H);
    P.setFont(Key);
    P.drawText(QRectF(Margin, Y, KeyWidth, H), Qt::AlignLeft | Qt::AlignTop, K);
    P.setFont(Value);
    P.drawText(QRectF(Margin + KeyWidth, Y, Width - KeyWidth, H + 1), V, Wrapping(Qt::AlignLeft));
    Y += H + 1.5;
  }
}

// A table whose columns are as wide as their widest cell when the page
// allows; otherwise each column keeps at least its widest word and the rest
// of the page goes to the columns that need it most. Cells and headers wrap,
// rows grow to hold them, and the header repeats on every page the table
// runs over.
void TReportWriter::Table(const TResultsTable& T, int FontSize, const QString& Title)
{
  const QFont Cell = Font(FontSize), Head = Font(FontSize, true);
  // Measured on the device drawn on: a screen's metrics can be narrower.
  const QFontMetricsF CM(Cell, &Device), HM(Head, &Device);
  const std::size_t Columns = static_cast<std::size_t>(T.Headers.size());
  // 3 points each side of a cell, and 2 more inside it: the text layout
  // can need a little more than the measured advance of a word.
  constexpr double Pad = 8;
  // 1. Natural widths (every cell on one line; a header may wrap at its
  //    blanks) and least widths (the widest word).
  //    Firm widths keep numbers and IDs whole but let Chinese words break.
  std::vector<double> Natural(Columns, 0.0), Least(Columns, 0.0), Firm(Columns, 0.0);
  for (std::size_t C = 0; C < Columns; ++C) {
    const QString& H = T.Headers[static_cast<qsizetype>(C)];
    Least[C] = WidestWord(H, HM);
    Firm[C] = WidestWord(H, HM, true);
    Natural[C] = Least[C];
    for (const std::vector<TCell>& Row : T.Rows) {
      Natural[C] = std::max(Natural[C], CM.horizontalAdvance(Row[C].Shown));
      Least[C] = std::max(Least[C], WidestWord(Row[C].Shown, CM));
      Firm[C] = std::max(Firm[C], WidestWord(Row[C].Shown, CM, true));
    }
    Natural[C] += Pad;
    Least[C] += Pad;
    Firm[C] += Pad;
  }
  // 2. Widths that fit the page: from the least widths up towards the
  //    natural ones; when even the least do not fit, from the firm ones up
  //    towards the least (Chinese words then break); when not even those
  //    fit, every column in proportion and words wrap inside.
  double NaturalSum = 0, LeastSum = 0, FirmSum = 0;
  for (std::size_t C = 0; C < Columns; ++C) {
    NaturalSum += Natural[C];
    LeastSum += Least[C];
    FirmSum += Firm[C];
  }
  const auto Between = [&](const std::vector<double>& Low, double LowSum, const std::vector<double>& High,
                           double HighSum) {
    std::vector<double> Out(Columns);
    for (std::size_t C = 0; C < Columns; ++C)
      Out[C] = Low[C] + (High[C] - Low[C]) * (Width - LowSum) / (HighSum - LowSum);
    return Out;
  };
  std::vector<double> W = Natural;
  if (NaturalSum > Width) {
    if (LeastSum < Width) {
      W = Between(Least, LeastSum, Natural, NaturalSum);
    } else if (FirmSum < Width) {
      W = Between(Firm, FirmSum, Least, LeastSum);
    } else {
      for (std::size_t C = 0; C < Columns; ++C)
        W[C] = Firm[C] * Width / FirmSum;
    }
  }
  double Total = 0;
  for (double V : W)
    Total += V;
  // 3. Every text in lines of whole pieces, and the rows' heights, each as
  //    its tallest cell.
  QStringList Headers;
  std::vector<QStringList> Cells(T.Rows.size());
  for (std::size_t C = 0; C < Columns; ++C)
    Headers << Packed(T.Headers[static_cast<qsizetype>(C)], HM, W[C] - 6);
  for (std::size_t R = 0; R < T.Rows.size(); ++R)
    for (std::size_t C = 0; C < Columns; ++C)
      Cells[R] << Packed(T.Rows[R][C].Shown, CM, W[C] - 6);
  const auto RowHeight = [&](const auto& Texts, const QFont& F) {
    double H = 0;
    for (std::size_t C = 0; C < Columns; ++C)
      H = std::max(H, WrappedHeight(Texts(C), F, W[C] - 6, &Device));
    return H;
  };
  const double HeadH =
      std::max(HM.height() * 2, RowHeight([&](std::size_t C) { return Headers[static_cast<qsizetype>(C)]; }, Head)) + 4;
  const auto DrawHeader = [&] {
    P.setFont(Head);
    P.setBrush(QColor(0xee, 0xf1, 0xf5));
    P.setPen(Qt::NoPen);
    P.drawRect(QRectF(Margin, Y, Total, HeadH));
    P.setPen(Qt::black);
    double X = Margin;
    for (std::size_t C = 0; C < Columns; ++C) {
      const QString& H = Headers[static_cast<qsizetype>(C)];
      const double TextH = WrappedHeight(H, Head, W[C] - 6, &Device);
      P.drawText(QRectF(X + 3, Y + HeadH - 2 - TextH, W[C] - 6, TextH + 1), H, Wrapping(Qt::AlignLeft));
      X += W[C];
    }
    Y += HeadH;
  };
  // 4. Header, rows; a new page (and the header again) when a row does not fit.
  std::vector<double> RowH(T.Rows.size());
  for (std::size_t R = 0; R < T.Rows.size(); ++R)
    RowH[R] = RowHeight([&](std::size_t C) { return Cells[R][static_cast<qsizetype>(C)]; }, Cell) + 3;
  // The header stays with the first rows: three, or all of a short table;
  // the table's heading, when it has one, stays with them too.
  double Lead = HeadH;
  for (std::size_t R = 0; R < std::min<std::size_t>(3, RowH.size()); ++R)
    Lead += RowH[R];
  if (!Title.isEmpty()) {
    Need(HeadingSize * 0.8 + WrappedHeight(Title, Font(HeadingSize, true), Width, &Device) + 5 + Lead);
    Heading(Title);
  }
  Need(Lead);
  DrawHeader();
  for (std::size_t R = 0; R < T.Rows.size(); ++R) {
    if (Y + RowH[R] > PageHeight - Margin) {
      NewPage();
      DrawHeader();
    }
    if (R < T.RowColours.size() && T.RowColours[R].isValid()) {
      P.setPen(Qt::NoPen);
      P.setBrush(T.RowColours[R]);
      P.drawRect(QRectF(Margin, Y, Total, RowH[R]));
    }
    P.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 0.4));
    P.drawLine(QPointF(Margin, Y + RowH[R]), QPointF(Margin + Total, Y + RowH[R]));
    P.setPen(Qt::black);
    P.setFont(Cell);
    double X = Margin;
    for (std::size_t C = 0; C < Columns; ++C) {
      const TCell& V = T.Rows[R][C];
      const Qt::Alignment Align = std::isnan(V.Sort) ? Qt::AlignLeft : Qt::AlignRight;
      P.drawText(QRectF(X + 3, Y + 1.5, W[C] - 6, RowH[R]), Cells[R][static_cast<qsizetype>(C)],
                 Wrapping(Align | Qt::AlignTop));
      X += W[C];
    }
    Y += RowH[R];
  }
  Y += 6;
}

void TReportWriter::Header()
{
  TextBlock(QCoreApplication::translate("PlateReport", "Titrelle assay report"), Font(TitleSize, true),
            QColor(0x1f, 0x3f, 0x6a));
  Y += 6;
  const TAssayResults& R = S.Results;
  // Who ran what, as entered in the plate window; "not given" rather than
  // a blank that reads as forgotten.
  const TRunInfo& Run = S.Input.Run;
  const auto Given = [](const std::string& T) {
    return T.empty() ? QCoreApplication::translate("PlateReport", "not given") : ToQString(T);
  };
  KeyValues(
      {{QCoreApplication::translate("PlateReport", "Assay"), Given(Run.AssayName)},
       {QCoreApplication::translate("PlateReport", "Concentration unit"), Given(Run.Unit)},
       {QCoreApplication::translate("PlateReport", "Reagent lot"), Given(Run.Lot)},
       {QCoreApplication::translate("PlateReport", "Analyst"), Given(Run.Analyst)},
       {QCoreApplication::translate("PlateReport", "Reviewer"), Given(Run.Reviewer)},
       {QCoreApplication::translate("PlateReport", "Session file"), S.SessionName},
       {QCoreApplication::translate("PlateReport", "Date and time"),
        S.Made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"))},
       {QCoreApplication::translate("PlateReport", "Program version"),
        QStringLiteral("Titrelle ") + QStringLiteral(TITRELLE_VERSION)},
       {QCoreApplication::translate("PlateReport", "Plate data checksum"),
        QStringLiteral("SHA-256 ") + PlateChecksum(S.Input.PlateText)},
       {QCoreApplication::translate("PlateReport", "Plate file"),
        R.Source.Format.empty() ? QCoreApplication::translate("PlateReport", "none recorded (values pasted or typed)")
                                : ToQString(PlateSourceText(R.Source))},
       {QCoreApplication::translate("PlateReport", "Plate"),
        QCoreApplication::translate("PlateReport", "%1 x %2 wells").arg(R.PlateRows).arg(R.PlateColumns)},
       {QCoreApplication::translate("PlateReport", "Model"), ToQString(ModelText(R.Curve.Model))}});
  Signatures();
}

// A line to sign and a line to date for the analyst and the reviewer.
void TReportWriter::Signatures()
{
  const QFont Key = Font(BodySize, true), Value = Font(BodySize);
  const double LineH = QFontMetricsF(Value).height() * 2.2;
  Need(2 * LineH + 8);
  Y += 6;
  const std::pair<QString, std::string> Who[] = {
      {QCoreApplication::translate("PlateReport", "Analyst:"), S.Input.Run.Analyst},
      {QCoreApplication::translate("PlateReport", "Reviewer:"), S.Input.Run.Reviewer}};
  const QString Signature = QCoreApplication::translate("PlateReport", "Signature"),
                Date = QCoreApplication::translate("PlateReport", "Date");
  const QFontMetricsF KM(Key, &Device), VM(Value, &Device);
  double RoleW = 0;
  for (const auto& [Role, Name] : Who)
    RoleW = std::max(RoleW, KM.horizontalAdvance(Role));
  const double NameW = Width * 0.30, SignW = Width * 0.42, DateW = Width * 0.28;
  // The lines to sign and date start after their words, in either language.
  const double SignLine = VM.horizontalAdvance(Signature) + 8, DateLine = VM.horizontalAdvance(Date) + 8;
  for (const auto& [Role, Name] : Who) {
    const double Base = Y + LineH - 4;
    P.setFont(Key);
    P.drawText(QPointF(Margin, Base), Role);
    P.setFont(Value);
    P.drawText(QPointF(Margin + RoleW + 6, Base), VM.elidedText(ToQString(Name), Qt::ElideRight, NameW - RoleW - 10));
    P.drawText(QPointF(Margin + NameW, Base), Signature);
    P.drawText(QPointF(Margin + NameW + SignW, Base), Date);
    P.setPen(QPen(Qt::black, 0.5));
    P.drawLine(QPointF(Margin + NameW + SignLine, Base + 1), QPointF(Margin + NameW + SignW - 10, Base + 1));
    P.drawLine(QPointF(Margin + NameW + SignW + DateLine, Base + 1), QPointF(Margin + NameW + SignW + DateW, Base + 1));
    Y += LineH;
  }
  Y += 4;
}

void TReportWriter::Verdict()
{
  const TVerdict& V = S.Results.Verdict;
  Heading(QCoreApplication::translate("PlateReport", "Verdict"));
  TextBlock(V.Passed ? QCoreApplication::translate("PlateReport", "PASS: the run meets every acceptance rule.")
                     : QCoreApplication::translate("PlateReport", "FAIL: the run does not meet the acceptance rules."),
            Font(HeadingSize, true), V.Passed ? PassColour : FailColour);
  Y += 3;
  for (const TRuleOutcome& O : V.Rules) {
    const QString Rule = ToQString(ShownWordText(O.Rule)), Detail = ToQString(O.Detail);
    const QString Line = O.Detail.empty() ? (O.Passed ? QCoreApplication::translate("PlateReport", "passed: %1")
                                                      : QCoreApplication::translate("PlateReport", "FAILED: %1"))
                                                .arg(Rule)
                                          : (O.Passed ? QCoreApplication::translate("PlateReport", "passed: %1 (%2)")
                                                      : QCoreApplication::translate("PlateReport", "FAILED: %1 (%2)"))
                                                .arg(Rule, Detail);
    TextBlock(Line, Font(BodySize, !O.Passed), O.Passed ? QColor(0x30, 0x30, 0x30) : FailColour, 8);
  }
  // The run against the history of its assay, when it was recorded.
  const THistoryCheck& H = S.Results.History;
  if (H.Checked) {
    Y += 3;
    const QStringList Lines = ToQString(HistoryCheckText(H)).trimmed().split(QLatin1Char('\n'));
    for (int I = 0; I < Lines.size(); ++I)
      TextBlock(Lines[I].trimmed(), Font(BodySize, I == 0), H.Violations.empty() ? QColor(0x30, 0x30, 0x30) : FailColour,
                I == 0 ? 0 : 8);
  }
}

void TReportWriter::PlateMap()
{
  TPlate Plate;
  TLayout Layout;
  if (!ReadPlateAndLayout(S.Input, Plate, Layout))
    return;
  const double CellW = (Width * 0.96) / Plate.Columns;
  const double H = Width * 0.04 + CellW * 0.62 * Plate.Rows;
  Need(H + 3 * HeadingSize + 30);
  Heading(QCoreApplication::translate("PlateReport", "Plate map"));
  PaintPlateMap(P, QRectF(Margin, Y, Width, H), Plate, Layout);
  Y += H + 4;
  // The colour key.
  P.setFont(Font(SmallSize));
  double X = Margin;
  for (TWellRole Role : {TWellRole::Standard, TWellRole::Blank, TWellRole::Sample, TWellRole::Control, TWellRole::Unused}) {
    P.setBrush(RoleColour(Role));
    P.setPen(QPen(QColor(0x88, 0x88, 0x88), 0.5));
    P.drawRect(QRectF(X, Y + 2, 9, 7));
    P.setPen(Qt::black);
    P.drawText(QPointF(X + 12, Y + 9), RoleName(Role));
    X += 16 + QFontMetricsF(Font(SmallSize)).horizontalAdvance(RoleName(Role)) + 10;
  }
  P.setPen(QColor(0xc0, 0x20, 0x20));
  P.drawText(QPointF(X, Y + 9), QCoreApplication::translate("PlateReport", "X excluded"));
  P.setPen(Qt::black);
  Y += 14;
}

// The curve's heading and caption, and its least and full heights.
constexpr double CurveAround = 3 * HeadingSize + 20 + 16;
constexpr double CurveFull = 0.58, CurveLeast = 0.42;  // of the text width

bool TReportWriter::CurveFitsHere() const { return PageHeight - Margin - Y - CurveAround >= Width * CurveLeast; }

void TReportWriter::Curve()
{
  // The curve takes the rest of the page when that is not much less than
  // its full height, else a new page.
  const double Rest = PageHeight - Margin - Y - CurveAround;
  const double Full = Width * CurveFull, Least = Width * CurveLeast;
  if (Rest < Least)
    NewPage();
  const int W = static_cast<int>(Width);
  const int H = static_cast<int>(Rest >= Least ? std::min(Full, Rest) : Full);
  Heading(QCoreApplication::translate("PlateReport", "Standard curve"));
  // The window's plot, painted as vectors; its fonts in units of the page.
  QCustomPlot Plot;
  Plot.resize(W, H);
  for (QCPAxis* A : {Plot.xAxis, Plot.yAxis}) {
    A->setTickLabelFont(Font(8));
    A->setLabelFont(Font(9));
  }
  Plot.legend->setFont(Font(7));
  Plot.legend->setIconSize(16, 9);
  const bool LogAxis = std::all_of(S.Results.Curve.Samples.begin(), S.Results.Curve.Samples.end(),
                                   [](const auto& Point) { return Point.first > 0.0; }) &&
                       !S.Results.Curve.Samples.empty();
  // The axis carries the unit entered for the run.
  TAssayResults WithRun = S.Results;
  WithRun.Run = S.Input.Run;
  DrawCurvePlot(Plot, WithRun, LogAxis);
  Plot.legend->setFont(Font(7));
  Plot.legend->setRowSpacing(0);
  P.save();
  P.translate(Margin, Y);
  P.setClipRect(QRectF(0, 0, W, H));
  Plot.toPainter(&P, W, H);
  P.restore();
  Y += H + 4;
  TextBlock(
      LogAxis ? QCoreApplication::translate("PlateReport",
                                            "Concentration on a logarithmic axis; standard means with ± 1 SD; excluded "
                                            "wells hollow; samples at their concentration in the well.")
              : QCoreApplication::translate("PlateReport",
                                            "Standard means with ± 1 SD; excluded wells hollow; samples at their "
                                            "concentration in the well."),
      Font(SmallSize), QColor(0x50, 0x50, 0x50));
}

void TReportWriter::Fit()
{
  const TCurveResult& C = S.Results.Curve;
  // The weighting's code "none" in words; other codes (1/y2) read the same
  // in every language.
  QString Weighting = ToQString(WeightingText(C));
  if (C.Weighting == "none" && Weighting.startsWith(QLatin1String("none")))
    Weighting.replace(0, 4, QCoreApplication::translate("PlateReport", "none"));
  Heading(QCoreApplication::translate("PlateReport", "The fit"));
  KeyValues({{QCoreApplication::translate("PlateReport", "Model"), ToQString(ModelText(C.Model))},
             {QCoreApplication::translate("PlateReport", "Standards fitted"), QString::number(C.Points)},
             {QCoreApplication::translate("PlateReport", "Weighting"), Weighting},
             {QCoreApplication::translate("PlateReport", "Degrees of freedom"), QString::number(C.DegreesOfFreedom)},
             {C.Weighting == "none" ? QCoreApplication::translate("PlateReport", "Residual SD")
                                    : QCoreApplication::translate("PlateReport", "Weighted residual SD"),
              ShortNumber(C.ResidualSD)},
             {C.Weighting == "none" ? QCoreApplication::translate("PlateReport", "R² (1 - SSE/SST)")
                                    : QCoreApplication::translate("PlateReport", "Weighted R² (1 - SSE/SST)"),
              ShortNumber(C.RSquared)},
             {QCoreApplication::translate("PlateReport", "r² of the window"), ShortNumber(C.WindowRSquared)},
             {QCoreApplication::translate("PlateReport", "Converged"),
              C.Converged ? QCoreApplication::translate("PlateReport", "yes")
                          : QCoreApplication::translate("PlateReport", "no")}});
  Y += 4;
  if (!C.Parameters.empty())
    Table(ParametersTable(C), BodySize - 1);
  if (!C.HasStatistics)
    TextBlock(QCoreApplication::translate("PlateReport", "This fit gives no standard errors, so no intervals."),
              Font(BodySize));
  TextBlock(QCoreApplication::translate("PlateReport", "Replicates: %1").arg(ToQString(WeightAdviceText(C))),
            Font(BodySize));
  const TModelComparison& Comparison = S.Results.Comparison;
  if (!Comparison.Scores.empty()) {
    Table(ComparisonTable(Comparison), BodySize - 1, QCoreApplication::translate("PlateReport", "Model comparison"));
    if (Comparison.FTest)
      TextBlock(
          QCoreApplication::translate("PlateReport", "4PL inside 5PL: F = %1 on %2 and %3 degrees of freedom, p = %4.")
              .arg(ShortNumber(Comparison.FValue))
              .arg(Comparison.FDf1)
              .arg(Comparison.FDf2)
              .arg(ShortNumber(Comparison.FProbability)),
          Font(BodySize));
    if (!Comparison.Note.empty())
      TextBlock(ToQString(Comparison.Note), Font(BodySize));
    TextBlock(ToQString(RecommendationText(Comparison)), Font(BodySize));
  }
  for (const THealthNote& H : S.Results.Health)
    TextBlock(QCoreApplication::translate("PlateReport", "Warning: %1").arg(ToQString(H.Text)), Font(BodySize),
              FailColour);
}

void TReportWriter::Results()
{
  const TAssayResults& R = S.Results;
  const TOutOfRangePolicy Policy = S.Input.Options.Policy;
  const QString Unit = ToQString(S.Input.Run.Unit);
  const QString InUnit = Unit.isEmpty() ? QString() : QStringLiteral(" ") + Unit;
  TAssayResults WithRun = R;
  WithRun.Run = S.Input.Run;
  Table(StandardsTable(WithRun), SmallSize, QCoreApplication::translate("PlateReport", "Standards"));
  const QString Samples = QCoreApplication::translate("PlateReport", "Samples");
  if (R.Samples.empty()) {
    Heading(Samples);
    TextBlock(QCoreApplication::translate("PlateReport", "No samples."), Font(BodySize));
  } else {
    Table(SamplesTable(R.Samples, false, Policy, Unit), SmallSize, Samples);
  }
  const QString Controls = QCoreApplication::translate("PlateReport", "Controls");
  if (R.Controls.empty()) {
    Heading(Controls);
    TextBlock(QCoreApplication::translate("PlateReport", "No controls."), Font(BodySize));
  } else {
    Table(SamplesTable(R.Controls, true, Policy, Unit), SmallSize, Controls);
  }
  TextBlock(QCoreApplication::translate(
                "PlateReport",
                "A well marked * holds no number or is excluded; concentrations are those in the well "
                "and, as \"Concentration\", times the dilution, with its 95 % interval. \"Resp. CV %\" is "
                "the CV of the wells' responses, \"Conc. CV %\" that of their back-calculated "
                "concentrations, which the rules judge. %1")
                .arg(ToQString(IntervalMethodText(R.Interval))),
            Font(SmallSize), QColor(0x50, 0x50, 0x50));
  Heading(QCoreApplication::translate("PlateReport", "Blanks and range"));
  const TBlankResult& B = R.Blanks;
  // A limit with what set it: "9.387 pg/mL (S8)".
  const auto WithSource = [](const QString& Limit, const std::string& Text) {
    return Text.empty() ? Limit : QCoreApplication::translate("PlateReport", "%1 (%2)").arg(Limit, ToQString(Text));
  };
  const QString Profile =
      !R.Range.ProfileNote.empty()
          ? QCoreApplication::translate("PlateReport", "%1, so it sets no limit").arg(ToQString(R.Range.ProfileNote))
      : R.Range.ProfileRanges.empty()
          ? QCoreApplication::translate("PlateReport", "CV ≤ %1 % nowhere").arg(GivenNumber(R.Range.ProfileTarget))
          : QCoreApplication::translate("PlateReport", "CV ≤ %1 % %2")
                .arg(GivenNumber(R.Range.ProfileTarget), ToQString(ProfileRangesText(R.Range, InUnit.toStdString())));
  std::vector<std::pair<QString, QString>> Rows = {
      {QCoreApplication::translate("PlateReport", "Blank wells"), QString::number(B.Replicates)},
      {QCoreApplication::translate("PlateReport", "Blank mean (SD)"),
       QCoreApplication::translate("PlateReport", "%1 (%2)")
           .arg(ShortNumber(B.Mean), ShortNumber(B.SD))},
      {QCoreApplication::translate("PlateReport", "Limit of blank"),
       ToQString(LimitOfBlankText(B, InUnit.toStdString()))},
      {QCoreApplication::translate("PlateReport", "Limit of detection"),
       ToQString(LimitOfDetectionText(B, InUnit.toStdString()))}};
  if (!B.Note.empty())
    Rows.push_back({QCoreApplication::translate("PlateReport", "Note"), ToQString(B.Note)});
  Rows.push_back({QStringLiteral("LLOQ"), WithSource(ShortNumber(R.Range.Lloq) + InUnit, LloqSourceText(R.Range))});
  Rows.push_back({QStringLiteral("ULOQ"), WithSource(ShortNumber(R.Range.Uloq) + InUnit, UloqSourceText(R.Range))});
  Rows.push_back({QCoreApplication::translate("PlateReport", "Precision profile"), Profile});
  KeyValues(Rows);
}

// Every well left out of the results: those excluded by hand with the
// user's reason, and those the reader could not measure (a reader word, an
// empty cell) with what was read; in plate order.
void TReportWriter::Exclusions()
{
  const QString Title = QCoreApplication::translate("PlateReport", "Exclusions and unmeasured wells");
  struct TLeftOut {
    int Row, Column;
    TCell Well, In, Why;
  };
  std::vector<TLeftOut> Out;
  const auto Add = [&](const TWellValue& W, const QString& In) {
    if (W.Used)
      return;
    int Row = 0, Column = 0;
    ParseWellName(W.Well, Row, Column);
    QString Why;
    bool ByHand = false;
    for (const TExclusion& E : S.Input.Exclusions)
      if (E.Well == W.Well) {
        ByHand = true;
        Why = QCoreApplication::translate("PlateReport", "excluded by hand: %1")
                  .arg(E.Reason.empty() ? QCoreApplication::translate("PlateReport", "no reason given")
                                        : ToQString(E.Reason));
      }
    if (!ByHand)
      Why = W.Text.empty() ? QCoreApplication::translate("PlateReport", "not measured: no value was read")
                           : QCoreApplication::translate("PlateReport", "not measured: the reader wrote \"%1\"")
                                 .arg(ToQString(W.Text));
    Out.push_back({Row, Column, {ToQString(W.Well), ToQString(W.Well), NAN}, {In, In, NAN}, {Why, Why, NAN}});
  };
  const TAssayResults& R = S.Results;
  for (const TStandardLevel& L : R.Standards)
    for (const TWellValue& W : L.Wells)
      Add(W, QCoreApplication::translate("PlateReport", "standard %1").arg(ToQString(L.Name)));
  for (const TSampleResult& Sample : R.Samples)
    for (const TWellValue& W : Sample.Wells)
      Add(W, QCoreApplication::translate("PlateReport", "sample %1").arg(ToQString(Sample.Id)));
  for (const TSampleResult& Control : R.Controls)
    for (const TWellValue& W : Control.Wells)
      Add(W, QCoreApplication::translate("PlateReport", "control %1").arg(ToQString(Control.Id)));
  for (const TWellValue& W : R.Blanks.Wells)
    Add(W, QCoreApplication::translate("PlateReport", "blank"));
  // A hand exclusion of a well no result reads (an unused well) is listed too.
  for (const TExclusion& E : S.Input.Exclusions) {
    const bool Listed = std::any_of(Out.begin(), Out.end(), [&](const TLeftOut& L) { return L.Well.Shown == ToQString(E.Well); });
    if (!Listed) {
      TWellValue W;
      W.Well = E.Well;
      Add(W, QCoreApplication::translate("PlateReport", "unused"));
    }
  }
  if (Out.empty()) {
    Heading(Title);
    TextBlock(QCoreApplication::translate("PlateReport", "No well was excluded."), Font(BodySize));
  } else {
    std::stable_sort(Out.begin(), Out.end(), [](const TLeftOut& A, const TLeftOut& B) {
      return A.Row != B.Row ? A.Row < B.Row : A.Column < B.Column;
    });
    TResultsTable T;
    T.Headers = {QCoreApplication::translate("PlateReport", "Well"), QCoreApplication::translate("PlateReport", "Role"),
                 QCoreApplication::translate("PlateReport", "Why it is left out")};
    for (const TLeftOut& L : Out) {
      T.Rows.push_back({L.Well, L.In, L.Why});
      T.RowColours.push_back(QColor());
    }
    Table(T, BodySize - 1, Title);
  }
  for (const std::string& N : R.Notes)
    TextBlock(ToQString(N), Font(BodySize), QColor(0x50, 0x50, 0x50));
}

void TReportWriter::WindowReport()
{
  Heading(QCoreApplication::translate("PlateReport", "Regression report"));
  const QString Text = ToQString(S.Results.Curve.ReportText);
  if (Text.trimmed().isEmpty()) {
    TextBlock(QCoreApplication::translate("PlateReport", "The cubic spline has no regression report."), Font(BodySize));
    return;
  }
  const QFont Mono = Font(SmallSize + 1, false, true);
  const double LineH = QFontMetricsF(Mono).lineSpacing();
  P.setFont(Mono);
  for (QString Line : Text.split(QLatin1Char('\n'))) {
    Line.remove(QLatin1Char('\r'));
    Need(LineH);
    P.setFont(Mono);
    P.drawText(QPointF(Margin, Y + QFontMetricsF(Mono).ascent()), Line);
    Y += LineH;
  }
}

void TReportWriter::Write()
{
  Header();
  Verdict();
  PlateMap();
  // The curve needs a block of its own; when the rest of the page cannot
  // hold it, the fit's text fills the page first.
  if (CurveFitsHere()) {
    Curve();
    Fit();
  } else {
    Fit();
    Curve();
  }
  Results();
  Exclusions();
  WindowReport();
  Footer();
}

}  // namespace

QString PlateChecksum(const std::string& PlateText)
{
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArray::fromStdString(PlateText), QCryptographicHash::Sha256).toHex());
}

bool PaintReport(QPagedPaintDevice& Device, const TReportSource& Source)
{
  return PaintReports(Device, {Source});
}

bool PaintReports(QPagedPaintDevice& Device, const std::vector<TReportSource>& Sources)
{
  QCPPainter Painter;
  if (!Painter.begin(&Device))
    return false;
  Painter.setRenderHint(QPainter::Antialiasing);
  for (std::size_t I = 0; I < Sources.size(); ++I) {
    if (I > 0)
      Device.newPage();
    TReportWriter(Painter, Device, Sources[I]).Write();
  }
  return Painter.end();
}

bool WriteReportPdf(const QString& Path, const TReportSource& Source, QString& Error)
{
  return WriteReportsPdf(Path, {Source}, Error);
}

bool WriteReportsPdf(const QString& Path, const std::vector<TReportSource>& Sources, QString& Error)
{
  {
    QFile Probe(Path);
    if (!Probe.open(QIODevice::WriteOnly)) {
      Error = QCoreApplication::translate("PlateReport", "The report cannot be written to \"%1\": %2.")
                  .arg(Path, Probe.errorString());
      return false;
    }
  }
  QPdfWriter Pdf(Path);
  Pdf.setResolution(72);
  Pdf.setPageSize(QPageSize(QPageSize::A4));
  Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  Pdf.setTitle(
      Sources.size() == 1
          ? QCoreApplication::translate("PlateReport", "Titrelle assay report: %1").arg(Sources[0].SessionName)
          : QCoreApplication::translate("PlateReport", "Titrelle assay reports: %1 plates").arg(Sources.size()));
  Pdf.setCreator(QStringLiteral("Titrelle ") + QStringLiteral(TITRELLE_VERSION));
  if (!PaintReports(Pdf, Sources)) {
    Error = QCoreApplication::translate("PlateReport", "The report cannot be written to \"%1\".").arg(Path);
    return false;
  }
  return true;
}

}  // namespace Titrelle
