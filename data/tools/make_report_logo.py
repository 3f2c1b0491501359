#!/usr/bin/env python3
"""Draws ReportLogo.gif, the logo printed at the top of the first report page
when the user has none of his own: a frosty blue disc with a white six-armed
snowflake beside a cold-room outline, on white.

Python 3 standard library only; the drawing is exact integer arithmetic, so the
same bytes come out on every machine.

  make_report_logo.py [DATA_DIR]       writes DATA_DIR/ReportLogo.gif (default: the data folder)
  make_report_logo.py --check [DATA]   writes nothing, exits with 1 when the shipped file differs
"""
import math
import os
import sys

WIDTH, HEIGHT = 320, 160

# index: colour
PALETTE = [
    (255, 255, 255),  # 0 white background
    (16, 62, 122),    # 1 deep blue
    (34, 102, 170),   # 2 blue
    (70, 150, 210),   # 3 light blue
    (150, 200, 235),  # 4 ice
    (60, 60, 60),     # 5 dark grey outline
    (200, 220, 235),  # 6 pale frost
    (0, 0, 0),        # 7 black (unused, pads the palette)
]


def blank():
    return [[0] * WIDTH for _ in range(HEIGHT)]


def disc(img, cx, cy, r):
    """A disc shaded from deep blue in its centre to light blue at its rim."""
    for y in range(max(0, cy - r), min(HEIGHT, cy + r + 1)):
        for x in range(max(0, cx - r), min(WIDTH, cx + r + 1)):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= r * r:
                ring = d2 * 3 // (r * r)  # 0, 1, 2 from the centre outwards
                img[y][x] = (1, 2, 3, 3)[ring]


def thick_line(img, x0, y0, x1, y1, half, colour):
    """A line of width 2*half+1, drawn as a run of small squares."""
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i // steps
        y = y0 + (y1 - y0) * i // steps
        for yy in range(y - half, y + half + 1):
            for xx in range(x - half, x + half + 1):
                if 0 <= xx < WIDTH and 0 <= yy < HEIGHT:
                    img[yy][xx] = colour


def snowflake(img, cx, cy, r):
    for k in range(6):
        a = math.radians(90 + 60 * k)
        ex, ey = cx + round(r * math.cos(a)), cy - round(r * math.sin(a))
        thick_line(img, cx, cy, ex, ey, 2, 0)
        # two branches on each arm, at 60 % of its length
        bx, by = cx + round(0.6 * r * math.cos(a)), cy - round(0.6 * r * math.sin(a))
        for side in (-1, 1):
            b = a + side * math.radians(45)
            thick_line(img, bx, by, bx + round(0.3 * r * math.cos(b)), by - round(0.3 * r * math.sin(b)), 1, 0)


def cold_room(img, x0, y0, w, h):
    """A cold room seen from the front: a box with a door, frost lines on its wall."""
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            img[y][x] = 6
    thick_line(img, x0, y0, x0 + w, y0, 2, 5)
    thick_line(img, x0, y0 + h, x0 + w, y0 + h, 2, 5)
    thick_line(img, x0, y0, x0, y0 + h, 2, 5)
    thick_line(img, x0 + w, y0, x0 + w, y0 + h, 2, 5)
    dx, dw = x0 + w // 2 - 18, 36
    for y in range(y0 + h // 3, y0 + h):
        for x in range(dx, dx + dw):
            img[y][x] = 2
    thick_line(img, dx + dw - 8, y0 + h * 2 // 3, dx + dw - 8, y0 + h * 2 // 3 + 10, 1, 0)
    for i in range(3):
        y = y0 + 12 + 10 * i
        thick_line(img, x0 + 10, y, x0 + w - 10, y, 0, 4)


def lzw(pixels, min_code_size):
    """GIF's variable-length LZW, as the format describes it."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bits, nbits = bytearray(), 0, 0
    size = min_code_size + 1

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    emit(clear)
    word = ()
    for p in pixels:
        w = word + (p,)
        if w in table:
            word = w
            continue
        emit(table[word])
        if next_code < 4096:
            table[w] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code, size = end + 1, min_code_size + 1
        word = (p,)
    if word:
        emit(table[word])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif_bytes(img):
    head = b"GIF89a" + WIDTH.to_bytes(2, "little") + HEIGHT.to_bytes(2, "little")
    head += bytes([0xF2, 0, 0])  # global colour table of 8 entries
    head += b"".join(bytes(c) for c in PALETTE)
    head += b"," + bytes(4) + WIDTH.to_bytes(2, "little") + HEIGHT.to_bytes(2, "little") + b"\0"
    data = lzw([p for row in img for p in row], 3)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    return head + bytes([3]) + blocks + b"\0;"


def draw():
    img = blank()
    disc(img, 80, 80, 72)
    snowflake(img, 80, 80, 56)
    cold_room(img, 180, 40, 120, 96)
    return gif_bytes(img)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    folder = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    path = os.path.join(folder, "ReportLogo.gif")
    data = draw()
    if check:
        with open(path, "rb") as f:
            same = f.read() == data
        print("ReportLogo.gif " + ("matches" if same else "differs from") + " the generator")
        return 0 if same else 1
    with open(path, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
