// The blocks under a web map's pixels: the block files beside the deepest tiles name, for every
// visible pixel, the block whose drawing made it. Checked the way the page reads them (the height
// and the way to the top face, then the layer's projection terms back to x and z) against what a
// block really changes: a block taken out of the world changes exactly the pixels that name it.

#include "image/pixel_cells.h"
#include "run/render_driver.h"
#include "run_folder.h"
#include "tiles/tile_cells.h"
#include "tiles/tile_pyramid.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::layerPath;
using testing::Picture;
using testing::RunFolder;

struct Block {
    int x;
    int y;
    int z;
    friend auto operator<=>(const Block&, const Block&) = default;
};

// The blocks that stand out of a stone floor (y 0 to 63) on 2 x 2 chunks, each of its own kind.
struct Standing {
    Block at;
    std::uint8_t id;
};
constexpr Standing kStanding[] = {
    {{5, 64, 3}, 41},   // gold, on the floor
    {{20, 66, 9}, 42},  // iron, floating two above the floor
    {{12, 64, 25}, 57}, // diamond, beside a stone pillar
    {{30, 64, 30}, 49}, // obsidian, in the far corner chunk
};

void writeWorld(const fs::path& folder, std::optional<std::size_t> without) {
    test_support::WorldBuilder world(folder, test_support::WorldFiles::RegionFiles);
    for (int x = 0; x < 2; ++x) {
        for (int z = 0; z < 2; ++z) {
            world.chunk(x, z).fillGround(64, 1);
            world.chunk(x, z).fillSkyLight(15);
        }
    }
    world.chunk(0, 1).fillColumn(11, 9, 64, 67, 1); // block (11, 25): a pillar that hides what lies behind
    for (std::size_t k = 0; k < std::size(kStanding); ++k) {
        if (without && *without == k) continue;
        const Block& at = kStanding[k].at;
        world.chunk(at.x / 16, at.z / 16).setBlock(at.x % 16, at.z % 16, at.y, kStanding[k].id);
    }
    world.write();
}

// What the page knows of the layer: its projection terms, from layer.js.
struct Terms {
    std::array<std::int64_t, 6> column{};
    std::array<std::int64_t, 6> row{};
};

std::array<std::int64_t, 6> numbersAfter(const std::string& text, const std::string& key) {
    std::array<std::int64_t, 6> numbers{};
    const std::regex list("\"" + key + "\":\\[(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)\\]");
    std::smatch match;
    const std::size_t projection = text.find("\"projection\":");
    EXPECT_NE(projection, std::string::npos);
    const std::string part = text.substr(projection);
    if (!std::regex_search(part, match, list)) {
        ADD_FAILURE() << "no " << key << " terms";
        return numbers;
    }
    for (std::size_t k = 0; k < 6; ++k)
        numbers[k] = std::stoll(match[static_cast<int>(k) + 1].str());
    return numbers;
}

std::int64_t floorDiv16(std::int64_t value) {
    return value >= 0 ? value / 16 : -((-value + 15) / 16);
}

// The pixel of block (x, y, z)'s top face, as the page works it out.
std::pair<std::int64_t, std::int64_t> topFace(const Terms& terms, int x, int y, int z) {
    const std::int64_t chunkX = floorDiv16(x);
    const std::int64_t chunkZ = floorDiv16(z);
    const std::int64_t values[6] = {1, chunkX, chunkZ, x - 16 * chunkX, z - 16 * chunkZ, y};
    std::int64_t column = 0;
    std::int64_t row = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        column += terms.column[k] * values[k];
        row += terms.row[k] * values[k];
    }
    return {column, row};
}

// Each block's top face, by height and pixel, around the world (chunks -1 to 2, up to y 69): a layer's
// codes must lead back to one of them.
struct TopFaces {
    Terms terms;
    std::map<std::tuple<int, std::int64_t, std::int64_t>, Block> blocks;
};

// The index for the layer's terms, made anew only when they differ from the last layer's.
const TopFaces& topFacesOf(const fs::path& layer, std::optional<TopFaces>& index) {
    const Terms terms{numbersAfter(RunFolder::text(layer / "layer.js"), "column"),
                      numbersAfter(RunFolder::text(layer / "layer.js"), "row")};
    if (index && index->terms.column == terms.column && index->terms.row == terms.row) return *index;
    index = TopFaces{terms, {}};
    for (int y = 0; y < 70; ++y) {
        for (int x = -16; x < 48; ++x) {
            for (int z = -16; z < 48; ++z) {
                const auto [column, row] = topFace(terms, x, y, z);
                // No two blocks of one height share a top face pixel.
                const bool added = index->blocks.emplace(std::tuple{y, column, row}, Block{x, y, z}).second;
                EXPECT_TRUE(added) << "two blocks at height " << y << " share the top face pixel " << column
                                   << ", " << row;
            }
        }
    }
    return *index;
}

// Every visible pixel of the deepest zoom with the block it names; also checks that each deepest
// tile has its block file, that a code is there exactly where the tile shows something, and that
// every code leads back to one block of the world.
std::map<std::pair<std::int64_t, std::int64_t>, std::pair<Colour, Block>> readMap(const fs::path& layer,
                                                                                  std::optional<TopFaces>& index) {
    const auto& byTopFace = topFacesOf(layer, index).blocks;
    std::map<std::pair<std::int64_t, std::int64_t>, std::pair<Colour, Block>> pixels;
    int zoom = -1;
    for (const auto& entry : fs::directory_iterator(layer))
        if (entry.is_directory() && std::regex_match(entry.path().filename().string(), std::regex("\\d+")))
            zoom = std::max(zoom, std::stoi(entry.path().filename().string()));
    EXPECT_GE(zoom, 0);
    std::size_t files = 0;
    for (const auto& column : fs::directory_iterator(layer / std::to_string(zoom))) {
        for (const auto& file : fs::directory_iterator(column.path())) {
            const std::int64_t tileX = std::stoll(column.path().filename().string());
            const std::int64_t tileY = std::stoll(file.path().stem().string());
            Picture tile;
            EXPECT_TRUE(tile.load(file.path()));
            const fs::path cellsFile =
                layer / "cells" / std::to_string(tileX) / (std::to_string(tileY) + ".js");
            const std::optional<std::vector<std::uint16_t>> cells =
                readTileCellsScript(RunFolder::text(cellsFile));
            EXPECT_TRUE(cells.has_value()) << cellsFile;
            if (!cells) continue;
            ++files;
            for (int row = 0; row < kTileSize; ++row) {
                for (int columnInTile = 0; columnInTile < kTileSize; ++columnInTile) {
                    const Colour colour = tile.at(columnInTile, row);
                    const std::uint16_t code =
                        (*cells)[static_cast<std::size_t>(row * kTileSize + columnInTile)];
                    EXPECT_EQ(code != 0, colour.alpha != 0)
                        << "pixel " << columnInTile << ", " << row << " of tile " << tileX << ", " << tileY;
                    if (code == 0) continue;
                    const std::int64_t mapColumn = tileX * kTileSize + columnInTile;
                    const std::int64_t mapRow = tileY * kTileSize + row;
                    const PixelCell cell = pixelCellOf(code);
                    const auto found = byTopFace.find(
                        std::tuple{cell.y, mapColumn + cell.toTopColumn, mapRow + cell.toTopRow});
                    EXPECT_NE(found, byTopFace.end())
                        << "pixel " << mapColumn << ", " << mapRow << " names no block";
                    if (found == byTopFace.end()) continue;
                    pixels[{mapColumn, mapRow}] = {colour, found->second};
                }
            }
        }
    }
    // No block file is left without its tile.
    std::size_t cellFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(layer / "cells"))
        cellFiles += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(cellFiles, files);
    return pixels;
}

void render(const fs::path& world, const std::string& line) {
    RenderOptions options = testing::runOptions(world, line);
    renderWorld(options, false);
}

TEST(TileCells, EachPixelNamesTheBlockWhoseDrawingMadeIt) {
    test_support::TempFolder worlds;
    writeWorld(worlds.path() / "all", std::nullopt);
    for (std::size_t k = 0; k < std::size(kStanding); ++k)
        writeWorld(worlds.path() / ("without" + std::to_string(k)), k);

    for (const char* words :
         {"normal", "heightmapgray", "oblique", "oblique rotate flip", "obliqueangled west",
          "obliqueangled mirror", "isometric", "isometric north mirror", "isometric south"}) {
        SCOPED_TRACE(words);
        RunFolder run;
        const std::string line = std::string(words) + " tiles map";
        render(worlds.path() / "all", line);
        std::optional<TopFaces> index;
        const auto all = readMap(layerPath(run.path() / "map", words), index);
        ASSERT_FALSE(all.empty());
        // The floor and the pillar are stone; the rest are the standing blocks, and nothing names air.
        for (const auto& [pixel, shown] : all) {
            const Block& block = shown.second;
            bool standing = false;
            for (const Standing& s : kStanding)
                standing = standing || s.at == block;
            const bool pillar = block.x == 11 && block.z == 25 && block.y >= 64 && block.y <= 67;
            EXPECT_TRUE(standing || pillar ||
                        (block.y <= 63 && block.x >= 0 && block.x < 32 && block.z >= 0 && block.z < 32))
                << "pixel " << pixel.first << ", " << pixel.second << " names " << block.x << ", " << block.y
                << ", " << block.z;
        }
        std::size_t seen = 0;
        for (std::size_t k = 0; k < std::size(kStanding); ++k) {
            SCOPED_TRACE("without block " + std::to_string(k));
            RunFolder other;
            render(worlds.path() / ("without" + std::to_string(k)), line);
            const auto rest = readMap(layerPath(other.path() / "map", words), index);
            std::set<std::pair<std::int64_t, std::int64_t>> changed;
            std::set<std::pair<std::int64_t, std::int64_t>> naming;
            for (const auto& [pixel, shown] : all) {
                const auto there = rest.find(pixel);
                if (there == rest.end() || !(there->second.first == shown.first)) changed.insert(pixel);
                if (shown.second == kStanding[k].at) naming.insert(pixel);
            }
            // A block that the pillar hides changes nothing and is named nowhere.
            seen += naming.empty() ? 0 : 1;
            EXPECT_EQ(naming, changed);
        }
        EXPECT_GE(seen, std::size(kStanding) - 1);
    }
}

// The file itself: what is written is read back, whatever the view, and a mirrored code turns
// its way to the top face.
TEST(TileCells, AScriptHoldsItsCodesAndAMirroredCodeTurns) {
    std::vector<std::uint16_t> codes(std::size_t{kTileSize} * kTileSize, 0);
    for (std::size_t k = 0; k < codes.size(); k += 3)
        codes[k] = pixelCellCode(static_cast<int>(k % 128), static_cast<int>(k % 15) - 7,
                                 static_cast<int>(k % 13) - 6);
    const auto utf16 = [](const std::string& text) {
        std::string file = "\xFF\xFE";
        for (const char c : text)
            file += std::string{c, '\0'};
        return file;
    };
    for (const CellsView view : {CellsView::TopDown, CellsView::ThreeD}) {
        const std::string script = tileCellsScript("isometric-east-day", 3, 7, codes, view);
        // The file's format first: the packed bytes after it are the same in every format.
        EXPECT_TRUE(script.starts_with(utf16("window.ravelinCells(" + std::to_string(kCellsFormat) +
                                             ", \"isometric-east-day\", 3, 7, ")));
        EXPECT_EQ(readTileCellsScript(script), codes);
        // Cut short, or with a byte count that does not fit its string, it is not read.
        EXPECT_FALSE(readTileCellsScript(script.substr(0, script.size() / 2)).has_value());
        // The count's first digit: a count a byte longer would fit its last character.
        const std::size_t count =
            utf16("window.ravelinCells(" + std::to_string(kCellsFormat) + ", \"isometric-east-day\", 3, 7, ").size();
        // A file without the format, as the builds before formats wrote it, or of another format, is
        // not read.
        std::string unversioned = script;
        const std::string versionPart = utf16(std::to_string(kCellsFormat) + ", ").substr(2);
        unversioned.erase(unversioned.find(versionPart), versionPart.size());
        EXPECT_FALSE(readTileCellsScript(unversioned).has_value());
        std::string later = script;
        later.replace(later.find(versionPart), versionPart.size(), utf16(std::to_string(kCellsFormat + 1) + ", ").substr(2));
        EXPECT_FALSE(readTileCellsScript(later).has_value());
        std::string recounted = script;
        recounted[count] = static_cast<char>(recounted[count] == '1' ? '2' : '1');
        EXPECT_FALSE(readTileCellsScript(recounted).has_value());
    }
    EXPECT_FALSE(readTileCellsScript(utf16("window.ravelinCells(\"a\", 0, 0, 4, \"AAAA\");")).has_value());
    EXPECT_FALSE(readTileCellsScript("window.ravelinCells(\"a\", 0, 0, 0, \"\");").has_value());

    const PixelCell cell = pixelCellOf(mirroredCellCode(pixelCellCode(100, -3, 2)));
    EXPECT_EQ(cell.y, 100);
    EXPECT_EQ(cell.toTopColumn, 3);
    EXPECT_EQ(cell.toTopRow, 2);
    EXPECT_EQ(mirroredCellCode(0), 0);
}

} // namespace
} // namespace ravelin
