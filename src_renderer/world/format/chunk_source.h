#pragma once
// A world format's chunks behind one interface: the pipeline, the sign markers and the update
// stamps ask the source how a listed chunk is read and how it is stamped, so that a format is
// added as a source of its own, not as another branch in each of them. Alpha chunk files and
// McRegion region files are the two sources today; discovery settles which one a world uses.

#include "world/format/chunk_entry.h"
#include "world/format/decoded_chunk.h"

namespace ravelin {

class ChunkReader;

// What a chunk's update stamp is taken from (tiles/chunk_stamps.h): its file whole, or its entries
// in its region file's two tables and its record.
enum class ChunkStampKind { WholeFile, RegionTables };

class ChunkSource {
  public:
    virtual ~ChunkSource() = default;

    // Reads the chunk of `entry` with the calling thread's reader: the reader's code, 0 when the
    // chunk was read (its codes are those of chunk_decoding.h for the format).
    virtual int read(ChunkReader& reader, const ChunkEntry& entry, DecodedChunk& chunk) const = 0;
    virtual ChunkStampKind stampKind() const = 0;
};

// The source of a world whose format discovery settled (render_options.h's WorldFormat): chunk files
// for kFormatChunkFiles, region files for any other.
const ChunkSource& chunkSourceFor(int worldFormat);

} // namespace ravelin
