#!/usr/bin/env python3
"""Compares a window's icon, as X keeps it, with one picture of an .ico file.

    xprop -id WINDOW -notype 32c _NET_WM_ICON | compare-window-icon.py ICON.ico SIZE

The property holds one or more pictures: width, height, then width x height
ARGB words. The one of SIZE x SIZE must show the .ico's SIZE px picture: the
same transparency and, where opaque, colours within a small tolerance.
Exit code 0 when it does; the differences are printed either way.
"""
import re
import struct
import sys


def ico_picture(path, size):
    """The SIZE px picture of an .ico (32-bit bitmap entry) as ARGB words, rows from the top."""
    data = open(path, "rb").read()
    count = struct.unpack("<H", data[4:6])[0]
    for i in range(count):
        width, height, _, _, _, bits, _, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        if width != size or height != size:
            continue
        if bits != 32 or data[offset:offset + 4] != b"(\0\0\0":
            sys.exit(f"{path}: the {size} px picture is no 32-bit bitmap")
        pixels = data[offset + 40:offset + 40 + 4 * size * size]
        rows = [pixels[4 * size * y:4 * size * (y + 1)] for y in range(size)][::-1]  # stored bottom-up
        return [b | g << 8 | r << 16 | a << 24 for row in rows for b, g, r, a in struct.iter_unpack("<BBBB", row)]
    sys.exit(f"{path}: no {size} px picture")


def window_pictures(text):
    values = [int(v) for v in re.findall(r"\d+", text.split("=", 1)[-1])]
    pictures, at = {}, 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        pictures[(width, height)] = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
    return pictures


def channels(word):
    return word >> 24 & 255, word >> 16 & 255, word >> 8 & 255, word & 255


def main():
    icon_path, size = sys.argv[1], int(sys.argv[2])
    pictures = window_pictures(sys.stdin.read())
    print("window icon sizes:", ", ".join(f"{w}x{h}" for w, h in pictures) or "none")
    shown = pictures.get((size, size))
    if shown is None or len(shown) != size * size:
        print(f"no complete {size} x {size} picture in the window's icon")
        return 1
    drawn = ico_picture(icon_path, size)
    alpha_off = colour_off = 0
    for seen, wanted in zip(shown, drawn):
        (sa, sr, sg, sb), (wa, wr, wg, wb) = channels(seen), channels(wanted)
        alpha_off = max(alpha_off, abs(sa - wa))
        if wa == 255:
            colour_off = max(colour_off, abs(sr - wr), abs(sg - wg), abs(sb - wb))
    print(f"largest difference to {icon_path}'s {size} px picture: alpha {alpha_off}, colour {colour_off}")
    return 0 if alpha_off <= 2 and colour_off <= 2 else 1


sys.exit(main())
