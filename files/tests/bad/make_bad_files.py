#!/usr/bin/env python3
"""Writes the crafted bad project files of the tests from the example project
examples/chiller-fruit.kvd (run from the source root after the examples
change): each file damages one thing a reader must survive."""
import pathlib
import struct

here = pathlib.Path(__file__).parent
good = (here.parents[2] / "examples" / "chiller-fruit.kvd").read_bytes()

def short(text):
    return bytes([6, len(text)]) + text.encode()

sig = short("Kelvista 3.30 data file...")
ext_one = bytes([5]) + bytes(7) + bytes([0x80, 0xFF, 0x3F])
ext_inf = bytes([5]) + bytes(7) + bytes([0x80, 0xFF, 0x7F])

def replace_once(data, old, new):
    assert data.count(old) >= 1, old
    return data.replace(old, new, 1)

files = {
    "empty.kvd": b"",
    "signature-only.kvd": sig,
    "wrong-signature.kvd": short("Kelvista 9.99 data file...") + good[len(sig):],
    "long-string-beyond-end.kvd": sig + bytes([12]) + struct.pack("<i", 0x7FFFFFFF) + b"abc",
    "negative-string-length.kvd": sig + bytes([12]) + struct.pack("<i", -5) + b"abc",
    "wide-string-beyond-end.kvd": sig + bytes([18]) + struct.pack("<i", 0x40000000) + b"a\0",
    "truncated-half.kvd": good[: len(good) // 2],
    "truncated-in-product.kvd": good[: good.index(b"\x05Fruit") + 100],
    # The barometric pressure (the first extended float) made infinite.
    "infinite-pressure.kvd": good[: good.index(bytes([5]))] + ext_inf + good[good.index(bytes([5])) + 11 :],
    # A dimension value that is not a number at all: a string tag instead.
    "dimension-not-a-number.kvd": replace_once(good, short("height") + bytes([5]), short("height") + bytes([6, 1]) + b"x" + bytes([6, 0])),
    # An orientation beyond a byte (300).
    "orientation-out-of-range.kvd": replace_once(good, short("Ambient") + bytes([8, 2, 1, 2, 1]), short("Ambient") + bytes([8, 3, 0x2C, 0x01, 2, 1])),
    # A list that never ends: the end-of-list tag removed from the last list.
    "list-without-end.kvd": good[: good.rindex(bytes([0]))],
    # An air text that is not a number.
    "room-air-not-a-number.kvd": replace_once(good, short("2.00/1.38"), short("warm/wet!")),
}

for name, data in files.items():
    (here / name).write_bytes(data)

(here / "not-xml.kvx").write_text("this is not XML <datafile")
(here / "other-kind.kvx").write_text('<?xml version="1.0"?>\n<project program="Kelvista"><room/></project>\n')
(here / "other-program.kvx").write_text('<?xml version="1.0"?>\n<datafile program="Frostbyte"><room/></datafile>\n')
(here / "huge-counts.kvx").write_text(
    '<datafile program="Kelvista"><struct count="2000000000"><item><wall type="door"/></item></struct>'
    '<prod count="2000000000"><item group="Fruit"/></prod></datafile>')
(here / "entities.kvx").write_text(
    '<?xml version="1.0"?>\n<!DOCTYPE datafile [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>\n'
    '<datafile program="Kelvista"><room name="&b;"/></datafile>\n')
