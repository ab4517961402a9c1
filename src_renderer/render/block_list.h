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
#include <string_view>

namespace ravelin {

class MapRenderer;

// How a world coordinate appears in the block list.
std::string blockListCoordinate(std::int64_t coordinate);

// The lines of the prepared chunk at chunk (chunkX, chunkZ), cells in the order z, x, y.
std::string blockListLines(const MapRenderer& renderer, std::int64_t chunkX, std::int64_t chunkZ);

// Where a run's block list goes as chunks are drawn (output/block_list_file.h writes it to a file).
// Drawing hands each chunk's lines over whole, in drawing order, on the drawing thread.
class BlockListSink {
  public:
    virtual void append(std::string_view lines) = 0;

  protected:
    ~BlockListSink() = default;
};

} // namespace ravelin
