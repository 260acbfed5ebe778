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

// The text helpers the readers share (ReaderFormats.cpp).
namespace ReaderText {
std::string Trim(const std::string& S);
std::string Lower(std::string S);
bool StartsWith(const std::string& S, const std::string& Prefix, bool IgnoreCase = false);
// "\"text\"", cut to 40 characters.
std::string Quoted(const std::string& S);
std::string RowLetters(int R);  // A, B, ..., Z, AA, ...
bool RowLabelLike(const std::string& S);
// A whole number of at most 6 digits, leading zeros allowed; -1 for anything else.
int WholeNumber(const std::string& S);
// The first run of exactly three digits (a wavelength such as 450), or empty.
std::string ThreeDigits(const std::string& S);
// Sets Stop; returns false.
bool Fail(TReadStop& Stop, int Line, int Column, std::string Text);
std::vector<std::string> SplitLine(const std::string& Line, char Separator);
// Column numbers First, First + 1, ... from cell Offset with nothing after
// them: their count, or 0.
int ColumnNumbers(const TTextRow& Row, std::size_t Offset, int First = 1);
// The column (1-based) of the first cell from Offset that breaks 1, 2, 3, ...
int FirstNonNumber(const TTextRow& Row, std::size_t Offset);
// The first row from I before End that is not blank, or End.
std::size_t NextFilled(const std::vector<TTextRow>& Rows, std::size_t I, std::size_t End);
bool AnyAfter(const TTextRow& Row, std::size_t Offset);  // a filled cell after Offset
// The rows lettered A, B, ... from Rows[I] (letter in cell Offset, N
// values after it) into Read; I ends on the row after them.
bool ReadLetteredRows(const std::vector<TTextRow>& Rows, std::size_t& I, std::size_t Offset, int N,
                      const TTextRow& Header, TReaderRead& Read, TReadStop& Stop);
bool HasRead(const TReaderPlate& P, const std::string& Name);
// A line above a matrix: one cell alone, the next filled line before End an
// empty cell and the column numbers from 1.
bool MatrixTitle(const std::vector<TTextRow>& Rows, std::size_t I, std::size_t End);
std::string PlateName(int Index);  // "Plate 3"
// A decimal number with a point, or with a comma when it has no point.
bool CellNumber(std::string Text, Float& Value);
}  // namespace ReaderText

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
