// Answers the main window's questions and dialogs without a screen: file
// names, the Save / Discard / Cancel answer and the printer are set by the
// test; every message is recorded.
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

  QString FileToOpen, FileToSave, PrintTo;
  TAnswer Answer = Cancel;
  int PlotWidth = 800, PlotHeight = 600, PlotDpi = 150;
  QStringList Questions, Messages;
  int Errors = 0;
};

}  // namespace Titrelle::Testing
