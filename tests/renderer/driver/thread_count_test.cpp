// The number of threads changes nothing that a run writes: every style, mode and filter on the
// example world in both formats, and the worlds saved by the game, rendered with `threads 1` (no
// worker) and with several workers give the same files, byte for byte.

#include "cli/command_line.h"
#include "example_lines.h"
#include "run/render_driver.h"
#include "run_folder.h"

#include "chunk_builder.h"
#include "compression.h"
#include "example_world.h"
#include "world_builder.h"
#include "world_files.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::kExampleLines;
using testing::RunFolder;

using Files = std::map<std::string, std::string>;

// Sanitizer builds run many times slower: they compare one count of threads and draw a part of
// each saved world.
#ifdef RAVELIN_SANITIZED
constexpr int kThreadCounts[] = {3};
constexpr const char* kSavedWorldPart = " rectangle -40 40 -40 40";
#else
constexpr int kThreadCounts[] = {2, 5};
constexpr const char* kSavedWorldPart = "";
#endif

// Every file a run leaves in a fresh working folder, by name.
Files renderFiles(const fs::path& world, const std::string& line, int threads) {
    RunFolder run;
    RenderOptions options = testing::runOptions(world, line + " threads " + std::to_string(threads));
    renderWorld(options, false);
    Files files;
    for (const auto& entry : fs::directory_iterator(run.path()))
        files[entry.path().filename().string()] = RunFolder::text(entry.path());
    return files;
}

void expectSameFiles(const fs::path& world, const std::string& line) {
    const Files single = renderFiles(world, line, 1);
    ASSERT_FALSE(single.empty());
    bool imageWritten = false;
    for (const auto& [name, bytes] : single)
        imageWritten = imageWritten || name.ends_with(".png");
    EXPECT_TRUE(imageWritten) << line;
    for (const int threads : kThreadCounts) {
        const Files many = renderFiles(world, line, threads);
        ASSERT_EQ(many.size(), single.size()) << line << " with " << threads << " threads";
        for (const auto& [name, bytes] : single) {
            const auto found = many.find(name);
            ASSERT_NE(found, many.end()) << name << ": " << line;
            EXPECT_TRUE(found->second == bytes)
                << name << " differs: " << line << " with " << threads << " threads";
        }
    }
}

class ExampleWorldThreads : public ::testing::TestWithParam<bool> {
  protected:
    static void SetUpTestSuite() {
        folder_ = new test_support::TempFolder();
        for (const bool alpha : {false, true}) {
            test_support::ExampleWorldOptions options;
            options.chunks = 6;
            options.netherChunks = 4;
            options.alpha = alpha;
            test_support::writeExampleWorld(folder_->path() / (alpha ? "alpha" : "beta"), options);
        }
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static fs::path world(bool alpha) { return folder_->path() / (alpha ? "alpha" : "beta"); }

    static test_support::TempFolder* folder_;
};

test_support::TempFolder* ExampleWorldThreads::folder_ = nullptr;

TEST_P(ExampleWorldThreads, EveryStyleAndModeWritesTheSameFiles) {
    for (const char* line : kExampleLines)
        expectSameFiles(world(GetParam()), line);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, ExampleWorldThreads, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Alpha" : "McRegion";
                         });

// Two chunk files whose names give the same chunk ("00" reads as 0 too): both are drawn into one
// spot, the second behind the first, so their order shows in the pixels and must be kept however
// the other chunks are scheduled.
TEST(SharedSpotThreads, ChunksOfOneSpotKeepTheirOrder) {
    test_support::TempFolder folder;
    const fs::path world = folder.path() / "World";
    for (const auto& [name, height, block] :
         {std::tuple{"c.1.0.dat", 40, 20}, std::tuple{"c.1.00.dat", 60, 1}, std::tuple{"c.0.0.dat", 50, 2}}) {
        test_support::ChunkBuilder chunk(name[2] == '1' ? 1 : 0, 0);
        chunk.fillGround(height, block);
        const auto nbt = chunk.toNbt(test_support::ChunkLayout::Alpha);
        test_support::writeBytes(world / "1" / "0" / name, test_support::gzipCompress(nbt));
    }
    for (const char* line : {"normal", "heightmapgray", "normal ignorewater mirror"})
        expectSameFiles(world, line);
}

struct SavedWorld {
    const char* folder;
    const char* lines; // word sets separated by '|'
};

// Whole worlds in the top-down view; the three-dimensional views on a part of each, to keep the
// sanitizer runs short.
const SavedWorld kSavedWorlds[] = {
    {"alpha-pymclevel-regression", "normal granularity 3|isometric rectangle -80 80 -80 80"},
    {"alpha-peterhajas-world5-2010", "normal|obliqueangled granularity 2 rectangle -64 64 -64 64"},
    {"alpha-betacraft-b1.2", "heightmapcolor|isometric granularity 1 rectangle -48 48 -48 48|normal nether"},
    {"mcregion-betacraft-b1.3",
     "normal granularity 6|oblique rectangle -64 64 -64 64|isometric nether rectangle -48 48 -48 48"},
    {"mcregion-pymclevel-pytestworld", "isometric|normal cave"},
};

TEST(SavedWorldThreads, SavedWorldsWriteTheSameFiles) {
    for (const SavedWorld& saved : kSavedWorlds) {
        const fs::path world = fs::path(RAVELIN_SHARED_WORLDS) / saved.folder;
        if (!fs::is_directory(world)) GTEST_SKIP() << "no world " << saved.folder;
        std::string lines = saved.lines;
        for (std::size_t start = 0; start <= lines.size();) {
            const std::size_t end = std::min(lines.find('|', start), lines.size());
            expectSameFiles(world, lines.substr(start, end - start) + kSavedWorldPart);
            start = end + 1;
        }
    }
}

} // namespace
} // namespace ravelin
