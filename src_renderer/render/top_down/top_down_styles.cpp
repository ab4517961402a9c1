#include "render/top_down/top_down_styles.h"

#include "options/render_options.h"
#include "render/colour/block_colour.h"
#include "render/colour/cell_lighting.h"
#include "image/image_buffer.h"
#include "image/pixel_cells.h"
#include "render/map_renderer.h"
#include "world/format/block_ids.h"

#include <cmath>
#include <cstdint>

namespace ravelin {

namespace {

using namespace block_id;

// Visits the columns in the order that fixes which random texel each cell gets: z outer, x inner.
// Columns whose pixel falls outside the image are passed over. `cell` is the pixel's block code
// when the image keeps them, else null.
template <typename DrawColumn>
void forEachColumn(ImageBuffer& image, std::int64_t x0, std::int64_t y0, const RenderOptions& options,
                   DrawColumn drawColumn) {
    const bool cells = image.tracksCells();
    for (int z = 0; z < 16; ++z) {
        for (int x = 0; x < 16; ++x) {
            const SpotPixel spot = columnPlacement(x, z, options.rotate, options.flip);
            const std::int64_t column = x0 + spot.column;
            const std::int64_t row = y0 + spot.row;
            if (image.contains(column, row))
                drawColumn(x, z, image.at(column, row), cells ? &image.cellAt(column, row) : nullptr);
        }
    }
}

// A pixel seen from above shows the block straight under it: its top face is the pixel itself.
void markCell(std::uint16_t* cell, const Colour& pixel, int y) {
    if (cell != nullptr && *cell == 0 && pixel.alpha != 0) *cell = pixelCellCode(y, 0, 0);
}

void drawNormal(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                const RenderOptions& options) {
    const double sun = sunFactor(options.dayNight);
    const LightingOptions lighting{options.water, options.style, options.forceBrightness};
    const ChunkVolume& volume = renderer.arrays;
    forEachColumn(image, x0, y0, options, [&](int x, int z, Colour& pixel, std::uint16_t* cell) {
        // The column's layers by their y: the walk reads them straight, as every cell of it is inside.
        const int bottom = volume.minY();
        const CellId* const column = volume.column(x, z);
        int top = volume.maxY();
        if (options.water) {
            // Air is not drawn while water is shown and leaves the pixel as it is: the walk may start
            // at the highest block, unless the pixel is opaque already, which ends the column at once.
            if (pixel.alpha == 255) return;
            top = volume.heightAt(x, z) - 1;
        }
        for (int y = top; y >= bottom; --y) {
            const int b = column[y - bottom];
            const bool drawn = (b != kAir && (options.onlyBlock == 0 || b == options.onlyBlock)) ||
                               (!options.water && !isWater(b));
            if (drawn) {
                int brightness = static_cast<int>(4.0 * cellBrightness(renderer, x, z, y + 1, lighting, sun, 1.0));
                if (options.onlyBlock != 0) brightness = 128;
                int shade = static_cast<int>(0.8 * brightness + 0.5 * y);
                if (shade > 128) shade = 128;

                if (isLava(b) || b == kTorch || b == kFire || b == kRedstoneTorchOn) {
                    // Lava, fire and torches give their own light: always full brightness.
                    pixel = compositeOver(pixel, blockColour(renderer, b, options.granularity), 128);
                } else if ((isWater(b) || b == kIce) && options.water) {
                    // Only the top of a body of water is drawn, half transparent, so the bed shows.
                    Colour colour = blockColour(renderer, b, options.granularity);
                    if (blockAt(renderer, x, z, y + 1) == kAir) {
                        colour.alpha = 128;
                        pixel = compositeOver(pixel, colour, shade);
                    }
                } else {
                    pixel = compositeOver(pixel, blockColour(renderer, b, options.granularity), shade);
                }
                // The first block that shows is the one the pixel stands for.
                markCell(cell, pixel, y);
            }
            if (pixel.alpha == 255) break;
        }
    });
}

// The first cell from the top that counts as the ground: not air, not water while water is shown,
// and the chosen block when only one is drawn. -1 when the column has none.
int groundHeight(const MapRenderer& renderer, int x, int z, const RenderOptions& options) {
    const ChunkVolume& volume = renderer.arrays;
    const int bottom = volume.minY();
    const CellId* const column = volume.column(x, z);
    for (int y = volume.maxY(); y >= bottom; --y) {
        const int b = column[y - bottom];
        if (b == kAir || (options.water && isWater(b))) continue;
        if (options.onlyBlock != 0 && b != options.onlyBlock) continue;
        return y;
    }
    return -1;
}

void drawHeightMap(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                   const RenderOptions& options, bool gray) {
    forEachColumn(image, x0, y0, options, [&](int x, int z, Colour& pixel, std::uint16_t* cell) {
        const int y = groundHeight(renderer, x, z, options);
        if (y < 0) return;
        if (gray) {
            const auto level = static_cast<std::uint8_t>(2 * y);
            pixel = Colour{level, level, level, 255};
        } else {
            pixel = heightColour(y);
        }
        if (cell != nullptr) *cell = pixelCellCode(y, 0, 0);
    });
}

void drawSlice(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
               const RenderOptions& options) {
    if (options.sliceLevel < 0 || options.sliceLevel > 127) return;
    forEachColumn(image, x0, y0, options, [&](int x, int z, Colour& pixel, std::uint16_t* cell) {
        const int b = blockAt(renderer, x, z, options.sliceLevel);
        if (b == kAir || (options.onlyBlock != 0 && b != options.onlyBlock)) return;
        pixel = blockColour(renderer, b, options.granularity);
        if (cell != nullptr) *cell = pixel.alpha != 0 ? pixelCellCode(options.sliceLevel, 0, 0) : 0;
    });
}

} // namespace

SpotPixel columnPlacement(int x, int z, int rotate, int flip) {
    if (rotate == 1 && flip == 1) return {15 - x, z};
    if (rotate == 1) return {x, 15 - z};
    if (flip == 1) return {15 - z, 15 - x};
    return {z, x};
}

Colour heightColour(int y) {
    const int v = 128 - y;
    int red = 0, green = 0, blue = 0;
    if (v >= 1 && v <= 32) red = 255;
    else if (v >= 33 && v <= 63) red = 8 * (64 - v);
    if (v >= 1 && v <= 31) green = 8 * v;
    else if (v >= 32 && v <= 96) green = 255;
    else if (v >= 97 && v <= 127) green = 8 * (128 - v);
    if (v >= 65 && v <= 95) blue = 8 * (v - 64);
    else if (v >= 96 && v <= 127) blue = 255;
    return Colour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue),
                  255};
}

void drawTopDown(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                 const RenderOptions& options) {
    switch (options.style) {
    case kStyleNormal: drawNormal(image, renderer, x0, y0, options); break;
    case kStyleHeightColour: drawHeightMap(image, renderer, x0, y0, options, false); break;
    case kStyleHeightGray: drawHeightMap(image, renderer, x0, y0, options, true); break;
    default: drawSlice(image, renderer, x0, y0, options); break;
    }
}

} // namespace ravelin
