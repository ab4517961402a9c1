#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_post_processor (fuzz/corpus/fuzz_post_processor/).

Every seed starts with the byte that picks the fuzzer's mode: 0 command words (one per line),
1 a PNG to read, 2 a whole run (an options byte, then the PNG, or two PNGs to merge). The PNGs are tiny and made here
with zlib, one for each colour type and bit depth a PNG may have, plus an interlaced one, a palette
with transparency and a header that claims a million by a million pixels.
Usage: fuzz/make_post_processor_corpus.py [folder]
"""

import os
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, colour_type, depth, rows, interlace=0, extra=b""):
    """rows: the filtered scanlines already packed (each begins with its filter byte)."""
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    return (SIGNATURE + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def packed_rows(width, height, channels, depth, value):
    """Rows of samples value(x, y, c), packed at the bit depth, filter 0."""
    out = bytearray()
    for y in range(height):
        out.append(0)
        bits, count = 0, 0
        for x in range(width):
            for c in range(channels):
                sample = value(x, y, c) & ((1 << depth) - 1)
                if depth == 16:
                    out += struct.pack(">H", sample)
                elif depth == 8:
                    out.append(sample)
                else:
                    bits = (bits << depth) | sample
                    count += depth
                    if count == 8:
                        out.append(bits)
                        bits, count = 0, 0
        if count:
            out.append(bits << (8 - count))
    return bytes(out)


def seeds():
    pattern = lambda x, y, c: x * 37 + y * 101 + c * 53
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
    depths = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}
    palette = chunk(b"PLTE", bytes(range(48)))  # 16 entries
    names = {0: "gray", 2: "rgb", 3: "palette", 4: "grayalpha", 6: "rgba"}
    for colour_type, allowed in depths.items():
        for depth in allowed:
            rows = packed_rows(3, 2, channels[colour_type], depth,
                               (lambda x, y, c: (x + y) % 2) if colour_type == 3 else pattern)
            extra = palette if colour_type == 3 else b""
            yield f"read-{names[colour_type]}-{depth}", b"\x01" + png(3, 2, colour_type, depth, rows, 0, extra)
    transparent = chunk(b"PLTE", bytes(range(12))) + chunk(b"tRNS", b"\x00\x80")
    yield "read-palette-trns", b"\x01" + png(4, 1, 3, 8, packed_rows(4, 1, 1, 8, lambda x, y, c: x), 0, transparent)
    yield "read-gray-trns", b"\x01" + png(2, 1, 0, 8, packed_rows(2, 1, 1, 8, pattern), 0,
                                          chunk(b"tRNS", b"\x00\x25"))
    # Adam7 over 9 x 9 touches all seven passes; the passes' scanlines follow one another.
    adam7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    rows = bytearray()
    for x0, y0, dx, dy in adam7:
        xs, ys = range(x0, 9, dx), range(y0, 9, dy)
        for y in ys:
            rows.append(0)
            for x in xs:
                rows += bytes(pattern(x, y, c) & 255 for c in range(4))
    yield "read-rgba-interlaced", b"\x01" + png(9, 9, 6, 8, bytes(rows), 1)
    huge = png(1, 1, 6, 8, packed_rows(1, 1, 4, 8, pattern))
    huge = huge[:16] + struct.pack(">II", 1000000, 1000000) + huge[24:]
    huge = huge[:29] + struct.pack(">I", zlib.crc32(huge[12:29])) + huge[33:]
    yield "read-huge-header", b"\x01" + huge
    with_text = SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0)) + \
        chunk(b"tEXt", b"Title\x00map") + chunk(b"gAMA", struct.pack(">I", 45455)) + \
        chunk(b"IDAT", zlib.compress(packed_rows(2, 2, 4, 8, pattern))) + chunk(b"IEND", b"")
    yield "read-ancillary", b"\x01" + with_text
    # Whole runs: every option bit once (rotate 90, color Red, both mirrors, delete) and none.
    small = png(3, 2, 6, 8, packed_rows(3, 2, 4, 8, pattern))
    yield "run-plain", b"\x02\x00" + small
    yield "run-everything", b"\x02" + bytes([0x01 | (2 << 2) | 0x20 | 0x40 | 0x80]) + small
    yield "run-rotate-180-palette", b"\x02\x02" + png(3, 2, 3, 4, packed_rows(3, 2, 1, 4, lambda x, y, c: x), 0, palette)
    # Two PNGs one after the other: merged, the second (larger, gray) below the first.
    lower = png(4, 3, 0, 8, packed_rows(4, 3, 1, 8, pattern))
    yield "run-merge-two", b"\x02\x00" + small + lower
    words = [
        ["merge", "3", "renderJob0layer0.png", "renderJob0layer1.png", "renderJob0layer2.png",
         "rotate", "90", "color", "White", "delete", "output", "\"My World-normal.png\""],
        ["input", "renderJob1layer0.png", "mirror", "horizontally", "mirror", "vertically", "output", "a.png"],
        ["input", "\"my", "world", "map.png\"", "color", "Black", "rotate", "270", "output", "\"out", "put.png\""],
        ["merge", "0", "a.png", "output", "b.png"],
        ["rotate", "45", "input", "a.png", "output"],
        ["input", "\"", "output", "\"\""],
        [],
    ]
    for number, line in enumerate(words):
        yield f"words-{number}", b"\x00" + "\n".join(line).encode()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus",
                                                                 "fuzz_post_processor")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
