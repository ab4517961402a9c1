// Whole runs with `tiles`: the deepest zoom, put together, is the single image of the same words,
// and a run into a folder that holds an earlier map redraws only what changed yet ends equal to a
// fresh render.

#include "cli/command_line.h"
#include "run/render_driver.h"
#include "run_folder.h"
#include "tiles/tile_pyramid.h"

#include "example_world.h"
#include "world_builder.h"
#include "world_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::Picture;
using testing::layerPath;
using testing::RunFolder;

#ifdef RAVELIN_SANITIZED
constexpr int kWorldChunks = 10;
constexpr int kUpdateWorldChunks = 12;
constexpr const char* kSavedWorldPart = " rectangle -40 40 -40 40";
#else
constexpr int kWorldChunks = 20;
constexpr int kUpdateWorldChunks = 24; // the top-down maps four tiles, the views dozens
constexpr const char* kSavedWorldPart = "";
#endif

void render(const fs::path& world, const std::string& line) {
    RenderOptions options = testing::runOptions(world, line);
    renderWorld(options, false);
}

std::string fileText(const fs::path& path) { return RunFolder::text(path); }

fs::path onlyPng(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") return entry.path();
    return {};
}

// Every file under the folder by relative path, but the page and the layers' data, which carry the
// render's date.
std::map<std::string, std::string> tileFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), folder).string();
        if (name != "index.html" && !name.starts_with("leaflet") && entry.path().filename() != "layer.js")
            files[name] = fileText(entry.path());
    }
    // The layer's state, which lies apart from what is published, as "state/<name>".
    const fs::path state = folder.parent_path() / ".ravelin" / folder.filename();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(state, error))
        if (entry.is_regular_file()) files["state/" + entry.path().filename().string()] = fileText(entry.path());
    return files;
}

// The statistics, status and offset files by name.
std::map<std::string, std::string> textFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".txt" && !entry.path().filename().string().starts_with("problem"))
            files[entry.path().filename().string()] = fileText(entry.path());
    return files;
}

// The single image of `line`, then the tiles of the same words: every pixel of the deepest zoom
// matches (a clear one as all four bytes 0), tiles past the image's edges are clear there, and the tiles left out have nothing visible.
void expectTilesMatchImage(const fs::path& world, const std::string& line) {
    SCOPED_TRACE(line);
    RunFolder run;
    render(world, line);
    Picture image;
    const fs::path png = onlyPng(run.path());
    ASSERT_TRUE(image.load(png)) << "no single image";
    const auto statistics = textFiles(run.path());
    fs::remove(png);

    render(world, line + " tiles map");
    EXPECT_FALSE(fs::exists(png)) << "tiles are written instead of the image";
    const PyramidShape shape(image.width, image.height);
    const int zoom = shape.maxZoom();
    std::size_t tiles = 0;
    for (std::int64_t y = 0; y < shape.rows(zoom); ++y) {
        for (std::int64_t x = 0; x < shape.columns(zoom); ++x) {
            const fs::path file = layerPath(run.path() / "map", line) / std::to_string(zoom) / std::to_string(x) /
                                  (std::to_string(y) + ".png");
            Picture tile;
            const bool written = fs::exists(file);
            if (written) {
                ASSERT_TRUE(tile.load(file));
                ASSERT_EQ(tile.width, kTileSize);
                ASSERT_EQ(tile.height, kTileSize);
                ++tiles;
            }
            for (int row = 0; row < kTileSize; ++row) {
                for (int column = 0; column < kTileSize; ++column) {
                    const std::int64_t imageColumn = x * kTileSize + column;
                    const std::int64_t imageRow = y * kTileSize + row;
                    const bool inside = imageColumn < image.width && imageRow < image.height;
                    Colour expected = inside ? image.at(static_cast<int>(imageColumn), static_cast<int>(imageRow))
                                             : Colour{0, 0, 0, 0};
                    // A tile's clear pixels are all four bytes 0, whatever colour the image's have.
                    if (expected.alpha == 0) expected = Colour{0, 0, 0, 0};
                    if (written) {
                        ASSERT_EQ(tile.at(column, row), expected) << "tile " << x << "," << y << " pixel " << column
                                                                  << "," << row;
                    } else {
                        ASSERT_EQ(expected.alpha, 0) << "tile " << x << "," << y << " left out";
                    }
                }
            }
        }
    }
    EXPECT_GT(tiles, 0u);
    EXPECT_TRUE(fs::exists(layerPath(run.path() / "map", line) / "0" / "0" / "0.png"));
    EXPECT_TRUE(fs::exists(run.path() / "map" / "index.html"));

    // The statistics and offset files are those of the single image, the tiles' line added last.
    const auto tileStatistics = textFiles(run.path());
    ASSERT_EQ(tileStatistics.size(), statistics.size());
    for (const auto& [name, text] : statistics) {
        const std::string& tileText = tileStatistics.at(name);
        EXPECT_TRUE(tileText == text || tileText.starts_with(text + "\nTiles redrawn: all (first render)")) << name;
    }
}

class TileMaps : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new test_support::TempFolder();
        test_support::ExampleWorldOptions options;
        options.chunks = kWorldChunks;
        options.netherChunks = 6;
        test_support::writeExampleWorld(folder_->path() / "beta", options);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static fs::path world() { return folder_->path() / "beta"; }
    static test_support::TempFolder* folder_;
};

test_support::TempFolder* TileMaps::folder_ = nullptr;

TEST_F(TileMaps, DeepestZoomIsTheSingleImageInEveryStyle) {
    for (const char* line : {"normal makeoffsetfile", "normal granularity 5 night", "heightmapcolor rotate",
                             "heightmapgray flip", "slice mirror", "oblique twilight granularity 2", "oblique rotate flip",
                             "obliqueangled granularity 8 automirror", "obliqueangled west cave", "isometric",
                             "isometric granularity 4 east makeoffsetfile", "isometric cave night", "isometric nether",
                             "normal nether cave granularity 3", "isometric south mirror", "obliqueangled north threads 1"})
        expectTilesMatchImage(world(), line);
}

// Chunks far apart in both axes and on both sides of the origin are drawn through windows of their
// own columns: the tiles still put together the single image, in every style and direction.
TEST(FarApartTiles, DeepestZoomIsTheSingleImageInEveryStyle) {
    test_support::TempFolder folder;
    test_support::WorldBuilder world(folder.path() / "far", test_support::WorldFiles::RegionFiles);
    const struct {
        int x, z, height;
        std::uint8_t id;
    } chunks[] = {{0, 0, 64, 1}, {1, 0, 70, 2}, {40, -3, 60, 12}, {-25, 37, 66, 3}, {3, 60, 62, 4}, {-30, -20, 68, 1}};
    for (const auto& chunk : chunks) {
        test_support::ChunkBuilder& built = world.chunk(chunk.x, chunk.z);
        built.fillGround(chunk.height, chunk.id);
        built.fillColumn(5, 7, chunk.height, chunk.height + 20, 17); // a tree trunk that overhangs its chunk
        built.fillSkyLight(15);
    }
    world.write();
    for (const char* line : {"normal", "heightmapgray mirror rotate", "oblique flip", "oblique mirror",
                             "obliqueangled east granularity 3", "obliqueangled mirror", "isometric",
                             "isometric north mirror", "isometric west granularity 2"})
        expectTilesMatchImage(folder.path() / "far", line);
}

TEST(SavedWorldTiles, DeepestZoomIsTheSingleImageInEveryStyle) {
    for (const char* folder : {"alpha-pymclevel-regression", "alpha-peterhajas-world5-2010", "alpha-betacraft-b1.2",
                               "mcregion-betacraft-b1.3", "mcregion-pymclevel-pytestworld"}) {
        const fs::path world = fs::path(RAVELIN_SHARED_WORLDS) / folder;
        if (!fs::is_directory(world)) GTEST_SKIP() << "no world " << folder;
        for (const char* line : {"normal", "heightmapcolor north", "heightmapgray", "slice", "oblique",
                                 "obliqueangled granularity 1", "isometric west"})
            expectTilesMatchImage(world, std::string(line) + kSavedWorldPart);
    }
}

std::string statusLine(const fs::path& runFolder) {
    for (const auto& entry : fs::directory_iterator(runFolder)) {
        if (entry.path().extension() != ".txt" || entry.path().filename().string().starts_with("problem")) continue;
        const std::string text = fileText(entry.path());
        return text.substr(text.rfind('\n') + 1);
    }
    return {};
}

// A world of 16 x 16 chunks of plain ground of a few heights and blocks, without fire: without
// texture noise no random number reaches its pixels.
void writePlainWorld(const fs::path& world) {
    test_support::WorldBuilder builder(world, test_support::WorldFiles::RegionFiles);
    const std::uint8_t blocks[] = {1, 2, 3, 12};
    for (int x = -8; x < 8; ++x) {
        for (int z = -8; z < 8; ++z) {
            test_support::ChunkBuilder& chunk = builder.chunk(x, z);
            chunk.fillGround(30 + ((x * 5 + z * 3) & 15), blocks[(x + 2 * z) & 3]);
            chunk.fillSkyLight(15);
        }
    }
    builder.write();
}

struct TileName {
    int zoom;
    std::int64_t x;
    std::int64_t y;
    friend auto operator<=>(const TileName&, const TileName&) = default;
};

std::set<TileName> tileNames(const std::set<std::string>& files) {
    std::set<TileName> tiles;
    for (const std::string& file : files) {
        TileName tile{};
        char slash1 = 0;
        char slash2 = 0;
        std::istringstream stream(file);
        if (stream >> tile.zoom >> slash1 >> tile.x >> slash2 >> tile.y) tiles.insert(tile);
    }
    return tiles;
}

// Saves chunk (x, z) again with a stone pillar (and fire on top) in it, as the game would.
void changeChunk(const fs::path& world, int x, int z, std::uint32_t timestamp, bool example) {
    test_support::ChunkBuilder chunk(x, z);
    if (example) {
        test_support::generateOverworldChunk(20100630, x, z, chunk);
    } else {
        chunk.fillGround(30 + ((x * 5 + z * 3) & 15), 1);
    }
    chunk.fillColumn(7, 7, 1, 110, 4);
    if (example) chunk.setBlock(7, 7, 111, 51, 0);
    chunk.fillSkyLight(15);
    test_support::resaveRegionChunk(world / "region" / test_support::regionFileName(x, z), x, z,
                                    chunk.toNbt(test_support::ChunkLayout::Beta), timestamp);
}

std::set<std::string> differing(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : a) {
        const auto found = b.find(name);
        if (found == b.end() || found->second != bytes) names.insert(name);
    }
    for (const auto& [name, bytes] : b)
        if (!a.contains(name)) names.insert(name);
    return names;
}

// Updates end equal to a fresh render: on the example world, whose fire draws numbers that decide
// its pixels, with and without texture noise; and on a world without fire, where without noise a
// changed chunk redraws only the tiles it reaches and the tiles above them.
TEST(TileUpdates, RedrawOnlyWhatChangedAndEndAsAFreshRender) {
    const std::pair<const char*, bool> cases[] = {
        {"isometric", true},     {"normal granularity 3", true}, {"oblique night", true},
        {"isometric granularity 2 east", true}, {"isometric", false}, {"obliqueangled west", false},
        {"normal flip", false},  {"oblique mirror", false},
    };
    for (const auto& [line, example] : cases) {
        SCOPED_TRACE(std::string(line) + (example ? " on the example world" : " on the plain world"));
        test_support::TempFolder folder;
        const fs::path world = folder.path() / "world";
        if (example) {
            test_support::ExampleWorldOptions options;
            options.chunks = kUpdateWorldChunks;
            options.netherChunks = 0;
            test_support::writeExampleWorld(world, options);
        } else {
            writePlainWorld(world);
        }

        RunFolder run;
        render(world, std::string(line) + " tiles map");
        const fs::path layer = layerPath(run.path() / "map", line);
        const auto first = tileFiles(layer);
        ASSERT_FALSE(first.empty());

        render(world, std::string(line) + " tiles map");
        EXPECT_TRUE(statusLine(run.path()).starts_with("Tiles redrawn: 0 (update: 0 chunks changed, 0 gone, 0 redrawn"))
            << statusLine(run.path());
        EXPECT_EQ(tileFiles(layer), first);

        changeChunk(world, 1, -2, 1000, example);
        render(world, std::string(line) + " tiles map");
        const std::string updated = statusLine(run.path());
        EXPECT_NE(updated.find("(update: 1 chunks changed, 0 gone"), std::string::npos) << updated;
        const auto after = tileFiles(layer);
        const std::set<std::string> changed = differing(first, after);
        EXPECT_FALSE(changed.empty());
        if (!example) {
            // Without noise and fire: the deepest tiles the chunk's footprint reaches (at most two
            // across and three down), and only tiles above those.
            const std::set<TileName> tiles = tileNames(changed);
            const int deepest = tiles.empty() ? 0 : std::max_element(tiles.begin(), tiles.end())->zoom;
            std::set<TileName> reached;
            for (const TileName& tile : tiles)
                if (tile.zoom == deepest) reached.insert(tile);
            EXPECT_LE(reached.size(), 6u);
            for (const TileName& tile : tiles) {
                const int up = deepest - tile.zoom;
                const bool above = std::any_of(reached.begin(), reached.end(), [&](const TileName& r) {
                    return (r.x >> up) == tile.x && (r.y >> up) == tile.y;
                });
                EXPECT_TRUE(above) << "tile " << tile.zoom << "/" << tile.x << "/" << tile.y;
            }
        }

        render(world, std::string(line) + " tiles fresh");
        const auto fresh = tileFiles(layerPath(run.path() / "fresh", line));
        EXPECT_EQ(differing(after, fresh), std::set<std::string>{});
    }
}

// A folder that cannot be made or written is reported in the status file and on standard error,
// and no statistics pretend that all went well.
TEST(TileMapErrors, AFolderThatCannotBeWrittenIsReported) {
    test_support::TempFolder folder;
    const fs::path world = folder.path() / "world";
    writePlainWorld(world);
    RunFolder run;
    std::ofstream(run.path() / "map") << "a file where the folder would be";
    ::testing::internal::CaptureStderr();
    render(world, "normal tiles map");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Error: Could not make the tile folder map: Not a directory."), std::string::npos)
        << errors;
    EXPECT_EQ(statusLine(run.path()), "Error: Could not make the tile folder map: Not a directory.");
}

// Chunk files: a changed file is known by its time and size, a file gone leaves its tiles to be
// redrawn without it; and new words redraw everything.
TEST(TileUpdates, ChunkFilesChangedOrGoneAndNewWords) {
    test_support::TempFolder folder;
    const fs::path world = folder.path() / "world";
    {
        test_support::WorldBuilder builder(world, test_support::WorldFiles::ChunkFiles);
        for (int x = -6; x < 6; ++x) {
            for (int z = -6; z < 6; ++z) {
                test_support::ChunkBuilder& chunk = builder.chunk(x, z);
                chunk.fillGround(40 + ((x * 3 + z * 5) & 15), static_cast<std::uint8_t>(x & 1 ? 1 : 12));
                chunk.fillSkyLight(15);
            }
        }
        builder.write();
    }
    RunFolder run;
    const std::string line = "obliqueangled granularity 2";
    const fs::path layer = layerPath(run.path() / "map", line);
    render(world, line + " tiles map");
    const auto first = tileFiles(layer);

    test_support::ChunkBuilder changed(2, 1);
    changed.fillGround(30, 3);
    changed.fillColumn(8, 8, 30, 100, 4);
    changed.fillSkyLight(15);
    const fs::path changedFile = test_support::writeChunkFile(world, 2, 1, changed.toNbt(test_support::ChunkLayout::Alpha));
    fs::last_write_time(changedFile, fs::last_write_time(changedFile) + std::chrono::seconds(5));
    fs::remove(test_support::chunkFilePath(world, -3, 0));
    render(world, line + " tiles map");
    EXPECT_NE(statusLine(run.path()).find("(update: 1 chunks changed, 1 gone"), std::string::npos) << statusLine(run.path());
    const auto after = tileFiles(layer);
    EXPECT_NE(after, first);
    render(world, line + " tiles fresh");
    EXPECT_EQ(differing(after, tileFiles(layerPath(run.path() / "fresh", line))), std::set<std::string>{});

    // New words make a layer of their own beside the first, which stays as it was.
    const std::string night = line + " night";
    const fs::path nightLayer = layerPath(run.path() / "map", night);
    ASSERT_NE(nightLayer, layer);
    render(world, night + " tiles map");
    EXPECT_NE(statusLine(run.path()).find("(first render)"), std::string::npos) << statusLine(run.path());
    EXPECT_EQ(tileFiles(layer), after);
    render(world, night + " tiles nightfresh");
    EXPECT_EQ(differing(tileFiles(nightLayer), tileFiles(layerPath(run.path() / "nightfresh", night))),
              std::set<std::string>{});

    // A world copied without its file times: every chunk looks changed, and drawing it all at once wins.
    for (const auto& entry : fs::recursive_directory_iterator(world))
        if (entry.is_regular_file()) fs::last_write_time(entry.path(), fs::last_write_time(entry.path()) + std::chrono::seconds(9));
    render(world, night + " tiles map");
    EXPECT_NE(statusLine(run.path()).find("everything redrawn: most chunks changed"), std::string::npos)
        << statusLine(run.path());
    // The tiles are the same; the state holds the new file times.
    EXPECT_EQ(differing(tileFiles(nightLayer), tileFiles(layerPath(run.path() / "nightfresh", night))),
              std::set<std::string>{"state/ravelin-tiles.txt"});
}

} // namespace
} // namespace ravelin
