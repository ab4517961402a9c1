#pragma once
// One chunk as its reader leaves it: the decompressed bytes in a fixed-size buffer, where the
// scan found the arrays, and the creature names it counted. Decoding touches no shared state,
// so chunks can be decoded on any thread; only drawing needs the renderer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravelin {

constexpr std::size_t kDecompressedSize = 131072; // a chunk's data beyond this is dropped
// The longest record a region chunk may hold, its length byte and compression byte included: the
// location table's sector count is one byte, so 255 sectors of 4096 bytes.
constexpr std::size_t kCompressedSize = 255 * 4096;
constexpr std::size_t kBlocksSize = 32768;        // one byte per cell
constexpr std::size_t kNibbleArraySize = 16384;   // one 4-bit value per cell
constexpr std::uint8_t kFillByte = 0x13;          // what the buffer holds where inflation did not reach
constexpr std::size_t kDefaultDataOffset = 22;    // where the data values lie when their tag is not found

// Byte offsets of the arrays in the buffer. 0 for Blocks, SkyLight or BlockLight means "not
// found": the renderer then reads that array from the start of the buffer. Every offset is
// such that its whole array lies inside the buffer.
struct ChunkOffsets {
    std::size_t blocks = 0;
    std::size_t skyLight = 0;
    std::size_t blockLight = 0;
    std::size_t data = kDefaultDataOffset;
};

// Creature counters in the renderer's order.
enum MobKind : int { kSheep, kSkeleton, kCreeper, kZombie, kPig, kCow, kSlime, kMobKinds };
using MobCounts = std::array<std::int32_t, kMobKinds>;

struct DecodedChunk {
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kDecompressedSize, kFillByte);
    std::size_t length = 0; // bytes the decompression delivered
    // The compressed stream ended (or broke) before its end mark: what it held is drawn, but the
    // chunk is counted among those that could not be read.
    bool cutShort = false;
    ChunkOffsets offsets;
    MobCounts mobs{};
};

} // namespace ravelin
