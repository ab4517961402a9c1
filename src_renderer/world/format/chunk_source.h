#pragma once
// A world format's chunks behind one interface: discovery asks the source to list a world's
// chunks, the pipeline and the sign markers how a listed chunk is read, the tile output how the
// chunks are stamped, so that a format is added as a source of its own, not as another branch in
// each of them. Alpha chunk files and McRegion region files are the two sources today
// (world/discovery/format_sources.h); discovery settles which one a world uses.

#include "options/render_options.h"
#include "world/format/chunk_entry.h"
#include "world/format/chunk_stamps.h"
#include "world/format/decoded_chunk.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ravelin {

class ChunkReader;
// What a source lists a world's chunks into (world/discovery/chunk_listing.h): the records and
// the rules every format shares, the rectangle's choice and the chunks that two files hold.
struct ChunkListing;

class ChunkSource {
  public:
    virtual ~ChunkSource() = default;

    // Lists the files of the format in `folder` (the world's own, or its dimension's) into `files`,
    // with the log lines of the listing; folders that cannot be listed are appended to `unlisted`.
    // Returns the files found and the folders that could not be listed: 0 when the world holds
    // none of the format's files.
    virtual std::size_t listFiles(const RenderOptions& options, const std::string& folder,
                                  std::vector<std::string>& files,
                                  std::vector<std::string>& unlisted) const = 0;

    // Whether a world of this format whose listing found no file is there all the same, only
    // without chunks: its folder at `worldFolder` then holds no valid chunk rather than no world.
    virtual bool isWorldWithoutChunks(const RenderOptions& options, const std::string& worldFolder) const = 0;

    // Turns the files listed into the listing's records, in the order the drawing keeps for chunks
    // that sort alike, each checked and bounded, passed through the listing's selection, with
    // the files that cannot be read among the listing's unread files.
    virtual void listChunks(const std::vector<std::string>& files, ChunkListing& listing) const = 0;

    // Reads the chunk of `entry` with the calling thread's reader: the reader's code, 0 when the
    // chunk was read (its codes are those of chunk_decoding.h for the format).
    virtual int read(ChunkReader& reader, const ChunkEntry& entry, DecodedChunk& chunk) const = 0;

    // The stamps of records[indices[k]], whose chunkX and chunkZ are set (chunk_stamps.h); each
    // file is opened once.
    virtual std::vector<ChunkStamp> stamps(const std::vector<ChunkEntry>& records,
                                           const std::vector<std::size_t>& indices) const = 0;
};

} // namespace ravelin
