#!/usr/bin/env python3
"""Regenerates the fuzz targets' seed corpora in fuzz/corpus/<target>/ from real chunks.

Usage: fuzz/make_corpus.py [worlds folder]   (default: ../shared/worlds beside the project)

The chunks come from the two worlds of that folder whose notice allows copies (the pymclevel test
worlds); fuzz/corpus/NOTICE.txt carries their notice. Every seed stays a few KB: a chunk's zlib or
gzip stream as the game wrote it, a small region file around one chunk, or a patch of 4 x 4 columns
cut out of a decompressed chunk. The text targets get a handful of hand-written examples. The
post processor's seeds are made by fuzz/make_post_processor_corpus.sh. Only Python's standard
library is used.
"""

import gzip
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")

ALPHA_WORLD = "alpha-pymclevel-regression"
REGION_WORLD = "mcregion-pymclevel-pytestworld"

NOTICE = """The seeds made from chunks (fuzz_region_reader, fuzz_chunk_file_reader, fuzz_chunk_draw) are
cut from two test worlds of the pymclevel project (worlds "alpha" and "PyTestWorld"), which carry
this notice:

Copyright (c) 2010 David Rio Vierra

Permission to use, copy, modify, and/or distribute this software for any purpose with or without
fee is hereby granted, provided that the above copyright notice and this permission notice appear
in all copies.

THE SOFTWARE IS PROVIDED "AS IS" AND THE AUTHOR DISCLAIMS ALL WARRANTIES WITH REGARD TO THIS
SOFTWARE INCLUDING ALL IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS. IN NO EVENT SHALL THE
AUTHOR BE LIABLE FOR ANY SPECIAL, DIRECT, INDIRECT, OR CONSEQUENTIAL DAMAGES OR ANY DAMAGES
WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR PROFITS, WHETHER IN AN ACTION OF CONTRACT,
NEGLIGENCE OR OTHER TORTIOUS ACTION, ARISING OUT OF OR IN CONNECTION WITH THE USE OR PERFORMANCE
OF THIS SOFTWARE.
"""


def write_seed(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def clear(target):
    """Removes the seeds this script makes; inputs kept from findings ("regression_*") stay."""
    folder = os.path.join(CORPUS, target)
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if not name.startswith("regression_"):
                os.remove(os.path.join(folder, name))


def region_chunks(path):
    """(x, z, zlib stream) of every chunk a region file holds, in slot order."""
    with open(path, "rb") as f:
        data = f.read()
    for slot in range(1024):
        entry = struct.unpack(">I", data[4 * slot:4 * slot + 4])[0]
        sector, count = entry >> 8, entry & 0xFF
        if sector < 2 or count == 0:
            continue
        start = sector * 4096
        length, kind = struct.unpack(">IB", data[start:start + 5])
        if kind != 2 or length < 1:
            continue
        yield slot % 32, slot // 32, data[start + 5:start + 4 + length]


def one_chunk_region(stream, slot):
    """A region file holding only `stream` in `slot`, at sector 2."""
    sectors = (5 + len(stream) + 4095) // 4096
    header = bytearray(8192)
    header[4 * slot:4 * slot + 4] = struct.pack(">I", (2 << 8) | sectors)
    body = struct.pack(">IB", len(stream) + 1, 2) + stream
    return bytes(header) + body + bytes(sectors * 4096 - len(body))


def array_at(nbt, name, size):
    """The bytes of the named byte-array tag, found by its header as the renderer finds it."""
    pattern = b"\x07" + struct.pack(">H", len(name)) + name + struct.pack(">I", size)
    at = nbt.find(pattern)
    return None if at < 0 else nbt[at + len(pattern):at + len(pattern) + size]


def patch_of(nbt, x0, z0):
    """4 x 4 columns from column (x0, z0) on, layer by layer from the bottom: 16 ids (column 4 x + z),
    then 8 bytes of each nibble array (column c in byte c / 2, low nibble for even c). Layers above
    the highest block but one are left out: the target reads them as air."""
    blocks = array_at(nbt, b"Blocks", 32768)
    arrays = [array_at(nbt, name, 16384) for name in (b"Data", b"SkyLight", b"BlockLight")]
    if blocks is None or any(a is None for a in arrays):
        return None

    def cell(x, z, y):
        return y + 128 * (z0 + z) + 2048 * (x0 + x)

    def nibble(array, index):
        return (array[index // 2] >> (4 * (index % 2))) & 15

    columns = [(x, z) for x in range(4) for z in range(4)]
    top = max((y for y in range(128) for x, z in columns if blocks[cell(x, z, y)] != 0), default=0)
    out = bytearray()
    for y in range(min(top + 2, 128)):
        out += bytes(blocks[cell(x, z, y)] for x, z in columns)
        for array in arrays:
            values = [nibble(array, cell(x, z, y)) for x, z in columns]
            out += bytes(values[c] | (values[c + 1] << 4) for c in range(0, 16, 2))
    return bytes(out)


def chunk_seeds(worlds):
    region_folder = os.path.join(worlds, REGION_WORLD, "region")
    streams = []
    for name in sorted(os.listdir(region_folder)):
        for x, z, stream in region_chunks(os.path.join(region_folder, name)):
            streams.append((name, x, z, stream))
    # A spread of chunks: every 40th, smallest streams first among equals is not needed.
    picked = streams[::40][:10]

    clear("fuzz_region_reader")
    for name, x, z, stream in picked:
        base = "%s_%d_%d" % (name.replace(".", "_"), x, z)
        write_seed("fuzz_region_reader", base + "_stream", b"\x01" + stream)
    for name, x, z, stream in picked[:3]:
        base = "%s_%d_%d" % (name.replace(".", "_"), x, z)
        # Mode 0 decodes chunk (0, 0) and chunk (-1, -1), which lie in slots 0 and 1023.
        write_seed("fuzz_region_reader", base + "_region", b"\x00" + one_chunk_region(stream, 0 if x % 2 else 1023))

    clear("fuzz_chunk_draw")
    # Byte 0 picks the style, byte 1 the turn, time and modes, byte 2 the further modes, byte 3
    # the slice level and filters; each patch is drawn in a different combination.
    choices = [(0, 0x00, 0x00, 64), (1, 0x01, 0x00, 64), (2, 0x02, 0x80, 64), (3, 0x03, 0x00, 60),
               (4, 0x00, 0x00, 0), (5, 0x05, 0x10, 0), (6, 0x0B, 0x80, 0), (6, 0x10, 0x00, 20),
               (4, 0x20, 0x04, 0), (5, 0x40, 0x02, 0), (6, 0x08, 0x21, 70), (0, 0x90, 0x48, 30)]
    for i, (name, x, z, stream) in enumerate(picked[:len(choices)]):
        nbt = zlib.decompress(stream)
        patch = patch_of(nbt, (3 * i) % 13, (5 * i) % 13)
        if patch is None:
            continue
        write_seed("fuzz_chunk_draw", "patch_%02d" % i, bytes(choices[i]) + patch)

    clear("fuzz_chunk_file_reader")
    alpha = os.path.join(worlds, ALPHA_WORLD)
    files = []
    for folder, _, names in os.walk(alpha):
        files += [os.path.join(folder, n) for n in names if n.startswith("c.") and n.endswith(".dat")]
    files.sort()
    for path in files[::60][:9]:
        with open(path, "rb") as f:
            write_seed("fuzz_chunk_file_reader", os.path.basename(path).replace(".", "_"), f.read())
    # Shapes the game never writes but other tools may: a stream cut short, and two members.
    with open(files[0], "rb") as f:
        first = f.read()
    write_seed("fuzz_chunk_file_reader", "cut_short", first[:len(first) // 2])
    write_seed("fuzz_chunk_file_reader", "two_members", gzip.compress(b"\x0a\x00\x00", mtime=0) + gzip.compress(b"\x00", mtime=0))


def text_seeds():
    clear("fuzz_command_line")
    for i, line in enumerate([
        "custom example_world isometric east night",
        "folder World1 normal north cave granularity 3 onlylayers 2 60 61",
        "custom w heightmapcolor south rectangle -10 10 -5 5 makeoffsetfile listallblocks",
        "custom w obliqueangled west nether wooloscopy fool_xray notblocks 3 1 2 3 lowramwrite",
        "custom w slice 64 mirror automirror threads 2 tiles t name \"A map\"",
        "1 -1 0 0 0 0 0 0 0 world.png",
    ]):
        write_seed("fuzz_command_line", "words_%d" % i, line.encode())

    clear("fuzz_layer_option_string")
    for i, text in enumerate([
        "folder \"World1\" name \"My map\" isometric east onlylayers 2 64 65 night cave automirror makeoffsetfile ",
        "custom \"/srv/w\" name \"\" normal north notblocks 3 1 2 3 twilight granularity 4 mirror sautomirror ",
        "folder \"World2\" name \"x\" oblique west checkeachlayer ignorewater nether wooloscopy forcebrightness "
        "flip rotate fool_xray fool_cake fool_upsidedown automirror lowramwrite listallblocks "
        "spacedrectangle -4 4 -2 2 ",
        "folder \"World3\" name \"r\" heightmapgray south automirror rectangle fileminx filemaxx fileminz filemaxz ",
        "world 2 name \"old\" obliqueangled east automirror ",
    ]):
        write_seed("fuzz_layer_option_string", "layer_%d" % i, text.encode())

    clear("fuzz_settings_file")
    write_seed("fuzz_settings_file", "every_key", (
        "CustomSavePath\r\n/srv/saves/\r\n"
        "DefaultSettings\r\nfolder \"W\" name \"m\" oblique east automirror \r\n"
        "SavePathOption\r\ncustom\r\n"
        "worldFolderAlpha\r\nworldFolderNoSnooping\r\nworldNameEmpty\r\n"
        "worldNameNoSnooping\r\nworldNameNoParsing\r\nworldNameNoServerPrefix\r\n"
        "CustomPathNoSaving\r\n"
        "CustomPathList\r\n3\r\n/one\r\n/two\r\n/three\r\n"
        "AdvancedOptionsBatchDisableLogging\r\n"
        "AdvancedOptionsBatchDisablePostProcessor\r\n"
        "AdvancedOptionsBatchMapFormat\r\n 2 \r\n"
        "AdvancedOptionsBatchVerbosity\r\n 3 \r\n"
        "AdvancedOptionsBatchOutputFile\r\nmaps/\r\n"
        "AdvancedOptionsPostProcessorSuppressStacking\r\n"
        "AdvancedOptionsPostProcessorSuppressDeletion\r\n"
        "AdvancedOptionsPostProcessorSuppressAutoMirroring\r\n"
        "AdvancedOptionsPostProcessorMirror\r\n"
        "AdvancedOptionsPostProcessorMirroring\r\n 2 \r\n"
        "AdvancedOptionsPostProcessorBackground\r\n 6 \r\n"
        "AdvancedOptionsPostProcessorRotation\r\n 3 \r\n").encode())
    write_seed("fuzz_settings_file", "short", b"SavePathOption\r\nappPath\r\nCustomPathList\r\n1\r\n/w\r\n")
    write_seed("fuzz_settings_file", "default_layer", b"folder \"World1\" name \"m\" normal north automirror \n")
    write_seed("fuzz_settings_file", "map_format", b" 2.5 \r\n")

    clear("fuzz_offset_file")
    write_seed("fuzz_offset_file", "offsets", (
        "FileName: m_normal_east.png\r\nMinX: -12\r\nMaxX: 8\r\nMinZ: -11\r\nMaxZ: 11\r\n").encode())
    write_seed("fuzz_offset_file", "layer_and_file", (
        "\x01folder \"W\" name \"m\" isometric spacedrectangle fileminx filemaxx fileminz filemaxz \n"
        "MinX: 1\nMaxX: 2\nMaxX: 3\nMinZ:\n").encode())


def main():
    worlds = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(ROOT), "shared", "worlds")
    chunk_seeds(worlds)
    text_seeds()
    with open(os.path.join(CORPUS, "NOTICE.txt"), "w") as out:
        out.write(NOTICE)


if __name__ == "__main__":
    main()
