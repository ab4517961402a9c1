#pragma once
// A reader of chunks for one thread: it keeps the region files it has opened and a decompressor,
// so that a chunk costs one read of its sectors and one inflation. Decoding touches nothing
// shared; each worker thread owns its reader.
//
// The results are those of decodeRegionChunk and decodeChunkFile (chunk_decoding.h), code for
// code and byte for byte: a region file is read at the same offsets with the same checks, and
// only where a file's length or contents differ from the moment it was first opened could the
// two disagree.

#include "platform/read_only_file.h"
#include "world/format/chunk_entry.h"
#include "world/format/chunk_inflate.h"
#include "world/format/decoded_chunk.h"
#include "world/format/region_source_decoding.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ravelin {

class ChunkReader {
  public:
    ChunkReader() = default;
    ChunkReader(const ChunkReader&) = delete;
    ChunkReader& operator=(const ChunkReader&) = delete;

    int decodeRegionChunk(const ChunkEntry& entry, DecodedChunk& chunk);
    int decodeChunkFile(const std::string& path, DecodedChunk& chunk);

    // The whole document of the chunk decoded last (which may be longer than its buffer), inflated
    // again from its compressed bytes into `document`; false when those are not at hand (a chunk
    // file of more than 4 MiB, a failed read) or the document is longer than `limit`.
    bool lastDocument(std::vector<std::uint8_t>& document, std::size_t limit);

    // Region files kept open at once; chunks are drawn row by row, so a few suffice.
    static constexpr std::size_t kOpenRegionFiles = 8;

  private:
    struct OpenRegion {
        std::string path;
        platform::ReadOnlyFile file;
        std::uint64_t size = 0;
        std::uint64_t lastUse = 0;
        // The location table's faults, worked out when the file was opened; none when its table
        // could not be read (every chunk of it then fails on its entry).
        std::unique_ptr<RegionSlotChecks> checks;
    };

    // The open region file, or nullptr when it cannot be opened.
    OpenRegion* openRegion(const std::string& path);

    ChunkInflater inflater_;
    std::vector<OpenRegion> regions_;
    std::uint64_t uses_ = 0;
    std::vector<std::uint8_t> compressed_;
    bool compressedHeld_ = false; // compressed_ holds the last chunk's whole zlib or gzip stream
};

} // namespace ravelin
