#!/usr/bin/env python3
"""Fits the effective enhancement factor of core/psy/Saturation.cpp.

f(t, p) = pv,sat / ps(t), where pv,sat is the vapour pressure of saturated air implied by the
real-gas saturated humidity ratio of data/psychro-anchors-iapws.csv (IAPWS humid-air values at
80, 90 and 101.325 kPa, -60..90 C) and ps(t) is our own saturation curve (IAPWS-IF97 over
water, Hyland-Wexler over ice). Least squares of
    f - 1 = sum a_i tau^i + pi * sum b_i tau^i,   tau = t / 100, pi = p / 100 kPa
separately over ice (t < 0: i <= 3, i <= 2) and water (t >= 0: i <= 5, i <= 4).
Prints the coefficients and the residual in Ws (ppm). Standard library only.

Run: python3 core/psy/tests/fit_enhancement.py
"""
import csv
import math
import os

N = [0.11670521452767e4, -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
     -0.32325550322333e7, 0.14915108613530e2, -0.48232657361591e4, 0.40511340542057e6,
     -0.23855557567849, 0.65017534844798e3]
C = [-5.6745359e3, 6.3925247, -9.6778430e-3, 6.2215701e-7, 2.0747825e-9, -9.4840240e-13, 4.1635019]
EPS = 0.621945


def ps(t):
    T = t + 273.15
    if t < 0:
        return math.exp(C[0] / T + C[1] + C[2] * T + C[3] * T**2 + C[4] * T**3 + C[5] * T**4
                        + C[6] * math.log(T)) / 1000
    th = T + N[8] / (T - N[9])
    a = th * th + N[0] * th + N[1]
    b = N[2] * th * th + N[3] * th + N[4]
    c = N[5] * th * th + N[6] * th + N[7]
    return (2 * c / (-b + math.sqrt(b * b - 4 * a * c)))**4 * 1000


def solve(m, v):
    n = len(v)
    m = [row[:] + [v[i]] for i, row in enumerate(m)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(m[r][col]))
        m[col], m[piv] = m[piv], m[col]
        for r in range(n):
            if r != col:
                k = m[r][col] / m[col][col]
                for j in range(col, n + 1):
                    m[r][j] -= k * m[col][j]
    return [m[i][n] / m[i][i] for i in range(n)]


def fit(points, deg_a, deg_b, name):
    def basis(t, p):
        return [(t / 100)**i for i in range(deg_a + 1)] + [(p / 100) * (t / 100)**i for i in range(deg_b + 1)]
    xs = [basis(t, p) for t, p, _, _ in points]
    ys = [y for _, _, y, _ in points]
    n = len(xs[0])
    normal = [[sum(x[i] * x[j] for x in xs) for j in range(n)] for i in range(n)]
    rhs = [sum(x[i] * y for x, y in zip(xs, ys)) for i in range(n)]
    coef = solve(normal, rhs)
    worst = 0
    for (t, p, _, ws), x in zip(points, xs):
        pv = (1 + sum(a * b for a, b in zip(coef, x))) * ps(t)
        worst = max(worst, abs(EPS * pv / (p - pv) / ws - 1) * 1e6) if t <= 80 else worst
    print(f"{name}: A = {coef[:deg_a + 1]}")
    print(f"{name}: B = {coef[deg_a + 1:]}")
    print(f"{name}: worst Ws residual to 80 C = {worst:.1f} ppm")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    points = []
    with open(os.path.join(here, "data", "psychro-anchors-iapws.csv")) as f:
        for r in csv.DictReader(f):
            p, t, ws = float(r["p_kPa"]), float(r["t_C"]), float(r["Ws"])
            pv = p * ws / (EPS + ws)
            points.append((t, p, pv / ps(t) - 1, ws))
    fit([q for q in points if q[0] < 0], 3, 2, "ice")
    fit([q for q in points if q[0] >= 0], 5, 4, "water")


if __name__ == "__main__":
    main()
