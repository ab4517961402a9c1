// Decoding Alpha chunk files: gzip into the fixed buffer, then the chunk-file scan.

#include "world/format/chunk_decoding.h"

#include "compression.h"
#include "world_builder.h"
#include "world_files.h"
#include "world_test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ravelin {
namespace {

using test_support::ChunkBuilder;
using test_support::ChunkLayout;
using test_support::TempFolder;

// Grass-level test chunk shared by most of the tests here: layers 0 to 63 are filled and two pigs
// are added, so a reader that counts its entities must arrive at 2.
ChunkBuilder pigPen() {
    ChunkBuilder chunk(-10, 3);
    chunk.fillGround(64, 2);
    chunk.addEntity("Pig");
    chunk.addEntity("Pig");
    return chunk;
}

// Counts the bytes equal to kFillByte from `from` to the end of the buffer. The result equals the
// length of that tail only if every byte in it still holds the fill value, which is how the tests
// detect a write past the delivered bytes.
std::size_t fillBytesFrom(const DecodedChunk& chunk, std::size_t from) {
    return static_cast<std::size_t>(
        std::count(chunk.buffer.begin() + static_cast<std::ptrdiff_t>(from), chunk.buffer.end(), kFillByte));
}

TEST(ChunkFileReader, DeliversTheDocumentAndFindsItsArrays) {
    TempFolder folder;
    // The two layouts put the tags in different orders, so the expected offsets are computed from
    // each document instead of being fixed numbers.
    for (ChunkLayout layout : {ChunkLayout::Alpha, ChunkLayout::Beta}) {
        const std::vector<std::uint8_t> document = pigPen().toNbt(layout);
        const auto path = test_support::writeChunkFile(folder.path(), -10, 3, document);
        DecodedChunk chunk;
        ASSERT_EQ(decodeChunkFile(path.string(), chunk), kChunkFileOk);
        EXPECT_EQ(chunk.length, document.size());
        EXPECT_TRUE(std::equal(document.begin(), document.end(), chunk.buffer.begin()));
        EXPECT_EQ(fillBytesFrom(chunk, document.size()), kDecompressedSize - document.size());
        world_tests::expectOffsets(chunk.offsets, world_tests::trueOffsets(document));
    }
    // The Alpha layout has its entities before Blocks, where the scan reads them.
    DecodedChunk chunk;
    const auto path = test_support::writeChunkFile(folder.path(), -10, 3, pigPen().toNbt(ChunkLayout::Alpha));
    ASSERT_EQ(decodeChunkFile(path.string(), chunk), kChunkFileOk);
    EXPECT_EQ(chunk.mobs[kPig], 2);
}

TEST(ChunkFileReader, FailuresGiveNonzeroCodes) {
    TempFolder folder;
    const std::vector<std::uint8_t> document = pigPen().toNbt(ChunkLayout::Alpha);
    std::vector<std::uint8_t> badDeflate = test_support::gzipCompress(document);
    // Ten bytes of header and eight of trailer stay, so the file still looks like gzip. In the
    // first 0xFF the low three bits announce a last block of the reserved type 3, which inflate
    // must refuse before it delivers a byte.
    std::fill(badDeflate.begin() + 10, badDeflate.end() - 8, 0xFF); // header kept, stream destroyed
    const std::vector<std::uint8_t> plain(document.begin(), document.end());

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // False leaves the path without a file, so opening fails; "empty" does create a file,
        // which opens and then fails in reading.
        bool write;
        int code;
    };
    const std::vector<Case> cases = {
        {"missing", {}, false, kChunkFileOpenFailed},
        {"damaged-deflate", badDeflate, true, kChunkFileReadFailed},
        // zlib would hand these through unchanged; they are not chunk files the game writes.
        {"not-gzip", plain, true, kChunkFileReadFailed},
        {"empty", {}, true, kChunkFileReadFailed},
    };
    for (const Case& c : cases) {
        const auto path = folder.path() / c.name;
        if (c.write) test_support::writeBytes(path, c.bytes);
        DecodedChunk chunk;
        EXPECT_EQ(decodeChunkFile(path.string(), chunk), c.code) << c.name;
    }
}

TEST(ChunkFileReader, AStreamThatEndsEarlyDeliversWhatItHolds) {
    TempFolder folder;
    // Cut after its arrays: what the stream holds is delivered, and the chunk can be drawn.
    const std::vector<std::uint8_t> document = world_tests::arraysThenPadding(30000);
    std::vector<std::uint8_t> gzip = test_support::gzipCompress(document);
    // The cut is made in compressed bytes, so the number of document bytes lost depends on the
    // compression. The checks below therefore bound the length instead of naming it.
    gzip.resize(gzip.size() - 10000);
    const auto path = folder.path() / "cut.dat";
    test_support::writeBytes(path, gzip);

    DecodedChunk chunk;
    ASSERT_EQ(decodeChunkFile(path.string(), chunk), kChunkFileOk);
    EXPECT_TRUE(chunk.cutShort);
    ASSERT_GT(chunk.length, 0u);
    // This must stop the test before the comparison below, which reads chunk.length bytes from the
    // document and would run past its end if the length were larger.
    ASSERT_LT(chunk.length, document.size());
    EXPECT_TRUE(std::equal(chunk.buffer.begin(),
                           chunk.buffer.begin() + static_cast<std::ptrdiff_t>(chunk.length),
                           document.begin()));
    EXPECT_EQ(fillBytesFrom(chunk, chunk.length), kDecompressedSize - chunk.length);
}

TEST(ChunkFileReader, CutsALongChunkAtTheBufferSize) {
    TempFolder folder;
    std::vector<std::uint8_t> document = pigPen().toNbt(ChunkLayout::Alpha);
    // The added bytes follow the complete document, so its arrays keep their places near the start
    // and the chunk stays readable although 5000 bytes do not fit.
    document.resize(kDecompressedSize + 5000, 0x2A);
    const auto path = folder.path() / "long.dat";
    test_support::writeBytes(path, test_support::gzipCompress(document));

    DecodedChunk chunk;
    ASSERT_EQ(decodeChunkFile(path.string(), chunk), kChunkFileOk);
    EXPECT_EQ(chunk.length, kDecompressedSize);
    EXPECT_EQ(chunk.buffer.back(), 0x2A);
}

TEST(ChunkFileReader, EachCallStartsFromAFreshBuffer) {
    TempFolder folder;
    const auto full = test_support::writeChunkFile(folder.path(), -10, 3, pigPen().toNbt(ChunkLayout::Alpha));
    ChunkBuilder small(0, 0);
    // Only the XPos tag is written, so all four arrays are absent.
    const std::vector<std::uint8_t> smallDocument = small.toNbt({test_support::ChunkTag::XPos});
    const auto tiny = test_support::writeChunkFile(folder.path(), 0, 0, smallDocument);

    // A chunk without its arrays is not read, and leaves nothing of the one before.
    DecodedChunk chunk;
    // Both calls use the same DecodedChunk. The first leaves a length, offsets and two pigs in it,
    // so anything the second call failed to reset would show in the checks below.
    ASSERT_EQ(decodeChunkFile(full.string(), chunk), kChunkFileOk);
    ASSERT_EQ(decodeChunkFile(tiny.string(), chunk), kChunkFileBadChunk);
    EXPECT_EQ(chunk.length, 0u);
    // Counted from 0, so the bytes of the refused document must be gone too, not just those of the
    // earlier chunk.
    EXPECT_EQ(fillBytesFrom(chunk, 0), kDecompressedSize);
    world_tests::expectOffsets(chunk.offsets, ChunkOffsets{});
    EXPECT_EQ(chunk.mobs, MobCounts{});
}

} // namespace
} // namespace ravelin
