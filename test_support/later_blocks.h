#pragma once
// The blocks the game wrote into chunk and region files after the Beta 1.7.3 set was drawn: the
// pistons and farmland of Beta 1.7.3, and every block Beta 1.8, 1.0 and 1.1 added (ids 97 to 122),
// each with the data values that change its look, as a chunk of release 1.0 holds them.

#include "chunk_builder.h"

#include <cstdint>
#include <span>

namespace ravelin::test_support {

struct LaterBlock {
    std::uint8_t id;
    std::uint8_t data;
};

std::span<const LaterBlock> laterBlocks();

// Where placeLaterBlocks puts the n-th block: every other column along x and z, so that in every
// view each block stands alone on the floor.
struct LaterBlockSpot {
    int x;
    int z;
};
LaterBlockSpot laterBlockSpot(std::size_t n);

// A dirt floor up to `floorTop`, one later block on it at floorTop + 1 in each of its spots (the
// rest of the chunk air) and full sky light in every cell above the floor.
void placeLaterBlocks(ChunkBuilder& chunk, int floorTop);

} // namespace ravelin::test_support
