// Renderer processes writing the same output names in the same folder at the same time: each
// output is whole and comes from one run, and no temporary is left.

#include "output_runs.h"
#include "run_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::RunFolder;
using testing::startRenderer;
using testing::waitFor;

TEST(ParallelRuns, TheLastCompleteFileWinsAndNoTemporaryIsLeft) {
    RunFolder run;
    const fs::path world = run.path() / "World";
    testing::writeMottledWorld(world, 6);
    // Two runs that differ in every output but the block list; both write map.png, t.txt,
    // tOffset.txt and tBlocks.txt.
    const std::vector<std::vector<std::string>> kinds{
        {"custom", world.string(), "isometric", "name", "t", "output", "map.png", "makeoffsetfile",
         "listallblocks"},
        {"custom", world.string(), "normal", "north", "name", "t", "output", "map.png", "makeoffsetfile",
         "listallblocks"}};
    const std::vector<std::string> outputs{"map.png", "t.txt", "tOffset.txt", "tBlocks.txt"};

    // What each run writes alone.
    std::vector<std::vector<std::string>> alone(kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const fs::path folder = run.path() / ("alone" + std::to_string(k));
        fs::create_directories(folder);
        waitFor({startRenderer(folder, kinds[k])});
        for (const std::string& output : outputs)
            alone[k].push_back(RunFolder::text(folder / output));
    }
    ASSERT_NE(alone[0][0], alone[1][0]);
    ASSERT_NE(alone[0][2], alone[1][2]);

    const fs::path shared = run.path() / "shared";
    fs::create_directories(shared);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<pid_t> children;
        for (int k = 0; k < 6; ++k)
            children.push_back(startRenderer(shared, kinds[k % kinds.size()]));
        waitFor(children);
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            const std::string written = RunFolder::text(shared / outputs[i]);
            EXPECT_TRUE(written == alone[0][i] || written == alone[1][i]) << outputs[i];
        }
        EXPECT_TRUE(testing::temporariesIn(shared).empty());
    }
}

} // namespace
} // namespace ravelin
