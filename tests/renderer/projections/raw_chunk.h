#pragma once
// A decoded chunk made by hand: the Blocks, SkyLight and BlockLight arrays at offsets of their own and
// the data values at offset 22, as a reader leaves them for the chunk renderer.

#include "chunk_builder.h"
#include "world/format/decoded_chunk.h"

#include <algorithm>
#include <cstdint>

namespace ravelin::test {

class RawChunk {
  public:
    static constexpr std::size_t kBlocksAt = 20000;
    static constexpr std::size_t kSkyLightAt = 60000;
    static constexpr std::size_t kBlockLightAt = 80000;

    RawChunk() {
        std::fill_n(chunk.buffer.begin() + kBlocksAt, kBlocksSize, std::uint8_t{0});
        std::fill_n(chunk.buffer.begin() + kDefaultDataOffset, kNibbleArraySize, std::uint8_t{0});
        std::fill_n(chunk.buffer.begin() + kSkyLightAt, kNibbleArraySize, std::uint8_t{0});
        std::fill_n(chunk.buffer.begin() + kBlockLightAt, kNibbleArraySize, std::uint8_t{0});
        chunk.offsets.blocks = kBlocksAt;
        chunk.offsets.skyLight = kSkyLightAt;
        chunk.offsets.blockLight = kBlockLightAt;
    }

    // The arrays of the game's chunk documents, in the order their writer keeps.
    static std::size_t index(int x, int z, int y) { return test_support::ChunkBuilder::cellIndex(x, z, y); }
    void setBlock(int x, int z, int y, int id) {
        chunk.buffer[kBlocksAt + index(x, z, y)] = static_cast<std::uint8_t>(id);
    }
    void setData(int x, int z, int y, int value) { setNibble(kDefaultDataOffset, index(x, z, y), value); }
    void setSky(int x, int z, int y, int level) { setNibble(kSkyLightAt, index(x, z, y), level); }
    void setLight(int x, int z, int y, int level) { setNibble(kBlockLightAt, index(x, z, y), level); }

    // `id` from y0 to y1 in every column.
    void fillLayers(int y0, int y1, int id) {
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                for (int y = y0; y <= y1; ++y)
                    setBlock(x, z, y, id);
    }
    // Full sky light from yFrom up in every column.
    void skyFrom(int yFrom) {
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                for (int y = yFrom; y < 128; ++y)
                    setSky(x, z, y, 15);
    }

    DecodedChunk chunk;

  private:
    // Cell i is byte i / 2 of the array, the low four bits for even i.
    void setNibble(std::size_t arrayAt, std::size_t cell, int value) {
        std::uint8_t& byte = chunk.buffer[arrayAt + cell / 2];
        const auto nibble = static_cast<std::uint8_t>(value & 0x0F);
        byte = (cell % 2 == 0) ? static_cast<std::uint8_t>((byte & 0xF0) | nibble)
                               : static_cast<std::uint8_t>((byte & 0x0F) | (nibble << 4));
    }
};

} // namespace ravelin::test
