#!/usr/bin/env python3
"""Saves what an X window shows on the screen as a PNG, through libX11 alone (no third-party
modules): the pixels a player sees, not the game's own idea of its last frame.

  grab_window.py WINDOW_ID WIDTH HEIGHT OUT.png
"""
import ctypes
import struct
import sys
import zlib


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def grab(window, width, height):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("no X display")
    all_planes, z_pixmap = 0xFFFFFFFF, 2
    image = x11.XGetImage(display, window, 0, 0, width, height, all_planes, z_pixmap)
    if not image:
        raise SystemExit("XGetImage failed (is the window shown?)")
    im = image.contents
    if im.bits_per_pixel != 32 or im.red_mask != 0xFF0000 or im.blue_mask != 0xFF:
        raise SystemExit("only 32-bit BGRX screens are read")
    raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    rows = bytearray()
    for y in range(im.height):
        line = raw[y * im.bytes_per_line:y * im.bytes_per_line + im.width * 4]
        rgb = bytearray(im.width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows += b"\0" + rgb
    return im.width, im.height, bytes(rows)


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    w, h, pixels = grab(int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]))
    write_png(sys.argv[4], w, h, pixels)
