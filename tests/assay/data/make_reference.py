#!/usr/bin/python3
"""Reference values for the example plate (examples/plate.tsv, layout.tsv,
standards.tsv), computed independently of Titrelle with SciPy: the
four-parameter logistic y = D + (A - D) / (1 + (x / C)^B) fitted to the 16
standard wells by scipy.optimize.least_squares (tolerances 1e-15), the
parameter covariance s^2 (J'J)^-1, Student's t from scipy.stats, and the
delta-method interval of each concentration and the precision profile with
the analytic gradient:
var x = (g' V g + s^2 / m) / f'(x)^2 for a mean of m replicate responses;
and the interval by inversion: the concentrations x with
|mean - f(x)| <= t sqrt(s^2 / m + g(x)' V g(x)), found by scanning log10 x
in steps of 0.001 from the estimate outwards (to a decade beyond the
standards, half a decade beyond the estimate) and Brent's method at the
first change of sign; a side that does not close is open (quantities
inv_low_open, inv_high_open), and an open lower side whose curve at x = 0
lies inside ends at 0 (the plain plate only).
The limits of blank and detection both ways: from the blanks' responses
(mean + 1.645 SD and mean + 3 SD read through the curve; quantities ending
_3sd, the plain plate only), and from concentrations: every blank well read
through the curve (0 where its response lies below the curve's bottom),
LoB = mean + 1.645 SD of those, LoD = LoB + 1.645 SD of the lowest
standard's well concentrations. conc_cv_percent: the CV of a group's wells'
concentrations (times the dilution), where every used well has one.
Writes reference.csv beside this script. Needs python3-scipy; the tests read
only the CSV."""
import csv
import math
import os

import numpy as np
from scipy import optimize, stats

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "examples")


def block(name):
    rows = []
    with open(os.path.join(EXAMPLES, name)) as f:
        for line in f:
            if line.strip():
                rows.append(line.rstrip("\n").split("\t"))
    return rows


values = block("plate.tsv")[1:]
values = [r[1:] for r in values]
layout = block("layout.tsv")
table = {r[0]: float(r[1]) for r in block("standards.tsv")}


def well(r, c):
    return "ABCDEFGH"[r] + str(c + 1)


groups = {}  # (kind, id, dilution) -> list of (well, value)
order = []
for c in range(12):
    for r in range(8):
        cell = layout[r][c] if c < len(layout[r]) else ""
        if not cell:
            continue
        try:
            v = float(values[r][c])
        except ValueError:
            v = None
        if cell == "B":
            key = ("blank", "blank", 1.0)
        elif cell.startswith("S"):
            key = ("standard", cell, 1.0)
        elif cell.startswith("C:"):
            key = ("control", cell[2:], 1.0)
        else:
            sid, _, dil = cell.partition("@")
            key = ("sample", sid, float(dil) if dil else 1.0)
        if key not in groups:
            groups[key] = []
            order.append(key)
        groups[key].append((well(r, c), v))



def f(p, x):
    A, B, C, D = p
    return D + (A - D) / (1 + (x / C) ** B)


def grad(p, x):
    A, B, C, D = p
    u = (x / C) ** B
    q = 1 / (1 + u)
    return np.array([q, -(A - D) * q * q * u * math.log(x / C), (A - D) * q * q * u * B / C, 1 - q])


def slope(p, x):
    A, B, C, D = p
    u = (x / C) ** B
    return -(A - D) * u * B / x / (1 + u) ** 2


def inverse(p, yv):
    A, B, C, D = p
    r = (A - D) / (yv - D) - 1
    if r <= 0:
        return float("nan")
    return C * r ** (1 / B)


# The X transformations by the prefix of their reference kinds: forward, inverse.
TRANSFORMS = {"": (lambda c: c, lambda u: u), "log10-": (math.log10, lambda u: 10.0 ** u)}


def analyse(prefix, weighted=False):
    """Every reference value with the curve fitted to transformed X; the
    kinds carry the prefix ("log10-sample"). Weighted: the weights 1/f^2
    from the fitted curve, refitted until the weighted sum of squares
    changes by less than a relative 1e-10; the response variance at x is
    then s_w^2 f(x)^2."""
    fwd, back = TRANSFORMS["" if weighted else prefix]
    x, y = [], []
    for key in order:
        if key[0] == "standard":
            for _, v in groups[key]:
                x.append(fwd(table[key[1]]))
                y.append(v)
    x, y = np.array(x), np.array(y)
    start = [y.max() * 1.05, -1.0, float(np.exp(np.mean(np.log(x)))), y.min() * 0.95]
    w = np.ones_like(y)
    p, previous = np.array(start), None
    while True:
        sw = np.sqrt(w)
        fit = optimize.least_squares(lambda q: sw * (f(q, x) - y), p, xtol=1e-15, ftol=1e-15, gtol=1e-15,
                                     max_nfev=100000)
        p = fit.x
        sse = float(np.sum(w * (f(p, x) - y) ** 2))
        if not weighted or (previous is not None and abs(sse - previous) <= 1e-10 * sse):
            break
        previous = sse
        fv = f(p, x)
        floor = 1e-6 * np.max(np.abs(fv))
        w = 1.0 / np.maximum(np.abs(fv), floor) ** 2
    n, k = len(x), 4
    df = n - k
    s2 = sse / df
    J = np.array([grad(p, xi) for xi in x])
    V = s2 * np.linalg.inv(J.T @ (w[:, None] * J))
    t = stats.t.ppf(0.975, df)
    ybar = float(np.sum(w * y) / np.sum(w))
    sst = float(np.sum(w * (y - ybar) ** 2))

    def var_at(fv):
        """The response variance's factor v(f) at a fitted response."""
        if not weighted:
            return 1.0
        return max(abs(fv), 1e-6 * np.max(np.abs(f(p, x)))) ** 2

    out = []
    for name, i in zip("ABCD", range(4)):
        out.append((prefix + "parameter", name, "value", p[i]))
        out.append((prefix + "parameter", name, "se", math.sqrt(V[i, i])))
    out.append((prefix + "curve", "fit", "residual_sd", math.sqrt(s2)))
    out.append((prefix + "curve", "fit", "degrees_of_freedom", df))
    out.append((prefix + "curve", "fit", "r_squared", 1 - sse / sst))
    out.append((prefix + "curve", "fit", "t_quantile", t))

    def conc_of(yv):
        u = inverse(p, yv)
        return float("nan") if math.isnan(u) else back(u)

    def se_u(u, m):
        g = grad(p, u)
        return math.sqrt((g @ V @ g + s2 * var_at(f(p, u)) / m) / slope(p, u) ** 2)

    levels_x = sorted(table[k] for k in table if k.startswith("S") and table[k] > 0)

    def excess(c, mean, m):
        """|mean - f| - t sqrt(s^2/m + g'Vg) at concentration c (>= 0)."""
        if c == 0:
            # The curve's limit at zero dose (B < 0: the bottom D) and its gradient.
            A, B, C, D = p
            fv, g = (D, np.array([0.0, 0.0, 0.0, 1.0])) if B < 0 else (A, np.array([1.0, 0.0, 0.0, 0.0]))
        else:
            u = fwd(c)
            fv, g = f(p, u), grad(p, u)
        return abs(mean - fv) - t * math.sqrt(s2 * var_at(fv) / m + g @ V @ g)

    def inversion(conc, mean, m):
        u0 = math.log10(conc)
        bottom = min(math.log10(levels_x[0]) - 1, u0 - 0.5)
        top = max(math.log10(levels_x[-1]) + 1, u0 + 0.5)
        ends = []
        for direction, limit in ((-1, bottom), (1, top)):
            h = lambda u: excess(10.0 ** u, mean, m)
            inside, end, is_open = u0, None, True
            k = 1
            while True:
                u = u0 + direction * 0.001 * k
                if direction * (u - limit) >= 0:
                    u = limit
                if h(u) > 0:
                    end, is_open = optimize.brentq(h, inside, u, xtol=1e-14, rtol=1e-14), False
                    break
                inside = u
                if u == limit:
                    end = limit
                    break
                k += 1
            ends.append((10.0 ** end, is_open))
        (low, low_open), (high, high_open) = ends
        if low_open and excess(0.0, mean, m) <= 0:
            low, low_open = 0.0, False
        return low, low_open, high, high_open

    for key in order:
        kind, sid, dil = key
        resp = [v for _, v in groups[key] if v is not None]
        m = len(resp)
        mean = sum(resp) / m
        sd = float(np.std(resp, ddof=1)) if m > 1 else float("nan")
        if kind == "blank":
            out.append((prefix + "blank", sid, "mean_response", mean))
            out.append((prefix + "blank", sid, "sd_response", sd))
            if not prefix:
                out.append((prefix + "blank", sid, "lob_concentration_3sd", conc_of(mean + 1.645 * sd)))
                out.append((prefix + "blank", sid, "lod_concentration_3sd", conc_of(mean + 3 * sd)))
            bottom = f(p, fwd(levels_x[0]))  # the curve rises: its zero end is below the lowest standard
            blank_conc = [0.0 if (math.isnan(conc_of(v)) and v < bottom) else conc_of(v) for v in resp]
            lob = float(np.mean(blank_conc) + 1.645 * np.std(blank_conc, ddof=1))
            low_key = [k for k in order if k[0] == "standard" and table[k[1]] == levels_x[0]][0]
            low_conc = [conc_of(v) for _, v in groups[low_key] if v is not None]
            out.append((prefix + "blank", sid, "lob_concentration", lob))
            out.append((prefix + "blank", sid, "lod_concentration", lob + 1.645 * float(np.std(low_conc, ddof=1))))
            continue
        conc = conc_of(mean)
        well_conc = [conc_of(v) * dil for v in resp]
        if m > 1 and not any(math.isnan(c) for c in well_conc):
            out.append((prefix + kind, sid, "conc_cv_percent",
                        100 * float(np.std(well_conc, ddof=1)) / abs(float(np.mean(well_conc)))))
        out.append((prefix + kind, sid, "mean_response", mean))
        out.append((prefix + kind, sid, "sd_response", sd))
        out.append((prefix + kind, sid, "concentration", conc))
        if kind == "standard":
            out.append((prefix + kind, sid, "recovery_percent", 100 * conc / table[sid]))
            continue
        if math.isnan(conc):
            continue
        u = fwd(conc)
        se = se_u(u, m)
        out.append((prefix + kind, sid, "final_concentration", conc * dil))
        out.append((prefix + kind, sid, "ci_low", back(u - t * se) * dil))
        out.append((prefix + kind, sid, "ci_high", back(u + t * se) * dil))
        if kind == "control":
            out.append((prefix + kind, sid, "recovery_percent", 100 * conc / table["C:" + sid]))
        # The inversion interval of the plain plate (on log10 X the curve
        # below X = 0 is the flat zero-dose limit of the model).
        if conc > 0 and prefix in ("", "weighted-"):
            low, low_open, high, high_open = inversion(conc, mean, m)
            out.append((prefix + kind, sid, "inv_low", low * dil))
            out.append((prefix + kind, sid, "inv_high", high * dil))
            out.append((prefix + kind, sid, "inv_low_open", 1.0 if low_open else 0.0))
            out.append((prefix + kind, sid, "inv_high_open", 1.0 if high_open else 0.0))

    # Precision profile: the CV % of a concentration read from the mean of
    # two replicates (as the standards have), and where it crosses 20 %
    # between the lowest and highest standard, by Brent's method.
    levels = sorted(table[k] for k in table if k.startswith("S"))

    def cv(c):
        u = fwd(c)
        h = 1e-6 * abs(u)
        return 100 * se_u(u, 2) * abs(back(u + h) - back(u - h)) / (2 * h) / c

    lo_x, hi_x = levels[0], levels[-1]
    grid = np.exp(np.linspace(math.log(lo_x), math.log(hi_x), 2000))
    inside = [c for c in grid if cv(c) <= 20]
    low = optimize.brentq(lambda c: cv(c) - 20, lo_x, inside[0]) if cv(lo_x) > 20 else lo_x
    high = optimize.brentq(lambda c: cv(c) - 20, inside[-1], hi_x) if cv(hi_x) > 20 else hi_x
    out.append((prefix + "range", "profile", "profile_low", low))
    out.append((prefix + "range", "profile", "profile_high", high))
    return out


out = analyse("") + analyse("log10-") + analyse("weighted-", weighted=True)

with open(os.path.join(HERE, "reference.csv"), "w", newline="") as fh:
    fh.write("# The example plate by SciPy %s (scipy.optimize.least_squares, scipy.stats.t):\n" % __import__("scipy").__version__)
    fh.write("# written by make_reference.py beside this file; regenerate after changing examples/.\n")
    fh.write("# Kinds starting log10- are the same plate with the X transformation log10,\n")
    fh.write("# kinds starting weighted- the plain plate weighted by 1/y2 (from the fitted curve).\n")
    w = csv.writer(fh, lineterminator="\n")
    w.writerow(["kind", "id", "quantity", "value"])
    for row in out:
        w.writerow([row[0], row[1], row[2], repr(float(row[3]))])
