// Maps too large to draw are refused before the image buffer is taken: beyond the 2^31 - 1 pixels
// a PNG side may have, or beyond the memory the system has available. The refusal names the size
// and the limit, in the status file and on standard error, and every earlier output stays.

#include "report/diagnostics_log.h"
#include "output_runs.h"
#include "platform/platform.h"
#include "memory_limit.h"
#include "run_folder.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace ravelin {
namespace {

using test_support::WorldBuilder;
using test_support::WorldFiles;
using testing::MemoryLimit;
using testing::RunFolder;

constexpr std::uint64_t kMiB = 1 << 20;

// A world of chunk (0, 0) and chunk (far, 0).
void writeFarWorld(const std::filesystem::path& folder, int far) {
    WorldBuilder world(folder, WorldFiles::RegionFiles);
    world.chunk(0, 0).fillGround(64, 1);
    world.chunk(far, 0).fillGround(64, 1);
    world.write();
}

struct StyleCase {
    std::vector<std::string> words;
    // The map's size for chunks (0, 0) and (1000000, 0), and for chunks (0, 0) and (134217728, 0).
    std::int64_t farWidth, farHeight, fartherWidth, fartherHeight;
};

// Sizes from the image size table: top-down maps are (chunks + 1) x 16 wide, oblique adds 129
// rows, oblique-angled and isometric span the difference and sum ranges.
const StyleCase kStyles[] = {
    {{"normal"}, 16000016, 16, 2147483664, 16},
    {{"heightmapcolor"}, 16000016, 16, 2147483664, 16},
    {{"heightmapgray"}, 16000016, 16, 2147483664, 16},
    {{"slice", "64"}, 16000016, 16, 2147483664, 16},
    {{"oblique"}, 16000016, 145, 2147483664, 145},
    {{"obliqueangled"}, 16000032, 16000304, 2147483680, 2147483952},
    {{"isometric"}, 32000064, 16000512, 4294967360, 2147484160},
};

class FarAwayWorld : public ::testing::TestWithParam<std::tuple<StyleCase, bool>> {
  protected:
    // Renders with the case's words; returns what standard error got.
    std::string render(const std::filesystem::path& world) {
        const auto& [style, lowRamWrite] = GetParam();
        std::vector<std::string> words = style.words;
        words.insert(words.end(), {"name", "t", "output", "t.png", "makeoffsetfile", "listallblocks"});
        if (lowRamWrite) words.push_back("lowramwrite");
        ::testing::internal::CaptureStderr();
        testing::renderWith(world, words);
        return ::testing::internal::GetCapturedStderr();
    }

    // Outputs of an earlier run, which a refused run must leave as they are.
    void writeEarlierOutputs() const {
        for (const char* name : {"t.png", "tOffset.txt", "tBlocks.txt"})
            testing::writeFile(run.path() / name, name);
    }
    void expectEarlierOutputs() const {
        for (const char* name : {"t.png", "tOffset.txt", "tBlocks.txt"})
            EXPECT_EQ(RunFolder::text(run.path() / name), name) << name;
        EXPECT_TRUE(testing::temporariesIn(run.path()).empty());
    }

    RunFolder run;
};

TEST_P(FarAwayWorld, BeyondThePngSideLimitIsRefused) {
    writeFarWorld(run.path() / "World", 134217728);
    writeEarlierOutputs();
    const StyleCase& style = std::get<0>(GetParam());

    const std::string errors = render(run.path() / "World");

    const std::string message = "Error: An image of " + std::to_string(style.fartherWidth) + " by " +
                                std::to_string(style.fartherHeight) +
                                " pixels is too large: a PNG image has at most 2147483647 pixels per side.";
    EXPECT_EQ(RunFolder::text(run.path() / "t.txt"), message);
    EXPECT_NE(errors.find(message), std::string::npos) << errors;
    expectEarlierOutputs();
}

TEST_P(FarAwayWorld, BeyondTheAvailableMemoryIsRefused) {
    writeFarWorld(run.path() / "World", 1000000);
    writeEarlierOutputs();
    const StyleCase& style = std::get<0>(GetParam());
    const MemoryLimit limit(256 * kMiB);

    const std::string errors = render(run.path() / "World");

    const std::string start = "Error: Not enough memory for an image of " + std::to_string(style.farWidth) +
                              " by " + std::to_string(style.farHeight) + " pixels: it needs ";
    const std::string end = " MiB, and 256 MiB are available.";
    const std::string status = RunFolder::text(run.path() / "t.txt");
    EXPECT_EQ(status.rfind(start, 0), 0u) << status;
    ASSERT_GT(status.size(), start.size() + end.size());
    EXPECT_EQ(status.substr(status.size() - end.size()), end);
    // The need covers at least the pixels.
    const std::uint64_t needMiB = std::stoull(status.substr(start.size()));
    EXPECT_GE(needMiB * kMiB, static_cast<std::uint64_t>(style.farWidth) * style.farHeight * 4);
    EXPECT_NE(errors.find(status), std::string::npos) << errors;
    expectEarlierOutputs();
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<StyleCase, bool>>& info) {
    return std::get<0>(info.param).words.front() + (std::get<1>(info.param) ? "_lowramwrite" : "");
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, FarAwayWorld,
                         ::testing::Combine(::testing::ValuesIn(kStyles), ::testing::Bool()), caseName);

// The limit is what the platform layer reports: a one-chunk map is refused with too little and
// drawn with enough.
TEST(MemoryRefusal, FollowsTheAvailableMemory) {
    RunFolder run;
    WorldBuilder world(run.path() / "World", WorldFiles::RegionFiles);
    world.chunk(0, 0).fillGround(64, 1);
    world.write();
    for (const bool lowRamWrite : {false, true}) {
        SCOPED_TRACE(lowRamWrite ? "lowramwrite" : "whole image");
        std::vector<std::string> words{"normal", "name", "t", "output", "t.png"};
        if (lowRamWrite) words.push_back("lowramwrite");
        {
            const MemoryLimit limit(kMiB);
            testing::renderWith(run.path() / "World", words);
            const std::string status = RunFolder::text(run.path() / "t.txt");
            EXPECT_EQ(status.rfind("Error: Not enough memory for an image of 16 by 16 pixels: it needs ", 0),
                      0u)
                << status;
            EXPECT_TRUE(status.ends_with(", and 1 MiB are available.")) << status;
            EXPECT_FALSE(std::filesystem::exists(run.path() / "t.png"));
        }
        {
            const MemoryLimit limit(64 * kMiB);
            testing::renderWith(run.path() / "World", words);
            EXPECT_EQ(RunFolder::text(run.path() / "t.txt").rfind("Map surface: 256 square meters", 0), 0u);
            testing::Picture picture;
            EXPECT_TRUE(picture.load(run.path() / "t.png"));
            std::filesystem::remove(run.path() / "t.png");
        }
    }
}

// Tiles hold bands of rows as wide as the map, never the whole image: a map far wider than the
// memory is refused, naming its size.
TEST(MemoryRefusal, TilesOfAMapWiderThanTheMemory) {
    RunFolder run;
    writeFarWorld(run.path() / "World", 1000000);
    const MemoryLimit limit(256 * kMiB);
    testing::renderWith(run.path() / "World", {"normal", "name", "t", "tiles", "tiles"});
    const std::string status = RunFolder::text(run.path() / "t.txt");
    EXPECT_EQ(status.rfind(
                  "Error: Not enough memory for the tiles of a map of 16000016 by 16 pixels: it needs ", 0),
              0u)
        << status;
    EXPECT_FALSE(std::filesystem::exists(run.path() / "tiles" / "index.html"));
}

} // namespace
} // namespace ravelin
