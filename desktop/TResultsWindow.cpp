#include "desktop/TResultsWindow.h"

#include <QApplication>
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

namespace Titrelle {

namespace {

// Sorts by the number behind the cell when both cells hold one, else by text.
class TSortItem : public QTableWidgetItem {
public:
  explicit TSortItem(const TCell& Cell) : QTableWidgetItem(Cell.Shown), Number(Cell.Sort)
  {
    setData(Qt::UserRole, Cell.Copied);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (!std::isnan(Number))
      setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  bool operator<(const QTableWidgetItem& Other) const override
  {
    const auto* O = dynamic_cast<const TSortItem*>(&Other);
    if (O && !std::isnan(Number) && !std::isnan(O->Number))
      return Number < O->Number;
    if (O && std::isnan(Number) != std::isnan(O->Number))
      return std::isnan(O->Number);  // numbers before empty cells
    return text() < Other.text();
  }

private:
  double Number;
};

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
      if (C == T.StatusColumn && T.RowColours[static_cast<std::size_t>(R)].isValid())
        Item->setBackground(T.RowColours[static_cast<std::size_t>(R)]);
      Table.setItem(R, C, Item);
    }
  Table.resizeColumnsToContents();
  Table.setSortingEnabled(true);
}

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

TResultsWindow::TResultsWindow(QWidget* Parent) : QWidget(Parent, Qt::Window)
{
  setObjectName(QStringLiteral("ResultsWindow"));
  setWindowTitle(QStringLiteral("Titrelle - Results"));
  resize(1180, 720);

  // 1. The verdict first.
  VerdictLabel = new QLabel(this);
  VerdictLabel->setObjectName(QStringLiteral("Verdict"));
  QFont Big = VerdictLabel->font();
  Big.setPointSizeF(Big.pointSizeF() * 1.5);
  Big.setBold(true);
  VerdictLabel->setFont(Big);
  RulesLabel = new QLabel(this);
  RulesLabel->setObjectName(QStringLiteral("FailedRules"));
  RulesLabel->setWordWrap(true);
  RulesLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // 2. The tables and the fit.
  Tabs = new QTabWidget(this);
  Tables[StandardsTab] = NewTable(Tabs, "StandardsTable");
  Tables[SamplesTab] = NewTable(Tabs, "SamplesTable");
  Tables[ControlsTab] = NewTable(Tabs, "ControlsTable");
  Tabs->addTab(Tables[StandardsTab], QStringLiteral("Standards"));
  Tabs->addTab(Tables[SamplesTab], QStringLiteral("Samples"));
  Tabs->addTab(Tables[ControlsTab], QStringLiteral("Controls"));
  auto* FitPage = new QWidget(Tabs);
  FitLabel = new QLabel(FitPage);
  FitLabel->setObjectName(QStringLiteral("FitSummary"));
  FitLabel->setWordWrap(true);
  FitLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Tables[FitTab] = NewTable(FitPage, "ParametersTable");
  auto* FitLayout = new QVBoxLayout(FitPage);
  FitLayout->addWidget(FitLabel);
  FitLayout->addWidget(Tables[FitTab], 1);
  Tabs->addTab(FitPage, QStringLiteral("Fit"));

  PolicyBox = new QComboBox(this);
  PolicyBox->setObjectName(QStringLiteral("PolicyBox"));
  PolicyBox->addItems({QStringLiteral("the value with its status"), QStringLiteral("<LLOQ / >ULOQ"),
                       QStringLiteral("nothing")});
  auto* CopyButton = new QPushButton(QStringLiteral("Copy table"), this);
  CopyButton->setObjectName(QStringLiteral("CopyTable"));
  auto* TableBar = new QHBoxLayout;
  TableBar->addWidget(new QLabel(QStringLiteral("Out of range, show:"), this));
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
  LogAxisBox = new QCheckBox(QStringLiteral("Logarithmic concentration axis"), this);
  LogAxisBox->setObjectName(QStringLiteral("LogAxis"));
  LogAxisBox->setChecked(true);
  auto* ResetButton = new QPushButton(QStringLiteral("Reset zoom"), this);
  auto* ExportButton = new QPushButton(QStringLiteral("Export plot…"), this);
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
  connect(ResetButton, &QPushButton::clicked, this, &TResultsWindow::Redraw);
  connect(ExportButton, &QPushButton::clicked, this, &TResultsWindow::ExportPlotRequested);
  connect(PolicyBox, &QComboBox::currentIndexChanged, this, [this] {
    ShowResults(Shown, Policy());
    emit PolicyChanged(Policy());
  });
}

TOutOfRangePolicy TResultsWindow::Policy() const
{
  return static_cast<TOutOfRangePolicy>(std::max(0, PolicyBox->currentIndex()));
}

QTableWidget* TResultsWindow::Table(TTableIndex Index) const { return Tables[Index]; }

void TResultsWindow::ShowTab(TTableIndex Index) { Tabs->setCurrentIndex(Index); }

void TResultsWindow::ShowResults(const TAssayResults& Results, TOutOfRangePolicy NewPolicy)
{
  if (&Results != &Shown)
    Shown = Results;
  {
    const QSignalBlocker Quiet(PolicyBox);
    PolicyBox->setCurrentIndex(static_cast<int>(NewPolicy));
  }
  const TVerdict& V = Shown.Verdict;
  VerdictLabel->setText(V.Passed ? QStringLiteral("PASS: the run meets every acceptance rule")
                                 : QStringLiteral("FAIL: the run does not meet the acceptance rules"));
  VerdictLabel->setStyleSheet(V.Passed ? QStringLiteral("color: #1e7b34") : QStringLiteral("color: #b01c1c"));
  QStringList Failed;
  for (const TRuleOutcome& O : V.Rules)
    if (!O.Passed)
      Failed << QStringLiteral("• ") + ToQString(O.Rule) +
                    (O.Detail.empty() ? QString() : QStringLiteral(": ") + ToQString(O.Detail));
  RulesLabel->setText(Failed.join(QLatin1Char('\n')));
  RulesLabel->setVisible(!Failed.isEmpty());

  Fill(*Tables[StandardsTab], StandardsTable(Shown));
  const QString Unit = ToQString(Shown.Run.Unit);
  const QString InUnit = Unit.isEmpty() ? QString() : QStringLiteral(" ") + Unit.toHtmlEscaped();
  Fill(*Tables[SamplesTab], SamplesTable(Shown.Samples, false, NewPolicy, Unit));
  Fill(*Tables[ControlsTab], SamplesTable(Shown.Controls, true, NewPolicy, Unit));
  Fill(*Tables[FitTab], ParametersTable(Shown.Curve));

  const TCurveResult& C = Shown.Curve;
  const bool Weighted = C.Weighting != "none";
  QString Fit = QStringLiteral("<b>%1</b><br>%8R² %2 &nbsp; (the window's r² %3) &nbsp; %8residual SD %4 &nbsp; "
                               "degrees of freedom %5 &nbsp; %6 standards fitted%7")
                    .arg(ToQString(C.Model).toHtmlEscaped(), ShortNumber(C.RSquared), ShortNumber(C.WindowRSquared),
                         ShortNumber(C.ResidualSD), QString::number(C.DegreesOfFreedom), QString::number(C.Points),
                         C.Converged ? QString() : QStringLiteral("; <b>the fit did not converge</b>"),
                         Weighted ? QStringLiteral("weighted ") : QString());
  if (!Shown.Source.Format.empty())
    Fit += QStringLiteral("<br>Plate file: ") + ToQString(PlateSourceText(Shown.Source)).toHtmlEscaped();
  Fit += QStringLiteral("<br>Weighting: ") + ToQString(WeightingText(C)).toHtmlEscaped() +
         QStringLiteral("<br>Replicates: ") + ToQString(WeightAdviceText(C)).toHtmlEscaped();
  if (Shown.History.Checked)
    Fit += QStringLiteral("<br>") + ToQString(HistoryCheckText(Shown.History)).toHtmlEscaped().trimmed().replace(
                                         QLatin1Char('\n'), QStringLiteral("<br>"));
  if (!Shown.Comparison.Scores.empty())
    Fit += QStringLiteral("<br>Models compared: ") + ToQString(RecommendationText(Shown.Comparison)).toHtmlEscaped();
  const auto Source = [](const std::string& Text) {
    return Text.empty() ? QString() : QStringLiteral(" (") + ToQString(Text).toHtmlEscaped() + QStringLiteral(")");
  };
  const std::string UnitText = Unit.isEmpty() ? std::string() : " " + Unit.toStdString();
  Fit += QStringLiteral("<br>LLOQ %1 &nbsp; ULOQ %2<br>Limit of blank: %3<br>Limit of detection: %4")
             .arg(ShortNumber(Shown.Range.Lloq) + InUnit + Source(LloqSourceText(Shown.Range)),
                  ShortNumber(Shown.Range.Uloq) + InUnit + Source(UloqSourceText(Shown.Range)),
                  ToQString(LimitOfBlankText(Shown.Blanks, UnitText)).toHtmlEscaped(),
                  ToQString(LimitOfDetectionText(Shown.Blanks, UnitText)).toHtmlEscaped());
  if (!Shown.Blanks.Note.empty())
    Fit += QStringLiteral("<br>") + ToQString(Shown.Blanks.Note).toHtmlEscaped();
  if (!Shown.Range.ProfileNote.empty())
    Fit += QStringLiteral("<br>Precision profile: ") + ToQString(Shown.Range.ProfileNote).toHtmlEscaped() +
           QStringLiteral(", so it sets no limit");
  if (!C.HasStatistics)
    Fit += QStringLiteral("<br>This fit gives no standard errors, so no intervals.");
  for (const THealthNote& H : Shown.Health)
    Fit += QStringLiteral("<br><span style=\"color:#b01c1c\">Warning: ") + ToQString(H.Text).toHtmlEscaped() +
           QStringLiteral("</span>");
  // What reading the plate noticed: lines left out, wells without a number,
  // an ID in a single well that is likely a typing slip.
  for (const std::string& N : Shown.Notes)
    Fit += QStringLiteral("<br>Note: ") + ToQString(N).toHtmlEscaped();
  FitLabel->setText(Fit);
  Redraw();
}

void TResultsWindow::Redraw() { DrawCurvePlot(*CurvePlot, Shown, LogAxisBox->isChecked()); }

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
  QApplication::clipboard()->setText(TableText(static_cast<TTableIndex>(Tab)));
}

}  // namespace Titrelle
