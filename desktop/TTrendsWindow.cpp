/*
 * Shows QC trends from a THistory. ShowHistory opens the file and puts its assay names in the box.
 * Choosing an assay leads to Reload, which lists that assay's runs and targets, builds Current
 * with BuildTrends, and refills the series list, the runs table and the list of rules broken. Draw
 * then charts the selected series. Leaving a run out or taking it back writes to the history and
 * reloads. Signal blockers stop changes made by code from causing extra reloads, and failures go
 * out through the Message signal.
 */
#include "desktop/TTrendsWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>
#include <set>

#include "report/CurvePlot.h"
#include "report/ResultsView.h"
#include "report/TrendChart.h"
#include "desktop/TResultsWindow.h"

namespace Titrelle {

namespace {

// Converts through UTF-8 so that non-ASCII assay names and reasons survive the trip to
// std::string.
std::string FromQt(const QString& S) { return S.toUtf8().toStdString(); }

// Shows four significant digits, and a dash for NaN or infinity.
QString Short(Float V) { return std::isfinite(V) ? ToQString(SignificantNumberText(V, 4)) : QStringLiteral("–"); }

}  // namespace

TTrendsWindow::TTrendsWindow(QWidget* Parent) : QWidget(Parent, Qt::Window)
{
  // Every text comes from Retranslate, in the language in force.
  setObjectName(QStringLiteral("TrendsWindow"));
  resize(1100, 720);
  AssayBox = new QComboBox(this);
  AssayBox->setObjectName(QStringLiteral("AssayBox"));
  SeriesList = new QListWidget(this);
  SeriesList->setObjectName(QStringLiteral("SeriesList"));
  SeriesList->setMaximumWidth(180);
  Plot = new QCustomPlot(this);
  Plot->setObjectName(QStringLiteral("TrendChart"));
  Plot->setMinimumHeight(300);
  SeriesLabel = new QLabel(this);
  SeriesLabel->setObjectName(QStringLiteral("SeriesLabel"));
  ViolationsLabel = new QLabel(this);
  ViolationsLabel->setObjectName(QStringLiteral("ViolationsLabel"));
  ViolationsLabel->setWordWrap(true);
  ViolationsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  RunTable = new QTableWidget(this);
  RunTable->setObjectName(QStringLiteral("RunsTable"));
  // Seven columns, matching both the header labels in Retranslate and the cells built in Reload.
  RunTable->setColumnCount(7);
  RunTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  RunTable->setSelectionMode(QAbstractItemView::SingleSelection);
  RunTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RunTable->horizontalHeader()->setStretchLastSection(true);
  RunTable->verticalHeader()->hide();
  ReasonEdit = new QLineEdit(this);
  ReasonEdit->setObjectName(QStringLiteral("ReasonEdit"));
  ExcludeButton = new QPushButton(this);
  ExcludeButton->setObjectName(QStringLiteral("ExcludeRun"));
  IncludeButton = new QPushButton(this);
  IncludeButton->setObjectName(QStringLiteral("IncludeRun"));
  OpenButton = new QPushButton(this);
  OpenButton->setObjectName(QStringLiteral("OpenRun"));
  ExportButton = new QPushButton(this);
  ExportButton->setObjectName(QStringLiteral("ExportChart"));
  AssayLabel = new QLabel(this);
  AssayLabel->setObjectName(QStringLiteral("AssayLabel"));

  auto* Top = new QHBoxLayout;
  Top->addWidget(AssayLabel);
  Top->addWidget(AssayBox, 1);
  Top->addStretch(2);
  Top->addWidget(ExportButton);
  auto* ChartSide = new QVBoxLayout;
  ChartSide->addWidget(SeriesLabel);
  ChartSide->addWidget(Plot, 1);
  auto* Middle = new QHBoxLayout;
  Middle->addWidget(SeriesList);
  Middle->addLayout(ChartSide, 1);
  auto* RunButtons = new QHBoxLayout;
  RunButtons->addWidget(ReasonEdit, 1);
  RunButtons->addWidget(ExcludeButton);
  RunButtons->addWidget(IncludeButton);
  RunButtons->addWidget(OpenButton);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Top);
  Layout->addLayout(Middle, 3);
  Layout->addWidget(ViolationsLabel);
  Layout->addWidget(RunTable, 2);
  Layout->addLayout(RunButtons);

  // A new assay in the box goes through ShowAssay; since the box already shows it, ShowAssay goes
  // straight to Reload.
  connect(AssayBox, &QComboBox::currentTextChanged, this, [this](const QString& A) { ShowAssay(A); });
  // A different series only needs a redraw, because Current already holds every series.
  connect(SeriesList, &QListWidget::currentRowChanged, this, [this] { Draw(); });
  connect(ExportButton, &QPushButton::clicked, this, &TTrendsWindow::ExportRequested);
  connect(ExcludeButton, &QPushButton::clicked, this, [this] {
    QString Error;
    if (!ExcludeRun(SelectedRun(), true, ReasonEdit->text(), Error))
      emit Message(Error, true);
  });
  // Taking back passes no reason; ExcludeRun asks for one only when leaving a run out.
  connect(IncludeButton, &QPushButton::clicked, this, [this] {
    QString Error;
    if (!ExcludeRun(SelectedRun(), false, QString(), Error))
      emit Message(Error, true);
  });
  // SelectedRun gives 0 when no row is chosen. Otherwise the run's saved session is fetched as
  // JSON and passed on for the main window to open.
  connect(OpenButton, &QPushButton::clicked, this, [this] {
    const long long Id = SelectedRun();
    std::string Json, Error;
    if (Id == 0)
      emit Message(tr("Choose a run in the table first."), true);
    else if (!History.Session(Id, Json, Error))
      emit Message(ToQString(Error), true);
    else
      emit OpenRunRequested(Id, ToQString(Json));
  });
  Retranslate();
}

// Every text the window sets, in the language in force: at the start and
// again when the language changes. The runs, the rules they break and the
// chart are read again from the history, so that what the trends write
// follows; the assay, series and run chosen stay.
void TTrendsWindow::Retranslate()
{
  setWindowTitle(tr("Titrelle - QC trends"));
  RunTable->setHorizontalHeaderLabels({tr("Run"), tr("Recorded (UTC)"), tr("Lot"), tr("Model"), tr("Verdict"),
                                       tr("File"), tr("Left out because")});
  ReasonEdit->setPlaceholderText(tr("why the run is left out"));
  ExcludeButton->setText(tr("Leave out of the trends"));
  IncludeButton->setText(tr("Take back"));
  OpenButton->setText(tr("Open as session"));
  ExportButton->setText(tr("Export chart…"));
  AssayLabel->setText(tr("Assay:"));
  // The row is remembered because Reload rebuilds the table; it is selected again if it still
  // exists.
  const int Row = RunTable->currentRow();
  Reload();
  if (Row >= 0 && Row < RunTable->rowCount())
    RunTable->selectRow(Row);
}

void TTrendsWindow::changeEvent(QEvent* Event)
{
  QWidget::changeEvent(Event);
  if (Event->type() == QEvent::LanguageChange)
    Retranslate();
}

bool TTrendsWindow::ShowHistory(const QString& Path, QString& Error)
{
  std::string Message;
  // HistoryPath is set only after a successful open.
  if (!History.Open(FromQt(Path), Message)) {
    Error = ToQString(Message);
    return false;
  }
  HistoryPath = Path;
  std::vector<THistoryRun> All;
  // The empty filter lists every run, which is needed to collect all the assay names. A std::set
  // keeps them unique and sorted.
  if (!History.List({}, All, Message)) {
    Error = ToQString(Message);
    return false;
  }
  std::set<std::string> Assays;
  for (const THistoryRun& R : All)
    Assays.insert(R.Run.AssayName);
  const QString Shown = AssayBox->currentText();
  {
    // With signals blocked, clearing and refilling the box causes no reload per item. The previous
    // assay stays chosen when it is still present, and there is a single Reload afterwards.
    const QSignalBlocker Quiet(AssayBox);
    AssayBox->clear();
    for (const std::string& A : Assays)
      AssayBox->addItem(ToQString(A));
    const int Index = AssayBox->findText(Shown);
    AssayBox->setCurrentIndex(Index >= 0 ? Index : 0);
  }
  Reload();
  return true;
}

void TTrendsWindow::ShowAssay(const QString& Assay)
{
  const int Index = AssayBox->findText(Assay);
  // Changing the index emits currentTextChanged, which comes back here with the index already
  // current and reloads. An assay that is already current, or one not in the box, reloads whatever
  // the box shows.
  if (Index >= 0 && Index != AssayBox->currentIndex()) {
    AssayBox->setCurrentIndex(Index);  // reloads through the box's signal
    return;
  }
  Reload();
}

// The list shows each series by its name for a person and keeps its code
// ("control low", "top", "R2") beside it.
void TTrendsWindow::ShowSeries(const QString& Name)
{
  // Matches on the code kept under UserRole. Setting the row emits currentRowChanged, which
  // redraws; an unknown code changes nothing.
  for (int I = 0; I < SeriesList->count(); ++I)
    if (SeriesList->item(I)->data(Qt::UserRole).toString() == Name)
      SeriesList->setCurrentRow(I);
}

// A series' name for a person in the language in force; the code stays the
// series' name in the history and its targets.
QString TTrendsWindow::SeriesText(const std::string& Name)
{
  const QString Code = ToQString(Name);
  // "control low" gives tr("control %1") with "low", the text after the 8 characters of "control
  // ". Unknown codes are shown as they are.
  if (Code.startsWith(QLatin1String("control ")))
    return tr("control %1").arg(Code.mid(8));
  if (Name == "top")
    return tr("top of the curve");
  if (Name == "bottom")
    return tr("bottom of the curve");
  if (Name == "midpoint")
    return tr("midpoint of the curve");
  if (Name == "slope")
    return tr("slope");
  if (Name == "R2")
    return tr("R²");
  if (Name == "blank mean")
    return tr("blank mean");
  return Code;
}

void TTrendsWindow::Reload()
{
  const std::string Assay = FromQt(AssayBox->currentText());
  std::string Error;
  std::vector<THistory::TTarget> Targets;
  AssayRuns.clear();
  // When the history is open, a failed List skips the Targets call, and either error is reported.
  // When it is closed, the trends are built from no runs.
  if (History.IsOpen() && (!History.List({Assay, "", ""}, AssayRuns, Error) || !History.Targets(Assay, Targets, Error)))
    emit Message(ToQString(Error), true);
  Current = BuildTrends(Assay, AssayRuns, Targets);

  // The selected series is kept by code, because its row can move once the list is rebuilt. The
  // list is refilled with signals blocked, the matching row or else row 0 is chosen, and -1 when
  // there are no series.
  const QString Shown = SeriesList->currentItem() ? SeriesList->currentItem()->data(Qt::UserRole).toString() : QString();
  {
    const QSignalBlocker Quiet(SeriesList);
    SeriesList->clear();
    for (const TQcSeries& S : Current.Series) {
      auto* Item = new QListWidgetItem(SeriesText(S.Name), SeriesList);
      // Items follow Current.Series order, so Draw can index Current.Series by row.
      Item->setData(Qt::UserRole, ToQString(S.Name));
    }
    int Row = 0;
    for (int I = 0; I < SeriesList->count(); ++I)
      if (SeriesList->item(I)->data(Qt::UserRole).toString() == Shown)
        Row = I;
    SeriesList->setCurrentRow(SeriesList->count() ? Row : -1);
  }

  RunTable->setRowCount(static_cast<int>(AssayRuns.size()));
  for (std::size_t I = 0; I < AssayRuns.size(); ++I) {
    const THistoryRun& R = AssayRuns[I];
    const QStringList Cells = {QString::number(R.Id), ToQString(R.RecordedAt), ToQString(R.Run.Lot),
                               TResultsWindow::ModelName(R.Model), R.Passed ? tr("PASS") : tr("FAIL"),
                               ToQString(R.FileName), ToQString(R.ExcludeReason)};
    for (int C = 0; C < Cells.size(); ++C) {
      auto* Item = new QTableWidgetItem(Cells[C]);
      // Column 0 carries the run Id under UserRole for SelectedRun; the shown text may be sorted
      // or changed.
      if (C == 0)
        Item->setData(Qt::UserRole, R.Id);
      // Runs left out of the trends are greyed across the whole row.
      if (R.Excluded)
        Item->setForeground(QColor(0x80, 0x80, 0x80));
      RunTable->setItem(static_cast<int>(I), C, Item);
    }
  }
  RunTable->resizeColumnsToContents();

  QStringList Lines;
  for (const TQcViolation& V : Current.Violations)
    Lines << tr("• %1").arg(ToQString(V.Text));
  ViolationsLabel->setText(Lines.isEmpty() ? tr("No Westgard rule broken.") : Lines.join(QLatin1Char('\n')));
  // Draw is called directly because the list's signals were blocked during the refill.
  Draw();
}

void TTrendsWindow::Draw()
{
  // Graphs and items from the previous series are removed before anything new is drawn.
  Plot->clearGraphs();
  Plot->clearItems();
  const int Row = SeriesList->currentRow();
  // No valid row means the assay has no series to chart, so an empty plot is shown with a message.
  if (Row < 0 || Row >= static_cast<int>(Current.Series.size())) {
    SeriesLabel->setText(tr("No run of this assay in the history."));
    Plot->replot();
    return;
  }
  const TQcSeries& S = Current.Series[static_cast<std::size_t>(Row)];
  const QString Name = SeriesText(S.Name).toHtmlEscaped();
  // One run takes the singular text with three placeholders. Otherwise %4 is filled by a second
  // arg, so a Baseline of 5 reads "from 5 accepted runs".
  const bool One = S.Baseline == 1;
  const QString Text = S.Provisional ? (One ? tr("<b>%1</b>: target %2, SD %3 from one accepted run (provisional)")
                                            : tr("<b>%1</b>: target %2, SD %3 from %4 accepted runs (provisional)"))
                                     : (One ? tr("<b>%1</b>: target %2, SD %3 from one accepted run")
                                            : tr("<b>%1</b>: target %2, SD %3 from %4 accepted runs"));
  SeriesLabel->setText(One ? Text.arg(Name, Short(S.Target), Short(S.SD))
                           : Text.arg(Name, Short(S.Target), Short(S.SD)).arg(S.Baseline));
  DrawTrendChart(*Plot, Current, S);
  Plot->replot();
}

long long TTrendsWindow::SelectedRun() const
{
  // Returns 0 when no row is current or the row has no first cell; callers treat 0 as no run
  // chosen.
  const int Row = RunTable->currentRow();
  if (Row < 0 || !RunTable->item(Row, 0))
    return 0;
  return RunTable->item(Row, 0)->data(Qt::UserRole).toLongLong();
}

bool TTrendsWindow::ExcludeRun(long long RunId, bool Exclude, const QString& Reason, QString& Error)
{
  // The checks run in order: a run must be chosen, then leaving it out needs a reason that is not
  // blank after trimming.
  if (RunId == 0) {
    Error = tr("Choose a run in the table first.");
    return false;
  }
  if (Exclude && Reason.trimmed().isEmpty()) {
    Error = tr("Give the reason why run %1 is left out of the trends.").arg(RunId);
    return false;
  }
  std::string Message;
  // The trimmed reason is stored; on success Reload shows the change in the table, the chart and
  // the rules broken.
  if (!History.Exclude(RunId, Exclude, FromQt(Reason.trimmed()), Message)) {
    Error = ToQString(Message);
    return false;
  }
  Reload();
  return true;
}

bool TTrendsWindow::ExportChart(const QString& Path, QString& Error)
{
  // Exports the chart as drawn, with fixed size and resolution arguments; failures come back
  // through Error.
  return ExportPlot(*Plot, Path, 1000, 500, 150, Error);
}

}  // namespace Titrelle
