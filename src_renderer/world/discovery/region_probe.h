#pragma once
// Whether a region file holds a chunk. A region file starts with its location table: 1024 entries
// of 4 bytes, one per chunk, at byte 4 x (32 x (z mod 32) + (x mod 32)). Bytes 0 to 2 of an entry
// are the chunk's first sector (big-endian, 4096-byte sectors); byte 3 is its sector count. An
// entry of four zeros is a chunk that is absent.

#include <array>
#include <cstddef>
#include <string>

namespace ravelin {

enum RegionProbeResult : int {
    kRegionChunkPresent = 1,
    kRegionFileNotOpened = -1,
    kRegionSeekFailed = -2,
    kRegionChunkAbsent = -4,
};

// Opens `path`, reads the location entry of the chunk at local (x, z) and closes the file. A file
// too short to hold the whole entry holds no such chunk.
int regionChunkExists(int x, int z, const std::string& path);

// The same test for all 1024 chunks of a file with one opening: the location table as far as the
// file holds it.
class RegionLocationTable {
  public:
    explicit RegionLocationTable(const std::string& path);
    // What regionChunkExists(x, z, path) returns, x and z from 0 to 31.
    int chunkExists(int x, int z) const;
    // False when the file could not be opened, or its table could not be read.
    bool opened() const { return opened_; }

  private:
    bool opened_ = false;
    std::size_t length_ = 0; // bytes of the table the file holds
    std::array<unsigned char, 4096> table_{};
};

} // namespace ravelin
