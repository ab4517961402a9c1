// The files of a tile map that cannot be written whole: the run says which file and why, in the
// status file and on standard error, leaves no temporary and no state that claims tiles it did not
// write; runs into one folder at once end with the folder a single run makes, one after the other;
// a folder that holds no map is left alone; and a state that is not a regular file, is too large
// or was edited leads to a full redraw.

#include "mounted_folder.h"
#include "output_runs.h"
#include "platform/folder_lock.h"
#include "render/drawing_version.h"
#include "report/diagnostics_log.h"
#include "run_folder.h"
#include "tiles/tile_cells.h"
#include "tiles/tile_files.h"
#include "tiles/tile_layers.h"
#include "tiles/tile_legend.h"
#include "tiles/tile_state.h"
#include "world/format/decoded_chunk.h"

#include "compression.h"
#include "world_builder.h"
#include "world_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::fillUp;
using testing::MountedFolder;
using testing::RunFolder;
using testing::startRenderer;
using testing::waitFor;
using testing::writeFile;

// Temporaries ("*.part") anywhere under the folder.
std::vector<std::string> temporariesUnder(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".part") found.push_back(fs::relative(entry.path(), folder).string());
    return found;
}

// A page or a layer's data without the render's date (shown, and in the data), which two runs need
// not share.
std::string withoutDate(std::string text) {
    const std::string mark = "\"renderDate\":\"";
    const std::size_t start = text.find(mark);
    if (start == std::string::npos) return text;
    const std::size_t end = text.find('"', start + mark.size());
    const std::string date = text.substr(start + mark.size(), end - start - mark.size());
    if (date.empty()) return text;
    for (std::size_t at = text.find(date); at != std::string::npos; at = text.find(date, at))
        text.erase(at, date.size());
    return text;
}

// The tile folder's layer that the words of `line` make, as a path from the working folder.
std::string layer(const std::string& folder, const std::string& line) {
    return folder + "/" + layerId(testing::runOptions("world", line)) + "/";
}

// The layer's state folder (.ravelin/<layer>/), as a path from the working folder.
std::string layerState(const std::string& folder, const std::string& line) {
    return folder + "/.ravelin/" + layerId(testing::runOptions("world", line)) + "/";
}

std::string lastLine(const std::string& text) {
    return text.substr(text.rfind('\n') + 1);
}

// Every file a tiles run leaves in its working folder, by relative path: the page without its
// date, the status file without its tiles line (which says whether the run found an earlier map),
// and no diagnostics log.
std::map<std::string, std::string> outputsIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), folder).string();
        std::string text = RunFolder::text(entry.path());
        if (name == "problemTracker.txt") continue;
        if (name.ends_with("index.html") || name.ends_with("layer.js")) text = withoutDate(text);
        if (name == "t.txt") text = text.substr(0, text.rfind('\n'));
        files[name] = text;
    }
    return files;
}

// The names of the files that differ between two folders' outputs.
std::set<std::string> differing(const std::map<std::string, std::string>& a,
                                const std::map<std::string, std::string>& b) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : a)
        if (!b.contains(name) || b.at(name) != bytes) names.insert(name);
    for (const auto& [name, bytes] : b)
        if (!a.contains(name)) names.insert(name);
    return names;
}

class TileOutput : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new test_support::TempFolder();
        testing::writeMottledWorld(world(), 6);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static fs::path world() { return folder_->path() / "World"; }

    // Renders in the working folder and returns what standard error got.
    static std::string render(const std::vector<std::string>& words) {
        ::testing::internal::CaptureStderr();
        testing::renderWith(world(), words);
        return ::testing::internal::GetCapturedStderr();
    }

    static test_support::TempFolder* folder_;
};

test_support::TempFolder* TileOutput::folder_ = nullptr;

// A folder in the way of each file in turn makes its rename fail; afterwards the same words, with
// the way clear, end as a fresh render.
TEST_F(TileOutput, EachFileThatCannotBeWrittenEndsTheRunWithItsError) {
    const std::vector<std::string> words{"isometric", "name", "t", "makeoffsetfile", "tiles", "map"};
    const std::string iso = layer("map", "isometric");
    const std::string isoState = layerState("map", "isometric");
    std::map<std::string, std::string> fresh;
    {
        RunFolder run;
        render(words);
        fresh = outputsIn(run.path());
        ASSERT_TRUE(fresh.contains(iso + "0/0/0.png"));
        ASSERT_TRUE(
            lastLine(RunFolder::text(run.path() / "t.txt")).starts_with("Tiles redrawn: all (first render)"));
    }
    for (const std::string& blocked :
         {iso + "0/0/0.png", std::string("map/index.html"), std::string("map/ravelin-config.js"),
          std::string("map/ravelin-map.js"), std::string("map/leaflet/leaflet.css"),
          std::string("map/leaflet/images/layers.png"), isoState + "ravelin-tiles.txt", iso + "layer.js",
          std::string("tOffset.txt"), std::string("t.txt")}) {
        SCOPED_TRACE(blocked);
        RunFolder run;
        fs::create_directories(run.path() / blocked / "in the way");
        // The folder of a map whose first run was killed early: its lock file marks it as a map.
        if (blocked.starts_with("map/")) {
            fs::create_directories(run.path() / "map" / ".ravelin");
            writeFile(run.path() / "map" / ".ravelin" / kTileLockName, "");
        }
        const std::string errors = render(words);

        const std::string message = couldNotWriteMessage(blocked, std::strerror(EISDIR));
        EXPECT_NE(errors.find(message), std::string::npos) << errors;
        const bool statistics = blocked == "t.txt";
        // The page, the offset file and the status file are the user's outputs, checked before the
        // first chunk is read: nothing is drawn or written.
        const bool early = blocked == "map/index.html" || blocked == "tOffset.txt" || statistics;
        // The status file holds the error alone: neither the statistics nor the tiles line.
        if (!statistics) {
            EXPECT_EQ(RunFolder::text(run.path() / "t.txt"), message);
        }
        EXPECT_EQ(temporariesUnder(run.path()), std::vector<std::string>{});
        // Without a tile the map is unfinished: no page, and no state, so that the next run draws
        // everything again.
        const bool tile = blocked.ends_with("0.png");
        EXPECT_EQ(fs::is_regular_file(run.path() / (isoState + "ravelin-tiles.txt")),
                  !tile && !blocked.ends_with("tiles.txt") && !early);
        if (early) {
            EXPECT_FALSE(fs::exists(run.path() / iso));
        }
        // The page comes last, after Leaflet: never a page over files that are not there.
        if (tile || blocked.starts_with("map/leaflet/")) {
            EXPECT_FALSE(fs::exists(run.path() / "map/index.html"));
        }

        fs::remove_all(run.path() / blocked);
        render(words);
        EXPECT_EQ(differing(outputsIn(run.path()), fresh), std::set<std::string>{});
        const std::string line = lastLine(RunFolder::text(run.path() / "t.txt"));
        EXPECT_TRUE(line.starts_with(tile ? "Tiles redrawn: all (first render)" : "Tiles redrawn: ")) << line;
    }
}

// On a full disk: the first tile that does not fit ends the run; then, on an earlier map that the
// run has nothing to redraw in, the page, Leaflet and the state that do not fit keep their files
// from before.
TEST_F(TileOutput, AFullDiskNamesTheFileThatDidNotFitAndLeavesNoTemporary) {
    RunFolder run;
    const fs::path disk = run.path() / "disk";
    const MountedFolder mounted = MountedFolder::tmpfs(disk, "2m");
    if (!mounted.why().empty()) GTEST_SKIP() << "no tmpfs can be mounted here: " << mounted.why();
    const std::string map = (disk / "map").string();
    const std::vector<std::string> words{"isometric", "name", "t", "tiles", map};
    const std::string noSpace = std::strerror(ENOSPC);

    fillUp(disk);
    std::string errors = render(words);
    std::string status = RunFolder::text(run.path() / "t.txt");
    EXPECT_TRUE(status.starts_with("Error: Could not write " + map + "/")) << status;
    // A tile, or the block file beside a deepest tile.
    EXPECT_TRUE(status.ends_with(".png: " + noSpace + ".") || status.ends_with(".js: " + noSpace + ".")) << status;
    EXPECT_EQ(status.find('\n'), std::string::npos) << status;
    EXPECT_NE(errors.find(status), std::string::npos) << errors;
    const std::string tile =
        status.substr(std::strlen("Error: Could not write "),
                      status.size() - std::strlen("Error: Could not write ") - noSpace.size() - 3);
    EXPECT_FALSE(fs::exists(tile)) << tile;
    EXPECT_FALSE(fs::exists(disk / (layerState("map", "isometric") + "ravelin-tiles.txt")));
    EXPECT_FALSE(fs::exists(disk / "map/index.html"));
    EXPECT_EQ(temporariesUnder(disk), std::vector<std::string>{});

    fs::remove(disk / "ballast");
    render(words);
    ASSERT_TRUE(
        lastLine(RunFolder::text(run.path() / "t.txt")).starts_with("Tiles redrawn: all (first render)"));
    const std::map<std::string, std::string> before = outputsIn(disk);
    fillUp(disk);
    errors = render(words);
    status = RunFolder::text(run.path() / "t.txt");
    EXPECT_EQ(status.find("Tiles redrawn"), std::string::npos) << status;
    for (std::size_t start = 0; start < status.size();) {
        const std::size_t end = std::min(status.find('\n', start), status.size());
        const std::string line = status.substr(start, end - start);
        EXPECT_TRUE(line.starts_with("Error: Could not write " + map + "/")) << line;
        EXPECT_TRUE(line.ends_with(": " + noSpace + ".")) << line;
        start = end + 1;
    }
    // Leaflet's script alone is larger than any room the run itself gives back.
    EXPECT_NE(status.find(couldNotWriteMessage(map + "/leaflet/leaflet.js", noSpace)), std::string::npos)
        << status;
    EXPECT_NE(errors.find(status), std::string::npos) << errors;
    // Every file is whole: the one from before, or one just as whole. The state, removed when the
    // run began, is back only when it fitted.
    std::map<std::string, std::string> after = outputsIn(disk);
    after.erase("ballast");
    std::map<std::string, std::string> expected = before;
    const std::string state = layerState("map", "isometric") + "ravelin-tiles.txt";
    if (!after.contains(state)) expected.erase(state);
    EXPECT_EQ(differing(after, expected), std::set<std::string>{});
    EXPECT_EQ(temporariesUnder(disk), std::vector<std::string>{});
}

TEST_F(TileOutput, RunsIntoOneFolderAtOnceEndAsASingleRun) {
    RunFolder run;
    const fs::path alone = run.path() / "alone";
    const fs::path shared = run.path() / "shared";
    fs::create_directories(alone);
    fs::create_directories(shared);
    const auto words = [&](int threads) {
        return std::vector<std::string>{
            "custom", world().string(), "isometric", "granularity",           "2",     "name",
            "t",      "makeoffsetfile", "threads",   std::to_string(threads), "tiles", "map"};
    };
    waitFor({startRenderer(alone, words(2), run.path() / "errors")});
    const std::map<std::string, std::string> single = outputsIn(alone);
    ASSERT_TRUE(single.contains(layerState("map", "isometric granularity 2") + "ravelin-tiles.txt"));

    // The first round draws everything, the second finds the map of the first (or of a run that
    // finished early in it) and draws what the others are still writing.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<pid_t> children;
        for (int k = 0; k < 6; ++k)
            children.push_back(
                startRenderer(shared, words(1 + k % 2), run.path() / ("errors" + std::to_string(k))));
        waitFor(children);
        // Each run wrote every file it meant to, none in another's way.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(RunFolder::text(run.path() / ("errors" + std::to_string(k))), "");
        EXPECT_EQ(differing(outputsIn(shared), single), std::set<std::string>{});
        EXPECT_TRUE(lastLine(RunFolder::text(shared / "t.txt")).starts_with("Tiles redrawn: "));
        EXPECT_EQ(temporariesUnder(shared), std::vector<std::string>{});
    }
}

// A zoom folder on a read-only disk: the run names the reason the folder gives, not that the tile's
// file has no folder.
TEST_F(TileOutput, AReadOnlyTileFolderIsReportedWithItsOwnReason) {
    RunFolder run;
    const std::vector<std::string> words{"isometric", "name", "t", "tiles", "map"};
    render(words);
    const std::string iso = layer("map", "isometric");
    int deepest = 0;
    while (fs::is_directory(run.path() / iso / std::to_string(deepest + 1)))
        ++deepest;
    const fs::path zoom = run.path() / iso / std::to_string(deepest);
    ASSERT_TRUE(fs::is_directory(zoom / "0"));
    for (const auto& column : fs::directory_iterator(zoom))
        fs::remove_all(column.path());
    const MountedFolder mounted = MountedFolder::readOnly(zoom);
    if (!mounted.why().empty()) GTEST_SKIP() << "no folder can be mounted here: " << mounted.why();
    // Without its state the layer is drawn again whole.
    fs::remove(run.path() / layerState("map", "isometric") / kTileStateName);
    const std::string errors = render(words);
    const std::string status = RunFolder::text(run.path() / "t.txt");
    EXPECT_TRUE(status.starts_with("Error: Could not write " + iso + std::to_string(deepest) + "/")) << status;
    EXPECT_TRUE(status.ends_with(": " + std::string(std::strerror(EROFS)) + ".")) << status;
    EXPECT_NE(errors.find(status), std::string::npos) << errors;
}

// Temporaries a killed run left in the tile folder, and beside the run's own files, are removed by
// the next run; those of live processes and other files stay.
TEST_F(TileOutput, TemporariesOfKilledRunsAreRemoved) {
    RunFolder run;
    const std::vector<std::string> words{"isometric", "name", "t", "tiles", "map"};
    render(words);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int exitStatus = 0;
    ASSERT_EQ(::waitpid(child, &exitStatus, 0), child);
    const std::string ended = std::to_string(child);
    const std::string alive = std::to_string(::getpid());
    const std::string iso = layer("map", "isometric");
    const std::vector<std::string> stale{iso + "0/0/0.png." + ended + ".part",
                                         layerState("map", "isometric") + "ravelin-tiles.txt." + ended + "-2.part",
                                         "map/index.html." + ended + "-3.part", "t.txt." + ended + ".part"};
    const std::vector<std::string> kept{iso + "0/0/0.png." + alive + ".part", "notes.txt." + ended + ".part"};
    for (const std::vector<std::string>* files : {&stale, &kept})
        for (const std::string& file : *files)
            writeFile(run.path() / file, "left");
    render(words);
    for (const std::string& file : stale)
        EXPECT_FALSE(fs::exists(run.path() / file)) << file;
    for (const std::string& file : kept)
        EXPECT_TRUE(fs::exists(run.path() / file)) << file;
}

// A folder of someone else's files is refused before anything is written in it: the tiles, page and
// Leaflet of a map would replace or remove files of the same names. An empty folder is a new map.
TEST_F(TileOutput, AFolderThatHoldsNoMapIsLeftAsItWas) {
    RunFolder run;
    for (const char* file : {"mine/3/1/2.png", "mine/index.html", "mine/leaflet/leaflet.js"}) {
        fs::create_directories((run.path() / file).parent_path());
        writeFile(run.path() / file, std::string("not a map's ") + file);
    }
    const std::map<std::string, std::string> before = outputsIn(run.path() / "mine");
    const std::string errors = render({"isometric", "name", "t", "tiles", "mine"});
    const std::string status = RunFolder::text(run.path() / "t.txt");
    EXPECT_TRUE(status.starts_with("Error: The folder mine holds files but no tile map")) << status;
    EXPECT_NE(errors.find(status), std::string::npos) << errors;
    EXPECT_EQ(outputsIn(run.path() / "mine"), before);

    fs::create_directories(run.path() / "empty");
    render({"isometric", "name", "t", "tiles", "empty"});
    EXPECT_TRUE(
        lastLine(RunFolder::text(run.path() / "t.txt")).starts_with("Tiles redrawn: all (first render)"));
}

// While another process holds the folder, a run waits without writing anything, then ends as a
// fresh render. The wait is seen in the kernel's list of locks, not timed.
TEST_F(TileOutput, ARunWaitsForTheFolderToBeFree) {
    RunFolder run;
    const std::vector<std::string> words{"custom", world().string(), "isometric", "name",
                                         "t",      "tiles",          "map"};
    fs::create_directories(run.path() / "fresh");
    waitFor({startRenderer(run.path() / "fresh", words)});
    const std::map<std::string, std::string> fresh = outputsIn(run.path() / "fresh");

    fs::create_directories(run.path() / "held" / "map" / ".ravelin");
    std::string why;
    std::optional<platform::FolderLock> lock(std::in_place);
    ASSERT_TRUE(lock->acquire((run.path() / "held" / "map" / ".ravelin" / kTileLockName).string(), why)) << why;
    const pid_t child = startRenderer(run.path() / "held", words);
    ASSERT_GT(child, 0);
    const std::string waiter = "-> FLOCK  ADVISORY  WRITE " + std::to_string(child) + " ";
    bool waiting = false;
    while (!waiting) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the run ended while the folder was held";
        waiting = RunFolder::text("/proc/locks").find(waiter) != std::string::npos;
    }
    EXPECT_EQ(outputsIn(run.path() / "held" / "map"),
              (std::map<std::string, std::string>{{std::string(".ravelin/") + kTileLockName, ""}}));
    lock.reset();
    waitFor({child});
    EXPECT_EQ(differing(outputsIn(run.path() / "held"), fresh), std::set<std::string>{});
}

// A state that must not be read, or cannot be trusted, leads to a full redraw that ends as a fresh
// render, statistics included: nothing waits on a FIFO or reads a device without end, and a state
// edited so that it still parses is known by its checksum.
TEST_F(TileOutput, AStateThatCannotBeTrustedLeadsToAFullRedraw) {
    const std::vector<std::string> words{"isometric", "granularity", "2", "name", "t", "tiles", "map"};
    std::map<std::string, std::string> fresh;
    {
        RunFolder run;
        render(words);
        fresh = outputsIn(run.path());
    }
    // Adds `by` to field `field` of the first chunk's line (the fifth line).
    const auto editChunk = [](const fs::path& state, std::size_t field, long by) {
        std::istringstream lines(RunFolder::text(state));
        std::string text;
        std::size_t number = 0;
        for (std::string line; std::getline(lines, line); ++number) {
            if (number == 4) {
                std::istringstream pieces(line);
                std::vector<std::string> fields;
                for (std::string word; pieces >> word;)
                    fields.push_back(word);
                ASSERT_GT(fields.size(), field);
                fields[field] = std::to_string(std::stol(fields[field]) + by);
                line.clear();
                for (const std::string& word : fields)
                    line += (line.empty() ? "" : " ") + word;
            }
            text += line + "\n";
        }
        writeFile(state, text);
    };
    constexpr std::size_t kDraws = 6;
    constexpr std::size_t kFirstAmount = 9 + kMobKinds + 2;
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases{
        {"a FIFO", [](const fs::path& state) { ASSERT_EQ(::mkfifo(state.c_str(), 0644), 0); }},
        {"a link to an endless device",
         [](const fs::path& state) { fs::create_symlink("/dev/zero", state); }},
        {"a file beyond the limit",
         [](const fs::path& state) { writeFile(state, std::string(4 << 20, '0')); }},
        {"one more random number", [&](const fs::path& state) { editChunk(state, kDraws, 1); }},
        {"a block count changed", [&](const fs::path& state) { editChunk(state, kFirstAmount, 7); }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        RunFolder run;
        render(words);
        const fs::path state = run.path() / layerState("map", "isometric granularity 2") / kTileStateName;
        if (!std::string(what).starts_with("a block") && !std::string(what).starts_with("one more"))
            fs::remove(state);
        damage(state);
        render(words);
        EXPECT_TRUE(lastLine(RunFolder::text(run.path() / "t.txt")).starts_with("Tiles redrawn: all ("))
            << what;
        EXPECT_EQ(differing(outputsIn(run.path()), fresh), std::set<std::string>{});
    }
}

// FNV-1a of 64 bits as 16 hex digits: the checksum of a state's last line.
std::string stateChecksum(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// A map that another drawing version drew, a later one or one of the builds before there were
// versions, is redrawn whole, the status line says why, and the map ends as a fresh render.
TEST_F(TileOutput, AMapOfAnotherDrawingVersionIsRedrawnWhole) {
    const std::vector<std::string> words{"isometric", "name", "t", "tiles", "map"};
    std::map<std::string, std::string> fresh;
    {
        RunFolder run;
        render(words);
        fresh = outputsIn(run.path());
    }
    const std::string layerFolder = layer("map", "isometric");
    const std::vector<std::pair<int, std::function<void(const fs::path&)>>> cases{
        {kDrawingVersion + 1,
         [](const fs::path& folder) {
             std::optional<TileState> state = readTileState(folder.string(), 1 << 20);
             ASSERT_TRUE(state);
             state->drawingVersion = kDrawingVersion + 1;
             ASSERT_TRUE(writeTileState(folder.string(), *state));
         }},
        {0,
         [](const fs::path& folder) {
             // Before drawing versions: the header of then, and no drawing line.
             std::string text = RunFolder::text(folder / kTileStateName);
             text = text.substr(0, text.rfind("end "));
             const std::size_t drawing = text.find("\ndrawing ");
             ASSERT_NE(drawing, std::string::npos);
             text.erase(drawing, text.find('\n', drawing + 1) - drawing);
             ASSERT_TRUE(text.starts_with("ravelin tiles 3\n"));
             text.replace(0, std::strlen("ravelin tiles 3"), "ravelin tiles 2");
             writeFile(folder / kTileStateName, text + "end " + stateChecksum(text) + "\n");
         }},
    };
    for (const auto& [version, makeOld] : cases) {
        SCOPED_TRACE(version);
        RunFolder run;
        render(words);
        makeOld(run.path() / layerState("map", "isometric"));
        render(words);
        EXPECT_EQ(lastLine(RunFolder::text(run.path() / "t.txt")),
                  "Tiles redrawn: all (everything redrawn: the map was drawn by drawing version " +
                      std::to_string(version) + ", this build draws version " +
                      std::to_string(kDrawingVersion) + "); the map has " +
                      std::to_string(tilesOnDisk((run.path() / layerFolder).string()).size()) + " tiles");
        EXPECT_EQ(differing(outputsIn(run.path()), fresh), std::set<std::string>{});
        // The state now holds this build's version: the next run is an update.
        render(words);
        EXPECT_TRUE(lastLine(RunFolder::text(run.path() / "t.txt")).starts_with("Tiles redrawn: 0 (update"));
    }
}

// Chunk (1, 1) of a 3 x 3 world, in one of two versions of one length: other ground, another sign.
test_support::ChunkBuilder changingChunk(bool second) {
    test_support::ChunkBuilder chunk(1, 1);
    chunk.fillGround(60 + (second ? 3 : 0), second ? 3 : 1);
    chunk.fillSkyLight(15);
    chunk.addTileEntity({"Sign", 20, 60, 20, {{"Text1", second ? "New" : "Old"}}});
    return chunk;
}

// Puts the second version of the changing chunk into the world in place of the first so that its
// stamp stays: in a region file in the chunk's own sectors, its location entry and timestamp as
// they were; as a chunk file of the same size, its modification time set back.
void rewriteKeepingStamps(const fs::path& world, bool regionFiles) {
    const std::vector<std::uint8_t> nbt = changingChunk(true).toNbt(
        regionFiles ? test_support::ChunkLayout::Beta : test_support::ChunkLayout::Alpha);
    if (!regionFiles) {
        const fs::path file = test_support::chunkFilePath(world, 1, 1);
        const auto time = fs::last_write_time(file);
        const auto size = fs::file_size(file);
        test_support::writeChunkFile(world, 1, 1, nbt, 0);
        ASSERT_EQ(fs::file_size(file), size);
        fs::last_write_time(file, time);
        return;
    }
    const fs::path file = world / "region" / test_support::regionFileName(1, 1);
    std::string bytes = RunFolder::text(file);
    const std::size_t entry = 4 * (1 + 32 * 1);
    const auto byteAt = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
    };
    const std::size_t offset = ((byteAt(entry) << 16) | (byteAt(entry + 1) << 8) | byteAt(entry + 2)) * 4096;
    const std::size_t sectors = byteAt(entry + 3);
    const std::vector<std::uint8_t> stream = test_support::zlibCompress(nbt);
    ASSERT_LE(stream.size() + 5, sectors * 4096);
    const std::uint32_t length = static_cast<std::uint32_t>(stream.size() + 1);
    std::string record{static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                       static_cast<char>(length >> 8), static_cast<char>(length), 2};
    record.append(stream.begin(), stream.end());
    record.resize(sectors * 4096, '\0');
    bytes.replace(offset, record.size(), record);
    writeFile(file, bytes);
}

// An update of a chunk whose stamp stayed (a tool wrote it again in place, a copy kept the file's
// time) still finds the change by the checksum of its compressed bytes: its tiles and its sign are
// the new ones, and the map ends as a fresh render.
TEST(TileUpdates, NewContentUnderTheSameStampIsFound) {
    for (const bool regionFiles : {true, false}) {
        SCOPED_TRACE(regionFiles ? "region files" : "chunk files");
        RunFolder run;
        const fs::path world = run.path() / "world";
        test_support::WorldBuilder builder(world, regionFiles ? test_support::WorldFiles::RegionFiles
                                                              : test_support::WorldFiles::ChunkFiles);
        for (int x = 0; x < 3; ++x)
            for (int z = 0; z < 3; ++z)
                if (x != 1 || z != 1) builder.chunk(x, z).fillGround(62, 2);
        if (regionFiles) builder.chunk(1, 1) = changingChunk(false);
        builder.write();
        if (!regionFiles) {
            // Stored without compression, so that both versions make files of one size.
            test_support::writeChunkFile(world, 1, 1,
                                         changingChunk(false).toNbt(test_support::ChunkLayout::Alpha), 0);
        }
        const std::vector<std::string> words{"normal", "name", "t", "tiles", "map"};
        testing::renderWith(world, words);
        const std::string layerFolder = "map/" + layerId(testing::runOptions(world, "normal")) + "/";
        ASSERT_NE(RunFolder::text(layerFolder + "markers.js").find("Old"), std::string::npos);

        rewriteKeepingStamps(world, regionFiles);
        testing::renderWith(world, words);
        const std::string line = lastLine(RunFolder::text("t.txt"));
        EXPECT_TRUE(line.find("(update: 1 chunks changed") != std::string::npos) << line;
        const std::string markers = RunFolder::text(layerFolder + "markers.js");
        EXPECT_NE(markers.find("New"), std::string::npos);
        EXPECT_EQ(markers.find("Old"), std::string::npos);
        const std::map<std::string, std::string> updated = outputsIn(run.path() / "map");
        fs::remove_all("map");
        testing::renderWith(world, words);
        EXPECT_EQ(differing(outputsIn(run.path() / "map"), updated), std::set<std::string>{});
    }
}

// A layer whose page files carry no format (layer.js and block files as the builds before formats
// wrote them) is drawn anew rather than updated, and ends equal to a fresh render: the page never
// reads half of it.
TEST_F(TileOutput, ALayerOfAnOlderPageFormatIsDrawnAnew) {
    RunFolder run;
    const std::vector<std::string> words{"isometric", "name", "t", "tiles", "map"};
    render(words);
    const std::string iso = layer("map", "isometric");
    const std::map<std::string, std::string> fresh = outputsIn(run.path());
    // Yesterday's files: no format in layer.js, none in the block files' call.
    std::string script = RunFolder::text(iso + "layer.js");
    const std::string format = "\"format\":" + std::to_string(kLayerFormat) + ",";
    ASSERT_NE(script.find(format), std::string::npos);
    script.erase(script.find(format), format.size());
    writeFile(run.path() / (iso + "layer.js"), script);
    int cellFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(run.path() / (iso + "cells"))) {
        if (!entry.is_regular_file()) continue;
        std::string cells = RunFolder::text(entry.path());
        const std::string version = std::string{static_cast<char>('0' + kCellsFormat), '\0', ',', '\0', ' ', '\0'};
        ASSERT_NE(cells.find(version), std::string::npos);
        cells.erase(cells.find(version), version.size());
        writeFile(entry.path(), cells);
        ++cellFiles;
    }
    ASSERT_GT(cellFiles, 0);
    render(words);
    const std::string line = lastLine(RunFolder::text(run.path() / "t.txt"));
    EXPECT_TRUE(line.starts_with("Tiles redrawn: all (everything redrawn: the layer's page files are of an older format)"))
        << line;
    EXPECT_EQ(differing(outputsIn(run.path()), fresh), std::set<std::string>{});
    // And the next run updates as usual.
    render(words);
    EXPECT_TRUE(lastLine(RunFolder::text(run.path() / "t.txt")).starts_with("Tiles redrawn: 0 (update"));
}

// The renderer's own files lie in .ravelin/, apart from what a user publishes. An atlas laid out as
// the builds before laid it out (each layer's state and record of signs beside its tiles, the world
// record and the lock beside the page) has them moved there by the next run: with this build's
// page files the run is an update that reads the moved state; with the page files of then (no
// formats) the layer is drawn anew. Either way the atlas ends as a fresh render.
TEST_F(TileOutput, TheStateLiesApartAndAnAtlasOfTheBuildsBeforeHasItMoved) {
    const std::vector<std::string> words{"isometric", "name", "t", "tiles", "map"};
    const std::string iso = layer("map", "isometric");
    const std::string isoState = layerState("map", "isometric");
    for (const bool oldPage : {false, true}) {
        SCOPED_TRACE(oldPage ? "page files of the builds before" : "page files of this build");
        RunFolder run;
        render(words);
        const std::map<std::string, std::string> fresh = outputsIn(run.path());
        // Nothing of the renderer's own outside .ravelin/.
        for (const auto& [name, bytes] : fresh) {
            if (name.starts_with("map/") && !name.starts_with("map/.ravelin/")) {
                EXPECT_FALSE(fs::path(name).filename().string().starts_with("ravelin-") &&
                             fs::path(name).extension() == ".txt")
                    << name;
                EXPECT_FALSE(name.ends_with(".lock")) << name;
            }
        }
        for (const char* file : {"ravelin-tiles.txt", "ravelin-signs.txt"})
            ASSERT_TRUE(fresh.contains(isoState + file)) << file;
        ASSERT_TRUE(fresh.contains("map/.ravelin/ravelin-world.txt"));

        for (const char* file : {"ravelin-tiles.txt", "ravelin-signs.txt"})
            fs::rename(run.path() / (isoState + file), run.path() / (iso + file));
        fs::rename(run.path() / "map/.ravelin/ravelin-world.txt", run.path() / "map/ravelin-world.txt");
        fs::remove_all(run.path() / "map/.ravelin");
        writeFile(run.path() / "map" / kTileLockName, "");
        if (oldPage) {
            std::string script = RunFolder::text(iso + "layer.js");
            const std::string format = "\"format\":" + std::to_string(kLayerFormat) + ",";
            script.erase(script.find(format), format.size());
            writeFile(run.path() / (iso + "layer.js"), script);
        }
        render(words);
        const std::string line = lastLine(RunFolder::text(run.path() / "t.txt"));
        EXPECT_TRUE(line.starts_with(oldPage ? "Tiles redrawn: all (everything redrawn: the layer's page files"
                                             : "Tiles redrawn: 0 (update"))
            << line;
        EXPECT_EQ(differing(outputsIn(run.path()), fresh), std::set<std::string>{});
    }
}

// Each set of words is a layer of its own in the folder, and leaves the others as they were; the
// page lists them all. A map of earlier builds, written straight into the folder, gives way to the
// layers; files that are not a map's stay.
TEST_F(TileOutput, EachSetOfWordsIsALayerOfItsOwnAndAnOldMapGivesWay) {
    RunFolder run;
    for (const char* file :
         {"map/ravelin-tiles.txt", "map/2/0/0.png", "map/0/0/0.png", "map/markers.js",
          "map/ravelin-signs.txt", "map/notes/readme.txt", "map/7/0/3.png", "map/7/notes.txt"}) {
        fs::create_directories((run.path() / file).parent_path());
        writeFile(run.path() / file, "from before");
    }
    render({"isometric", "name", "t", "tiles", "map"});
    const std::string iso = layer("map", "isometric");
    for (const char* file :
         {"map/ravelin-tiles.txt", "map/2", "map/0", "map/7/0", "map/markers.js", "map/ravelin-signs.txt"})
        EXPECT_FALSE(fs::exists(run.path() / file)) << file;
    // Only the old map's own files go: a note in one of its zoom folders stays.
    EXPECT_EQ(RunFolder::text(run.path() / "map/notes/readme.txt"), "from before");
    EXPECT_EQ(RunFolder::text(run.path() / "map/7/notes.txt"), "from before");
    ASSERT_TRUE(fs::is_regular_file(run.path() / (layerState("map", "isometric") + "ravelin-tiles.txt")));

    std::map<std::string, std::string> isometric = outputsIn(run.path() / iso);
    render({"normal", "night", "name", "t", "tiles", "map"});
    const std::string night = layer("map", "normal night");
    EXPECT_TRUE(lastLine(RunFolder::text(run.path() / "t.txt")).starts_with("Tiles redrawn: all (first render)"));
    EXPECT_EQ(outputsIn(run.path() / iso), isometric) << "another layer's files stay as they were";
    EXPECT_TRUE(fs::is_regular_file(run.path() / (night + "0/0/0.png")));
    EXPECT_EQ(layersIn((run.path() / "map").string()),
              (std::vector<std::string>{fs::path(iso).parent_path().filename().string(),
                                        fs::path(night).parent_path().filename().string()}));
    // The page shows the layer just drawn and loads the other's data and both layers' markers.
    const std::string config = RunFolder::text(run.path() / "map/ravelin-config.js");
    const std::string isoId = fs::path(iso).parent_path().filename().string();
    const std::string nightId = fs::path(night).parent_path().filename().string();
    EXPECT_NE(config.find("\"first\":\"" + nightId + "\",\"layers\":[\"" + nightId + "\",\"" + isoId +
                          "\"],\"markerLayers\":[\"" + isoId + "\",\"" + nightId + "\"]"),
              std::string::npos)
        << config;

    // The first layer again, after the other: an update of its own, whatever came between.
    render({"isometric", "name", "t", "tiles", "map"});
    EXPECT_TRUE(lastLine(RunFolder::text(run.path() / "t.txt")).starts_with("Tiles redrawn: 0 (update"))
        << RunFolder::text(run.path() / "t.txt");
    isometric.erase("layer.js");
    std::map<std::string, std::string> again = outputsIn(run.path() / iso);
    again.erase("layer.js");
    EXPECT_EQ(again, isometric);
}

} // namespace
} // namespace ravelin
