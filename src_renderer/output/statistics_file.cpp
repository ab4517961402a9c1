#include "output/statistics_file.h"

#include "report/diagnostics_log.h"
#include "platform/output_file.h"

#include "world/model/block_registry.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace ravelin {

namespace {

// The counters are indexes into the 256 block counts and are used unchecked, so each must stay
// below 256. The same name may appear in several rows, as " > Birch:" does for wood and saplings,
// so a name does not identify a row.
struct StatisticsRow {
    const char* name;
    std::initializer_list<int> counters; // a row naming two counters shows their sum
};

// The block rows in the order they are printed, by the numbers the files show: counters 128 and up
// are the looks of the kinds that depend on the data value.
const StatisticsRow kRows[] = {
    {"Air:", {0}}, {"Stone:", {1}}, {"Grass:", {2}}, {"Dirt:", {3}}, {"Cobblestone:", {4}},
    {"Moss Cobblestone:", {48}}, {"Monster Spawner:", {52}}, {"Bedrock:", {7}}, {"Snow:", {78}},
    {"Water:", {8, 9}}, {"Ice:", {79}}, {"Lava:", {10, 11}}, {"Fire:", {51}}, {"Portal Field:", {90}},
    {"Obsidian:", {49}}, {"Wood:", {17}}, {" > Normal:", {144}}, {" > Redwood:", {145}}, {" > Birch:", {146}},
    {"Sapling:", {6}}, {" > Normal:", {208}}, {" > Redwood:", {209}}, {" > Birch:", {210}},
    {"Tall grass and ferns:", {31}}, {" > Unknown shrub:", {224}}, {" > Tall grass:", {225}}, {" > Fern:", {226}},
    {" > Unknown shrub:", {227}}, {"Dead shrub:", {32}}, {"Leaves:", {18}}, {"Wooden planks:", {5}},
    {"Cactus:", {81}}, {"Yellow Flower:", {37}}, {"Red Rose:", {38}}, {"Brown Mushroom:", {39}},
    {"Red Mushroom:", {40}}, {"Cobweb:", {30}}, {"Sand:", {12}}, {"Sandstone:", {24}}, {"Snow Block:", {80}},
    {"Gravel:", {13}}, {"Clay:", {82}}, {"Gold Ore:", {14}}, {"Iron Ore:", {15}}, {"Coal Ore:", {16}},
    {"Diamond Ore:", {56}}, {"Lapis Lazuli Ore:", {21}}, {"Redstone Ore:", {73, 74}}, {"Gold:", {41}},
    {"Iron:", {42}}, {"Diamond:", {57}}, {"Lapis Lazuli:", {22}},
    {"Wool:", {35}}, {" > White:", {128}}, {" > Orange:", {129}}, {" > Magenta:", {130}},
    {" > Light Blue:", {131}}, {" > Yellow:", {132}}, {" > Light Green:", {133}}, {" > Pink:", {134}},
    {" > Gray:", {135}}, {" > Light Gray:", {136}}, {" > Cyan:", {137}}, {" > Purple:", {138}},
    {" > Blue:", {139}}, {" > Brown:", {140}}, {" > Dark Green:", {141}}, {" > Red:", {142}},
    {" > Black:", {143}}, {"Farmland:", {60}}, {"Crops:", {59}}, {"Sugar Cane:", {83}}, {"Cake:", {92}},
    {"Torch:", {50}}, {"Craft Table:", {58}}, {"Chest:", {54}}, {"Locked chest:", {95}}, {"Furnace:", {61, 62}},
    {"Dispenser:", {23}}, {"Note Block:", {25}}, {"Jukebox:", {84}}, {"Bookshelf:", {47}}, {"Beds:", {26}},
    {"Wooden Doors:", {64}}, {"Iron Doors:", {71}}, {"Wooden Stairs:", {53}}, {"Cobblestone Stairs:", {67}},
    {"Slabs:", {44}}, {" > Stone Slabs:", {176}}, {" > Sand Slabs:", {177}}, {" > Wooden Slabs:", {178}},
    {" > Cobblestone Slabs:", {179}}, {"Double Slabs:", {43}}, {" > Stone Double Slabs:", {192}},
    {" > Sand Double Slabs:", {193}}, {" > Wooden Double Slabs:", {194}}, {" > Cobblestone Double Slabs:", {195}},
    {"Sponge:", {19}}, {"Glass:", {20}}, {"Brick:", {45}}, {"TNT:", {46}}, {"Pumpkin:", {86}},
    {"Jack-O-Lantern:", {91}}, {"Netherrack:", {87}}, {"Soul Sand:", {88}}, {"Glowstone:", {89}},
    {"Signs:", {63, 68}}, {"Ladder:", {65}}, {"Fence:", {85}}, {"Minecart Track:", {66}},
    {"Powered Rail:", {27}}, {"Detector Rail:", {28}}, {"Lever:", {69}}, {"Buttons:", {77}}, {"Trapdoor:", {96}},
    {"Pressure Plates:", {70, 72}}, {"Redstone Wire:", {55}}, {"Redstone Torches:", {75, 76}},
    {"Redstone Repeaters:", {93, 94}},
};
// Stops the build when a row is lost or added by accident; a deliberate change to the table must
// change this number too.
static_assert(std::size(kRows) == 119);

// The blocks the rows above do not name, from Beta 1.7.3's pistons to release 1.1's End: written
// after them, and only for a world that holds any of them, so that the file of a world without
// them stays as it always was. A name's row counts every look of the block; its "> " rows count
// the looks apart, each named by the number its cell id had when cell ids were a byte.
const StatisticsRow kLaterRows[] = {
    {"Sticky Pistons:", {29}}, {"Pistons:", {33}}, {"Piston Heads:", {34}},
    {"Stone Bricks:", {98}}, {" > Plain:", {-98}}, {" > Mossy:", {-240}}, {" > Cracked:", {-241}},
    {"Stone Brick Stairs:", {109}}, {"Brick Stairs:", {108}},
    {"Monster Eggs:", {97}}, {" > Stone:", {-97}}, {" > Cobblestone:", {-242}}, {" > Stone Brick:", {-243}},
    {"Iron Bars:", {101}}, {"Glass Panes:", {102}}, {"Fence Gates:", {107}},
    {"Huge Brown Mushroom:", {99}}, {" > Pores:", {-99}}, {" > Cap:", {-244}}, {" > Stem:", {-245}},
    {"Huge Red Mushroom:", {100}}, {" > Pores:", {-100}}, {" > Cap:", {-246}}, {" > Stem:", {-247}},
    {"Melon:", {103}}, {"Pumpkin Stem:", {104}}, {"Melon Stem:", {105}}, {"Vines:", {106}},
    {"Lily Pad:", {111}}, {"Mycelium:", {110}},
    {"Nether Brick:", {112}}, {"Nether Brick Fence:", {113}}, {"Nether Brick Stairs:", {114}},
    {"Nether Wart:", {115}},
    {"Enchantment Table:", {116}}, {"Brewing Stand:", {117}}, {"Cauldron:", {118}},
    {"End Portal:", {119}}, {"End Portal Frame:", {120}}, {"End Stone:", {121}}, {"Dragon Egg:", {122}},
};

// The counts of the numbers the files show: each cell id's count under its shown number (a later
// block's looks under its stored id), beside the counts by cell id.
struct ShownCounts {
    explicit ShownCounts(const BlockCounts& counts) : byCell(counts), byShown(counts.size(), 0) {
        for (std::size_t cellId = 0; cellId < counts.size(); ++cellId)
            byShown[static_cast<std::size_t>(block_registry::shownId(static_cast<int>(cellId)))] += counts[cellId];
    }
    // A row's counter: a shown number counts every cell id shown under it; a negative entry names
    // one cell id by its byte-era number.
    std::uint32_t counter(int counter) const {
        if (counter < 0) return byCell[static_cast<std::size_t>(block_registry::cellIdOfByteEraNumber(-counter))];
        return byShown[static_cast<std::size_t>(counter)];
    }
    std::uint32_t row(const StatisticsRow& row) const {
        std::uint32_t value = 0;
        for (int entry : row.counters) value += counter(entry);
        return value;
    }

    const BlockCounts& byCell;
    std::vector<std::uint32_t> byShown;
};

std::string label(const std::string& name) {
    // Names are padded to 30 characters before the tab; "Cobweb:" alone to 33.
    const std::size_t width = name == "Cobweb:" ? 33 : 30;
    // "Stone:" has 6 characters and gets 24 spaces, "Cobweb:" has 7 and gets 26. A name longer
    // than the width would be kept whole, not cut.
    std::string padded = name;
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded + "\t";
}

// Written whole under a temporary name and renamed; `error` gets the status message of a failure.
bool writeWholeFile(const std::string& fileName, const std::string& text, std::string* error) {
    platform::OutputFile file(fileName, platform::NonRegular::Kept);
    if (file.write(text) && file.commit()) return true;
    if (error) *error = couldNotWriteMessage(fileName, file.error());
    return false;
}

// Negative corner values are raised by one, as the offset file has always written them.
int cornerValue(std::int64_t value) { return static_cast<int>(value < 0 ? value + 1 : value); }

} // namespace

std::string formatStatistics(const MapStatistics& statistics, int verbosity) {
    std::string text = "Map surface: " + std::to_string(std::int64_t{statistics.validCount} * 256) +
                       " square meters\nBlock amounts:\n";
    const ShownCounts counts(statistics.blockCounts);
    for (const StatisticsRow& row : kRows)
        text += label(row.name) + std::to_string(counts.row(row)) + "\n";
    const bool later = std::any_of(std::begin(kLaterRows), std::end(kLaterRows),
                                   [&](const StatisticsRow& row) { return counts.row(row) != 0; });
    if (later) {
        for (const StatisticsRow& row : kLaterRows)
            text += label(row.name) + std::to_string(counts.row(row)) + "\n";
    }
    text += "\n\n\nThese numbers might not be correct";
    const MobCounts& mobs = statistics.mobCounts;
    text += "\nZombies: " + std::to_string(mobs[kZombie]);
    text += "\nCows: " + std::to_string(mobs[kCow]);
    text += "\nSheep: " + std::to_string(mobs[kSheep]);
    text += "\nPigs: " + std::to_string(mobs[kPig]);
    text += "\nSkeletons: " + std::to_string(mobs[kSkeleton]);
    text += "\nCreepers: " + std::to_string(mobs[kCreeper]);
    text += "\nSlimes: " + std::to_string(mobs[kSlime]);
    const Extent& extent = statistics.extent;
    const SlantedExtent& slanted = statistics.slanted;
    text += "\nmaxx = " + std::to_string(extent.maxX) + " maxy = " + std::to_string(extent.maxZ) +
            " smax = " + std::to_string(slanted.maxDifference) + " smaxy = " + std::to_string(slanted.maxSum);
    text += "\nminx = " + std::to_string(extent.minX) + " miny = " + std::to_string(extent.minZ) +
            " smin = " + std::to_string(slanted.minDifference) + " sminy = " + std::to_string(slanted.minSum);
    if (verbosity > 0) {
        text += "\n";
        // By the numbers the files show: a later block's looks under its stored id.
        for (int i = 0; i < 256; ++i) {
            text += '\n';
            text += std::to_string(i);
            text += ": ";
            text += std::to_string(counts.counter(i));
        }
    }
    return text;
}

bool writeStatistics(const std::string& base, const MapStatistics& statistics, int verbosity, std::string* error) {
    return writeWholeFile(base + ".txt", formatStatistics(statistics, verbosity), error);
}

std::string formatOffsetFile(const std::string& imageFileName, int rotate, int flip, const Extent& extent) {
    // The extent counts chunks of 16 blocks: the low sides take a chunk's first block, the high
    // sides its last. With minX = -2 and maxX = 3, left is -32, raised to -31, and right is 3 * 16
    // + 15 = 63. The products are 64-bit, but the results must fit an int.
    const int left = cornerValue(std::int64_t{extent.minX} * 16);
    const int top = cornerValue(std::int64_t{extent.minZ} * 16);
    const int right = cornerValue(std::int64_t{extent.maxX} * 16 + 15);
    const int bottom = cornerValue(std::int64_t{extent.maxZ} * 16 + 15);
    struct Corner {
        int x, z;
    };
    // This is the case with neither option set; the branches below reassign the same four world
    // corners to other places in the image.
    Corner topLeft{left, top}, topRight{right, top}, bottomLeft{left, bottom}, bottomRight{right, bottom};
    if (rotate != 0 && flip == 0) {
        // A quarter turn clockwise: what was bottom left is now top left. With left 0, right 31,
        // top 0 and bottom 15, the top left corner reads "0 15" and the top right "0 0".
        topLeft = {left, bottom}, topRight = {left, top}, bottomLeft = {right, bottom}, bottomRight = {right, top};
    } else if (rotate != 0) {
        // Both options together give the quarter turn the other way, each corner being the one
        // opposite to that of the branch above.
        topLeft = {right, top}, topRight = {right, bottom}, bottomLeft = {left, top}, bottomRight = {left, bottom};
    } else if (flip != 0) {
        // Flipping alone is a half turn, not a mirror image: both coordinates of each corner
        // change sides.
        topLeft = {right, bottom}, topRight = {left, bottom}, bottomLeft = {right, top}, bottomRight = {left, top};
    }
    const auto line = [](const char* name, Corner corner) {
        return std::string(name) + std::to_string(corner.x) + " " + std::to_string(corner.z) + "\n";
    };
    // The options are printed with their own values, so a nonzero setting other than 1 shows as it
    // is. Unlike the statistics, this text ends with a line break.
    return "FileName: " + imageFileName + "\nRotated: " + std::to_string(rotate) + "\nFlipped: " +
           std::to_string(flip) + "\n" + line("TopLeft: ", topLeft) + line("TopRight: ", topRight) +
           line("BottomLeft: ", bottomLeft) + line("BottomRight: ", bottomRight);
}

bool writeOffsetFile(const RenderOptions& options, const std::string& base, const std::string& imageFileName,
                     const Extent& extent, std::string* error) {
    // A file that was not asked for counts as success, and `error` is not touched.
    if (!options.makeOffsetFile) return true;
    if (options.verbosity > 0) diagnosticsLog("Making offset file\n");
    return writeWholeFile(base + "Offset.txt", formatOffsetFile(imageFileName, options.rotate, options.flip, extent),
                          error);
}

} // namespace ravelin
