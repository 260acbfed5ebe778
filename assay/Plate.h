// A microplate as a lab's reader exports it, its layout and the table of
// standard concentrations: reading the texts with their quirks (separators,
// row letters and column numbers, decimal point or comma, reader words for
// wells without a number) into plain records. No toolkit.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "numeric/matrices.h"

namespace Titrelle {

// A well name as a plate reader writes it: row letter(s) and column number,
// "A1", "H12", "P24"; rows beyond Z continue with AA, AB, ...
std::string WellName(int Row, int Col);
// Row and column (0-based) of a well name; false when it is not one.
bool ParseWellName(const std::string& Name, int& Row, int& Col);

// Bounds of what is read: a plate of at most 32 x 48 wells (the 1536-well
// plate), standard levels S0 to S2000, labels of at most 256 bytes.
inline constexpr int MaxPlateRows = 32;
inline constexpr int MaxPlateColumns = 48;
inline constexpr int MaxStandardLevel = 2000;
inline constexpr int MaxLabelLength = 256;

// A word a plate reader writes in a well it could not measure ("OVRFLW",
// "Masked", "?????", "<0.000", ...). Any other text that is no number is
// more likely a typing or reading slip ("0.75O", "n/a").
bool IsReaderWord(const std::string& Text);

// Text that is not valid UTF-8 becomes UTF-8 read as Windows-1252 (which
// includes Latin-1); true when it was converted. UTF-8 is left as it is.
bool RecodeToUtf8(std::string& Text);

// One well of the plate: the text as read and its number, or no number
// (an empty cell, or a reader word such as "OVRFLW") with the text kept.
struct TWell {
  std::string Text;
  bool HasValue = false;
  Float Value = 0.0;
};

struct TPlate {
  int Rows = 0, Columns = 0;
  std::vector<TWell> Wells;  // row by row
  const TWell& At(int Row, int Col) const
  {
    return Wells[static_cast<std::size_t>(Row) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(Col)];
  }
};

enum class TWellRole { Unused, Blank, Standard, Sample, Control };

struct TWellLayout {
  TWellRole Role = TWellRole::Unused;
  std::string Name;       // "S3", the sample ID or the control name
  int Level = 0;          // k of a standard S<k>
  Float Dilution = 1.0;   // of a sample, from "@<factor>"
  bool Excluded = false;  // by the user, with the reason
  std::string Reason;
};

struct TLayout {
  int Rows = 0, Columns = 0;
  std::vector<TWellLayout> Wells;  // row by row
  std::size_t Index(int Row, int Col) const
  {
    return static_cast<std::size_t>(Row) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(Col);
  }
  const TWellLayout& At(int Row, int Col) const { return Wells[Index(Row, Col)]; }
  TWellLayout& At(int Row, int Col) { return Wells[Index(Row, Col)]; }
};

// Nominal concentrations: standard level k -> concentration, and control
// name -> concentration.
struct TStandardsTable {
  std::map<int, Float> Levels;
  std::map<std::string, Float> Controls;
};

// What reading one input gives besides its record: an error that stops the
// analysis (with line and column) and notes that do not, such as the list
// of wells that hold no number.
struct TReadOutcome {
  bool Ok = true;
  std::string Error;
  std::vector<std::string> Notes;
  // Of the notes, those about the text rather than its wells: lines left
  // out around the block, text that was not UTF-8.
  std::vector<std::string> TextNotes;
};

// Reader values: tab, semicolon or comma separated, with or without row
// letters and column numbers, decimal point or comma decided for the block.
// Lines above and below a block marked by column numbers and row letters
// (a reader's title, protocol and date) are left out with a note.
TReadOutcome ReadPlate(const std::string& Text, TPlate& Plate);
// Layout text in the plate's shape: empty unused, "B" blank, "S<k>" standard,
// "C:<name>" control, any other text a sample ID with an optional "@<factor>".
// Given the plate's shape, a layout that has it keeps a first row reading
// 1..n and a first column reading A, B, ... as wells, not as labels.
TReadOutcome ReadLayout(const std::string& Text, TLayout& Layout, int PlateRows = 0, int PlateColumns = 0);
// True when the layout has the plate's shape; otherwise false with a
// message naming both shapes. Empty cells written up to the plate's width,
// and lines of separators only, count as unused wells.
bool FitLayoutToPlate(const TLayout& Layout, int PlateRows, int PlateColumns, std::string& Error);
bool FitLayoutToPlate(const TLayout& Layout, int PlateRows, int PlateColumns);
// Lines "S<k><separator><concentration>" (and "C:<name><separator><value>"
// for a control's nominal concentration).
TReadOutcome ReadStandardsTable(const std::string& Text, TStandardsTable& Table);
// Levels 1..Count from a top concentration divided by Step at each level.
TReadOutcome SerialDilution(Float Top, Float Step, int Count, TStandardsTable& Table);

// Marks a well of the layout excluded with the user's reason; false (with
// a message) when the name is no well of the layout.
bool ExcludeWell(TLayout& Layout, const std::string& Well, const std::string& Reason, std::string& Error);

// The shortest text that reads back as the same double ("0.1", "1e-07").
std::string ExactNumberText(Float X);
// X rounded to 15 significant digits, in its shortest form: what files a
// lab keeps show (2.5635, not the 2.5635000000000003 of a computed mean).
std::string RecordNumberText(Float X);
// X with Decimals decimals ("%.*f"), and with Digits significant digits
// ("%.*g"); the point is the decimal mark whatever the process locale.
std::string FixedNumberText(Float X, int Decimals);
std::string SignificantNumberText(Float X, int Digits);

}  // namespace Titrelle
