#pragma once
// A stack entry as the stack list shows it: a short summary of its layer text, so that layers can
// be told apart at a glance; the list shows the whole text on hover.
//
//   <world>: <style>, <direction>, <time>[, <mode>]...
//
// The world is the folder's name, or the last part of a custom path; the style is the editor's
// own item ("Heightmap, gray" as "Heightmap gray"); the modes are the words that change which part
// of the world is drawn, in the order of the text: cave, Nether, Nether floor, The End, no water,
// each layer, layer and block filters, a chunk range. A text the editor would not write (typed
// by hand) is summarised as far as its words are known.

#include <string>
#include <string_view>

namespace ravelin {

std::string layerSummary(std::string_view layerText);

} // namespace ravelin
