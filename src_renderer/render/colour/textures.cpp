#include "render/colour/textures.h"

#include "platform/platform.h"
#include "png/png_reader.h"
#include "render/map_renderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravelin {

namespace {

constexpr int kTileSize = 16;
constexpr int kAtlasSize = 256; // texture.png: 16 x 16 tiles
constexpr int kWlfWidth = 16;   // WLF.png: water, lava and fire stacked from the top
constexpr int kWlfHeight = 48;
constexpr int kFirstWlfTile = 253;

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // rows from the top, 4 bytes a pixel: R, G, B, A
};

std::string loadError(const std::string& name, int width, int height) {
    return "Error: Could not load " + name + " (expected a " + std::to_string(width) + " x " +
           std::to_string(height) + " PNG beside the program).";
}

// Reads a PNG of exactly width x height pixels into 8-bit RGBA, whatever its colour type and
// depth. The size is checked from the header, before memory is taken for the pixels.
bool readRgba(const std::string& path, const std::string& name, int width, int height, RgbaImage& out,
              std::string& message) {
    png::Reader reader;
    std::string why; // the texture's own message says enough
    if (!reader.open(path, png::Limits{}, why)) {
        message = loadError(name, width, height);
        return false;
    }
    if (reader.width() != static_cast<std::uint32_t>(width) ||
        reader.height() != static_cast<std::uint32_t>(height)) {
        message = loadError(name, width, height) + " It is " + std::to_string(reader.width()) + " x " +
                  std::to_string(reader.height()) + ".";
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (!reader.readRgba(out.pixels.data(), static_cast<std::size_t>(width) * 4, why)) {
        message = loadError(name, width, height); // a damaged file
        return false;
    }
    return true;
}

// Copies the 16 x 16 texels at (left, top) into entries 1 to 256 of the tile and puts their
// average into entry 0. Only texels with some alpha count, so the holes of leaves or plants do
// not darken the average; a tile with no visible texel averages to (0, 0, 0, 0).
void fillTile(MapRenderer& renderer, int tileIndex, const RgbaImage& image, int left, int top) {
    std::uint32_t sums[4] = {0, 0, 0, 0};
    std::uint32_t count = 0;
    for (int row = 0; row < kTileSize; ++row) {
        for (int column = 0; column < kTileSize; ++column) {
            const std::size_t at =
                (static_cast<std::size_t>(top + row) * static_cast<std::size_t>(image.width) +
                 static_cast<std::size_t>(left + column)) *
                4;
            const Colour texel{image.pixels[at], image.pixels[at + 1], image.pixels[at + 2],
                               image.pixels[at + 3]};
            renderer.tile(tileIndex, 1 + kTileSize * row + column) = texel;
            if (texel.alpha > 0) {
                sums[0] += texel.red;
                sums[1] += texel.green;
                sums[2] += texel.blue;
                sums[3] += texel.alpha;
                ++count;
            }
        }
    }
    const auto average = [count](std::uint32_t sum) {
        return static_cast<std::uint8_t>(count ? sum / count : 0);
    };
    renderer.tile(tileIndex, 0) =
        Colour{average(sums[0]), average(sums[1]), average(sums[2]), average(sums[3])};
}

} // namespace

bool loadTextureFiles(MapRenderer& renderer, const std::string& texturePath, const std::string& wlfPath,
                      std::string& message) {
    // Both images are read before any tile changes, so a failure leaves the table as it was.
    RgbaImage atlas;
    RgbaImage wlf;
    if (!readRgba(texturePath, "texture.png", kAtlasSize, kAtlasSize, atlas, message)) return false;
    if (!readRgba(wlfPath, "WLF.png", kWlfWidth, kWlfHeight, wlf, message)) return false;

    constexpr int kTilesPerRow = kAtlasSize / kTileSize;
    for (int t = 0; t < kTileCount; ++t)
        fillTile(renderer, t, atlas, (t % kTilesPerRow) * kTileSize, (t / kTilesPerRow) * kTileSize);
    // The liquids and fire come from their own image and replace the atlas's last three tiles.
    for (int i = 0; i < 3; ++i)
        fillTile(renderer, kFirstWlfTile + i, wlf, 0, i * kTileSize);
    return true;
}

bool loadTextures(MapRenderer& renderer, std::string& message) {
    return loadTextureFiles(renderer, platform::findBesideProgram("texture.png"),
                            platform::findBesideProgram("WLF.png"), message);
}

} // namespace ravelin
