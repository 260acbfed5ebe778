// The results of an analysed plate in a window of its own: the verdict first,
// then tables of standards, samples and controls (sortable, copyable as
// tab-separated text with the reporting policy applied), the fit with its
// parameters and warnings, and the curve on a plot that zooms and pans.
#pragma once

#include <QWidget>

#include "assay/Assay.h"

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace Titrelle {

class TResultsWindow : public QWidget {
  Q_OBJECT

public:
  explicit TResultsWindow(QWidget* Parent = nullptr);

  // Shows Results; Policy decides what the tables show outside the range.
  void ShowResults(const TAssayResults& Results, TOutOfRangePolicy Policy);
  const TAssayResults& Results() const { return Shown; }
  TOutOfRangePolicy Policy() const;

  enum TTableIndex { StandardsTab = 0, SamplesTab = 1, ControlsTab = 2, FitTab = 3 };
  QTableWidget* Table(TTableIndex Index) const;
  QCustomPlot* Plot() const { return CurvePlot; }
  // The table of the current tab as tab-separated text, in the order shown.
  QString TableText(TTableIndex Index) const;
  void ShowTab(TTableIndex Index);
  // A model of the model list, by its list text ("Logistic Curve fitting 2
  // (Four parameters)") or command-line name ("4pl"), as a person reads it
  // in the language in force; other texts as they are.
  static QString ModelName(const std::string& Model);

signals:
  // "Export plot…": the main window asks for the file, size and resolution.
  void ExportPlotRequested();
  // The user chose another reporting policy.
  void PolicyChanged(TOutOfRangePolicy Policy);

protected:
  void changeEvent(QEvent* Event) override;

private:
  void Retranslate();
  void CopyTable();
  void Redraw();

  TAssayResults Shown;
  bool HasResults = false;
  QLabel* VerdictLabel = nullptr;
  QLabel* RulesLabel = nullptr;
  QTabWidget* Tabs = nullptr;
  QTableWidget* Tables[4] = {};
  QLabel* FitLabel = nullptr;
  QComboBox* PolicyBox = nullptr;
  QCheckBox* LogAxisBox = nullptr;
  QLabel* PolicyLabel = nullptr;
  QPushButton *CopyButton = nullptr, *ResetButton = nullptr, *ExportButton = nullptr;
  QCustomPlot* CurvePlot = nullptr;
};

}  // namespace Titrelle
