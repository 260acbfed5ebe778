#!/usr/bin/python3
"""Reference fits for the weighted and fixed-parameter curve fits.

A 4PL standard curve with noise proportional to the response (5 % + 0.005),
fitted by SciPy's least_squares with the weights 1/v(f) recomputed from the
fitted curve until the weighted sum of squares settles (relative 1e-10).
Prints the points and, for every case, the parameters, their standard errors
s_w sqrt(diag((J'WJ)^-1)) and s_w^2, as C++ initialisers for weights_test.cpp.
"""
import numpy as np
from scipy.optimize import least_squares

rng = np.random.default_rng(20261213)
conc = 1000.0 / 2.5 ** np.arange(8)
true = dict(A=0.05, B=1.1, C=120.0, D=2.6)


def f4(x, A, B, C, D):
    return (A - D) / (1.0 + (x / C) ** B) + D


x = np.repeat(conc, 2)
mu = f4(x, **true)
y = np.round(mu + rng.normal(size=x.size) * (0.05 * mu + 0.005), 4)


def fit(kind, theta=0.0, fixed=None):
    names = ["A", "B", "C", "D"]
    fixed = fixed or {}
    free = [n for n in names if n not in fixed]
    start = dict(A=0.05, B=1.0, C=100.0, D=2.5)

    def full(p):
        d = dict(fixed)
        d.update(zip(free, p))
        return d

    p = np.array([start[n] for n in free])
    prev = None
    for _ in range(200):
        fv = f4(x, **full(p))
        if kind in ("1/y", "1/y2", "power"):
            power = {"1/y": 1.0, "1/y2": 2.0, "power": 2.0 * theta}[kind]
            floor = 1e-6 * np.max(np.abs(fv))
            w = 1.0 / np.maximum(np.abs(fv), floor) ** power
        elif kind == "1/x":
            w = 1.0 / x
        elif kind == "1/x2":
            w = 1.0 / x ** 2
        else:
            w = np.ones_like(x)
        sw = np.sqrt(w)
        r = least_squares(lambda q: sw * (y - f4(x, **full(q))), p, xtol=1e-15, ftol=1e-15, gtol=1e-15,
                          method="lm", max_nfev=100000)
        p = r.x
        s = np.sum(w * (y - f4(x, **full(p))) ** 2)
        if prev is not None and abs(s - prev) <= 1e-10 * s:
            break
        prev = s
    dof = x.size - len(free)
    s2 = s / dof
    J = r.jac / sw[:, None]
    cov = s2 * np.linalg.inv(J.T @ (w[:, None] * J))
    se = dict(zip(free, np.sqrt(np.diag(cov))))
    return full(p), se, s2


print("points:")
print(", ".join("{%.10g, %.4f}" % (a, b) for a, b in zip(x, y)))
cases = [("1/y", 0.0, None), ("1/y2", 0.0, None), ("power", 0.7, None), ("1/x", 0.0, None),
         ("1/x2", 0.0, None), ("1/y2", 0.0, {"A": 0.03}), ("none", 0.0, {"A": 0.03})]
for kind, theta, fixed in cases:
    p, se, s2 = fit(kind, theta, fixed)
    vals = ", ".join("%.12g" % p[n] for n in "ABCD")
    ses = ", ".join("%.10g" % se.get(n, 0.0) for n in "ABCD")
    print('{"%s", %g, %s, {%s}, {%s}, %.10g},' % (kind, theta, "true" if fixed else "false", vals, ses, s2))
