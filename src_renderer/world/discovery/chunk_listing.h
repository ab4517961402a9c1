#pragma once
// What a world's source lists its chunks into (world/format/chunk_source.h), with the rules that
// every format shares: which chunks the rectangle keeps, and which of two files that hold one
// chunk is read.

#include "options/render_options.h"
#include "world/discovery/chunk_selection.h"
#include "world/format/chunk_entry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

// Two files that hold the chunk at one place (a copy in the wrong folder, a region file named
// twice): one is read, the others are passed over, so no chunk is drawn or counted twice. This
// keeps the ones passed over, to be named.
class OnePerPlace {
  public:
    void note(std::int64_t x, std::int64_t z, const std::string& kept, const std::string& passedOver) {
        passedOver_.push_back({passedOver, kept, x, z});
    }

    // One warning line for each of the first few, one for the rest.
    void report(const RenderOptions& options) const;

  private:
    struct Twice {
        std::string path;
        std::string kept;
        std::int64_t x;
        std::int64_t z;
    };
    std::vector<Twice> passedOver_;
};

struct ChunkListing {
    explicit ChunkListing(const RenderOptions& runOptions) : options(runOptions), selection(runOptions) {}

    const RenderOptions& options; // the log's detail, the rectangle
    ChunkSelection selection;
    OnePerPlace places;
    std::vector<ChunkEntry> records;
    // Files that could not be opened: each is named among the chunks that could not be read.
    std::vector<std::string> unreadFiles;
};

} // namespace ravelin
