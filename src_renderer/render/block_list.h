#pragma once
// The block list ("<base>Blocks.txt"): one line for every cell of the world that is not air,
// appended chunk by chunk as the chunks are drawn.
//
// A line is "T: <id>\tX: <X>\tY: <y>\tZ: <Z>" and a line break. The id is the cell's prepared id
// (extended ids and the cave fill included) and y a whole number. X and Z are the world coordinates
// 16 x chunk + local, written as %g writes a double (six significant digits), a negative
// coordinate one greater than it is: -1 is written "-0", -16 is written "-15".

#include <cstdint>
#include <string>

namespace ravelin {

class MapRenderer;

// How a world coordinate appears in the block list.
std::string blockListCoordinate(std::int64_t coordinate);

// The lines of the prepared chunk at chunk (chunkX, chunkZ), cells in the order z, x, y.
std::string blockListLines(const MapRenderer& renderer, std::int64_t chunkX, std::int64_t chunkZ);

// Appends the chunk's lines to blockListBase + "Blocks.txt". A file that cannot be opened loses
// the chunk's lines; drawing goes on.
void appendBlockList(const MapRenderer& renderer, const std::string& blockListBase, std::int64_t chunkX,
                     std::int64_t chunkZ);

} // namespace ravelin
