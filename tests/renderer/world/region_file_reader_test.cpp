// Decoding McRegion chunks: location entry, sector, header checks, zlib, region scan. Every case
// runs through the file reader and the in-memory reader, which must agree.

#include "world/format/chunk_decoding.h"
#include "world/format/chunk_reader.h"
#include "world/format/region_decoding.h"
#include "world/format/region_source_decoding.h"

#include "compression.h"
#include "nbt_writer.h"
#include "world_builder.h"
#include "world_files.h"
#include "world_test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ravelin {
namespace {

using test_support::ChunkBuilder;
using test_support::ChunkLayout;
using test_support::RegionFileBuilder;
using test_support::RegionSlot;
using test_support::TempFolder;

// The ground height follows the low four bits of chunkX, so neighbouring chunks differ in content:
// chunkX -5 gives -5 & 15 = 11 and ground up to 40 + 11 = 51. Tests call this again with the same
// coordinates to get the bytes they expect, so it must stay deterministic. The one cow is what the
// mob count is checked against.
std::vector<std::uint8_t> chunkDocument(int chunkX, int chunkZ) {
    ChunkBuilder chunk(chunkX, chunkZ);
    chunk.fillGround(40 + (chunkX & 15), 1);
    chunk.addEntity("Cow");
    return chunk.toNbt(ChunkLayout::Beta);
}

// Sets the payload alone and leaves the slot's other fields at their defaults. The tests then
// overwrite single fields, such as storedLength or compression, to damage a record in one place at
// a time.
RegionSlot zlibSlot(std::span<const std::uint8_t> document) {
    RegionSlot slot;
    slot.payload = test_support::zlibCompress(document);
    return slot;
}

// The result codes and chunks of both readers for the same bytes, kept apart so that a test can
// check each and compare them.
struct Decoded {
    int fileCode;
    int memoryCode;
    DecodedChunk fromFile;
    DecodedChunk fromMemory;
};

// Decodes the chunk from `region` written to a file and held in memory.
Decoded decodeBoth(const std::vector<std::uint8_t>& region, std::int64_t chunkX, std::int64_t chunkZ) {
    // The folder has to outlive the file decode below. The file name can stay the same for chunks
    // of any region, since the slot is picked from the low bits of the coordinates and not from
    // the name.
    TempFolder folder;
    const auto path = folder.path() / "r.0.0.mcr";
    test_support::writeBytes(path, region);
    ChunkEntry entry;
    entry.chunkX = chunkX;
    entry.chunkZ = chunkZ;
    entry.path = path.string();
    Decoded result{0, 0, {}, {}};
    result.fileCode = decodeRegionChunk(entry, result.fromFile);
    result.memoryCode = decodeRegionChunkBytes(region, chunkX, chunkZ, result.fromMemory);
    return result;
}

// The offset is 4 * ((z & 31) * 32 + (x & 31)). Negative coordinates wrap by their low bits: -1
// gives 31, so (-1, -1) is entry 31 * 32 + 31 = 1023 at byte 4092. A remainder taken with % would
// be negative there. (33, -31) gives 1 and 1, hence entry 33 at byte 132.
TEST(RegionLocation, LowFiveBitsOfEachCoordinatePickTheEntry) {
    struct Case {
        std::int64_t x;
        std::int64_t z;
        std::size_t offset;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{-1, -1, 4092}, Case{31, 0, 124}, Case{0, 1, 128},
                          Case{-32, -32, 0}, Case{33, -31, 4 * (1 * 32 + 1)}, Case{-1, 0, 124}}) {
        EXPECT_EQ(regionLocationOffset(c.x, c.z), c.offset) << c.x << "," << c.z;
    }
}

TEST(RegionReader, ReadsEachChunkFromItsOwnSlot) {
    RegionFileBuilder builder;
    // Four negative chunks that fall on four different entries: 1023, 0, 12 * 32 + 27 = 411, and
    // 31 * 32 = 992. Two of them share x and two share z, so swapping or dropping a coordinate
    // would fetch the wrong document.
    const std::vector<std::pair<int, int>> chunks = {{-1, -1}, {-32, -32}, {-5, -20}, {-32, -1}};
    for (auto [x, z] : chunks)
        builder.putChunk(x, z, chunkDocument(x, z));
    const std::vector<std::uint8_t> region = builder.bytes();
    for (auto [x, z] : chunks) {
        Decoded decoded = decodeBoth(region, x, z);
        ASSERT_EQ(decoded.fileCode, kRegionOk);
        ASSERT_EQ(decoded.memoryCode, kRegionOk);
        const std::vector<std::uint8_t> document = chunkDocument(x, z);
        EXPECT_EQ(decoded.fromFile.length, document.size());
        EXPECT_TRUE(std::equal(document.begin(), document.end(), decoded.fromFile.buffer.begin()));
        EXPECT_EQ(decoded.fromFile.buffer, decoded.fromMemory.buffer);
        world_tests::expectOffsets(decoded.fromFile.offsets, world_tests::trueOffsets(document));
        EXPECT_EQ(decoded.fromFile.mobs[kCow], 1);
        EXPECT_EQ(decoded.fromMemory.mobs, decoded.fromFile.mobs);
    }
}

TEST(RegionReader, ResultCodesOfDamagedChunks) {
    const std::vector<std::uint8_t> document = chunkDocument(0, 0);
    const RegionSlot sound = zlibSlot(document);

    // The longest record 255 sectors hold: the sound stream followed by bytes inflation never reads.
    RegionSlot largest = sound;
    // A record is four length bytes, one compression byte and the payload, so a payload of 255 *
    // 4096 - 5 fills 255 sectors to the last byte. 255 is the most that the entry's one-byte
    // sector count can hold.
    largest.payload.resize(255 * 4096 - 5, 0);

    struct Case {
        const char* name;
        RegionSlot slot;
        int code;
    };
    // Takes the slot by value, so each change works on a copy and `sound` and `largest` stay as
    // they were for the rows after it.
    auto with = [&](RegionSlot slot, auto change) {
        change(slot);
        return slot;
    };
    // The length is compared with the bytes of the entry's sectors: with one sector 4096 passes
    // and 4097 does not. Those two rows pad the payload to 5000 bytes so that the length check
    // decides and not a lack of data. A length of 0 leaves no room for the compression byte and is
    // a bad length, while 1 covers that byte but no stream and is short data.
    const std::vector<Case> cases = {
        {"sound", sound, kRegionOk},
        {"longest record", largest, kRegionOk},
        {"length beyond 255 sectors", with(largest, [](RegionSlot& s) { s.storedLength = 255 * 4096 + 1; }),
         kRegionBadLength},
        {"length 0", with(sound, [](RegionSlot& s) { s.storedLength = 0; }), kRegionBadLength},
        {"length beyond its sectors",
         with(sound,
              [](RegionSlot& s) { s.storedLength = 4097, s.sectorCount = 1, s.payload.resize(5000, 0); }),
         kRegionBadLength},
        {"length filling its sectors exactly",
         with(sound,
              [](RegionSlot& s) { s.storedLength = 4096, s.sectorCount = 1, s.payload.resize(5000, 0); }),
         kRegionOk},
        {"length with the top bit set", with(sound, [](RegionSlot& s) { s.storedLength = 0xFFFFFFF0u; }),
         kRegionBadLength},
        {"gzip compression", with(sound, [](RegionSlot& s) { s.compression = 1; }), kRegionBadCompression},
        {"unknown compression", with(sound, [](RegionSlot& s) { s.compression = 0x13; }),
         kRegionBadCompression},
        {"length 1", with(sound, [](RegionSlot& s) { s.storedLength = 1; }), kRegionDataShort},
        {"first sector beyond the file", with(sound, [](RegionSlot& s) { s.firstSector = 900; }),
         kRegionHeaderShort},
    };
    for (const Case& c : cases) {
        RegionFileBuilder builder;
        builder.putSlot(0, 0, c.slot);
        std::vector<std::uint8_t> region = builder.bytes();
        // Three sectors are 12288 bytes, while sector 900 would start at 3686400, so the record's
        // header cannot be read. Slots that name no first sector keep the size the builder gave
        // them.
        if (c.slot.firstSector) region.resize(3 * 4096); // the file ends long before that sector
        const Decoded decoded = decodeBoth(region, 0, 0);
        EXPECT_EQ(decoded.fileCode, c.code) << c.name;
        EXPECT_EQ(decoded.memoryCode, c.code) << c.name;
    }
}

TEST(RegionReader, ShortFilesGiveTheCodeOfTheFirstReadThatFails) {
    RegionFileBuilder builder;
    builder.putChunk(0, 0, chunkDocument(0, 0));
    const std::vector<std::uint8_t> whole = builder.bytes();
    // The end of the stream itself: two table sectors, the five header bytes, then the compressed
    // data. This holds because the only chunk starts at sector 2 and compressing the same document
    // again gives the same size.
    const std::size_t dataEnd = 2 * 4096 + 5 + test_support::zlibCompress(chunkDocument(0, 0)).size();
    struct Case {
        std::size_t size;
        int code;
    };
    // The whole location table has to be there: 4095 bytes fail although the entry for chunk (0,
    // 0) is in the first four. At 8192 and 8196 the five-byte record header is incomplete; at 8197
    // it is complete and the data is missing. The last case shows that the final sector need not
    // be padded to 4096 bytes.
    for (const Case& c : {Case{0, kRegionLocationSeekFailed}, Case{3, kRegionLocationSeekFailed},
                          Case{4095, kRegionLocationSeekFailed}, Case{2 * 4096, kRegionHeaderShort},
                          Case{2 * 4096 + 4, kRegionHeaderShort}, Case{2 * 4096 + 5, kRegionDataShort},
                          Case{dataEnd - 1, kRegionDataShort}, Case{dataEnd, kRegionOk}}) {
        const std::vector<std::uint8_t> region(whole.begin(),
                                               whole.begin() + static_cast<std::ptrdiff_t>(c.size));
        const Decoded decoded = decodeBoth(region, 0, 0);
        EXPECT_EQ(decoded.fileCode, c.code) << c.size;
        EXPECT_EQ(decoded.memoryCode, c.code) << c.size;
    }
}

TEST(RegionReader, AMissingFileGivesCodeOne) {
    TempFolder folder;
    ChunkEntry entry;
    // The folder exists but nothing is written to it, so opening the file is the step that fails.
    // Only the file reader is called, as bytes in memory have no such step.
    entry.path = (folder.path() / "r.0.0.mcr").string();
    DecodedChunk chunk;
    EXPECT_EQ(decodeRegionChunk(entry, chunk), kRegionOpenFailed);
}

TEST(RegionReader, AStreamCutShortIsStillDecodedWithFillBehind) {
    // Cut after its arrays, so that the chunk can still be drawn.
    const std::vector<std::uint8_t> document = world_tests::arraysThenPadding(30000);
    RegionSlot slot = zlibSlot(document);
    // The subtraction is unsigned, so the compressed document must stay longer than 10000 bytes; a
    // padding that compressed well would make it wrap around.
    slot.payload.resize(slot.payload.size() - 10000);
    RegionFileBuilder builder;
    builder.putSlot(0, 0, slot);
    const Decoded decoded = decodeBoth(builder.bytes(), 0, 0);
    ASSERT_EQ(decoded.fileCode, kRegionOk);
    ASSERT_EQ(decoded.memoryCode, kRegionOk);
    const DecodedChunk& chunk = decoded.fromFile;
    // How many bytes come out before the cut depends on the compressed stream, so the length is
    // only bounded on both sides. The two checks below then use that length as the border between
    // document bytes and fill.
    ASSERT_GT(chunk.length, 0u);
    ASSERT_LT(chunk.length, document.size());
    const auto delivered = static_cast<std::ptrdiff_t>(chunk.length);
    EXPECT_TRUE(std::equal(chunk.buffer.begin(), chunk.buffer.begin() + delivered, document.begin()));
    EXPECT_TRUE(std::all_of(chunk.buffer.begin() + delivered, chunk.buffer.end(),
                            [](std::uint8_t byte) { return byte == kFillByte; }));
}

TEST(RegionReader, CutsALongChunkAtTheBufferSize) {
    // The document must reach at least to the buffer's last byte, because the test reads it at
    // kDecompressedSize - 1. That last byte shows that the buffer was filled to its end, and the
    // result is still kRegionOk: a cut is not an error.
    const std::vector<std::uint8_t> document = world_tests::arraysThenPadding(kDecompressedSize);
    RegionFileBuilder builder;
    builder.putChunk(0, 0, document);
    const Decoded decoded = decodeBoth(builder.bytes(), 0, 0);
    ASSERT_EQ(decoded.fileCode, kRegionOk);
    EXPECT_EQ(decoded.fromFile.length, kDecompressedSize);
    EXPECT_EQ(decoded.fromFile.buffer.back(), document[kDecompressedSize - 1]);
    EXPECT_EQ(decoded.fromMemory.buffer, decoded.fromFile.buffer);
}

TEST(RegionReader, AFailedChunkLeavesNothingOfTheChunkBefore) {
    RegionFileBuilder builder;
    builder.putChunk(0, 0, chunkDocument(0, 0));
    RegionSlot typeOne = zlibSlot(chunkDocument(1, 0));
    typeOne.compression = 1;
    builder.putSlot(1, 0, typeOne);
    const std::vector<std::uint8_t> region = builder.bytes();

    // The same chunk object is used for both calls, which decodeBoth cannot show because it starts
    // from new ones. The first decode fills the buffer, offsets and mob counts; the second stops
    // at the compression byte and must still have reset them all, or the caller could take the old
    // chunk for the new one.
    DecodedChunk chunk;
    ASSERT_EQ(decodeRegionChunkBytes(region, 0, 0, chunk), kRegionOk);
    ASSERT_EQ(decodeRegionChunkBytes(region, 1, 0, chunk), kRegionBadCompression);
    EXPECT_EQ(chunk.length, 0u);
    EXPECT_EQ(chunk.mobs, MobCounts{});
    world_tests::expectOffsets(chunk.offsets, ChunkOffsets{});
    EXPECT_TRUE(
        std::all_of(chunk.buffer.begin(), chunk.buffer.end(), [](std::uint8_t b) { return b == kFillByte; }));
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

// Arrays of bytes that do not compress: the chunk's stream is longer than 16 sectors (64 KiB).
std::vector<std::uint8_t> incompressibleChunk() {
    // A fixed seed gives the same bytes in every run. The lambda holds the state by reference, so
    // each array carries on the sequence; starting again from 7 would repeat bytes, and repeats
    // can be compressed.
    std::uint32_t state = 7;
    const auto noise = [&](std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        for (std::uint8_t& byte : bytes) {
            // The unsigned product wraps modulo 2^32 as intended. The top byte is taken because
            // the low bits of such a generator repeat after few steps.
            state = state * 1103515245u + 12345u;
            byte = static_cast<std::uint8_t>(state >> 24);
        }
        return bytes;
    };
    test_support::NbtWriter nbt;
    nbt.beginCompound("");
    nbt.beginCompound("Level");
    nbt.byteArrayTag("Blocks", noise(kBlocksSize));
    nbt.byteArrayTag("Data", noise(kNibbleArraySize));
    nbt.byteArrayTag("SkyLight", noise(kNibbleArraySize));
    nbt.byteArrayTag("BlockLight", noise(kNibbleArraySize));
    nbt.endCompound();
    nbt.endCompound();
    return nbt.bytes();
}

TEST(RegionReader, ReadsAChunkOfMoreThanSixteenSectors) {
    const std::vector<std::uint8_t> document = incompressibleChunk();
    RegionFileBuilder builder;
    builder.putChunk(0, 0, document);
    const std::vector<std::uint8_t> region = builder.bytes();
    // Secures what the test is about: if the chunk came out smaller, the run stops here and does
    // not pass without having read a long one.
    ASSERT_GT(region[3], 16); // the sector count of the chunk's entry
    const Decoded decoded = decodeBoth(region, 0, 0);
    ASSERT_EQ(decoded.fileCode, kRegionOk);
    ASSERT_EQ(decoded.memoryCode, kRegionOk);
    EXPECT_EQ(decoded.fromFile.length, document.size());
    EXPECT_TRUE(std::equal(document.begin(), document.end(), decoded.fromFile.buffer.begin()));
}

// A location entry that points into the two tables, or at sectors another entry holds too, names a
// chunk that cannot be told apart from other bytes: every such slot could not be read.
TEST(RegionReader, SlotsInTheHeaderOrSharingSectorsAreNotRead) {
    RegionFileBuilder builder;
    builder.putChunk(0, 0, chunkDocument(0, 0));
    builder.putChunk(5, 0, chunkDocument(5, 0));
    builder.putChunk(9, 0, chunkDocument(9, 0));
    std::vector<std::uint8_t> region = builder.bytes();
    // An entry is the first sector as three bytes, highest first, then the sector count: first 2
    // and count 1 are stored as 0, 0, 2, 1. Only the table is changed, the chunks' own bytes stay
    // in place.
    const auto setEntry = [&](int x, std::uint32_t first, std::uint8_t count) {
        std::uint8_t* entry = region.data() + regionLocationOffset(x, 0);
        entry[0] = static_cast<std::uint8_t>(first >> 16);
        entry[1] = static_cast<std::uint8_t>(first >> 8);
        entry[2] = static_cast<std::uint8_t>(first);
        entry[3] = count;
    };
    const auto firstSectorOf = [&](int x) {
        const std::uint8_t* entry = region.data() + regionLocationOffset(x, 0);
        return (std::uint32_t{entry[0]} << 16) | (std::uint32_t{entry[1]} << 8) | entry[2];
    };
    setEntry(1, 0, 1);                    // the location table
    setEntry(2, 1, 1);                    // the timestamp table
    setEntry(3, firstSectorOf(5), 1);     // chunk 5's sector
    setEntry(4, firstSectorOf(9) - 1, 2); // runs into chunk 9's sector
    struct Case {
        int x;
        int code;
    };
    // Sharing counts against both sides. Chunks 5 and 9 are intact, yet they are refused because
    // entries 3 and 4 claim their sectors, as nothing tells which entry is right. Chunk 0 shares
    // with none and is still read.
    for (const Case& c : {Case{0, kRegionOk}, Case{1, kRegionSlotInHeader}, Case{2, kRegionSlotInHeader},
                          Case{3, kRegionSlotShared}, Case{5, kRegionSlotShared}, Case{4, kRegionSlotShared},
                          Case{9, kRegionSlotShared}}) {
        const Decoded decoded = decodeBoth(region, c.x, 0);
        EXPECT_EQ(decoded.fileCode, c.code) << c.x;
        EXPECT_EQ(decoded.memoryCode, c.code) << c.x;
    }
    // The reader that keeps files open checks the table once, with the same results.
    TempFolder folder;
    const auto path = folder.path() / "r.0.0.mcr";
    test_support::writeBytes(path, region);
    ChunkReader reader;
    DecodedChunk chunk;
    // One reader goes through the slots of one path, good and bad in turn, so a fault must not
    // carry over to the next slot. Slots 6 to 8, 10 and 11 were given no chunk; their codes only
    // have to match those of decodeBoth.
    for (int x = 0; x < 12; ++x) {
        ChunkEntry entry;
        entry.path = path.string();
        entry.chunkX = x;
        const Decoded decoded = decodeBoth(region, x, 0);
        EXPECT_EQ(reader.decodeRegionChunk(entry, chunk), decoded.fileCode) << x;
    }
}

// The table's faults worked out at once are those of each entry checked against the whole table,
// for tables of random entries crowded into few sectors.
TEST(RegionReader, SlotChecksOfAWholeTableAgreeWithEachEntrysOwn) {
    std::uint32_t state = 3;
    const auto next = [&](std::uint32_t below) {
        state = state * 1103515245u + 12345u;
        // Drops the eight weakest bits before the remainder. `below` must not be 0, which is why
        // the spread further down starts at 2.
        return (state >> 8) % below;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> table(kRegionLocationTableSize, 0);
        // Between 2 and 3001 sectors to choose from. A small spread makes nearly all entries
        // collide or fall in the header, a large one leaves many on their own.
        const std::uint32_t spread = 2 + next(3000);
        for (int k = 0; k < 1 + static_cast<int>(next(60)); ++k) {
            const std::size_t at = 4 * next(1024);
            const std::uint32_t first = next(spread);
            table[at] = static_cast<std::uint8_t>(first >> 16);
            table[at + 1] = static_cast<std::uint8_t>(first >> 8);
            table[at + 2] = static_cast<std::uint8_t>(first);
            // Counts run from 0 to 3, so entries that claim no sector are compared too.
            table[at + 3] = static_cast<std::uint8_t>(next(4));
        }
        const RegionSlotChecks checks = checkRegionSlots(table.data());
        for (std::size_t entry = 0; entry < 1024; ++entry) {
            const std::size_t at = 4 * entry;
            // The header check comes first: an entry that starts in sector 1 and also overlaps
            // another is reported as in the header. Entries left at zero have first sector 0 and
            // so fall under the same code. The whole-table check must keep this order to agree.
            const int own = entryFirstSector(table.data(), at) < kRegionHeaderSectors ? kRegionSlotInHeader
                            : sharesSectors(table.data(), at)                         ? kRegionSlotShared
                                                                                      : 0;
            ASSERT_EQ(checks.fault[entry], own) << "round " << round << ", entry " << entry;
        }
    }
}

} // namespace
} // namespace ravelin
