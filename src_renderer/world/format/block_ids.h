#pragma once
// Block ids by name. A chunk's Blocks array holds the id of each cell's block; the ids below are
// those the renderer treats apart from the rest. Ids it only looks up in its tables (colours,
// tiles, statistics rows) need no name.
//
// The names live in a namespace of their own, so that a file of the views or of the tests may keep
// names such as kWater or kTorch for its own sprites and colours.

namespace ravelin::block_id {

inline constexpr int kAir = 0;
inline constexpr int kGrass = 2;
inline constexpr int kDirt = 3;
inline constexpr int kBedrock = 7;
inline constexpr int kPlanks = 5;
inline constexpr int kSapling = 6;
inline constexpr int kWater = 8; // flowing
inline constexpr int kStationaryWater = 9;
inline constexpr int kLava = 10; // flowing
inline constexpr int kStationaryLava = 11;
inline constexpr int kLog = 17;
inline constexpr int kLeaves = 18;
inline constexpr int kGlass = 20;
inline constexpr int kPoweredRail = 27;
inline constexpr int kDetectorRail = 28;
inline constexpr int kTallGrass = 31;
inline constexpr int kWool = 35;
inline constexpr int kYellowFlower = 37;
inline constexpr int kRedRose = 38;
inline constexpr int kBrownMushroom = 39;
inline constexpr int kRedMushroom = 40;
inline constexpr int kDoubleSlab = 43;
inline constexpr int kSlab = 44;
inline constexpr int kTorch = 50;
inline constexpr int kFire = 51;
inline constexpr int kRedstoneWire = 55;
inline constexpr int kCrops = 59;
inline constexpr int kSignPost = 63;
inline constexpr int kWoodenDoor = 64;
inline constexpr int kLadder = 65;
inline constexpr int kRail = 66;
inline constexpr int kWallSign = 68;
inline constexpr int kLever = 69;
inline constexpr int kStonePressurePlate = 70;
inline constexpr int kIronDoor = 71;
inline constexpr int kWoodenPressurePlate = 72;
inline constexpr int kRedstoneTorchOff = 75;
inline constexpr int kRedstoneTorchOn = 76;
inline constexpr int kStoneButton = 77;
inline constexpr int kSnow = 78; // the thin cover lying on a block
inline constexpr int kIce = 79;
inline constexpr int kSnowBlock = 80;
inline constexpr int kSugarCane = 83;
inline constexpr int kCake = 92;

// Flowing or still, water and lava behave alike wherever they are drawn.
constexpr bool isWater(int id) { return id == kWater || id == kStationaryWater; }
constexpr bool isLava(int id) { return id == kLava || id == kStationaryLava; }

// The looks that depend on a cell's data value (wool colours, woods, slab materials...) are cell
// ids of their own: world/model/block_registry.h gives them and the numbers the files show.

} // namespace ravelin::block_id
