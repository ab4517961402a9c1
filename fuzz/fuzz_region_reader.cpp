// libFuzzer target for chunk decoding: region files held in memory, both scans and the
// preparation of the working arrays. The first input byte picks how the rest is used:
//   0: the rest is a whole region file; chunks (0, 0) and (-1, -1) are decoded from it.
//   1: the rest is a chunk's zlib stream, put in a sound region file.
//   2: the rest is a chunk's decompressed bytes, compressed and put in a sound region file, and
//      also scanned directly with the chunk-file rule.

#include "options/render_options.h"
#include "render/chunk_preparation.h"
#include "render/map_renderer.h"
#include "world/format/chunk_scan.h"
#include "world/format/region_decoding.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace ravelin;

// A region file whose chunk (0, 0) starts at sector 2 with the given stream.
std::vector<std::uint8_t> regionAround(const std::uint8_t* stream, std::size_t length) {
    const std::size_t sectors = (5 + length + kRegionSectorSize - 1) / kRegionSectorSize;
    std::vector<std::uint8_t> file((2 + sectors) * kRegionSectorSize, 0);
    file[2] = 2;
    file[3] = static_cast<std::uint8_t>(std::min<std::size_t>(sectors, 255));
    const auto stored = static_cast<std::uint32_t>(length + 1);
    std::uint8_t* header = file.data() + 2 * kRegionSectorSize;
    header[0] = static_cast<std::uint8_t>(stored >> 24);
    header[1] = static_cast<std::uint8_t>(stored >> 16);
    header[2] = static_cast<std::uint8_t>(stored >> 8);
    header[3] = static_cast<std::uint8_t>(stored);
    header[4] = 2;
    if (length > 0) std::memcpy(header + 5, stream, length);
    return file;
}

void decodeAndPrepare(std::span<const std::uint8_t> region, std::int64_t x, std::int64_t z,
                      DecodedChunk& chunk, MapRenderer& renderer, const RenderOptions& options) {
    if (decodeRegionChunkBytes(region, x, z, chunk) != 0) return;
    renderer.arrays.allocate();
    prepareChunkArrays(renderer, chunk, options);
    renderer.arrays.release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Made once: every decode starts the chunk afresh, and the renderer's counters may grow.
    static const auto chunk = std::make_unique<DecodedChunk>();
    static const auto renderer = std::make_unique<MapRenderer>();
    RenderOptions options;
    options.foolXray = data[0] & 0x10;
    options.foolUpsideDown = data[0] & 0x20;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);

    switch (data[0] % 3) {
    case 0:
        decodeAndPrepare(rest, 0, 0, *chunk, *renderer, options);
        decodeAndPrepare(rest, -1, -1, *chunk, *renderer, options);
        break;
    case 1:
        decodeAndPrepare(regionAround(rest.data(), std::min<std::size_t>(rest.size(), 70000)), 0, 0, *chunk,
                         *renderer, options);
        break;
    default: {
        uLongf packedLength = compressBound(static_cast<uLong>(rest.size()));
        std::vector<std::uint8_t> packed(packedLength);
        if (compress2(packed.data(), &packedLength, rest.data(), static_cast<uLong>(rest.size()), 1) ==
            Z_OK) {
            decodeAndPrepare(regionAround(packed.data(), packedLength), 0, 0, *chunk, *renderer, options);
        }
        std::fill(chunk->buffer.begin(), chunk->buffer.end(), kFillByte);
        const std::size_t length = std::min(rest.size(), chunk->buffer.size());
        std::copy_n(rest.begin(), length, chunk->buffer.begin());
        chunk->length = length;
        scanChunkFile(*chunk);
        renderer->arrays.allocate();
        prepareChunkArrays(*renderer, *chunk, options);
        break;
    }
    }
    return 0;
}
