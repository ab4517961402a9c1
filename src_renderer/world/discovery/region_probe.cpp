#include "world/discovery/region_probe.h"

#include <array>
#include <cstdio>

namespace ravelin {

int regionChunkExists(int x, int z, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return kRegionFileNotOpened;
    const long entryOffset = 4L * ((z & 31) * 32 + (x & 31));
    std::array<unsigned char, 4> entry{};
    int result = kRegionChunkAbsent;
    if (std::fseek(file, entryOffset, SEEK_SET) != 0) {
        result = kRegionSeekFailed;
    } else if (std::fread(entry.data(), 1, entry.size(), file) == entry.size()) {
        // Only an entry of four zeros is an absent chunk: one with a sector count but no first
        // sector points into the file's tables, and is read (and refused) like any other.
        if (entry[0] != 0 || entry[1] != 0 || entry[2] != 0 || entry[3] != 0) result = kRegionChunkPresent;
    }
    std::fclose(file);
    return result;
}

RegionLocationTable::RegionLocationTable(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return;
    length_ = std::fread(table_.data(), 1, table_.size(), file);
    // A file that opens but cannot be read (a folder, a failing disk) is as good as unopened.
    opened_ = std::ferror(file) == 0;
    std::fclose(file);
}

int RegionLocationTable::chunkExists(int x, int z) const {
    if (!opened_) return kRegionFileNotOpened;
    const std::size_t entryOffset = 4 * static_cast<std::size_t>((z & 31) * 32 + (x & 31));
    if (entryOffset + 4 > length_) return kRegionChunkAbsent;
    const bool present = table_[entryOffset] != 0 || table_[entryOffset + 1] != 0 ||
                         table_[entryOffset + 2] != 0 || table_[entryOffset + 3] != 0;
    return present ? kRegionChunkPresent : kRegionChunkAbsent;
}

} // namespace ravelin
