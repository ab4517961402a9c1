// web_vectors <folder>: writes what the page's own scripts must agree with, for their tests under
// Node (projection.test.js, cells.test.js, link.test.js):
// - projection.json: for every style, direction and mirror, the layer's id and projection terms as
//   layer.js gives them, and blocks with the pixel of their top face as MapProjection places it;
// - cells-<name>.js and cells-<name>.codes: block files as the renderer writes them and the codes
//   they hold (two bytes each, low byte first), for top-down and three-dimensional views; and one
//   file as the builds before formats wrote it, which the page must not read.

#include "cli/command_line.h"
#include "image/pixel_cells.h"
#include "options/render_options.h"
#include "render/map_geometry.h"
#include "render/map_projection.h"
#include "tiles/json_writer.h"
#include "tiles/tile_cells.h"
#include "tiles/tile_legend.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ravelin;
namespace fs = std::filesystem;

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    file.close();
    if (!file) std::fprintf(stderr, "web_vectors: cannot write %s\n", path.string().c_str());
    return static_cast<bool>(file);
}

RenderOptions optionsOf(const std::string& line) {
    std::vector<std::string> words = {"ravelin_g_renderer", "custom", "world"};
    std::istringstream stream(line);
    for (std::string word; stream >> word;) words.push_back(word);
    RenderOptions options;
    parseCommandLine(words, options);
    return options;
}

std::string projectionVectors() {
    JsonWriter json;
    json.beginArray();
    for (const char* style : {"normal", "heightmapcolor", "heightmapgray", "slice", "oblique", "obliqueangled",
                              "isometric"}) {
        for (const char* direction : {"east", "north", "south", "west"}) {
            for (const char* mirror : {"", " mirror"}) {
                const std::string line = std::string(style) + " " + direction + mirror;
                const RenderOptions options = optionsOf(line);
                // Chunks -2..1 by -1..2: the points below cross chunk edges and the origin.
                Extent extent;
                extent.takeIn(-2, -1);
                extent.takeIn(1, 2);
                const SlantedExtent slanted{-3, -3, 3, 3};
                const MapProjection projection(options, extent, slanted, imageSize(options, extent, slanted));
                json.beginObject();
                json.key("words").value(line);
                json.key("layer").value(layerId(options));
                json.key("projection").beginObject();
                json.key("column").numbers(projection.terms().column);
                json.key("row").numbers(projection.terms().row);
                json.key("referenceY").value(64);
                const MapPixel middle = projection.topFaceMiddleHalves();
                const std::int64_t halves[] = {middle.column, middle.row};
                json.key("faceMiddle").numbers(halves);
                json.endObject();
                // [x, y, z, column, row]
                json.key("points").beginArray();
                for (std::int64_t x = -33; x <= 31; x += 7) {
                    for (std::int64_t z = -17; z <= 47; z += 9) {
                        for (const int y : {0, 63, 64, 127}) {
                            const MapPixel pixel = projection.topFace(x, y, z);
                            const std::int64_t point[] = {x, y, z, pixel.column, pixel.row};
                            json.numbers(point);
                        }
                    }
                }
                json.endArray();
                json.endObject();
            }
        }
    }
    json.endArray();
    return json.text() + "\n";
}

// A tile's codes: a rolling land seen from above, or the same with ways to the top face in the
// pattern of a three-dimensional view's blocks; a few pixels where nothing was drawn.
std::vector<std::uint16_t> sampleCodes(bool threeD, unsigned seed) {
    std::vector<std::uint16_t> codes(std::size_t{kCellsSide} * kCellsSide, 0);
    std::uint32_t state = seed;
    for (int row = 0; row < kCellsSide; ++row) {
        for (int column = 0; column < kCellsSide; ++column) {
            state = state * 1664525u + 1013904223u;
            if ((state >> 24) < 6) continue; // nothing drawn
            const int height = 40 + (column * column / 97 + row * 3 / 5 + static_cast<int>((state >> 20) & 3)) % 90;
            const int toColumn = threeD ? (column % 4) - 2 : 0;
            const int toRow = threeD ? -((row % 3) + (column % 2)) : 0;
            codes[static_cast<std::size_t>(row) * kCellsSide + column] = pixelCellCode(height, toColumn, toRow);
        }
    }
    return codes;
}

std::string codeBytes(const std::vector<std::uint16_t>& codes) {
    std::string bytes;
    for (const std::uint16_t code : codes) {
        bytes += static_cast<char>(code & 0xFF);
        bytes += static_cast<char>(code >> 8);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_vectors <folder>\n");
        return 2;
    }
    const fs::path folder(argv[1]);
    std::error_code error;
    fs::create_directories(folder, error);
    bool ok = writeFile(folder / "projection.json", projectionVectors());
    struct Sample {
        const char* name;
        CellsView view;
        std::vector<std::uint16_t> codes;
    };
    const Sample samples[] = {
        {"top-down", CellsView::TopDown, sampleCodes(false, 1)},
        {"three-d", CellsView::ThreeD, sampleCodes(true, 2)},
        {"empty", CellsView::ThreeD, std::vector<std::uint16_t>(std::size_t{kCellsSide} * kCellsSide, 0)},
    };
    int k = 0;
    for (const Sample& sample : samples) {
        ok = writeFile(folder / (std::string("cells-") + sample.name + ".js"),
                       tileCellsScript("isometric-east-day", k, 2 * k + 1, sample.codes, sample.view)) && ok;
        ok = writeFile(folder / (std::string("cells-") + sample.name + ".codes"), codeBytes(sample.codes)) && ok;
        ++k;
    }
    // The same file without its format, as the builds before formats wrote it.
    std::string old = tileCellsScript("isometric-east-day", 0, 1, samples[0].codes, samples[0].view);
    const std::string format = std::to_string(kCellsFormat) + ", ";
    std::string formatUtf16;
    for (const char c : format) formatUtf16 += std::string{c, '\0'};
    old.erase(old.find(formatUtf16), formatUtf16.size());
    ok = writeFile(folder / "cells-unversioned.js", old) && ok;
    return ok ? 0 : 1;
}
