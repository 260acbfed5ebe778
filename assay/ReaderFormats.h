// The reader of each file format, on the rows of a decoded text or of a
// workbook's sheet: each finds the plates and reads in its format's shape,
// or says at which line and column that shape is broken. ReaderFiles
// chooses the format and calls one of them. No toolkit.
#pragma once

#include <string>
#include <vector>

#include "assay/ReaderFiles.h"
#include "assay/Xlsx.h"

namespace Titrelle {

// One line of a text, or one row of a sheet: its number (1-based) and its
// cells, trimmed, unquoted, without the empty cells at its end.
struct TTextRow {
  int Line = 0;
  std::vector<std::string> Cells;
  const std::string& Cell(std::size_t I) const;  // "" beyond the last cell
  bool Blank() const { return Cells.empty(); }
};

// Where and why reading stopped; the column is 1-based.
struct TReadStop {
  int Line = 0, Column = 0;
  std::string Text;
};

// Lines of Text (CR LF, LF or CR) cut at Separator; a cell in double quotes
// may hold the separator, and "" is a quote.
std::vector<TTextRow> SplitRows(const std::string& Text, char Separator);
// The sheet's rows, each row's cells in their columns.
std::vector<TTextRow> SheetRows(const TXlsxSheet& Sheet);

// The separator of a section CSV: the first character of its row of column
// numbers (",1,2,..." or ";01;02;..."); a comma when there is none.
char ColumnHeaderSeparator(const std::string& Text);
// The separator of a table's header line: tab, else semicolon, else comma.
char LineSeparator(const std::string& Line);

// Marks that tell each text format (the file's first lines; the shape of
// a table). Rows split at tabs for the first three and at Separator for the
// last.
bool LooksLikeBlocks(const std::vector<TTextRow>& Rows);
bool LooksLikeKeyValue(const std::vector<TTextRow>& Rows);
bool LooksLikeMultiCsv(const std::vector<TTextRow>& Rows);
bool LooksLikeSectionCsv(const std::vector<TTextRow>& Rows);
bool LooksLikeWellList(const std::vector<TTextRow>& Rows);
bool LooksLikeMatrixSheet(const std::vector<TTextRow>& Rows);

// Each reader adds the plates it finds to Plates (and notes to Notes);
// false with Stop set where the file leaves its format's shape.
bool ReadKeyValue(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, TReadStop& Stop);
bool ReadBlocks(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, std::vector<std::string>& Notes,
                TReadStop& Stop);
bool ReadSectionCsv(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, TReadStop& Stop);
bool ReadMultiCsv(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, TReadStop& Stop);
bool ReadMatrixSheet(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates, TReadStop& Stop);
// One well a row, in a text (Long) or a sheet (XlsxList).
bool ReadWellList(const std::vector<TTextRow>& Rows, std::vector<TReaderPlate>& Plates,
                  std::vector<std::string>& Notes, TReadStop& Stop);

}  // namespace Titrelle
