// QC trends of the run history: an assay chosen, one Levey-Jennings chart a
// series (each run a point, the target with +-1, 2 and 3 SD, the points
// that break a Westgard rule marked), the rules broken, and the runs, which
// can be left out of the trends with a reason, taken back, or opened.
#pragma once

#include <QWidget>

#include "assay/QcTrends.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QCustomPlot;

namespace Titrelle {

class TTrendsWindow : public QWidget {
  Q_OBJECT

public:
  explicit TTrendsWindow(QWidget* Parent = nullptr);

  // Reads the history at Path (its assays in the box, the first shown);
  // false with a message when it cannot be opened.
  bool ShowHistory(const QString& Path, QString& Error);
  void ShowAssay(const QString& Assay);
  // The series by its code, as the history names it ("control low").
  void ShowSeries(const QString& Name);
  static QString SeriesText(const std::string& Name);
  const TQcTrends& Trends() const { return Current; }
  const std::vector<THistoryRun>& Runs() const { return AssayRuns; }
  QCustomPlot* Chart() const { return Plot; }
  QTableWidget* RunsTable() const { return RunTable; }
  // The chart shown, as .svg, .png or .pdf.
  bool ExportChart(const QString& Path, QString& Error);
  // Leaves the run out of the trends (Reason required) or takes it back.
  bool ExcludeRun(long long RunId, bool Exclude, const QString& Reason, QString& Error);

signals:
  void OpenRunRequested(long long RunId, const QString& SessionJson);
  void ExportRequested();
  void Message(const QString& Text, bool Error);

protected:
  void changeEvent(QEvent* Event) override;

private:
  void Retranslate();
  void Reload();
  void Draw();
  long long SelectedRun() const;

  THistory History;
  QString HistoryPath;
  std::vector<THistoryRun> AssayRuns;
  TQcTrends Current;
  QComboBox* AssayBox = nullptr;
  QListWidget* SeriesList = nullptr;
  QCustomPlot* Plot = nullptr;
  QLabel* SeriesLabel = nullptr;
  QLabel* ViolationsLabel = nullptr;
  QTableWidget* RunTable = nullptr;
  QLineEdit* ReasonEdit = nullptr;
  QLabel* AssayLabel = nullptr;
  QPushButton *ExcludeButton = nullptr, *IncludeButton = nullptr, *OpenButton = nullptr, *ExportButton = nullptr;
};

}  // namespace Titrelle
