// The chunks a refusal names as lying far from the rest, and the chunk range it offers, which keeps
// exactly the other chunks when given back to the renderer.

#include "cli/command_line.h"
#include "options/render_options.h"
#include "run/far_chunks.h"
#include "world/discovery/chunk_selection.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ravelin {
namespace {

std::vector<ChunkEntry> records(const std::vector<std::pair<std::int64_t, std::int64_t>>& chunks) {
    std::vector<ChunkEntry> result;
    for (const auto& [x, z] : chunks) {
        ChunkEntry entry;
        entry.first = x;
        entry.second = z;
        entry.valid = 1;
        result.push_back(entry);
    }
    ChunkEntry left; // not kept: never counted
    left.first = 5000000;
    result.push_back(left);
    return result;
}

// Which of the chunks the offered range keeps, read as the renderer reads its words.
std::vector<bool> keptBy(const std::string& words, const std::vector<ChunkEntry>& chunks) {
    std::vector<std::string> line = {"ravelin_g_renderer", "custom", "World", "normal"};
    std::istringstream stream(words);
    for (std::string word; stream >> word;) line.push_back(word);
    RenderOptions options;
    parseCommandLine(line, options);
    ChunkSelection selection(options);
    std::vector<bool> kept;
    for (ChunkEntry chunk : chunks) {
        if (!chunk.valid) continue;
        selection.apply(chunk);
        kept.push_back(chunk.valid != 0);
    }
    return kept;
}

TEST(FarChunks, TheLargestGroupStaysAndTheOthersAreNamed) {
    struct Case {
        std::vector<std::pair<std::int64_t, std::int64_t>> chunks;
        std::int64_t farCount;
        std::string advice; // its start
        std::vector<bool> kept;
    };
    const Case cases[] = {
        // Compact, in every quadrant: nothing is far, and no range is offered.
        {{{-3, -3}, {0, 0}, {40, 63}, {63, -10}}, 0, "Draw the map as tiles (tiles <folder>), where empty space costs nothing, or draw a part of it", {}},
        // One chunk a million chunks out.
        {{{0, 0}, {1, 0}, {1000000, 0}}, 1, "1 chunk lies far from the other 2, at chunk 1000000, 0. ", {true, true, false}},
        // Far along z, on the negative side, and a gap just under the limit that does not part them.
        {{{-5, -300}, {-4, -300}, {0, 0}, {0, 63}, {1, 0}, {70, 0}},
         3,
         "3 chunks lie far from the other 3: 2 chunks in chunks -5 to -4, -300; 1 chunk at chunk 70, 0. ",
         {false, false, true, true, true, false}},
    };
    for (const Case& c : cases) {
        const std::vector<ChunkEntry> chunks = records(c.chunks);
        const FarChunks far = farChunks(chunks);
        EXPECT_EQ(far.farCount, c.farCount);
        const std::string advice = farChunksAdvice(far);
        EXPECT_EQ(advice.rfind(c.advice, 0), 0u) << advice;
        EXPECT_EQ(advice.find("rectangle ") != std::string::npos && c.farCount > 0,
                  advice.find(": rectangle ") != std::string::npos)
            << advice;
        if (c.farCount == 0) continue;
        const std::string range = rectangleWords(far.main);
        EXPECT_NE(advice.find(range + ")."), std::string::npos) << advice;
        EXPECT_EQ(keptBy(range, chunks), c.kept) << range;
    }
}

TEST(FarChunks, TheRangeKeepsExactlyItsGroupOnEitherSideOfZero) {
    for (const std::int64_t low : {-40, -17, -16, -1, 0, 1, 15, 16, 300}) {
        for (const std::int64_t width : {0, 1, 5}) {
            const ChunkGroup group{1, low, low + width, -low, -low + width};
            const std::string range = rectangleWords(group);
            std::vector<std::pair<std::int64_t, std::int64_t>> around;
            for (std::int64_t x = low - 1; x <= low + width + 1; ++x)
                for (std::int64_t z = -low - 1; z <= -low + width + 1; ++z)
                    around.push_back({x, z});
            const std::vector<ChunkEntry> chunks = records(around);
            std::vector<bool> expected;
            for (const auto& [x, z] : around)
                expected.push_back(x >= low && x <= low + width && z >= -low && z <= -low + width);
            EXPECT_EQ(keptBy(range, chunks), expected) << range;
        }
    }
}

} // namespace
} // namespace ravelin
