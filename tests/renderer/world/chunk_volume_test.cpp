// The chunk model: heights of whole sections between two fields, one place per cell, air outside.

#include "world/model/chunk_volume.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace ravelin {
namespace {

TEST(ChunkVolume, HeightsAreWholeSectionsOfAPowerOfTwoLayers) {
    struct Case {
        int minY;
        int maxY;
        bool taken;
    };
    const std::vector<Case> cases = {
        {0, 127, true},  {0, 255, true},  {-64, 63, true}, {0, 15, true},   {0, 100, false},
        {0, 383, false}, {0, 511, false}, {5, 4, false},   {0, 191, false},
    };
    for (const Case& c : cases) {
        ChunkVolume volume;
        ASSERT_TRUE(volume.setHeight(0, 127));
        EXPECT_EQ(volume.setHeight(c.minY, c.maxY), c.taken) << c.minY << ".." << c.maxY;
        const int minY = c.taken ? c.minY : 0;
        const int maxY = c.taken ? c.maxY : 127;
        EXPECT_EQ(volume.minY(), minY);
        EXPECT_EQ(volume.maxY(), maxY);
        EXPECT_EQ(volume.height(), maxY - minY + 1);
        EXPECT_EQ(volume.sections(), (maxY - minY + 1) / 16);
        EXPECT_EQ(volume.cellCount(), 256u * static_cast<std::size_t>(maxY - minY + 1));
    }
}

// Every cell of a 128- and a 256-high volume, and one that starts below 0, has a place of its own
// inside the arrays; a column's layers follow each other from minY up; outside is air, unlit.
TEST(ChunkVolume, EveryCellHasItsOwnPlaceAndOutsideIsAir) {
    for (const auto& [minY, maxY] : {std::pair{0, 127}, std::pair{0, 255}, std::pair{-64, 63}}) {
        ChunkVolume volume;
        ASSERT_TRUE(volume.setHeight(minY, maxY));
        volume.allocate();
        ASSERT_EQ(volume.blockIds.size(), volume.cellCount());
        std::set<std::size_t> places;
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                for (int y = minY; y <= maxY; ++y) {
                    const std::size_t at = volume.index(x, y, z);
                    ASSERT_LT(at, volume.cellCount());
                    places.insert(at);
                    ASSERT_EQ(at, volume.columnStart(x, z) + static_cast<std::size_t>(y - minY));
                    if (y < maxY) {
                        ASSERT_EQ(ChunkVolume::indexAbove(at), volume.index(x, y + 1, z));
                    }
                }
            }
        }
        EXPECT_EQ(places.size(), volume.cellCount());

        volume.blockIds[volume.index(3, maxY, 9)] = 20;
        volume.skyLight[volume.index(3, maxY, 9)] = 15;
        volume.blockLight[volume.index(3, minY, 9)] = 7;
        EXPECT_EQ(volume.at(3, maxY, 9), 20);
        EXPECT_EQ(volume.column(3, 9)[maxY - minY], 20);
        EXPECT_EQ(volume.skyLightAt(3, maxY, 9), 15);
        EXPECT_EQ(volume.blockLightAt(3, minY, 9), 7);
        for (const auto& [x, y, z] :
             {std::tuple{3, maxY + 1, 9}, std::tuple{3, minY - 1, 9}, std::tuple{-1, 0, 0},
              std::tuple{16, 0, 0}, std::tuple{0, 0, -1}, std::tuple{0, 0, 16}}) {
            EXPECT_FALSE(volume.inside(x, y, z));
            EXPECT_EQ(volume.at(x, y, z), 0);
            EXPECT_EQ(volume.skyLightAt(x, y, z), 0);
        }
        volume.release();
        EXPECT_EQ(volume.blockIds.capacity(), 0u);
    }
}

// The height map is the layer above each column's highest block, whatever the volume's height,
// its lowest layer, and blocks at the very top or foot or under a run of air longer than a word.
TEST(ChunkVolume, HeightMapIsTheLayerAboveEachColumnsHighestBlock) {
    for (const auto& [minY, maxY] : {std::pair{0, 127}, std::pair{0, 255}, std::pair{-64, 63}}) {
        ChunkVolume volume;
        ASSERT_TRUE(volume.setHeight(minY, maxY));
        volume.allocate();
        volume.findHeights();
        EXPECT_EQ(volume.heightAt(0, 0), minY) << "a column of air";
        const auto put = [&](int x, int z, int y) { volume.blockIds[volume.index(x, y, z)] = 1; };
        put(1, 0, maxY);     // the top layer
        put(2, 0, minY);     // the foot alone
        put(3, 5, minY + 1); // one above the foot, under a tall run of air
        put(4, 7, 40);
        put(4, 7, 20); // a lower block of the same column does not count
        put(15, 15, maxY - 1);
        volume.findHeights();
        EXPECT_EQ(volume.heightAt(1, 0), maxY + 1);
        EXPECT_EQ(volume.heightAt(2, 0), minY + 1);
        EXPECT_EQ(volume.heightAt(3, 5), minY + 2);
        EXPECT_EQ(volume.heightAt(4, 7), 41);
        EXPECT_EQ(volume.heightAt(15, 15), maxY);
        EXPECT_EQ(volume.heightAt(0, 1), minY);
        volume.blockIds[volume.index(4, 40, 7)] = 0; // the ids changed: worked out again
        volume.findHeights();
        EXPECT_EQ(volume.heightAt(4, 7), 21);
    }
}

} // namespace
} // namespace ravelin
