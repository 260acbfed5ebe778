#!/usr/bin/python3
"""Reference values for the example plate (examples/) under other models and
choices than make_reference.py's plain four-parameter fit, computed
independently of Titrelle with NumPy and SciPy:

  4pl-blank        the 4PL with the blanks' mean subtracted from every response
  4pl-means        the 4PL fitted to the eight level means instead of the wells
  linear-log10     y = a + b u, u = log10(x), by numpy.linalg.lstsq
  quadratic-log10  y = a + b u + c u^2, u = log10(x), by numpy.linalg.lstsq
  5pl              y = D + (A - D) / (1 + (x / C)^B)^E by
                   scipy.optimize.least_squares (tolerances 1e-15); kept
                   for the record: the workbench's fit stops short of this
                   optimum (residual SD 0.08109 against 0.08094)

For each: the residual SD, and for every sample and control whose mean
response the curve reaches once within the standards' range, its
concentration, final concentration and the delta-method 95 % interval
(var u = (g' V g + s^2 / m) / f'(u)^2 with V = s^2 (J'J)^-1 and the
analytic gradient g, m the replicates, Student's t from scipy.stats), as the
interval comes out before any reporting rule. Writes variants.csv beside
this script; the tests read only the CSV."""
import csv
import math
import os

import numpy as np
from scipy import optimize, stats

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "examples")


def block(name):
    with open(os.path.join(EXAMPLES, name)) as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


values = [r[1:] for r in block("plate.tsv")[1:]]
layout = block("layout.tsv")
table = {r[0]: float(r[1]) for r in block("standards.tsv")}

groups, order = {}, []
for c in range(12):
    for r in range(8):
        cell = layout[r][c] if c < len(layout[r]) else ""
        if not cell:
            continue
        try:
            v = float(values[r][c])
        except ValueError:
            continue
        if cell == "B":
            key = ("blank", "blank", 1.0)
        elif cell.startswith("S"):
            key = ("standard", cell, 1.0)
        elif cell.startswith("C:"):
            key = ("control", cell[2:], 1.0)
        else:
            sid, _, dil = cell.partition("@")
            key = ("sample", sid, float(dil) if dil else 1.0)
        groups.setdefault(key, [])
        if key not in order:
            order.append(key)
        groups[key].append(v)

blank_mean = float(np.mean(groups[("blank", "blank", 1.0)]))


# Models: value f(p, x), gradient in p, derivative in x; x is the fit's own
# (transformed) X.
def l4(p, x):
    A, B, C, D = p
    return D + (A - D) / (1 + (x / C) ** B)


def l4_grad(p, x):
    A, B, C, D = p
    u = (x / C) ** B
    q = 1 / (1 + u)
    return np.array([q, -(A - D) * q * q * u * math.log(x / C), (A - D) * q * q * u * B / C, 1 - q])


def l5(p, x):
    A, B, C, D, E = p
    return D + (A - D) / (1 + (x / C) ** B) ** E


def l5_grad(p, x):
    A, B, C, D, E = p
    u = (x / C) ** B
    w = (1 + u) ** -E
    dw_du = -E * (1 + u) ** (-E - 1)
    return np.array([w, (A - D) * dw_du * u * math.log(x / C), (A - D) * dw_du * (-B * u / C), 1 - w,
                     -(A - D) * w * math.log(1 + u)])


def poly(p, u):
    return sum(c * u ** k for k, c in enumerate(p))


def poly_grad(p, u):
    return np.array([u ** k for k in range(len(p))])


def numeric_slope(f, p, u):
    h = 1e-6 * max(abs(u), 1e-3)
    return (f(p, u + h) - f(p, u - h)) / (2 * h)


def fit(kind, x, y):
    """(p, f, grad) for the variant's model on transformed x."""
    if kind in ("4pl", "5pl"):
        f, g = (l4, l4_grad) if kind == "4pl" else (l5, l5_grad)
        start = [y.max() * 1.05, -1.0, float(np.exp(np.mean(np.log(x)))), y.min() * 0.95] + ([1.0] if kind == "5pl" else [])
        if y[np.argmax(x)] > y[np.argmin(x)]:
            start[0], start[3] = y.min() * 0.95, y.max() * 1.05
            start[1] = 1.0
        res = optimize.least_squares(lambda p: f(p, x) - y, start, xtol=1e-15, ftol=1e-15, gtol=1e-15,
                                     max_nfev=200000)
        return res.x, f, g
    degree = {"linear": 1, "quadratic": 2}[kind]
    X = np.vander(x, degree + 1, increasing=True)
    p = np.linalg.lstsq(X, y, rcond=None)[0]
    return p, poly, poly_grad


def analyse(name, kind, transform, subtract, means):
    fwd, back = (lambda c: c, lambda u: u) if transform == "none" else (math.log10, lambda u: 10.0 ** u)
    shift = blank_mean if subtract else 0.0
    x, y = [], []
    for key in order:
        if key[0] == "standard":
            vals = groups[key]
            pts = [float(np.mean(vals))] if means else vals
            for v in pts:
                x.append(fwd(table[key[1]]))
                y.append(v - shift)
    x, y = np.array(x), np.array(y)
    p, f, g = fit(kind, x, y)
    n, k = len(x), len(p)
    df = n - k
    s2 = float(np.sum((f(p, x) - y) ** 2)) / df
    J = np.array([g(p, xi) for xi in x])
    V = s2 * np.linalg.inv(J.T @ J)
    t = stats.t.ppf(0.975, df)
    out = [(name, "curve", "fit", "residual_sd", math.sqrt(s2))]
    lo, hi = x.min(), x.max()
    for key in order:
        kind_, sid, dil = key
        if kind_ not in ("sample", "control"):
            continue
        resp = groups[key]
        m = len(resp)
        target = float(np.mean(resp)) - shift
        # The roots within the standards' range, on a fine grid refined by Brent.
        grid = np.linspace(lo, hi, 4001)
        vals = np.array([f(p, u) for u in grid]) - target
        roots = [optimize.brentq(lambda u: f(p, u) - target, grid[i], grid[i + 1], xtol=1e-15)
                 for i in range(len(grid) - 1) if vals[i] == 0 or vals[i] * vals[i + 1] < 0]
        if len(roots) != 1:
            continue
        u = roots[0]
        se = math.sqrt((g(p, u) @ V @ g(p, u) + s2 / m) / numeric_slope(f, p, u) ** 2)
        a, b = back(u - t * se), back(u + t * se)
        out.append((name, kind_, sid, "concentration", back(u)))
        out.append((name, kind_, sid, "final_concentration", back(u) * dil))
        out.append((name, kind_, sid, "ci_low", min(a, b) * dil))
        out.append((name, kind_, sid, "ci_high", max(a, b) * dil))
    return out


VARIANTS = [("4pl-blank", "4pl", "none", True, False), ("4pl-means", "4pl", "none", False, True),
            ("linear-log10", "linear", "log10", False, False), ("quadratic-log10", "quadratic", "log10", False, False),
            ("5pl", "5pl", "none", False, False)]
rows = []
for v in VARIANTS:
    rows += analyse(*v)
with open(os.path.join(HERE, "variants.csv"), "w", newline="") as fh:
    fh.write("# The example plate under other models and choices, by NumPy %s and SciPy %s:\n"
             % (np.__version__, __import__("scipy").__version__))
    fh.write("# written by make_variants.py beside this file; regenerate after changing examples/.\n")
    w = csv.writer(fh, lineterminator="\n")
    w.writerow(["variant", "kind", "id", "quantity", "value"])
    for r in rows:
        w.writerow([r[0], r[1], r[2], r[3], repr(float(r[4]))])
