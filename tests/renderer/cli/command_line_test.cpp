/*
 * Checks how parseCommandLine turns a line of words into RenderOptions, and what
 * commandLineWarnings says about the same words. Most cases are table rows: a line and a function
 * that writes the expected differences into a set of defaults, after which expectSameOptions
 * compares the two sets field by field. The keyword form (world, custom or folder first) and the
 * legacy form (a world number first, then values by place) have a table each, because they start
 * from different defaults. Further tests start from options that are already filled in, to show
 * which fields a parse resets, or look at the files that some words create.
 */
#include "cli/command_line.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

using testing::TemporaryWorkingFolder;

// "prog" followed by the blank-separated words of `line`.
std::vector<std::string> wordsOf(const std::string& line) {
    // The first word stands for the program name, which the parser passes over. Splitting at
    // blanks means that no word in a table can contain one, and an empty line gives just the
    // program name.
    std::vector<std::string> words{"prog"};
    std::istringstream stream(line);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Works on its own copy of the options, so rows cannot influence one another. A test that wants to
// see what a parse resets passes in options that are already filled.
RenderOptions parsed(const std::string& line, RenderOptions options = {}) {
    parseCommandLine(wordsOf(line), options);
    return options;
}

// A filter table (256 layers, or 4096 stored ids) of `fill` but for `others`.
template <std::size_t Size = 256>
std::array<std::uint8_t, Size> tableWith(std::uint8_t fill, std::initializer_list<int> others) {
    // An entry of 1 lets a layer or block through and 0 leaves it out. The listed entries get the
    // opposite of the fill: tableWith(0, {5, 6}) has 1 at 5 and 6 and 0 elsewhere, as after an
    // only-word, while tableWith(1, {9}) has 0 at 9 alone, as after a not-word. The indexes must
    // lie below Size.
    std::array<std::uint8_t, Size> table{};
    table.fill(fill);
    for (int index : others)
        table[static_cast<std::size_t>(index)] = fill ? 0 : 1;
    return table;
}

// Uses EXPECT throughout, so one failing row shows all the fields that differ. A field added to
// RenderOptions needs a line here too, or both tables would pass whatever a word does to it.
void expectSameOptions(const RenderOptions& actual, const RenderOptions& expected) {
    EXPECT_EQ(actual.worldSelector, expected.worldSelector);
    EXPECT_EQ(actual.customPath, expected.customPath);
    EXPECT_EQ(actual.style, expected.style);
    EXPECT_EQ(actual.onlyBlock, expected.onlyBlock);
    EXPECT_EQ(actual.sliceLevel, expected.sliceLevel);
    EXPECT_EQ(actual.water, expected.water);
    EXPECT_EQ(actual.cave, expected.cave);
    EXPECT_EQ(actual.dayNight, expected.dayNight);
    EXPECT_EQ(actual.granularity, expected.granularity);
    EXPECT_EQ(actual.verbosity, expected.verbosity);
    EXPECT_EQ(actual.progressFile, expected.progressFile);
    EXPECT_EQ(actual.worldFormat, expected.worldFormat);
    EXPECT_EQ(actual.worldName, expected.worldName);
    EXPECT_EQ(actual.outputName, expected.outputName);
    EXPECT_EQ(actual.customOutput, expected.customOutput);
    EXPECT_EQ(actual.environment, expected.environment);
    EXPECT_EQ(actual.flip, expected.flip);
    EXPECT_EQ(actual.rotate, expected.rotate);
    EXPECT_EQ(actual.mirror, expected.mirror);
    EXPECT_EQ(actual.autoMirror, expected.autoMirror);
    EXPECT_EQ(actual.lowRamWrite, expected.lowRamWrite);
    EXPECT_EQ(actual.nether, expected.nether);
    EXPECT_EQ(actual.netherFloor, expected.netherFloor);
    EXPECT_EQ(actual.end, expected.end);
    EXPECT_EQ(actual.wooloscopy, expected.wooloscopy);
    EXPECT_EQ(actual.forceBrightness, expected.forceBrightness);
    EXPECT_EQ(actual.foolCake, expected.foolCake);
    EXPECT_EQ(actual.foolUpsideDown, expected.foolUpsideDown);
    EXPECT_EQ(actual.foolXray, expected.foolXray);
    EXPECT_EQ(actual.makeOffsetFile, expected.makeOffsetFile);
    EXPECT_EQ(actual.listAllBlocks, expected.listAllBlocks);
    EXPECT_EQ(actual.rectangleMode, expected.rectangleMode);
    EXPECT_EQ(actual.rectangle, expected.rectangle);
    EXPECT_EQ(actual.layerFilter, expected.layerFilter);
    EXPECT_EQ(actual.blockFilter, expected.blockFilter);
    EXPECT_EQ(actual.renderRequested, expected.renderRequested);
    EXPECT_EQ(actual.threads, expected.threads);
    EXPECT_EQ(actual.tilesFolder, expected.tilesFolder);
}

// One line of the keyword table. An empty function says that the line leaves the defaults of world
// 1 as they are, which is how unknown words and words without their values are checked.
struct KeywordCase {
    const char* line;                             // the words after the program
    std::function<void(RenderOptions&)> expected; // changes to the keyword-form defaults of world 1
};

// Every row is compared field by field with the keyword-form result of "world 1" plus the row's
// changes, so a row also fails when a word touches a field it should leave alone.
const std::vector<KeywordCase> kKeywordCases = {
    {"world 1", [](RenderOptions&) {}},
    {"world 1 banana 7 -3", [](RenderOptions&) {}},
    {"world 4", [](RenderOptions& o) { o.worldSelector = 4; }},
    {"world 3abc", [](RenderOptions& o) { o.worldSelector = 3; }},
    {"world -2", [](RenderOptions& o) { o.worldSelector = -2; }},
    {"world 1 normal north", [](RenderOptions& o) { o.rotate = 1; }},
    {"world 1 heightmapcolor", [](RenderOptions& o) { o.style = kStyleHeightColour; }},
    {"world 1 heightmapgray", [](RenderOptions& o) { o.style = kStyleHeightGray; }},
    {"world 1 slice", [](RenderOptions& o) { o.style = kStyleSlice; }},
    {"world 1 oblique", [](RenderOptions& o) { o.style = kStyleOblique; }},
    {"world 1 obliqueangled", [](RenderOptions& o) { o.style = kStyleObliqueAngled; }},
    {"world 1 isometric", [](RenderOptions& o) { o.style = kStyleIsometric; }},
    {"world 1 oblique isometric normal", [](RenderOptions&) {}},
    // Legacy style words mean nothing in the keyword form.
    {"world 1 obliqueangle heightcolor heightgray", [](RenderOptions&) {}},
    {"world 1 flip rotate cave wooloscopy ignorewater",
     [](RenderOptions& o) {
         // Each of these words sets a field of its own, so their order does not matter. Water is
         // drawn by default, which makes ignorewater the one word here that switches something
         // off.
         o.flip = 1;
         o.rotate = 1;
         o.cave = 1;
         o.wooloscopy = 1;
         o.water = false;
     }},
    {"world 1 nether", [](RenderOptions& o) { o.nether = 1; }},
    {"world 1 nethermode", [](RenderOptions& o) { o.nether = 1; }},
    {"world 1 netherfloor",
     [](RenderOptions& o) {
         // The floor is a variant of the nether view, so the one word sets both fields.
         o.nether = 1;
         o.netherFloor = 1;
     }},
    {"world 1 nether netherfloor nether",
     [](RenderOptions& o) {
         // A later nether does not take back the floor that netherfloor asked for.
         o.nether = 1;
         o.netherFloor = 1;
     }},
    // Of the dimension words the last one wins.
    {"world 1 end", [](RenderOptions& o) { o.end = 1; }},
    {"world 1 nether end", [](RenderOptions& o) { o.end = 1; }},
    {"world 1 netherfloor end", [](RenderOptions& o) { o.end = 1; }},
    {"world 1 end nethermode", [](RenderOptions& o) { o.nether = 1; }},
    {"world 1 end netherfloor",
     [](RenderOptions& o) {
         // Here end stays at its default of 0: netherfloor has cleared what the earlier word set.
         o.nether = 1;
         o.netherFloor = 1;
     }},
    {"world 1 end cave end",
     [](RenderOptions& o) {
         // cave is not a dimension word, so the second end leaves it alone.
         o.end = 1;
         o.cave = 1;
     }},
    {"world 1 forcebrightness lowramwrite makeoffsetfile listallblocks",
     [](RenderOptions& o) {
         o.forceBrightness = true;
         o.lowRamWrite = true;
         o.makeOffsetFile = 1;
         o.listAllBlocks = 1;
     }},
    {"world 1 fool_cake fool_upsidedown fool_xray",
     [](RenderOptions& o) {
         o.foolCake = 1;
         o.foolUpsideDown = 1;
         o.foolXray = 1;
     }},
    {"world 1 mirror", [](RenderOptions& o) { o.mirror = true; }},
    {"world 1 twilight", [](RenderOptions& o) { o.dayNight = 1; }},
    {"world 1 night", [](RenderOptions& o) { o.dayNight = 2; }},
    {"world 1 night day", [](RenderOptions&) {}},
    {"world 1 daynight 7", [](RenderOptions& o) { o.dayNight = 7; }},
    {"world 1 daynight -3x", [](RenderOptions& o) { o.dayNight = -3; }},
    {"world 1 granularity 3", [](RenderOptions& o) { o.granularity = 3.0; }},
    {"world 1 threads 3", [](RenderOptions& o) { o.threads = 3; }},
    // The count is a value word: "normal" after it is read as 0, not as a style.
    {"world 1 isometric threads normal", [](RenderOptions& o) { o.style = kStyleIsometric; }},
    {"world 1 threads", [](RenderOptions&) {}},
    {"world 1 tiles web/map isometric",
     [](RenderOptions& o) {
         // The folder name is taken as it stands, and the word after it is read as a style again.
         o.tilesFolder = "web/map";
         o.style = kStyleIsometric;
     }},
    {"world 1 tiles", [](RenderOptions&) {}},
    {"world 1 alpha", [](RenderOptions& o) { o.worldFormat = WorldFormat::ChunkFiles; }},
    {"world 1 alpha beta", [](RenderOptions& o) { o.worldFormat = WorldFormat::RegionFiles; }},
    {"world 1 beta alpha", [](RenderOptions& o) { o.worldFormat = WorldFormat::ChunkFiles; }},
    {"world 1 name Home", [](RenderOptions& o) { o.worldName = "Home"; }},
    {"world 1 outfile map.png",
     [](RenderOptions& o) {
         // Naming an output also sets customOutput, so that a chosen name can be told from the
         // default world.png. outfile and output do the same.
         o.outputName = "map.png";
         o.customOutput = true;
     }},
    {"world 1 output a.png output b.png",
     [](RenderOptions& o) {
         // The second name replaces the first.
         o.outputName = "b.png";
         o.customOutput = true;
     }},
    {"world 1 environment /games/saves/", [](RenderOptions& o) { o.environment = "/games/saves/"; }},
    {"world 1 automirror", [](RenderOptions& o) { o.autoMirror = true; }},
    // A value word is examined by the tests after its keyword in the same pass.
    {"world 1 name output file.png",
     [](RenderOptions& o) {
         // The word output is first stored as the world's name and then meets the test for output,
         // which takes file.png as its own value.
         o.worldName = "output";
         o.outputName = "file.png";
         o.customOutput = true;
     }},
    {"world 1 name mirror",
     [](RenderOptions& o) {
         // One word does two jobs here: it is the world's name and it also switches mirror on.
         o.worldName = "mirror";
         o.mirror = true;
     }},
    // ...but not by the tests before it: "night" as the value of daynight reads as 0.
    {"world 1 twilight daynight night", [](RenderOptions&) {}},
    {"world 1 name alpha", [](RenderOptions& o) { o.worldName = "alpha"; }},
    // The world word itself is the first word the scan looks at.
    {"custom north",
     [](RenderOptions& o) {
         // north is both the folder's path and a direction word, so it also sets rotate.
         o.worldSelector = 6;
         o.customPath = "north";
         o.rotate = 1;
     }},
    {"custom /worlds/mine normal",
     [](RenderOptions& o) {
         // The style word after the path asks for the default style, so nothing else differs.
         o.worldSelector = 6;
         o.customPath = "/worlds/mine";
     }},
    {"folder My",
     [](RenderOptions& o) {
         // folder differs from custom in the selector, 7 instead of 6; both keep the word that
         // follows as the path.
         o.worldSelector = 7;
         o.customPath = "My";
     }},
    {"world", [](RenderOptions& o) { o.worldSelector = 0; }},
    {"custom", [](RenderOptions& o) { o.worldSelector = 6; }},
    // View directions, without automirror.
    {"world 1 normal east", [](RenderOptions&) {}},
    {"world 1 normal south",
     [](RenderOptions& o) {
         // In the normal style east sets nothing, north sets rotate, west sets flip and south sets
         // both.
         o.flip = 1;
         o.rotate = 1;
     }},
    {"world 1 normal west", [](RenderOptions& o) { o.flip = 1; }},
    {"world 1 oblique south",
     [](RenderOptions& o) {
         // The plain oblique style goes with the normal one: south is flip and rotate.
         o.style = kStyleOblique;
         o.flip = 1;
         o.rotate = 1;
     }},
    {"world 1 obliqueangled south",
     [](RenderOptions& o) {
         // In the oblique-angled style south is flip alone, so the same direction word gives other
         // fields than in the two styles above.
         o.style = kStyleObliqueAngled;
         o.flip = 1;
     }},
    {"world 1 isometric west",
     [](RenderOptions& o) {
         // West in the isometric style sets flip and rotate, the pair that south sets in the
         // normal style.
         o.style = kStyleIsometric;
         o.flip = 1;
         o.rotate = 1;
     }},
    {"world 1 north south",
     [](RenderOptions& o) {
         // The result is that of south alone in the normal style.
         o.flip = 1;
         o.rotate = 1;
     }},
    // automirror only acts on the oblique-angled and isometric views.
    {"world 1 oblique automirror east",
     [](RenderOptions& o) {
         // autoMirror is recorded, but mirror stays false, although the same direction sets it in
         // the isometric row that follows.
         o.style = kStyleOblique;
         o.autoMirror = true;
     }},
    {"world 2 isometric automirror east",
     [](RenderOptions& o) {
         // East without the word mirror: rotate and flip stay 0 and mirror is set, as in the east
         // row of AutoMirrorTable.
         o.worldSelector = 2;
         o.style = kStyleIsometric;
         o.autoMirror = true;
         o.mirror = true;
     }},
    {"world 2 mirror isometric automirror east",
     [](RenderOptions& o) {
         // The word mirror does not cancel the mirroring of east. It changes rotate from 0 to 1
         // and leaves mirror true.
         o.worldSelector = 2;
         o.style = kStyleIsometric;
         o.autoMirror = true;
         o.rotate = 1;
         o.mirror = true;
     }},
    {"world 1 isometric automirror rotate",
     [](RenderOptions& o) {
         // There is no direction word, so rotate 1 and flip 0 are read as north, which keeps both
         // fields and needs no mirroring.
         o.style = kStyleIsometric;
         o.autoMirror = true;
         o.rotate = 1;
     }},
    {"world 1 obliqueangled automirror flip rotate",
     [](RenderOptions& o) {
         // Rotate and flip together are read as west, which keeps both and adds mirror.
         o.style = kStyleObliqueAngled;
         o.autoMirror = true;
         o.rotate = 1;
         o.flip = 1;
         o.mirror = true;
     }},
    // Filters: every onlylayer clears the table first; value words are read without moving on.
    {"world 1 onlylayer 5 onlylayer 6", [](RenderOptions& o) { o.layerFilter = tableWith(0, {6}); }},
    {"world 1 onlylayerlist 2 5 6",
     [](RenderOptions& o) {
         // The first value is a count, not a layer: 2 says that two layers follow, 5 and 6. Layer
         // 2 itself stays 0.
         o.layerFilter = tableWith(0, {5, 6});
     }},
    {"world 1 onlylayers 2 5 6",
     [](RenderOptions& o) {
         // onlylayers is the same word as onlylayerlist.
         o.layerFilter = tableWith(0, {5, 6});
     }},
    {"world 1 cut 64", [](RenderOptions& o) { o.layerFilter = tableWith(0, {64}); }},
    {"world 1 notlayer 3 notlayer 255",
     [](RenderOptions& o) {
         // Unlike the only-words, notlayer does not reset the table, so both layers end up left
         // out. 255 is the last entry of the table.
         o.layerFilter = tableWith(1, {3, 255});
     }},
    {"world 1 notlayers 3 0 1 2",
     [](RenderOptions& o) {
         // The count 3 is followed by the layers 0, 1 and 2. Entry 3 keeps its 1, which shows that
         // the count is not taken for a layer.
         o.layerFilter = tableWith(1, {0, 1, 2});
     }},
    {"world 1 notlayerlist 1 9", [](RenderOptions& o) { o.layerFilter = tableWith(1, {9}); }},
    {"world 1 notblocks 2 8 9",
     [](RenderOptions& o) {
         // Blocks have a table of their own with 4096 entries, filled by the same pattern: a count
         // of 2, then the ids 8 and 9.
         o.blockFilter = tableWith<4096>(1, {8, 9});
     }},
    {"world 1 notblocklist 2 8 9",
     [](RenderOptions& o) {
         // notblocklist gives the same table as notblocks.
         o.blockFilter = tableWith<4096>(1, {8, 9});
     }},
    {"world 1 notblock 12", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(1, {12}); }},
    {"world 1 onlyblocks 1 1", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {1}); }},
    {"world 1 onlyblocklist 3 1 2 3",
     [](RenderOptions& o) {
         // Here 3 comes twice, first as the count and then as an id, so the entries 1, 2 and 3 are
         // let through.
         o.blockFilter = tableWith<4096>(0, {1, 2, 3});
     }},
    {"world 1 onlyblock 17", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {17}); }},
    {"world 1 exclude 17", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {17}); }},
    {"world 1 only 17", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {17}); }},
    {"world 1 onlyblock 4 notblock 4", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {}); }},
    // The list's one value is the word "onlyblock" (0); that word then acts on its own.
    {"world 1 notblocklist 1 onlyblock 3", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {3}); }},
    {"world 1 onlylayer 5 notlayer 5 onlylayer 7",
     [](RenderOptions& o) { o.layerFilter = tableWith(0, {7}); }},
    {"world 1 onlylayer 5 notblock 2",
     [](RenderOptions& o) {
         // An only-word for layers leaves the block table alone, so notblock still works on a
         // table full of ones.
         o.layerFilter = tableWith(0, {5});
         o.blockFilter = tableWith<4096>(1, {2});
     }},
    {"world 1 rectangle -40 100 0 16",
     [](RenderOptions& o) {
         // A value above zero grows by 16, while zero and negative values stay: -40 and 0 are
         // kept, 100 becomes 116 and 16 becomes 32. The order of the four values does not change.
         o.rectangleMode = 1;
         o.rectangle = {-40, 116, 0, 32};
     }},
    {"world 1 spacedrectangle 1 -2 3 0",
     [](RenderOptions& o) {
         // spacedrectangle differs in the mode, 2 instead of 1. The values follow the same rule: 1
         // becomes 17, -2 stays, 3 becomes 19 and 0 stays.
         o.rectangleMode = 2;
         o.rectangle = {17, -2, 19, 0};
     }},
    {"world 1 rectangle 99999999999 0 0 0",
     [](RenderOptions& o) {
         // A number too large for an int is held at the largest one, and the 16 that other
         // positive values get must not make it overflow.
         o.rectangleMode = 1;
         o.rectangle = {2147483647, 0, 0, 0};
     }},
    // The rectangle's last value word is examined by the later tests of the same pass: "cut" (0)
    // then acts as onlylayer with the value 9. Tests before the rectangle's do not see it.
    {"world 1 rectangle 1 2 3 cut 9",
     [](RenderOptions& o) {
         // The fourth value, cut, is no number and reads as 0, and zero does not grow by 16. The
         // other three become 17, 18 and 19.
         o.rectangleMode = 1;
         o.rectangle = {17, 18, 19, 0};
         o.layerFilter = tableWith(0, {9});
     }},
    {"world 1 rectangle 1 2 3 north",
     [](RenderOptions& o) {
         // As the fourth value north reads as 0, and rotate keeps its default: a direction word
         // used as a value here does not turn the map.
         o.rectangleMode = 1;
         o.rectangle = {17, 18, 19, 0};
     }},
    // Keywords whose values lie past the end of the line are ignored.
    {"world 1 daynight", [](RenderOptions&) {}},
    {"world 1 granularity", [](RenderOptions&) {}},
    {"world 1 name", [](RenderOptions&) {}},
    {"world 1 output", [](RenderOptions&) {}},
    {"world 1 environment", [](RenderOptions&) {}},
    {"world 1 rectangle 1 2 3", [](RenderOptions&) {}},
    {"world 1 notlayer", [](RenderOptions&) {}},
    {"world 1 notblocklist 5 1 2", [](RenderOptions&) {}},
    {"world 1 notblocklist 99999999999 1", [](RenderOptions&) {}},
    {"world 1 notblocklist", [](RenderOptions&) {}},
    // The table is still cleared: only the values are missing.
    {"world 1 onlylayer", [](RenderOptions& o) { o.layerFilter = tableWith(0, {}); }},
    {"world 1 onlyblocklist 3 1 2", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {}); }},
    // Numbers that name no table entry are ignored: layers stop at 255, stored ids at 4095.
    {"world 1 onlylayer 256", [](RenderOptions& o) { o.layerFilter = tableWith(0, {}); }},
    {"world 1 notblock -1 notlayer 1000", [](RenderOptions&) {}},
    {"world 1 notblocklist 5 4096 -5 7 99999999999 256",
     [](RenderOptions& o) { o.blockFilter = tableWith<4096>(1, {7, 256}); }},
    {"world 1 onlyblock 4095", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {4095}); }},
    {"world 1 onlyblock 4096", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {}); }},
    {"world 1 onlyblocklist 3 255 1000 4095",
     [](RenderOptions& o) { o.blockFilter = tableWith<4096>(0, {255, 1000, 4095}); }},
    {"world 1 notblock 4095 notblock 4096", [](RenderOptions& o) { o.blockFilter = tableWith<4096>(1, {4095}); }},
    {"world 1 notblocklist -2 5", [](RenderOptions&) {}},
};

// Parses each line afresh and compares it with a set of options built by hand. The working folder
// is made once for the whole table; the trace names the line in a failure message, which would
// otherwise point at the same comparison for every row.
TEST(CommandLine, KeywordFormTable) {
    TemporaryWorkingFolder folder;
    for (const KeywordCase& row : kKeywordCases) {
        SCOPED_TRACE(row.line);
        RenderOptions expected;
        // The base is set before the row's function runs, so that a row such as world 4 or one
        // with output can overwrite it. The default name world.png belongs to the keyword form;
        // the legacy table starts without it.
        expected.worldSelector = 1;
        expected.outputName = "world.png";
        row.expected(expected);
        expectSameOptions(parsed(row.line), expected);
    }
}

// The automirror table: direction word and mirror give rotate, flip and mirror.
TEST(CommandLine, AutoMirrorTable) {
    // A direction word, whether the word mirror is given as well, and the three fields that have
    // to come out.
    struct Row {
        const char* direction;
        bool mirrorGiven;
        int rotate, flip;
        bool mirror;
    };
    // The eight rows give eight different results, one for each combination of the three fields.
    // The word mirror changes rotate or flip but not the mirror field: that is true for east and
    // west and false for north and south, with or without the word.
    const Row rows[] = {
        {"north", false, 1, 0, false}, {"north", true, 1, 1, false},  {"east", false, 0, 0, true},
        {"east", true, 1, 0, true},    {"south", false, 0, 1, false}, {"south", true, 0, 0, false},
        {"west", false, 1, 1, true},   {"west", true, 0, 1, true},
    };
    // Both styles share one table, so each row is tried twice. Plain oblique and normal are not in
    // the list, as automirror has no effect there.
    for (const char* style : {"isometric", "obliqueangled"}) {
        for (const Row& row : rows) {
            // Gives, for example, world 1 isometric automirror north mirror. The word mirror comes
            // last, after the direction.
            const std::string line = std::string("world 1 ") + style + " automirror " + row.direction +
                                     (row.mirrorGiven ? " mirror" : "");
            SCOPED_TRACE(line);
            const RenderOptions options = parsed(line);
            EXPECT_EQ(options.rotate, row.rotate);
            EXPECT_EQ(options.flip, row.flip);
            EXPECT_EQ(options.mirror, row.mirror);
        }
    }
}

// Without a direction word the direction is derived from rotate and flip.
TEST(CommandLine, AutoMirrorDerivesTheDirection) {
    // Has no direction column: the words hold at most rotate, flip and mirror, and the parser has
    // to find the direction from them.
    struct Row {
        const char* words;
        int rotate, flip;
        bool mirror;
    };
    // The first four rows match the rows of AutoMirrorTable without mirror. The last one starts
    // from rotate, which is north, and the word mirror then gives the result of north with mirror:
    // rotate 1, flip 1, mirror false.
    const Row rows[] = {
        {"", 0, 0, true},            // east
        {"rotate", 1, 0, false},     // north
        {"flip", 0, 1, false},       // south
        {"rotate flip", 1, 1, true}, // west
        {"rotate mirror", 1, 1, false},
    };
    for (const Row& row : rows) {
        // The first row has no words and leaves a blank at the end of the line, which wordsOf
        // drops.
        const std::string line = std::string("world 1 isometric automirror ") + row.words;
        SCOPED_TRACE(line);
        const RenderOptions options = parsed(line);
        EXPECT_EQ(options.rotate, row.rotate);
        EXPECT_EQ(options.flip, row.flip);
        EXPECT_EQ(options.mirror, row.mirror);
    }
}

// Like KeywordCase, but the function changes plain start-up defaults, as the legacy form sets no
// default output name and takes the world from its first word.
struct LegacyCase {
    const char* line;
    std::function<void(RenderOptions&)> expected; // changes to the start-up defaults
};

// The style word decides what the places after it mean. After normal come block, water, cave,
// time, output and path; the height styles go from water straight to output; slice puts its level
// before the block; the oblique styles have flip and rotate in place of water. A 0 in the output
// place means that no name is given.
const std::vector<LegacyCase> kLegacyCases = {
    {"1 normal 0 1 0 0 0", [](RenderOptions& o) { o.worldSelector = 1; }},
    {"2 normal 12 0 1 2 map.png",
     [](RenderOptions& o) {
         // The places in order: world 2, block 12, water 0 for off, cave 1, time 2 and the output
         // name, which also sets customOutput.
         o.worldSelector = 2;
         o.onlyBlock = 12;
         o.water = false;
         o.cave = 1;
         o.dayNight = 2;
         o.outputName = "map.png";
         o.customOutput = true;
     }},
    {"6 normal 0 5 0 1 0 /w/x",
     [](RenderOptions& o) {
         // Any number but 0 leaves the water on, here 5. The 0 before the path holds the output's
         // place, so the path can follow without a name being set.
         o.worldSelector = 6;
         o.dayNight = 1;
         o.customPath = "/w/x";
     }},
    // The custom path is read only for world 6.
    {"5 normal 0 1 0 0 0 /w/x", [](RenderOptions& o) { o.worldSelector = 5; }},
    {"3 heightcolor 7 0 h.png /w/x",
     [](RenderOptions& o) {
         // The height styles have no places for cave and time, so h.png comes right after the
         // water. World 3 takes no path, and the last word is passed over.
         o.worldSelector = 3;
         o.style = kStyleHeightColour;
         o.onlyBlock = 7;
         o.water = false;
         o.outputName = "h.png";
         o.customOutput = true;
     }},
    {"6 heightgray 0 1 0 /w/y",
     [](RenderOptions& o) {
         // The same places with 0 for the output, this time for world 6, so the path is read.
         o.worldSelector = 6;
         o.style = kStyleHeightGray;
         o.customPath = "/w/y";
     }},
    {"2 slice 40 5 0",
     [](RenderOptions& o) {
         // 40 is the level and 5 the block; the final 0 stands for no output name.
         o.worldSelector = 2;
         o.style = kStyleSlice;
         o.sliceLevel = 40;
         o.onlyBlock = 5;
     }},
    {"6 oblique 12 1 0 1 2 out.png /path/w",
     [](RenderOptions& o) {
         // Flip 1, rotate 0, cave 1 and time 2 follow the block. Water has no place in this style
         // and keeps its default.
         o.worldSelector = 6;
         o.style = kStyleOblique;
         o.onlyBlock = 12;
         o.flip = 1;
         o.cave = 1;
         o.dayNight = 2;
         o.outputName = "out.png";
         o.customOutput = true;
         o.customPath = "/path/w";
     }},
    {"4 obliqueangle 0 0 1 0 0 0",
     [](RenderOptions& o) {
         // obliqueangle is the legacy spelling; the keyword form calls the same style
         // obliqueangled. The second 0 is flip and the 1 after it is rotate.
         o.worldSelector = 4;
         o.style = kStyleObliqueAngled;
         o.rotate = 1;
     }},
    // A short line reads what is there.
    {"1 oblique 4",
     [](RenderOptions& o) {
         // The line ends after the block, and the fields whose places are not there keep their
         // defaults.
         o.worldSelector = 1;
         o.style = kStyleOblique;
         o.onlyBlock = 4;
     }},
    {"3", [](RenderOptions& o) { o.worldSelector = 3; }},
    {"1 banana 1 1 1", [](RenderOptions& o) { o.worldSelector = 1; }},
    // Keywords mean nothing in the legacy form, and the keyword form's words are not legacy words.
    {"1 normal 0 1 0 0 0 north nether", [](RenderOptions& o) { o.worldSelector = 1; }},
    {"1 isometric", [](RenderOptions& o) { o.worldSelector = 1; }},
};

// The same comparison as in KeywordFormTable, but without a prepared base: a row states the world
// number itself, and the output name stays at its start-up default unless the line names one.
TEST(CommandLine, LegacyFormTable) {
    TemporaryWorkingFolder folder;
    for (const LegacyCase& row : kLegacyCases) {
        SCOPED_TRACE(row.line);
        RenderOptions expected;
        row.expected(expected);
        expectSameOptions(parsed(row.line), expected);
    }
}

// The keyword defaults do not apply to the legacy form; the clearing before the form test does.
TEST(CommandLine, LegacyFormKeepsFieldsItDoesNotSet) {
    // Every field set here differs from its default, so a field that is reset can be told from one
    // that is kept.
    RenderOptions before;
    before.flip = 1;
    before.outputName = "kept.png";
    before.granularity = 2.0;
    before.nether = 1;
    before.netherFloor = 1;
    before.end = 1;
    before.wooloscopy = 1;
    before.mirror = true;
    before.worldFormat = WorldFormat::RegionFiles;
    // Tables full of zeros would let nothing through; the parse has to bring them back to all
    // ones.
    before.layerFilter.fill(0);
    before.blockFilter.fill(0);

    // The last 0 stands in the output's place, so the line names no file and kept.png has to
    // survive.
    const RenderOptions after = parsed("1 normal 0 1 0 0 0", before);
    EXPECT_EQ(after.flip, 1);
    EXPECT_EQ(after.outputName, "kept.png");
    EXPECT_EQ(after.granularity, 2.0);
    // From here on the fields are cleared before the parser looks at which form the line has, so a
    // legacy line resets them although it has no words for them.
    EXPECT_EQ(after.nether, 0);
    EXPECT_EQ(after.netherFloor, 0);
    EXPECT_EQ(after.end, 0);
    EXPECT_EQ(after.wooloscopy, 0);
    EXPECT_FALSE(after.mirror);
    EXPECT_EQ(after.worldFormat, WorldFormat::Automatic);
    EXPECT_EQ(after.layerFilter, tableWith(1, {}));
    EXPECT_EQ(after.blockFilter, tableWith<4096>(1, {}));
}

// The keyword form resets its defaults but not customOutput or the fields outside them.
TEST(CommandLine, KeywordFormResetsItsDefaults) {
    // The filled fields fall into two groups: those that the keyword form sets back, from style to
    // outputName, and two that it leaves as they were, customOutput and granularity.
    RenderOptions before;
    before.style = kStyleOblique;
    before.onlyBlock = 9;
    before.flip = 1;
    before.rotate = 1;
    before.cave = 1;
    before.dayNight = 2;
    before.sliceLevel = 30;
    before.water = false;
    before.outputName = "old.png";
    before.customOutput = true;
    before.granularity = 4.0;

    // The shortest line that selects a world in the keyword form, so every change comes from the
    // resetting and none from a later word.
    const RenderOptions after = parsed("world 1", before);
    EXPECT_EQ(after.style, kStyleNormal);
    EXPECT_EQ(after.onlyBlock, 0);
    EXPECT_EQ(after.flip, 0);
    EXPECT_EQ(after.rotate, 0);
    EXPECT_EQ(after.cave, 0);
    EXPECT_EQ(after.dayNight, 0);
    EXPECT_EQ(after.sliceLevel, 0);
    EXPECT_TRUE(after.water);
    EXPECT_EQ(after.outputName, "world.png");
    // Stays true although the name is back at world.png, so an options object that is parsed twice
    // still counts as having a chosen output.
    EXPECT_TRUE(after.customOutput);
    EXPECT_EQ(after.granularity, 4.0);
}

// Covers the program name alone and an empty list, in which not even the first word may be read. A
// world number set beforehand has to survive both.
TEST(CommandLine, NoWordsAfterTheProgramChangeNothing) {
    RenderOptions options;
    options.worldSelector = 3;
    parseCommandLine({"prog"}, options);
    parseCommandLine({}, options);
    EXPECT_EQ(options.worldSelector, 3);
}

// The parser itself creates the progress file. It must be emptied when it exists, created when it
// does not, and keep the name exactly as given.
TEST(CommandLine, ProgressCreatesTheFileEmptyUnderItsOwnName) {
    TemporaryWorkingFolder folder;
    // The old text shows that the file is emptied and not just opened.
    testing::writeFile("job.log", "old text");
    const RenderOptions options = parsed("world 1 progress job.log");
    EXPECT_EQ(options.progressFile, "job.log");
    EXPECT_EQ(testing::fileText("job.log"), "");
    EXPECT_FALSE(testing::fileExists("job.log.txt"));

    parsed("world 1 progress fresh");
    EXPECT_EQ(testing::fileText("fresh"), "");
}

// A verbosity above zero replaces problemTracker.txt with a single opening line, so the text of an
// earlier run does not mix with that of the new one.
TEST(CommandLine, VerbosityRestartsTheLog) {
    TemporaryWorkingFolder folder;
    testing::writeFile("problemTracker.txt", "earlier run\n");
    const RenderOptions options = parsed("world 1 verbosity 2");
    EXPECT_EQ(options.verbosity, 2);
    EXPECT_EQ(testing::fileText("problemTracker.txt"), "Ravelin G Renderer started with verbosity command\n");
}

// Tries both sides of the rule: without a log, 0 must not create one, and with a log, -1 must not
// change it.
TEST(CommandLine, VerbosityZeroLeavesTheLogAlone) {
    TemporaryWorkingFolder folder;
    parsed("world 1 verbosity 0");
    EXPECT_FALSE(testing::fileExists("problemTracker.txt"));
    testing::writeFile("problemTracker.txt", "earlier run\n");
    parsed("world 1 verbosity -1");
    EXPECT_EQ(testing::fileText("problemTracker.txt"), "earlier run\n");
}

// name and output are just stored while parsing; y.png must not exist yet when the parser returns.
TEST(CommandLine, ParsingWithoutFileWordsWritesNoFile) {
    TemporaryWorkingFolder folder;
    parsed("world 1 isometric automirror onlylayerlist 2 5 6 name x output y.png");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Each value the scan cannot take is named once, with what stands in its place; a keyword whose
// values are missing is named once, and the values it was given are not named as unknown words.
TEST(CommandLine, WarningsNameEachValueNotTakenAndWhatIsUsedInstead) {
    struct Row {
        const char* line;
        std::vector<std::string> warnings;
    };
    // The count of a list word is one of its values: onlyblocklist 3 1 2 needs the count and three
    // ids, which makes 4, and has 3. For daynight 5 the text names how it is drawn, not a replaced
    // value, because the option itself keeps the 5.
    const Row rows[] = {
        {"world 1 threads abc", {"Warning: value 'abc' of 'threads' is not a number; 0 used"}},
        {"world 1 threads 200", {"Warning: value '200' of 'threads' is out of range (0 to 64); 64 used"}},
        {"world 1 threads -2",
         {"Warning: value '-2' of 'threads' is out of range (0 to 64); 0 used (one per hardware thread)"}},
        {"world 1 granularity 99", {"Warning: value '99' of 'granularity' is out of range (0 to 8); 8 used"}},
        {"world 1 granularity -1", {"Warning: value '-1' of 'granularity' is out of range (0 to 8); 0 used"}},
        // Read as far as it is a number, then out of range: one warning, the one that says more.
        {"world 1 granularity 12x",
         {"Warning: value '12x' of 'granularity' is out of range (0 to 8); 8 used"}},
        {"world 1 daynight 5",
         {"Warning: value '5' of 'daynight' is out of range (0 to 2); drawn as day (0)"}},
        {"world 1 isometric output", {"Warning: 'output' needs a value; passed over"}},
        {"world 1 rectangle 0 0", {"Warning: 'rectangle' needs 4 values, 2 given; passed over"}},
        {"world 1 rectangle 0 x 0 0", {"Warning: value 'x' of 'rectangle' is not a number; 0 used"}},
        {"world 1 onlyblocklist 3 1 2", {"Warning: 'onlyblocklist' needs 4 values, 3 given; passed over"}},
        {"world 1 verbosity high", {"Warning: value 'high' of 'verbosity' is not a number; 0 used"}},
        // In the order of the words, among the unknown ones.
        {"world 1 nigth threads abc zzzz daynight",
         {"Warning: unknown word 'nigth' passed over (did you mean 'night'?)",
          "Warning: value 'abc' of 'threads' is not a number; 0 used",
          "Warning: unknown word 'zzzz' passed over", "Warning: 'daynight' needs a value; passed over"}},
        // Values in range, and the positional form, which reads its values by place, say nothing.
        {"world 1 threads 0 granularity 8 daynight 2 rectangle -5 5 -5 5 output o.png", {}},
        {"1 normal 0 1 abc 9", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Compares the whole list, so an additional warning, a repeated one or another order fails
        // as well. No options are involved: the warnings come from the words alone.
        EXPECT_EQ(commandLineWarnings(wordsOf(row.line)), row.warnings);
    }
}

// The parsed values have to agree with what the warnings announce: 99 is held at 8 and -4 at 0,
// while 5 lies inside the range and passes unchanged.
TEST(CommandLine, GranularityOutOfRangeIsHeldAtItsEnds) {
    EXPECT_EQ(parsed("world 1 granularity 99").granularity, 8.0);
    EXPECT_EQ(parsed("world 1 granularity -4").granularity, 0.0);
    EXPECT_EQ(parsed("world 1 granularity 5").granularity, 5.0);
    // daynight keeps any number (it names no time in the file name); it is drawn as day.
    EXPECT_EQ(parsed("world 1 daynight 5").dayNight, 5);
}

} // namespace
} // namespace ravelin
