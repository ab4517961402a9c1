#pragma once
// Light for a generated chunk, worked out inside the chunk alone (no light crosses its edges).
//
// Sky light starts at 15 above the highest block of each column, goes straight down without loss
// through clear blocks, loses 1 per leaves block and 3 per water or ice block, and stops at
// anything solid; then it spreads sideways and down into hollows, losing at least 1 per step.
// Block light starts at its sources (torches 14; lava, fire and glowstone 15) and spreads the
// same way.

#include "chunk_builder.h"

#include <cstdint>

namespace ravelin::test_support {

// How much light a block takes away as light passes into it: 0 clear, 15 solid.
std::uint8_t lightOpacity(std::uint8_t id);
// The block light a block gives off.
std::uint8_t lightEmission(std::uint8_t id);

// Replaces the chunk's sky light (all 0 when the dimension has no sky) and block light.
void lightChunk(ChunkBuilder& chunk, bool hasSky);

} // namespace ravelin::test_support
