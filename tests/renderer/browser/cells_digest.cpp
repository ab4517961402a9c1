// Prints, for each block file of a layer folder, "<x> <y> <digest>": the digest of the codes the
// renderer reads back from it (FNV-1a over each code's low byte, then its high byte), or "refused".
// The browser test compares them with what the page unpacks from the same files.

#include "tiles/tile_cells.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cells_digest <layer folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& column : fs::directory_iterator(fs::path(argv[1]) / "cells", error)) {
        for (const auto& file : fs::directory_iterator(column.path(), error)) {
            if (file.path().extension() != ".js") continue;
            std::ifstream stream(file.path(), std::ios::binary);
            const std::string script{std::istreambuf_iterator<char>(stream),
                                     std::istreambuf_iterator<char>()};
            const auto codes = ravelin::readTileCellsScript(script);
            std::printf("%s %s ", column.path().filename().c_str(), file.path().stem().c_str());
            if (!codes) {
                std::printf("refused\n");
                continue;
            }
            std::uint32_t digest = 2166136261u;
            for (const std::uint16_t code : *codes) {
                digest = (digest ^ (code & 0xFFu)) * 16777619u;
                digest = (digest ^ (code >> 8)) * 16777619u;
            }
            std::printf("%u\n", digest);
        }
    }
    return error ? 1 : 0;
}
