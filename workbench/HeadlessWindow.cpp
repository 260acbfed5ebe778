/*
 * An in-memory window for the workbench: the sheet keeps cell texts in memory and grows when a
 * cell past its end is written, messages are recorded and answered without asking anyone, and text
 * widths are counted from UTF-8 bytes. THeadlessWindow::Connect hands every port to ConnectWindow
 * before running FormCreate, and the destructor undoes that connection.
 */
#include "workbench/HeadlessWindow.h"

namespace Titrelle {

// The sheet starts with InitialRowCount rows of three empty cells: the label, X and Y.
THeadlessSheet::THeadlessSheet() : Cells(InitialRowCount, std::vector<std::string>(3)) {}

void THeadlessSheet::SetRowCount(int Rows)
{
  // A row count below 1 is ignored. Growing pads the sheet with empty rows, and shrinking drops
  // the rows past the new end.
  if (Rows >= 1)
    Cells.resize(static_cast<std::size_t>(Rows), std::vector<std::string>(3));
}

std::string THeadlessSheet::Cell(int Col, int Row) const
{
  // A cell outside the sheet reads as empty instead of failing.
  if (Row < 0 || Row >= RowCount() || Col < 0 || Col > 2)
    return "";
  return Cells[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)];
}

void THeadlessSheet::SetCell(int Col, int Row, const std::string& Text)
{
  if (Row < 0 || Col < 0 || Col > 2)
    return;
  // Writing past the last row grows the sheet to reach it. For example, row 200 on a 128-row sheet
  // leaves 201 rows.
  if (Row >= RowCount())
    SetRowCount(Row + 1);
  Cells[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)] = Text;
}

void THeadlessSheet::SetCurrentCell(int NewCol, int NewRow)
{
  Col = NewCol;
  Row = NewRow;
}

TMessageResult THeadlessMessages::Show(const TMessage& Message)
{
  Shown.push_back(Message);
  return Message.Buttons == TMessageButtons::YesNo ? TMessageResult::Yes : TMessageResult::Ok;
}

std::string THeadlessList::ItemText(int Item, int Col) const
{
  if (Item < 0 || Item >= ItemCount())
    return "";
  const auto& I = Items[static_cast<std::size_t>(Item)];
  return Col == 0 ? I.first : I.second;
}

int THeadlessSurface::TextWidth(const std::string& Text) const
{
  // One column per ASCII byte, two per other character (its lead byte).
  int N = 0;
  // Continuation bytes (10xxxxxx) add nothing. "a×" counts 1 for "a" and 2 for the lead byte of
  // "×", so it is 3 columns, or 18 pixels.
  for (unsigned char C : Text)
    if (C < 0x80)
      N += 1;
    else if ((C & 0xC0) != 0x80)
      N += 2;
  return 6 * N;
}

THeadlessWindow::~THeadlessWindow()
{
  // Only a window that is still connected disconnects, so destroying it leaves a later connection
  // in place.
  if (Window().Sheet == &Sheet)
    ConnectWindow(TWindowPorts());
}

void THeadlessWindow::Connect()
{
  // The ports go in first, because FormCreate talks to the window.
  ConnectWindow({&Sheet, &Controls, &Messages, &List, &Surface, &Clipboard, &Shell});
  FormCreate();
}

void THeadlessWindow::ClearSheet()
{
  // Row 0 holds the headers and stays. Rewriting column 0 with the bare number removes any
  // exclusion mark.
  for (int R = 1; R < Sheet.RowCount(); ++R) {
    Sheet.SetCell(0, R, std::to_string(R));
    Sheet.SetCell(1, R, "");
    Sheet.SetCell(2, R, "");
  }
  Sheet.SetCurrentCell(1, 1);
}

std::vector<TMessage> THeadlessWindow::TakeMessages()
{
  std::vector<TMessage> Taken;
  // The swap empties Shown, so the next call returns only newer messages.
  Taken.swap(Messages.Shown);
  return Taken;
}

}  // namespace Titrelle
