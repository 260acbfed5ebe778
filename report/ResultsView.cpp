/*
 * Turns analysed assay results into tables of display cells and paints the plate map for the
 * window and the report. Each table builder fills Headers, then one row of TCell per item and one
 * RowColour per row. A TCell carries the shown text, the copied text and a sort number. The number
 * helpers decide the texts: four significant digits on screen, record precision when copied, six
 * digits for values the user gave. ReadPlateAndLayout rebuilds the plate and the layout from the
 * session input, with its exclusions, and PaintPlateMap draws them: wells coloured by role, with a
 * label, the value as read and a red cross where excluded.
 */
#include "report/ResultsView.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QRegularExpression>
#include <QTextOption>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Titrelle {

namespace {

// Marks a cell with no sort number: every text cell has it, and Number and Given use it for
// non-finite values.
constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

// A text cell shows and copies the same string.
TCell Text(const QString& S) { return {S, S, NoNumber}; }
// Shown to four significant digits; copied for the record (15 digits).
TCell Number(Float V) { return {ShortNumber(V), RecordNumber(V), std::isfinite(V) ? V : NoNumber}; }
// A number as the user gave it (a nominal concentration, a dilution): shown
// to six significant digits, so that 15.625 stays and 500/3 reads 166.667.
TCell Given(Float V) { return {GivenNumber(V), RecordNumber(V), std::isfinite(V) ? V : NoNumber}; }

// "Concentration (pg/mL)", or the bare name without a unit.
QString WithUnit(const QString& Name, const QString& Unit)
{
  // An empty unit gives the bare name; otherwise the pattern is translated, so a language can
  // place the unit differently.
  return Unit.isEmpty() ? Name : QCoreApplication::translate("ResultsView", "%1 (%2)").arg(Name, Unit);
}

QString Wells(const std::vector<TWellValue>& W) { return ToQString(WellListText(W)); }

// Only these four statuses count as out of range; BelowLod, Ambiguous, CvHigh, OutOfLimits and
// Invalid keep their plain numbers under every policy.
bool OutOfRange(TResultStatus S)
{
  return S == TResultStatus::BelowLloq || S == TResultStatus::BelowCurve || S == TResultStatus::AboveUloq ||
         S == TResultStatus::AboveCurve;
}

// Chooses "<LLOQ" over ">ULOQ"; it matters only after OutOfRange has held.
bool Below(TResultStatus S) { return S == TResultStatus::BelowLloq || S == TResultStatus::BelowCurve; }

// A concentration as the reporting policy shows it outside the range; the
// sort number stays so that sorting keeps the order of the values.
TCell Concentration(Float V, TResultStatus S, TOutOfRangePolicy Policy)
{
  TCell C = Number(V);
  // With Value policy or an in-range status the number stays. Empty blanks both texts; any other
  // policy writes a marker, e.g. AboveCurve gives ">ULOQ" to show and to copy. The sort number is
  // untouched either way.
  if (OutOfRange(S) && Policy != TOutOfRangePolicy::Value) {
    C.Shown = C.Copied =
        Policy == TOutOfRangePolicy::Empty ? QString() : Below(S) ? QStringLiteral("<LLOQ") : QStringLiteral(">ULOQ");
  }
  return C;
}

// An interval's end: "<x" or ">x" where the curve cannot bound it.
TCell IntervalCell(Float V, bool Open, const char* Beyond, TResultStatus S, TOutOfRangePolicy Policy)
{
  TCell C = Concentration(V, S, Policy);
  // The prefix is added only while the cell still shows the plain number, that is when the policy
  // put no marker or blank in its place. For example an open low end of 0.0123 shows "<0.01230"
  // and copies "<" plus the record text.
  if (Open && C.Shown == Number(V).Shown) {
    C.Shown = QLatin1String(Beyond) + C.Shown;
    C.Copied = QLatin1String(Beyond) + C.Copied;
  }
  return C;
}

// Font, made smaller when Text would not fit in Width.
QFont Fitted(QFont Font, const QString& Text, double Width)
{
  // The pixel size is scaled by Width/Needed, floored at 3: size 10, 50 needed, 40 available gives
  // 8. The Needed > 0 test keeps the division away from zero.
  const double Needed = QFontMetricsF(Font).horizontalAdvance(Text);
  if (Needed > Width && Needed > 0.0)
    Font.setPixelSize(std::max(3, static_cast<int>(Font.pixelSize() * Width / Needed)));
  return Font;
}

}  // namespace

QString ToQString(const std::string& Text)
{
  // The length is passed, so the whole std::string is converted, embedded null bytes included.
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

QString ShortNumber(Float V)
{
  // Non-finite values give an empty string, so NaN or infinite cells show blank.
  if (!std::isfinite(V))
    return QString();
  // Four significant digits, without an exponent between 0.001 and 99999.
  const double A = std::fabs(V);
  // Outside 0.001 to 99999, 'g' with four significant digits may use an exponent: 123456 gives
  // "1.235e+05".
  if (A != 0.0 && (A < 1e-3 || A >= 1e5))
    return QString::number(V, 'g', 4);
  // 3 − floor(log10 A) decimals keep four significant digits: 12.34 gets 2 ("12.34"), 0.5 gets 4
  // ("0.5000"). From 10000 up the count would be −1 and is clamped to 0, so 12345 shows five
  // digits; zero shows "0".
  const int Decimals = A == 0.0 ? 0 : std::max(0, 3 - static_cast<int>(std::floor(std::log10(A))));
  return QString::number(V, 'f', Decimals);
}

// These three return an empty string for non-finite values; otherwise they convert the core's text
// for the value.
QString FullNumber(Float V) { return std::isfinite(V) ? ToQString(ExactNumberText(V)) : QString(); }

QString RecordNumber(Float V) { return std::isfinite(V) ? ToQString(RecordNumberText(V)) : QString(); }

QString GivenNumber(Float V) { return std::isfinite(V) ? ToQString(SignificantNumberText(V, 6)) : QString(); }

// A value outside the listed cases falls through to an empty string.
QString StatusWords(TResultStatus Status)
{
  switch (Status) {
  case TResultStatus::Ok: return QCoreApplication::translate("ResultsView", "in range");
  case TResultStatus::BelowLloq: return QCoreApplication::translate("ResultsView", "below LLOQ");
  case TResultStatus::AboveUloq: return QCoreApplication::translate("ResultsView", "above ULOQ");
  case TResultStatus::BelowCurve: return QCoreApplication::translate("ResultsView", "below the curve");
  case TResultStatus::AboveCurve: return QCoreApplication::translate("ResultsView", "above the curve");
  case TResultStatus::Ambiguous: return QCoreApplication::translate("ResultsView", "ambiguous");
  case TResultStatus::CvHigh: return QCoreApplication::translate("ResultsView", "CV too high");
  case TResultStatus::Invalid: return QCoreApplication::translate("ResultsView", "invalid");
  case TResultStatus::BelowLod: return QCoreApplication::translate("ResultsView", "below LOD");
  case TResultStatus::OutOfLimits: return QCoreApplication::translate("ResultsView", "out of limits");
  }
  return QString();
}

// Three shades: green for Ok, amber for the out-of-range statuses and BelowLod, red for Ambiguous,
// CvHigh, OutOfLimits and Invalid. White for any other value.
QColor StatusColour(TResultStatus Status)
{
  switch (Status) {
  case TResultStatus::Ok: return QColor(0xd7, 0xf0, 0xd4);
  case TResultStatus::BelowLod:
  case TResultStatus::BelowLloq:
  case TResultStatus::AboveUloq:
  case TResultStatus::BelowCurve:
  case TResultStatus::AboveCurve: return QColor(0xfd, 0xe9, 0xc0);
  case TResultStatus::Ambiguous:
  case TResultStatus::CvHigh:
  case TResultStatus::OutOfLimits:
  case TResultStatus::Invalid: return QColor(0xf6, 0xcf, 0xcf);
  }
  return QColor(Qt::white);
}

// Fill of each well in the plate map, by role.
QColor RoleColour(TWellRole Role)
{
  switch (Role) {
  case TWellRole::Unused: return QColor(0xf4, 0xf4, 0xf4);
  case TWellRole::Blank: return QColor(0xdd, 0xdd, 0xdd);
  case TWellRole::Standard: return QColor(0xc9, 0xdc, 0xf5);
  case TWellRole::Sample: return QColor(0xff, 0xf1, 0xc9);
  case TWellRole::Control: return QColor(0xe2, 0xd1, 0xf0);
  }
  return QColor(Qt::white);
}

QString RoleName(TWellRole Role)
{
  switch (Role) {
  case TWellRole::Unused: return QCoreApplication::translate("ResultsView", "unused");
  case TWellRole::Blank: return QCoreApplication::translate("ResultsView", "blank");
  case TWellRole::Standard: return QCoreApplication::translate("ResultsView", "standard");
  case TWellRole::Sample: return QCoreApplication::translate("ResultsView", "sample");
  case TWellRole::Control: return QCoreApplication::translate("ResultsView", "control");
  }
  return QString();
}

// The header line, then one line per row. Each line is joined by tabs and ends with a newline.
// Copied rather than Shown is used, so values keep record precision and the policy's markers.
QString TResultsTable::Tsv() const
{
  QString Out = Headers.join(QLatin1Char('\t')) + QLatin1Char('\n');
  for (const std::vector<TCell>& Row : Rows) {
    QStringList Cells;
    for (const TCell& C : Row)
      Cells << C.Copied;
    Out += Cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return Out;
}

// One row per standard level, ten cells in the order of the headers.
TResultsTable StandardsTable(const TAssayResults& Results)
{
  TResultsTable T;
  const QString Unit = ToQString(Results.Run.Unit);
  // Both CVs: the responses' for the reader, the concentrations' as the rules judge it.
  T.Headers = {QCoreApplication::translate("ResultsView", "Level"),
               QCoreApplication::translate("ResultsView", "Wells"),
               WithUnit(QCoreApplication::translate("ResultsView", "Nominal"), Unit),
               QCoreApplication::translate("ResultsView", "Mean response"),
               QStringLiteral("SD"),
               QCoreApplication::translate("ResultsView", "Resp. CV %"),
               QCoreApplication::translate("ResultsView", "Conc. CV %"),
               WithUnit(QCoreApplication::translate("ResultsView", "Back-calculated"), Unit),
               QCoreApplication::translate("ResultsView", "Recovery %"),
               QCoreApplication::translate("ResultsView", "Result")};
  // Column 9 is Result, the last one.
  T.StatusColumn = 9;
  for (const TStandardLevel& S : Results.Standards) {
    // "not judged", "pass" or "fail: reason"; a note, when present, is added in parentheses.
    QString Result = !S.Judged  ? QCoreApplication::translate("ResultsView", "not judged")
                     : S.Passed ? QCoreApplication::translate("ResultsView", "pass")
                                : QCoreApplication::translate("ResultsView", "fail: %1").arg(ToQString(S.Reason));
    if (!S.Note.empty())
      Result = QCoreApplication::translate("ResultsView", "%1 (%2)").arg(Result, ToQString(S.Note));
    T.Rows.push_back({Text(ToQString(S.Name)), Text(Wells(S.Wells)), Given(S.Nominal), Number(S.Mean), Number(S.SD),
                      Number(S.CV), Number(S.ConcCV), Number(S.BackCalculated), Number(S.Recovery), Text(Result)});
    // Unjudged rows get a default, invalid QColor; passed and failed rows borrow the Ok and
    // Invalid status shades.
    T.RowColours.push_back(!S.Judged  ? QColor()
                           : S.Passed ? StatusColour(TResultStatus::Ok)
                                      : StatusColour(TResultStatus::Invalid));
  }
  return T;
}

// Samples and controls share this builder; controls add Nominal and Recovery, both to the headers
// and to each row, so rows stay as wide as the headers.
TResultsTable SamplesTable(const std::vector<TSampleResult>& Samples, bool Controls, TOutOfRangePolicy Policy,
                           const QString& Unit)
{
  TResultsTable T;
  // The status stands beside the ID, where it is read first.
  T.Headers = {Controls ? QCoreApplication::translate("ResultsView", "Control")
                        : QCoreApplication::translate("ResultsView", "Sample"),
               QCoreApplication::translate("ResultsView", "Status"),
               QCoreApplication::translate("ResultsView", "Wells"),
               QCoreApplication::translate("ResultsView", "Mean response"),
               QStringLiteral("SD"),
               QCoreApplication::translate("ResultsView", "Resp. CV %"),
               QCoreApplication::translate("ResultsView", "Conc. CV %"),
               WithUnit(QCoreApplication::translate("ResultsView", "In the well"), Unit),
               QCoreApplication::translate("ResultsView", "Dilution"),
               WithUnit(QCoreApplication::translate("ResultsView", "Concentration"), Unit),
               WithUnit(QCoreApplication::translate("ResultsView", "95 % CI low"), Unit),
               WithUnit(QCoreApplication::translate("ResultsView", "95 % CI high"), Unit)};
  if (Controls)
    T.Headers << WithUnit(QCoreApplication::translate("ResultsView", "Nominal"), Unit)
              << QCoreApplication::translate("ResultsView", "Recovery %");
  // Column 1 is Status, beside the ID.
  T.StatusColumn = 1;
  for (const TSampleResult& S : Samples) {
    // Flags other than the main status and Ok are appended in order, e.g. CvHigh with flags
    // {CvHigh, BelowLloq} reads "CV too high, below LLOQ".
    QString Status = StatusWords(S.Status);
    for (TResultStatus F : S.Flags)
      if (F != S.Status && F != TResultStatus::Ok)
        Status = QCoreApplication::translate("ResultsView", "%1, %2").arg(Status, StatusWords(F));
    // The status cell shows the translated words with flags, but copies only the main status's
    // name and carries no sort number.
    std::vector<TCell> Row{Text(ToQString(S.Id)),
                           TCell{Status, ToQString(StatusName(S.Status)), NoNumber},
                           Text(Wells(S.Wells)),
                           Number(S.Mean),
                           Number(S.SD),
                           Number(S.CV),
                           Number(S.ConcCV),
                           Concentration(S.Concentration, S.Status, Policy),
                           Given(S.Dilution),
                           Concentration(S.Final, S.Status, Policy),
                           IntervalCell(S.CILow, S.CILowOpen, "<", S.Status, Policy),
                           IntervalCell(S.CIHigh, S.CIHighOpen, ">", S.Status, Policy)};
    if (Controls) {
      Row.push_back(Given(S.Nominal));
      Row.push_back(Number(S.Recovery));
    }
    T.Rows.push_back(std::move(Row));
    // The row colour follows the main status alone; flags do not change it.
    T.RowColours.push_back(StatusColour(S.Status));
  }
  return T;
}

TResultsTable ParametersTable(const TCurveResult& Curve)
{
  TResultsTable T;
  T.Headers = {
      QCoreApplication::translate("ResultsView", "Parameter"), QCoreApplication::translate("ResultsView", "Value"),
      QCoreApplication::translate("ResultsView", "Standard error"),
      QCoreApplication::translate("ResultsView", "95 % low"), QCoreApplication::translate("ResultsView", "95 % high")};
  for (const TParameter& P : Curve.Parameters) {
    // A fixed parameter shows its value with "held at this value" where the standard error would
    // be, and blank interval ends.
    if (P.Fixed)
      T.Rows.push_back({Text(ToQString(P.Name)), Number(P.Value),
                        Text(QCoreApplication::translate("ResultsView", "held at this value")), Text(QString()),
                        Text(QString())});
    else
      T.Rows.push_back({Text(ToQString(P.Name)), Number(P.Value), Number(P.SE), Number(P.Low), Number(P.High)});
    // Parameter rows are not coloured.
    T.RowColours.push_back(QColor());
  }
  return T;
}

QString ModelShortName(const std::string& Name) { return ToQString(ModelCodeText(Name)); }

TResultsTable ComparisonTable(const TModelComparison& Comparison)
{
  TResultsTable T;
  T.Headers = {QCoreApplication::translate("ResultsView", "Model"),
               QCoreApplication::translate("ResultsView", "Parameters"),
               QStringLiteral("AICc"),
               QStringLiteral("Δ AICc"),
               QCoreApplication::translate("ResultsView", "Mean error %"),
               QCoreApplication::translate("ResultsView", "Largest error %"),
               QCoreApplication::translate("ResultsView", "Note")};
  // A model's notes joined as a list in the language in force.
  const auto Join = [](const QString& Note, const QString& More) {
    // An empty note takes More as it is, so no separator leads.
    return Note.isEmpty()
               ? More
               : QCoreApplication::translate("ResultsView", "%1; %2").arg(Note, More);
  };
  for (const TModelScore& S : Comparison.Scores) {
    QString Note = ToQString(S.Why);
    // For a fitted model with unread levels the count replaces the Why text rather than joining
    // it. "may turn" and "recommended" are then joined after it.
    if (S.Fitted && S.UnreadLevels > 0)
      Note = S.UnreadLevels == 1 ? QCoreApplication::translate("ResultsView", "1 level not read")
                                 : QCoreApplication::translate("ResultsView", "%1 levels not read").arg(S.UnreadLevels);
    if (S.Fitted && !S.Monotonic)
      Note = Join(Note, QCoreApplication::translate("ResultsView", "may turn"));
    if (S.Name == Comparison.Recommended)
      Note = Join(Note, QCoreApplication::translate("ResultsView", "recommended"));
    // A parameter count of zero or less shows a blank cell.
    T.Rows.push_back({Text(ModelShortName(S.Name)), S.Parameters > 0 ? Text(QString::number(S.Parameters)) : Text(QString()),
                      Number(S.AICc), Number(S.DeltaAICc), Number(S.MeanError), Number(S.MaxError), Text(Note)});
    T.RowColours.push_back(QColor());
  }
  return T;
}

// Reads the plate first because the layout is read in its shape. It returns false when reading or
// fitting fails, and Plate and Layout may then be partly filled.
bool ReadPlateAndLayout(const TAssayInput& Input, TPlate& Plate, TLayout& Layout)
{
  // The layout is read in the plate's shape, as the analysis reads it.
  if (!ReadPlate(Input.PlateText, Plate).Ok || !ReadLayout(Input.LayoutText, Layout, Plate.Rows, Plate.Columns).Ok)
    return false;
  // A layout shorter than the plate leaves the rest unused, as the analysis does.
  if (!FitLayoutToPlate(Layout, Plate.Rows, Plate.Columns))
    return false;
  // Neither ExcludeWell's result nor Error is checked, so an exclusion that fails does not make
  // this return false.
  std::string Error;
  for (const TExclusion& E : Input.Exclusions)
    ExcludeWell(Layout, E.Well, E.Reason, Error);
  return true;
}

// Short text for a well: "B", "S" with the level, "C:" with the name, or a sample's name followed
// by "@" and the dilution's full text when the dilution is not 1.
QString WellLabel(const TWellLayout& W)
{
  switch (W.Role) {
  case TWellRole::Unused: return QString();
  case TWellRole::Blank: return QStringLiteral("B");
  case TWellRole::Standard: return QStringLiteral("S%1").arg(W.Level);
  case TWellRole::Control: return QStringLiteral("C:") + ToQString(W.Name);
  case TWellRole::Sample:
    return ToQString(W.Name) + (W.Dilution != 1.0 ? QStringLiteral("@") + FullNumber(W.Dilution) : QString());
  }
  return QString();
}

void PaintPlateMap(QPainter& Painter, const QRectF& Box, const TPlate& Plate, const TLayout& Layout)
{
  // An empty plate paints nothing. The save/restore pair keeps the caller's pen, brush and font.
  if (Plate.Rows == 0 || Plate.Columns == 0)
    return;
  Painter.save();
  // The 4 % margin holds column numbers above and row letters on the left. Height is capped at
  // 0.62 of width, or less when the rows would not fit: width 500, 12 columns, 8 rows and height
  // 400 give margin 20, CellW 40, CellH min(24.8, 47.5) = 24.8.
  const double Margin = Box.width() * 0.04;
  const double CellW = (Box.width() - Margin) / Plate.Columns;
  const double CellH = std::min(CellW * 0.62, (Box.height() - Margin) / Plate.Rows);
  QFont Font = Painter.font();
  // The label font is 30 % of the cell height, at least 4 px: 24.8 gives 7.
  Font.setPixelSize(std::max(4, static_cast<int>(CellH * 0.30)));
  Painter.setFont(Font);
  const QPointF Origin(Box.left() + Margin, Box.top() + Margin);
  for (int C = 0; C < Plate.Columns; ++C)
    Painter.drawText(QRectF(Origin.x() + C * CellW, Box.top(), CellW, Margin), Qt::AlignCenter, QString::number(C + 1));
  for (int R = 0; R < Plate.Rows; ++R) {
    // The row label is the first well's name with its digits removed, whatever letters WellName
    // uses.
    const QString Row = ToQString(WellName(R, 0)).remove(QRegularExpression(QStringLiteral("[0-9]")));
    Painter.drawText(QRectF(Box.left(), Origin.y() + R * CellH, Margin, CellH), Qt::AlignCenter, Row);
  }
  QFont Small = Font;
  // The value font is 24 % of the cell height, at least 4 px.
  Small.setPixelSize(std::max(4, static_cast<int>(CellH * 0.24)));
  for (int R = 0; R < Plate.Rows; ++R)
    for (int C = 0; C < Plate.Columns; ++C) {
      const TWellLayout& L = Layout.At(R, C);
      const TWell& W = Plate.At(R, C);
      // Insets of 4 % and 6 % leave gaps between neighbouring wells.
      const QRectF Cell(Origin.x() + C * CellW + CellW * 0.04, Origin.y() + R * CellH + CellH * 0.06, CellW * 0.92,
                        CellH * 0.88);
      Painter.setPen(QPen(QColor(0x88, 0x88, 0x88), 0.5));
      Painter.setBrush(RoleColour(L.Role));
      Painter.drawRoundedRect(Cell, CellH * 0.12, CellH * 0.12);
      Painter.setPen(Qt::black);
      // Top covers 55 % of the cell and Bottom starts at 50 %, so the two areas overlap slightly.
      const QRectF Top(Cell.left(), Cell.top(), Cell.width(), Cell.height() * 0.55);
      const QString Label = WellLabel(L);
      const QFont LabelFont = Fitted(Font, Label, Cell.width() * 0.94);
      // The label stays on one line while fitting shrank it to no less than half the base size.
      // With a base of 7, a fitted 4 stays (8 ≥ 7) and a fitted 3 wraps.
      if (LabelFont.pixelSize() * 2 >= Font.pixelSize()) {
        Painter.setFont(LabelFont);
        Painter.drawText(Top, Qt::AlignCenter, Label);
      } else {
        // A long label in one line would be too small to read: it wraps
        // at half the size, over the top of the cell and down to the value.
        QFont Half = Font;
        Half.setPixelSize(std::max(3, Font.pixelSize() / 2));
        QTextOption Wrap(Qt::AlignCenter);
        Wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        Painter.setFont(Half);
        // The wrapped label may use 62 % of the height, reaching into the value's area.
        Painter.drawText(QRectF(Cell.left() + Cell.width() * 0.03, Cell.top(), Cell.width() * 0.94, Cell.height() * 0.62),
                         Label, Wrap);
      }
      // The value as the reader wrote it.
      const QRectF Bottom(Cell.left(), Cell.top() + Cell.height() * 0.5, Cell.width(), Cell.height() * 0.5);
      // Shows the value's text as read, not a formatted number.
      const QString Value = ToQString(W.Text);
      Painter.setFont(Fitted(Small, Value, Cell.width() * 0.94));
      Painter.drawText(Bottom, Qt::AlignCenter, Value);
      // The cross is drawn after label and value, so it lies on top of them.
      if (L.Excluded) {
        Painter.setPen(QPen(QColor(0xc0, 0x20, 0x20), 1.0));
        Painter.drawLine(Cell.topLeft(), Cell.bottomRight());
        Painter.drawLine(Cell.topRight(), Cell.bottomLeft());
      }
    }
  // Restores the state saved on entry.
  Painter.restore();
}

}  // namespace Titrelle
