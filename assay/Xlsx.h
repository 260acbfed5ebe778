// Excel workbooks (.xlsx): the cells of one sheet read with libzip and
// pugixml (shared strings, inline strings, numbers), and the results written
// with libxlsxwriter, one sheet per table, numbers as numbers. No toolkit.
#pragma once

#include <string>
#include <vector>

#include "assay/Assay.h"

namespace Titrelle {

// One cell of a sheet, 0-based. Number: the cell holds a number, and Text
// is its shortest decimal form; otherwise Text is the string (shared,
// inline or a formula's), a boolean as TRUE/FALSE or an error such as #N/A.
struct TXlsxCell {
  int Row = 0, Column = 0;
  std::string Text;
  bool Number = false;
};

struct TXlsxSheet {
  std::string Name;
  int Rows = 0, Columns = 0;     // one past the last row and column that hold a cell
  std::vector<TXlsxCell> Cells;  // as the sheet lists them, row by row
};

// Bounds of a sheet read: a reader's export has a few hundred cells in a
// few dozen columns; far more is refused before it fills memory. Cells
// counts every row up to its last cell, empty ones between included.
inline constexpr int MaxXlsxRows = 100000;
inline constexpr int MaxXlsxColumns = 1024;
inline constexpr std::size_t MaxXlsxCells = 2000000;

// True when Bytes start as a zip archive does (an .xlsx is one).
bool LooksLikeZip(const std::string& Bytes);

// "C5" for row 4, column 2 (0-based).
std::string CellReference(int Row, int Column);

// Reads the sheet named Sheet of the workbook Bytes, the first when Sheet is
// empty; SheetNames gets every sheet's name in the workbook's order. False
// with a message (the part of the workbook and, for XML that cannot be read,
// its line and column) when the bytes are no workbook or the sheet is not
// there; Out is then unchanged.
bool ReadXlsxSheet(const std::string& Bytes, const std::string& Sheet, TXlsxSheet& Out,
                   std::vector<std::string>& SheetNames, std::string& Error);

// The results as a workbook at Path: the sheets "Run", "Standards",
// "Samples", "Controls", "Blanks", "Fit" and "Verdict", a header row and one
// row a record, numbers written as numbers (15 significant digits, as the
// CSV), an empty cell where a value does not apply; the concentration
// columns follow the policy as in the CSV. False with a message when the
// file cannot be written.
bool WriteResultsXlsx(const std::string& Path, const TAssayResults& Results, TOutOfRangePolicy Policy,
                      std::string& Error);

// A table as a workbook of one sheet: the first row is the header (bold);
// a cell of a column that Numeric marks is written as a number when its
// text reads as one (else left empty), every other cell as text. False with
// a message when the file cannot be written.
bool WriteTableXlsx(const std::string& Path, const std::string& SheetName,
                    const std::vector<std::vector<std::string>>& Rows, const std::vector<bool>& Numeric,
                    std::string& Error);

}  // namespace Titrelle
