/*
 * Decodes chunks either out of region files or from files holding a single chunk. Region files
 * stay open between calls in a small cache keyed by path, so neighbouring chunks of one region
 * cost a single open; when the cache is full, the file unused for longest is closed. The inflater
 * and the buffer of compressed bytes are reused by both ways of reading. Every decode changes this
 * shared state, so one reader must not serve two threads at once.
 */
#include "world/chunk_reader.h"

#include "world/chunk_decoding.h"
#include "world/chunk_scan.h"
#include "world/region_decoding.h"
#include "world/region_source_decoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ravelin {

namespace {

// Reads up to `count` bytes at `offset`; returns how many arrived (fewer at the end of the file).
std::size_t readAt(int descriptor, std::uint8_t* to, std::size_t count, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < count) {
        // Each read names its own offset, so the descriptor's file position plays no part. A short
        // read goes round again for the rest, and an interrupted one is retried rather than taken
        // for the end of the file.
        const ssize_t got = ::pread(descriptor, to + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// An open region file seen through the reader interface of region_file_reader.cpp.
class DescriptorSource {
  public:
    DescriptorSource(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
    std::uint64_t size() const { return size_; }
    bool seek(std::uint64_t offset) {
        position_ = offset;
        return true;
    }
    std::size_t read(std::uint8_t* to, std::size_t count) {
        const std::size_t got = readAt(descriptor_, to, count, position_);
        position_ += got;
        return got;
    }
    // Nothing is closed here, because the descriptor belongs to the reader's cache and must
    // outlive this view of it.
    void close() {}

  private:
    int descriptor_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};

// Chunk files larger than this are left to zlib: no chunk the game writes comes near it.
constexpr std::uint64_t kLargestWholeChunkFile = 4u << 20;

} // namespace

ChunkReader::~ChunkReader() {
    for (const OpenRegion& region : regions_)
        ::close(region.descriptor);
}

ChunkReader::OpenRegion* ChunkReader::openRegion(const std::string& path) {
    // Serves as a clock for the cache: the region with the smallest stamp is the one used longest
    // ago.
    ++uses_;
    for (OpenRegion& region : regions_) {
        if (region.path == path) {
            region.lastUse = uses_;
            return &region;
        }
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    // Like the stdio reader, only what can be read counts: a folder or a file of unknown length
    // has no location table.
    const std::uint64_t size = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
                                   ? static_cast<std::uint64_t>(status.st_size)
                                   : 0;
    // Room is made only once the new file is open, so a path that cannot be opened pushes no other
    // region out of the cache.
    if (regions_.size() == kOpenRegionFiles) {
        auto oldest =
            std::min_element(regions_.begin(), regions_.end(),
                             [](const OpenRegion& a, const OpenRegion& b) { return a.lastUse < b.lastUse; });
        ::close(oldest->descriptor);
        regions_.erase(oldest);
    }
    regions_.push_back(OpenRegion{path, descriptor, size, uses_});
    // The pointer holds only until the next call, which may evict this entry.
    return &regions_.back();
}

int ChunkReader::decodeRegionChunk(const ChunkEntry& entry, DecodedChunk& chunk) {
    // The caller's chunk may still hold an earlier result, so it is emptied before anything can
    // fail.
    chunk.length = 0;
    chunk.offsets = ChunkOffsets{};
    chunk.mobs.fill(0);
    OpenRegion* region = openRegion(entry.path);
    if (region == nullptr) {
        fillTail(chunk, 0);
        return kRegionOpenFailed;
    }
    DescriptorSource source(region->descriptor, region->size);
    return decodeRegionFromSource(source, entry.chunkX, entry.chunkZ, chunk, inflater_, compressed_);
}

int ChunkReader::decodeChunkFile(const std::string& path, DecodedChunk& chunk) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        struct stat status {};
        bool whole = false;
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            static_cast<std::uint64_t>(status.st_size) <= kLargestWholeChunkFile) {
            const auto size = static_cast<std::size_t>(status.st_size);
            compressed_.resize(size);
            // A file that shrank after its size was taken gives fewer bytes than expected and goes
            // to the fallback below.
            whole = readAt(descriptor, compressed_.data(), size, 0) == size &&
                    inflater_.inflateGzipMember(compressed_.data(), size, chunk);
        }
        ::close(descriptor);
        if (whole) {
            chunk.offsets = ChunkOffsets{};
            chunk.mobs.fill(0);
            scanChunkFile(chunk);
            return kChunkFileOk;
        }
    }
    // Reached when the file did not open, is not a regular file, is too large, or was not read and
    // inflated whole; the result code is then the free function's own. Without the namespace
    // prefix the name would mean this method, which would call itself without end.
    return ravelin::decodeChunkFile(path, chunk);
}

} // namespace ravelin
