#!/usr/bin/env python3
"""Checks a screenshot without third-party modules: size, that it is not one flat colour, and
optionally the colour family at given points. Exit 0 when every check holds.

  check_png.py FILE [--size WxH] [--min-colours N] [--expect X,Y,NAME ...]
                    [--some X0,Y0,X1,Y1,NAME,COUNT ...]
NAME is one of the families in FAMILIES; X and Y are fractions of the width and height from
the top-left corner. --some wants at least COUNT pixels of the family inside the box.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, chunks = 8, {}
    idat = b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            chunks["IHDR"] = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = chunks["IHDR"]
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB/RGBA non-interlaced PNGs are read")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def pixel(img, x, y):
    width, height, bpp, rows = img
    o = x * bpp
    return tuple(rows[y][o:o + 3])


FAMILIES = {
    "sky": lambda r, g, b: b > 150 and b > r + 20 and g > 100,
    "dark": lambda r, g, b: max(r, g, b) < 110,
    "orange": lambda r, g, b: r > 180 and 60 < g < 190 and b < 90,
    "red": lambda r, g, b: r > 120 and g < 80 and b < 80,
    "yellow": lambda r, g, b: r > 160 and g > 130 and b < 110,
    "green": lambda r, g, b: g > 120 and r < 150 and b < 120,
    "white": lambda r, g, b: min(r, g, b) > 200,
    "overlay": lambda r, g, b: r > 200 and g > 200 and b < 140,
    # A see-through yellow over asphalt, as a destination marker draws.
    "marker": lambda r, g, b: r > 90 and g > 85 and b < 0.6 * g and abs(r - g) < 40,
}


def main(argv):
    path, args = argv[1], argv[2:]
    img = read_png(path)
    width, height = img[0], img[1]
    failures = []
    i = 0
    while i < len(args):
        if args[i] == "--size":
            w, h = map(int, args[i + 1].split("x"))
            if (w, h) != (width, height):
                failures.append(f"size is {width}x{height}, wanted {w}x{h}")
            i += 2
        elif args[i] == "--min-colours":
            want = int(args[i + 1])
            seen = set()
            for y in range(0, height, 4):
                for x in range(0, width, 4):
                    seen.add(pixel(img, x, y))
            if len(seen) < want:
                failures.append(f"only {len(seen)} colours, wanted at least {want}")
            i += 2
        elif args[i] == "--expect":
            fx, fy, name = args[i + 1].split(",")
            x, y = int(float(fx) * (width - 1)), int(float(fy) * (height - 1))
            rgb = pixel(img, x, y)
            if not FAMILIES[name](*rgb):
                failures.append(f"pixel at {fx},{fy} is {rgb}, not {name}")
            i += 2
        elif args[i] == "--some":
            x0, y0, x1, y1, name, want = args[i + 1].split(",")
            xs = range(int(float(x0) * width), int(float(x1) * width))
            ys = range(int(float(y0) * height), int(float(y1) * height))
            found = sum(1 for y in ys for x in xs if FAMILIES[name](*pixel(img, x, y)))
            if found < int(want):
                failures.append(f"{found} {name} pixels in {x0},{y0}-{x1},{y1}, wanted {want}")
            i += 2
        else:
            failures.append(f"unknown argument {args[i]}")
            i += 1
    for f in failures:
        print(f"{path}: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
