#pragma once
// A deterministic example world: rolling hills and a sea with sand beaches, snowy cold lands
// with ice, trees of three woods, flowers and tall grass, caves with ores, torches and lava
// pools, a few creatures, a small cabin at the spawn, and a small Nether of netherrack over a
// lava sea with glowstone and soul sand. Sky light is 15 above the ground and falls off into
// caves and water; torches, lava, fire and glowstone give block light.
//
// The same seed and size give the same bytes on every run; large worlds (150 x 150 chunks and
// more) are generated for benchmarks, split over a few threads.

#include "chunk_builder.h"

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace ravelin::test_support {

struct ExampleWorldOptions {
    int chunks = 16;           // the overworld is chunks x chunks, from chunk -chunks/2 on both axes
    bool alpha = false;        // chunk files in the Alpha layout instead of McRegion region files
    int netherChunks = 8;      // the same for DIM-1; 0 writes no Nether
    int compressionLevel = -1; // zlib's level; 1 makes large worlds faster to write
    std::uint32_t seed = 20100630;
    int threads = 0; // 0: as many as the machine has, at most 4
};

struct ExampleWorldSummary {
    int overworldChunks = 0;
    int netherChunks = 0;
    int files = 0; // chunk or region files written
};

ExampleWorldSummary writeExampleWorld(const std::filesystem::path& folder,
                                      const ExampleWorldOptions& options);

// Only the overworld chunks named, each the example world's chunk of that place, in region files
// (options.alpha, netherChunks and chunks are not used): lines, spokes and scattered chunks for
// the benchmarks' layouts. A chunk named twice is written once.
ExampleWorldSummary writeExampleChunks(const std::filesystem::path& folder,
                                       const std::vector<std::pair<int, int>>& chunks,
                                       const ExampleWorldOptions& options);

// One chunk of the example world, for tests and benchmarks that want terrain without files.
// The builder is cleared first.
void generateOverworldChunk(std::uint32_t seed, int chunkX, int chunkZ, ChunkBuilder& chunk);
void generateNetherChunk(std::uint32_t seed, int chunkX, int chunkZ, ChunkBuilder& chunk);

} // namespace ravelin::test_support
