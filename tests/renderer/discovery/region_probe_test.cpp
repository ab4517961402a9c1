#include "world/discovery/region_probe.h"

#include "tiny_worlds.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using testing::TemporaryWorkingFolder;

TEST(RegionProbe, ReadsTheLocationEntryOfTheChunk) {
    TemporaryWorkingFolder folder;
    testing::writeRegionFile("r.0.0.mcr", {{0, 0}, {3, 5}, {31, 31}});
    EXPECT_EQ(regionChunkExists(0, 0, "r.0.0.mcr"), kRegionChunkPresent);
    EXPECT_EQ(regionChunkExists(3, 5, "r.0.0.mcr"), kRegionChunkPresent);
    EXPECT_EQ(regionChunkExists(31, 31, "r.0.0.mcr"), kRegionChunkPresent);
    EXPECT_EQ(regionChunkExists(5, 3, "r.0.0.mcr"), kRegionChunkAbsent);
    EXPECT_EQ(regionChunkExists(1, 0, "r.0.0.mcr"), kRegionChunkAbsent);
    // Positions are taken modulo 32.
    EXPECT_EQ(regionChunkExists(35, 37, "r.0.0.mcr"), kRegionChunkPresent);
    EXPECT_EQ(regionChunkExists(-1, -1, "r.0.0.mcr"), kRegionChunkPresent);
}

// Any byte of the entry marks a chunk: a sector count without a first sector points into the
// tables, and the reader names it as a chunk that could not be read.
TEST(RegionProbe, AnyByteOfTheEntryMarksAChunk) {
    TemporaryWorkingFolder folder;
    std::string table(4096, '\0');
    table[4 * 1 + 3] = 5; // chunk (1, 0): sector count only
    table[4 * 2 + 0] = 1; // chunk (2, 0): high byte of the offset
    table[4 * 3 + 1] = 1; // chunk (3, 0): middle byte
    table[4 * 4 + 2] = 1; // chunk (4, 0): low byte
    testing::writeFile("r.mcr", table);
    EXPECT_EQ(regionChunkExists(1, 0, "r.mcr"), kRegionChunkPresent);
    EXPECT_EQ(regionChunkExists(5, 0, "r.mcr"), kRegionChunkAbsent);
    EXPECT_EQ(regionChunkExists(2, 0, "r.mcr"), kRegionChunkPresent);
    EXPECT_EQ(regionChunkExists(3, 0, "r.mcr"), kRegionChunkPresent);
    EXPECT_EQ(regionChunkExists(4, 0, "r.mcr"), kRegionChunkPresent);
}

TEST(RegionProbe, MissingFile) {
    TemporaryWorkingFolder folder;
    EXPECT_EQ(regionChunkExists(0, 0, "absent.mcr"), kRegionFileNotOpened);
}

// Bytes the file does not have are never used: a cut entry means the chunk is absent.
TEST(RegionProbe, FileShorterThanItsLocationTable) {
    TemporaryWorkingFolder folder;
    std::string bytes(102, '\x01');
    testing::writeFile("short.mcr", bytes);
    EXPECT_EQ(regionChunkExists(0, 0, "short.mcr"), kRegionChunkPresent);  // bytes 0-3
    EXPECT_EQ(regionChunkExists(24, 0, "short.mcr"), kRegionChunkPresent); // bytes 96-99
    EXPECT_EQ(regionChunkExists(25, 0, "short.mcr"), kRegionChunkAbsent);  // bytes 100-103: cut
    EXPECT_EQ(regionChunkExists(31, 31, "short.mcr"), kRegionChunkAbsent); // past the end
    testing::writeFile("empty.mcr", "");
    EXPECT_EQ(regionChunkExists(0, 0, "empty.mcr"), kRegionChunkAbsent);
}

} // namespace
} // namespace ravelin
