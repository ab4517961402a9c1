// Where a block's top face shows, as MapProjection says, checked against maps the renderer draws:
// two pillars in a world of six chunks, in every style and direction, mirrored and not. The pixel
// must be the top row of the pillar's drawing (clear above it) and lie in the top face's run of
// pixels, which has the view's own width; and the projection's terms must give the same pixels.

#include "render/map_projection.h"
#include "run/render_driver.h"
#include "run/run_plan.h"
#include "run_folder.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

using test_support::WorldBuilder;
using test_support::WorldFiles;
using testing::Picture;
using testing::RunFolder;

struct Pillar {
    std::int64_t x;
    int top;
    std::int64_t z;
};
const Pillar kPillars[] = {{-7, 40, 5}, {20, 90, -3}};

RenderOptions optionsFor(const std::filesystem::path& world, const std::string& line) {
    RenderOptions options = testing::runOptions(world, line);
    options.outputName = "map.png";
    options.customOutput = true;
    return options;
}

TEST(MapProjection, TopFacesLandWhereTheRendererDrawsThem) {
    RunFolder run;
    const std::filesystem::path world = run.path() / "World";
    {
        WorldBuilder builder(world, WorldFiles::RegionFiles);
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 0; ++z) builder.chunk(x, z);
        for (const Pillar& pillar : kPillars) {
            const int chunkX = static_cast<int>((pillar.x + 160) / 16) - 10;
            const int chunkZ = static_cast<int>((pillar.z + 160) / 16) - 10;
            builder.chunk(chunkX, chunkZ)
                .fillColumn(static_cast<int>(pillar.x - 16 * chunkX), static_cast<int>(pillar.z - 16 * chunkZ), 0,
                            pillar.top, 1);
        }
        builder.write();
    }
    struct Style {
        const char* word;
        int left, right; // the top face's run on its row, around the pixel
    };
    const Style styles[] = {{"normal", 0, 0},  {"heightmapcolor", 0, 0},  {"heightmapgray", 0, 0},
                            {"slice", 0, 0},   {"oblique", 0, 0},         {"obliqueangled", 0, 0},
                            {"isometric", 1, 2}};
    for (const Style& style : styles) {
        for (const char* direction : {"east", "north", "south", "west"}) {
            for (const char* mirror : {"", " mirror"}) {
                const std::string line = std::string(style.word) + " " + direction + mirror;
                RenderOptions options = optionsFor(world, line);
                ASSERT_EQ(renderWorld(options, false), RunOutcome::Written) << line;
                Picture picture;
                ASSERT_TRUE(picture.load(run.path() / "map.png")) << line;

                RenderOptions planned = optionsFor(world, line);
                RunPlan plan(planned, discoverWorld(planned));
                ASSERT_EQ(planMap(plan), Planned::Ready) << line;
                ASSERT_EQ(plan.size.width, picture.width) << line;
                const MapProjection projection(plan.options, plan.world.extent, plan.slanted, plan.size);
                const auto opaque = [&](std::int64_t column, std::int64_t row) {
                    return column >= 0 && row >= 0 && column < picture.width && row < picture.height &&
                           picture.at(static_cast<int>(column), static_cast<int>(row)).alpha == 255;
                };
                // A mirrored map shows the run the other way round.
                    const int left = *mirror ? style.right : style.left;
                const int right = *mirror ? style.left : style.right;
                for (const Pillar& pillar : kPillars) {
                    const MapPixel pixel = projection.topFace(pillar.x, pillar.top, pillar.z);
                    const std::string where = line + " at " + std::to_string(pillar.x) + "," + std::to_string(pillar.z);
                    EXPECT_TRUE(opaque(pixel.column, pixel.row)) << where;
                    EXPECT_FALSE(opaque(pixel.column, pixel.row - 1)) << where;
                    for (int k = -left; k <= right; ++k)
                        EXPECT_TRUE(opaque(pixel.column + k, pixel.row)) << where << " k " << k;
                    EXPECT_FALSE(opaque(pixel.column - left - 1, pixel.row)) << where;
                    EXPECT_FALSE(opaque(pixel.column + right + 1, pixel.row)) << where;
                }
                // The terms give the same pixels across chunk edges, at every height.
                for (std::int64_t x = -20; x <= 40; x += 3)
                    for (std::int64_t z = -19; z <= 12; z += 5)
                        for (int y : {0, 63, 127})
                            ASSERT_EQ(projection.fromTerms(x, y, z), projection.topFace(x, y, z))
                                << line << " at " << x << "," << y << "," << z;
            }
        }
    }
}

} // namespace
} // namespace ravelin
