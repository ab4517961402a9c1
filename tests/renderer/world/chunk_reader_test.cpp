// The fast chunk reader (region files kept open, whole streams inflated by libdeflate) against
// zlib's streaming inflate and gzread on sound and damaged streams: the same result codes, the same
// delivered bytes to the last one, the fill byte after them, and the same scan results.

#include "options/render_options.h"
#include "world/discovery/format_sources.h"
#include "world/format/chunk_arrays.h"
#include "world/format/chunk_decoding.h"
#include "world/format/chunk_reader.h"
#include "world/format/chunk_scan.h"
#include "world/format/region_decoding.h"

#include "chunk_builder.h"
#include "compression.h"
#include "world_builder.h"
#include "world_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ravelin {
namespace {

using test_support::ChunkBuilder;
using test_support::ChunkLayout;
using test_support::TempFolder;

std::vector<std::uint8_t> chunkDocument(ChunkLayout layout) {
    ChunkBuilder chunk(3, -2);
    chunk.fillGround(50, 1);
    chunk.setBlock(4, 5, 50, 17, 2);
    chunk.addEntity("Creeper");
    chunk.addEntity("Sheep");
    return chunk.toNbt(layout);
}

// What a region chunk's stream gave before libdeflate: one finishing call of zlib's inflate into
// a buffer of fill bytes.
DecodedChunk zlibReference(const std::vector<std::uint8_t>& stream) {
    DecodedChunk chunk;
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = chunk.buffer.data();
    z.avail_out = static_cast<uInt>(chunk.buffer.size());
    const int result = inflate(&z, Z_FINISH);
    chunk.length = z.total_out;
    chunk.cutShort = result != Z_STREAM_END && z.avail_out != 0;
    inflateEnd(&z);
    scanRegionChunk(chunk);
    return chunk;
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes.at(at)} << 24) | (std::uint32_t{bytes.at(at + 1)} << 16) |
           (std::uint32_t{bytes.at(at + 2)} << 8) | bytes.at(at + 3);
}

void expectSameChunk(const DecodedChunk& actual, const DecodedChunk& expected, const std::string& what) {
    EXPECT_EQ(actual.length, expected.length) << what;
    EXPECT_TRUE(actual.buffer == expected.buffer) << what;
    EXPECT_EQ(actual.offsets.blocks, expected.offsets.blocks) << what;
    EXPECT_EQ(actual.offsets.data, expected.offsets.data) << what;
    EXPECT_EQ(actual.offsets.skyLight, expected.offsets.skyLight) << what;
    EXPECT_EQ(actual.offsets.blockLight, expected.offsets.blockLight) << what;
    EXPECT_EQ(actual.mobs, expected.mobs) << what;
}

// Damaged forms of a compressed stream: cut short, bytes changed at spread positions (the header,
// the middle, the checksum), and bytes added after it.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>>
damaged(const std::vector<std::uint8_t>& sound) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> variants{{"sound", sound}};
    for (const std::size_t keep : {std::size_t{1}, std::size_t{2}, std::size_t{11}, sound.size() / 3,
                                   sound.size() / 2, sound.size() - 5, sound.size() - 1}) {
        variants.emplace_back(
            "cut to " + std::to_string(keep),
            std::vector<std::uint8_t>(sound.begin(), sound.begin() + static_cast<long>(keep)));
    }
    for (std::size_t at = 0; at < sound.size(); at += sound.size() / 23 + 1) {
        auto changed = sound;
        changed[at] ^= 0x5A;
        variants.emplace_back("byte " + std::to_string(at) + " changed", changed);
    }
    for (const std::size_t fromEnd : {1, 2, 4, 5, 8}) {
        auto changed = sound;
        changed[sound.size() - fromEnd] ^= 0x01;
        variants.emplace_back(std::to_string(fromEnd) + " from the end changed", changed);
    }
    auto longer = sound;
    longer.insert(longer.end(), {0x1F, 0x8B, 0x08, 0x00, 0x42});
    variants.emplace_back("bytes after it", longer);
    auto doubled = sound;
    doubled.insert(doubled.end(), sound.begin(), sound.end());
    variants.emplace_back("twice", doubled);
    return variants;
}

TEST(ChunkReader, RegionStreamsDeliverWhatZlibDelivers) {
    const std::vector<std::uint8_t> document = chunkDocument(ChunkLayout::Beta);
    // A document larger than the buffer is cut at its size by both.
    std::vector<std::uint8_t> oversized = document;
    oversized.resize(200000, 0x07);
    TempFolder folder;
    // One reader and one chunk for every case, as a worker keeps them: a longer chunk before must
    // not show through.
    ChunkReader reader;
    DecodedChunk chunk;
    int slot = 0;
    for (const auto& source : {document, oversized}) {
        for (const auto& [name, stream] : damaged(test_support::zlibCompress(source))) {
            // Each stream in a region file of its own, read through the kept-open file.
            test_support::RegionFileBuilder builder;
            test_support::RegionSlot regionSlot;
            regionSlot.payload = stream;
            builder.putSlot(0, 0, regionSlot);
            const auto path = folder.path() / ("r." + std::to_string(slot++) + ".0.mcr");
            builder.write(path);
            ChunkEntry entry;
            entry.path = path.string();
            // Whatever zlib delivers is read when it holds the chunk's arrays, and refused otherwise.
            DecodedChunk reference = zlibReference(stream);
            const bool whole = locateChunkArrays(reference);
            ASSERT_EQ(reader.decodeRegionChunk(entry, chunk), whole ? kRegionOk : kRegionBadChunk) << name;
            if (whole)
                expectSameChunk(chunk, reference, name + (source.size() > 131072 ? " (oversized)" : ""));
        }
    }
}

TEST(ChunkReader, ChunkFilesDeliverWhatGzreadDelivers) {
    const std::vector<std::uint8_t> document = chunkDocument(ChunkLayout::Alpha);
    auto variants = damaged(test_support::gzipCompress(document));
    // Header fields libdeflate and zlib might read differently: a header checksum that is wrong, a
    // file name, reserved flag bits.
    auto sound = test_support::gzipCompress(document);
    auto withChecksum = sound;
    withChecksum[3] |= 0x02;
    withChecksum.insert(withChecksum.begin() + 10, {0x12, 0x34});
    variants.emplace_back("wrong header checksum", withChecksum);
    auto named = sound;
    named[3] |= 0x08;
    named.insert(named.begin() + 10, {'c', '.', 'd', 'a', 't', 0});
    variants.emplace_back("named", named);
    auto reserved = sound;
    reserved[3] |= 0x20;
    variants.emplace_back("reserved flag", reserved);
    variants.emplace_back("empty", std::vector<std::uint8_t>{});
    variants.emplace_back("not gzip", document);

    TempFolder folder;
    ChunkReader reader;
    DecodedChunk fast;
    int index = 0;
    for (const auto& [name, file] : variants) {
        const auto path = folder.path() / ("c." + std::to_string(index++) + ".0.dat");
        test_support::writeBytes(path, file);
        DecodedChunk reference;
        EXPECT_EQ(reader.decodeChunkFile(path.string(), fast), decodeChunkFile(path.string(), reference))
            << name;
        expectSameChunk(fast, reference, name);
    }
}

TEST(ChunkReader, RegionResultCodesMatchTheStdioReader) {
    TempFolder folder;
    const auto shortFile = folder.path() / "r.0.0.mcr";
    test_support::writeBytes(shortFile, std::vector<std::uint8_t>(100, 1));
    const auto absent = folder.path() / "r.1.0.mcr";
    test_support::RegionFileBuilder empty;
    empty.putChunk(5, 5, chunkDocument(ChunkLayout::Beta));
    empty.write(absent);
    // One chunk for every case: a failure after a sound chunk leaves no trace of it.
    ChunkReader reader;
    DecodedChunk fast;
    for (const auto& [path, x] : {std::pair{absent, 5}, std::pair{shortFile, 0}, std::pair{absent, 5},
                                  std::pair{absent, 0}, std::pair{folder.path() / "missing.mcr", 0}}) {
        ChunkEntry entry;
        entry.path = path.string();
        entry.chunkX = x;
        entry.chunkZ = x;
        DecodedChunk reference;
        EXPECT_EQ(reader.decodeRegionChunk(entry, fast), decodeRegionChunk(entry, reference))
            << entry.path << " " << x;
        expectSameChunk(fast, reference, entry.path);
    }
}

// The two sources behind the chunk interface read what the format's own decoder reads, code for
// code and byte for byte, a chunk that is there and one that is not, and stamp them from the
// file's bytes.
TEST(ChunkSources, EachFormatsSourceReadsAsItsDecoderAndStampsItsChunks) {
    TempFolder folder;
    ChunkBuilder chunk(3, -2);
    chunk.fillGround(50, 1);
    const auto chunkFile =
        test_support::writeChunkFile(folder.path(), 3, -2, chunk.toNbt(ChunkLayout::Alpha));
    const auto regionFile = folder.path() / test_support::regionFileName(3, -2);
    test_support::RegionFileBuilder region;
    region.putChunk(3, -2, chunk.toNbt(ChunkLayout::Beta));
    region.write(regionFile);

    const ChunkSource& files = chunkSourceFor(WorldFormat::ChunkFiles);
    const ChunkSource& regions = chunkSourceFor(WorldFormat::RegionFiles);
    EXPECT_EQ(&chunkSourceFor(WorldFormat::Automatic), &regions);

    ChunkReader reader;
    for (const auto& [path, x] : {std::pair{chunkFile, 3}, std::pair{folder.path() / "c.0.0.dat", 0}}) {
        ChunkEntry entry;
        entry.path = path.string();
        entry.chunkX = x;
        DecodedChunk read;
        DecodedChunk reference;
        const int code = files.read(reader, entry, read);
        EXPECT_EQ(code, decodeChunkFile(entry.path, reference)) << entry.path;
        EXPECT_EQ(code == kChunkFileOk, x == 3) << entry.path;
        expectSameChunk(read, reference, entry.path);
    }
    for (const int x : {3, 4}) {
        ChunkEntry entry;
        entry.path = regionFile.string();
        entry.chunkX = x;
        entry.chunkZ = -2;
        DecodedChunk read;
        DecodedChunk reference;
        const int code = regions.read(reader, entry, read);
        EXPECT_EQ(code, decodeRegionChunk(entry, reference)) << x;
        EXPECT_EQ(code == kRegionOk, x == 3) << x;
        expectSameChunk(read, reference, entry.path);
    }

    // A chunk file by its size, its time and the CRC-32 of all its bytes; a region chunk by its
    // location entry, its timestamp and the CRC-32 of its record; one not there by nothing.
    test_support::resaveRegionChunk(regionFile, 3, -2, chunk.toNbt(ChunkLayout::Beta), 1234567);
    const std::vector<std::uint8_t> alpha = fileBytes(chunkFile);
    const std::vector<std::uint8_t> beta = fileBytes(regionFile);
    std::vector<ChunkEntry> records(3);
    records[0].path = chunkFile.string();
    for (const std::size_t k : {1, 2}) {
        records[k].path = regionFile.string();
        records[k].chunkX = k == 1 ? 3 : 4;
        records[k].chunkZ = -2;
    }
    const std::vector<ChunkStamp> fileStamps = files.stamps(records, {0});
    ASSERT_EQ(fileStamps.size(), 1u);
    EXPECT_EQ(fileStamps[0].place, alpha.size());
    EXPECT_NE(fileStamps[0].time, 0);
    EXPECT_EQ(fileStamps[0].sum, crc32(0, alpha.data(), static_cast<uInt>(alpha.size())));

    const std::vector<ChunkStamp> regionStamps = regions.stamps(records, {2, 1});
    ASSERT_EQ(regionStamps.size(), 2u);
    EXPECT_EQ(regionStamps[0], ChunkStamp{});
    const std::size_t entry = regionLocationOffset(3, -2);
    const std::uint32_t location = bigEndianAt(beta, entry);
    const std::size_t record = (location >> 8) * kRegionSectorSize;
    ASSERT_LE(record + 4 + bigEndianAt(beta, record), beta.size());
    EXPECT_EQ(regionStamps[1].place, location);
    EXPECT_EQ(regionStamps[1].time, 1234567);
    EXPECT_EQ(regionStamps[1].sum, crc32(0, beta.data() + record, 4 + bigEndianAt(beta, record)));
}

} // namespace
} // namespace ravelin
