#!/usr/bin/env python3
"""Writes boxes.dat, the shipped room templates, from the table below.

Python 3 standard library only. Wet bulbs are computed at 101.325 kPa from the
dry bulb and relative humidity given (the template reader takes only the dry bulb
of "RoomAir"; the zones keep both).
"""
import math
import os

P = 101.325


def pws(t):
    """Saturation pressure (kPa) over water (t >= 0) or ice (t < 0), Magnus form."""
    if t >= 0:
        return 0.61094 * math.exp(17.625 * t / (t + 243.04))
    return 0.61115 * math.exp(22.452 * t / (t + 272.55))


def w_of(p_v):
    return 0.621945 * p_v / (P - p_v)


def wet_bulb(t, rh):
    w = w_of(rh / 100.0 * pws(t))
    lo, hi = t - 40.0, t
    for _ in range(80):
        tw = (lo + hi) / 2
        ws = w_of(pws(tw))
        if tw >= 0:
            wc = ((2501 - 2.326 * tw) * ws - 1.006 * (t - tw)) / (2501 + 1.86 * t - 4.186 * tw)
        else:
            wc = ((2830 - 0.24 * tw) * ws - 1.006 * (t - tw)) / (2830 + 1.86 * t - 2.1 * tw)
        if wc > w:
            hi = tw
        else:
            lo = tw
    return (lo + hi) / 2


def air(t, rh):
    return "%0.2f/%0.2f" % (t, wet_bulb(t, rh))


ZONES = {  # name: (dry bulb, relative humidity %)
    "Ambient": "32.00/21.00",  # the program's default outside air
    "Corridor": (25, 50),
    "RoofSpace": (35, 30),
    "Ground": (15, 70),
    "Dock": (10, 75),
    "Shop": (24, 50),
}


def wall(caption, comp, area, zone, sun=(0, 0, 1), kind="Wall"):
    return (kind, caption, comp, area, zone, sun, None)


def door(caption, comp, h, w, zone, leak, kind="Door"):
    """leak = (curtain, passages/day, seconds per passage, minutes standing open)."""
    curtain, n, secs, mins = leak
    return (kind, caption, comp, "0", zone, (0, 0, 1), (0, 0.0, h, w, curtain, 3, n, secs, mins))


ROOMS = [
    ("Chiller", (2, 85), {"length": 8, "width": 6, "height": 3.5}, [
        wall("North wall", "Polyurethane Panel (100mm)", "length*height", "Ambient"),
        wall("South wall", "Polyurethane Panel (100mm)", "length*height", "Corridor"),
        wall("East wall", "Polyurethane Panel (100mm)", "width*height", "Corridor"),
        wall("West wall", "Polyurethane Panel (100mm)", "width*height", "Ambient", sun=(1, 1, 1)),
        wall("Floor", "Cold Room Slab (150mm)", "length*width", "Ground", kind="Floor"),
        wall("Ceiling", "Polyurethane Roof Panel (100mm)", "length*width", "RoofSpace", kind="Roof"),
        door("Door", "Cold Room Door (PUR 80mm)", "2.4", "1.2", "Corridor", (1, 60, 15, 10)),
    ]),
    ("Freezer", (-20, 90), {"length": 10, "width": 8, "height": 5}, [
        wall("North wall", "Polyurethane Panel (150mm)", "length*height", "Ambient"),
        wall("South wall", "Polyurethane Panel (150mm)", "length*height", "Dock"),
        wall("East wall", "Polyurethane Panel (150mm)", "width*height", "Corridor"),
        wall("West wall", "Polyurethane Panel (150mm)", "width*height", "Ambient", sun=(1, 1, 1)),
        wall("Floor", "Freezer Slab (150mm), 150mm XPS", "length*width", "Ground", kind="Floor"),
        wall("Ceiling", "Polyurethane Roof Panel (150mm)", "length*width", "RoofSpace", kind="Roof"),
        door("Dock door", "Freezer Door (PUR 150mm)", "3", "2.5", "Dock", (1, 100, 20, 15)),
    ]),
    ("Blast Freezer", (-35, 90), {"length": 6, "width": 4, "height": 4}, [
        wall("North wall", "Polyurethane Panel (200mm)", "length*height", "Corridor"),
        wall("South wall", "Polyurethane Panel (200mm)", "length*height", "Corridor"),
        wall("East wall", "Polyurethane Panel (200mm)", "width*height", "Corridor"),
        wall("West wall", "Polyurethane Panel (200mm)", "width*height", "Corridor"),
        wall("Floor", "Freezer Slab (150mm), 200mm XPS", "length*width", "Ground", kind="Floor"),
        wall("Ceiling", "Polyurethane Roof Panel (200mm)", "length*width", "RoofSpace", kind="Roof"),
        door("Door", "Freezer Door (PUR 150mm)", "2.4", "1.5", "Corridor", (0, 8, 60, 0)),
    ]),
    ("Walk-in Cooler with Glass Door", (3, 85), {"length": 3, "width": 2.4, "height": 2.4}, [
        wall("Back wall", "Polyurethane Panel (80mm)", "length*height", "Shop"),
        wall("Front wall", "Polyurethane Panel (80mm)", "length*height", "Shop"),
        wall("Side wall 1", "Polyurethane Panel (80mm)", "width*height", "Shop"),
        wall("Side wall 2", "Polyurethane Panel (80mm)", "width*height", "Shop"),
        wall("Floor", "Polyurethane Panel (80mm)", "length*width", "Ground", kind="Floor"),
        wall("Ceiling", "Polyurethane Roof Panel (100mm)", "length*width", "Shop", kind="Roof"),
        door("Service door", "Cold Room Door (PUR 80mm)", "2", "0.9", "Shop", (0, 30, 10, 0)),
        door("Glass door", "Double Glazing (4-12-4)", "1.9", "0.76", "Shop", (0, 150, 6, 0)),
    ]),
    ("Fruit Store", (1, 90), {"length": 12, "width": 10, "height": 6}, [
        wall("North wall", "Polyurethane Panel (120mm)", "length*height", "Ambient"),
        wall("South wall", "Polyurethane Panel (120mm)", "length*height", "Ambient", sun=(1, 0, 2)),
        wall("East wall", "Polyurethane Panel (120mm)", "width*height", "Dock"),
        wall("West wall", "Polyurethane Panel (120mm)", "width*height", "Ambient", sun=(1, 1, 2)),
        wall("Floor", "Cold Room Slab (150mm)", "length*width", "Ground", kind="Floor"),
        wall("Roof", "Polyurethane Roof Panel (150mm)", "length*width", "Ambient", sun=(1, 2, 2), kind="Roof"),
        door("Door", "Cold Room Door (PUR 80mm)", "3", "2.5", "Dock", (1, 40, 30, 30)),
    ]),
    ("Dairy Store", (4, 85), {"length": 8, "width": 6, "height": 4}, [
        wall("North wall", "Polyurethane Panel (100mm), Stainless Lined", "length*height", "Corridor"),
        wall("South wall", "Polyurethane Panel (100mm), Stainless Lined", "length*height", "Corridor"),
        wall("East wall", "Polyurethane Panel (100mm), Stainless Lined", "width*height", "Corridor"),
        wall("West wall", "Polyurethane Panel (100mm), Stainless Lined", "width*height", "Ambient"),
        wall("Floor", "Tiled Floor on Screed, 100mm XPS", "length*width", "Ground", kind="Floor"),
        wall("Ceiling", "Polyurethane Roof Panel (100mm)", "length*width", "RoofSpace", kind="Roof"),
        door("Door", "Cold Room Door (PUR 100mm), Stainless", "2.4", "1.5", "Corridor", (1, 80, 15, 10)),
    ]),
    ("Loading Dock", (10, 75), {"length": 20, "width": 8, "height": 6}, [
        wall("Front wall", "Polystyrene Panel (100mm)", "length*height", "Ambient", sun=(1, 1, 1)),
        wall("Back wall", "Polystyrene Panel (100mm)", "length*height", "Corridor"),
        wall("End wall 1", "Polystyrene Panel (100mm)", "width*height", "Ambient"),
        wall("End wall 2", "Polystyrene Panel (100mm)", "width*height", "Ambient"),
        wall("Floor", "Cold Room Slab (150mm), 50mm XPS", "length*width", "Ground", kind="Floor"),
        wall("Roof", "Polystyrene Roof Panel (150mm)", "length*width", "Ambient", sun=(1, 2, 2), kind="Roof"),
        door("Dock door 1", "Cold Room Door (PUR 80mm)", "3", "2.8", "Ambient", (1, 0, 0, 90)),
        door("Dock door 2", "Cold Room Door (PUR 80mm)", "3", "2.8", "Ambient", (1, 0, 0, 90)),
        door("Personnel door", "Cold Room Door (PUR 80mm)", "2.1", "1", "Corridor", (0, 60, 8, 0)),
        door("Office window", "Double Glazing (4-12-4)", "1", "1.2", "Corridor", (0, 0, 0, 0), kind="Window"),
    ]),
]

HEADER = """; boxes.dat - room templates (box designs) offered for a new project.
; One section per template: RoomAir (dry bulb/wet bulb, the reader takes the dry
; bulb and the room humidity of the calculation settings), NStructs, then per
; structure i the keys Struct<i> (kind, "caption", "composite", area formula,
; "outside zone"), Sun<i> (sunlit, orientation, surface) and, for doors and
; windows, Leak<i> (leak type, air changes, height, width, strip curtain, usage,
; passages a day, seconds a passage, minutes standing open a day); then one key
; per outside zone (dry bulb/wet bulb) and one per dimension (m).
; Every composite named here is a section of composition.dat. Door sizes,
; traffic and zone temperatures are typical design figures for such rooms; set
; them to the site's own before sizing plant. Ground at 15 C is a conservative
; figure for the soil under a slab; Ambient 32/21 is the program's default.
; Written by tools/make_boxes.py. No third-party data.
"""


def fmt_num(v):
    t = repr(float(v))
    return t[:-2] if t.endswith(".0") else t


def main():
    out = HEADER.rstrip("\n").split("\n") + [""]
    for name, (t, rh), dims, structs in ROOMS:
        out.append("[%s]" % name)
        out.append("RoomAir=" + air(t, rh))
        out.append("NStructs=%d" % len(structs))
        zones = []
        for i, (kind, cap, comp, area, zone, sun, leak) in enumerate(structs, 1):
            out.append('Struct%d=%s, "%s", "%s", %s, "%s"' % (i, kind, cap, comp, area, zone))
            out.append("Sun%d=%d, %d, %d, " % ((i,) + sun))
            if leak:
                out.append("Leak%d=%d, %0.2f, %s, %s, %d, %d, %d, %d, %d" % ((i,) + leak))
            if zone not in zones:
                zones.append(zone)
        # the box keeps zones and dimensions in sorted lists, so a saved template lists them sorted
        for z in sorted(zones, key=str.lower):
            zone_air = ZONES[z]
            out.append("%s=%s" % (z, zone_air if isinstance(zone_air, str) else air(*zone_air)))
        for d, v in sorted(dims.items()):
            out.append("%s=%s" % (d, fmt_num(v)))
        out.append("")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "boxes.dat")
    with open(path, "w", encoding="latin-1", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")


if __name__ == "__main__":
    main()
