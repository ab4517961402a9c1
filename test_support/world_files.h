#pragma once
// The game's files on disk: Alpha chunk files, McRegion region files and level.dat.
//
// Alpha: one gzip member per chunk, named c.<x>.<z>.dat with x and z in base 36 (digits then
// lower-case letters, '-' before a negative number), in the folder <base36(x & 63)>/<base36(z & 63)>
// of the world (or of its DIM-1 folder for the Nether, DIM1 for The End).
// McRegion: region/r.<x >> 5>.<z >> 5>.mcr in decimal, layout described in src_renderer's
// world/region_decoding.h.

#include <cstdint>
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ravelin::test_support {

std::string base36(std::int64_t value);

// The chunk file's path below the world (or DIM-1) folder.
std::filesystem::path chunkFilePath(const std::filesystem::path& folder, std::int64_t chunkX,
                                    std::int64_t chunkZ);

// The region file name holding the chunk: "r.<x>.<z>.mcr".
std::string regionFileName(std::int64_t chunkX, std::int64_t chunkZ);

// Writes bytes, making the folders on the way. Throws on failure.
void writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Gzips `nbt` into the chunk's file below `folder`; returns the file's path.
std::filesystem::path writeChunkFile(const std::filesystem::path& folder, std::int64_t chunkX,
                                     std::int64_t chunkZ, std::span<const std::uint8_t> nbt, int level = -1);

// A minimal level.dat: a gzipped root compound with a Data compound (spawn, time, seed, name;
// "version" 19132 for McRegion worlds).
void writeLevelDat(const std::filesystem::path& folder, const std::string& levelName, bool mcRegion,
                   std::array<int, 3> spawn = {0, 70, 0});

// A player's file players/<name>.dat: a gzipped root compound with its Pos (three doubles) and its
// Dimension (-1 in the Nether, 1 in The End).
void writePlayerFile(const std::filesystem::path& world, const std::string& name, std::array<double, 3> pos,
                     int dimension = 0);

// Saves the chunk again into an existing region file as the game does when the chunk has grown:
// the new stream goes into sectors at the end of the file, and the chunk's location entry and
// timestamp are updated; every other chunk stays where it was.
void resaveRegionChunk(const std::filesystem::path& regionFile, std::int64_t chunkX, std::int64_t chunkZ,
                       std::span<const std::uint8_t> nbt, std::uint32_t timestamp);

// What one slot of a region file holds; the defaults make a sound chunk.
struct RegionSlot {
    std::vector<std::uint8_t> payload;         // the bytes after the compression type
    std::uint8_t compression = 2;              // 1 gzip, 2 zlib
    std::optional<std::uint32_t> storedLength; // default payload size + 1
    std::optional<std::uint8_t> sectorCount;   // default enough for the 5-byte header and payload
    std::optional<std::uint32_t> firstSector;  // default the next free sector
};

// One region file assembled in memory: location table, timestamp table, then each slot in the
// order added, padded to whole sectors.
class RegionFileBuilder {
  public:
    // The chunk's document as a zlib stream (type 2). Throws when the stream would not fit the
    // 255 sectors of 4096 bytes, the most a location entry can give.
    void putChunk(std::int64_t chunkX, std::int64_t chunkZ, std::span<const std::uint8_t> nbt,
                  int level = -1);
    void putSlot(std::int64_t chunkX, std::int64_t chunkZ, RegionSlot slot);

    bool empty() const { return slots_.empty(); }
    std::vector<std::uint8_t> bytes() const;
    void write(const std::filesystem::path& path) const { writeBytes(path, bytes()); }

  private:
    struct Placed {
        int entry;
        RegionSlot slot;
    };
    std::vector<Placed> slots_;
};

} // namespace ravelin::test_support
