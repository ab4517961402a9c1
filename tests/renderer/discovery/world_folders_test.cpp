// What a folder is: a world, or a folder of worlds named instead of drawn; which folders a world's
// chunks are read from; two files of one chunk; files and folders that cannot be read.

#include "world/discovery/world_discovery.h"
#include "world/discovery/world_folders.h"

#include "cli/command_line.h"
#include "tiny_worlds.h"
#include "without_root.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryWorkingFolder;
using testing::writeChunkFile;
using testing::writeRegionFile;

class WorldFolders : public ::testing::Test {
  protected:
    WorldDiscovery discover(const std::string& world, std::vector<std::string> extra = {}) {
        std::vector<std::string> words{"prog", "custom", world};
        words.insert(words.end(), extra.begin(), extra.end());
        options = RenderOptions{};
        parseCommandLine(words, options);
        return discoverWorld(options);
    }
    std::string path(const std::string& inside) const { return (folder.path() / inside).string(); }

    // A saves folder of three worlds (an Alpha world, a region world, one with only its
    // level.dat) and a folder that is no world.
    void writeSaves(const std::string& saves) {
        writeChunkFile(path(saves + "/Alpha World/0/0/c.0.0.dat"));
        writeRegionFile(path(saves + "/Beta/region/r.0.0.mcr"), {{0, 0}});
        testing::writeFile(path(saves + "/Empty/level.dat"), "x");
        testing::writeFile(path(saves + "/notes/todo.txt"), "x");
    }

    static std::vector<std::string> validPaths(const WorldDiscovery& found) {
        std::vector<std::string> paths;
        for (const ChunkEntry& record : found.records)
            if (record.valid) paths.push_back(record.path);
        return paths;
    }

    TemporaryWorkingFolder folder;
    RenderOptions options;
};

TEST_F(WorldFolders, AFolderOfWorldsNamesThemAndDrawsNone) {
    writeSaves("saves");
    struct Case {
        std::string folder;
        std::vector<std::string> words;
        std::string worlds;
    };
    const std::vector<Case> cases = {
        {path("saves"), {}, "Alpha World, Beta, Empty"},
        {path("saves"), {"alpha"}, "Alpha World, Beta, Empty"},
        {path("saves"), {"beta"}, "Alpha World, Beta, Empty"},
        {path("saves") + "/", {}, "Alpha World, Beta, Empty"},
        // A folder above the saves folder: the worlds two levels down.
        {path(""), {}, "saves/Alpha World, saves/Beta, saves/Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const WorldDiscovery found = discover(c.folder, c.words);
        EXPECT_EQ(found.outcome, DiscoveryOutcome::NoFiles);
        EXPECT_EQ(found.status,
                  "Error: " + c.folder + " holds several worlds: " + c.worlds + "; give one of them");
        EXPECT_TRUE(found.records.empty());
    }

    // Each world of it on its own is a world.
    EXPECT_EQ(discover(path("saves/Alpha World")).outcome, DiscoveryOutcome::Records);
    EXPECT_EQ(discover(path("saves/Beta")).outcome, DiscoveryOutcome::Records);
    EXPECT_EQ(discover(path("saves/Empty")).status, "Error: No valid chunks found!");
    // A folder of one world names it; a folder of none is no world.
    writeChunkFile(path("one/Only/1/1/c.1.1.dat"));
    EXPECT_EQ(discover(path("one")).status,
              "Error: " + path("one") + " holds a world: Only; give it instead");
    fs::create_directories(path("saves/nothing/inside"));
    EXPECT_EQ(discover(path("saves/nothing")).status, "Error: World not found! Please check the given path.");
}

TEST_F(WorldFolders, OnlyTheFoldersTheGameWritesAreRead) {
    writeChunkFile(path("w/0/0/c.0.0.dat"));
    writeChunkFile(path("w/1r/1r/c.-1.-1.dat"));
    for (const char* stale :
         {"w/backup/0/0/c.0.0.dat", "w/0/0/old/c.0.0.dat", "w/c.2.0.dat", "w/0/c.3.0.dat", "w/40/0/c.4.0.dat",
          "w/00/0/c.5.0.dat", "w/A/0/c.6.0.dat", "w/players/c.7.0.dat"})
        writeChunkFile(path(stale));
    ::testing::internal::CaptureStderr();
    const WorldDiscovery alpha = discover(path("w"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(alpha.validCount, 2);
    EXPECT_EQ(validPaths(alpha),
              (std::vector<std::string>{path("w/1r/1r/c.-1.-1.dat"), path("w/0/0/c.0.0.dat")}));

    writeRegionFile(path("r/region/r.0.0.mcr"), {{0, 0}});
    writeRegionFile(path("r/region/backup/r.0.0.mcr"), {{0, 0}, {1, 1}});
    const WorldDiscovery region = discover(path("r"));
    EXPECT_EQ(region.records.size(), 1024u);
    EXPECT_EQ(region.validCount, 1);
}

TEST_F(WorldFolders, TwoFilesOfOneChunkAreReadOnce) {
    // A copy in the wrong folder, listed first.
    writeChunkFile(path("w/1/0/c.0.0.dat"));
    writeChunkFile(path("w/0/0/c.0.0.dat"));
    writeChunkFile(path("w/1/1/c.1.1.dat"));
    ::testing::internal::CaptureStderr();
    const WorldDiscovery found = discover(path("w"));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(found.validCount, 2);
    EXPECT_EQ(validPaths(found),
              (std::vector<std::string>{path("w/1/1/c.1.1.dat"), path("w/0/0/c.0.0.dat")}));
    EXPECT_EQ(errors, "Warning: the chunk at 0, 0 is held twice; " + path("w/0/0/c.0.0.dat") + " is read, " +
                          path("w/1/0/c.0.0.dat") + " passed over\n");
    EXPECT_EQ(found.extent.minX, 0);
    EXPECT_EQ(found.extent.maxX, 1);
}

TEST_F(WorldFolders, TwoRegionFilesOfOneRegionReadEachChunkOnce) {
    // The same region under three names: each chunk from the first file, in listing order, that
    // holds it.
    writeRegionFile(path("w/region/r.0.0.mcr"), {{0, 0}});
    writeRegionFile(path("w/region/r.00.0.mcr"), {{0, 0}, {1, 1}});
    writeRegionFile(path("w/region/r.0.00.mcr"), {{1, 1}, {2, 0}});
    ::testing::internal::CaptureStderr();
    const WorldDiscovery found = discover(path("w"));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(found.validCount, 3);
    std::vector<std::string> read = validPaths(found);
    std::sort(read.begin(), read.end());
    // Listed as r.0.0, r.0.00, r.00.0: chunk 1, 1 and 2, 0 come from the second.
    EXPECT_EQ(read, (std::vector<std::string>{path("w/region/r.0.0.mcr"), path("w/region/r.0.00.mcr"),
                                               path("w/region/r.0.00.mcr")}));
    EXPECT_EQ(errors.find("Warning: the chunk at 2, 0"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Warning: the chunk at 0, 0 is held twice; "), std::string::npos) << errors;
    EXPECT_NE(errors.find("Warning: the chunk at 1, 1 is held twice; "), std::string::npos) << errors;
}

// A region file that cannot be opened, or a chunk folder that cannot be listed, is named among the
// chunks that could not be read; a world of nothing else cannot be read at all.
TEST_F(WorldFolders, FilesAndFoldersThatCannotBeReadAreNamed) {
    writeRegionFile(path("r/region/r.0.0.mcr"), {{0, 0}, {1, 0}});
    writeRegionFile(path("r/region/r.1.0.mcr"), {{0, 0}});
    writeChunkFile(path("a/0/0/c.0.0.dat"));
    writeChunkFile(path("a/1/1/c.1.1.dat"));
    writeChunkFile(path("a/1/2/c.1.2.dat"));
    fs::permissions(path("r/region/r.1.0.mcr"), fs::perms::none);
    fs::permissions(path("a/1"), fs::perms::none);
    testing::openUpTo(path("r/region"), folder.path());
    testing::openUpTo(path("a"), folder.path());

    const std::optional<int> some = testing::withoutRoot([&] {
        const WorldDiscovery region = discover(path("r"));
        if (region.outcome != DiscoveryOutcome::Records) return 1;
        if (region.validCount != 2) return 2;
        if (region.unreadFiles != std::vector<std::string>{path("r/region/r.1.0.mcr")}) return 3;
        const WorldDiscovery alpha = discover(path("a"));
        if (alpha.outcome != DiscoveryOutcome::Records || alpha.validCount != 1) return 4;
        if (alpha.unreadFiles != std::vector<std::string>{path("a/1")}) return 5;
        return 0;
    });
    fs::permissions(path("r/region/r.0.0.mcr"), fs::perms::none);
    const std::optional<int> none = testing::withoutRoot([&] {
        const WorldDiscovery region = discover(path("r"));
        if (region.outcome != DiscoveryOutcome::NoValidChunks) return 1;
        if (region.status !=
            "Error: No chunk could be read: r.0.0.mcr, r.1.0.mcr could not be opened or listed")
            return 2;
        return 0;
    });
    fs::permissions(path("a/1"), fs::perms::owner_all);
    if (!some || !none) GTEST_SKIP() << "no way to run without root here";
    EXPECT_EQ(*some, 0);
    EXPECT_EQ(*none, 0);
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

// "environment" names the saves folder with or without its trailing separator.
TEST(WorldFoldersEnvironment, AWorldOfTheSavesFolderIsFoundWithOrWithoutTheSeparator) {
    testing::TemporaryWorkingFolder folder;
    const std::string saves = (folder.path() / "saves").string();
    testing::writeChunkFile(saves + "/MyWorld/0/0/c.0.0.dat");
    testing::writeChunkFile(saves + "/World1/0/0/c.0.0.dat");
    for (const std::string& environment : {saves, saves + "/", saves + "\\"}) {
        SCOPED_TRACE(environment);
        for (const std::vector<std::string>& world :
             {std::vector<std::string>{"folder", "MyWorld"}, std::vector<std::string>{"world", "1"}}) {
            std::vector<std::string> words{"prog"};
            words.insert(words.end(), world.begin(), world.end());
            words.insert(words.end(), {"environment", environment});
            RenderOptions options;
            parseCommandLine(words, options);
            const WorldDiscovery found = discoverWorld(options);
            EXPECT_EQ(found.outcome, DiscoveryOutcome::Records) << found.status;
            EXPECT_EQ(found.validCount, 1);
        }
    }
}

} // namespace
} // namespace ravelin
