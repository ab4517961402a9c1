// Reading one chunk of a McRegion region file (layout in region_decoding.h).

#include "world/chunk_buffer_reset.h"
#include "world/chunk_decoding.h"
#include "world/chunk_scan.h"
#include "world/region_decoding.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ravelin {

namespace {

constexpr std::uint8_t kZlibCompression = 2;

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

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// One zlib stream into the buffer with a single finishing call. Whether the stream was whole
// is not asked: what it produced stands and the rest keeps the fill byte.
void inflateInto(const std::uint8_t* compressed, std::size_t length, DecodedChunk& chunk) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return;
    stream.next_in = const_cast<Bytef*>(compressed); // zlib's input pointer is not const
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = chunk.buffer.data();
    stream.avail_out = static_cast<uInt>(chunk.buffer.size());
    inflate(&stream, Z_FINISH);
    chunk.length = static_cast<std::size_t>(stream.total_out);
    inflateEnd(&stream);
}

// The steps after the file is open. The source is closed before inflation.
template <typename Source>
int decodeFromSource(Source& source, std::int64_t chunkX, std::int64_t chunkZ, DecodedChunk& chunk) {
    // A file too short to hold its location table has no trustworthy entries.
    if (source.size() < kRegionLocationTableSize) return kRegionLocationSeekFailed;
    std::uint8_t location[4];
    if (!source.seek(regionLocationOffset(chunkX, chunkZ)) || source.read(location, 4) != 4)
        return kRegionLocationSeekFailed;
    const std::uint64_t firstSector =
        (std::uint64_t{location[0]} << 16) | (std::uint64_t{location[1]} << 8) | std::uint64_t{location[2]};
    const std::uint64_t sectorCount = location[3];

    if (!source.seek(firstSector * kRegionSectorSize)) return kRegionSectorSeekFailed;
    std::uint8_t header[5];
    if (source.read(header, 5) != 5) return kRegionHeaderShort;
    const std::uint32_t length = bigEndian32(header); // counts the compression byte
    if (length == 0 || length > sectorCount * kRegionSectorSize || length > kCompressedSize)
        return kRegionBadLength;
    if (header[4] != kZlibCompression) return kRegionBadCompression;

    const std::size_t dataLength = length - 1;
    if (dataLength == 0) return kRegionDataShort;
    const auto compressed = std::make_unique_for_overwrite<std::uint8_t[]>(dataLength);
    if (source.read(compressed.get(), dataLength) != dataLength) return kRegionDataShort;
    source.close();

    inflateInto(compressed.get(), dataLength, chunk);
    scanRegionChunk(chunk);
    return kRegionOk;
}

} // namespace

int decodeRegionChunk(const ChunkEntry& entry, DecodedChunk& chunk) {
    resetDecodedChunk(chunk);
    FileSource source(entry.path);
    if (!source.isOpen()) return kRegionOpenFailed;
    return decodeFromSource(source, entry.chunkX, entry.chunkZ, chunk);
}

int decodeRegionChunkBytes(std::span<const std::uint8_t> regionFile, std::int64_t chunkX, std::int64_t chunkZ,
                           DecodedChunk& chunk) {
    resetDecodedChunk(chunk);
    MemorySource source(regionFile);
    return decodeFromSource(source, chunkX, chunkZ, chunk);
}

} // namespace ravelin
