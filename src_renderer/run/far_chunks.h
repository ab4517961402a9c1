#pragma once
// Where a world's chunks lie far apart: a map too large to make is mostly empty space between a
// few chunks, and the refusal tells the user which chunks those are and how to draw the rest.

#include "world/format/chunk_entry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

// Chunks this many chunks or more from every chunk of a group along both axes' gaps start a group
// of their own: 64 chunks are 1,024 blocks of empty map.
constexpr std::int64_t kFarGap = 64;

struct ChunkGroup {
    std::int64_t count = 0;
    std::int64_t minX = 0, maxX = 0, minZ = 0, maxZ = 0; // in chunks
};

struct FarChunks {
    ChunkGroup main;               // the group with the most chunks
    std::vector<ChunkGroup> far;   // the others, the largest first
    std::int64_t farCount = 0;     // chunks in them
};

// The valid records' chunks, before placement (their first and second are chunk x and z), in
// groups: runs of coordinates along each axis with gaps under kFarGap, crossed.
FarChunks farChunks(const std::vector<ChunkEntry>& records);

// The rectangle keyword and its numbers that keep exactly the group's chunks; "" when the numbers
// do not fit the keyword.
std::string rectangleWords(const ChunkGroup& group);

// The sentences that follow a refusal: which chunks lie far from the rest, where, and the way out.
std::string farChunksAdvice(const FarChunks& chunks);

} // namespace ravelin
