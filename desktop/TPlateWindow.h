// The plate in a window of its own: a grid of the wells (8 x 12, 16 x 24 or
// the shape pasted), each coloured by its role and showing its value. Reader
// values and layout blocks paste as in the sheet (Ctrl+V, Shift+Insert);
// selected wells get a role, level, sample ID or dilution, or are excluded
// with a reason; the standards table sits beside the grid. "Use these
// standards" hands the plate to the main window, which fills the sheet and
// fits with the model chosen there.
#pragma once

#include <QWidget>

#include "assay/Assay.h"
#include "assay/Plate.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace Titrelle {

class TPlateWindow : public QWidget {
  Q_OBJECT

public:
  explicit TPlateWindow(QWidget* Parent = nullptr);

  // The plate as the user set it up; the model and transformations are the
  // main window's and are filled in by it.
  TAssayInput Input() const;
  // Loads a plate; false with a message when its values or layout cannot be read
  // (the window then keeps what it held).
  bool SetInput(const TAssayInput& Input, QString& Error);
  bool HasPlate() const { return Plate.Rows > 0; }
  // Whether the weighting's exponent and the held parameters as typed can be
  // read; false with a message naming the field.
  bool FitChoicesValid(QString& Error) const;
  const TLayout& Layout() const { return Wells; }

  // Pastes a reader block or a layout block; false with a message (naming
  // row and column) when it cannot be read, and nothing changes.
  bool PasteValues(const QString& Text, QString& Error);
  bool PasteLayout(const QString& Text, QString& Error);
  // A plate from a reader file: its values, with the layout and standards
  // the file carries where the window has none yet; its notes shown under
  // the grid. False with a message when they cannot be read, and nothing
  // changes.
  bool ImportValues(const TPlateValues& Values, QString& Error);
  // Pastes the clipboard: reader values when the block holds numbers,
  // otherwise a layout. Shows a message when it cannot be read.
  void PasteClipboard();

  // The selected wells get the role chosen in the role box, with the name,
  // level and dilution typed beside it; false with a message when these do
  // not fit the role.
  bool AssignRole(QString& Error);
  // Excludes the selected wells with the reason typed, or includes them again.
  void ExcludeSelected(bool Exclude);
  void SelectWells(const QStringList& Names);

  // The Top and step fields as typed; a session keeps them so.
  void DilutionTexts(std::string& Top, std::string& Step) const;
  // Sets the fields when a text is given; empty texts leave them as they are.
  void SetDilutionTexts(const QString& Top, const QString& Step);
  // "Fill": the standards table from Top and step for the levels of the
  // layout; false with a message when the fields or the levels do not allow it.
  bool FillStandards(QString& Error);

  QTableWidget* Grid() const { return PlateGrid; }

signals:
  void Changed();
  void UseStandardsRequested();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  void Retranslate();
  static QString RoleText(TWellRole Role);
  void Rebuild();
  void ShowMessage(const QString& Text);
  void ShowSelectedWell();
  std::string LayoutText() const;

  std::string PlateText;
  TPlateSource Source;  // the reader file the values came from; empty when pasted
  TPlate Plate;
  TLayout Wells;
  // What reading the values noticed (read again when the language changes),
  // and what the reader file's import noticed, shown under the grid after
  // the file's name when Imported.
  std::vector<std::string> TextNotes, FileNotes;
  bool Imported = false;
  bool SelectionDiffers = false;  // the selected wells have different roles or names

  QTableWidget* PlateGrid = nullptr;
  QComboBox* ShapeBox = nullptr;
  QComboBox* RoleBox = nullptr;
  QLineEdit* NameEdit = nullptr;
  QLineEdit* DilutionEdit = nullptr;
  QLineEdit* ReasonEdit = nullptr;
  QPlainTextEdit* StandardsEdit = nullptr;
  QLineEdit* TopEdit = nullptr;
  QLineEdit* StepEdit = nullptr;
  QCheckBox* BlankBox = nullptr;
  QCheckBox* MeansBox = nullptr;
  QComboBox* RulesBox = nullptr;
  QComboBox* IntervalBox = nullptr;
  QComboBox* WeightBox = nullptr;
  QLineEdit* ThetaEdit = nullptr;
  QLineEdit* FixedEdit = nullptr;
  QComboBox* LodBox = nullptr;              // ep17, 3sd
  QComboBox* ControlRecoveryBox = nullptr;  // by control ID, by well
  QLabel* NotesLabel = nullptr;
  QLineEdit* RunEdits[5] = {};  // assay, unit, lot, analyst, reviewer
  QLabel* RunLabels[5] = {};
  QLabel *ShapeLabel = nullptr, *RoleLabel = nullptr, *NameLabel = nullptr, *DilutionLabel = nullptr,
         *ReasonLabel = nullptr, *TopLabel = nullptr, *StepLabel = nullptr;
  QPushButton *PasteValuesButton = nullptr, *PasteLayoutButton = nullptr, *AssignButton = nullptr,
              *ExcludeButton = nullptr, *IncludeButton = nullptr, *FillButton = nullptr, *UseButton = nullptr;
  QGroupBox *RoleGroup = nullptr, *StandardsGroup = nullptr, *RunGroup = nullptr;
  TAssayOptions KeptOptions;  // those the window does not edit, as loaded
};

}  // namespace Titrelle
