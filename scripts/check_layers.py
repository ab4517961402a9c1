#!/usr/bin/env python3
"""Checks that the renderer's folders include each other in one direction only.

Each folder of src_renderer/ may include its own files and those of the folders listed for it
below; anything else, and any cycle between folders, fails the check. Includes of other libraries
(<...> and project libraries outside src_renderer/) are not this check's business.
"""
import pathlib
import re
import sys

# Top to bottom: each folder may include the folders named here (and itself).
ALLOWED = {
    '.':        {'cli', 'window'},  # main.cpp
    'cli':      {'run', 'options', 'report', 'platform'},
    'window':   {'run', 'options', 'report', 'platform'},
    'run':      {'pipeline', 'tiles', 'output', 'render', 'world', 'image', 'options', 'report', 'platform'},
    'tiles':    {'output', 'render', 'world', 'image', 'options', 'report', 'platform'},
    'output':   {'render', 'world', 'image', 'options', 'report', 'platform'},
    'pipeline': {'render', 'world', 'image', 'options', 'report'},
    'render':   {'world', 'image', 'options', 'platform'},
    'world':    {'options', 'report', 'platform'},
    'report':   {'options', 'platform'},
    'options':  set(),
    'image':    set(),
    'platform': set(),
}
# Rooms inside a folder: the first may include the second, never the other way.
INNER = [('world/discovery', 'world/format')]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def room(relative: pathlib.PurePosixPath) -> str:
    return relative.parts[0] if len(relative.parts) > 1 else '.'


def main() -> int:
    source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                          pathlib.Path(__file__).resolve().parent.parent / 'src_renderer')
    folders = {p.name for p in source.iterdir() if p.is_dir()}
    problems = []
    unknown = sorted(folders - ALLOWED.keys())
    if unknown:
        problems.append('folders with no rule: ' + ', '.join(unknown))
    edges = {}
    for path in sorted(source.rglob('*')):
        if path.suffix not in ('.h', '.cpp'):
            continue
        relative = pathlib.PurePosixPath(path.relative_to(source).as_posix())
        here = room(relative)
        for target in INCLUDE.findall(path.read_text(errors='replace')):
            there = target.split('/')[0]
            if '/' not in target or there not in folders:
                continue  # another library's header
            for upper, lower in INNER:
                if str(relative).startswith(lower + '/') and target.startswith(upper + '/'):
                    problems.append(f'{relative}: includes "{target}" ({lower} is below {upper})')
            if there == here:
                continue
            edges.setdefault(here, set()).add(there)
            if there not in ALLOWED.get(here, set()):
                problems.append(f'{relative}: includes "{target}" ({here}/ may not include {there}/)')
    # A cycle between folders, whatever the rules say.
    state = {}

    def visit(node, trail):
        state[node] = 'open'
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 'open':
                cycle = trail[trail.index(nxt):] + [nxt]
                problems.append('include cycle: ' + ' -> '.join(cycle))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = 'done'

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    for line in problems:
        print('check_layers: ' + line, file=sys.stderr)
    if problems:
        return 1
    print('check_layers: every include between the renderer\'s folders points down; no cycle')
    return 0


if __name__ == '__main__':
    sys.exit(main())
