// make_example_world <folder> [--chunks N] [--alpha] [--far D | --later]
// Writes the example world into <folder>: N x N overworld chunks (16 by default) as McRegion
// region files, or as Alpha chunk files with --alpha, and a small Nether. With --far, only two
// chunks instead, (0, 0) and (D, 0): a world whose extent is all empty space. With --later, one
// chunk holding every block of Beta 1.8 to release 1.1 and the pistons and farmland of Beta 1.7.3,
// each look on a column of its own.

#include "example_world.h"
#include "later_blocks.h"
#include "world_builder.h"

#include <charconv>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: make_example_world <folder> [--chunks N] [--alpha] [--far D | --later]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace ravelin::test_support;
    ExampleWorldOptions options;
    std::string folder;
    int far = 0;
    bool later = false;
    for (int k = 1; k < argc; ++k) {
        const std::string word = argv[k];
        if (word == "--far" && k + 1 < argc) {
            const char* text = argv[++k];
            const char* end = text + std::strlen(text);
            const auto [stop, error] = std::from_chars(text, end, far);
            if (error != std::errc() || stop != end || far < 1 || far > 100000000) return usage();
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
    if (folder.empty() || (later && far > 0)) return usage();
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
