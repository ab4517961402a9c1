// A chunk is drawn only from its own four arrays: every document that lacks one of them, holds one
// of another type or length, or breaks, is a chunk that could not be read, through both readers.

#include "world/format/chunk_arrays.h"
#include "world/format/chunk_decoding.h"
#include "world/format/region_decoding.h"

#include "compression.h"
#include "nbt_writer.h"
#include "world_builder.h"
#include "world_files.h"
#include "world_test_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ravelin {
namespace {

using test_support::ChunkBuilder;
using test_support::ChunkLayout;
using test_support::NbtWriter;
using test_support::TempFolder;

using Bytes = std::vector<std::uint8_t>;

// A Level compound: `before` writes its first tags, then the four arrays unless `skip` names one,
// then `after`.
Bytes level(const std::function<void(NbtWriter&)>& before, const std::string& skip = "",
            const std::function<void(NbtWriter&)>& after = {}) {
    NbtWriter nbt;
    nbt.beginCompound("");
    nbt.beginCompound("Level");
    if (before) before(nbt);
    if (skip != "Blocks") nbt.byteArrayTag("Blocks", Bytes(kBlocksSize, 1));
    if (skip != "Data") nbt.byteArrayTag("Data", Bytes(kNibbleArraySize, 0));
    if (skip != "SkyLight") nbt.byteArrayTag("SkyLight", Bytes(kNibbleArraySize, 0xFF));
    if (skip != "BlockLight") nbt.byteArrayTag("BlockLight", Bytes(kNibbleArraySize, 0));
    if (after) after(nbt);
    nbt.endCompound();
    nbt.endCompound();
    return nbt.bytes();
}

// Raw tag bytes spliced into a document.
void put(Bytes& bytes, std::initializer_list<std::uint8_t> raw) {
    bytes.insert(bytes.end(), raw);
}

// A Level whose first tag is written by hand: `raw` inserted right after Level's header.
Bytes withRawTag(std::initializer_list<std::uint8_t> raw, const std::string& skip = "") {
    Bytes document = level({}, skip);
    // 0A 00 00 (root) 0A 00 05 "Level": Level's tags start at byte 11.
    document.insert(document.begin() + 11, raw);
    return document;
}

struct Case {
    std::string name;
    Bytes document;
    bool readable;
    // For a document the test's own reader refuses: its arrays lie this far behind those of the
    // plain level({}).
    std::size_t shift = 0;
};

std::vector<Case> cases() {
    std::vector<Case> list;
    list.push_back({"sound, Alpha order", ChunkBuilder(1, 2).toNbt(ChunkLayout::Alpha), true});
    list.push_back({"sound, Beta order", ChunkBuilder(1, 2).toNbt(ChunkLayout::Beta), true});
    // A 10-byte Blocks followed by 40,000 bytes of 0x31: no Blocks of its size anywhere.
    list.push_back({"10-byte Blocks before another array",
                    level(
                        [](NbtWriter& nbt) {
                            nbt.byteArrayTag("Blocks", Bytes(10, 0x31));
                            nbt.byteArrayTag("Other", Bytes(40000, 0x31));
                        },
                        "Blocks"),
                    false});
    list.push_back({"Blocks as a string",
                    level([](NbtWriter& nbt) { nbt.stringTag("Blocks", std::string(40000, '1')); }, "Blocks"),
                    false});
    for (const char* missing : {"Blocks", "Data", "SkyLight", "BlockLight"})
        list.push_back({std::string("missing ") + missing, level({}, missing), false});
    list.push_back({"Data too short",
                    level([](NbtWriter& nbt) { nbt.byteArrayTag("Data", Bytes(16383, 0)); }, "Data"), false});
    list.push_back(
        {"Blocks too long",
         level([](NbtWriter& nbt) { nbt.byteArrayTag("Blocks", Bytes(kBlocksSize + 1, 0)); }, "Blocks"),
         false});
    list.push_back({"Blocks twice",
                    level([](NbtWriter& nbt) { nbt.byteArrayTag("Blocks", Bytes(kBlocksSize, 2)); }), false});
    {
        NbtWriter nbt;
        nbt.beginCompound("");
        nbt.endCompound();
        list.push_back({"empty document", nbt.bytes(), false});
    }
    list.push_back({"no bytes at all", Bytes{}, false});
    {
        // The arrays beside Level, not in it.
        NbtWriter nbt;
        nbt.beginCompound("");
        nbt.byteArrayTag("Blocks", Bytes(kBlocksSize, 1));
        nbt.byteArrayTag("Data", Bytes(kNibbleArraySize, 0));
        nbt.byteArrayTag("SkyLight", Bytes(kNibbleArraySize, 0));
        nbt.byteArrayTag("BlockLight", Bytes(kNibbleArraySize, 0));
        nbt.beginCompound("Level");
        nbt.endCompound();
        nbt.endCompound();
        list.push_back({"arrays outside Level", nbt.bytes(), false});
    }
    // A string after the arrays that holds a Blocks header: the byte scan of a region chunk takes
    // it for the array, the walk passes over it.
    {
        std::string fake = {0x07, 0x00, 0x06, 'B', 'l', 'o', 'c', 'k', 's', 0x00, 0x00, char(0x80), 0x00};
        fake += std::string(40000, 'x');
        list.push_back({"a Blocks header inside a string",
                        level({}, "", [&](NbtWriter& nbt) { nbt.stringTag("Sign", fake); }), true});
    }
    // Hand-made tags: a list claiming more elements than bytes, an array of negative length, an
    // unknown tag type, nesting beyond the bound.
    list.push_back(
        {"list longer than the bytes", withRawTag({9, 0, 1, 'L', 3, 0x7F, 0xFF, 0xFF, 0xFF}), false});
    list.push_back({"array of negative length", withRawTag({7, 0, 1, 'A', 0xFF, 0xFF, 0xFF, 0xFF}), false});
    list.push_back({"unknown tag type", withRawTag({12, 0, 1, 'U', 0}), false});
    // Elements without payload, as many as a count can say: passed over at once.
    list.push_back({"list of End elements", withRawTag({9, 0, 1, 'E', 0, 0x7F, 0xFF, 0xFF, 0xFF}), true, 9});
    {
        Bytes document = level({});
        // Nested lists of one list each, the innermost of End elements; the outer tag then stands alone.
        Bytes nested;
        put(nested, {9, 0, 1, 'N'});
        for (int k = 0; k < kMostNesting + 2; ++k)
            put(nested, {9, 0, 0, 0, 1});
        put(nested, {0, 0, 0, 0, 0});
        document.insert(document.begin() + 11, nested.begin(), nested.end());
        list.push_back({"lists nested too deep", document, false});
    }
    {
        Bytes cut = level({});
        cut.resize(cut.size() - 100);
        list.push_back({"document ends inside its last array", cut, false});
    }
    return list;
}

int regionCode(const Bytes& document, DecodedChunk& chunk) {
    test_support::RegionFileBuilder builder;
    builder.putChunk(0, 0, document);
    return decodeRegionChunkBytes(builder.bytes(), 0, 0, chunk);
}

TEST(ChunkArrays, OnlyChunksWithTheirFourArraysAreRead) {
    TempFolder folder;
    int file = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path() / ("c." + std::to_string(file++) + ".0.dat");
        test_support::writeBytes(path, test_support::gzipCompress(c.document));
        DecodedChunk fromFile;
        DecodedChunk fromRegion;
        const int fileCode = decodeChunkFile(path.string(), fromFile);
        const int region = regionCode(c.document, fromRegion);
        EXPECT_EQ(fileCode, c.readable ? kChunkFileOk : kChunkFileBadChunk) << c.name;
        EXPECT_EQ(region, c.readable ? kRegionOk : kRegionBadChunk) << c.name;
        if (c.readable) {
            ChunkOffsets expected = world_tests::trueOffsets(c.shift == 0 ? c.document : level({}));
            for (std::size_t* offset :
                 {&expected.blocks, &expected.data, &expected.skyLight, &expected.blockLight})
                *offset += c.shift;
            world_tests::expectOffsets(fromFile.offsets, expected);
            world_tests::expectOffsets(fromRegion.offsets, expected);
        } else {
            // Nothing of the bytes is left to draw from.
            EXPECT_EQ(fromFile.length, 0u) << c.name;
            EXPECT_EQ(fromRegion.length, 0u) << c.name;
        }
    }
}

// 63 MiB of zeros: they fill the buffer, and are no document.
TEST(ChunkArrays, ABufferFullOfZerosIsNotAChunk) {
    const Bytes zeros(63u << 20, 0);
    TempFolder folder;
    const auto path = folder.path() / "c.0.0.dat";
    test_support::writeBytes(path, test_support::gzipCompress(zeros));
    DecodedChunk chunk;
    EXPECT_EQ(decodeChunkFile(path.string(), chunk), kChunkFileBadChunk);
    EXPECT_EQ(regionCode(zeros, chunk), kRegionBadChunk);
}

// A stream that fills the buffer may end anywhere after the arrays; one that breaks before they
// are all met may not.
TEST(ChunkArrays, ACutDocumentIsReadOnlyWhenItsArraysWereMet) {
    const Bytes whole = world_tests::arraysThenPadding(1000);
    for (const bool cut : {false, true}) {
        ChunkOffsets offsets;
        DecodedChunk afterArrays = world_tests::decodedFrom(whole);
        EXPECT_EQ(locateChunkArrays(afterArrays.buffer, whole.size() - 500, cut, offsets), cut);
        EXPECT_FALSE(locateChunkArrays(afterArrays.buffer, 40000, cut, offsets));
    }
}

} // namespace
} // namespace ravelin
