/*
 * Pins down how chunk and region coordinates are read from file paths, with tables of rows that
 * each test walks through. A path is cut at its dots and the coordinates are taken from the last
 * pieces, in base 36 for chunk files and in decimal for region files. The region decoder gives
 * numbers even for names that are no region files, so a separate check sorts names into regions,
 * regions out of range and everything else. SCOPED_TRACE adds the row's text to a failure, as the
 * line number is the same for all rows.
 */
#include "world/discovery/chunk_file_names.h"
#include "world/discovery/file_name_pieces.h"
#include "world/discovery/region_file_names.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

TEST(FileNamePieces, CutAtDotsSkippingEmptyPieces) {
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(splitAtDots("c.a.-b.dat"), (Pieces{"c", "a", "-b", "dat"}));
    EXPECT_EQ(splitAtDots("..c..a...b.dat.."), (Pieces{"c", "a", "b", "dat"}));
    // Dots in folder names cut as well, so pieces may contain slashes and their number varies.
    // Counting from the end still finds the coordinates.
    EXPECT_EQ(splitAtDots("/x/.minecraft/c.1.2.dat"), (Pieces{"/x/", "minecraft/c", "1", "2", "dat"}));
    EXPECT_EQ(splitAtDots("nodots"), (Pieces{"nodots"}));
    EXPECT_EQ(splitAtDots(""), Pieces{});
    EXPECT_EQ(splitAtDots("..."), Pieces{});
}

TEST(ChunkFileNames, Base36Pieces) {
    struct Row {
        const char* piece;
        std::int64_t value;
        bool valid;
    };
    // The digits run from 0 to 9 and then a to z for 10 to 35: "1g" is 36 + 16 = 52 and "-zz" is
    // -(35 * 36 + 35) = -1295. An unknown character alone, as in "A", reads as a valid 0, but in
    // "1A2" it makes the piece invalid. Values must fit an int: "zik0zj" is the largest, and one
    // more is invalid.
    const Row rows[] = {
        {"0", 0, true},
        {"9", 9, true},
        {"a", 10, true},
        {"z", 35, true},
        {"-", 0, true},
        {"A", 0, true},
        {"-b", -11, true},
        {"-z", -35, true},
        {"10", 36, true},
        {"1g", 52, true},
        {"zz", 1295, true},
        {"-1g", -52, true},
        {"-zz", -1295, true},
        {"", 0, true},
        // Every length the game writes: up to an int's six digits, negative too.
        {"100", 1296, true},
        {"-100", -1296, true},
        {"1a2", 1658, true},
        {"abcd", 481261, true},
        {"-abc", -13368, true},
        {"zik0zj", 2147483647, true},
        {"-zik0zk", -2147483648LL, true},
        {"zik0zk", 0, false},
        {"-zik0zl", 0, false},
        {"zzzzzzzzzzzzzz", 0, false},
        // Longer pieces are digits only.
        {"1A2", 0, false},
        {"-1_0", 0, false},
        {"-1-0", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.piece);
        const Base36Piece piece = readBase36Piece(row.piece);
        // Checked for invalid pieces too, which must give 0.
        EXPECT_EQ(piece.value, row.value);
        EXPECT_EQ(piece.valid, row.valid);
    }
}

TEST(ChunkFileNames, CoordinatesFromTheLastPiecesOfThePath) {
    struct Row {
        const char* path;
        std::int64_t x, z;
        bool valid;
    };
    // The last piece is passed over as the extension, the one before it is z and the one before
    // that x: "c.1z.-1z.dat" gives x = 36 + 35 = 71 and z = -71. In "c.1.2" the 2 takes the
    // extension's place, so z is 1 and x is the letter c, which is 12.
    const Row rows[] = {
        {"c.a.-b.dat", 10, -11, true},
        {"c.-1g.z.dat", -52, 35, true},
        {"c.0.0.dat", 0, 0, true},
        {"c.-1.-1.dat", -1, -1, true},
        {"c.1z.-1z.dat", 71, -71, true},
        {"c.A.b.dat", 0, 11, true},
        {"c..a..b..dat", 10, 11, true},
        {"/home/me/.minecraft/saves/World1/a/1p/c.a.-b.dat", 10, -11, true},
        {"/saves/my.world.v2/1g/z/c.-1g.z.dat", -52, 35, true},
        {"c.100.3.dat", 1296, 3, true},
        {"c.-zik0zk.zik0zj.dat", -2147483648LL, 2147483647, true},
        {"c.zik0zk.0.dat", 0, 0, false},
        // Files that are no chunk files: the longer pieces make them invalid.
        {"/saves/World1/level.dat", 0, 0, false},
        {"/saves/World1/session.lock", 0, 0, false},
        {"/saves/my.world/level.dat", 0, 0, false},
        // A path without dots has no pieces to read: chunk (0, 0).
        {"/saves/World1/readme", 0, 0, true},
        {"c.1.2", 12, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const ChunkFileName name = decodeChunkFileName(row.path);
        EXPECT_EQ(name.valid, row.valid);
        // The invalid rows in this table all have zeros, so for them only the flag is compared.
        if (row.valid || row.x != 0 || row.z != 0) {
            EXPECT_EQ(name.x, row.x);
            EXPECT_EQ(name.z, row.z);
        }
    }
}

TEST(RegionFileNames, CoordinatesReadLikeAtoi) {
    struct Row {
        const char* path;
        std::int64_t x, z;
    };
    // Reading stops at the first character that is no digit, so "12abc" gives 12 and "x" gives 0.
    // In "r.7.mcr" the 7 is z, and x comes from the "r". Numbers beyond the limits are clamped to
    // them.
    const Row rows[] = {
        {"r.0.0.mcr", 0, 0},
        {"r.-1.2.mcr", -1, 2},
        {"/w.x/.minecraft/region/r.3.-4.mcr", 3, -4},
        {"r.12abc.5.mcr", 12, 5},
        {"r.x.y.mcr", 0, 0},
        {"r.7.mcr", 0, 7},
        {"mcr", 0, 0},
        {"", 0, 0},
        {"r.99999999999.0.mcr", kMaxRegionCoordinate, 0},
        {"r.0.-99999999999.mcr", 0, kMinRegionCoordinate},
        {"r.67108863.-67108864.mcr", 67108863, -67108864},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const RegionFileName name = decodeRegionFileName(row.path);
        EXPECT_EQ(name.x, row.x);
        EXPECT_EQ(name.z, row.z);
    }
}

TEST(RegionFileNames, OnlyTheGamesNamesInRangeAreRegionFiles) {
    struct Row {
        const char* path;
        RegionName name;
    };
    // Stricter than the decoder: "r.12abc.5.mcr" decodes to 12 and 5 above, yet is no region here.
    // Only the last part of the path counts, so a file inside a folder named like a region is none
    // either.
    const Row rows[] = {
        {"r.0.0.mcr", RegionName::Region},
        {"/w.x/region/r.-1.22.mcr", RegionName::Region},
        {"r.67108863.-67108864.mcr", RegionName::Region},
        {"r.67108864.0.mcr", RegionName::OutOfRange},
        {"r.0.-67108865.mcr", RegionName::OutOfRange},
        {"r.99999999999.0.mcr", RegionName::OutOfRange},
        {"r.abc.0.mcr", RegionName::NotARegion},
        {"r.12abc.5.mcr", RegionName::NotARegion},
        {"r.7.mcr", RegionName::NotARegion},
        {"r.1.2.3.mcr", RegionName::NotARegion},
        {"r.-.0.mcr", RegionName::NotARegion},
        {"r.0.0.mcr.bak", RegionName::NotARegion},
        {"/r.0.0.mcr/notes.txt", RegionName::NotARegion},
        {"r..mcr", RegionName::NotARegion},
        {"", RegionName::NotARegion},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(checkRegionFileName(row.path), row.name);
    }
}

// Every chunk of the widest region still has an int coordinate.
TEST(RegionFileNames, ClampedRegionsKeepChunkCoordinatesInRange) {
    // A region is 32 chunks wide. For region 67108863 the last chunk is 32 * 67108863 + 31 =
    // 2147483647, exactly the largest int, and 32 * -67108864 is exactly the smallest.
    EXPECT_LE(32 * kMaxRegionCoordinate + 31, std::int64_t{std::numeric_limits<int>::max()});
    EXPECT_GE(32 * kMinRegionCoordinate, std::int64_t{std::numeric_limits<int>::min()});
}

} // namespace
} // namespace ravelin
