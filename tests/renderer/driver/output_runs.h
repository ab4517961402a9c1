#pragma once
// Helpers for whole runs whose outputs are checked file by file: a world whose maps hardly
// compress, a run with given words, and the temporaries a run may leave.

#include "cli/command_line.h"
#include "render/render_driver.h"

#include "world_builder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ravelin::testing {

// chunks x chunks region-file chunks of columns of mixed blocks and heights, lit from above: every
// style draws it as a mottled map, so that its PNG files are many kilobytes.
inline void writeMottledWorld(const std::filesystem::path& folder, int chunks) {
    test_support::WorldBuilder world(folder, test_support::WorldFiles::RegionFiles);
    constexpr std::uint8_t kKinds[] = {1, 2, 3, 4, 12, 13, 17, 24, 45, 49, 56, 87};
    std::uint32_t seed = 12345;
    for (int chunkX = 0; chunkX < chunks; ++chunkX) {
        for (int chunkZ = 0; chunkZ < chunks; ++chunkZ) {
            test_support::ChunkBuilder& chunk = world.chunk(chunkX, chunkZ);
            for (int x = 0; x < 16; ++x) {
                for (int z = 0; z < 16; ++z) {
                    seed = seed * 1103515245u + 12345u;
                    chunk.fillColumn(x, z, 0, 40 + static_cast<int>((seed >> 16) % 40),
                                     kKinds[(seed >> 8) % std::size(kKinds)]);
                }
            }
            chunk.fillSkyLight(15);
        }
    }
    world.write();
}

// A command-line run of the world in `world` with the words after it.
inline void renderWith(const std::filesystem::path& world, std::vector<std::string> words) {
    words.insert(words.begin(), {"ravelin_g_renderer", "custom", world.string()});
    RenderOptions options;
    parseCommandLine(words, options);
    renderWorld(options, false);
}

// Temporaries ("*.part") left in the folder.
inline std::vector<std::string> temporariesIn(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".part") found.push_back(entry.path().filename().string());
    return found;
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace ravelin::testing
