// Chunks that could not be read, or whose compressed stream was cut short and drawn in part: the
// run ends with one line about them, by file, on standard error and in the status file after the
// statistics, with a line per chunk in the diagnostics log; an update that reads them again says
// the same.

#include "cli/command_line.h"
#include "cli/program_entry.h"
#include "run/render_driver.h"
#include "run_folder.h"

#include "compression.h"
#include "nbt_writer.h"
#include "world_builder.h"
#include "world_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::RunFolder;

std::vector<std::uint8_t> groundNbt(int chunkX, int chunkZ, test_support::ChunkLayout layout) {
    test_support::ChunkBuilder chunk(chunkX, chunkZ);
    chunk.fillGround(60, 1);
    chunk.fillColumn(3, 3, 60, 70, 17);
    chunk.fillSkyLight(15);
    return chunk.toNbt(layout);
}

// A Beta chunk whose tile entities, after its arrays, end in a sign with a long line that does not
// compress, so that its stream cut 4000 bytes before its end is cut after the arrays.
std::vector<std::uint8_t> groundWithLongSign(int chunkX, int chunkZ) {
    test_support::ChunkBuilder chunk(chunkX, chunkZ);
    chunk.fillGround(60, 1);
    chunk.fillColumn(3, 3, 60, 70, 17);
    chunk.fillSkyLight(15);
    std::string line(12000, ' ');
    std::uint32_t state = 99;
    for (char& c : line) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>('!' + (state >> 24) % 90);
    }
    chunk.addTileEntity({"Sign", 16 * chunkX, 61, 16 * chunkZ, {{"Text1", line}}});
    return chunk.toNbt(test_support::ChunkLayout::Beta);
}

// Region files: in r.0.0 one sound chunk, one cut short and one of an unknown compression; in
// r.1.0 one cut short. Both are cut after their arrays, so that what they hold is drawn.
void writeDamagedRegionWorld(const fs::path& world) {
    const auto cutShort = [](int chunkX, int chunkZ) {
        std::vector<std::uint8_t> stream = test_support::zlibCompress(groundWithLongSign(chunkX, chunkZ));
        stream.resize(stream.size() - 4000);
        test_support::RegionSlot slot;
        slot.payload = stream;
        return slot;
    };
    test_support::RegionFileBuilder first;
    first.putChunk(0, 0, groundNbt(0, 0, test_support::ChunkLayout::Beta));
    first.putSlot(1, 0, cutShort(1, 0));
    test_support::RegionSlot unknown;
    unknown.payload = test_support::zlibCompress(groundNbt(2, 0, test_support::ChunkLayout::Beta));
    unknown.compression = 7;
    first.putSlot(2, 0, unknown);
    first.write(world / "region" / "r.0.0.mcr");
    test_support::RegionFileBuilder second;
    second.putSlot(32, 0, cutShort(32, 0));
    second.write(world / "region" / "r.1.0.mcr");
}

std::string renderAndCatch(const fs::path& world, const std::string& line) {
    RenderOptions options = testing::runOptions(world, line);
    ::testing::internal::CaptureStderr();
    renderWorld(options, false);
    return ::testing::internal::GetCapturedStderr();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(UnreadChunks, TheRunEndsWithOneLineAboutThem) {
    test_support::TempFolder folder;
    const fs::path world = folder.path() / "world";
    writeDamagedRegionWorld(world);
    const std::string note =
        "3 chunks could not be read (r.0.0.mcr: 2, r.1.0.mcr: 1); run with verbosity 1 for details";

    struct Case {
        const char* words;
        bool tiles;
    };
    for (const Case& one :
         {Case{"normal name t verbosity 1", false}, Case{"isometric name t tiles map", true},
          Case{"isometric name t tiles map", true}}) {
        SCOPED_TRACE(one.words);
        RunFolder run;
        if (one.tiles) renderAndCatch(world, one.words); // the second tiles run is an update
        const std::string errors = renderAndCatch(world, one.words);
        EXPECT_NE(errors.find(note + "\n"), std::string::npos) << errors;
        const std::vector<std::string> status = linesOf(RunFolder::text(run.path() / "t.txt"));
        ASSERT_GE(status.size(), 3u);
        EXPECT_TRUE(status.front().starts_with("Map surface")) << status.front();
        EXPECT_EQ(status[status.size() - (one.tiles ? 2 : 1)], note);
        if (one.tiles) {
            EXPECT_TRUE(status.back().starts_with("Tiles redrawn: ")) << status.back();
        }
        if (!one.tiles) {
            const std::string log = RunFolder::text(run.path() / "problemTracker.txt");
            EXPECT_NE(log.find("Compressed data cut short at " + (world / "region" / "r.1.0.mcr").string()),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("File IO error "), std::string::npos) << log;
        }
    }
}

// An Alpha chunk file whose gzip stream ends early is drawn in part and counted; a sound world
// says nothing.
TEST(UnreadChunks, AChunkFileCutShortIsCountedAndASoundWorldSaysNothing) {
    test_support::TempFolder folder;
    const fs::path world = folder.path() / "world";
    test_support::writeChunkFile(world, 0, 0, groundNbt(0, 0, test_support::ChunkLayout::Alpha));
    const fs::path damaged =
        test_support::writeChunkFile(world, 1, 0, groundNbt(1, 0, test_support::ChunkLayout::Alpha));
    RunFolder run;
    std::string errors = renderAndCatch(world, "normal name t");
    EXPECT_EQ(errors, "");
    const std::string sound = RunFolder::text(run.path() / "t.txt");
    EXPECT_EQ(sound.find("could not be read"), std::string::npos) << sound;

    fs::resize_file(damaged, fs::file_size(damaged) / 2);
    errors = renderAndCatch(world, "normal name t");
    const std::string note = "1 chunk could not be read (c.1.0.dat: 1); run with verbosity 1 for details";
    EXPECT_EQ(errors, note + "\n");
    EXPECT_EQ(linesOf(RunFolder::text(run.path() / "t.txt")).back(), note);
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

// A run whose every chunk could not be read drew nothing: it ends with exit code 1 and an "Error:"
// status naming them, and writes no map over an older one.
TEST(UnreadChunks, ARunThatCouldReadNoChunkFails) {
    test_support::TempFolder folder;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> write;
        std::string note;
    };
    const std::vector<Case> cases = {
        {"every chunk file corrupt",
         [](const fs::path& world) {
             for (int x = 0; x < 3; ++x) {
                 test_support::NbtWriter nbt; // a document without arrays
                 nbt.beginCompound("");
                 nbt.beginCompound("Level");
                 nbt.intTag("xPos", x);
                 nbt.endCompound();
                 nbt.endCompound();
                 test_support::writeChunkFile(world, x, 0, nbt.bytes());
             }
         },
         "3 chunks could not be read (c.0.0.dat: 1, c.1.0.dat: 1, c.2.0.dat: 1)"},
        {"every region chunk of an unknown compression",
         [](const fs::path& world) {
             test_support::RegionFileBuilder region;
             test_support::RegionSlot slot;
             slot.payload = test_support::zlibCompress(groundNbt(0, 0, test_support::ChunkLayout::Beta));
             slot.compression = 7;
             region.putSlot(0, 0, slot);
             region.write(world / "region" / "r.0.0.mcr");
         },
         "1 chunk could not be read (r.0.0.mcr: 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path world = folder.path() / c.name;
        c.write(world);
        RunFolder run;
        std::ofstream(run.path() / "t-normal-day.png") << "older map";
        std::vector<std::string> words{"ravelin_g_renderer", "custom", world.string(), "normal", "name", "t"};
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = runRenderer(words);
        ::testing::internal::GetCapturedStdout();
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << errors;
        EXPECT_EQ(RunFolder::text(run.path() / "t.txt"),
                  "Error: No chunk could be read: " + c.note + "; run with verbosity 1 for details");
        EXPECT_NE(errors.find("Error: No chunk could be read: "), std::string::npos) << errors;
        EXPECT_EQ(RunFolder::text(run.path() / "t-normal-day.png"), "older map");
    }
}

// Two region slots that share a sector, and one that points into the header, are named like every
// chunk that could not be read; the chunk is not drawn twice.
TEST(UnreadChunks, SlotsSharingSectorsOrInTheHeaderAreNamed) {
    test_support::TempFolder folder;
    const fs::path world = folder.path() / "world";
    test_support::RegionFileBuilder builder;
    builder.putChunk(0, 0, groundNbt(0, 0, test_support::ChunkLayout::Beta));
    builder.putChunk(1, 0, groundNbt(1, 0, test_support::ChunkLayout::Beta));
    std::vector<std::uint8_t> bytes = builder.bytes();
    // Chunk (2, 0) points at chunk (1, 0)'s sector; chunk (3, 0) at the location table, chunk
    // (4, 0) at the timestamps.
    std::copy_n(bytes.begin() + 4, 4, bytes.begin() + 8);
    bytes[12] = 0, bytes[13] = 0, bytes[14] = 0, bytes[15] = 1;
    bytes[16] = 0, bytes[17] = 0, bytes[18] = 1, bytes[19] = 1;
    test_support::writeBytes(world / "region" / "r.0.0.mcr", bytes);
    RunFolder run;
    const std::string errors = renderAndCatch(world, "normal name t");
    const std::string note = "4 chunks could not be read (r.0.0.mcr: 4); run with verbosity 1 for details";
    EXPECT_NE(errors.find(note), std::string::npos) << errors;
    const std::vector<std::string> status = linesOf(RunFolder::text(run.path() / "t.txt"));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), note);
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

// With no file descriptor to spare (as under prlimit --nofile), no region file can be opened: the
// run drew nothing and ends with exit code 1, not with an empty map and 0.
TEST(UnreadChunks, ARunThatCanOpenNoFileFails) {
    test_support::TempFolder folder;
    const fs::path world = folder.path() / "world";
    {
        test_support::WorldBuilder builder(world, test_support::WorldFiles::RegionFiles);
        builder.chunk(0, 0).fillGround(60, 1);
        builder.chunk(40, 3).fillGround(60, 1);
        builder.write();
    }
    RunFolder run;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 99;
        try {
            // Standard output goes nowhere (it stays open: the sanitizers' runtime insists on it).
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::close(null);
            // The lowest free descriptor is the limit: no new one can be had.
            const int free = ::dup(0);
            ::close(free);
            const rlimit none{static_cast<rlim_t>(free), static_cast<rlim_t>(free)};
            ::setrlimit(RLIMIT_NOFILE, &none);
            code = runRenderer({"ravelin_g_renderer", "custom", world.string(), "normal", "name", "t"});
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(fs::exists(run.path() / "t-normal-day.png"));
}

} // namespace
} // namespace ravelin
