#!/usr/bin/env python3
"""Recompute the composites of composition.dat from their layers in materials.dat.

Each composite section lists its layers, outside first, as "Line<n>=<material>, <mm>".
For every layer R = L/1000/k when k != 0, otherwise the R the material is given by.
The totals are written exactly as the composite designer writes them:
  Uo = 1/sum(R) to 5 significant digits (no film resistances are added; films are
       layers of their own), Cw = sum(L*ro*cp/3600) Wh/m2K to 0.1,
  e  = inside resistance to the centre of heat capacity / total, to 0.1,
  Lo = sum(L) mm to 0.1, Count = number of layers.
Comment lines before the first section are kept.

Usage: composites.py [--check] [DATA_DIR]
  without --check: rewrite composition.dat in place;
  with --check: exit 1 if any stored value differs from the recomputed one.
Python 3 standard library only.
"""
import os
import sys


def read_ini(path):
    """Return (header lines, [(section, [(key, value)])]) of a simple INI file."""
    header, sections = [], []
    with open(path, encoding="latin-1", newline="") as f:
        for raw in f.read().splitlines():
            line = raw.strip()
            if not sections:
                if line.startswith("[") and line.endswith("]"):
                    sections.append((line[1:-1].strip(), []))
                else:
                    header.append(raw)
                continue
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                sections.append((line[1:-1].strip(), []))
            elif "=" in line:
                k, v = line.split("=", 1)
                sections[-1][1].append((k.strip(), v.strip()))
    return header, sections


def fnum(text):
    try:
        return float(text)
    except ValueError:
        return 0.0


def load_materials(path):
    _, sections = read_ini(path)
    mats = {}
    for name, keys in sections:
        d = {k.lower(): fnum(v) for k, v in keys}
        mats[name.lower()] = {x: d.get(x.lower(), 0.0) for x in ("L", "k", "ro", "cp", "R")}
    return mats


def layer_resistance(mat, L):
    if mat["k"] != 0:
        return L * 0.001 / mat["k"]
    return mat["R"]


def compute(layers, mats):
    """layers: [(material name, L mm)] outside first. Returns dict of results."""
    rows = []
    for name, L in layers:
        m = mats.get(name.lower())
        if m is None:
            raise KeyError("material not in materials.dat: " + name)
        rows.append((L, layer_resistance(m, L), m["ro"], m["cp"]))
    rt = sum(r[1] for r in rows)
    cw = sum(L * ro * cp / 3600.0 for L, _, ro, cp in rows)
    lo = sum(r[0] for r in rows)
    # centre of heat capacity, measured from the inside face
    b = 0.0
    if cw != 0:
        x, moment = 0.0, 0.0
        for L, _, ro, cp in rows:
            moment += (x + L / 2.0) * (ro * cp * L / 3600.0)
            x += L
        b = lo - moment / cw
    ri, h = 0.0, 0.0
    for L, R, _, _ in reversed(rows):
        h += L
        if b > h:
            ri += R
        elif h - L <= b <= h:
            ri += R * (b - (h - L)) / L if L != 0 else R / 2.0
    uo = 1.0 / rt if rt != 0 else 0.0
    e = ri / rt if rt != 0 else 0.0
    return {"Uo": uo, "Cw": cw, "e": e, "Lo": lo, "Rt": rt}


def shortest(v):
    """Shortest text of a float, no trailing zeros, '.' decimal separator."""
    text = repr(float(v))
    if text.endswith(".0"):
        text = text[:-2]
    return text


def sig5(v):
    return float("%.5g" % v) if v != 0 else 0.0


def format_results(res, count):
    return [
        ("Uo", shortest(sig5(res["Uo"]))),
        ("Cw", shortest(round(res["Cw"], 1))),
        ("e", shortest(round(res["e"], 1))),
        ("Lo", shortest(round(res["Lo"], 1))),
        ("Count", str(count)),
    ]


def parse_layers(keys):
    d = {k.lower(): v for k, v in keys}
    count = int(fnum(d.get("count", "0")))
    layers = []
    for i in range(1, count + 1):
        line = d.get("line%d" % i, "")
        name, _, thick = line.rpartition(",")
        layers.append((name.strip(), fnum(thick.strip())))
    return layers


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if not a.startswith("--")]
    data = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    mats = load_materials(os.path.join(data, "materials.dat"))
    comp_path = os.path.join(data, "composition.dat")
    header, sections = read_ini(comp_path)
    out, bad = list(header), 0
    for name, keys in sections:
        layers = parse_layers(keys)
        res = compute(layers, mats)
        new = format_results(res, len(layers))
        old = {k.lower(): v for k, v in keys}
        for k, v in new:
            if old.get(k.lower()) != v:
                bad += 1
                if check:
                    print("%s: %s is %s, expected %s" % (name, k, old.get(k.lower()), v))
        out.append("[%s]" % name)
        out += ["%s=%s" % kv for kv in new]
        out += ["Line%d=%s, %.1f" % (i + 1, n, L) for i, (n, L) in enumerate(layers)]
        out.append("")
    if check:
        return 1 if bad else 0
    with open(comp_path, "w", encoding="latin-1", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
