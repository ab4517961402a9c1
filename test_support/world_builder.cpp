/*
 * Gathers chunks in memory by dimension and position, and puts them on disk when write is called.
 * Chunk files are written one by one, while region chunks are first grouped by file. TempFolder
 * supplies a folder that lives as long as the object.
 */
#include "world_builder.h"

#include "world_files.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ravelin::test_support {

WorldBuilder::WorldBuilder(std::filesystem::path folder, WorldFiles files)
    : folder_(std::move(folder)), files_(files),
      layout_(files == WorldFiles::ChunkFiles ? ChunkLayout::Alpha : ChunkLayout::Beta) {}

ChunkBuilder& WorldBuilder::chunk(int chunkX, int chunkZ, Dimension dimension) {
    // A new key gets a null pointer, which marks first use; later calls return the same builder.
    // Adding other chunks does not move it, so earlier references stay valid.
    auto& slot = chunks_[{static_cast<int>(dimension), chunkX, chunkZ}];
    if (!slot) slot = std::make_unique<ChunkBuilder>(chunkX, chunkZ);
    return *slot;
}

std::filesystem::path WorldBuilder::dimensionFolder(const std::filesystem::path& world, Dimension dimension) {
    switch (dimension) {
    case Dimension::Nether:
        return world / "DIM-1";
    case Dimension::End:
        return world / "DIM1";
    case Dimension::Overworld:
        break;
    }
    return world;
}

void WorldBuilder::write() const {
    std::filesystem::create_directories(folder_);
    writeLevelDat(folder_, levelName_, files_ == WorldFiles::RegionFiles, spawn_);
    // The player's dimension is the game's own number, not a Dimension value: 1 is The End here,
    // but Dimension::Nether in the enum.
    for (const Player& player : players_) writePlayerFile(folder_, player.name, player.pos, player.dimension);
    if (files_ == WorldFiles::ChunkFiles) {
        for (const auto& [key, chunk] : chunks_) {
            const auto dimension = static_cast<Dimension>(std::get<0>(key));
            writeChunkFile(dimensionFolder(folder_, dimension), chunk->chunkX(), chunk->chunkZ(),
                           chunk->toNbt(layout_));
        }
        return;
    }
    // The dimension is part of the key because file names repeat: chunk (0, 0) belongs to
    // r.0.0.mcr in each dimension.
    std::map<std::pair<int, std::string>, RegionFileBuilder> regions;
    for (const auto& [key, chunk] : chunks_) {
        const int dimension = std::get<0>(key);
        regions[{dimension, regionFileName(chunk->chunkX(), chunk->chunkZ())}].putChunk(
            chunk->chunkX(), chunk->chunkZ(), chunk->toNbt(layout_));
    }
    for (const auto& [key, region] : regions) {
        region.write(dimensionFolder(folder_, static_cast<Dimension>(key.first)) / "region" / key.second);
    }
}

TempFolder::TempFolder() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "ravelin-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace ravelin::test_support
