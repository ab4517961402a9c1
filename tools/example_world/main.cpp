// make_example_world <folder> [--chunks N] [--alpha] [--far D | --later | --layout row|isolated|spokes N]
// Writes the example world into <folder>: N x N overworld chunks (16 by default) as McRegion
// region files, or as Alpha chunk files with --alpha, and a small Nether. With --far, only two
// chunks instead, (0, 0) and (D, 0): a world whose extent is all empty space. With --later, one
// chunk holding every block of Beta 1.8 to release 1.1 and the pistons and farmland of Beta 1.7.3,
// each look on a column of its own. With --layout, the example world's chunks of a shape only, in
// region files: `row N`, chunks 0 to N - 1 along x at z 0; `isolated N`, N chunks with a chunk of
// space between any two, every other chunk of a square in both directions; `spokes N`, 8 spokes of
// N chunks each from chunk (0, 0), along both axes and both diagonals.

#include "example_world.h"
#include "later_blocks.h"
#include "world_builder.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

int usage() {
    std::cerr << "usage: make_example_world <folder> [--chunks N] [--alpha] "
                 "[--far D | --later | --layout row|isolated|spokes N]\n";
    return 2;
}

// The chunks of a --layout; empty for an unknown shape.
std::vector<std::pair<int, int>> layoutChunks(const std::string& shape, int count) {
    std::vector<std::pair<int, int>> chunks;
    if (shape == "row") {
        for (int x = 0; x < count; ++x)
            chunks.emplace_back(x, 0);
    } else if (shape == "isolated") {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int k = 0; k < count; ++k)
            chunks.emplace_back(2 * (k % side - side / 2), 2 * (k / side - side / 2));
    } else if (shape == "spokes") {
        chunks.emplace_back(0, 0);
        for (const auto& [dx, dz] : {std::pair(1, 0), std::pair(-1, 0), std::pair(0, 1), std::pair(0, -1),
                                    std::pair(1, 1), std::pair(1, -1), std::pair(-1, 1), std::pair(-1, -1)})
            for (int k = 1; k <= count; ++k)
                chunks.emplace_back(dx * k, dz * k);
    }
    return chunks;
}

} // namespace

int main(int argc, char** argv) {
    using namespace ravelin::test_support;
    ExampleWorldOptions options;
    std::string folder;
    int far = 0;
    bool later = false;
    std::string layout;
    int layoutCount = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string word = argv[k];
        if (word == "--far" && k + 1 < argc) {
            const char* text = argv[++k];
            const char* end = text + std::strlen(text);
            const auto [stop, error] = std::from_chars(text, end, far);
            if (error != std::errc() || stop != end || far < 1 || far > 100000000) return usage();
        } else if (word == "--layout" && k + 2 < argc) {
            layout = argv[++k];
            const char* text = argv[++k];
            const char* end = text + std::strlen(text);
            const auto [stop, error] = std::from_chars(text, end, layoutCount);
            if (error != std::errc() || stop != end || layoutCount < 1 || layoutCount > 1000000) return usage();
            if (layoutChunks(layout, 1).empty()) return usage();
        } else if (word == "--later") {
            later = true;
        } else if (word == "--alpha") {
            options.alpha = true;
        } else if (word == "--chunks" && k + 1 < argc) {
            const char* text = argv[++k];
            const char* end = text + std::strlen(text);
            int chunks = 0;
            const auto [stop, error] = std::from_chars(text, end, chunks);
            if (error != std::errc() || stop != end || chunks < 1 || chunks > 4096) return usage();
            options.chunks = chunks;
        } else if (folder.empty() && !word.starts_with("--")) {
            folder = word;
        } else {
            return usage();
        }
    }
    if (folder.empty() || int{later} + int{far > 0} + int{!layout.empty()} > 1) return usage();
    if (!layout.empty()) {
        options.compressionLevel = 1;
        try {
            const ExampleWorldSummary summary = writeExampleChunks(folder, layoutChunks(layout, layoutCount), options);
            std::cout << "Wrote " << summary.overworldChunks << " chunks in " << summary.files
                      << " region files to " << folder << "\n";
        } catch (const std::exception& error) {
            std::cerr << "make_example_world: " << error.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (later) {
        try {
            WorldBuilder world(folder, options.alpha ? WorldFiles::ChunkFiles : WorldFiles::RegionFiles);
            placeLaterBlocks(world.chunk(0, 0), 64);
            world.write();
        } catch (const std::exception& error) {
            std::cerr << "make_example_world: " << error.what() << "\n";
            return 1;
        }
        std::cout << "Wrote chunk (0, 0) with " << laterBlocks().size() << " later blocks to " << folder << "\n";
        return 0;
    }
    if (far > 0) {
        try {
            WorldBuilder world(folder, options.alpha ? WorldFiles::ChunkFiles : WorldFiles::RegionFiles);
            for (const int x : {0, far}) {
                ChunkBuilder& chunk = world.chunk(x, 0);
                chunk.fillGround(64, 2);
                chunk.fillColumn(7, 7, 64, 80, 17);
                chunk.fillSkyLight(15);
            }
            world.write();
        } catch (const std::exception& error) {
            std::cerr << "make_example_world: " << error.what() << "\n";
            return 1;
        }
        std::cout << "Wrote chunks (0, 0) and (" << far << ", 0) to " << folder << "\n";
        return 0;
    }
    // Large worlds are for benchmarks: trade a little size for speed.
    if (options.chunks > 64) options.compressionLevel = 1;
    try {
        const ExampleWorldSummary summary = writeExampleWorld(folder, options);
        std::cout << "Wrote " << summary.overworldChunks << " chunks and " << summary.netherChunks
                  << " Nether chunks in " << summary.files
                  << (options.alpha ? " chunk files" : " region files") << " to " << folder << "\n";
    } catch (const std::exception& error) {
        std::cerr << "make_example_world: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
