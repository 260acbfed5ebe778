/*
 * Builds the results window once in the constructor and then fills it from the TAssayResults kept
 * in Shown. ShowResults stores the results and sets the policy box without firing its signal. It
 * then writes the verdict and the failed rules, fills the four tables through Fill with TSortItem
 * cells, builds the HTML fit summary and redraws the curve. Retranslate sets every text and, once
 * results have been shown, runs ShowResults again so the tables and summary follow the language. A
 * change in the policy box shows Shown again under the new policy and emits PolicyChanged. Copying
 * reads each cell's copy text rather than its shown text.
 */
#include "desktop/TResultsWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

#include "assay/Export.h"
#include "assay/QcTrends.h"
#include "assay/ReaderFiles.h"
#include "report/CurvePlot.h"
#include "report/ResultsView.h"
#include "workbench/ModelTable.h"

namespace Titrelle {

namespace {

// Sorts by the number behind the cell when both cells hold one, else by text.
class TSortItem : public QTableWidgetItem {
public:
  // Shows Cell.Shown but keeps Cell.Sort for ordering and Cell.Copied under Qt::UserRole, which
  // TableText reads for the clipboard. Cells are selectable but not editable, and cells with a
  // number are right-aligned.
  explicit TSortItem(const TCell& Cell) : QTableWidgetItem(Cell.Shown), Number(Cell.Sort)
  {
    setData(Qt::UserRole, Cell.Copied);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (!std::isnan(Number))
      setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // Two numbers compare numerically, so 2 sorts before 10 where text would put "10" first. When
  // only one cell has a number, that cell comes first. Otherwise, or when Other is not a
  // TSortItem, the cells compare as text.
  bool operator<(const QTableWidgetItem& Other) const override
  {
    const auto* O = dynamic_cast<const TSortItem*>(&Other);
    if (O && !std::isnan(Number) && !std::isnan(O->Number))
      return Number < O->Number;
    // Exactly one side is NaN here, so this returns true only when this cell has the number, which
    // puts it ahead in ascending order.
    if (O && std::isnan(Number) != std::isnan(O->Number))
      return std::isnan(O->Number);  // numbers before empty cells
    return text() < Other.text();
  }

private:
  double Number;
};

// Sorting is off while filling, because a sorting QTableWidget moves rows as setItem inserts them,
// and later cells would land in the wrong rows. Each row of T.Rows needs at least Headers.size()
// cells, and RowColours needs one entry per row.
void Fill(QTableWidget& Table, const TResultsTable& T)
{
  Table.setSortingEnabled(false);
  Table.clear();
  Table.setColumnCount(static_cast<int>(T.Headers.size()));
  Table.setHorizontalHeaderLabels(T.Headers);
  Table.setRowCount(static_cast<int>(T.Rows.size()));
  for (int R = 0; R < Table.rowCount(); ++R)
    for (int C = 0; C < Table.columnCount(); ++C) {
      auto* Item = new TSortItem(T.Rows[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)]);
      // Only the status column is tinted, and only when the row has a valid colour.
      if (C == T.StatusColumn && T.RowColours[static_cast<std::size_t>(R)].isValid())
        Item->setBackground(T.RowColours[static_cast<std::size_t>(R)]);
      Table.setItem(R, C, Item);
    }
  Table.resizeColumnsToContents();
  // Turning sorting back on sorts the new rows by the column the user last sorted on.
  Table.setSortingEnabled(true);
}

// Every results table is read-only, selects whole rows, hides row numbers and uses rows 6 pixels
// taller than the font.
QTableWidget* NewTable(QWidget* Parent, const char* Name)
{
  auto* T = new QTableWidget(Parent);
  T->setObjectName(QLatin1String(Name));
  T->setEditTriggers(QAbstractItemView::NoEditTriggers);
  T->setSelectionBehavior(QAbstractItemView::SelectRows);
  T->verticalHeader()->setVisible(false);
  T->setAlternatingRowColors(false);
  T->verticalHeader()->setDefaultSectionSize(T->fontMetrics().height() + 6);
  return T;
}

}  // namespace

// Widgets are created with empty texts; the Retranslate call at the end fills them.
TResultsWindow::TResultsWindow(QWidget* Parent) : QWidget(Parent, Qt::Window)
{
  // Every text comes from Retranslate, in the language in force.
  setObjectName(QStringLiteral("ResultsWindow"));
  resize(1180, 720);

  // 1. The verdict first.
  VerdictLabel = new QLabel(this);
  VerdictLabel->setObjectName(QStringLiteral("Verdict"));
  QFont Big = VerdictLabel->font();
  // The verdict label uses 1.5 times the default point size, in bold.
  Big.setPointSizeF(Big.pointSizeF() * 1.5);
  Big.setBold(true);
  VerdictLabel->setFont(Big);
  RulesLabel = new QLabel(this);
  RulesLabel->setObjectName(QStringLiteral("FailedRules"));
  RulesLabel->setWordWrap(true);
  RulesLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // 2. The tables and the fit.
  Tabs = new QTabWidget(this);
  // Tables is indexed by TTableIndex, and the tabs are added in the same order, so a tab index
  // equals its TTableIndex. ShowTab and CopyTable rely on this.
  Tables[StandardsTab] = NewTable(Tabs, "StandardsTable");
  Tables[SamplesTab] = NewTable(Tabs, "SamplesTable");
  Tables[ControlsTab] = NewTable(Tabs, "ControlsTable");
  Tabs->setObjectName(QStringLiteral("ResultsTabs"));
  Tabs->addTab(Tables[StandardsTab], QString());
  Tabs->addTab(Tables[SamplesTab], QString());
  Tabs->addTab(Tables[ControlsTab], QString());
  // The Fit tab puts the summary label above the parameters table, and the table takes the spare
  // height.
  auto* FitPage = new QWidget(Tabs);
  FitLabel = new QLabel(FitPage);
  FitLabel->setObjectName(QStringLiteral("FitSummary"));
  FitLabel->setWordWrap(true);
  FitLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Tables[FitTab] = NewTable(FitPage, "ParametersTable");
  auto* FitLayout = new QVBoxLayout(FitPage);
  FitLayout->addWidget(FitLabel);
  FitLayout->addWidget(Tables[FitTab], 1);
  Tabs->addTab(FitPage, QString());

  // In the order of TOutOfRangePolicy.
  PolicyBox = new QComboBox(this);
  PolicyBox->setObjectName(QStringLiteral("PolicyBox"));
  // Three placeholder items; an item's index is the int value of its TOutOfRangePolicy, which
  // Retranslate uses to name them and Policy uses to cast back.
  PolicyBox->addItems({QString(), QString(), QString()});
  CopyButton = new QPushButton(this);
  CopyButton->setObjectName(QStringLiteral("CopyTable"));
  PolicyLabel = new QLabel(this);
  PolicyLabel->setObjectName(QStringLiteral("PolicyLabel"));
  auto* TableBar = new QHBoxLayout;
  TableBar->addWidget(PolicyLabel);
  TableBar->addWidget(PolicyBox);
  TableBar->addStretch(1);
  TableBar->addWidget(CopyButton);
  auto* Left = new QWidget(this);
  auto* LeftLayout = new QVBoxLayout(Left);
  LeftLayout->setContentsMargins(0, 0, 0, 0);
  LeftLayout->addWidget(Tabs, 1);
  LeftLayout->addLayout(TableBar);

  // 3. The curve.
  CurvePlot = new QCustomPlot(this);
  CurvePlot->setObjectName(QStringLiteral("CurvePlot"));
  CurvePlot->setMinimumSize(360, 280);
  EnablePlotNavigation(*CurvePlot);
  LogAxisBox = new QCheckBox(this);
  LogAxisBox->setObjectName(QStringLiteral("LogAxis"));
  // The concentration axis starts as logarithmic.
  LogAxisBox->setChecked(true);
  ResetButton = new QPushButton(this);
  ResetButton->setObjectName(QStringLiteral("ResetZoom"));
  ExportButton = new QPushButton(this);
  ExportButton->setObjectName(QStringLiteral("ExportPlot"));
  auto* PlotBar = new QHBoxLayout;
  PlotBar->addWidget(LogAxisBox);
  PlotBar->addStretch(1);
  PlotBar->addWidget(ResetButton);
  PlotBar->addWidget(ExportButton);
  auto* Right = new QWidget(this);
  auto* RightLayout = new QVBoxLayout(Right);
  RightLayout->setContentsMargins(0, 0, 0, 0);
  RightLayout->addWidget(CurvePlot, 1);
  RightLayout->addLayout(PlotBar);

  // The tables side and the plot side share width 3:2 when resized, starting at 700 and 460
  // pixels.
  auto* Split = new QSplitter(Qt::Horizontal, this);
  Split->addWidget(Left);
  Split->addWidget(Right);
  Split->setStretchFactor(0, 3);
  Split->setStretchFactor(1, 2);
  Split->setSizes({700, 460});
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(VerdictLabel);
  Layout->addWidget(RulesLabel);
  Layout->addWidget(Split, 1);

  connect(CopyButton, &QPushButton::clicked, this, &TResultsWindow::CopyTable);
  connect(LogAxisBox, &QCheckBox::toggled, this, &TResultsWindow::Redraw);
  // Reset zoom is wired to the same Redraw as the log-axis box, so it draws the plot again from
  // Shown.
  connect(ResetButton, &QPushButton::clicked, this, &TResultsWindow::Redraw);
  connect(ExportButton, &QPushButton::clicked, this, &TResultsWindow::ExportPlotRequested);
  // Shows the kept results again under the chosen policy. ShowResults sets this box with its
  // signals blocked, so this handler does not fire again.
  connect(PolicyBox, &QComboBox::currentIndexChanged, this, [this] {
    ShowResults(Shown, Policy());
    emit PolicyChanged(Policy());
  });
  // Called last, when every widget it names exists.
  Retranslate();
}

// Every text the window sets, in the language in force: at the start and
// again when the language changes, the results shown included (the main
// window makes them again in the new language too).
void TResultsWindow::Retranslate()
{
  setWindowTitle(tr("Titrelle - Results"));
  Tabs->setTabText(StandardsTab, tr("Standards"));
  Tabs->setTabText(SamplesTab, tr("Samples"));
  Tabs->setTabText(ControlsTab, tr("Controls"));
  Tabs->setTabText(FitTab, tr("Fit"));
  // Items are addressed by enum value, matching the order they were added in.
  PolicyBox->setItemText(static_cast<int>(TOutOfRangePolicy::Value), tr("the value with its status"));
  PolicyBox->setItemText(static_cast<int>(TOutOfRangePolicy::Text), tr("<LLOQ / >ULOQ"));
  PolicyBox->setItemText(static_cast<int>(TOutOfRangePolicy::Empty), tr("nothing"));
  PolicyLabel->setText(tr("Out of range, show:"));
  CopyButton->setText(tr("Copy table"));
  LogAxisBox->setText(tr("Logarithmic concentration axis"));
  ResetButton->setText(tr("Reset zoom"));
  ExportButton->setText(tr("Export plot…"));
  // Before any results arrive there is nothing to show again; without this guard, empty results
  // would be drawn as a failed run.
  if (HasResults)
    ShowResults(Shown, Policy());
}

void TResultsWindow::changeEvent(QEvent* Event)
{
  QWidget::changeEvent(Event);
  // The base handler runs first; only LanguageChange triggers Retranslate.
  if (Event->type() == QEvent::LanguageChange)
    Retranslate();
}

// The models of the model list by their list text or command-line name,
// for a person in the language in force; both stay as they are in files
// and in the history.
QString TResultsWindow::ModelName(const std::string& Model)
{
  // Names runs parallel to ModelTable, entry for entry. QT_TR_NOOP only marks the texts for
  // translation, and tr translates them at lookup time. Reordering either list would give models
  // the wrong names.
  static const char* const Names[ModelEntryCount] = {
      QT_TR_NOOP("Linear regression"),
      QT_TR_NOOP("Quadratic curve regression"),
      QT_TR_NOOP("Cubic curve regression"),
      QT_TR_NOOP("Logit-log linear regression"),
      QT_TR_NOOP("Logistic curve"),
      QT_TR_NOOP("Four-parameter logistic curve (4PL)"),
      QT_TR_NOOP("Five-parameter logistic curve (5PL)"),
      QT_TR_NOOP("Hill curve"),
      QT_TR_NOOP("Exponential curve"),
      QT_TR_NOOP("Cubic spline interpolation"),
  };
  // The first entry whose list text or command-line name matches wins; an unmatched text comes
  // back unchanged.
  for (int I = 0; I < ModelEntryCount; ++I)
    if (Model == ModelTable[static_cast<std::size_t>(I)].Text || Model == ModelTable[static_cast<std::size_t>(I)].Name)
      return tr(Names[I]);
  return ToQString(Model);
}

TOutOfRangePolicy TResultsWindow::Policy() const
{
  // currentIndex is -1 while the box has no current item; the clamp turns that into index 0.
  return static_cast<TOutOfRangePolicy>(std::max(0, PolicyBox->currentIndex()));
}

QTableWidget* TResultsWindow::Table(TTableIndex Index) const { return Tables[Index]; }

void TResultsWindow::ShowTab(TTableIndex Index) { Tabs->setCurrentIndex(Index); }

void TResultsWindow::ShowResults(const TAssayResults& Results, TOutOfRangePolicy NewPolicy)
{
  // Retranslate and the policy handler pass Shown itself, so a copy is made only for new results.
  if (&Results != &Shown)
    Shown = Results;
  {
    // The blocker stops the policy handler from rerunning ShowResults and emitting PolicyChanged
    // for a change made by code.
    const QSignalBlocker Quiet(PolicyBox);
    PolicyBox->setCurrentIndex(static_cast<int>(NewPolicy));
  }
  HasResults = true;
  const TVerdict& V = Shown.Verdict;
  // The verdict is green for a pass and red for a fail.
  VerdictLabel->setText(V.Passed ? tr("PASS: the run meets every acceptance rule")
                                 : tr("FAIL: the run does not meet the acceptance rules"));
  VerdictLabel->setStyleSheet(V.Passed ? QStringLiteral("color: #1e7b34") : QStringLiteral("color: #b01c1c"));
  // A rule by its name in the language in force (the analysis names it in
  // the context "Assay"), with what the analysis found.
  QStringList Failed;
  // Only failed rules are listed, with the analysis' detail when it has one. The label is hidden
  // when every rule passed.
  for (const TRuleOutcome& O : V.Rules)
    if (!O.Passed) {
      const QString Rule = ToQString(ShownWordText(O.Rule));
      Failed << (O.Detail.empty() ? tr("• %1").arg(Rule) : tr("• %1: %2").arg(Rule, ToQString(O.Detail)));
    }
  RulesLabel->setText(Failed.join(QLatin1Char('\n')));
  RulesLabel->setVisible(!Failed.isEmpty());

  Fill(*Tables[StandardsTab], StandardsTable(Shown));
  const QString Unit = ToQString(Shown.Run.Unit);
  // FitLabel is rich text, so the unit is escaped and given a leading space. The tables receive
  // the raw Unit.
  const QString InUnit = Unit.isEmpty() ? QString() : QStringLiteral(" ") + Unit.toHtmlEscaped();
  Fill(*Tables[SamplesTab], SamplesTable(Shown.Samples, false, NewPolicy, Unit));
  Fill(*Tables[ControlsTab], SamplesTable(Shown.Controls, true, NewPolicy, Unit));
  Fill(*Tables[FitTab], ParametersTable(Shown.Curve));

  // The summary of the fit, a line a subject; the analysis' own texts
  // (weighting, advice, limits, notes) come in the language they were made in.
  const TCurveResult& C = Shown.Curve;
  // Any weighting other than "none" switches the statistics to their weighted labels.
  const bool Weighted = C.Weighting != "none";
  const QString Statistics =
      Weighted ? tr("weighted R² %1 &nbsp; (the window's r² %2) &nbsp; weighted residual SD %3 &nbsp; degrees of "
                    "freedom %4 &nbsp; %5 standards fitted")
               : tr("R² %1 &nbsp; (the window's r² %2) &nbsp; residual SD %3 &nbsp; degrees of freedom %4 &nbsp; "
                    "%5 standards fitted");
  // The model's name, in bold, heads the summary, and the statistics follow on the next line.
  QString Fit = QStringLiteral("<b>%1</b><br>").arg(ModelName(C.Model).toHtmlEscaped()) +
                Statistics.arg(ShortNumber(C.RSquared), ShortNumber(C.WindowRSquared), ShortNumber(C.ResidualSD),
                               QString::number(C.DegreesOfFreedom), QString::number(C.Points));
  if (!C.Converged)
    Fit += tr("; <b>the fit did not converge</b>");
  // Line appends an HTML line break and then the text. Html escapes analysis text so that
  // characters such as < are displayed rather than read as markup.
  const auto Line = [&Fit](const QString& Text) { Fit += QStringLiteral("<br>") + Text; };
  const auto Html = [](const std::string& Text) { return ToQString(Text).toHtmlEscaped(); };
  if (!Shown.Source.Format.empty())
    Line(tr("Plate file: %1").arg(Html(PlateSourceText(Shown.Source))));
  Line(tr("Weighting: %1").arg(Html(WeightingText(C))));
  Line(tr("Replicates: %1").arg(Html(WeightAdviceText(C))));
  if (Shown.History.Checked)
    Line(Html(HistoryCheckText(Shown.History)).trimmed().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
  if (!Shown.Comparison.Scores.empty())
    Line(tr("Models compared: %1").arg(Html(RecommendationText(Shown.Comparison))));
  // A limit with what set it, when the analysis says.
  const auto Limit = [&](Float Value, const std::string& SetBy) {
    const QString Number = ShortNumber(Value) + InUnit;
    return SetBy.empty() ? Number : tr("%1 (%2)").arg(Number, Html(SetBy));
  };
  // The blank-limit texts take a plain std::string unit with its own leading space; Html escapes
  // their output afterwards.
  const std::string UnitText = Unit.isEmpty() ? std::string() : " " + Unit.toStdString();
  Line(tr("LLOQ %1 &nbsp; ULOQ %2")
           .arg(Limit(Shown.Range.Lloq, LloqSourceText(Shown.Range)), Limit(Shown.Range.Uloq, UloqSourceText(Shown.Range))));
  Line(tr("Limit of blank: %1").arg(Html(LimitOfBlankText(Shown.Blanks, UnitText))));
  Line(tr("Limit of detection: %1").arg(Html(LimitOfDetectionText(Shown.Blanks, UnitText))));
  if (!Shown.Blanks.Note.empty())
    Line(Html(Shown.Blanks.Note));
  if (!Shown.Range.ProfileNote.empty())
    Line(tr("Precision profile: %1, so it sets no limit").arg(Html(Shown.Range.ProfileNote)));
  if (!C.HasStatistics)
    Line(tr("This fit gives no standard errors, so no intervals."));
  // Each health note becomes a red warning line.
  for (const THealthNote& H : Shown.Health)
    Line(QStringLiteral("<span style=\"color:#b01c1c\">%1</span>").arg(tr("Warning: %1").arg(Html(H.Text))));
  // What reading the plate noticed: lines left out, wells without a number,
  // an ID in a single well that is likely a typing slip.
  for (const std::string& N : Shown.Notes)
    Line(tr("Note: %1").arg(Html(N)));
  FitLabel->setText(Fit);
  // The plot is redrawn last, so the curve matches the results just put in the tables.
  Redraw();
}

// Draws from Shown, so toggling the axis needs no new results.
void TResultsWindow::Redraw() { DrawCurvePlot(*CurvePlot, Shown, LogAxisBox->isChecked()); }

// Headers come from the header items and cells from the UserRole copy text. Rows follow the view's
// current order, sorting included, and every line, the last included, ends with a newline. Fill
// guarantees that every cell has an item.
QString TResultsWindow::TableText(TTableIndex Index) const
{
  const QTableWidget* T = Tables[Index];
  QStringList Head;
  for (int C = 0; C < T->columnCount(); ++C)
    Head << T->horizontalHeaderItem(C)->text();
  QString Out = Head.join(QLatin1Char('\t')) + QLatin1Char('\n');
  for (int R = 0; R < T->rowCount(); ++R) {
    QStringList Cells;
    for (int C = 0; C < T->columnCount(); ++C)
      Cells << T->item(R, C)->data(Qt::UserRole).toString();
    Out += Cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return Out;
}

void TResultsWindow::CopyTable()
{
  const int Tab = Tabs->currentIndex();
  // Casting the tab index is valid only because the tabs were added in TTableIndex order.
  QApplication::clipboard()->setText(TableText(static_cast<TTableIndex>(Tab)));
}

}  // namespace Titrelle
