#include "render/colour/block_tables.h"

#include "world/format/block_ids.h"

#include <array>
#include <cstdint>
#include <utility>

namespace ravelin {

namespace {

using namespace block_id;

constexpr int kIdCount = 256;

// Alpha of the blocks that are not opaque; every other id from 1 to 254 has 255. Air and the
// cave-mode fill are invisible.
// clang-format off
constexpr std::pair<int, std::uint8_t> kAlphaExceptions[] = {
    {kAir, 0},           {kCaveFillId, 0},
    {kWater, 51},        {kStationaryWater, 51}, {kIce, 51},
    {kLeafWoods, 100},   {kLeafWoods + 1, 100},  {kLeafWoods + 2, 100},
    {kGlass, 64},
    {kPoweredRail, 180}, {kDetectorRail, 180},   {kRail, 180},
    {kFire, 200},
    {kLadder, 32},       {kRedstoneTorchOff, 32},
};

// Which tile of the atlas colours each block id (extended ids included). Ids not listed have no
// tile. Tiles 253 to 255 are water, lava and fire from the second image. Bedrock takes its own
// tile 17: the older table gave it sand's tile 18, which drew the floor of the world as a beach.
constexpr std::pair<int, int> kBlockTiles[] = {
    {1, 1},     {2, 0},     {3, 2},     {4, 16},    {5, 4},     {7, 17},    {8, 253},   {9, 253},
    {10, 254},  {11, 254},  {12, 18},   {13, 19},   {14, 32},   {15, 33},   {16, 34},   {19, 48},
    {20, 49},   {21, 160},  {22, 144},  {23, 46},   {24, 208},  {25, 74},   {26, 134},  {27, 179},
    {28, 195},  {30, 11},   {32, 55},   {37, 13},   {38, 12},   {39, 29},   {40, 28},   {41, 23},
    {42, 22},   {45, 8},    {46, 9},    {47, 35},   {48, 36},   {49, 37},   {51, 255},  {52, 82},
    {53, 4},    {54, 27},   {55, 164},  {56, 50},   {57, 24},   {58, 43},   {59, 95},   {61, 44},
    {62, 61},   {64, 97},   {65, 83},   {66, 128},  {67, 16},   {70, 1},    {71, 98},   {72, 4},
    {73, 51},   {74, 51},   {75, 115},  {78, 66},   {79, 67},   {80, 66},   {81, 70},   {82, 72},
    {83, 73},   {84, 74},   {85, 4},    {86, 119},  {87, 103},  {88, 104},  {89, 105},  {90, 148},
    {91, 120},  {92, 121},  {93, 131},  {94, 147},  {95, 27},   {96, 84},
    // wool, by data value 0 to 15
    {128, 64},  {129, 210}, {130, 194}, {131, 178}, {132, 162}, {133, 146}, {134, 130}, {135, 114},
    {136, 225}, {137, 209}, {138, 193}, {139, 177}, {140, 161}, {141, 145}, {142, 129}, {143, 113},
    {144, 20},  {145, 116}, {146, 117},                         // logs: oak, spruce, birch
    {160, 53},  {161, 133}, {162, 132},                         // leaves
    {176, 6},   {177, 208}, {178, 4},   {179, 16},              // slabs
    {192, 6},   {193, 208}, {194, 4},   {195, 16},              // double slabs
    {208, 15},  {209, 63},  {210, 79},                          // saplings
    {225, 0},   {226, 0},                                       // tall grass, fern
};
// clang-format on
constexpr int kGrassSideTile = 3;

// Ids a viewer sees through (of lava, only the flowing kind).
// clang-format off
constexpr int kSeeThroughIds[] = {
    kAir, kWater, kStationaryWater, kLava, kIce, kGlass,
    kLeaves, kLeafWoods, kLeafWoods + 1, kLeafWoods + 2,
    kPoweredRail, kDetectorRail, kRail, kRedstoneWire, kStonePressurePlate, kWoodenPressurePlate, kSnow,
    kYellowFlower, kRedRose, kBrownMushroom, kRedMushroom, kSugarCane,
    kTorch, kRedstoneTorchOff, kRedstoneTorchOn, kLever, kStoneButton, kLadder,
    kSignPost, kWallSign, kWoodenDoor, kIronDoor,
};
// clang-format on

// Thin blocks that lie on the block below and lend its top face their colour.
constexpr std::pair<int, int> kFlatOverlays[] = {
    {kPoweredRail, kPoweredRail},
    {kDetectorRail, kDetectorRail},
    {kRedstoneWire, kRedstoneWire},
    {kRail, kRail},
    {kStonePressurePlate, kStonePressurePlate},
    {kWoodenPressurePlate, kWoodenPressurePlate},
    {kSnow, kSnowBlock}, // snow cover shows as snow block
};

struct Tables {
    std::array<std::uint8_t, kIdCount> alpha{};
    std::array<std::int16_t, kIdCount> tile{};
    std::array<bool, kIdCount> seeThrough{};
    std::array<std::int16_t, kIdCount> overlay{};
};

constexpr Tables makeTables() {
    Tables tables;
    for (int id = 0; id < kIdCount; ++id) {
        tables.alpha[id] = 255;
        tables.tile[id] = -1;
    }
    for (const auto& [id, alpha] : kAlphaExceptions)
        tables.alpha[id] = alpha;
    for (const auto& [id, tile] : kBlockTiles)
        tables.tile[id] = static_cast<std::int16_t>(tile);
    for (const int id : kSeeThroughIds)
        tables.seeThrough[id] = true;
    for (const auto& [id, colourId] : kFlatOverlays)
        tables.overlay[id] = static_cast<std::int16_t>(colourId);
    return tables;
}

constexpr Tables kTables = makeTables();

constexpr bool inRange(int id) {
    return id >= 0 && id < kIdCount;
}

} // namespace

std::uint8_t blockAlphaValue(int id) {
    if (id == kGrassSidePseudoId) return 255;
    return inRange(id) ? kTables.alpha[id] : 0;
}

int blockTile(int id) {
    if (id == kGrassSidePseudoId) return kGrassSideTile;
    return inRange(id) ? kTables.tile[id] : -1;
}

bool isSeeThroughId(int id) {
    return inRange(id) && kTables.seeThrough[id];
}

int overlayId(int id) {
    return inRange(id) ? kTables.overlay[id] : 0;
}

} // namespace ravelin
