// libFuzzer target for drawing: a chunk built from the input is scanned, prepared and drawn in
// one style, direction and mode into a small image, as the driver draws every chunk.
//
// Input: four bytes of choices, then a patch of 4 x 4 columns that is tiled over the chunk:
//   byte 0   style: normal, colour height map, grey height map, slice, oblique, oblique-angled,
//            isometric
//   byte 1   bit 0 rotate, bit 1 flip, bits 2-3 day / twilight / night / another number,
//            bit 4 cave, bit 5 Nether, bit 6 wool, bit 7 water hidden
//   byte 2   bit 0 cake, bit 1 upside down, bit 2 x-ray, bit 3 forced brightness, bit 4 texture
//            noise, bit 5 a band of layers hidden, bit 6 a range of blocks hidden, bit 7 the
//            region scan (as the readers use it) instead of the chunk-file scan
//   byte 3   slice level, and where the hidden band and range start
//   then     the patch layer by layer from the bottom, 40 bytes a layer: the 16 block ids (column
//            4 x + z), then the data values, sky light and block light, 8 bytes each (column c in
//            byte c / 2, the low nibble for even c). Layers the input does not give are air with
//            no light, as above the ground of a real chunk; a short input is a low chunk, which
//            the views draw quickly, since they walk from the highest layer holding a block.
// The chunk's bytes are laid out as a tag document holding the four arrays, so the real scan
// finds them. The image has a margin around the style's footprint; a pixel drawn there is a
// fault, as the tile writer relies on the footprint.
//
// The chunk is drawn as the renderer's pipeline draws it: the three views record their sprites into
// a list kept from input to input and replay them; the top-down styles draw directly.

#include "options/render_options.h"
#include "options/render_styles.h"
#include "render/chunk_preparation.h"
#include "image/colour.h"
#include "image/image_buffer.h"
#include "render/map_geometry.h"
#include "render/map_renderer.h"
#include "render/projection/projected_views.h"
#include "render/projection/projection_cell.h"
#include "render/render_chunk.h"
#include "render/colour/textures.h"
#include "world/format/chunk_entry.h"
#include "world/format/chunk_scan.h"
#include "world/format/decoded_chunk.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace ravelin;

constexpr std::array<int, 7> kStyles{kStyleNormal,        kStyleHeightColour, kStyleHeightGray, kStyleSlice,
                                     kStyleOblique,       kStyleObliqueAngled, kStyleIsometric};
constexpr int kMargin = 4;
constexpr std::size_t kPatchBlocks = 4 * 4 * 128;
constexpr std::size_t kPatchNibbles = kPatchBlocks / 2;
constexpr std::size_t kLayerBytes = 16 + 3 * 8;

struct State {
    MapRenderer renderer;
    DecodedChunk chunk;
    SpriteList sprites;
    std::array<ImageBuffer, kStyles.size()> images;
};

State& state() {
    static const auto held = std::make_unique<State>();
    return *held;
}

// Writes a byte-array tag's header and returns where its array starts.
std::size_t writeArrayHeader(std::uint8_t* at, std::string_view name, std::uint32_t count) {
    std::size_t i = 0;
    at[i++] = 7;
    at[i++] = 0;
    at[i++] = static_cast<std::uint8_t>(name.size());
    std::memcpy(at + i, name.data(), name.size());
    i += name.size();
    at[i++] = static_cast<std::uint8_t>(count >> 24);
    at[i++] = static_cast<std::uint8_t>(count >> 16);
    at[i++] = static_cast<std::uint8_t>(count >> 8);
    at[i++] = static_cast<std::uint8_t>(count);
    return i;
}

// Turns the input's layers into the patch in the chunk's own order: ids at y + 128 z + 512 x, then
// each nibble array at (y + 128 z + 512 x) / 2, the low nibble for even y.
void patchFrom(const std::uint8_t* input, std::size_t size, std::uint8_t* patch) {
    std::fill_n(patch, kPatchBlocks + 3 * kPatchNibbles, std::uint8_t{0});
    // A last layer the input ends in is read as far as it goes.
    const std::size_t layers = std::min<std::size_t>((size + kLayerBytes - 1) / kLayerBytes, 128);
    for (std::size_t y = 0; y < layers; ++y) {
        std::array<std::uint8_t, kLayerBytes> layer{};
        std::copy_n(input + kLayerBytes * y, std::min(kLayerBytes, size - kLayerBytes * y), layer.begin());
        for (std::size_t column = 0; column < 16; ++column) {
            const std::size_t cell = y + 128 * (column % 4) + 512 * (column / 4);
            patch[cell] = layer[column];
            for (std::size_t array = 0; array < 3; ++array) {
                const std::uint8_t nibble = (layer[16 + 8 * array + column / 2] >> (4 * (column % 2))) & 15;
                patch[kPatchBlocks + kPatchNibbles * array + cell / 2] |=
                    static_cast<std::uint8_t>(nibble << (4 * (cell % 2)));
            }
        }
    }
}

// Lays out the chunk: Blocks, then the three nibble arrays, each tiled from the patch. A column is
// 128 bytes of ids or 64 of nibbles, so whole columns are copied.
void buildChunk(DecodedChunk& chunk, const std::uint8_t* input, std::size_t size) {
    std::array<std::uint8_t, kPatchBlocks + 3 * kPatchNibbles> patch;
    patchFrom(input, size, patch.data());
    std::uint8_t* out = chunk.buffer.data();
    std::size_t at = writeArrayHeader(out, "Blocks", kBlocksSize);
    for (std::size_t x = 0; x < 16; ++x)
        for (std::size_t z = 0; z < 16; ++z)
            std::memcpy(out + at + 128 * z + 2048 * x, patch.data() + 128 * (z % 4) + 512 * (x % 4), 128);
    at += kBlocksSize;

    const std::uint8_t* nibbles = patch.data() + kPatchBlocks;
    for (const std::string_view name : {std::string_view("Data"), std::string_view("SkyLight"),
                                        std::string_view("BlockLight")}) {
        at += writeArrayHeader(out + at, name, kNibbleArraySize);
        for (std::size_t x = 0; x < 16; ++x)
            for (std::size_t z = 0; z < 16; ++z)
                std::memcpy(out + at + 64 * z + 1024 * x, nibbles + 64 * (z % 4) + 256 * (x % 4), 64);
        at += kNibbleArraySize;
        nibbles += kPatchNibbles;
    }
    std::fill(out + at, out + chunk.buffer.size(), kFillByte);
    chunk.length = at;
}

RenderOptions optionsFrom(const std::uint8_t* choice) {
    RenderOptions options;
    options.style = kStyles[choice[0] % kStyles.size()];
    options.rotate = choice[1] & 1;
    options.flip = (choice[1] >> 1) & 1;
    constexpr std::array<int, 4> kDayNight{0, 1, 2, 7};
    options.dayNight = kDayNight[(choice[1] >> 2) & 3];
    options.cave = (choice[1] >> 4) & 1;
    options.nether = (choice[1] >> 5) & 1;
    options.wooloscopy = (choice[1] >> 6) & 1;
    options.water = ((choice[1] >> 7) & 1) == 0;
    options.foolCake = choice[2] & 1;
    options.foolUpsideDown = (choice[2] >> 1) & 1;
    options.foolXray = (choice[2] >> 2) & 1;
    options.forceBrightness = ((choice[2] >> 3) & 1) != 0;
    options.granularity = ((choice[2] >> 4) & 1) != 0 ? 3.0 : 0.0;
    options.sliceLevel = choice[3] & 127;
    if ((choice[2] >> 5) & 1)
        std::fill_n(options.layerFilter.begin() + (choice[3] & 127), 16, std::uint8_t{0});
    if ((choice[2] >> 6) & 1)
        std::fill_n(options.blockFilter.begin() + choice[3] % 240, 16, std::uint8_t{0});
    return options;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    State& held = state();
    std::string message;
    if (!loadTextureFiles(held.renderer, RAVELIN_ASSETS_DIR "/texture.png", RAVELIN_ASSETS_DIR "/WLF.png",
                          message))
        std::abort();
    held.renderer.arrays.allocate();
    for (std::size_t i = 0; i < kStyles.size(); ++i) {
        const Footprint foot = chunkFootprint(kStyles[i]);
        held.images[i] = ImageBuffer(foot.right - std::min(foot.left, 0) + 1 + 2 * kMargin,
                                     foot.bottom + 1 + 2 * kMargin);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    State& held = state();
    const RenderOptions options = optionsFrom(data);
    buildChunk(held.chunk, data + 4, size - 4);
    if ((data[2] >> 7) & 1)
        scanRegionDelivered(held.chunk);
    else
        scanChunkFile(held.chunk);

    const std::size_t which = data[0] % kStyles.size();
    ImageBuffer& image = held.images[which];
    std::fill(image.row(0), image.row(0) + static_cast<std::size_t>(image.width()) * image.height(), Colour{});
    const Footprint foot = chunkFootprint(options.style);
    ChunkEntry entry;
    entry.first = kMargin - std::min(foot.left, 0);
    entry.second = kMargin;
    prepareChunkArrays(held.renderer, held.chunk, options);
    if (isThreeDimensionalView(options.style)) {
        recordProjection(held.sprites, held.renderer, options);
        replaySprites(held.sprites, image, held.renderer, entry.first, entry.second, options.granularity);
    } else {
        drawPreparedChunk(image, held.renderer, entry, options, nullptr);
    }

    // Nothing may be drawn outside the footprint.
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) {
            const std::int64_t dx = column - entry.first;
            const std::int64_t dy = row - entry.second;
            const bool inside = dx >= foot.left && dx <= foot.right && dy >= foot.top && dy <= foot.bottom;
            if (!inside && image.get(column, row) != Colour{}) std::abort();
        }
    return 0;
}
