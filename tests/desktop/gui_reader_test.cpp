// File > Import plate with reader files: the dialog that chooses among the
// plates and reads of a file, the layout and standards the file carries, a
// cancelled or broken import that changes nothing, and File > Export
// results as Excel. The files are those of tests/assay/data/readers, built
// from the example plate by make_readers.py.
#include <gtest/gtest.h>


#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include "AssayWindowFixture.h"
#include "assay/Export.h"
#include "assay/Xlsx.h"
#include "desktop/TResultsWindow.h"
#include "tests/support/CsvText.h"
#include "desktop/TPlateWindow.h"

namespace Titrelle {
namespace {

using GuiTesting::AssayWindowTest;
using GuiTesting::Examples;
using GuiTesting::PdfText;
using GuiTesting::Slurp;

const QString Readers = QStringLiteral(TITRELLE_READERS_DIR);

// Every well of two value blocks: the same text read to the same number.
void ExpectSameWells(const std::string& Got, const std::string& Want)
{
  TPlate A, B;
  ASSERT_TRUE(ReadPlate(Got, A).Ok);
  ASSERT_TRUE(ReadPlate(Want, B).Ok);
  ASSERT_EQ(A.Rows, B.Rows);
  ASSERT_EQ(A.Columns, B.Columns);
  for (int R = 0; R < A.Rows; ++R)
    for (int C = 0; C < A.Columns; ++C) {
      EXPECT_EQ(A.At(R, C).HasValue, B.At(R, C).HasValue) << WellName(R, C);
      if (B.At(R, C).HasValue) {
        EXPECT_EQ(A.At(R, C).Value, B.At(R, C).Value) << WellName(R, C);
      }
    }
}

// The key-value file of two plates: the dialog offers both with their reads;
// plate 2's 450 less 630 is plate2.tsv's values, the file's Layout block
// and Conc/Dil the layout and standards; analysed, exported as Excel and
// reported with the file's format, plate and reads.
TEST_F(AssayWindowTest, ImportAsksForPlateAndReadsAndTakesTheFilesLayout)
{
  Prompts.FileToOpen = Readers + QStringLiteral("/keyvalue.txt");
  Prompts.ReadChoice = {1, "450", "630"};
  Trigger("ActionImportPlate");
  EXPECT_EQ(Prompts.Messages, QStringList());
  EXPECT_EQ(Prompts.ReadQuestions, 1);
  const std::vector<std::string> Reads = {"450", "630", "[Concentration]"};
  EXPECT_EQ(Prompts.Offered, (std::vector<std::pair<std::string, std::vector<std::string>>>{{"Plate 1", Reads},
                                                                                            {"Plate 2", Reads}}));
  TPlateWindow* Plate = Window->PlateWindow();
  ASSERT_TRUE(Plate->HasPlate());
  EXPECT_TRUE(Plate->isVisible());
  const TAssayInput In = Plate->Input();
  EXPECT_EQ(In.Source, (TPlateSource{"keyvalue", "Plate 2", "450", "630"}));
  ExpectSameWells(In.PlateText, Slurp(Readers + QStringLiteral("/plate2.tsv")));
  // The example layout under the file's IDs: S1 in A1, CTL1 (low) in A3,
  // a blank in D3, SPL26 at 1:10 in B11.
  const TLayout& L = Plate->Layout();
  EXPECT_EQ(L.At(0, 0).Role, TWellRole::Standard);
  EXPECT_EQ(L.At(0, 0).Level, 1);
  EXPECT_EQ(L.At(0, 2).Role, TWellRole::Control);
  EXPECT_EQ(L.At(0, 2).Name, "CTL1");
  EXPECT_EQ(L.At(3, 2).Role, TWellRole::Blank);
  EXPECT_EQ(L.At(1, 10).Role, TWellRole::Sample);
  EXPECT_EQ(L.At(1, 10).Name, "SPL26");
  EXPECT_EQ(L.At(1, 10).Dilution, 10.0);
  EXPECT_NE(In.StandardsText.find("S1\t1000.0\n"), std::string::npos) << In.StandardsText;
  EXPECT_NE(In.StandardsText.find("C:CTL1\t8.0\n"), std::string::npos) << In.StandardsText;
  EXPECT_TRUE(Modified());

  ASSERT_TRUE(Window->Analyse()) << Prompts.Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Window->Results().Source, In.Source);
  // The results window names the file's format, plate and reads.
  Trigger("ActionResults");
  const QLabel* Fit = Window->ResultsWindow()->findChild<QLabel*>(QStringLiteral("FitSummary"));
  ASSERT_NE(Fit, nullptr);
  EXPECT_TRUE(Fit->text().contains(QStringLiteral("Plate file: ") +
                                   QString::fromStdString(PlateSourceText(In.Source)).toHtmlEscaped()))
      << Fit->text().toStdString();

  // The workbook's samples against the CSV export, by ID.
  Prompts.FileToSave = Path(QStringLiteral("results.xlsx"));
  Trigger("ActionExportXlsx");
  Prompts.FileToSave = Path(QStringLiteral("results.csv"));
  Trigger("ActionExportCsv");
  const std::string Csv = Slurp(Path(QStringLiteral("results.csv")));
  TXlsxSheet Sheet;
  std::vector<std::string> Names;
  std::string Error;
  ASSERT_TRUE(ReadXlsxSheet(Slurp(Path(QStringLiteral("results.xlsx"))), "Samples", Sheet, Names, Error)) << Error;
  int Checked = 0;
  for (const TXlsxCell& Id : Sheet.Cells) {
    if (Id.Column != 0 || Id.Row == 0)
      continue;
    const std::vector<std::string> Row = Testing::CsvFields(Csv, "sample", Id.Text);
    ASSERT_EQ(Row.size(), 15u) << Id.Text;
    for (const TXlsxCell& C : Sheet.Cells)
      if (C.Row == Id.Row && C.Column == 9) {  // final_concentration
        EXPECT_EQ(C.Text, Row[8]) << Id.Text;
        EXPECT_TRUE(C.Number) << Id.Text;
        ++Checked;
      }
  }
  EXPECT_EQ(Checked, 30);

  ASSERT_TRUE(Window->ExportReport(Path(QStringLiteral("report.pdf"))));
  const QString Report = PdfText(Path(QStringLiteral("report.pdf"))).simplified();
  EXPECT_TRUE(Report.contains(QStringLiteral("Plate file")));
  EXPECT_TRUE(Report.contains(QStringLiteral("plate Plate 2, read 450 less reference 630"))) << Report.toStdString();
}

// A cancelled dialog and a broken file leave the window as it was; a file
// imported over a layout keeps the layout.
TEST_F(AssayWindowTest, CancelledOrBrokenImportChangesNothing)
{
  Prompts.FileToOpen = Examples + QStringLiteral("/plate.tsv");
  Trigger("ActionImportPlate");
  TPlateWindow* Plate = Window->PlateWindow();
  const std::string Example = Slurp(Examples + QStringLiteral("/plate.tsv"));
  ASSERT_EQ(Plate->Input().PlateText, Example);
  EXPECT_EQ(Plate->Input().Source, (TPlateSource{"plain", "", "", ""}));
  EXPECT_EQ(Prompts.ReadQuestions, 0);  // one plate, one read: no question

  Prompts.FileToOpen = Readers + QStringLiteral("/keyvalue.txt");
  Prompts.ReadChosen = false;
  Trigger("ActionImportPlate");
  EXPECT_EQ(Prompts.ReadQuestions, 1);
  EXPECT_EQ(Prompts.Messages, QStringList());
  EXPECT_EQ(Plate->Input().PlateText, Example);

  Prompts.FileToOpen = Readers + QStringLiteral("/broken-blocks.txt");
  Trigger("ActionImportPlate");
  ASSERT_EQ(Prompts.Messages.size(), 1);
  EXPECT_TRUE(Prompts.Messages[0].contains(
      QStringLiteral("(format \"blocks\"); reading stopped at line 15, column 1: the plate \"Plate01\" has 7 of its 8 "
                     "rows before \"~End\".")))
      << Prompts.Messages[0].toStdString();
  EXPECT_EQ(Plate->Input().PlateText, Example);

  // Over the example's layout: the layout stays, the values are 450 less 650.
  QString Error;
  ASSERT_TRUE(Plate->PasteLayout(QString::fromStdString(Slurp(Examples + QStringLiteral("/layout.tsv"))), Error));
  const std::string Layout = Plate->Input().LayoutText;
  Prompts.ReadChosen = true;
  Prompts.ReadChoice = {0, "450", "650"};
  Prompts.FileToOpen = Readers + QStringLiteral("/blocks.txt");
  Trigger("ActionImportPlate");
  EXPECT_EQ(Prompts.Messages.size(), 1);
  EXPECT_EQ(Plate->Input().LayoutText, Layout);
  EXPECT_EQ(Plate->Input().Source, (TPlateSource{"blocks", "Plate01", "450", "650"}));
  ExpectSameWells(Plate->Input().PlateText, Example);
}

// The window's own dialog: the plates of the file, the reads of the plate
// chosen (they follow the plate box), "none" or a read as the reference;
// OK imports that choice, Cancel nothing.
TEST_F(AssayWindowTest, TheReadDialogListsPlatesReadsAndReferences)
{
  Window->SetPrompts(nullptr);
  const QString File = Readers + QStringLiteral("/blocks.txt");
  QStringList PlateItems, ReadItems, ReferenceItems, ReadsOfPlate2;
  const auto Answer = [&](bool Accept) {
    QTimer::singleShot(0, [&, Accept] {
      QWidget* Dialog = QApplication::activeModalWidget();
      ASSERT_NE(Dialog, nullptr);
      EXPECT_EQ(Dialog->objectName(), QStringLiteral("ChooseReadDialog"));
      auto* Plates = Dialog->findChild<QComboBox*>(QStringLiteral("PlateBox"));
      auto* Reads = Dialog->findChild<QComboBox*>(QStringLiteral("ReadBox"));
      auto* References = Dialog->findChild<QComboBox*>(QStringLiteral("ReferenceBox"));
      ASSERT_TRUE(Plates && Reads && References);
      const auto Items = [](QComboBox* Box) {
        QStringList L;
        for (int I = 0; I < Box->count(); ++I)
          L << Box->itemText(I);
        return L;
      };
      PlateItems = Items(Plates);
      ReadItems = Items(Reads);
      ReferenceItems = Items(References);
      Plates->setCurrentIndex(1);
      ReadsOfPlate2 = Items(Reads);
      Plates->setCurrentIndex(0);
      Reads->setCurrentIndex(0);
      References->setCurrentIndex(2);
      auto* Buttons = Dialog->findChild<QDialogButtonBox*>();
      ASSERT_NE(Buttons, nullptr);
      Buttons->button(Accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
  };
  Answer(false);
  EXPECT_FALSE(Window->ImportPlateFile(File));
  EXPECT_FALSE(Window->PlateWindow()->HasPlate());
  Answer(true);
  ASSERT_TRUE(Window->ImportPlateFile(File));
  EXPECT_EQ(PlateItems, QStringList({QStringLiteral("Plate01"), QStringLiteral("Plate02")}));
  EXPECT_EQ(ReadItems, QStringList({QStringLiteral("450"), QStringLiteral("650")}));
  EXPECT_EQ(ReferenceItems, QStringList({QStringLiteral("none"), QStringLiteral("450"), QStringLiteral("650")}));
  EXPECT_EQ(ReadsOfPlate2, QStringList({QStringLiteral("450")}));
  EXPECT_EQ(Window->PlateWindow()->Input().Source, (TPlateSource{"blocks", "Plate01", "450", "650"}));
  ExpectSameWells(Window->PlateWindow()->Input().PlateText, Slurp(Examples + QStringLiteral("/plate.tsv")));
}

}  // namespace
}  // namespace Titrelle
