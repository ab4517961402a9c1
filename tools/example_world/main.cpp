// make_example_world <folder> [--chunks N] [--alpha]
// Writes the example world into <folder>: N x N overworld chunks (16 by default) as McRegion
// region files, or as Alpha chunk files with --alpha, and a small Nether.

#include "example_world.h"

#include <charconv>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: make_example_world <folder> [--chunks N] [--alpha]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace ravelin::test_support;
    ExampleWorldOptions options;
    std::string folder;
    for (int k = 1; k < argc; ++k) {
        const std::string word = argv[k];
        if (word == "--alpha") {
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
    if (folder.empty()) return usage();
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
