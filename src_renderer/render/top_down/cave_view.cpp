#include "render/top_down/cave_view.h"

#include "image/image_buffer.h"
#include "image/pixel_cells.h"
#include "options/render_options.h"
#include "render/colour/block_tables.h"
#include "render/colour/cell_lighting.h"
#include "render/map_renderer.h"
#include "render/top_down/top_down_styles.h"
#include "world/format/block_ids.h"

namespace ravelin {

// Level 1 reads ramp layer 8, where (0, 64, 255) doubles to (0, 128, 254); level 15 reads layer
// 120, where (255, 64, 0) becomes (254, 128, 0).
Colour caveLightColour(int level, int id) {
    if (level <= 0) return Colour{0, 0, 0, 0};
    if (block_id::isLava(id)) return Colour{254, 254, 0, 255};
    // The height map's colour ramp run over the light level, every channel doubled to its low byte.
    const Colour ramp = heightColour(128 - 8 * (16 - level));
    const auto twice = [](std::uint8_t channel) { return static_cast<std::uint8_t>((2 * channel) & 0xFF); };
    return Colour{twice(ramp.red), twice(ramp.green), twice(ramp.blue), 255};
}

void drawTopDownCave(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                     const RenderOptions& options) {
    const bool cells = image.tracksCells();
    for (int z = 0; z < 16; ++z) {
        for (int x = 0; x < 16; ++x) {
            const SpotPixel spot = columnPlacement(x, z, options.rotate, options.flip);
            if (!image.contains(x0 + spot.column, y0 + spot.row)) continue;
            Colour& pixel = image.at(x0 + spot.column, y0 + spot.row);
            std::uint16_t* const cell = cells ? &image.cellAt(x0 + spot.column, y0 + spot.row) : nullptr;
            // The column's cells from its top down to the layer above its lowest, all inside.
            const ChunkVolume& volume = renderer.arrays;
            const int bottom = volume.minY();
            const std::size_t foot = volume.index(x, bottom, z);
            const CellId* const ids = volume.blockIds.data() + foot;
            const std::uint8_t* const sky = volume.skyLight.data() + foot;
            const std::uint8_t* const light = volume.blockLight.data() + foot;
            // Counted down to the lowest layer, which is never drawn, so the test is the count's own.
            for (int layer = volume.height() - 1; layer != 0; --layer) {
                if (sky[layer] != 0 || !isSeeThroughId(ids[layer])) continue;
                const int id = ids[layer];
                const int y = bottom + layer;
                const bool waterOrIce = block_id::isWater(id) || id == block_id::kIce;
                const int level = waterOrIce ? 0 : light[layer] + 1;
                pixel = compositeOver(pixel, caveLightColour(level, id), static_cast<int>(0.5 * y + 64));
                // The first open cell that shows is the one the pixel stands for.
                if (cell != nullptr && *cell == 0 && pixel.alpha != 0) *cell = pixelCellCode(y, 0, 0);
                if (pixel.alpha == 255) break;
            }
        }
    }
}

} // namespace ravelin
