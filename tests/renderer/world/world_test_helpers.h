#pragma once
// Small helpers shared by the world tests: decoded chunks made from bytes, and the offsets a real
// tag parser gives for the arrays the scan looks for.

#include "chunk_builder.h"
#include "nbt_reader.h"
#include "nbt_writer.h"
#include "world/format/decoded_chunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace ravelin::world_tests {

// A decoded chunk whose first bytes are `bytes` (cut at the buffer size); the rest is fill.
inline DecodedChunk decodedFrom(std::span<const std::uint8_t> bytes) {
    DecodedChunk chunk;
    const std::size_t length = std::min(bytes.size(), chunk.buffer.size());
    std::copy_n(bytes.begin(), length, chunk.buffer.begin());
    chunk.length = length;
    return chunk;
}

// Where the tag structure puts each array, in the shape of ChunkOffsets (0, or 22 for Data,
// when absent).
inline ChunkOffsets trueOffsets(std::span<const std::uint8_t> document) {
    const auto level = test_support::readLevel(document);
    EXPECT_TRUE(level.has_value());
    ChunkOffsets offsets;
    if (!level) return offsets;
    auto at = [&](const char* name, std::size_t absent) {
        const auto found = level->arrayOffsets.find(name);
        return found == level->arrayOffsets.end() ? absent : found->second;
    };
    offsets.blocks = at("Blocks", 0);
    offsets.skyLight = at("SkyLight", 0);
    offsets.blockLight = at("BlockLight", 0);
    offsets.data = at("Data", kDefaultDataOffset);
    return offsets;
}

inline void expectOffsets(const ChunkOffsets& actual, const ChunkOffsets& expected) {
    EXPECT_EQ(actual.blocks, expected.blocks);
    EXPECT_EQ(actual.data, expected.data);
    EXPECT_EQ(actual.skyLight, expected.skyLight);
    EXPECT_EQ(actual.blockLight, expected.blockLight);
}

// A chunk document whose four arrays come first, then a byte array "Padding" of `padding` bytes
// that do not compress (a fixed pseudo-random sequence), so that a compressed stream cut near its
// end is cut inside the padding, after every array.
inline std::vector<std::uint8_t> arraysThenPadding(std::size_t padding) {
    test_support::NbtWriter nbt;
    nbt.beginCompound("");
    nbt.beginCompound("Level");
    std::vector<std::uint8_t> blocks(kBlocksSize, 0);
    for (std::size_t k = 0; k < blocks.size(); k += 128)
        blocks[k] = 7; // bedrock at every column's foot
    nbt.byteArrayTag("Blocks", blocks);
    nbt.byteArrayTag("Data", std::vector<std::uint8_t>(kNibbleArraySize, 0));
    nbt.byteArrayTag("SkyLight", std::vector<std::uint8_t>(kNibbleArraySize, 0xFF));
    nbt.byteArrayTag("BlockLight", std::vector<std::uint8_t>(kNibbleArraySize, 0));
    std::vector<std::uint8_t> noise(padding);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    nbt.byteArrayTag("Padding", noise);
    nbt.endCompound();
    nbt.endCompound();
    return nbt.bytes();
}

// Writes `text` into `bytes` at `position`.
inline void put(std::vector<std::uint8_t>& bytes, std::size_t position, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace ravelin::world_tests
