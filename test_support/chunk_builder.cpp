/*
 * Keeps a chunk as flat arrays that are edited cell by cell, and turns them into the tag document
 * on request. Single-cell data and light writes meet in setNibble, while the light fills write
 * whole bytes. Nothing is derived until toNbt runs: it walks the caller's tag list, reads the
 * arrays as they stand and works out the height map from the blocks, so no edit has to keep it up
 * to date.
 */
#include "chunk_builder.h"

#include "nbt_writer.h"

#include <algorithm>

namespace ravelin::test_support {

std::vector<ChunkTag> tagOrder(ChunkLayout layout) {
    using enum ChunkTag;
    // Both lists name all eleven tags; a new ChunkTag has to join each of them, or toNbt leaves it
    // out of that layout.
    if (layout == ChunkLayout::Alpha) {
        return {Data,     Entities,  LastUpdate, XPos,  ZPos, TileEntities, TerrainPopulated,
                SkyLight, HeightMap, BlockLight, Blocks};
    }
    return {ZPos, Blocks, SkyLight,         HeightMap,    LastUpdate, BlockLight,
            Data, XPos,   TerrainPopulated, TileEntities, Entities};
}

void ChunkBuilder::setNibble(std::span<std::uint8_t> packed, std::size_t cell, std::uint8_t value) {
    std::uint8_t& byte = packed[cell / 2];
    // Cell 5 with value 9 lands in byte 2: 0x34 keeps its low 4 and becomes 0x94, so cell 4 is
    // unchanged. Value bits above the low four are dropped.
    if (cell % 2 == 0) {
        byte = static_cast<std::uint8_t>((byte & 0xF0) | (value & 0x0F));
    } else {
        byte = static_cast<std::uint8_t>((byte & 0x0F) | ((value & 0x0F) << 4));
    }
}

void ChunkBuilder::clear() {
    // Filled in place, so the sizes stay as they are. The chunk position is kept; moveTo changes
    // it.
    std::fill(blocks_.begin(), blocks_.end(), 0);
    std::fill(data_.begin(), data_.end(), 0);
    std::fill(skyLight_.begin(), skyLight_.end(), 0);
    std::fill(blockLight_.begin(), blockLight_.end(), 0);
    entities_.clear();
    tileEntities_.clear();
}

void ChunkBuilder::setBlock(int x, int z, int y, std::uint8_t id, std::uint8_t data) {
    setBlock(x, z, y, id);
    setData(x, z, y, data);
}

void ChunkBuilder::fillColumn(int x, int z, int yFrom, int yTo, std::uint8_t id, std::uint8_t data) {
    // y must stay in 0..127: cellIndex(x, z, 128) is already y 0 of column z + 1. With yFrom above
    // yTo nothing is written.
    for (int y = yFrom; y <= yTo; ++y)
        setBlock(x, z, y, id, data);
}

void ChunkBuilder::fillGround(int height, std::uint8_t id) {
    for (int x = 0; x < kChunkSide; ++x) {
        for (int z = 0; z < kChunkSide; ++z) {
            // Runs over the whole column, so older blocks above the ground turn to air. Data
            // values and block light stay as they were.
            for (int y = 0; y < kChunkHeight; ++y) {
                setBlock(x, z, y, y < height ? id : 0);
                setSkyLight(x, z, y, y < height ? 0 : 15);
            }
        }
    }
}

void ChunkBuilder::fillSkyLight(std::uint8_t value) {
    // Multiplying by 0x11 copies the nibble into both halves of the byte: 7 becomes 0x77.
    std::fill(skyLight_.begin(), skyLight_.end(), static_cast<std::uint8_t>((value & 0x0F) * 0x11));
}

void ChunkBuilder::fillBlockLight(std::uint8_t value) {
    std::fill(blockLight_.begin(), blockLight_.end(), static_cast<std::uint8_t>((value & 0x0F) * 0x11));
}

// The height of each column above its highest non-air block, z * 16 + x, as the game keeps it.
std::array<std::uint8_t, kChunkSide * kChunkSide> ChunkBuilder::heightMap() const {
    std::array<std::uint8_t, kChunkSide * kChunkSide> heights{};
    for (int x = 0; x < kChunkSide; ++x) {
        for (int z = 0; z < kChunkSide; ++z) {
            // A highest block at y 63 gives 64, an all-air column stops at y -1 and gives 0, and a
            // block at y 127 gives 128, which still fits the byte.
            int y = kChunkHeight - 1;
            while (y >= 0 && block(x, z, y) == 0)
                --y;
            heights[static_cast<std::size_t>(z * kChunkSide + x)] = static_cast<std::uint8_t>(y + 1);
        }
    }
    return heights;
}

std::vector<std::uint8_t> ChunkBuilder::toNbt(const std::vector<ChunkTag>& order) const {
    NbtWriter nbt;
    nbt.beginCompound("");
    nbt.beginCompound("Level");
    for (ChunkTag tag : order) {
        switch (tag) {
        case ChunkTag::Data:
            nbt.byteArrayTag("Data", data_);
            break;
        case ChunkTag::SkyLight:
            nbt.byteArrayTag("SkyLight", skyLight_);
            break;
        case ChunkTag::BlockLight:
            nbt.byteArrayTag("BlockLight", blockLight_);
            break;
        case ChunkTag::Blocks:
            nbt.byteArrayTag("Blocks", blocks_);
            break;
        case ChunkTag::HeightMap:
            nbt.byteArrayTag("HeightMap", heightMap());
            break;
        case ChunkTag::XPos:
            nbt.intTag("xPos", chunkX_);
            break;
        case ChunkTag::ZPos:
            nbt.intTag("zPos", chunkZ_);
            break;
        case ChunkTag::LastUpdate:
            nbt.longTag("LastUpdate", 1000);
            break;
        case ChunkTag::TerrainPopulated:
            nbt.byteTag("TerrainPopulated", 1);
            break;
        case ChunkTag::Entities:
            // The count goes out ahead of the elements, so the loop must end exactly that many
            // compounds, one endCompound per entity.
            nbt.beginCompoundList("Entities", static_cast<std::int32_t>(entities_.size()));
            for (const Entity& entity : entities_) {
                const double position[3] = {entity.x, entity.y, entity.z};
                const double motion[3] = {0.0, 0.0, 0.0};
                const float rotation[2] = {0.0f, 0.0f};
                nbt.doubleListTag("Motion", motion);
                nbt.shortTag("Health", 10);
                nbt.shortTag("Air", 300);
                nbt.byteTag("OnGround", 1);
                nbt.floatListTag("Rotation", rotation);
                nbt.stringTag("id", entity.id);
                nbt.doubleListTag("Pos", position);
                nbt.endCompound();
            }
            break;
        case ChunkTag::TileEntities:
            nbt.beginCompoundList("TileEntities", static_cast<std::int32_t>(tileEntities_.size()));
            for (const TileEntity& tileEntity : tileEntities_) {
                nbt.stringTag("id", tileEntity.id);
                nbt.intTag("x", tileEntity.x);
                nbt.intTag("y", tileEntity.y);
                nbt.intTag("z", tileEntity.z);
                for (const auto& [name, text] : tileEntity.texts)
                    nbt.stringTag(name, text);
                nbt.endCompound();
            }
            break;
        }
    }
    nbt.endCompound();
    nbt.endCompound();
    return nbt.take();
}

} // namespace ravelin::test_support
