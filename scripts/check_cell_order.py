#!/usr/bin/env python3
"""Checks that only the chunk model spells where a cell lies in a chunk's arrays.

The model (src_renderer/world/model/) owns the cell order: every other file reaches a cell through
its accessors, so a chunk of another height or layout changes one file. This check fails on the
shapes the order takes when written out by hand - a stride of 128 or 2048 applied to a coordinate
or a column, or a cell number taken apart with shifts of 7 and 11 - in the renderer and in the
tests, fuzzers, benchmarks and tools that read its arrays. The writers of the game's documents
(test_support/, and the fuzzer that lays out a chunk document by hand) are not read: they write the
Alpha and McRegion arrays, whose byte order is the format's own.
"""
import pathlib
import re
import sys

SCANNED = ['src_renderer', 'tests', 'fuzz', 'bench', 'tools']
MODEL = 'src_renderer/world/model/'
DOCUMENT_WRITERS = {'fuzz/fuzz_chunk_draw.cpp'}

SHAPES = [
    re.compile(r'\b2048\s*\*\s*[\w(]'),                       # 2048 * x
    re.compile(r'[\w)\]]\s*\*\s*2048\b'),                     # x * 2048
    re.compile(r'\b128\s*\*\s*(?:\(|[A-Za-z_][\w.]*\b)(?!\s*[(/])'),  # 128 * z, 128 * column
    re.compile(r'\b[A-Za-z_][\w.]*\s*\*\s*128\s*\+'),          # z * 128 + y
    re.compile(r'\b[A-Za-z_]\w*\s*>>\s*11\b'),                    # cell >> 11: its x
    re.compile(r'>>\s*7\s*\)\s*&\s*(?:15|0xF)\b'),             # (cell >> 7) & 15: its z
    re.compile(r'<<\s*11\b'),                                  # x << 11
]
# Products of 128 that are no cell: colours, shades and the like, named here by their words.
NOT_CELLS = re.compile(r'\b128\s*\*\s*(?:factor|shade|brightness|alpha|sun|scale|k\b)')


def offending_lines(text: str):
    for number, line in enumerate(text.splitlines(), 1):
        code = line.split('//', 1)[0]
        if NOT_CELLS.search(code):
            continue
        if any(shape.search(code) for shape in SHAPES):
            yield number, line.strip()


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = []
    for folder in SCANNED:
        for path in sorted((root / folder).rglob('*')):
            if path.suffix not in ('.h', '.cpp') or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            if relative.startswith(MODEL) or relative in DOCUMENT_WRITERS:
                continue
            for number, line in offending_lines(path.read_text(errors='replace')):
                problems.append(f'{relative}:{number}: {line}')
    for line in problems:
        print('check_cell_order: spells the cell order outside the chunk model: ' + line, file=sys.stderr)
    if problems:
        return 1
    print('check_cell_order: only the chunk model spells the cell order')
    return 0


if __name__ == '__main__':
    sys.exit(main())
