#pragma once
// A small world written in a few lines:
//     WorldBuilder world(folder, WorldFiles::RegionFiles);
//     world.chunk(0, 0).fillGround(64, 1);
//     world.chunk(-1, 0, Dimension::Nether).addEntity("Ghast");
//     world.chunk(0, 0, Dimension::End).fillGround(50, 121);
//     world.write();

#include "chunk_builder.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace ravelin::test_support {

enum class WorldFiles { ChunkFiles, RegionFiles };
enum class Dimension { Overworld, Nether, End };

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

    WorldBuilder& spawn(int x, int y, int z) {
        spawn_ = {x, y, z};
        return *this;
    }
    // A file players/<name>.dat with the player's Pos and Dimension (-1 in the Nether, 1 in The End).
    WorldBuilder& player(std::string name, std::array<double, 3> pos, int dimension = 0) {
        players_.push_back({std::move(name), pos, dimension});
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
    std::array<int, 3> spawn_ = {0, 70, 0};
    struct Player {
        std::string name;
        std::array<double, 3> pos;
        int dimension;
    };
    std::vector<Player> players_;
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
