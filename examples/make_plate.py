#!/usr/bin/env python3
"""Writes the example 96-well ELISA plate of this folder from known
four-parameter logistic parameters with realistic noise:

  plate.tsv      reader values with row letters and column numbers
  layout.tsv     the layout: S1..S8 standards in duplicate, B blanks,
                 C:low/C:mid/C:high controls, 30 samples P01..P30 in
                 duplicate, some at 1:10, some out of range
  standards.tsv  the standards table (and the controls' nominal values)
  truth.csv      the true concentration of every sample, for comparison

The curve is y = D + (A - D) / (1 + (x / C)^B) with A = 0.05 (response at
zero dose), B = 1.1, C = 60 (midpoint), D = 2.8 (response at infinite dose).
Noise: 4 % proportional plus 0.008 absolute (normal), values rounded to
three decimals as a reader prints them. The seed is fixed, so the files are
the same every run. Python standard library only."""
import math
import os
import random

A, B, C, D = 0.05, 1.1, 60.0, 2.8
TOP, STEP, LEVELS = 1000.0, 2.5, 8
ROWS = "ABCDEFGH"

rng = random.Random(20261212)


def response(x):
    if x <= 0:
        return A
    return D + (A - D) / (1 + (x / C) ** B)


def read(x):
    y = response(x)
    return y + rng.gauss(0, 0.04 * y) + rng.gauss(0, 0.008)


layout = [["" for _ in range(12)] for _ in range(8)]
true_conc = {}  # well -> concentration in the well

# Standards S1..S8 in columns 1-2.
for k in range(1, LEVELS + 1):
    for col in (0, 1):
        layout[k - 1][col] = "S%d" % k
        true_conc[(k - 1, col)] = TOP / STEP ** (k - 1)

# Controls in columns 3-4, rows A-C; blanks in rows D-E.
controls = {"low": 8.0, "mid": 80.0, "high": 400.0}
for row, (name, conc) in enumerate(controls.items()):
    for col in (2, 3):
        layout[row][col] = "C:" + name
        true_conc[(row, col)] = conc
for row in (3, 4):
    for col in (2, 3):
        layout[row][col] = "B"
        true_conc[(row, col)] = 0.0

# 30 samples in duplicate, column pairs 5-6, 7-8, 9-10, 11-12. The diluted
# ones are measured at 1:10 (their true concentration in the neat sample is
# ten times the concentration in the well).
neat = [math.exp(rng.uniform(math.log(2), math.log(500))) for _ in range(30)]
neat[4] = 0.0       # P05: a blank matrix, reads at or below the bottom
neat[9] = 0.6       # P10: below the lowest standard
neat[14] = 1.5      # P15: near the lowest standard
neat[19] = 4000.0   # P20: far above the top standard
neat[24] = 1500.0   # P25: above the top standard
diluted = {21: 10, 22: 10, 23: 10, 26: 10, 27: 10}
neat[20] = 2500.0   # P21 at 1:10: back within range
neat[21] = 3500.0   # P22 at 1:10
truth_rows = []
for i in range(30):
    pair, row = divmod(i, 8)
    col = 4 + 2 * pair
    sid = "P%02d" % (i + 1)
    dil = diluted.get(i + 1, 1)
    for c in (col, col + 1):
        layout[row][c] = sid + ("@%d" % dil if dil != 1 else "")
        true_conc[(row, c)] = neat[i] / dil
    truth_rows.append((sid, dil, neat[i]))
# Two more blanks in the last pair.
for row in (6, 7):
    for col in (10, 11):
        layout[row][col] = "B"
        true_conc[(row, col)] = 0.0

values = [["" for _ in range(12)] for _ in range(8)]
for r in range(8):
    for c in range(12):
        if layout[r][c]:
            values[r][c] = "%.3f" % read(true_conc[(r, c)])
        else:
            values[r][c] = "%.3f" % read(0.0)  # an empty well still reads
# One well the reader could not read.
values[3][9] = "OVRFLW"

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "plate.tsv"), "w") as f:
    f.write("\t" + "\t".join(str(c) for c in range(1, 13)) + "\n")
    for r in range(8):
        f.write(ROWS[r] + "\t" + "\t".join(values[r]) + "\n")
with open(os.path.join(here, "layout.tsv"), "w") as f:
    for r in range(8):
        f.write("\t".join(layout[r]) + "\n")
with open(os.path.join(here, "standards.tsv"), "w") as f:
    for k in range(1, LEVELS + 1):
        f.write("S%d\t%s\n" % (k, repr(TOP / STEP ** (k - 1))))
    for name, conc in controls.items():
        f.write("C:%s\t%s\n" % (name, repr(conc)))
with open(os.path.join(here, "truth.csv"), "w") as f:
    f.write("id,dilution,true_concentration\n")
    for sid, dil, conc in truth_rows:
        f.write("%s,%d,%s\n" % (sid, dil, repr(conc)))
