#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What an Xvfb screen shows, read from the frame buffer it keeps in a file (Xvfb -fbdir, an XWD
# image), with nothing but Python's own modules:
#   screenpng.py XWD OUT.png [X Y W H]   the screen, or a part of it, as a PNG
#   screenpng.py XWD --digest X Y W H    a digest of that part, to tell whether it changed
import hashlib
import struct
import sys
import zlib


def read_screen(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, ncolors = fields[14:17], fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32:
        raise SystemExit(f"screenpng: cannot read a {bits_per_pixel}-bit screen of format {pixmap_format}")
    # Each colour is one byte of a 32-bit pixel; which one depends on the server's byte order.
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    offsets = [s // 8 if byte_order == 0 else 3 - s // 8 for s in shifts]
    start = header_size + 12 * ncolors
    return data[start:start + bytes_per_line * height], width, height, bytes_per_line, offsets


def rows(screen, x, y, w, h):
    """The part of the screen that lies on it: its width, its height and its RGB rows."""
    pixels, width, height, stride, (red, green, blue) = screen
    x, y = max(0, x), max(0, y)
    w, h = max(0, min(w, width - x)), max(0, min(h, height - y))
    lines = []
    for row in range(y, y + h):
        line = pixels[row * stride + 4 * x:row * stride + 4 * (x + w)]
        rgb = bytearray(3 * w)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[red::4], line[green::4], line[blue::4]
        lines.append(bytes(rgb))
    return w, h, lines


def png(w, h, lines):

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + line for line in lines)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) not in (3, 7):
        raise SystemExit("usage: screenpng.py XWD OUT.png [X Y W H] | screenpng.py XWD --digest X Y W H")
    screen = read_screen(argv[1])
    part = [int(v) for v in argv[3:7]] if len(argv) == 7 else [0, 0, screen[1], screen[2]]
    if argv[2] == "--digest":
        digest = hashlib.sha1()
        for line in rows(screen, *part)[2]:
            digest.update(line)
        print(digest.hexdigest())
        return
    with open(argv[2], "wb") as f:
        f.write(png(*rows(screen, *part)))


if __name__ == "__main__":
    main(sys.argv)
