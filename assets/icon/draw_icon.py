#!/usr/bin/env python3
"""Draws the project's icon: a corner of a map seen from above, sea, beach and grass, with a
ravelin (a triangular outwork of stone) on it, as 16 x 16 blocks. Writes ravelin-g.svg (one
rectangle per block) and ravelin-g-<n>.png for the sizes below, each block n/16 pixels wide, so
the pictures match exactly. Standard library only; run it again after changing the drawing."""

import pathlib
import struct
import zlib

SIZE = 16
PNG_SIZES = (16, 32, 48, 64, 128, 256)
COLOURS = {
    "edge": (38, 42, 46),
    "sea": (52, 104, 170),
    "deep": (40, 84, 148),
    "sand": (222, 206, 140),
    "grass": (96, 160, 64),
    "dark": (70, 128, 48),
    "stone": (150, 150, 146),
    "wall": (96, 96, 94),
    "top": (190, 190, 184),
}


def block(x, y):
    if x in (0, SIZE - 1) or y in (0, SIZE - 1):
        return "edge"
    # The ravelin: its point faces down and out, its walls are a block thick.
    if 6 <= y <= 13:
        half = (13 - y) * 0.7
        left, right = round(9.5 - half), round(9.5 + half)
        if left <= x <= right:
            if x in (left, right) or y == 6:
                return "wall"
            return "top" if (x - y) % 4 == 0 else "stone"
    # The coast runs from the top right down to the left.
    shore = x + y
    if shore < 11:
        return "deep" if shore < 6 else "sea"
    if shore < 13:
        return "sand"
    return "dark" if (x * 7 + y * 3) % 11 == 0 else "grass"


def grid():
    return [[block(x, y) for x in range(SIZE)] for y in range(SIZE)]


def svg(cells):
    rects = []
    for y, row in enumerate(cells):
        for x, name in enumerate(row):
            r, g, b = COLOURS[name]
            rects.append(f'<rect x="{x}" y="{y}" width="1" height="1" fill="#{r:02x}{g:02x}{b:02x}"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" width="256" height="256" '
            'shape-rendering="crispEdges">\n<title>Ravelin G</title>\n' + "\n".join(rects) + "\n</svg>\n")


def png(cells, size):
    scale = size // SIZE
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend(COLOURS[cells[y // scale][x // scale]] + (255,))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def main():
    folder = pathlib.Path(__file__).resolve().parent
    cells = grid()
    (folder / "ravelin-g.svg").write_text(svg(cells))
    for size in PNG_SIZES:
        (folder / f"ravelin-g-{size}.png").write_bytes(png(cells, size))


if __name__ == "__main__":
    main()
