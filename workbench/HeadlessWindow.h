// A window without a screen: in-memory implementations of every port the
// workbench logic talks to. The assay layer and the command-line tool fill
// its sheet and controls, run the workbench's own commands on it and read
// back the texts and messages the window would show.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "workbench/MainUnit.h"

namespace Titrelle {

class THeadlessSheet : public ISheet {
public:
  THeadlessSheet();
  int RowCount() const override { return static_cast<int>(Cells.size()); }
  void SetRowCount(int Rows) override;
  std::string Cell(int Col, int Row) const override;
  void SetCell(int Col, int Row, const std::string& Text) override;
  int CurrentCol() const override { return Col; }
  int CurrentRow() const override { return Row; }
  void SetCurrentCell(int NewCol, int NewRow) override;
  void Focus() override {}

  std::vector<std::vector<std::string>> Cells;  // [row][column 0..2]
  int Col = 1, Row = 1;
};

// Every message is recorded and answered with the first offered button.
class THeadlessMessages : public IMessages {
public:
  TMessageResult Show(const TMessage& Message) override;
  std::vector<TMessage> Shown;
};

// The option controls as plain values, starting as the window starts.
class THeadlessControls : public IControls {
public:
  int ModelIndex() const override { return Model; }
  bool GeneralForm() const override { return General; }
  bool ConstantTerm() const override { return Constant; }
  void SetOptionBoxesVisible(bool G, bool C) override
  {
    GeneralVisible = G;
    ConstantVisible = C;
  }
  bool SubtractBackground() const override { return Subtract; }
  std::string BackgroundText() const override { return Background; }
  int XTransform() const override { return XIndex; }
  int YTransform() const override { return YIndex; }
  std::string XTitle() const override { return XTitleText; }
  std::string YTitle() const override { return YTitleText; }
  std::string InputText() const override { return Input; }
  void SetInputText(const std::string& Text) override { Input = Text; }
  void FocusInput() override {}
  void SetInputLabel(const std::string& Caption) override { InputLabel = Caption; }
  std::string ReportText() const override { return Report; }
  void SetReportText(const std::string& Text) override { Report = Text; }
  void ApplyViewState(const TViewState& NewState) override { View = NewState; }

  int Model = 0;
  bool General = false, Constant = true, GeneralVisible = false, ConstantVisible = false;
  bool Subtract = false;
  std::string Background = "Please enter the background value";
  int XIndex = 0, YIndex = 0;
  std::string XTitleText = "X Value", YTitleText = "Y Value";
  std::string Input = "Edit1", InputLabel = "X Value:  ", Report = "Memo1";
  TViewState View;
};

class THeadlessList : public ICalculationList {
public:
  void SetColumnCaptions(const std::string& Input, const std::string& Result) override { Captions = {Input, Result}; }
  std::string ColumnCaption(int Col) const override { return Col == 0 ? Captions.first : Captions.second; }
  void Clear() override { Items.clear(); }
  void AddItem(const std::string& Input, const std::string& Result) override { Items.emplace_back(Input, Result); }
  int ItemCount() const override { return static_cast<int>(Items.size()); }
  std::string ItemText(int Item, int Col) const override;
  void ScrollDown(int) override {}

  std::pair<std::string, std::string> Captions{"X Value", "Y Value"};
  std::vector<std::pair<std::string, std::string>> Items;
};

// A surface that draws nothing: the plot is not looked at without a screen.
// Texts measure 6 pixels per display column, as a 12-pixel fixed font.
class THeadlessSurface : public ISurface {
public:
  int Width() const override { return 429; }
  int Height() const override { return 405; }
  void SetPen(TPenStyle, TColour, int) override {}
  void SetPenStyle(TPenStyle) override {}
  void SetBrush(TColour) override {}
  void SetBold(bool) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  int TextWidth(const std::string& Text) const override;
  TColour Pixel(int, int) const override { return White; }
  void SetPixel(int, int, TColour) override {}
};

class THeadlessClipboard : public IClipboard {
public:
  bool HasText() const override { return HoldsText; }
  std::string Text() const override { return Content; }
  void SetText(const std::string& Text) override
  {
    Content = Text;
    HoldsText = true;
  }
  void SetPicture() override { HoldsText = false; }
  std::string Content;
  bool HoldsText = false;
};

// No desktop: the help page cannot be opened.
class THeadlessShell : public IShell {
public:
  std::string ExecutableFolder() const override { return ""; }
  bool OpenDocument(const std::string&) override { return false; }
};

// The whole window. Connect() makes it the window of the workbench and runs
// the start-up of the form; the destructor disconnects it when it is still
// the connected one.
class THeadlessWindow {
public:
  THeadlessWindow() = default;
  THeadlessWindow(const THeadlessWindow&) = delete;
  THeadlessWindow& operator=(const THeadlessWindow&) = delete;
  ~THeadlessWindow();

  void Connect();
  // Empties every X and Y cell and the exclusion marks; labels stay plain.
  void ClearSheet();
  // The messages shown since the last call, oldest first.
  std::vector<TMessage> TakeMessages();

  THeadlessSheet Sheet;
  THeadlessControls Controls;
  THeadlessMessages Messages;
  THeadlessList List;
  THeadlessSurface Surface;
  THeadlessClipboard Clipboard;
  THeadlessShell Shell;
};

}  // namespace Titrelle
