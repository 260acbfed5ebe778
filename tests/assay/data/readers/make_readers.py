#!/usr/bin/env python3
"""Writes the plate-reader files of this folder, one or more in each shape
the readers take, from the example plate of examples/ (plate.tsv, layout.tsv,
standards.tsv). Python standard library only; the files are the same every
run.

Construction. V is the example plate's 8 x 12 block (its well D10 reads
OVRFLW). Every dual-wavelength file holds a reference read
R(r, c) = 0.040 + 0.001 r + 0.002 c (r, c from 0) and a read V + R, both
with three decimals, so that read less reference gives V back and the
analysis of the example again. A second plate holds
V2 = round(1.05 V + 0.002, 3) (written out as plate2.tsv, a plain block),
with a reader word in one blank well. Files:

  keyvalue.txt      key-value export, UTF-8, CRLF, trailing tabs on the
                    header lines; two plates, reads 450, 630 and
                    [Concentration]; a Layout block whose Well IDs and
                    Conc/Dil give the example layout (STD1..8, BLK, CTL1..3
                    for low, mid, high, SPL1..30 for P01..P30, dilution 10)
  blocks.txt        block export, UTF-16LE with BOM, CRLF, ##BLOCKS= 4: a
                    note, two plates, a group; plate 1 at 450 and 650,
                    plate 2 at 450 only with Masked and Error wells
  section.csv       section CSV, UTF-8 with BOM, LF, rows padded with
                    commas; plate 1 (ID1: IL6-001) Raw Data (450) and
                    (620); plate 2 (ID1: IL6-002) Raw Data (450/620) with
                    column 12 unread (empty cells)
  multi.csv         multi-section CSV, UTF-8, CRLF; two plates, each
                    Results for A450(1) and A630(1), four decimals
  matrix.xlsx       workbook, sheet "Results": Label1 (450 nm) and Label2
                    (630 nm) matrices under "<>", OVER in D10; shared and
                    inline strings, numbers; a second sheet "Plate 2" with
                    V2 at 450 nm only
  list.xlsx         workbook, one well a row: Raw data | Well positions |
                    Plate, wells A1, B1, ... in column order, plates 1 and
                    2 (V and V2), footer "Measurement wavelength: 450 nm";
                    cells with a format and no value in the sheet's last
                    row and column
  long.csv          Plate,Repeat,Well,Type,Time,Absorbance @ 450 (A), wells
                    A01, separated by semicolons with decimal commas and a
                    trailing separator
  well-value.tsv    Well<TAB>Value, wells A1, tab separated
  plain-utf16be.txt the example block in UTF-16BE with BOM

and one broken file of each kind (broken-*), whose fault, line and column
expected-errors.csv names (with a text the message must hold: the format's
name, or the encoding or the workbook for faults below the format).
expected-wells.csv lists every well of every
read of every plate as the reader should give it (files: plate, read, well,
text); long.csv is left out there (its texts hold decimal commas, which
the list cannot), its reading is shown by its analysis."""
import io
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "..", "examples")
ROWS = "ABCDEFGH"


def read_block(path):
    lines = [l.rstrip("\n").split("\t") for l in open(path, encoding="utf-8") if l.strip()]
    return [row[1:] for row in lines[1:]]


V = read_block(os.path.join(EXAMPLES, "plate.tsv"))
LAYOUT = [l.rstrip("\n").split("\t") for l in open(os.path.join(EXAMPLES, "layout.tsv"), encoding="utf-8")
          if l.strip()]
STANDARDS = dict(l.strip().split("\t") for l in open(os.path.join(EXAMPLES, "standards.tsv"), encoding="utf-8")
                 if l.strip())


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


def ref(r, c):
    return 0.040 + 0.001 * r + 0.002 * c


def fmt(x, decimals=3):
    return f"{x:.{decimals}f}"


# The read V + R and the reference R as texts; a reader word stays in the read.
READ = [[fmt(number(V[r][c]) + ref(r, c)) if number(V[r][c]) is not None else V[r][c] for c in range(12)]
        for r in range(8)]
REF = [[fmt(ref(r, c)) for c in range(12)] for r in range(8)]
V2 = [[fmt(round(1.05 * number(V[r][c]) + 0.002, 3)) if number(V[r][c]) is not None else V[r][c]
       for c in range(12)] for r in range(8)]
V2[7][11] = "MISSED"  # H12, a blank well

expected_wells = []  # file, plate, read, well, text


def expect(file, plate, read, grid):
    for r, row in enumerate(grid):
        for c, text in enumerate(row):
            expected_wells.append((file, plate, read, f"{ROWS[r]}{c + 1}", text))


def write(name, text, encoding="utf-8", newline="\n"):
    data = text.replace("\n", newline).encode(encoding)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def with_word(grid, well, word):
    out = [row[:] for row in grid]
    out[ROWS.index(well[0])][int(well[1:]) - 1] = word
    return out


# ---------------------------------------------------------------------------
# Key-value export

GEN5_IDS = {}
for r in range(8):
    for c in range(12):
        cell = LAYOUT[r][c] if c < len(LAYOUT[r]) else ""
        if cell.startswith("S"):
            GEN5_IDS[(r, c)] = ("STD" + cell[1:], STANDARDS[cell])
        elif cell == "B":
            GEN5_IDS[(r, c)] = ("BLK", "")
        elif cell.startswith("C:"):
            k = {"low": 1, "mid": 2, "high": 3}[cell[2:]]
            GEN5_IDS[(r, c)] = (f"CTL{k}", STANDARDS[cell])
        elif cell:
            name, _, dil = cell.partition("@")
            GEN5_IDS[(r, c)] = ("SPL" + str(int(name[1:])), dil or "1")
        else:
            GEN5_IDS[(r, c)] = ("", "")


def concentration_text(v):
    x = number(v)
    if x is None:
        return "?????"
    if x < 0.06:
        return "<0.000"
    if x > 2.7:
        return ">40.000"
    return fmt(x * 10)


def gen5_plate(name, read, reference, conc, header=True):
    lines = []
    lines += [f"Plate Number\t{name}\t", "Date\t12/03/2024\t", "Time\t10:15:22 AM\t", "Reader Type:\tSynergy H1\t",
              "Reader Serial Number:\t1234567\t", "Reading Type\tReader\t", "", "Procedure Details", "",
              "Plate Type\t96 WELL PLATE (Use plate lid)", "Read\tAbsorbance Endpoint", "\tFull Plate",
              "\tWavelengths:  450, 630", "\tRead Speed: Normal,  Delay: 100 msec,  Measurements/Data Point: 8", "",
              "Layout", "\t" + "\t".join(str(c + 1) for c in range(12))]
    for r in range(8):
        lines.append(ROWS[r] + "\t" + "\t".join(GEN5_IDS[(r, c)][0] for c in range(12)) + "\tWell ID")
        lines.append("\t" + "\t".join(GEN5_IDS[(r, c)][1] for c in range(12)) + "\tConc/Dil")
    lines += ["", "Results", "\t" + "\t".join(str(c + 1) for c in range(12))]
    for r in range(8):
        lines.append(ROWS[r] + "\t" + "\t".join(read[r]) + "\t450")
        lines.append("\t" + "\t".join(reference[r]) + "\t630")
        lines.append("\t" + "\t".join(conc[r]) + "\t[Concentration]")
    lines.append("")
    return lines


def conc_grid(grid):
    return [[concentration_text(v) for v in row] for row in grid]


READ2 = [[fmt(number(V2[r][c]) + ref(r, c)) if number(V2[r][c]) is not None else V2[r][c] for c in range(12)]
         for r in range(8)]
kv = ["Software Version\t3.12.08\t", "", "Experiment File Path:\tC:\\Gen5\\IL6.xpt\t",
      "Protocol File Path:\tC:\\Gen5\\IL6.prt\t", ""]
kv += gen5_plate("Plate 1", READ, REF, conc_grid(V))
kv += gen5_plate("Plate 2", READ2, REF, conc_grid(V2))
write("keyvalue.txt", "\n".join(kv) + "\n", newline="\r\n")
for plate, read in (("Plate 1", READ), ("Plate 2", READ2)):
    expect("keyvalue.txt", plate, "450", read)
    expect("keyvalue.txt", plate, "630", REF)
expect("keyvalue.txt", "Plate 1", "[Concentration]", conc_grid(V))

# The plain block of the second plate, for its analysis.
write("plate2.tsv", "\t" + "\t".join(str(c + 1) for c in range(12)) + "\n" +
      "".join(ROWS[r] + "\t" + "\t".join(V2[r]) + "\n" for r in range(8)))

# ---------------------------------------------------------------------------
# Block export


def softmax_plate(name, reads, wavelengths):
    head = (f"Plate:\t{name}\t1.3\tPlateFormat\tEndpoint\tAbsorbance\tRaw\tFALSE\t1\t\t\t\t\t\t{len(reads)}\t"
            f"{' '.join(wavelengths)} \t1\t12\t96\t1\t8")
    numbers = "\t".join(str(c + 1) for c in range(12))
    lines = [head, "\tTemperature(\u00b0C)\t" + "\t\t".join([numbers] * len(reads))]
    for r in range(8):
        lines.append("\t" + ("23.4" if r == 0 else "") + "\t" + "\t\t".join("\t".join(g[r]) for g in reads))
    lines += ["", "~End"]
    return lines


READ_RANGE = with_word(READ, "D10", "Range?")
P2_BLOCKS = with_word(with_word(V2, "A5", "Masked"), "B7", "Error")
blocks = ["##BLOCKS= 4", "Note:", "IL-6 ELISA, lot 42", "~End"]
blocks += softmax_plate("Plate01", [READ_RANGE, REF], ["450", "650"])
blocks += softmax_plate("Plate02", [P2_BLOCKS], ["450"])
blocks += ["Group: Standards\t1", "Sample\tWells\tConc", "~End"]
write("blocks.txt", "\ufeff" + "\n".join(blocks) + "\n", encoding="utf-16-le", newline="\r\n")
expect("blocks.txt", "Plate01", "450", READ_RANGE)
expect("blocks.txt", "Plate01", "650", REF)
expect("blocks.txt", "Plate02", "450", P2_BLOCKS)

# ---------------------------------------------------------------------------
# Section CSV


def section(title, grid):
    lines = [title + ",,,,,,,,,,,,", "," + ",".join(str(c + 1) for c in range(12)) + ","]
    for r in range(8):
        lines.append(ROWS[r] + "," + ",".join(grid[r]) + ",")
    return lines + [""]


PARTIAL = [row[:11] + [""] for row in V2]
sec = ["User: lab1,Path: C:\\Ascent\\IL6,Test run no.: 65", "Test name: IL-6,Date: 12.03.2024,Time: 10:15:22",
       "ID1: IL6-001", "Absorbance", ""]
sec += section("Raw Data  (450)", READ)
sec += section("Raw Data  (620)", REF)
sec += ["User: lab1,Path: C:\\Ascent\\IL6,Test run no.: 66", "Test name: IL-6,Date: 12.03.2024,Time: 10:41:05",
        "ID1: IL6-002", "Absorbance", ""]
sec += section("Raw Data  (450/620)", PARTIAL)
write("section.csv", "\ufeff" + "\n".join(sec) + "\n")
expect("section.csv", "IL6-001", "450", READ)
expect("section.csv", "IL6-001", "620", REF)
expect("section.csv", "IL6-002", "450/620", PARTIAL)

# ---------------------------------------------------------------------------
# Multi-section CSV


def four(grid):
    return [[fmt(number(v), 4) if number(v) is not None else v for v in row] for row in grid]


def envision_plate(number_, read, reference):
    lines = ["Plate information",
             "Plate,Repeat,Barcode,Measured height,Chamber temperature at start,Formula,Measurement date,",
             f"{number_},1,,11.00,23.51,Calc 1: General = X / Y where X = A450(1) Y = A630(1),"
             "3/12/2024 10:15:22 AM,", "", "Background information",
             "Plate,Label,Result,Signal,Flashes/Time,Meastime,MeasInfo,", f"{number_},A450(1),0,0,10,00:00:00.000,",
             ""]
    for label, grid in (("A450(1) - channel 1 (A)", read), ("A630(1) - channel 1 (A)", reference)):
        lines += [f"Results for {label}", "," + ",".join(f"{c + 1:02d}" for c in range(12)) + ","]
        for r in range(8):
            lines.append(ROWS[r] + "," + ",".join(grid[r]) + ",")
        lines.append("")
    return lines


multi = envision_plate(1, four(READ), four(REF)) + envision_plate(2, four(READ2), four(REF))
multi += ["Basic assay information", "Assay ID:,101", ""]
write("multi.csv", "\n".join(multi) + "\n", newline="\r\n")
expect("multi.csv", "Plate 1", "A450(1) - channel 1 (A)", four(READ))
expect("multi.csv", "Plate 1", "A630(1) - channel 1 (A)", four(REF))
expect("multi.csv", "Plate 2", "A450(1) - channel 1 (A)", four(READ2))

# ---------------------------------------------------------------------------
# Workbooks, written as Excel does: shared strings for most texts, an
# inline string here and there, numbers as numbers.


def column_letters(c):
    s = ""
    c += 1
    while c:
        c, m = divmod(c - 1, 26)
        s = chr(65 + m) + s
    return s


def xml_escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


class Sheet:
    def __init__(self, name):
        self.name = name
        self.cells = {}  # (row, col) -> (kind, value); kind: n, s, inline

    def put(self, r, c, value, inline=False):
        if isinstance(value, (int, float)) and not isinstance(value, bool):
            self.cells[(r, c)] = ("n", value)
        elif value != "":
            self.cells[(r, c)] = ("inline" if inline else "s", value)


def workbook(path, sheets, broken_xml=False, styled_far=False):
    strings = []
    index = {}

    def shared(s):
        if s not in index:
            index[s] = len(strings)
            strings.append(s)
        return index[s]

    parts = {}
    for k, sheet in enumerate(sheets, 1):
        rows = {}
        for (r, c), cell in sorted(sheet.cells.items()):
            rows.setdefault(r, []).append((c, cell))
        xml = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n',
               '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
               'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheetData>']
        for r in sorted(rows):
            xml.append(f'<row r="{r + 1}">')
            for c, (kind, value) in rows[r]:
                ref_ = f"{column_letters(c)}{r + 1}"
                if kind == "n":
                    xml.append(f'<c r="{ref_}"><v>{repr(float(value)) if isinstance(value, float) else value}</v></c>')
                elif kind == "s":
                    xml.append(f'<c r="{ref_}" t="s"><v>{shared(value)}</v></c>')
                else:
                    xml.append(f'<c r="{ref_}" t="inlineStr"><is><t>{xml_escape(value)}</t></is></c>')
            xml.append("</row>\n")
        if styled_far:
            # Cells that hold a format and no value, far down and far right, as Excel leaves them.
            xml.append('<row r="1048576"><c r="A1048576" s="1"/><c r="XFD1048576" s="1"/></row>\n')
        xml.append("</sheetData></worksheet>")
        text = "".join(xml)
        if broken_xml and k == 1:
            text = text.replace("</row>\n", "</rowx>\n", 3)  # the third row's end tag is misspelt
            text = text.replace("</rowx>\n", "</row>\n", 2)
        parts[f"xl/worksheets/sheet{k}.xml"] = text
    parts["xl/sharedStrings.xml"] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        f'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="{len(strings)}" '
        f'uniqueCount="{len(strings)}">' + "".join(f"<si><t>{xml_escape(s)}</t></si>" for s in strings) + "</sst>")
    parts["xl/workbook.xml"] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>' +
        "".join(f'<sheet name="{xml_escape(s.name)}" sheetId="{k}" r:id="rId{k}"/>' for k, s in enumerate(sheets, 1)) +
        "</sheets></workbook>")
    parts["xl/_rels/workbook.xml.rels"] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' +
        "".join(f'<Relationship Id="rId{k}" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                f'relationships/worksheet" Target="worksheets/sheet{k}.xml"/>' for k in range(1, len(sheets) + 1)) +
        f'<Relationship Id="rId{len(sheets) + 1}" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    parts["_rels/.rels"] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'officeDocument" Target="xl/workbook.xml"/></Relationships>')
    parts["[Content_Types].xml"] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.'
        'spreadsheetml.sheet.main+xml"/></Types>')
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name in ["[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                     "xl/sharedStrings.xml"] + [f"xl/worksheets/sheet{k}.xml" for k in range(1, len(sheets) + 1)]:
            info = zipfile.ZipInfo(name, date_time=(2024, 3, 12, 10, 15, 22))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, parts[name])
    with open(os.path.join(HERE, path), "wb") as f:
        f.write(buffer.getvalue())


def shortest(text):
    """A number's text as a workbook gives it back: the shortest that reads as the same double."""
    x = number(text)
    if x is None:
        return text
    s = repr(x)
    return s[:-2] if s.endswith(".0") else s


def sheet_grid(grid):
    return [[shortest(v) for v in row] for row in grid]


def cell_value(text):
    x = number(text)
    return x if x is not None else text


def tecan_matrix(sheet, row, label, wavelength, grid, words_inline=False):
    """Writes a Label block from row `row` (0-based); returns the row after it."""
    sheet.put(row, 0, f"Label: {label}")
    sheet.put(row + 1, 0, "Mode")
    sheet.put(row + 1, 4, "Absorbance")
    sheet.put(row + 2, 0, "Measurement Wavelength")
    sheet.put(row + 2, 4, int(wavelength))
    sheet.put(row + 2, 5, "nm")
    sheet.put(row + 3, 0, "Number of Flashes")
    sheet.put(row + 3, 4, 25)
    top = row + 5
    sheet.put(top, 0, "<>")
    for c in range(12):
        sheet.put(top, c + 1, c + 1)
    for r in range(8):
        sheet.put(top + 1 + r, 0, ROWS[r])
        for c in range(12):
            v = cell_value(grid[r][c])
            sheet.put(top + 1 + r, c + 1, v, inline=words_inline and isinstance(v, str))
    return top + 10


def tecan_header(sheet):
    for r, text in enumerate(["Application: Tecan i-control", "Tecan i-control , 2.0.10.0",
                              "Device: infinite 200Pro", "Date:", "Time:"]):
        sheet.put(r, 0, text)
    sheet.put(3, 1, "12/03/2024")
    sheet.put(4, 1, "10:15:22")
    return 6


READ_OVER = with_word(READ, "D10", "OVER")
s1 = Sheet("Results")
row = tecan_header(s1)
row = tecan_matrix(s1, row, "Label1", "450", READ_OVER, words_inline=True)
row = tecan_matrix(s1, row + 1, "Label2", "630", REF)
s1.put(row + 1, 0, "End Time:")
s1.put(row + 1, 1, "12/03/2024 10:16:01")
s2 = Sheet("Plate 2")
tecan_matrix(s2, tecan_header(s2), "Label1", "450", V2)
workbook("matrix.xlsx", [s1, s2])
expect("matrix.xlsx", "Plate 1", "Label1", sheet_grid(READ_OVER))
expect("matrix.xlsx", "Plate 1", "Label2", sheet_grid(REF))
expect("matrix.xlsx:Plate 2", "Plate 1", "Label1", sheet_grid(V2))


def list_sheet(name, plates):
    sheet = Sheet(name)
    sheet.put(0, 0, "Raw data")
    sheet.put(0, 1, "Well positions")
    sheet.put(0, 2, "Plate")
    row = 1
    for p, grid in plates:
        for c in range(12):
            for r in range(8):
                sheet.put(row, 0, cell_value(grid[r][c]))
                sheet.put(row, 1, f"{ROWS[r]}{c + 1}")
                sheet.put(row, 2, p)
                row += 1
    sheet.put(row + 1, 0, "Measurement wavelength: 450 nm")
    return sheet


workbook("list.xlsx", [list_sheet("Sheet1", [(1, V), (2, V2)])], styled_far=True)
expect("list.xlsx", "Plate 1", "Raw data", sheet_grid(V))
expect("list.xlsx", "Plate 2", "Raw data", sheet_grid(V2))

# ---------------------------------------------------------------------------
# Long tables

lines = ["Plate;Repeat;Well;Type;Time;Absorbance @ 450 (A);"]
for r in range(8):
    for c in range(12):
        lines.append(f"1;1;{ROWS[r]}{c + 1:02d};M;00:00:01.00;{V[r][c].replace('.', ',')};")
write("long.csv", "\n".join(lines) + "\n", newline="\r\n")

lines = ["Well\tValue"]
for c in range(12):
    for r in range(8):
        lines.append(f"{ROWS[r]}{c + 1}\t{V[r][c]}")
write("well-value.tsv", "\n".join(lines) + "\n")
expect("well-value.tsv", "Plate 1", "Value", V)

write("plain-utf16be.txt", "\ufeff" + open(os.path.join(EXAMPLES, "plate.tsv"), encoding="utf-8").read(),
      encoding="utf-16-be")
expect("plain-utf16be.txt", "", "", V)

# ---------------------------------------------------------------------------
# Broken files: where each stops, as line and column in the file (for a
# workbook, row and column of the sheet).

errors = []  # file, format, line, column, words of the message

kv_broken = list(kv)
# Row C's second read line names 450 again instead of 630.
i = kv_broken.index("C\t" + "\t".join(READ[2]) + "\t450")
kv_broken[i + 1] = "\t" + "\t".join(REF[2]) + "\t450"
write("broken-keyvalue.txt", "\n".join(kv_broken) + "\n", newline="\r\n")
errors.append(("broken-keyvalue.txt", "keyvalue", i + 2, 14, "row C names the read"))

blocks_broken = list(blocks)
i = blocks_broken.index("\t\t" + "\t\t".join("\t".join(g[7]) for g in [READ_RANGE, REF]))
del blocks_broken[i]  # plate 1 loses row H
write("broken-blocks.txt", "\ufeff" + "\n".join(blocks_broken) + "\n", encoding="utf-16-le", newline="\r\n")
errors.append(("broken-blocks.txt", "blocks", blocks_broken.index("~End", i) + 1, 1, "has 7 of its 8 rows"))

sec_broken = list(sec)
i = sec_broken.index("B," + ",".join(REF[1]) + ",")
sec_broken[i] = "D," + ",".join(REF[1]) + ","  # row D where B belongs
write("broken-section.csv", "\n".join(sec_broken) + "\n")
errors.append(("broken-section.csv", "section-csv", i + 1, 1, "the row \"D\" stands where row B belongs"))

multi_broken = list(multi)
i = multi_broken.index("E," + ",".join(four(READ)[4]) + ",")
multi_broken[i] = "E," + ",".join(four(READ)[4]) + ",0.5000,"  # a 13th value
write("broken-multi.csv", "\n".join(multi_broken) + "\n", newline="\r\n")
errors.append(("broken-multi.csv", "multi-csv", i + 1, 14, "stands beyond the 12 columns"))

sb = Sheet("Results")
row = tecan_header(sb)
row = tecan_matrix(sb, row, "Label1", "450", READ_OVER)
# Row C is left out: D follows B.
top = 6 + 5
for c in range(14):
    sb.cells.pop((top + 3, c), None)
for r in range(3, 8):
    for c in range(13):
        if (top + 1 + r, c) in sb.cells:
            sb.cells[(top + r, c)] = sb.cells.pop((top + 1 + r, c))
workbook("broken-matrix.xlsx", [sb])
errors.append(("broken-matrix.xlsx", "xlsx-matrix", top + 4, 1, "the row \"D\" stands where row C belongs"))

sl = list_sheet("Sheet1", [(1, V)])
sl.put(1 + 20, 1, "C49")  # the 21st well (E3) written as a well beyond the largest plate
workbook("broken-list.xlsx", [sl])
errors.append(("broken-list.xlsx", "xlsx-list", 22, 2, "lies beyond the largest plate"))

lines = ["Well\tValue"]
for c in range(12):
    for r in range(8):
        lines.append(f"{ROWS[r]}{c + 1}\t{V[r][c]}")
lines[40] = lines[3].split("\t")[0] + "\t" + lines[40].split("\t")[1]  # C1 listed twice
write("broken-long.tsv", "\n".join(lines) + "\n")
errors.append(("broken-long.tsv", "long", 41, 1, "is listed twice"))

workbook("broken-xml.xlsx", [list_sheet("Sheet1", [(1, V)])], broken_xml=True)

wide = list_sheet("Sheet1", [(1, V)])
wide.put(3, 1030, 0.5)  # a value in column AMQ, beyond any reader's export
workbook("broken-wide.xlsx", [wide])
errors.append(("broken-wide.xlsx", "workbook (.xlsx)", 0, 0, "1024 columns or 2000000 cells (cell AMQ4)"))
errors.append(("broken-xml.xlsx", "workbook (.xlsx)", 4, 0, "no well-formed XML"))  # line 4 of the sheet's XML

data = ("\ufeff" + open(os.path.join(EXAMPLES, "plate.tsv"), encoding="utf-8").read()).encode("utf-16-le")
with open(os.path.join(HERE, "broken-utf16.txt"), "wb") as f:
    f.write(data[:-1])  # the last character's second byte is cut off
last_line = open(os.path.join(EXAMPLES, "plate.tsv"), encoding="utf-8").read().rstrip("\n").split("\n")
errors.append(("broken-utf16.txt", "UTF-16LE with BOM", len(last_line), len(last_line[-1]) + 1, "cut off"))

with open(os.path.join(HERE, "expected-wells.csv"), "w", encoding="utf-8") as f:
    f.write("# Every well of every read, as make_readers.py wrote it.\nfile,plate,read,well,text\n")
    for row_ in expected_wells:
        assert not any("," in str(x) for x in row_), row_
        f.write(",".join(str(x) for x in row_) + "\n")

with open(os.path.join(HERE, "expected-errors.csv"), "w", encoding="utf-8") as f:
    f.write("# Where each broken file stops: line and column (0: neither checked), and words of the message.\n"
            "file,format,line,column,words\n")
    for row_ in errors:
        f.write(",".join(str(x) for x in row_) + "\n")
