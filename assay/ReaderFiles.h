// The files labs get from their plate readers' software: text in UTF-8 or
// UTF-16 with header lines, several reads (wavelengths) and several plates,
// and Excel workbooks. The format is found from the file's own marks (or
// forced), each plate's reads are given as cell texts, and a chosen read,
// less a reference read, becomes the block of values that ReadPlate takes;
// the layout and standards a file carries come as the texts ReadLayout and
// ReadStandardsTable take. No toolkit.
#pragma once

#include <string>
#include <vector>

#include "assay/Plate.h"

namespace Titrelle {

// The shapes read. Plain: a bare block of values as ReadPlate takes it.
// KeyValue: key-value header lines with Layout and Results matrices, a read
// named at the end of each row line. Blocks: "##BLOCKS=" with "Plate:"
// blocks ending in "~End". SectionCsv: "Raw Data (450)" sections with a row
// of column numbers. MultiCsv: "Plate information" and "Results for ..."
// sections. XlsxMatrix: a workbook with "<>" above the column numbers.
// XlsxList: a workbook with one well a row. Long: a text table with one
// well a row.
enum class TReaderFormat { Plain, KeyValue, Blocks, SectionCsv, MultiCsv, XlsxMatrix, XlsxList, Long };
inline constexpr TReaderFormat ReaderFormats[] = {
    TReaderFormat::Plain,    TReaderFormat::KeyValue,   TReaderFormat::Blocks,   TReaderFormat::SectionCsv,
    TReaderFormat::MultiCsv, TReaderFormat::XlsxMatrix, TReaderFormat::XlsxList, TReaderFormat::Long};

// The name --format takes and the session keeps ("plain", "keyvalue",
// "blocks", "section-csv", "multi-csv", "xlsx-matrix", "xlsx-list", "long").
std::string ReaderFormatName(TReaderFormat Format);
bool ParseReaderFormat(const std::string& Name, TReaderFormat& Format);
// What a person reads: "key-value export with Layout and Results matrices".
std::string ReaderFormatText(TReaderFormat Format);
// The same from the name; empty for a name that is none.
std::string ReaderFormatTextOf(const std::string& Name);
// "plain, keyvalue, ..." for the help.
std::string ReaderFormatNames();

// One read of a plate: a wavelength, or a value the reader's software
// computed, as cell texts row by row. A plain block keeps its text as given.
struct TReaderRead {
  std::string Name;        // "450", "Blank 450", "Label1", "A450(1) - channel 1 (A)"
  std::string Wavelength;  // "450" when the file says; else empty
  int Rows = 0, Columns = 0;
  std::vector<std::string> Cells;  // Rows x Columns texts, row by row
  std::string Text;                // Plain: the block as given
};

struct TReaderPlate {
  std::string Name;  // "Plate 1", "Plate01"
  std::vector<TReaderRead> Reads;
  // What the file says of the wells, in the texts ReadLayout and
  // ReadStandardsTable take; empty when it says nothing.
  std::string LayoutText, StandardsText;
};

struct TReaderFile {
  TReaderFormat Format = TReaderFormat::Plain;
  std::string Encoding;  // "UTF-8", "UTF-16LE with BOM", "Windows-1252", "xlsx"
  std::vector<TReaderPlate> Plates;
  std::vector<std::string> Notes;  // about the file as a whole
};

struct TReaderOptions {
  bool Forced = false;  // read as Format, not as the format found
  TReaderFormat Format = TReaderFormat::Plain;
  std::string Sheet;    // of a workbook; empty: the first
};

// Bounds of what is read: a reader's export has some hundred lines per
// plate; a file beyond these is no export.
inline constexpr std::size_t MaxReaderFileBytes = 64u * 1024u * 1024u;
inline constexpr int MaxReaderPlates = 1000;

// The text of Bytes as UTF-8: UTF-8 with or without a byte order mark,
// UTF-16LE or BE with one, or without one when every other byte of the
// text is zero; text that is not UTF-8 is read as Windows-1252. Encoding
// says which. False with a message when UTF-16 breaks off (an odd number of
// bytes), naming the line and column where it does.
bool DecodeReaderText(const std::string& Bytes, std::string& Text, std::string& Encoding, std::string& Error);

// Reads a reader's file: its encoding, format, plates and reads. False with
// a message naming the format it was read as and the line and column where
// reading stopped (for a workbook: its row and column, with the cell's
// reference); File is then unchanged.
bool ReadReaderFile(const std::string& Bytes, const TReaderOptions& Options, TReaderFile& File, std::string& Error);

// Where a plate's values came from: the format of the file, the plate and
// the read, and the reference read subtracted. Empty for values pasted or
// typed.
struct TPlateSource {
  std::string Format;  // ReaderFormatName
  std::string Plate, Read, Reference;
  bool operator==(const TPlateSource&) const = default;
};
// "key-value export with Layout and Results matrices; plate Plate 1, read
// 450 less reference 630"; empty for an empty source.
std::string PlateSourceText(const TPlateSource& Source);

// A read for a person: its name, with its wavelength where the name does
// not hold it ("Label1 (450 nm)").
std::string ReadLabel(const TReaderRead& Read);

// The read of Plate that Name names: by its name (case aside), else by its
// wavelength. -1 with a message listing the plate's reads when none or two
// match.
int FindRead(const TReaderPlate& Plate, const std::string& Name, std::string& Error);

// One plate's values as the analysis takes them.
struct TPlateValues {
  std::string Block;  // the value block for ReadPlate
  std::string LayoutText, StandardsText;  // from the file; empty when it has none
  TPlateSource Source;
  std::vector<std::string> Notes;  // which read was taken and why; wells without a reference
};

// The values of plate Index of File from the read Read (empty: the first)
// less the read Reference well by well (empty: none). A well whose read or
// reference holds no number keeps the word it holds (OVRFLW), so that it
// becomes a well without a number. False with a message when a read is not
// there or the two reads differ in shape.
bool PlateValues(const TReaderFile& File, std::size_t Index, const std::string& Read, const std::string& Reference,
                 TPlateValues& Values, std::string& Error);

// A read's cells as a block of values: column numbers above, row letters before.
std::string ReadBlockText(const TReaderRead& Read);

}  // namespace Titrelle
