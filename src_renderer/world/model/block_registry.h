#pragma once
// Every block the renderer knows, as data: for each cell id its name, the atlas tile that colours
// it, its opacity, whether a viewer sees through it, the block whose colour it lends to the top
// face below it when it is a flat overlay, and the shape the 3D views draw it with; and for the
// stored ids whose look depends on the cell's data value, the cell id each value is drawn as.
//
// Cell ids are 16 bits. The stored ids 0 to 4095 are their own cell ids (0 to 127 in the worlds read
// today; a later format stores twelve bits). The looks that are no stored id lie above them, from
// kFirstLookId: the seven kinds the statistics and the block list have always shown as 128 to 239
// (the first of each run plus the data value), then the looks of the later blocks (mossy stone
// bricks, a huge mushroom's cap...), which the files show under their stored id, and the cave
// fill. The tables the views look ids up in are built from this one at compile time.

#include <array>
#include <cstdint>
#include <string_view>

namespace ravelin::block_registry {

inline constexpr int kStoredIdCount = 4096; // stored ids are twelve bits at most
inline constexpr int kFirstLookId = kStoredIdCount;
// The cell id of the look the files show as `shown` (128 to 239, the seven kinds' numbers).
constexpr int lookId(int shown) { return kFirstLookId + shown - 128; }
// The looks of later blocks that depend on the data value, shown under their stored id.
inline constexpr int kFirstLaterLook = lookId(240);
inline constexpr int kCaveFill = lookId(255); // what cave mode puts in filtered-out cells
inline constexpr int kCellIdCount = kCaveFill + 1;

// How the 3D views draw a cell.
enum class Shape : std::uint8_t {
    Cube,   // top and sides
    Grass,  // grass top over a grass side
    Water,  // water and ice: a surface
    Lava,
    Fire,
    Torch,
    Plant,  // crossed, as flowers and mushrooms
    Strip,  // a thin upright, as crops, signs and ladders
};

struct Block {
    int id;
    std::string_view name;
    int tile = -1;              // -1: drawn as nothing
    std::uint8_t alpha = 255;
    bool seeThrough = false;
    int overlay = 0;            // a flat overlay's colour id; 0 when it is none
    Shape shape = Shape::Cube;
};

// clang-format off
inline constexpr Block kBlocks[] = {
    {0, "Air", -1, 0, true},
    {1, "Stone", 1},
    {2, "Grass", 0, 255, false, 0, Shape::Grass},
    {3, "Dirt", 2},
    {4, "Cobblestone", 16},
    {5, "Wooden planks", 4},
    {6, "Sapling", -1, 255, false, 0, Shape::Cube},
    {7, "Bedrock", 17}, // its own tile: sand's would draw the floor of the world as a beach
    {8, "Water", 253, 51, true, 0, Shape::Water},
    {9, "Stationary water", 253, 51, true, 0, Shape::Water},
    {10, "Lava", 254, 255, true, 0, Shape::Lava},
    {11, "Stationary lava", 254, 255, false, 0, Shape::Lava},
    {12, "Sand", 18},
    {13, "Gravel", 19, 255, false},
    {14, "Gold ore", 32},
    {15, "Iron ore", 33},
    {16, "Coal ore", 34},
    {17, "Wood", -1},
    {18, "Leaves", -1, 255, true},
    {19, "Sponge", 48},
    {20, "Glass", 49, 64, true},
    {21, "Lapis lazuli ore", 160},
    {22, "Lapis lazuli block", 144},
    {23, "Dispenser", 46},
    {24, "Sandstone", 208},
    {25, "Note block", 74},
    {26, "Bed", 134},
    {27, "Powered rail", 179, 180, true, 27},
    {28, "Detector rail", 195, 180, true, 28},
    {29, "Sticky piston", 108},
    {30, "Cobweb", 11},
    {31, "Tall grass", -1},
    {32, "Dead shrub", 55},
    {33, "Piston", 108},
    {34, "Piston head", 107},
    {35, "Wool", -1},
    {37, "Yellow flower", 13, 255, true, 0, Shape::Plant},
    {38, "Red rose", 12, 255, true, 0, Shape::Plant},
    {39, "Brown mushroom", 29, 255, true, 0, Shape::Plant},
    {40, "Red mushroom", 28, 255, true, 0, Shape::Plant},
    {41, "Gold block", 23},
    {42, "Iron block", 22},
    {43, "Double slab", -1},
    {44, "Slab", -1},
    {45, "Brick", 8},
    {46, "TNT", 9},
    {47, "Bookshelf", 35},
    {48, "Moss stone", 36},
    {49, "Obsidian", 37},
    {50, "Torch", -1, 255, true, 0, Shape::Torch},
    {51, "Fire", 255, 200, false, 0, Shape::Fire},
    {52, "Monster spawner", 82},
    {53, "Wooden stairs", 4},
    {54, "Chest", 27},
    {55, "Redstone wire", 164, 255, true, 55},
    {56, "Diamond ore", 50},
    {57, "Diamond block", 24},
    {58, "Crafting table", 43},
    {59, "Crops", 95, 255, false, 0, Shape::Strip},
    {60, "Farmland", 87},
    {61, "Furnace", 44},
    {62, "Burning furnace", 61},
    {63, "Sign post", -1, 255, true, 0, Shape::Strip},
    {64, "Wooden door", 97, 255, true},
    {65, "Ladder", 83, 32, true, 0, Shape::Strip},
    {66, "Rail", 128, 180, true, 66},
    {67, "Cobblestone stairs", 16},
    {68, "Wall sign", -1, 255, true},
    {69, "Lever", -1, 255, true},
    {70, "Stone pressure plate", 1, 255, true, 70},
    {71, "Iron door", 98, 255, true},
    {72, "Wooden pressure plate", 4, 255, true, 72},
    {73, "Redstone ore", 51},
    {74, "Glowing redstone ore", 51},
    {75, "Redstone torch (off)", 115, 32, true, 0, Shape::Strip},
    {76, "Redstone torch (on)", -1, 255, true, 0, Shape::Torch},
    {77, "Stone button", -1, 255, true},
    {78, "Snow", 66, 255, true, 80}, // the thin cover shows as snow block
    {79, "Ice", 67, 51, true, 0, Shape::Water},
    {80, "Snow block", 66},
    {81, "Cactus", 70},
    {82, "Clay", 72},
    {83, "Sugar cane", 73, 255, true},
    {84, "Jukebox", 74},
    {85, "Fence", 4},
    {86, "Pumpkin", 119},
    {87, "Netherrack", 103},
    {88, "Soul sand", 104},
    {89, "Glowstone", 105},
    {90, "Portal", 148},
    {91, "Jack-o-lantern", 120},
    {92, "Cake", 121},
    {93, "Redstone repeater (off)", 131},
    {94, "Redstone repeater (on)", 147},
    {95, "Locked chest", 27},
    {96, "Trapdoor", 84},
    // Beta 1.8 to release 1.1, at the tiles of that time's atlas. Panes and bars are thin blocks:
    // their tile at a low opacity, as glass.
    {97, "Monster egg", 1},                 // as stone
    {98, "Stone bricks", 54},
    {99, "Huge brown mushroom", 142},       // pores
    {100, "Huge red mushroom", 142},        // pores
    {101, "Iron bars", 85, 96, true},
    {102, "Glass pane", 49, 64, true},
    {103, "Melon", 137},
    {104, "Pumpkin stem", 111, 255, true, 0, Shape::Plant},
    {105, "Melon stem", 111, 255, true, 0, Shape::Plant},
    {106, "Vines", 143, 128, true, 0, Shape::Strip},
    {107, "Fence gate", 4},
    {108, "Brick stairs", 8},
    {109, "Stone brick stairs", 54},
    {110, "Mycelium", 78},
    {111, "Lily pad", 76, 255, true, 111},
    {112, "Nether brick", 224},
    {113, "Nether brick fence", 224},
    {114, "Nether brick stairs", 224},
    {115, "Nether wart", 226, 255, true, 0, Shape::Strip}, // just planted
    {116, "Enchantment table", 166},
    {117, "Brewing stand", 157, 255, true, 0, Shape::Plant},
    {118, "Cauldron", 138},
    {119, "End portal", 37}, // the atlas has no tile for its starfield: obsidian's near black
    {120, "End portal frame", 158},
    {121, "End stone", 175},
    {122, "Dragon egg", 167},
    // Wool by data value 0 to 15.
    {lookId(128), "White wool", 64},       {lookId(129), "Orange wool", 210},     {lookId(130), "Magenta wool", 194},
    {lookId(131), "Light blue wool", 178}, {lookId(132), "Yellow wool", 162},     {lookId(133), "Light green wool", 146},
    {lookId(134), "Pink wool", 130},       {lookId(135), "Gray wool", 114},       {lookId(136), "Light gray wool", 225},
    {lookId(137), "Cyan wool", 209},       {lookId(138), "Purple wool", 193},     {lookId(139), "Blue wool", 177},
    {lookId(140), "Brown wool", 161},      {lookId(141), "Dark green wool", 145}, {lookId(142), "Red wool", 129},
    {lookId(143), "Black wool", 113},
    {lookId(144), "Oak wood", 20},          {lookId(145), "Spruce wood", 116},          {lookId(146), "Birch wood", 117},
    {lookId(160), "Oak leaves", 53, 100, true}, {lookId(161), "Spruce leaves", 133, 100, true}, {lookId(162), "Birch leaves", 132, 100, true},
    {lookId(176), "Stone slab", 6},         {lookId(177), "Sandstone slab", 208},       {lookId(178), "Wooden slab", 4},
    {lookId(179), "Cobblestone slab", 16},
    {lookId(192), "Stone double slab", 6},  {lookId(193), "Sandstone double slab", 208}, {lookId(194), "Wooden double slab", 4},
    {lookId(195), "Cobblestone double slab", 16},
    {lookId(208), "Oak sapling", 15},       {lookId(209), "Spruce sapling", 63},        {lookId(210), "Birch sapling", 79},
    {lookId(224), "Shrub"},                 {lookId(225), "Tall grass", 0},             {lookId(226), "Fern", 0},
    // The looks of later blocks that depend on the data value.
    {kFirstLaterLook, "Mossy stone bricks", 100},
    {kFirstLaterLook + 1, "Cracked stone bricks", 101},
    {kFirstLaterLook + 2, "Monster egg (cobblestone)", 16},
    {kFirstLaterLook + 3, "Monster egg (stone bricks)", 54},
    {kFirstLaterLook + 4, "Huge brown mushroom cap", 126},
    {kFirstLaterLook + 5, "Huge brown mushroom stem", 141},
    {kFirstLaterLook + 6, "Huge red mushroom cap", 125},
    {kFirstLaterLook + 7, "Huge red mushroom stem", 141},
    {kFirstLaterLook + 8, "Nether wart (growing)", 227, 255, true, 0, Shape::Strip},
    {kFirstLaterLook + 9, "Nether wart (grown)", 228, 255, true, 0, Shape::Strip},
    {kFirstLaterLook + 10, "Wet farmland", 86},
    {kCaveFill, "Cave fill", -1, 0},
};
// clang-format on

// The cell id a stored id and its data value are drawn as.
constexpr int cellIdOf(int id, int data) {
    constexpr int later = kFirstLaterLook;
    switch (id) {
    case 35: // wool: sixteen colours
        return lookId(128 + data);
    case 17: // logs: three woods
        return lookId(144 + (data > 2 ? 0 : data));
    case 18: // leaves: three woods
        return lookId(160 + (data > 2 ? 0 : data));
    case 44: // slabs: four materials
        return lookId(176 + (data > 3 ? 0 : data));
    case 43: // double slabs: four materials
        return lookId(192 + (data > 3 ? 0 : data));
    case 6: // saplings: the low two bits pick the wood, the high two count its growth
        return lookId(208 + (data & 3));
    case 31: // tall grass by its data value
        return lookId(224 + data);
    case 98: // stone bricks: plain, mossy, cracked
        return data == 1 ? later : data == 2 ? later + 1 : id;
    case 97: // monster egg: as stone, cobblestone, stone bricks
        return data == 1 ? later + 2 : data == 2 ? later + 3 : id;
    case 99:  // huge mushrooms: pores only (0), cap on top (1 to 9), all cap (14); stem (10, 15)
    case 100: {
        const int cap = id == 99 ? later + 4 : later + 6;
        if ((data >= 1 && data <= 9) || data == 14) return cap;
        if (data == 10 || data == 15) return cap + 1;
        return id;
    }
    case 115: // nether wart: planted, growing, grown
        return data == 0 ? id : data < 3 ? later + 8 : later + 9;
    case 60: // farmland: dry, or wet from nearby water
        return data == 0 ? id : later + 10;
    default:
        return id;
    }
}

// The number the files (the statistics, the block list) show for a cell id: a stored id itself,
// one of the seven kinds' looks its number from 128 to 239, a later block's look its stored id,
// the cave fill 255.
constexpr int shownId(int cellId) {
    if (cellId < kFirstLookId) return cellId;
    if (cellId < kFirstLaterLook) return cellId - kFirstLookId + 128;
    switch (cellId - kFirstLaterLook) {
    case 0:
    case 1:
        return 98;
    case 2:
    case 3:
        return 97;
    case 4:
    case 5:
        return 99;
    case 6:
    case 7:
        return 100;
    case 8:
    case 9:
        return 115;
    case 10:
        return 60;
    default:
        return cellId == kCaveFill ? 255 : cellId;
    }
}

// The number a cell id had when cell ids were a byte, and back: stored ids below 128 as
// themselves, the looks as 128 to 255 and the stored ids from 128 on after them. The tile state
// files count a chunk's cells under these numbers, so that the files of a world read before stay
// as they were.
constexpr int byteEraNumber(int cellId) {
    if (cellId < 128) return cellId;
    return cellId < kFirstLookId ? cellId + 128 : cellId - kFirstLookId + 128;
}
constexpr int cellIdOfByteEraNumber(int number) {
    if (number < 128) return number;
    return number < 256 ? number - 128 + kFirstLookId : number - 128;
}

// A cell id's entry; one with no tile, opaque and drawn as a cube for the ids the table does not
// name.
constexpr Block blockOf(int cellId) {
    for (const Block& block : kBlocks)
        if (block.id == cellId) return block;
    return Block{cellId, {}};
}

} // namespace ravelin::block_registry
