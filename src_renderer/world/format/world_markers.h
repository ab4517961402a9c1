#pragma once
// What a world says of places in it, for the markers of a web map: its name and spawn point
// (level.dat), its players (players/<name>.dat, each with its Pos), and the signs its chunks hold
// (tile entities with the id "Sign"). Every text is bounded and every number checked; a file that
// cannot be read, or is not a valid document, adds nothing.

#include "world/format/decoded_chunk.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ravelin {

struct NbtTag;

// Bounds on what a world may put in the markers, whatever its files hold.
inline constexpr std::size_t kMarkerTextBytes = 64;   // a sign's line, a player's or world's name
inline constexpr std::size_t kSignsPerChunk = 32768;  // one per block of the chunk: every sign it can hold
inline constexpr std::size_t kMostSigns = 65536;      // in a whole map; a world with more keeps some of them
inline constexpr std::size_t kMostPlayers = 65536;
// A chunk's signs are read from its whole document up to this size (the arrays take 80 KiB of it),
// within the tag reader's bound on tags (NbtLimits); the signs of a larger chunk are left out.
inline constexpr std::size_t kMostChunkDocument = 1u << 20;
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
    int dimension = 0; // its Dimension: -1 in the Nether, 1 in The End, 0 (or any other) in the world above
};

struct LevelFacts {
    std::string levelName;          // empty when level.dat gives none
    std::optional<BlockPlace> spawn; // SpawnX, SpawnY, SpawnZ
    std::optional<std::int64_t> seed; // RandomSeed
};

// `text` cut to at most `limit` bytes, at a character's start when the text is UTF-8.
std::string boundedText(const std::string& text, std::size_t limit = kMarkerTextBytes);

// The signs among the tile entities of a chunk document (its root), appended to `signs`, at most
// kSignsPerChunk of them. Returns how many more the chunk holds.
std::size_t signsOfChunk(const NbtTag& root, std::vector<SignMarker>& signs);

// What reading a chunk's signs left out: signs beyond the bound, or the whole chunk's when its
// document could not be read for them (larger than kMostChunkDocument or the tag bound, broken).
struct SignsLeftOut {
    std::size_t signs = 0;
    std::size_t chunks = 0;
    SignsLeftOut& operator+=(const SignsLeftOut& other) {
        signs += other.signs;
        chunks += other.chunks;
        return *this;
    }
};

// The same from a chunk's whole document.
SignsLeftOut readChunkSigns(std::span<const std::uint8_t> document, std::vector<SignMarker>& signs);

// The same from a decoded chunk's delivered bytes. A chunk that filled its buffer is more than
// its buffer holds: the caller reads its whole document instead (ChunkReader::lastDocument).
SignsLeftOut readChunkSigns(const DecodedChunk& chunk, std::vector<SignMarker>& signs);

class ChunkReader;

// The signs of the chunk `reader` decoded last into `chunk`: from its buffer, or from its whole
// document inflated again into `scratch` when it filled the buffer.
SignsLeftOut readDecodedChunkSigns(ChunkReader& reader, const DecodedChunk& chunk,
                                   std::vector<std::uint8_t>& scratch, std::vector<SignMarker>& signs);

// level.dat (its name compared without regard to case) in the world's folder.
LevelFacts readLevelFacts(const std::string& worldFolder);

// Every player file of the world's players/ folder, sorted by name (compared without regard to case,
// as the world's other files), the first kMostPlayers of them; `leftOut`, when given, is set to
// the number of files beyond those.
std::vector<PlayerMarker> readPlayers(const std::string& worldFolder, std::size_t* leftOut = nullptr);

} // namespace ravelin
