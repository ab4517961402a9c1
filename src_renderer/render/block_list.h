#pragma once
// The block list ("<base>Blocks.txt"): one line for every cell of the world that is not air,
// appended chunk by chunk as the chunks are drawn.
//
// A line is "T: <id>\tX: <X>\tY: <y>\tZ: <Z>" and a line break. The id is the cell's prepared id
// (extended ids and the cave fill included) and y a whole number. X and Z are the world coordinates
// 16 x chunk + local, written as %g writes a double (six significant digits), a negative
// coordinate one greater than it is: -1 is written "-0", -16 is written "-15".

#include <cstdint>
#include <memory>
#include <string>

namespace ravelin {

class MapRenderer;

// How a world coordinate appears in the block list.
std::string blockListCoordinate(std::int64_t coordinate);

// The lines of the prepared chunk at chunk (chunkX, chunkZ), cells in the order z, x, y.
std::string blockListLines(const MapRenderer& renderer, std::int64_t chunkX, std::int64_t chunkZ);

// Appends the chunk's lines to the run's block list for blockListBase (below), or, outside a run,
// to blockListBase + "Blocks.txt" itself. Lines that cannot be written are lost; drawing goes on.
void appendBlockList(const MapRenderer& renderer, const std::string& blockListBase, std::int64_t chunkX,
                     std::int64_t chunkZ);

// The block list of one run. A run starts it empty; while it exists, the chunks' lines for its
// base go into it. It is built under a temporary name and put in place whole by finish(), so that
// a run that fails or is killed never leaves a partial list under "<base>Blocks.txt", a list from
// before stays until a complete one replaces it, and two runs never mix their lines.
class BlockListFile {
  public:
    explicit BlockListFile(std::string base);
    // An unfinished list is discarded.
    ~BlockListFile();
    BlockListFile(const BlockListFile&) = delete;
    BlockListFile& operator=(const BlockListFile&) = delete;

    // Puts the list in place. False, with the status message ("Error: Could not write ...") in
    // `error`, when it could not be written whole; the file from before then stays.
    bool finish(std::string& error);

    struct Output;

  private:
    std::shared_ptr<Output> output_;
};

} // namespace ravelin
