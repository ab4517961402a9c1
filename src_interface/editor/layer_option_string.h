#pragma once
// The layer text (`LayerOptionString`): one layer's settings as the words of a renderer command line.
//
// Every word is followed by exactly one blank, so the text ends with a blank. A free text (world
// folder, custom path, map name) stands in double quotes right after its keyword and is put in as it
// stands: nothing is escaped. Numbers are plain decimal. The words, in writing order:
//   folder "<world>" | custom "<path>"       the world (custom when the last world entry is selected)
//   name "<map name>"                        always, also when empty
//   normal|heightmapcolor|heightmapgray|oblique|obliqueangled|isometric
//   north|east|south|west
//   onlylayers|notlayers <n> <list>          layer filter: the item count, then the trimmed list
//   onlyblocks|notblocks <n> <list>          block filter, the same
//   twilight|night                           day writes nothing
//   checkeachlayer ignorewater cave nether end netherfloor wooloscopy forcebrightness flip rotate fool_xray
//   fool_cake fool_upsidedown                one word per ticked switch
//   granularity <1..8>
//   mirror
//   automirror|sautomirror                   always one of the two
//   lowramwrite listallblocks makeoffsetfile
//   rectangle|spacedrectangle <minx> <maxx> <minz> <maxz>
//                                            or the placeholder "fileminx filemaxx fileminz filemaxz",
//                                            which the job fills from the marked offset file
// The legacy form "world <n>" names the folder World<n>; it is read, never written.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor/layer_controls.h"

namespace ravelin {

// The words for the indexes of the style and orientation lists.
inline constexpr std::array<std::string_view, 6> kStyleWords{"normal",  "heightmapcolor", "heightmapgray",
                                                             "oblique", "obliqueangled",  "isometric"};
inline constexpr std::array<std::string_view, 4> kOrientationWords{"north", "east", "south", "west"};
// Day (index 0) writes no word.
inline constexpr std::array<std::string_view, 3> kTimeWords{"", "twilight", "night"};

// The placeholder of a chunk range taken from the marked offset file.
inline constexpr std::string_view kOffsetFilePlaceholder = "fileminx filemaxx fileminz filemaxz ";

// The layer text that the controls describe (`writeleveloptions` without the store).
std::string writeLayerOptionString(const LayerControls& controls);

// The tokens of a layer text: the text is cut at every double quote; the pieces outside quotes are
// trimmed and split at every single blank (a run of blanks gives empty tokens, an empty piece none),
// and each piece inside quotes becomes one token that keeps its quotes. An unmatched last quote
// quotes the rest of the text.
std::vector<std::string> tokenizeLayerOptionString(std::string_view text);

} // namespace ravelin
