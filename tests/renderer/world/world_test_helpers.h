#pragma once
// Small helpers shared by the world tests: decoded chunks made from bytes, and the offsets a real
// tag parser gives for the arrays the scan looks for.

#include "chunk_builder.h"
#include "nbt_reader.h"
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

// Writes `text` into `bytes` at `position`.
inline void put(std::vector<std::uint8_t>& bytes, std::size_t position, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace ravelin::world_tests
