// The one chunk loop of every run, seen from the output it draws for: which chunks it hands over,
// in which order, into which image, and what it says of a chunk that could not be read.

#include "cli/command_line.h"
#include "image/image_buffer.h"
#include "pipeline/chunk_pipeline.h"
#include "run/chunk_loop.h"
#include "run/run_plan.h"
#include "run_folder.h"

#include "world_builder.h"
#include "world_files.h"

#include <gtest/gtest.h>

#include <tuple>

namespace ravelin {
namespace {

using test_support::WorldBuilder;
using test_support::WorldFiles;
using testing::RunFolder;

// Records what the loop tells it, and draws every chunk into one image.
class Recorder final : public ChunkTarget {
  public:
    explicit Recorder(const ImageSize& size)
        : image(static_cast<int>(size.width), static_cast<int>(size.height)) {}

    ImageBuffer& imageFor(std::size_t drawn) override {
        asked.push_back(drawn);
        return image;
    }
    void chunkDrawn(std::size_t drawn, const ChunkEntry& record, const CrtRandom&, const PreparedChunk& chunk,
                    int result) override {
        told.emplace_back(drawn, record.chunkX, record.chunkZ, result);
        if (result == 0) {
            EXPECT_EQ(chunk.result, 0);
        }
    }

    ImageBuffer image;
    std::vector<std::size_t> asked;
    std::vector<std::tuple<std::size_t, std::int64_t, std::int64_t, int>> told;
};

struct Told {
    std::vector<std::tuple<std::size_t, std::int64_t, std::int64_t, int>> told;
    std::vector<std::pair<std::int64_t, std::int64_t>> expected; // the plan's valid records, as chunk x and z
};

Told drawWorld(const std::filesystem::path& world, const std::string& style, const std::string& threads) {
    RenderOptions options;
    parseCommandLine({"ravelin_g_renderer", "custom", world.string(), style, "threads", threads, "name", "t"},
                     options);
    RunPlan plan(options, discoverWorld(options));
    EXPECT_EQ(plan.world.outcome, DiscoveryOutcome::Records);
    EXPECT_EQ(planMap(plan), Planned::Ready);
    placeChunks(plan, "");
    Recorder target(plan.size);
    drawChunks(plan, drawingOrderSteps(plan), target);

    Told result{target.told, {}};
    for (const std::size_t index : plan.toDraw)
        result.expected.emplace_back(plan.world.records[index].chunkX, plan.world.records[index].chunkZ);
    // Every chunk was asked for its image once, in turn, before the loop told of it.
    std::vector<std::size_t> turns(plan.toDraw.size());
    for (std::size_t k = 0; k < turns.size(); ++k)
        turns[k] = k;
    EXPECT_EQ(target.asked, turns);
    return result;
}

TEST(ChunkLoop, HandsEveryValidChunkOverInDrawingOrderWhateverTheThreads) {
    RunFolder run;
    const auto folder = run.path() / "World";
    WorldBuilder world(folder, WorldFiles::ChunkFiles);
    for (auto [x, z] : {std::pair{0, 0}, {1, 0}, {0, 1}, {3, 2}, {-2, 1}})
        world.chunk(x, z).fillGround(20 + x, 1);
    world.write();
    // A chunk file that holds no chunk: it is handed over with its reader's code.
    test_support::writeBytes(test_support::chunkFilePath(folder, 2, 2), std::vector<std::uint8_t>(64, 0x42));

    for (const char* style : {"normal", "isometric"}) {
        SCOPED_TRACE(style);
        const Told one = drawWorld(folder, style, "1");
        ASSERT_EQ(one.told.size(), 6u);
        ASSERT_EQ(one.expected.size(), 6u);
        int unreadable = 0;
        for (std::size_t k = 0; k < one.told.size(); ++k) {
            const auto& [drawn, x, z, result] = one.told[k];
            EXPECT_EQ(drawn, k);
            EXPECT_EQ(std::pair(x, z), one.expected[k]);
            if (std::pair(x, z) == std::pair<std::int64_t, std::int64_t>(2, 2)) {
                EXPECT_GT(result, 0);
                ++unreadable;
            } else {
                EXPECT_EQ(result, 0);
            }
        }
        EXPECT_EQ(unreadable, 1);
        EXPECT_EQ(drawWorld(folder, style, "2").told, one.told);
    }
}

} // namespace
} // namespace ravelin
