// A custom world folder that is no world but holds several is told apart from a world.

#include "settings/world_folder_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "world_builder.h"

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using test_support::WorldBuilder;
using test_support::WorldFiles;

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "x";
}

// A world of one chunk; without its level.dat when `levelDat` is false, so that the chunks alone
// tell it.
void writeWorld(const fs::path& folder, WorldFiles files, bool levelDat = true) {
    WorldBuilder world(folder, files);
    world.chunk(3, -2).fillGround(60, 1);
    world.write();
    if (!levelDat) fs::remove(folder / "level.dat");
}

TEST(WorldFolderCheck, WhatAWorldKeepsMakesAWorld) {
    test_support::TempFolder root;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool world;
    };
    const Case cases[] = {
        {"region files", [](const fs::path& f) { writeWorld(f, WorldFiles::RegionFiles, false); }, true},
        {"Alpha chunk files", [](const fs::path& f) { writeWorld(f, WorldFiles::ChunkFiles, false); }, true},
        {"a level.dat", [](const fs::path& f) { touch(f / "level.dat"); }, true},
        {"a Level.DAT", [](const fs::path& f) { touch(f / "Level.DAT"); }, true},
        {"an empty region folder", [](const fs::path& f) { fs::create_directories(f / "region"); }, true},
        {"a Nether folder", [](const fs::path& f) { fs::create_directories(f / "DIM-1"); }, true},
        {"an End folder", [](const fs::path& f) { fs::create_directories(f / "DIM1"); }, true},
        {"nothing", [](const fs::path& f) { fs::create_directories(f); }, false},
        {"base-36 folders without chunk files",
         [](const fs::path& f) { touch(f / "a" / "1b" / "notes.txt"); }, false},
        {"a chunk file one level too high", [](const fs::path& f) { touch(f / "a" / "c.a.b.dat"); }, false},
        {"chunk files under longer names", [](const fs::path& f) { touch(f / "abc" / "de" / "c.a.b.dat"); },
         false},
        {"chunk files under upper-case names", [](const fs::path& f) { touch(f / "A" / "B" / "c.a.b.dat"); },
         false},
        {"a level.dat folder", [](const fs::path& f) { fs::create_directories(f / "level.dat"); }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path folder = root.path() / std::to_string(n++);
        c.make(folder);
        EXPECT_EQ(isWorldFolder(folder), c.world) << c.what;
    }
}

TEST(WorldFolderCheck, FolderOfWorldsNamesThemInTheOrderOfAFolderList) {
    test_support::TempFolder root;
    const fs::path saves = root.path() / "saves";
    writeWorld(saves / "Beta", WorldFiles::RegionFiles, false);
    writeWorld(saves / "alpha", WorldFiles::ChunkFiles, false);
    touch(saves / "Zed" / "level.dat");
    touch(saves / "screenshots" / "shot.png");
    touch(saves / "notes.txt");
    EXPECT_EQ(worldsHeldBy(saves), (std::vector<std::string>{"alpha", "Beta", "Zed"}));
    EXPECT_EQ(severalWorldsMessage("/saves", worldsHeldBy(saves)),
              "Error: /saves holds several worlds: alpha, Beta, Zed; give one of them");

    // A world is a world, whatever folders it holds.
    EXPECT_TRUE(worldsHeldBy(saves / "Beta").empty());
    EXPECT_TRUE(worldsHeldBy(saves / "alpha").empty());
    touch(saves / "Zed" / "backup" / "level.dat");
    EXPECT_TRUE(worldsHeldBy(saves / "Zed").empty());
    // A saves folder that is a world itself as well (a level.dat of its own) is mapped as one.
    touch(saves / "level.dat");
    EXPECT_TRUE(worldsHeldBy(saves).empty());
    // One world only, none, or no folder at all.
    touch(root.path() / "one" / "W" / "level.dat");
    EXPECT_EQ(worldsHeldBy(root.path() / "one"), std::vector<std::string>{"W"});
    EXPECT_EQ(severalWorldsMessage("one", {"W"}), "Error: one holds a world: W; give it instead");
    EXPECT_TRUE(worldsHeldBy(saves / "screenshots").empty());
    EXPECT_TRUE(worldsHeldBy(root.path() / "missing").empty());
}

TEST(WorldFolderCheck, AFolderAboveTheSavesFolderNamesTheWorldsTwoLevelsDown) {
    test_support::TempFolder root;
    const fs::path above = root.path() / "minecraft";
    touch(above / "saves" / "B" / "level.dat");
    touch(above / "saves" / "a" / "level.dat");
    touch(above / "Old" / "level.dat");
    touch(above / "logs" / "latest.log");
    EXPECT_EQ(worldsHeldBy(above), (std::vector<std::string>{"Old", "saves/a", "saves/B"}));
    // Three levels down is too deep to be taken for a world of this folder.
    touch(root.path() / "deep" / "x" / "y" / "W" / "level.dat");
    EXPECT_TRUE(worldsHeldBy(root.path() / "deep").empty());

    std::vector<std::string> many;
    for (char c = 'a'; c <= 'l'; ++c)
        many.emplace_back(1, c);
    EXPECT_EQ(severalWorldsMessage("s", many),
              "Error: s holds several worlds: a, b, c, d, e, f, g, h, i, j, and 2 more; give one of them");
}

} // namespace
} // namespace ravelin
