#pragma once
// Small worlds written into a test folder: chunk files whose names are all that discovery reads,
// and region files with a hand-written location table.

#include "temporary_folder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ravelin::testing {

// A chunk file; discovery reads only its name.
inline void writeChunkFile(const std::filesystem::path& path) {
    writeFile(path, "not read by discovery");
}

// A region file whose location table lists the chunks at the given local (x, z): entry
// 4 x (32 z + x) holds sector 2 + n (24-bit big-endian) and a sector count of 1. The file is
// `size` bytes long; bytes past the table are zero.
inline void writeRegionFile(const std::filesystem::path& path, const std::vector<std::pair<int, int>>& chunks,
                            std::size_t size = 8192) {
    std::string bytes(std::max<std::size_t>(size, 4096), '\0');
    std::uint32_t sector = 2;
    for (const auto& [x, z] : chunks) {
        const std::size_t entry = 4 * (32 * static_cast<std::size_t>(z) + static_cast<std::size_t>(x));
        bytes[entry] = static_cast<char>((sector >> 16) & 0xff);
        bytes[entry + 1] = static_cast<char>((sector >> 8) & 0xff);
        bytes[entry + 2] = static_cast<char>(sector & 0xff);
        bytes[entry + 3] = 1;
        ++sector;
    }
    bytes.resize(size);
    writeFile(path, bytes);
}

} // namespace ravelin::testing
