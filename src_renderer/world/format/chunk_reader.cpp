#include "world/format/chunk_reader.h"

#include "world/format/chunk_arrays.h"
#include "world/format/chunk_buffer_reset.h"
#include "world/format/chunk_decoding.h"
#include "world/format/chunk_scan.h"
#include "world/format/region_decoding.h"
#include "world/format/region_source_decoding.h"

#include <algorithm>

#include <zlib.h>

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
    std::unique_ptr<RegionSlotChecks> checks;
    if (std::uint8_t table[kRegionLocationTableSize];
        size >= kRegionLocationTableSize && file.readAt(table, sizeof table, 0) == sizeof table)
        checks = std::make_unique<RegionSlotChecks>(checkRegionSlots(table));
    regions_.push_back(OpenRegion{path, std::move(file), size, uses_, std::move(checks)});
    return &regions_.back();
}

int ChunkReader::decodeRegionChunk(const ChunkEntry& entry, DecodedChunk& chunk) {
    chunk.length = 0;
    chunk.cutShort = false;
    chunk.offsets = ChunkOffsets{};
    chunk.mobs.fill(0);
    compressedHeld_ = false;
    OpenRegion* region = openRegion(entry.path);
    int result = kRegionOpenFailed;
    if (region != nullptr) {
        KeptFileSource source(region->file, region->size);
        result = decodeRegionFromSource(source, entry.chunkX, entry.chunkZ, chunk, inflater_, compressed_,
                                        region->checks.get());
    }
    // A chunk that could not be read leaves the buffer as a fresh one, whatever the last chunk held.
    if (result != kRegionOk) fillTail(chunk, 0);
    compressedHeld_ = result == kRegionOk;
    return result;
}

int ChunkReader::decodeChunkFile(const std::string& path, DecodedChunk& chunk) {
    compressedHeld_ = false;
    const platform::ReadOnlyFile file(path);
    const std::uint64_t size = file.regularSize();
    if (file.isOpen() && size <= kLargestWholeChunkFile) {
        compressed_.resize(static_cast<std::size_t>(size));
        compressedHeld_ = file.readAt(compressed_.data(), compressed_.size(), 0) == compressed_.size();
        if (compressedHeld_ && inflater_.inflateGzipMember(compressed_.data(), compressed_.size(), chunk)) {
            chunk.offsets = ChunkOffsets{};
            chunk.mobs.fill(0);
            scanChunkFile(chunk);
            if (locateChunkArrays(chunk)) return kChunkFileOk;
            resetDecodedChunk(chunk);
            return kChunkFileBadChunk;
        }
    }
    const int result = ravelin::decodeChunkFile(path, chunk);
    compressedHeld_ = compressedHeld_ && result == kChunkFileOk;
    return result;
}

bool ChunkReader::lastDocument(std::vector<std::uint8_t>& document, std::size_t limit) {
    if (!compressedHeld_) return false;
    z_stream stream{};
    // 15 window bits, + 32: a zlib or a gzip header, whichever the stream has.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    document.resize(limit + 1);
    stream.next_in = compressed_.data();
    stream.avail_in = static_cast<uInt>(compressed_.size());
    stream.next_out = document.data();
    stream.avail_out = static_cast<uInt>(document.size());
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t delivered = stream.total_out;
    inflateEnd(&stream);
    // Only a whole stream within the limit: a cut one was drawn in part, and its tags are not whole.
    if (result != Z_STREAM_END || delivered > limit) return false;
    document.resize(delivered);
    return true;
}

} // namespace ravelin
