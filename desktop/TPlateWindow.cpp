/*
 * Shows one plate as a grid of wells: the reader values pasted, imported or restored are drawn
 * under the layout (roles, standard levels, sample and control names, dilutions, exclusions).
 * Beside the grid are a panel that gives roles to the selected wells, the standards sheet with its
 * fit options, and the run fields. Every path that brings in text (PasteValues, PasteLayout,
 * ImportValues, SetInput) first checks the block's size, then reads it, then checks its shape and
 * levels, and only then replaces Plate, PlateText and Wells. Rebuild redraws the grid and the
 * notes from those members. User edits emit Changed. Input gathers the whole state into a
 * TAssayInput, and SetInput puts one back without emitting Changed.
 */
#include "desktop/TPlateWindow.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "report/ResultsView.h"

namespace Titrelle {

namespace {

// The readers and the assay layer take std::string, so Qt texts reach them as UTF-8 bytes, and
// text outside ASCII survives the trip.
std::string FromQt(const QString& S) { return S.toUtf8().toStdString(); }

// The largest plate and the highest standard level the window takes, as the
// assay layer bounds them: beyond them a message, never a grid or a table
// that would hold the window for seconds.
constexpr int LargestPlateRows = MaxPlateRows, LargestPlateColumns = MaxPlateColumns,
              LargestStandardLevel = MaxStandardLevel;
// A block larger than this many cells (lines times the most cells in a
// line) cannot be a plate even with title lines and labels around it; it is
// refused before it is read.
constexpr long long LargestBlockCells = 200000;

// Lets Rebuild ask the assay layer whether a well's text is a reader word, passing that text as
// UTF-8.
bool IsReaderWord(const QString& Text) { return Titrelle::IsReaderWord(FromQt(Text)); }

// The longest cell text the window reads: far beyond any reader value,
// level or sample ID, and short enough that no label reaches the readers
// with a text that takes long to parse.
constexpr long long LongestCell = 200;

// Refuses a block whose size alone shows it is no plate, or that holds a
// cell too long to be a well's text; Error says which and where.
bool BlockSizeFits(const std::string& Text, QString& Error)
{
  // Lines counts only lines that hold something other than spaces. Widest is the most cells in any
  // line, where tab, semicolon and comma each start a new cell. Cells starts at 1 because a line
  // with no separator is still one cell. Line and Cells are 1-based so that the error names the
  // line and cell as a user counts them.
  long long Lines = 0, Widest = 0, Cells = 1, Line = 1, CellLength = 0;
  bool Filled = false;
  for (std::size_t I = 0; I <= Text.size(); ++I) {
    const char C = I < Text.size() ? Text[I] : '\n';
    // Any separator ends a cell, so CellLength starts again at 0 for the next one.
    if (C == '\n' || C == '\t' || C == ';' || C == ',') {
      CellLength = 0;
      if (C == '\n') {
        Lines += Filled;
        Widest = std::max(Widest, Cells);
        Cells = 1;
        ++Line;
        Filled = false;
      } else {
        ++Cells;
      }
    } else if (C != '\r') {
      Filled = Filled || C != ' ';
      // The length is checked at every character, so an over-long cell stops the scan at its 201st
      // character and the rest of the block is never read.
      if (++CellLength > LongestCell) {
        Error = TPlateWindow::tr("Line %1, cell %2 is longer than %3 characters; no well holds such a text.")
                    .arg(Line)
                    .arg(Cells)
                    .arg(LongestCell);
        return false;
      }
    }
  }
  // Only the product of counted lines and widest line is limited, not each one alone. 500 lines of
  // up to 401 cells make 200500 cells, which is refused; 500 lines of 400 cells make exactly
  // 200000 and pass.
  if (Lines * Widest <= LargestBlockCells)
    return true;
  Error = TPlateWindow::tr("The block has %1 lines and up to %2 cells in a line; a plate has at most %3 rows and %4 "
                         "columns.")
              .arg(Lines)
              .arg(Widest)
              .arg(LargestPlateRows)
              .arg(LargestPlateColumns);
  return false;
}

// What a shape that does not fit belongs to.
enum class TShapeOf { Plate, Layout, ReaderBlock };

// Each of the three sentences is written out whole so that translators see each one in full. The
// numbers are filled in afterwards in one shared step.
bool ShapeFits(TShapeOf What, int Rows, int Columns, QString& Error)
{
  if (Rows <= LargestPlateRows && Columns <= LargestPlateColumns)
    return true;
  switch (What) {
  case TShapeOf::Plate:
    Error = TPlateWindow::tr("The plate has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns.");
    break;
  case TShapeOf::Layout:
    Error = TPlateWindow::tr("The layout has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns.");
    break;
  case TShapeOf::ReaderBlock:
    Error = TPlateWindow::tr("The block of reader values has %1 rows and %2 columns; a plate has at most %3 rows "
                             "and %4 columns.");
    break;
  }
  Error = Error.arg(Rows).arg(Columns).arg(LargestPlateRows).arg(LargestPlateColumns);
  return false;
}

bool LevelsFit(const TLayout& L, QString& Error)
{
  for (std::size_t I = 0; I < L.Wells.size(); ++I)
    if (L.Wells[I].Role == TWellRole::Standard && L.Wells[I].Level > LargestStandardLevel) {
      Error = TPlateWindow::tr("Well %1 holds standard level %2; levels go from 1 to %3.")
                  .arg(ToQString(WellName(static_cast<int>(I) / L.Columns, static_cast<int>(I) % L.Columns)))
                  .arg(L.Wells[I].Level)
                  .arg(LargestStandardLevel);
      return false;
    }
  return true;
}

// The background of a well whose text is neither a number nor a reader word.
const QColor UnreadableColour(0xff, 0xc4, 0xc4);

// Every well is default-constructed. The caller's shape checks keep Rows * Columns small.
TLayout EmptyLayout(int Rows, int Columns)
{
  TLayout L;
  L.Rows = Rows;
  L.Columns = Columns;
  L.Wells.resize(static_cast<std::size_t>(Rows * Columns));
  return L;
}

// A layout fitted to Rows x Columns: wells beyond it are dropped, missing ones unused.
TLayout Reshaped(const TLayout& From, int Rows, int Columns)
{
  // Only the overlapping corner is copied. Fitting 16 x 24 into 8 x 12 keeps rows 0–7 and columns
  // 0–11; growing 8 x 12 to 16 x 24 leaves the new wells as EmptyLayout made them.
  TLayout L = EmptyLayout(Rows, Columns);
  for (int R = 0; R < std::min(Rows, From.Rows); ++R)
    for (int C = 0; C < std::min(Columns, From.Columns); ++C)
      L.At(R, C) = From.At(R, C);
  return L;
}

// Reader values hold numbers in most of their non-empty cells; a layout holds names.
bool LooksLikeValues(const std::string& Text)
{
  // The size check comes first so that a huge clipboard is never parsed. The error is thrown away
  // because the caller then runs PasteValues or PasteLayout, and that call reports its own.
  TPlate P;
  QString Ignored;
  if (!BlockSizeFits(Text, Ignored) || !ReadPlate(Text, P).Ok)
    return false;
  int Numbers = 0, Filled = 0;
  for (const TWell& W : P.Wells) {
    Filled += !W.Text.empty();
    Numbers += W.HasValue;
  }
  // At least half the filled cells must hold numbers: with 96 filled, 48 numbers means values and
  // 47 means a layout. An empty text gives Filled 0 and is treated as a layout.
  return Filled > 0 && Numbers * 2 >= Filled;
}

}  // namespace

// Qt::Window makes this widget a separate top-level window even though it has a parent. The object
// names give each control a fixed name that does not change with the language.
TPlateWindow::TPlateWindow(QWidget* Parent) : QWidget(Parent, Qt::Window)
{
  // Every text comes from Retranslate, in the language in force.
  setObjectName(QStringLiteral("PlateWindow"));
  resize(1240, 640);
  const auto NewLabel = [](QWidget* Parent, const char* Name) {
    auto* L = new QLabel(Parent);
    L->setObjectName(QLatin1String(Name));
    return L;
  };
  const auto NewButton = [](QWidget* Parent, const char* Name) {
    auto* B = new QPushButton(Parent);
    B->setObjectName(QLatin1String(Name));
    return B;
  };
  // A box with Count entries, their texts set later.
  const auto NewBox = [](QWidget* Parent, const char* Name, int Count) {
    auto* B = new QComboBox(Parent);
    B->setObjectName(QLatin1String(Name));
    for (int I = 0; I < Count; ++I)
      B->addItem(QString());
    return B;
  };

  // 1. The grid.
  PlateGrid = new QTableWidget(this);
  PlateGrid->setObjectName(QStringLiteral("PlateGrid"));
  PlateGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Wells are never typed into directly: they change only through the side panel, pastes and
  // imports.
  PlateGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PlateGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  PlateGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  PlateGrid->setWordWrap(false);
  // The filter lets the grid's paste keys reach PasteClipboard; see eventFilter.
  PlateGrid->installEventFilter(this);
  // Index 0 is the 8 x 12 plate and index 1 the 16 x 24 plate, as the handler connected below
  // reads them.
  ShapeBox = NewBox(this, "ShapeBox", 2);
  PasteValuesButton = NewButton(this, "PasteValues");
  PasteLayoutButton = NewButton(this, "PasteLayout");
  NotesLabel = NewLabel(this, "PlateNotes");
  NotesLabel->setWordWrap(true);
  ShapeLabel = NewLabel(this, "ShapeLabel");
  auto* GridBar = new QHBoxLayout;
  GridBar->addWidget(ShapeLabel);
  GridBar->addWidget(ShapeBox);
  GridBar->addStretch(1);
  GridBar->addWidget(PasteValuesButton);
  GridBar->addWidget(PasteLayoutButton);
  auto* Left = new QVBoxLayout;
  Left->addLayout(GridBar);
  Left->addWidget(PlateGrid, 1);
  Left->addWidget(NotesLabel);

  // 2. Roles of the selected wells, in the order of TWellRole.
  RoleGroup = new QGroupBox(this);
  RoleGroup->setObjectName(QStringLiteral("RoleGroup"));
  // AssignRole and ShowSelectedWell cast between this index and TWellRole, so the five entries
  // must stay in the enum's order.
  RoleBox = NewBox(RoleGroup, "RoleBox", 5);
  NameEdit = new QLineEdit(RoleGroup);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  // A dilution of 1 is the neutral value: LayoutText writes no "@" suffix for it.
  DilutionEdit = new QLineEdit(QStringLiteral("1"), RoleGroup);
  DilutionEdit->setObjectName(QStringLiteral("DilutionEdit"));
  AssignButton = NewButton(RoleGroup, "Assign");
  ReasonEdit = new QLineEdit(RoleGroup);
  ReasonEdit->setObjectName(QStringLiteral("ReasonEdit"));
  ExcludeButton = NewButton(RoleGroup, "Exclude");
  IncludeButton = NewButton(RoleGroup, "Include");
  RoleLabel = NewLabel(RoleGroup, "RoleLabel");
  NameLabel = NewLabel(RoleGroup, "NameLabel");
  DilutionLabel = NewLabel(RoleGroup, "DilutionLabel");
  ReasonLabel = NewLabel(RoleGroup, "ReasonLabel");
  auto* RoleForm = new QFormLayout(RoleGroup);
  RoleForm->addRow(RoleLabel, RoleBox);
  RoleForm->addRow(NameLabel, NameEdit);
  RoleForm->addRow(DilutionLabel, DilutionEdit);
  RoleForm->addRow(AssignButton);
  RoleForm->addRow(ReasonLabel, ReasonEdit);
  auto* ExcludeRow = new QHBoxLayout;
  ExcludeRow->addWidget(ExcludeButton);
  ExcludeRow->addWidget(IncludeButton);
  RoleForm->addRow(ExcludeRow);

  // 3. The standards table and the analysis options.
  StandardsGroup = new QGroupBox(this);
  StandardsGroup->setObjectName(QStringLiteral("StandardsGroup"));
  StandardsEdit = new QPlainTextEdit(StandardsGroup);
  StandardsEdit->setObjectName(QStringLiteral("StandardsEdit"));
  TopEdit = new QLineEdit(StandardsGroup);
  StepEdit = new QLineEdit(StandardsGroup);
  TopEdit->setObjectName(QStringLiteral("TopEdit"));
  StepEdit->setObjectName(QStringLiteral("StepEdit"));
  TopEdit->setPlaceholderText(QStringLiteral("S1"));
  FillButton = NewButton(StandardsGroup, "FillStandards");
  TopLabel = NewLabel(StandardsGroup, "TopLabel");
  StepLabel = NewLabel(StandardsGroup, "StepLabel");
  auto* Dilution = new QHBoxLayout;
  Dilution->addWidget(TopLabel);
  Dilution->addWidget(TopEdit);
  Dilution->addWidget(StepLabel);
  Dilution->addWidget(StepEdit);
  Dilution->addWidget(FillButton);
  BlankBox = new QCheckBox(StandardsGroup);
  BlankBox->setObjectName(QStringLiteral("BlankSubtract"));
  MeansBox = new QCheckBox(StandardsGroup);
  MeansBox->setObjectName(QStringLiteral("StandardsAsMeans"));
  // Input reads index 1 as the "lab" rules preset and index 0 as "ich".
  RulesBox = NewBox(StandardsGroup, "RulesBox", 2);
  IntervalBox = NewBox(StandardsGroup, "IntervalBox", 2);
  // Weights of the standards, in the order of TWeighting; the power's
  // exponent beside them (empty: from the replicates); parameters held.
  WeightBox = NewBox(StandardsGroup, "WeightBox", 6);
  ThetaEdit = new QLineEdit(StandardsGroup);
  ThetaEdit->setObjectName(QStringLiteral("ThetaEdit"));
  FixedEdit = new QLineEdit(StandardsGroup);
  FixedEdit->setObjectName(QStringLiteral("FixedEdit"));
  auto* WeightRow = new QHBoxLayout;
  WeightRow->addWidget(WeightBox, 2);
  WeightRow->addWidget(ThetaEdit, 1);
  // The exponent only means something for Power weights, so the field is enabled only then. The
  // lambda runs once now for the starting index and again on every change.
  const auto ShowTheta = [this] { ThetaEdit->setEnabled(WeightBox->currentIndex() == static_cast<int>(TWeighting::Power)); };
  ShowTheta();
  connect(WeightBox, &QComboBox::currentIndexChanged, this, ShowTheta);
  LodBox = NewBox(StandardsGroup, "LodBox", 2);
  ControlRecoveryBox = NewBox(StandardsGroup, "ControlRecoveryBox", 2);
  UseButton = NewButton(StandardsGroup, "UseStandards");
  // As the default button, it is the one pressed when Enter is hit in the window.
  UseButton->setDefault(true);
  auto* StandardsLayout = new QVBoxLayout(StandardsGroup);
  StandardsLayout->addWidget(StandardsEdit, 1);
  StandardsLayout->addLayout(Dilution);
  StandardsLayout->addWidget(BlankBox);
  StandardsLayout->addWidget(MeansBox);
  StandardsLayout->addWidget(RulesBox);
  StandardsLayout->addWidget(ControlRecoveryBox);
  StandardsLayout->addWidget(IntervalBox);
  StandardsLayout->addLayout(WeightRow);
  StandardsLayout->addWidget(FixedEdit);
  StandardsLayout->addWidget(LodBox);
  StandardsLayout->addWidget(UseButton);

  // 4. Who ran what, for the report: a compact block under the grid.
  RunGroup = new QGroupBox(this);
  RunGroup->setObjectName(QStringLiteral("RunGroup"));
  auto* RunGrid = new QGridLayout(RunGroup);
  const char* RunNames[5] = {"AssayEdit", "UnitEdit", "LotEdit", "AnalystEdit", "ReviewerEdit"};
  const char* RunLabelNames[5] = {"AssayLabel", "UnitLabel", "LotLabel", "AnalystLabel", "ReviewerLabel"};
  // Assay, unit and lot go on row 0 and analyst and reviewer on row 1. Labels sit in even columns
  // and fields in the odd column right after. For example, I = 4 gives row 1 with the label in
  // column 2 and the field in column 3.
  for (int I = 0; I < 5; ++I) {
    RunEdits[I] = new QLineEdit(RunGroup);
    RunEdits[I]->setObjectName(QLatin1String(RunNames[I]));
    RunLabels[I] = NewLabel(RunGroup, RunLabelNames[I]);
    // Assay, unit and lot on the first line; analyst and reviewer on the second.
    const int Row = I < 3 ? 0 : 1, Column = 2 * (I < 3 ? I : I - 3);
    RunGrid->addWidget(RunLabels[I], Row, Column);
    RunGrid->addWidget(RunEdits[I], Row, Column + 1);
    // Run fields feed straight into Changed, since the report is built from them.
    connect(RunEdits[I], &QLineEdit::textChanged, this, &TPlateWindow::Changed);
  }
  Left->addWidget(RunGroup);
  auto* Right = new QVBoxLayout;
  Right->addWidget(RoleGroup);
  Right->addWidget(StandardsGroup, 1);
  auto* Layout = new QHBoxLayout(this);
  Layout->addLayout(Left, 3);
  Layout->addLayout(Right, 1);

  // The buttons paste the clipboard as values or as a layout by choice; the Ctrl+V path guesses
  // instead, through PasteClipboard.
  connect(PasteValuesButton, &QPushButton::clicked, this, [this] {
    QString Error;
    if (!PasteValues(QApplication::clipboard()->text(), Error))
      ShowMessage(Error);
  });
  connect(PasteLayoutButton, &QPushButton::clicked, this, [this] {
    QString Error;
    if (!PasteLayout(QApplication::clipboard()->text(), Error))
      ShowMessage(Error);
  });
  connect(AssignButton, &QPushButton::clicked, this, [this] {
    QString Error;
    if (!AssignRole(Error))
      ShowMessage(Error);
  });
  // Exclude takes its reason from ReasonEdit; Include clears the reason.
  connect(ExcludeButton, &QPushButton::clicked, this, [this] { ExcludeSelected(true); });
  connect(IncludeButton, &QPushButton::clicked, this, [this] { ExcludeSelected(false); });
  connect(FillButton, &QPushButton::clicked, this, [this] {
    QString Error;
    if (!FillStandards(Error))
      ShowMessage(Error);
  });
  for (QLineEdit* E : {TopEdit, StepEdit})
    connect(E, &QLineEdit::textChanged, this, &TPlateWindow::Changed);
  // Both signals are connected so that moving the current cell with the keyboard also refreshes
  // the side panel, not only a change of selection.
  connect(PlateGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TPlateWindow::ShowSelectedWell);
  connect(PlateGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TPlateWindow::ShowSelectedWell);
  // The window only relays the request; whoever listens runs the analysis.
  connect(UseButton, &QPushButton::clicked, this, &TPlateWindow::UseStandardsRequested);
  // With reader values loaded, the plate's own shape wins and the box does nothing; Rebuild also
  // disables the box then. Without a plate, the layout is reshaped and roles in the overlapping
  // wells are kept.
  connect(ShapeBox, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (Plate.Rows > 0)
      return;
    Wells = Index == 1 ? Reshaped(Wells, 16, 24) : Reshaped(Wells, 8, 12);
    Rebuild();
    emit Changed();
  });
  for (QCheckBox* B : {BlankBox, MeansBox})
    connect(B, &QCheckBox::toggled, this, &TPlateWindow::Changed);
  connect(RulesBox, &QComboBox::currentIndexChanged, this, &TPlateWindow::Changed);
  for (QLineEdit* E : {ThetaEdit, FixedEdit})
    connect(E, &QLineEdit::textChanged, this, &TPlateWindow::Changed);
  for (QComboBox* B : {IntervalBox, WeightBox, LodBox, ControlRecoveryBox})
    connect(B, &QComboBox::currentIndexChanged, this, &TPlateWindow::Changed);
  connect(StandardsEdit, &QPlainTextEdit::textChanged, this, &TPlateWindow::Changed);

  // Starts with an empty 96-well layout, matching ShapeBox index 0. Retranslate ends in Rebuild,
  // which fills the grid.
  Wells = EmptyLayout(8, 12);
  Retranslate();
}

// Every text the window sets, in the language in force: at the start and
// again when the language changes. The boxes keep their choices, the fields
// what was typed.
void TPlateWindow::Retranslate()
{
  // New texts on the controls change nothing the plate holds: the window
  // says nothing changed, so the results made from it stay current.
  const QSignalBlocker Quiet(this);
  setWindowTitle(tr("Titrelle - Plate layout"));
  ShapeLabel->setText(tr("Empty plate:"));
  ShapeBox->setItemText(0, tr("96 wells (8 x 12)"));
  ShapeBox->setItemText(1, tr("384 wells (16 x 24)"));
  PasteValuesButton->setText(tr("Paste reader values"));
  PasteLayoutButton->setText(tr("Paste layout"));

  RoleGroup->setTitle(tr("Selected wells"));
  // RoleText is given each role in enum order, so the box and the well tooltips use the same
  // words.
  for (int I = 0; I < 5; ++I)
    RoleBox->setItemText(I, RoleText(static_cast<TWellRole>(I)));
  RoleLabel->setText(tr("Role:"));
  NameLabel->setText(tr("Level / ID / name:"));
  DilutionLabel->setText(tr("Dilution factor:"));
  ReasonLabel->setText(tr("Reason:"));
  // The placeholder follows SelectionDiffers, which ShowSelectedWell sets, so a language change
  // keeps what the panel last said about the selection.
  NameEdit->setPlaceholderText(SelectionDiffers ? tr("the selected wells differ") : tr("level, sample ID or control"));
  AssignButton->setText(tr("Assign"));
  ReasonEdit->setPlaceholderText(tr("why the wells are left out"));
  ExcludeButton->setText(tr("Exclude"));
  IncludeButton->setText(tr("Include again"));

  StandardsGroup->setTitle(tr("Standards"));
  StandardsEdit->setPlaceholderText(tr("S1<tab>1000\nS2<tab>500\n...\nC:HI<tab>400 (controls)"));
  StepEdit->setPlaceholderText(tr("step"));
  TopLabel->setText(tr("Top"));
  StepLabel->setText(tr("divided by"));
  FillButton->setText(tr("Fill"));
  BlankBox->setText(tr("Subtract the blank mean"));
  MeansBox->setText(tr("One sheet row per level mean"));
  RulesBox->setItemText(0, tr("Ligand-binding assay rules"));
  RulesBox->setItemText(1, tr("Simple lab rules"));
  IntervalBox->setItemText(0, tr("Intervals by inversion of the curve"));
  IntervalBox->setItemText(1, tr("Intervals by the delta method"));
  IntervalBox->setToolTip(tr("How the 95 % interval of each result is found"));
  // The six texts must follow TWeighting's order, because Input casts the box's index to
  // TWeighting.
  const QString Weights[] = {tr("Unweighted"),  tr("Weights 1/y"),  tr("Weights 1/y²"),
                             tr("Weights 1/x"), tr("Weights 1/x²"), tr("Weights 1/y^(2θ)")};
  for (int I = 0; I < 6; ++I)
    WeightBox->setItemText(I, Weights[I]);
  WeightBox->setToolTip(tr("How the standards are weighted in the fit: by the inverse of a variance that grows with "
                           "the fitted response or with the concentration"));
  ThetaEdit->setPlaceholderText(tr("θ estimated"));
  ThetaEdit->setToolTip(tr("The exponent θ of SD ~ mean^θ (0 to 5); empty: estimated from the standards' replicates"));
  FixedEdit->setPlaceholderText(tr("Hold parameters, e.g. bottom=0"));
  FixedEdit->setToolTip(tr("Parameters held at a value during the fit: NAME=VALUE with a parameter's name as the "
                           "results show it, or bottom / top of the logistic curves; separated by commas"));
  LodBox->setItemText(0, tr("Limit of detection from the blanks' concentrations (EP17)"));
  LodBox->setItemText(1, tr("Limit of detection: blanks' mean + 3 SD"));
  LodBox->setToolTip(tr("How the limits of blank and detection are found"));
  ControlRecoveryBox->setItemText(0, tr("Controls judged by their mean concentration"));
  ControlRecoveryBox->setItemText(1, tr("Controls judged well by well"));
  ControlRecoveryBox->setToolTip(tr("A control's recovery: that of its concentration from the mean of its wells, one "
                                    "count per control; or that of each well, one count per well"));
  UseButton->setText(tr("Use these standards"));

  RunGroup->setTitle(tr("Run"));
  const QString Run[5] = {tr("Assay:"), tr("Concentration unit:"), tr("Reagent lot:"), tr("Analyst:"),
                          tr("Reviewer:")};
  for (int I = 0; I < 5; ++I)
    RunLabels[I]->setText(Run[I]);
  RunEdits[1]->setPlaceholderText(tr("e.g. pg/mL"));

  // What reading the pasted values noticed, read again in the new language.
  if (!PlateText.empty()) {
    TPlate Again;
    const TReadOutcome O = ReadPlate(PlateText, Again);
    if (O.Ok)
      TextNotes = O.TextNotes;
  }
  // The wells' tooltips and the notes under the grid.
  Rebuild();
}

// A role's name in the role box and the wells' tooltips, in the order of TWellRole.
QString TPlateWindow::RoleText(TWellRole Role)
{
  // Any value outside the five roles gets an empty text.
  switch (Role) {
  case TWellRole::Unused: return tr("unused");
  case TWellRole::Blank: return tr("blank");
  case TWellRole::Standard: return tr("standard");
  case TWellRole::Sample: return tr("sample");
  case TWellRole::Control: return tr("control");
  }
  return QString();
}

void TPlateWindow::changeEvent(QEvent* Event)
{
  // The base class handles the event first; a language change then resets every text.
  QWidget::changeEvent(Event);
  if (Event->type() == QEvent::LanguageChange)
    Retranslate();
}

void TPlateWindow::ShowMessage(const QString& Text)
{
  // Warnings carry the window's own title so that it is clear which window they come from.
  QMessageBox::warning(this, tr("Titrelle - Plate layout"), Text);
}

TAssayInput TPlateWindow::Input() const
{
  // Exclusions are listed row by row with each well's name and reason; they are kept apart from
  // LayoutText, which does not hold them.
  TAssayInput In;
  In.PlateText = PlateText;
  In.Source = Source;
  In.LayoutText = LayoutText();
  In.StandardsText = FromQt(StandardsEdit->toPlainText());
  for (int R = 0; R < Wells.Rows; ++R)
    for (int C = 0; C < Wells.Columns; ++C)
      if (Wells.At(R, C).Excluded)
        In.Exclusions.push_back({WellName(R, C), Wells.At(R, C).Reason});
  // Run fields are trimmed, so fields holding only spaces count as empty.
  In.Run = {FromQt(RunEdits[0]->text().trimmed()), FromQt(RunEdits[1]->text().trimmed()),
            FromQt(RunEdits[2]->text().trimmed()), FromQt(RunEdits[3]->text().trimmed()),
            FromQt(RunEdits[4]->text().trimmed())};
  // Starting from KeptOptions keeps every option this window does not show, so a round trip
  // through SetInput and Input leaves them unchanged.
  In.Options = KeptOptions;
  In.Options.BlankSubtract = BlankBox->isChecked();
  In.Options.StandardsAsMeans = MeansBox->isChecked();
  In.Options.Interval = IntervalBox->currentIndex() == 1 ? TIntervalMethod::Wald : TIntervalMethod::Inversion;
  // Fields that cannot be read leave their choice at its default here;
  // FitChoicesValid stops an analysis with them.
  In.Options.Weights = {static_cast<TWeighting>(WeightBox->currentIndex()), 0.0};
  if (In.Options.Weights.Kind == TWeighting::Power) {
    const QString Theta = ThetaEdit->text().trimmed();
    // NaN stands for "estimate θ from the replicates". A readable text replaces it: "1.5" is
    // passed on as "power:1.5".
    In.Options.Weights.Theta = std::nan("");
    TCurveWeights Given;
    if (!Theta.isEmpty() && ParseWeights("power:" + FromQt(Theta), Given))
      In.Options.Weights = Given;
  }
  std::string Ignored;
  if (!ParseFixedSettings(FromQt(FixedEdit->text()), In.Options.Fixed, Ignored))
    In.Options.Fixed.clear();
  // The preset is applied only when the box's choice differs from the kept one. Kept "custom"
  // rules survive while the box shows index 0, which is what SetInput shows for them. Kept "lab"
  // with the box at 0 becomes "ich".
  const std::string Preset = RulesBox->currentIndex() == 1 ? "lab" : "ich";
  if (In.Options.Rules.Preset != Preset && !(In.Options.Rules.Preset == "custom" && RulesBox->currentIndex() == 0))
    RulesPreset(Preset, In.Options.Rules);
  In.Options.Lod = LodBox->currentIndex() == 1 ? TLodMethod::ThreeSD : TLodMethod::Ep17;
  // This is set after RulesPreset so that the box's choice is not lost when a preset is applied.
  In.Options.Rules.ControlRecoveryBy =
      ControlRecoveryBox->currentIndex() == 1 ? TControlRecovery::Well : TControlRecovery::Id;
  return In;
}

// Checks the same two texts that Input reads, but reports what is wrong instead of falling back to
// a default. An empty θ is valid, and θ is ignored unless Power is chosen.
bool TPlateWindow::FitChoicesValid(QString& Error) const
{
  TCurveWeights Given;
  const QString Theta = ThetaEdit->text().trimmed();
  if (WeightBox->currentIndex() == static_cast<int>(TWeighting::Power) && !Theta.isEmpty() &&
      !ParseWeights("power:" + FromQt(Theta), Given)) {
    Error = tr("The exponent θ of the weights, \"%1\", is not a number from 0 to 5; leave it empty to "
                           "estimate it from the standards' replicates.")
                .arg(Theta);
    return false;
  }
  std::vector<TFixedSetting> Fixed;
  std::string Message;
  if (!ParseFixedSettings(FromQt(FixedEdit->text()), Fixed, Message)) {
    Error = tr("The held parameters cannot be read: %1").arg(ToQString(Message));
    return false;
  }
  return true;
}

bool TPlateWindow::SetInput(const TAssayInput& In, QString& Error)
{
  // Everything is read and checked into local values first; the members change only once every
  // check has passed, so a failed call leaves the window as it was.
  TPlate NewPlate;
  TLayout NewLayout = EmptyLayout(8, 12);
  std::vector<std::string> NewNotes;
  if (!In.PlateText.empty()) {
    if (!BlockSizeFits(In.PlateText, Error))
      return false;
    const TReadOutcome O = ReadPlate(In.PlateText, NewPlate);
    if (!O.Ok) {
      Error = tr("Reader values: %1").arg(ToQString(O.Error));
      return false;
    }
    if (!ShapeFits(TShapeOf::Plate, NewPlate.Rows, NewPlate.Columns, Error))
      return false;
    NewNotes = O.TextNotes;
    // The layout starts at the plate's shape. Without reader values it stays at 8 x 12.
    NewLayout = EmptyLayout(NewPlate.Rows, NewPlate.Columns);
  }
  if (!In.LayoutText.empty()) {
    TLayout Read;
    if (!BlockSizeFits(In.LayoutText, Error))
      return false;
    const TReadOutcome O = ReadLayout(In.LayoutText, Read);
    if (!O.Ok) {
      Error = tr("Layout: %1").arg(ToQString(O.Error));
      return false;
    }
    if (!ShapeFits(TShapeOf::Layout, Read.Rows, Read.Columns, Error) || !LevelsFit(Read, Error))
      return false;
    // The layout takes the larger size in each direction: a 16 x 24 layout with an 8 x 12 plate
    // gives 16 x 24 wells, and Rebuild shows values only inside the plate.
    NewLayout = Reshaped(Read, std::max(NewLayout.Rows, Read.Rows), std::max(NewLayout.Columns, Read.Columns));
  }
  for (const TExclusion& E : In.Exclusions) {
    std::string Message;
    // Exclusions are applied to the new layout, so a well they name that lies outside it, or
    // cannot be read, fails the whole call.
    if (!ExcludeWell(NewLayout, E.Well, E.Reason, Message)) {
      Error = ToQString(Message);
      return false;
    }
  }
  PlateText = In.PlateText;
  Source = In.Source;
  Plate = NewPlate;
  TextNotes = NewNotes;
  FileNotes.clear();
  Imported = false;
  // Wells is set before FillStandards runs below, so the standard levels are counted from the
  // restored layout.
  Wells = NewLayout;
  KeptOptions = In.Options;
  {
    // Putting a session back is not an edit, so the controls' signals are blocked and no Changed
    // is sent. The run fields are blocked one at a time inside the loop.
    const QSignalBlocker A(StandardsEdit), B(BlankBox), C(MeansBox), D(RulesBox), E(TopEdit), F(StepEdit),
        G(IntervalBox), H(WeightBox), I(ThetaEdit), J(FixedEdit), K(LodBox), L(ControlRecoveryBox);
    StandardsEdit->setPlainText(ToQString(In.StandardsText));
    // The step is shown only when a top is given; a top of zero or less leaves both fields empty.
    TopEdit->setText(In.Top > 0.0 ? FullNumber(In.Top) : QString());
    StepEdit->setText(In.Top > 0.0 ? FullNumber(In.Step) : QString());
    // A session with a dilution but no standards text gets its sheet rebuilt from top and step. If
    // that fails, the sheet stays empty.
    if (In.StandardsText.empty() && In.Top > 0.0) {
      QString Ignored;
      FillStandards(Ignored);
    }
    const std::string* Run[5] = {&In.Run.AssayName, &In.Run.Unit, &In.Run.Lot, &In.Run.Analyst, &In.Run.Reviewer};
    for (int I = 0; I < 5; ++I) {
      const QSignalBlocker Quiet(RunEdits[I]);
      RunEdits[I]->setText(ToQString(*Run[I]));
    }
    BlankBox->setChecked(In.Options.BlankSubtract);
    MeansBox->setChecked(In.Options.StandardsAsMeans);
    RulesBox->setCurrentIndex(In.Options.Rules.Preset == "lab" ? 1 : 0);
    IntervalBox->setCurrentIndex(In.Options.Interval == TIntervalMethod::Wald ? 1 : 0);
    WeightBox->setCurrentIndex(static_cast<int>(In.Options.Weights.Kind));
    ThetaEdit->setEnabled(In.Options.Weights.Kind == TWeighting::Power);
    ThetaEdit->setText(In.Options.Weights.Kind == TWeighting::Power && std::isfinite(In.Options.Weights.Theta)
                           ? FullNumber(In.Options.Weights.Theta)
                           : QString());
    FixedEdit->setText(ToQString(FixedSettingsText(In.Options.Fixed)));
    LodBox->setCurrentIndex(In.Options.Lod == TLodMethod::ThreeSD ? 1 : 0);
    ControlRecoveryBox->setCurrentIndex(In.Options.Rules.ControlRecoveryBy == TControlRecovery::Well ? 1 : 0);
  }
  Rebuild();
  return true;
}

bool TPlateWindow::PasteValues(const QString& Text, QString& Error)
{
  // Pasted values clear the file source, the file notes and the imported mark; ImportValues sets
  // them again after calling this.
  TPlate NewPlate;
  const std::string Block = FromQt(Text);
  if (!BlockSizeFits(Block, Error))
    return false;
  const TReadOutcome O = ReadPlate(Block, NewPlate);
  if (!O.Ok) {
    Error = tr("The reader values cannot be read: %1").arg(ToQString(O.Error));
    return false;
  }
  if (!ShapeFits(TShapeOf::ReaderBlock, NewPlate.Rows, NewPlate.Columns, Error))
    return false;
  PlateText = Block;
  Source = TPlateSource();
  Plate = NewPlate;
  TextNotes = O.TextNotes;
  FileNotes.clear();
  Imported = false;
  // The layout follows the plate's shape and keeps roles in the overlap: an 8 x 12 layout under a
  // pasted 16 x 24 plate grows, and its new wells are unused.
  if (Wells.Rows != Plate.Rows || Wells.Columns != Plate.Columns)
    Wells = Reshaped(Wells, Plate.Rows, Plate.Columns);
  Rebuild();
  emit Changed();
  return true;
}

bool TPlateWindow::PasteLayout(const QString& Text, QString& Error)
{
  TLayout Read;
  const std::string Block = FromQt(Text);
  if (!BlockSizeFits(Block, Error))
    return false;
  const TReadOutcome O = ReadLayout(Block, Read);
  if (!O.Ok) {
    Error = tr("The layout cannot be read: %1").arg(ToQString(O.Error));
    return false;
  }
  if (!ShapeFits(TShapeOf::Layout, Read.Rows, Read.Columns, Error) || !LevelsFit(Read, Error))
    return false;
  // With reader values loaded, the layout may be smaller than the plate but never larger.
  if (Plate.Rows > 0 && (Read.Rows > Plate.Rows || Read.Columns > Plate.Columns)) {
    Error = tr("The layout has %1 rows and %2 columns, but the plate has %3 rows and %4 columns.")
                .arg(Read.Rows)
                .arg(Read.Columns)
                .arg(Plate.Rows)
                .arg(Plate.Columns);
    return false;
  }
  // With a plate, the layout takes the plate's shape. Without one, it keeps the larger of the
  // pasted and current sizes, so pasting 8 x 12 into a 16 x 24 empty plate stays 16 x 24. The
  // previous roles and exclusions are all replaced.
  const int Rows = Plate.Rows > 0 ? Plate.Rows : std::max(Read.Rows, Wells.Rows);
  const int Columns = Plate.Columns > 0 ? Plate.Columns : std::max(Read.Columns, Wells.Columns);
  Wells = Reshaped(Read, Rows, Columns);
  Rebuild();
  emit Changed();
  return true;
}

bool TPlateWindow::ImportValues(const TPlateValues& Values, QString& Error)
{
  // 1. The file's layout, when the window has none yet, is checked before
  //    anything changes.
  const bool NoLayout = std::all_of(Wells.Wells.begin(), Wells.Wells.end(), [](const TWellLayout& W) {
    return W.Role == TWellRole::Unused && !W.Excluded;
  });
  const bool TakeLayout = NoLayout && !Values.LayoutText.empty();
  if (TakeLayout) {
    TLayout Read;
    const TReadOutcome O = ReadLayout(Values.LayoutText, Read);
    if (!O.Ok) {
      Error = tr("The layout the file carries cannot be read: %1").arg(ToQString(O.Error));
      return false;
    }
    if (!ShapeFits(TShapeOf::Layout, Read.Rows, Read.Columns, Error) || !LevelsFit(Read, Error))
      return false;
  }
  // 2. The values, then the layout and the standards the file carries.
  if (!PasteValues(ToQString(Values.Block), Error))
    return false;
  // Set after PasteValues, which clears the source.
  Source = Values.Source;
  if (TakeLayout && !PasteLayout(ToQString(Values.LayoutText), Error))
    return false;
  // The file's standards fill the sheet only when both the sheet and the top field are empty, so
  // typed standards are kept.
  if (!Values.StandardsText.empty() && StandardsEdit->toPlainText().trimmed().isEmpty() &&
      TopEdit->text().trimmed().isEmpty())
    StandardsEdit->setPlainText(ToQString(Values.StandardsText));
  // Set last, because PasteValues clears the imported mark and the file notes.
  Imported = true;
  FileNotes = Values.Notes;
  Rebuild();
  emit Changed();
  return true;
}

void TPlateWindow::PasteClipboard()
{
  const QString Text = QApplication::clipboard()->text();
  QString Error;
  // LooksLikeValues decides whether the clipboard is treated as reader values or as a layout.
  const bool Ok = LooksLikeValues(FromQt(Text)) ? PasteValues(Text, Error) : PasteLayout(Text, Error);
  if (!Ok)
    ShowMessage(Error);
}

bool TPlateWindow::AssignRole(QString& Error)
{
  // The grid always has the layout's shape after Rebuild, so every selected index is a valid well.
  const QModelIndexList Selected = PlateGrid->selectionModel()->selectedIndexes();
  if (Selected.isEmpty()) {
    Error = tr("Select the wells first (click, Shift+click, Ctrl+click or Shift+arrow keys).");
    return false;
  }
  TWellLayout New;
  New.Role = static_cast<TWellRole>(RoleBox->currentIndex());
  const QString Name = NameEdit->text().trimmed();
  switch (New.Role) {
  case TWellRole::Unused:
  case TWellRole::Blank: break;
  // An optional S or s prefix is removed: "S3" and "3" both give level 3, while "S", "0" or a
  // level above the highest allowed level are refused.
  case TWellRole::Standard: {
    QString Level = Name;
    if (Level.startsWith(QLatin1Char('S'), Qt::CaseInsensitive))
      Level.remove(0, 1);
    bool Ok = false;
    New.Level = Level.toInt(&Ok);
    if (!Ok || New.Level < 1 || New.Level > LargestStandardLevel) {
      Error = tr("A standard needs its level: 1, 2, 3... up to %2 (or S1, S2, ...); \"%1\" is none.")
                  .arg(Name)
                  .arg(LargestStandardLevel);
      return false;
    }
    // The name is rebuilt from the level, so "s03" is stored as "S3".
    New.Name = "S" + std::to_string(New.Level);
    break;
  }
  case TWellRole::Sample:
  case TWellRole::Control: {
    // Tabs and "@" are refused because LayoutText separates cells with tabs and puts a sample's
    // dilution after "@".
    if (Name.isEmpty() || Name.contains(QLatin1Char('\t')) || Name.contains(QLatin1Char('@'))) {
      Error = New.Role == TWellRole::Sample ? tr("A sample needs its ID (without @ or tabs).")
                                            : tr("A control needs its name (without @ or tabs).");
      return false;
    }
    New.Name = FromQt(Name);
    if (New.Role == TWellRole::Sample) {
      bool Ok = false;
      // A decimal comma is accepted: "2,5" is read as 2.5. Only samples get a dilution here.
      New.Dilution = DilutionEdit->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&Ok);
      if (!Ok || !(New.Dilution > 0.0) || !std::isfinite(New.Dilution)) {
        Error = tr("The dilution factor \"%1\" is not a positive number.").arg(DilutionEdit->text());
        return false;
      }
    }
    break;
  }
  }
  // Each well is checked and its new value built before any well is touched, so a refused role
  // changes nothing.
  for (const QModelIndex& I : Selected) {
    TWellLayout& W = Wells.At(I.row(), I.column());
    const bool Excluded = W.Excluded;
    const std::string Reason = W.Reason;
    W = New;
    // A well keeps its exclusion and reason under its new role, unless it becomes unused.
    W.Excluded = Excluded && New.Role != TWellRole::Unused;
    W.Reason = W.Excluded ? Reason : std::string();
  }
  Rebuild();
  emit Changed();
  return true;
}

void TPlateWindow::ExcludeSelected(bool Exclude)
{
  // Every selected well gets the same reason, trimmed. Including a well clears its reason.
  for (const QModelIndex& I : PlateGrid->selectionModel()->selectedIndexes()) {
    TWellLayout& W = Wells.At(I.row(), I.column());
    W.Excluded = Exclude;
    W.Reason = Exclude ? FromQt(ReasonEdit->text().trimmed()) : std::string();
  }
  Rebuild();
  emit Changed();
}

void TPlateWindow::SelectWells(const QStringList& Names)
{
  PlateGrid->clearSelection();
  for (const QString& N : Names) {
    int R = 0, C = 0;
    // Names that cannot be read, or that lie outside the grid, are skipped without a message.
    if (ParseWellName(FromQt(N), R, C) && R < PlateGrid->rowCount() && C < PlateGrid->columnCount())
      PlateGrid->selectionModel()->select(PlateGrid->model()->index(R, C), QItemSelectionModel::Select);
  }
}

bool TPlateWindow::FillStandards(QString& Error)
{
  bool TopOk = false, StepOk = false;
  const double Top = TopEdit->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&TopOk);
  const double Step = StepEdit->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&StepOk);
  if (!TopOk || !StepOk) {
    Error = tr("Give the top concentration and the dilution step as numbers.");
    return false;
  }
  // The sheet gets as many levels as the highest standard level in the layout, and at least one
  // when the layout has no standards.
  int Highest = 0;
  for (const TWellLayout& W : Wells.Wells)
    if (W.Role == TWellRole::Standard)
      Highest = std::max(Highest, W.Level);
  if (Highest > LargestStandardLevel) {
    Error = tr("The layout goes up to standard level %1; levels go from 1 to %2.")
                .arg(Highest)
                .arg(LargestStandardLevel);
    return false;
  }
  TStandardsTable Table;
  const TReadOutcome O = SerialDilution(Top, Step, std::max(Highest, 1), Table);
  if (!O.Ok) {
    Error = ToQString(O.Error);
    return false;
  }
  QString Text;
  // One line per level, "S<level>", a tab, then the value; this replaces the whole sheet, control
  // lines included.
  for (const auto& [Level, Value] : Table.Levels)
    Text += QStringLiteral("S%1\t%2\n").arg(Level).arg(FullNumber(Value));
  StandardsEdit->setPlainText(Text);
  return true;
}

void TPlateWindow::DilutionTexts(std::string& Top, std::string& Step) const
{
  // The texts are returned as typed, without trimming.
  Top = FromQt(TopEdit->text());
  Step = FromQt(StepEdit->text());
}

void TPlateWindow::SetDilutionTexts(const QString& Top, const QString& Step)
{
  // Two empty texts leave the fields as they are. Signals are blocked so that setting them is not
  // reported as an edit.
  if (Top.isEmpty() && Step.isEmpty())
    return;
  const QSignalBlocker A(TopEdit), B(StepEdit);
  TopEdit->setText(Top);
  StepEdit->setText(Step);
}

// The side panel shows what the selected wells are now: their role, level or
// ID, dilution and exclusion reason. Wells that differ leave the name empty.
void TPlateWindow::ShowSelectedWell()
{
  const QModelIndexList Selected = PlateGrid->selectionModel()->selectedIndexes();
  if (Selected.isEmpty())
    return;
  // The current cell is used as the reference when it is part of the selection; otherwise the
  // first selected well is.
  QModelIndex First = PlateGrid->currentIndex();
  if (!First.isValid() || !PlateGrid->selectionModel()->isSelected(First))
    First = Selected.first();
  if (First.row() >= Wells.Rows || First.column() >= Wells.Columns)
    return;
  const TWellLayout& W = Wells.At(First.row(), First.column());
  bool Same = true;
  for (const QModelIndex& I : Selected) {
    if (I.row() >= Wells.Rows || I.column() >= Wells.Columns)
      continue;
    const TWellLayout& O = Wells.At(I.row(), I.column());
    // Exclusions are not compared: the reason field always shows the reference well's reason.
    Same = Same && O.Role == W.Role && O.Name == W.Name && O.Level == W.Level && O.Dilution == W.Dilution;
  }
  RoleBox->setCurrentIndex(static_cast<int>(W.Role));
  QString Name;
  // Blank and unused wells have no name to show, so the field is left empty for them.
  if (Same && W.Role == TWellRole::Standard)
    Name = QStringLiteral("S%1").arg(W.Level);
  else if (Same && (W.Role == TWellRole::Sample || W.Role == TWellRole::Control))
    Name = ToQString(W.Name);
  NameEdit->setText(Name);
  SelectionDiffers = !Same;
  NameEdit->setPlaceholderText(Same ? tr("level, sample ID or control") : tr("the selected wells differ"));
  // The dilution is shown for every role when the wells agree, though only samples use it.
  DilutionEdit->setText(Same ? FullNumber(W.Dilution) : QString());
  ReasonEdit->setText(W.Excluded ? ToQString(W.Reason) : QString());
}

std::string TPlateWindow::LayoutText() const
{
  // Rows are written in order, cells separated by tabs, with a newline after every row including
  // the last; an unused well is an empty cell. A sample with dilution 1 is written as its name
  // only; any other dilution adds "@" and ExactNumberText of the value.
  std::string Text;
  for (int R = 0; R < Wells.Rows; ++R) {
    for (int C = 0; C < Wells.Columns; ++C) {
      const TWellLayout& W = Wells.At(R, C);
      if (C > 0)
        Text += '\t';
      switch (W.Role) {
      case TWellRole::Unused: break;
      case TWellRole::Blank: Text += "B"; break;
      case TWellRole::Standard: Text += "S" + std::to_string(W.Level); break;
      case TWellRole::Control: Text += "C:" + W.Name; break;
      case TWellRole::Sample:
        Text += W.Name + (W.Dilution != 1.0 ? "@" + ExactNumberText(W.Dilution) : std::string());
        break;
      }
    }
    Text += '\n';
  }
  return Text;
}

// Every well shows its label over its value, in its role's colour; an
// excluded well is struck through and says why in its tooltip.
void TPlateWindow::Rebuild()
{
  const int Rows = Wells.Rows, Columns = Wells.Columns;
  // Grid items are reused when the shape is unchanged, and only their texts and looks are reset.
  const bool NewShape = PlateGrid->rowCount() != Rows || PlateGrid->columnCount() != Columns;
  PlateGrid->setRowCount(Rows);
  PlateGrid->setColumnCount(Columns);
  // Fewer sections than before keep their old sizes until the grid is
  // resized: a plate of another shape shares the grid out again at once.
  if (NewShape) {
    PlateGrid->horizontalHeader()->resizeSections(QHeaderView::Stretch);
    PlateGrid->verticalHeader()->resizeSections(QHeaderView::Stretch);
  }
  QStringList RowNames, ColumnNames;
  for (int R = 0; R < Rows; ++R)
    RowNames << ToQString(WellName(R, 0)).chopped(1);
  for (int C = 0; C < Columns; ++C)
    ColumnNames << QString::number(C + 1);
  PlateGrid->setVerticalHeaderLabels(RowNames);
  PlateGrid->setHorizontalHeaderLabels(ColumnNames);
  int ReaderWords = 0;
  QStringList Unknown;
  for (int R = 0; R < Rows; ++R)
    for (int C = 0; C < Columns; ++C) {
      const TWellLayout& L = Wells.At(R, C);
      QString Value;
      // The layout can be larger than the plate, and wells outside the plate show no value.
      if (R < Plate.Rows && C < Plate.Columns) {
        const TWell& W = Plate.At(R, C);
        Value = ToQString(W.Text);  // as the reader wrote it
        if (!W.HasValue && !W.Text.empty()) {
          if (IsReaderWord(Value))
            ++ReaderWords;
          else
            Unknown << ToQString(WellName(R, C)) + QStringLiteral(" \"") + Value + QLatin1Char('"');
        }
      }
      const bool Unreadable = !Value.isEmpty() && R < Plate.Rows && C < Plate.Columns &&
                              !Plate.At(R, C).HasValue && !IsReaderWord(Value);
      auto* Item = PlateGrid->item(R, C);
      if (Item == nullptr) {
        Item = new QTableWidgetItem;
        Item->setTextAlignment(Qt::AlignCenter);
        PlateGrid->setItem(R, C, Item);
      }
      const QString Label = WellLabel(L);
      // The label goes over the value on a second line; a well with only one of the two shows just
      // that one.
      Item->setText(Label.isEmpty() ? Value : Value.isEmpty() ? Label : Label + QLatin1Char('\n') + Value);
      // A text that is neither a number nor a reader word stands out: it is
      // most likely a slip, and the well counts as holding no number.
      Item->setBackground(Unreadable ? UnreadableColour : RoleColour(L.Role));
      QFont F = Item->font();
      F.setStrikeOut(L.Excluded);
      F.setBold(Unreadable);
      Item->setFont(F);
      Item->setForeground(L.Excluded || Unreadable ? QColor(0xb0, 0x1c, 0x1c) : QColor(Qt::black));
      const QString Well = ToQString(WellName(R, C)), Role = RoleText(L.Role), Reason = ToQString(L.Reason);
      // Four tooltip cases: excluded and unreadable, excluded only, unreadable only, or neither.
      Item->setToolTip(L.Excluded && Unreadable
                           ? tr("%1: %2, excluded: %3, \"%4\" is not a number").arg(Well, Role, Reason, Value)
                       : L.Excluded ? tr("%1: %2, excluded: %3").arg(Well, Role, Reason)
                       : Unreadable ? tr("%1: %2, \"%3\" is not a number").arg(Well, Role, Value)
                                    : tr("%1: %2").arg(Well, Role));
    }
  PlateGrid->setWordWrap(true);
  // The shape of an empty plate; a pasted plate has its own.
  ShapeBox->setEnabled(Plate.Rows == 0);
  QStringList Notes;
  if (Plate.Rows == 0)
    Notes << tr("No reader values yet: copy them from the reader's export and press Ctrl+V in the grid.");
  else
    Notes << tr("%1 x %2 plate").arg(Plate.Rows).arg(Plate.Columns);
  // What reading left out of the text, or decoded, comes first.
  std::vector<std::string> ReadNotes = TextNotes;
  ReadNotes.insert(ReadNotes.end(), FileNotes.begin(), FileNotes.end());
  // Notes appear in this order: the plate's shape, the file it came from, the reader's notes, the
  // file's notes, the count of reader words, and then the unreadable wells.
  if (Imported)
    Notes << tr("Read from a %1").arg(ToQString(PlateSourceText(Source)));
  for (const std::string& N : ReadNotes)
    Notes << ToQString(N);
  if (ReaderWords > 0)
    Notes << tr("%1 well(s) with a reader word and no number").arg(ReaderWords);
  if (!Unknown.isEmpty()) {
    // The first ones by name; the grid marks them all.
    constexpr int Listed = 12;
    // With 15 unreadable wells, 12 are named and "and 3 more" is added.
    QStringList Shown = Unknown.mid(0, Listed);
    if (Unknown.size() > Listed)
      Shown << tr("and %1 more").arg(Unknown.size() - Listed);
    Notes << tr("%1 well(s) hold text that is not a number: %2").arg(Unknown.size()).arg(Shown.join(QStringLiteral(", ")));
  }
  // The notes joined, each without its own full stop, and one full stop
  // at the end, as the language writes them.
  for (QString& Note : Notes)
    while (Note.endsWith(QLatin1Char('.')) || Note.endsWith(QChar(0x3002)))
      Note.chop(1);
  NotesLabel->setText(tr("%1.").arg(Notes.join(tr("; "))));
}

// Ctrl+V and Shift+Insert paste a block into the grid, as in the sheet.
bool TPlateWindow::eventFilter(QObject* Watched, QEvent* Event)
{
  // Only key presses on the grid that match the platform's paste keys are handled here. Returning
  // true consumes them, so the table does nothing with them itself; every other event goes to the
  // base class.
  if (Watched == PlateGrid && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->matches(QKeySequence::Paste)) {
    PasteClipboard();
    return true;
  }
  return QWidget::eventFilter(Watched, Event);
}

}  // namespace Titrelle
