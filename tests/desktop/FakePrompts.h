// Answers the main window's questions and dialogs without a screen: file
// names, the Save / Discard / Cancel answer, the printer and the read of a
// reader file are set by the test; every message is recorded, and the
// plates and reads a reader file offered.
#pragma once

#include <QPrinter>
#include <QStringList>

#include "desktop/TMainWindow.h"

namespace Titrelle::Testing {

class TFakePrompts : public IWindowPrompts {
public:
  QString OpenFileName(QWidget*, const QString&, const QString&) override { return FileToOpen; }
  QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return FileToSave; }
  TAnswer AskSaveChanges(QWidget*, const QString& Text) override
  {
    Questions << Text;
    return Answer;
  }
  void ShowMessage(QWidget*, const QString& Caption, const QString& Text, bool Error) override
  {
    Messages << Caption + QStringLiteral(": ") + Text;
    Errors += Error;
  }
  bool ChoosePrinter(QWidget*, QPrinter& Printer) override
  {
    if (PrintTo.isEmpty())
      return false;
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(PrintTo);
    return true;
  }
  bool PlotSize(QWidget*, int& Width, int& Height, int& Dpi) override
  {
    Width = PlotWidth;
    Height = PlotHeight;
    Dpi = PlotDpi;
    return true;
  }

  bool ChooseRead(QWidget*, const TReaderFile& File, TReadChoice& Choice) override
  {
    ++ReadQuestions;
    Offered.clear();
    for (const TReaderPlate& P : File.Plates) {
      std::vector<std::string> Reads;
      for (const TReaderRead& R : P.Reads)
        Reads.push_back(R.Name);
      Offered.emplace_back(P.Name, Reads);
    }
    if (!ReadChosen)
      return false;
    Choice = ReadChoice;
    return true;
  }

  QString FileToOpen, FileToSave, PrintTo;
  TReadChoice ReadChoice;
  bool ReadChosen = true;  // false: the dialog is cancelled
  int ReadQuestions = 0;
  std::vector<std::pair<std::string, std::vector<std::string>>> Offered;
  TAnswer Answer = Cancel;
  int PlotWidth = 800, PlotHeight = 600, PlotDpi = 150;
  QStringList Questions, Messages;
  int Errors = 0;
};

}  // namespace Titrelle::Testing
