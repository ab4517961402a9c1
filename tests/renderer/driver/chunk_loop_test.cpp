// The one chunk loop of every run, seen from the output it draws for: which chunks it hands over,
// in which order, into which image, and what it says of a chunk that could not be read.

#include "cli/command_line.h"
#include "image/image_buffer.h"
#include "pipeline/chunk_pipeline.h"
#include "run/chunk_loop.h"
#include "run/run_plan.h"
#include "run_folder.h"
#include "world/discovery/format_sources.h"
#include "world/format/chunk_source.h"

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

// A chunk waiting for the drawing thread holds its arrays only when that thread reads them: to list
// its blocks, or to draw a top-down map itself. Otherwise the workers prepare into arrays of their
// own. Without workers every chunk is prepared into one place.
TEST(ChunkPipeline, ChunksHoldTheirArraysOnlyForTheDrawingThread) {
    RunFolder run;
    const auto folder = run.path() / "World";
    WorldBuilder world(folder, WorldFiles::ChunkFiles);
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z)
            world.chunk(x, z).fillGround(10, 1);
    world.write();
    struct Case {
        std::vector<std::string> words;
        bool arraysHeld;
    };
    const Case cases[] = {
        {{"isometric", "threads", "3"}, false},
        {{"isometric", "threads", "3", "listallblocks"}, true},
        {{"normal", "threads", "3"}, true}, // no image given to draw into: drawn by the drawing thread
        {{"isometric", "threads", "1"}, false},
        {{"normal", "threads", "1"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> line{"ravelin_g_renderer", "custom", folder.string()};
        line.insert(line.end(), c.words.begin(), c.words.end());
        RenderOptions options;
        parseCommandLine(line, options);
        const std::string name = line[3] + " " + line[5] + (line.size() > 6 ? " " + line[6] : "");
        SCOPED_TRACE(name);
        RunPlan plan(options, discoverWorld(options));
        ASSERT_EQ(plan.world.outcome, DiscoveryOutcome::Records);
        ASSERT_EQ(planMap(plan), Planned::Ready);
        ChunkPipeline pipeline(plan.world.records, plan.toDraw, chunkSourceFor(options.worldFormat), options,
                               options.threads, *plan.renderer);
        const bool oneThread = options.threads == 1;
        const PreparedChunk* first = nullptr;
        for (std::size_t k = 0; k < plan.toDraw.size(); ++k) {
            const PreparedChunk& chunk = pipeline.next();
            ASSERT_EQ(chunk.result, 0);
            if (first == nullptr) first = &chunk;
            if (oneThread) {
                EXPECT_EQ(&chunk, first);
            }
            EXPECT_EQ(chunk.counts.of(1), 256u * 10);
            EXPECT_EQ(chunk.counts.of(0), 256u * 118);
            if (c.arraysHeld) {
                ASSERT_EQ(chunk.arrays.blockIds.size(), chunk.arrays.cellCount());
                EXPECT_EQ(chunk.arrays.at(4, 9, 7), 1);
                EXPECT_EQ(chunk.arrays.at(4, 10, 7), 0);
            } else {
                EXPECT_TRUE(chunk.arrays.blockIds.empty());
                EXPECT_FALSE(chunk.sprites.ops.empty());
            }
        }
    }
}

} // namespace
} // namespace ravelin
