// Reading one chunk of a McRegion region file (layout in region_decoding.h).

#include "world/format/chunk_buffer_reset.h"
#include "world/format/chunk_decoding.h"
#include "world/format/chunk_scan.h"
#include "world/format/region_decoding.h"
#include "world/format/region_source_decoding.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ravelin {

namespace {

// The region file on disk, read with stdio. The file is closed when the source goes.
class FileSource {
  public:
    explicit FileSource(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
    ~FileSource() { close(); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool isOpen() const { return file_ != nullptr; }

    // The file's length, or 0 when it cannot be told.
    std::uint64_t size() {
        if (std::fseek(file_, 0, SEEK_END) != 0) return 0;
        const long end = std::ftell(file_);
        return end < 0 ? 0 : static_cast<std::uint64_t>(end);
    }

    bool seek(std::uint64_t offset) {
        return offset <= static_cast<std::uint64_t>(LONG_MAX) &&
               std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
    }

    std::size_t read(std::uint8_t* to, std::size_t count) { return std::fread(to, 1, count, file_); }

    void close() {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
    }

  private:
    std::FILE* file_;
};

// The same over bytes in memory. Like a file, it may be positioned past its end; reads there
// deliver nothing.
class MemorySource {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }

    bool seek(std::uint64_t offset) {
        position_ = offset;
        return true;
    }

    std::size_t read(std::uint8_t* to, std::size_t count) {
        if (position_ >= bytes_.size()) return 0;
        const std::size_t available = bytes_.size() - static_cast<std::size_t>(position_);
        const std::size_t taken = std::min(count, available);
        std::memcpy(to, bytes_.data() + position_, taken);
        position_ += taken;
        return taken;
    }

    void close() {}

  private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

} // namespace

int decodeRegionChunk(const ChunkEntry& entry, DecodedChunk& chunk) {
    resetDecodedChunk(chunk);
    FileSource source(entry.path);
    if (!source.isOpen()) return kRegionOpenFailed;
    ChunkInflater inflater;
    std::vector<std::uint8_t> compressed;
    return decodeRegionFromSource(source, entry.chunkX, entry.chunkZ, chunk, inflater, compressed);
}

int decodeRegionChunkBytes(std::span<const std::uint8_t> regionFile, std::int64_t chunkX, std::int64_t chunkZ,
                           DecodedChunk& chunk) {
    resetDecodedChunk(chunk);
    MemorySource source(regionFile);
    ChunkInflater inflater;
    std::vector<std::uint8_t> compressed;
    return decodeRegionFromSource(source, chunkX, chunkZ, chunk, inflater, compressed);
}

} // namespace ravelin
