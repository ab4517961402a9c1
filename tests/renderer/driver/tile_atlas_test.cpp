// The atlas as its own: one world per atlas (a run of another world changes nothing in it), and no
// write or removal through a folder link inside a map.

#include "output_runs.h"
#include "run/render_driver.h"
#include "run_folder.h"
#include "tiles/atlas_world.h"
#include "tiles/tile_layers.h"
#include "tiles/tile_legend.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::RunFolder;

// chunks x chunks region-file chunks of ground, with level.dat naming the world.
void writeWorld(const fs::path& folder, int chunks, const std::string& name) {
    test_support::WorldBuilder world(folder, test_support::WorldFiles::RegionFiles);
    world.levelName(name);
    for (int x = 0; x < chunks; ++x)
        for (int z = 0; z < chunks; ++z) {
            world.chunk(x, z).fillGround(60 + (x + z) % 4, static_cast<std::uint8_t>(x % 2 ? 1 : 3));
            world.chunk(x, z).fillSkyLight(15);
        }
    world.write();
}

RunOutcome render(const fs::path& world, const std::string& line) {
    RenderOptions options = testing::runOptions(world, line);
    ::testing::internal::CaptureStderr();
    const RunOutcome outcome = renderWorld(options, false);
    ::testing::internal::GetCapturedStderr();
    return outcome;
}

// Everything under the folder, by relative path: a folder, a link and where it leads, or a file's
// bytes.
std::map<std::string, std::string> tree(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator();
         ++entry) {
        const std::string name = fs::relative(entry->path(), folder).string();
        if (entry->is_symlink()) {
            entries[name] = "link to " + fs::read_symlink(entry->path()).string();
        } else if (entry->is_directory()) {
            entries[name] = "folder";
        } else {
            entries[name] = "file " + RunFolder::text(entry->path());
        }
    }
    return entries;
}

std::string lastLine(const std::string& text) {
    return text.substr(text.rfind('\n') + 1);
}

// A second world into an atlas is refused with both worlds named and exit code 2, and the folder
// stays byte for byte as it was; the same world, moved or copied, keeps its atlas. Without a
// level.dat a world is known by its folder.
TEST(TileAtlas, AnAtlasMapsOneWorld) {
    struct Case {
        const char* what;
        bool levelDat;
        const char* secondName; // of the second world's level.dat
        bool sameFolder;        // the second run is of the first world's folder
        bool refused;
    };
    const Case cases[] = {
        {"another world", true, "Second", false, true},
        {"a copy of the world", true, "First", false, false},
        {"a world without level.dat elsewhere", false, "First", false, true},
        {"the same world without level.dat", false, "First", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFolder run;
        const fs::path first = run.path() / "first";
        const fs::path second = run.path() / "second";
        writeWorld(first, 3, "First");
        writeWorld(second, 2, c.secondName);
        if (!c.levelDat) {
            fs::remove(first / "level.dat");
            fs::remove(second / "level.dat");
        }
        ASSERT_EQ(render(first, "normal name t tiles atlas"), RunOutcome::Written);
        ASSERT_TRUE(fs::is_regular_file(run.path() / "atlas" / ".ravelin" / kAtlasWorldName));
        const std::map<std::string, std::string> before = tree(run.path() / "atlas");
        const fs::path again = c.sameFolder ? first : second;
        const RunOutcome outcome = render(again, "normal night name t tiles atlas");
        const std::string status = RunFolder::text(run.path() / "t.txt");
        if (!c.refused) {
            EXPECT_EQ(outcome, RunOutcome::Written);
            EXPECT_TRUE(lastLine(status).starts_with("Tiles redrawn: all (first render)")) << status;
            EXPECT_EQ(layersIn((run.path() / "atlas").string()).size(), 2u);
            continue;
        }
        EXPECT_EQ(static_cast<int>(outcome), 2);
        const std::string firstName = c.levelDat ? "\"First\" (seed 20100901, " : "\"first\" (";
        const std::string secondName = c.levelDat ? "\"Second\" (seed 20100901, " : "\"second\" (";
        EXPECT_EQ(status, "Error: The atlas atlas maps the world " + firstName +
                              fs::weakly_canonical(first).string() + "), not " + secondName +
                              fs::weakly_canonical(second).string() +
                              "); give each world an atlas of its own.");
        EXPECT_EQ(tree(run.path() / "atlas"), before);
    }
}

// A world record that cannot be read refuses the run, and changes nothing.
TEST(TileAtlas, AnUnreadableWorldRecordIsRefused) {
    RunFolder run;
    writeWorld(run.path() / "world", 2, "World");
    ASSERT_EQ(render(run.path() / "world", "normal name t tiles atlas"), RunOutcome::Written);
    testing::writeFile(run.path() / "atlas" / ".ravelin" / kAtlasWorldName, "ravelin world 1\nseed x\n");
    const std::map<std::string, std::string> before = tree(run.path() / "atlas");
    EXPECT_EQ(static_cast<int>(render(run.path() / "world", "normal name t tiles atlas")), 2);
    EXPECT_TRUE(RunFolder::text(run.path() / "t.txt")
                    .starts_with("Error: The atlas atlas names the world it maps in ravelin-world.txt, which "
                                 "cannot be read"));
    EXPECT_EQ(tree(run.path() / "atlas"), before);
}

// A map of 20 x 20 chunks, then links put in its folders' places, then an update from 2 x 2 chunks
// of the same world, which would remove most tiles: a link to a folder at any of the map's folders
// refuses the run (exit code 2) before anything changes, and the folder it names keeps its files; a
// link to a single file is replaced, its file left as it was.
TEST(TileAtlas, NoWriteOrRemovalGoesThroughALinkInTheMap) {
    const std::string line = "normal name t tiles web";
    const std::string layer = layerId(testing::runOptions("world", line));
    struct Case {
        std::vector<std::string> links; // each made a link to a folder of victims of its own
        bool refused;
    };
    const std::vector<Case> cases{
        {{layer + "/1/0", "leaflet"}, true},
        {{layer + "/1"}, true},
        {{layer}, true},
        {{layer + "/cells"}, true},
        {{layer + "/cells/0"}, true},
        {{"leaflet/images"}, true},
        {{".ravelin"}, true}, // the renderer's own files
        {{".ravelin/" + layer}, true},
        {{"0"}, true}, // in a map of earlier builds, straight in the folder
    };
    const std::vector<std::string> victims{"0.png", "1.png", "leaflet.js", "notes.txt"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links.front());
        RunFolder run;
        const fs::path world = run.path() / "world";
        writeWorld(world, 20, "World");
        ASSERT_EQ(render(world, line), RunOutcome::Written);
        const bool oldMap = c.links.front() == "0";
        if (oldMap) testing::writeFile(run.path() / "web" / "ravelin-tiles.txt", "from an earlier build");
        for (std::size_t k = 0; k < c.links.size(); ++k) {
            const fs::path victim = run.path() / ("victim" + std::to_string(k));
            fs::create_directories(victim);
            for (const std::string& name : victims)
                testing::writeFile(victim / name, "the user's own " + name);
            const fs::path place = run.path() / "web" / c.links[k];
            if (!oldMap) {
                ASSERT_TRUE(fs::is_directory(place)) << place;
            }
            fs::remove_all(place);
            fs::create_directory_symlink(victim, place);
        }
        const std::map<std::string, std::string> before = tree(run.path() / "web");
        fs::remove_all(world);
        writeWorld(world, 2, "World");

        EXPECT_EQ(static_cast<int>(render(world, line)), 2);
        const std::string status = RunFolder::text(run.path() / "t.txt");
        EXPECT_TRUE(status.starts_with("Error: The tile map web holds a link at web/")) << status;
        EXPECT_NE(status.find("where a folder of the map belongs"), std::string::npos) << status;
        EXPECT_EQ(tree(run.path() / "web"), before);
        for (std::size_t k = 0; k < c.links.size(); ++k)
            for (const std::string& name : victims)
                EXPECT_EQ(RunFolder::text(run.path() / ("victim" + std::to_string(k)) / name),
                          "the user's own " + name);
    }
}

TEST(TileAtlas, ALinkToAFileIsReplacedAndItsFileLeftAsItWas) {
    const std::string line = "normal name t tiles web";
    const std::string layer = layerId(testing::runOptions("world", line));
    RunFolder run;
    const fs::path world = run.path() / "world";
    writeWorld(world, 20, "World");
    ASSERT_EQ(render(world, line), RunOutcome::Written);
    fs::create_directories(run.path() / "victim");
    for (const std::string& place : {layer + "/0/0/0.png", std::string("leaflet/leaflet.js")}) {
        const fs::path victim = run.path() / "victim" / fs::path(place).filename();
        testing::writeFile(victim, "the user's own file");
        fs::remove(run.path() / "web" / place);
        fs::create_symlink(victim, run.path() / "web" / place);
    }
    fs::remove_all(world);
    writeWorld(world, 2, "World");
    EXPECT_EQ(render(world, line), RunOutcome::Written);
    for (const std::string& place : {layer + "/0/0/0.png", std::string("leaflet/leaflet.js")}) {
        EXPECT_FALSE(fs::is_symlink(run.path() / "web" / place)) << place;
        EXPECT_EQ(RunFolder::text(run.path() / "victim" / fs::path(place).filename()), "the user's own file");
    }
}

} // namespace
} // namespace ravelin
