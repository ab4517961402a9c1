#pragma once
// A small world written in a few lines:
//     WorldBuilder world(folder, WorldFiles::RegionFiles);
//     world.chunk(0, 0).fillGround(64, 1);
//     world.chunk(-1, 0, Dimension::Nether).addEntity("Ghast");
//     world.write();

#include "chunk_builder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

namespace ravelin::test_support {

enum class WorldFiles { ChunkFiles, RegionFiles };
enum class Dimension { Overworld, Nether };

class WorldBuilder {
  public:
    // Chunk files are written in the Alpha layout and region chunks in the Beta layout, as the
    // game did; layout() changes that.
    WorldBuilder(std::filesystem::path folder, WorldFiles files);

    WorldBuilder& layout(ChunkLayout chunkLayout) {
        layout_ = chunkLayout;
        return *this;
    }
    WorldBuilder& levelName(std::string name) {
        levelName_ = std::move(name);
        return *this;
    }

    // The chunk, made empty (all air, no light) on first use.
    ChunkBuilder& chunk(int chunkX, int chunkZ, Dimension dimension = Dimension::Overworld);

    // level.dat and every chunk's file.
    void write() const;

    const std::filesystem::path& folder() const { return folder_; }
    static std::filesystem::path dimensionFolder(const std::filesystem::path& world, Dimension dimension);

  private:
    std::filesystem::path folder_;
    WorldFiles files_;
    ChunkLayout layout_;
    std::string levelName_ = "Test World";
    std::map<std::tuple<int, int, int>, std::unique_ptr<ChunkBuilder>> chunks_;
};

// A fresh folder below the system's temporary folder, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace ravelin::test_support
