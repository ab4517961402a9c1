/*
 * Holds what the block picker shows for each block id: its name and the categories it is listed
 * under. blockName indexes one table by id, and blockInCategory searches the id list of one
 * category; the picker asks the second first and adds the name only when the answer is yes. The
 * tables are constants, so the calls need no set-up and may come in any order. A block in none of
 * the lists still shows its name under category 0, which takes every id.
 */
#include "editor/block_table.h"

#include <algorithm>
#include <span>

namespace ravelin {

namespace {

// The position in the table is the block id, so a line left out would move every later name to the
// id before its own. A name may hold blanks or be empty, since the picker writes the id and a
// blank before it and reads back only that first word; row 36 is just the number and a blank. Too
// many names do not compile, but too few leave empty ones at the end.
constexpr std::array<std::string_view, kPickerBlockCount> kBlockNames{
    "All",                           // 0
    "Stone",                         // 1
    "Grass",                         // 2
    "Dirt",                          // 3
    "Cobblestone",                   // 4
    "Wooden Plank",                  // 5
    "Sapling",                       // 6
    "Bedrock",                       // 7
    "Water",                         // 8
    "Stationary water",              // 9
    "Lava",                          // 10
    "Stationary lava",               // 11
    "Sand",                          // 12
    "Gravel",                        // 13
    "Gold ore",                      // 14
    "Iron ore",                      // 15
    "Coal ore",                      // 16
    "Wood",                          // 17
    "Leaves",                        // 18
    "Sponge",                        // 19
    "Glass",                         // 20
    "Lapis Lazuli Ore",              // 21
    "Lapis Lazuli Block",            // 22
    "Dispenser",                     // 23
    "Sandstone",                     // 24
    "Note Block",                    // 25
    "Bed",                           // 26
    "Powered Rail",                  // 27
    "Detector Rail",                 // 28
    "Sticky Piston",                 // 29
    "Cobweb",                        // 30
    "Tall grass and ferns",          // 31
    "Dead shrubs",                   // 32
    "Piston",                        // 33
    "Piston Head",                   // 34
    "Wool",                          // 35
    "",                              // 36, the moving piston block, never drawn on its own
    "Yellow flower",                 // 37
    "Red rose",                      // 38
    "Brown Mushroom",                // 39
    "Red Mushroom",                  // 40
    "Gold Block",                    // 41
    "Iron Block",                    // 42
    "Double Slabs (all types)",      // 43
    "Slabs (all types)",             // 44
    "Brick",                         // 45
    "TNT",                           // 46
    "Bookshelf",                     // 47
    "Moss Stone",                    // 48
    "Obsidian",                      // 49
    "Torch",                         // 50
    "Fire",                          // 51
    "Monster Spawner",               // 52
    "Wooden Stairs",                 // 53
    "Chest",                         // 54
    "Redstone Wire ",                // 55, with its trailing blank
    "Diamond Ore",                   // 56
    "Diamond Block",                 // 57
    "Workbench",                     // 58
    "Crops",                         // 59
    "Soil",                          // 60
    "Furnace",                       // 61
    "Burning Furnace",               // 62
    "Sign Post (might not work)",    // 63
    "Wooden Door",                   // 64
    "Ladder (might not work)",       // 65
    "Minecart Tracks",               // 66
    "Cobblestone Stairs",            // 67
    "Wall Sign (might not work)",    // 68
    "Lever (might not work)",        // 69
    "Stone Pressure Plate",          // 70
    "Iron Door",                     // 71
    "Wooden Pressure Plate",         // 72
    "Redstone Ore",                  // 73
    "Glowing Redstone Ore",          // 74
    "Redstone torch (off)",          // 75
    "Redstone torch (on)",           // 76
    "Stone Button (might not work)", // 77
    "Snow",                          // 78
    "Ice",                           // 79
    "Snow Block",                    // 80
    "Cactus",                        // 81
    "Clay",                          // 82
    "Sugar Cane",                    // 83
    "Jukebox",                       // 84
    "Fence",                         // 85
    "Pumpkin",                       // 86
    "Netherrack",                    // 87
    "Soul Sand",                     // 88
    "Glowstone",                     // 89
    "Portal field",                  // 90
    "Jack-O-Lantern",                // 91
    "Cake Block",                    // 92
    "Redstone Repeater (off)",       // 93
    "Redstone Repeater (on)",        // 94
    "Locked chest",                  // 95
    "Trapdoor",                      // 96
    // The blocks of Beta 1.8, 1.0 and 1.1.
    "Monster Egg (Silverfish stone)", // 97
    "Stone Bricks",                   // 98
    "Huge Brown Mushroom",            // 99
    "Huge Red Mushroom",              // 100
    "Iron Bars",                      // 101
    "Glass Pane",                     // 102
    "Melon",                          // 103
    "Pumpkin Stem",                   // 104
    "Melon Stem",                     // 105
    "Vines",                          // 106
    "Fence Gate",                     // 107
    "Brick Stairs",                   // 108
    "Stone Brick Stairs",             // 109
    "Mycelium",                       // 110
    "Lily Pad",                       // 111
    "Nether Brick",                   // 112
    "Nether Brick Fence",             // 113
    "Nether Brick Stairs",            // 114
    "Nether Wart",                    // 115
    "Enchantment Table",              // 116
    "Brewing Stand",                  // 117
    "Cauldron",                       // 118
    "End Portal",                     // 119
    "End Portal Frame",               // 120
    "End Stone",                      // 121
    "Dragon Egg",                     // 122
};

// Blocks of Beta 1.8, 1.0 and 1.1 (ids 97 to 122) and the pistons stand where a user would look for
// them: mycelium beside grass, the stone-like monster egg with the ores as a thing hidden in stone,
// the lily pad also on the water, the nether brick of the fortresses also under the Nether.
constexpr int kCommon[] = {1, 2, 3, 4, 7, 12, 13, 78, 79, 80, 110};
// A block can be in more than one list: 2 is also in kCommon, 111 in kLavaAndWater and 115 in
// kNether. The lists are only searched, so the order of the ids has no effect.
constexpr int kPlantlife[] = {2,  6,  17, 18, 30, 31,  32,  37,  38,  39,  40,  48,  59,
                              60, 81, 83, 86, 99, 100, 103, 104, 105, 106, 110, 111, 115};
constexpr int kLavaAndWater[] = {8, 9, 10, 11, 49, 51, 79, 111};
constexpr int kManufactured[] = {4,  5,  20, 22,  23,  24,  25,  26,  27,  28,  29,  33,  34,  41,
                                 42, 43, 44, 45,  46,  47,  50,  53,  54,  57,  58,  61,  62,  63,
                                 64, 65, 66, 67,  68,  69,  70,  71,  72,  77,  84,  85,  91,  92,
                                 95, 96, 98, 101, 102, 107, 108, 109, 112, 113, 114, 116, 117, 118};
// Not ores alone: the monster spawner (52) and clay (82) are listed here and in no other category.
constexpr int kOres[] = {14, 15, 16, 21, 52, 56, 73, 74, 82, 97};
// The pistons (29, 33, 34) stand here and in kManufactured. The lever, the pressure plates and the
// button (69, 70, 72, 77) are only there, and the redstone ores (73, 74) only in kOres.
constexpr int kRedstone[] = {29, 33, 34, 55, 75, 76, 93, 94};
constexpr int kNether[] = {7, 10, 11, 13, 49, 87, 88, 89, 90, 112, 113, 114, 115};
// The exit portal's bedrock, the pillars' obsidian and their fire, the end portal and its frame,
// end stone and the dragon egg.
constexpr int kTheEnd[] = {7, 49, 51, 119, 120, 121, 122};

// The members of categories 1 to 8.
constexpr std::array<std::span<const int>, 8> kCategoryMembers{
    kCommon, kPlantlife, kLavaAndWater, kManufactured, kOres, kRedstone, kNether, kTheEnd};

} // namespace

// The id is not checked: it must be from 0 to kPickerBlockCount - 1, the range of the picker's
// loop. A negative id would become a huge index in the cast. The view returned points at a literal
// and stays valid for the whole run.
std::string_view blockName(int id) {
    return kBlockNames[static_cast<std::size_t>(id)];
}

bool blockInCategory(int id, int category) {
    // Category 0 has no list and takes every block. So does a number outside the table, such as
    // the picker's -1 for no selection.
    if (category < 1 || static_cast<std::size_t>(category) >= kBlockCategories.size()) return true;
    // The lists start at category 1, hence the minus one: category 5 reads entry 4, kOres, and
    // finds 97 there, while category 1 reads kCommon and does not. Their order must therefore
    // follow kBlockCategories. The bound above comes from that table too, so it may have at most
    // nine entries, category 0 and one for each of the eight lists; with more, this would read
    // past the end.
    const std::span<const int> members = kCategoryMembers[static_cast<std::size_t>(category) - 1];
    return std::find(members.begin(), members.end(), id) != members.end();
}

} // namespace ravelin
