#include "world/format/chunk_reader.h"

#include "world/format/chunk_arrays.h"
#include "world/format/chunk_buffer_reset.h"
#include "world/format/chunk_decoding.h"
#include "world/format/chunk_scan.h"
#include "world/format/region_decoding.h"
#include "world/format/region_source_decoding.h"

#include <algorithm>

namespace ravelin {

namespace {

// An open region file seen through the reader interface of region_source_decoding.h.
class KeptFileSource {
  public:
    KeptFileSource(const platform::ReadOnlyFile& file, std::uint64_t size) : file_(file), size_(size) {}
    std::uint64_t size() const { return size_; }
    bool seek(std::uint64_t offset) {
        position_ = offset;
        return true;
    }
    std::size_t read(std::uint8_t* to, std::size_t count) {
        const std::size_t got = file_.readAt(to, count, position_);
        position_ += got;
        return got;
    }
    void close() {}

  private:
    const platform::ReadOnlyFile& file_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};

// Chunk files larger than this are left to zlib: no chunk the game writes comes near it.
constexpr std::uint64_t kLargestWholeChunkFile = 4u << 20;

} // namespace

ChunkReader::OpenRegion* ChunkReader::openRegion(const std::string& path) {
    ++uses_;
    for (OpenRegion& region : regions_) {
        if (region.path == path) {
            region.lastUse = uses_;
            return &region;
        }
    }
    platform::ReadOnlyFile file(path);
    if (!file.isOpen()) return nullptr;
    // Like the stdio reader, only what can be read counts: a folder or a file of unknown length
    // has no location table.
    const std::uint64_t size = file.regularSize();
    if (regions_.size() == kOpenRegionFiles) {
        regions_.erase(
            std::min_element(regions_.begin(), regions_.end(),
                             [](const OpenRegion& a, const OpenRegion& b) { return a.lastUse < b.lastUse; }));
    }
    regions_.push_back(OpenRegion{path, std::move(file), size, uses_});
    return &regions_.back();
}

int ChunkReader::decodeRegionChunk(const ChunkEntry& entry, DecodedChunk& chunk) {
    chunk.length = 0;
    chunk.cutShort = false;
    chunk.offsets = ChunkOffsets{};
    chunk.mobs.fill(0);
    OpenRegion* region = openRegion(entry.path);
    int result = kRegionOpenFailed;
    if (region != nullptr) {
        KeptFileSource source(region->file, region->size);
        result = decodeRegionFromSource(source, entry.chunkX, entry.chunkZ, chunk, inflater_, compressed_);
    }
    // A chunk that could not be read leaves the buffer as a fresh one, whatever the last chunk held.
    if (result != kRegionOk) fillTail(chunk, 0);
    return result;
}

int ChunkReader::decodeChunkFile(const std::string& path, DecodedChunk& chunk) {
    const platform::ReadOnlyFile file(path);
    const std::uint64_t size = file.regularSize();
    if (file.isOpen() && size <= kLargestWholeChunkFile) {
        compressed_.resize(static_cast<std::size_t>(size));
        if (file.readAt(compressed_.data(), compressed_.size(), 0) == compressed_.size() &&
            inflater_.inflateGzipMember(compressed_.data(), compressed_.size(), chunk)) {
            chunk.offsets = ChunkOffsets{};
            chunk.mobs.fill(0);
            scanChunkFile(chunk);
            if (locateChunkArrays(chunk)) return kChunkFileOk;
            resetDecodedChunk(chunk);
            return kChunkFileBadChunk;
        }
    }
    return ravelin::decodeChunkFile(path, chunk);
}

} // namespace ravelin
