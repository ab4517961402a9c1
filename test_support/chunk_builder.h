#pragma once
// One chunk described cell by cell and written as the game's tag document.
//
// Cells are indexed y + 128 * z + 2048 * x (local x and z 0..15, y 0..127). Block ids are one byte
// per cell; data values, sky light and block light one nibble per cell, the even cell in the low
// four bits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ravelin::test_support {

constexpr int kChunkSide = 16;
constexpr int kChunkHeight = 128;
constexpr std::size_t kChunkCells = 32768;

// The tags of a chunk's Level compound.
enum class ChunkTag {
    Data,
    Entities,
    LastUpdate,
    XPos,
    ZPos,
    TileEntities,
    TerrainPopulated,
    SkyLight,
    HeightMap,
    BlockLight,
    Blocks,
};

// The orders the game wrote: Alpha versions put Data first and Blocks last, Beta versions (chunk
// files and region files alike) put Blocks second and Data near the end.
enum class ChunkLayout { Alpha, Beta };

std::vector<ChunkTag> tagOrder(ChunkLayout layout);

struct Entity {
    std::string id;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct TileEntity {
    std::string id;
    int x = 0;
    int y = 0;
    int z = 0;
    std::vector<std::pair<std::string, std::string>> texts; // extra string tags, e.g. a spawner's EntityId
};

class ChunkBuilder {
  public:
    explicit ChunkBuilder(int chunkX = 0, int chunkZ = 0) : chunkX_(chunkX), chunkZ_(chunkZ) {}

    static constexpr std::size_t cellIndex(int x, int z, int y) {
        return static_cast<std::size_t>(y) + 128 * static_cast<std::size_t>(z) +
               2048 * static_cast<std::size_t>(x);
    }

    int chunkX() const { return chunkX_; }
    int chunkZ() const { return chunkZ_; }
    void moveTo(int chunkX, int chunkZ) {
        chunkX_ = chunkX;
        chunkZ_ = chunkZ;
    }

    // Everything back to air, no light, no entities.
    void clear();

    void setBlock(int x, int z, int y, std::uint8_t id) { blocks_[cellIndex(x, z, y)] = id; }
    void setBlock(int x, int z, int y, std::uint8_t id, std::uint8_t data);
    void setData(int x, int z, int y, std::uint8_t value) { setNibble(data_, cellIndex(x, z, y), value); }
    void setSkyLight(int x, int z, int y, std::uint8_t value) {
        setNibble(skyLight_, cellIndex(x, z, y), value);
    }
    void setBlockLight(int x, int z, int y, std::uint8_t value) {
        setNibble(blockLight_, cellIndex(x, z, y), value);
    }

    std::uint8_t block(int x, int z, int y) const { return blocks_[cellIndex(x, z, y)]; }
    std::uint8_t data(int x, int z, int y) const { return nibble(data_, cellIndex(x, z, y)); }
    std::uint8_t skyLight(int x, int z, int y) const { return nibble(skyLight_, cellIndex(x, z, y)); }
    std::uint8_t blockLight(int x, int z, int y) const { return nibble(blockLight_, cellIndex(x, z, y)); }

    // Cells yFrom..yTo (both included) of one column.
    void fillColumn(int x, int z, int yFrom, int yTo, std::uint8_t id, std::uint8_t data = 0);
    // Every column from y 0 to `height` - 1 with `id`, and sky light 15 above.
    void fillGround(int height, std::uint8_t id);
    void fillSkyLight(std::uint8_t value);
    void fillBlockLight(std::uint8_t value);

    void addEntity(Entity entity) { entities_.push_back(std::move(entity)); }
    void addEntity(const std::string& id) {
        entities_.push_back({id, 16.0 * chunkX_ + 8, 70.0, 16.0 * chunkZ_ + 8});
    }
    void addTileEntity(TileEntity tileEntity) { tileEntities_.push_back(std::move(tileEntity)); }

    // The arrays as stored: block ids, then the packed nibbles.
    std::span<std::uint8_t> blocks() { return blocks_; }
    std::span<const std::uint8_t> blocks() const { return blocks_; }
    std::span<std::uint8_t> packedData() { return data_; }
    std::span<const std::uint8_t> packedData() const { return data_; }
    std::span<std::uint8_t> packedSkyLight() { return skyLight_; }
    std::span<const std::uint8_t> packedSkyLight() const { return skyLight_; }
    std::span<std::uint8_t> packedBlockLight() { return blockLight_; }
    std::span<const std::uint8_t> packedBlockLight() const { return blockLight_; }
    const std::vector<Entity>& entities() const { return entities_; }

    // The chunk document: a root compound holding the Level compound with the tags in `order`
    // (a tag left out is not written).
    std::vector<std::uint8_t> toNbt(const std::vector<ChunkTag>& order) const;
    std::vector<std::uint8_t> toNbt(ChunkLayout layout) const { return toNbt(tagOrder(layout)); }

    static std::uint8_t nibble(std::span<const std::uint8_t> packed, std::size_t cell) {
        const std::uint8_t byte = packed[cell / 2];
        return cell % 2 == 0 ? byte & 0x0F : byte >> 4;
    }
    static void setNibble(std::span<std::uint8_t> packed, std::size_t cell, std::uint8_t value);

  private:
    std::array<std::uint8_t, kChunkSide * kChunkSide> heightMap() const;

    int chunkX_;
    int chunkZ_;
    // On the heap, so a builder is small enough for any stack.
    std::vector<std::uint8_t> blocks_ = std::vector<std::uint8_t>(kChunkCells, 0);
    std::vector<std::uint8_t> data_ = std::vector<std::uint8_t>(kChunkCells / 2, 0);
    std::vector<std::uint8_t> skyLight_ = std::vector<std::uint8_t>(kChunkCells / 2, 0);
    std::vector<std::uint8_t> blockLight_ = std::vector<std::uint8_t>(kChunkCells / 2, 0);
    std::vector<Entity> entities_;
    std::vector<TileEntity> tileEntities_;
};

} // namespace ravelin::test_support
