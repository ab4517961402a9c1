#pragma once
// What a world says of places in it, for the markers of a web map: its name and spawn point
// (level.dat), its players (players/<name>.dat, each with its Pos), and the signs its chunks hold
// (tile entities with the id "Sign"). Every text is bounded and every number checked; a file that
// cannot be read, or is not a valid document, adds nothing.

#include "world/format/decoded_chunk.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ravelin {

struct NbtTag;

// Bounds on what a world may put in the markers, whatever its files hold.
inline constexpr std::size_t kMarkerTextBytes = 64;   // a sign's line, a player's or world's name
inline constexpr std::size_t kSignsPerChunk = 256;
inline constexpr std::size_t kMostSigns = 65536;      // in a whole map; a world with more keeps some of them
inline constexpr std::size_t kMostPlayers = 1024;
inline constexpr std::int64_t kMostBlockCoordinate = 32000000; // further than any world reaches

struct BlockPlace {
    std::int64_t x = 0;
    int y = 0;
    std::int64_t z = 0;
    bool operator==(const BlockPlace&) const = default;
};

struct SignMarker {
    BlockPlace place;
    std::array<std::string, 4> lines; // Text1 to Text4
};

// The signs of one chunk, kept by chunk so that an update can replace those of the chunks it reads.
struct ChunkSigns {
    std::int64_t chunkX = 0;
    std::int64_t chunkZ = 0;
    std::vector<SignMarker> signs;
};

struct PlayerMarker {
    std::string name; // the file's name without its extension
    BlockPlace place; // the block that holds its Pos
    int dimension = 0; // its Dimension: -1 in the Nether, 0 (or no such tag) in the world above
};

struct LevelFacts {
    std::string levelName;          // empty when level.dat gives none
    std::optional<BlockPlace> spawn; // SpawnX, SpawnY, SpawnZ
    std::optional<std::int64_t> seed; // RandomSeed
};

// `text` cut to at most `limit` bytes, at a character's start when the text is UTF-8.
std::string boundedText(const std::string& text, std::size_t limit = kMarkerTextBytes);

// The signs among the tile entities of a chunk document (its root), appended to `signs`.
void signsOfChunk(const NbtTag& root, std::vector<SignMarker>& signs);

// The same from a decoded chunk's delivered bytes; a chunk whose bytes are no valid document adds
// nothing.
void readChunkSigns(const DecodedChunk& chunk, std::vector<SignMarker>& signs);

// level.dat (its name compared without regard to case) in the world's folder.
LevelFacts readLevelFacts(const std::string& worldFolder);

// Every player file of the world's players/ folder, sorted by name (compared without regard to case,
// as the world's other files), at most kMostPlayers of them.
std::vector<PlayerMarker> readPlayers(const std::string& worldFolder);

} // namespace ravelin
