#include "world/format/chunk_source.h"

#include "options/render_options.h"
#include "world/format/chunk_reader.h"

namespace ravelin {

namespace {

// Alpha: a gzip file per chunk.
class ChunkFileSource final : public ChunkSource {
  public:
    int read(ChunkReader& reader, const ChunkEntry& entry, DecodedChunk& chunk) const override {
        return reader.decodeChunkFile(entry.path, chunk);
    }
    ChunkStampKind stampKind() const override { return ChunkStampKind::WholeFile; }
};

// McRegion: 32 x 32 chunks a file, found through its location table.
class RegionFileSource final : public ChunkSource {
  public:
    int read(ChunkReader& reader, const ChunkEntry& entry, DecodedChunk& chunk) const override {
        return reader.decodeRegionChunk(entry, chunk);
    }
    ChunkStampKind stampKind() const override { return ChunkStampKind::RegionTables; }
};

// Stateless, so one of each serves every run and thread.
const ChunkFileSource kChunkFiles;
const RegionFileSource kRegionFiles;

} // namespace

const ChunkSource& chunkSourceFor(int worldFormat) {
    if (worldFormat == kFormatChunkFiles) return kChunkFiles;
    return kRegionFiles;
}

} // namespace ravelin
