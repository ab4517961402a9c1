#pragma once
// "ravelin-tiles.txt" in the layer's state folder (<atlas>/.ravelin/<layer>/): what a later run into
// the same folder needs to redraw only what changed. The drawing version that drew the map (render/drawing_version.h); the map's shape (a
// fingerprint of the words that shape it and of the block colours, the extents and the image size);
// and for every chunk drawn, in drawing order: where it is, its stamp (with the checksum of its
// compressed bytes), the generator's state when its drawing began and how many numbers it drew,
// whether those numbers reach its pixels through fire, and its block and creature counts for the
// statistics.

#include "render/drawing_version.h"
#include "world/format/chunk_stamps.h"
#include "world/format/decoded_chunk.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ravelin {

class MapRenderer;
struct RenderOptions;

struct ChunkState {
    std::int64_t x = 0;
    std::int64_t z = 0;
    std::string path;
    ChunkStamp stamp;
    std::uint32_t start = 0; // the generator's state before the chunk
    std::uint64_t draws = 0; // the numbers it drew
    bool flickers = false;   // fire: the numbers decide pixels (and how many are drawn)
    bool readable = true;    // read without error
    MobCounts mobs{};
    // The cell ids counted, and how many; the file names them by their byte-era numbers
    // (block_registry::byteEraNumber), in the order of those numbers.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> counts;
};

struct TileState {
    std::string shape; // the fingerprint of everything that shapes the map
    std::vector<ChunkState> chunks;
    // The drawing rules' version that drew it; 0 for a map of the builds before there was one.
    int drawingVersion = kDrawingVersion;
};

// Everything the map's pixels depend on besides the chunks: the words that shape it, the block
// colours, and the map's extents and size, as one line.
std::string mapShapeFingerprint(const RenderOptions& options, const MapRenderer& renderer,
                                const std::string& geometry);

// The words that shape pixels beyond the style, direction, time and modes (a slice's level, filters,
// noise, water, the wool and joke views, a chunk range) as 8 hex digits; "" when all are as by default.
std::string pixelWordsTag(const RenderOptions& options);

constexpr const char* kTileStateName = "ravelin-tiles.txt";

// Written whole under a temporary name and renamed (platform::OutputFile), so that two runs into
// one folder never mix their files; false, with the system's reason in `error` when given, when it
// could not be written.
bool writeTileState(const std::string& folder, const TileState& state, std::string* error = nullptr);
// Nothing when the file is missing, is not a regular file of at most `maxBytes` bytes, or is not one
// this version wrote completely and nobody changed since (its last line holds a checksum). A state
// of the builds before drawing versions gives its shape alone, with drawing version 0.
std::optional<TileState> readTileState(const std::string& folder, std::uint64_t maxBytes);

} // namespace ravelin
