#pragma once
// The renderer's one set of option fields. The command line (or the deprecated window) fills it
// before the driver runs; during a run only the world discovery's folder rule changes
// worldSelector (7 becomes 6). Text fields are UTF-8; an empty text means "not given".

#include <array>
#include <cstdint>
#include <string>

namespace ravelin {

// Style codes. Negative codes are top-down maps, codes above 68 are the three-dimensional views.
enum StyleCode : int {
    kStyleNormal = -1,
    kStyleHeightColour = -3,
    kStyleHeightGray = -4,
    kStyleSlice = 64,
    kStyleOblique = 69,
    kStyleObliqueAngled = 70,
    kStyleIsometric = 71,
};

// How a world keeps its chunks: Alpha chunk files or McRegion region files, or not yet known (the
// world discovery settles it). The numbers are those the map's fingerprint writes.
enum class WorldFormat : int { Automatic = 0, ChunkFiles = 1, RegionFiles = 2 };

struct RenderOptions {
    int worldSelector = 0;      // 1-5 World1..World5, 6 customPath, 7 customPath inside the saves folder
    std::string customPath;     // given to custom or folder
    int style = kStyleNormal;   // a StyleCode
    int onlyBlock = 0;          // legacy form and window only
    int sliceLevel = 0;         // legacy form and window only
    bool water = true;          // cleared by ignorewater
    int cave = 0;
    int dayNight = 0;           // 0 day, 1 twilight, 2 night; daynight stores any number
    double granularity = 0.0;   // texture noise, mix weight granularity / 8
    int verbosity = 0;
    std::string progressFile;   // empty: no progress file
    WorldFormat worldFormat = WorldFormat::Automatic;
    std::string worldName;      // replaces the derived world name when not empty
    std::string outputName;     // the keyword form sets "world.png"
    bool customOutput = false;  // true: the image is named outputName exactly
    std::string environment;    // replaces the saves folder when not empty
    int flip = 0;
    int rotate = 0;
    bool mirror = false;
    bool autoMirror = false;
    bool lowRamWrite = false;
    int nether = 0;
    int netherFloor = 0;        // with nether: each column drawn from under the roof's bedrock
    int end = 0;                // The End (DIM1) instead of the world above; never set with nether
    int wooloscopy = 0;
    bool forceBrightness = false;
    int foolCake = 0;
    int foolUpsideDown = 0;
    int foolXray = 0;
    int makeOffsetFile = 0;
    int listAllBlocks = 0;
    int rectangleMode = 0;              // 0 none, 1 rectangle, 2 spacedrectangle
    std::array<int, 4> rectangle{};     // x min, x max, z min, z max in blocks, +16 when > 0
    std::array<std::uint8_t, 256> layerFilter = filledWith<256>(1);   // per height; 0 hides the layer
    std::array<std::uint8_t, 4096> blockFilter = filledWith<4096>(1); // per stored id; 0 hides the block
    bool renderRequested = false;       // set by the deprecated window's RENDER! button
    int threads = 0;                    // worker threads; 0 (or below): one per hardware thread
    std::string tilesFolder;            // not empty: the map is written as a tile pyramid there

  private:
    template <std::size_t Size>
    static constexpr std::array<std::uint8_t, Size> filledWith(std::uint8_t value) {
        std::array<std::uint8_t, Size> table{};
        table.fill(value);
        return table;
    }
};

} // namespace ravelin
