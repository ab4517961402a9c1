#pragma once
// The renderer's styles, one row each: the words that choose a style, what it adds to the image's
// name, its names on the tile page and in the old settings window, and the facts about its drawing
// that more than one part of the renderer asks.

#include <span>
#include <string_view>

namespace ravelin {

struct RenderStyle {
    int code;                    // its StyleCode (options/render_options.h)
    std::string_view keyword;    // its word in the keyword form: "world 1 isometric"
    std::string_view legacyWord; // its word in the positional form: "1 obliqueangle 0 ..."; empty: none
    // The image's name after the world name: the piece (empty: none), then "-nowater" when water
    // is ignored and the name tells it, or the slice level, and "-flipped", "-rotated", "-cave"
    // and the time of day when the name tells the view.
    std::string_view namePiece;
    bool nameTellsWater;
    bool nameTellsSliceLevel;
    bool nameTellsView;
    const char* legendName;  // on the tile page
    const char* windowLabel; // on the old settings window's button
    // Drawn as a view of the cells from above and in front (the projected views), so that a chunk
    // covers more pixels than its 16 x 16 columns; the others draw one pixel per block column.
    bool threeDimensional;
    // Turned by an eighth of a turn: the chunks lie along the diagonals of the image, and a compass
    // direction turns the map the other way round for the flipped directions.
    bool angled;
    // Flip and rotate move the chunks on the square grid by half and quarter turns, and a rotated
    // map is as wide as the unturned one is high. The slice is never moved; the angled views turn
    // on their diagonal grid instead.
    bool turnsOnSquareGrid;
};

// Every style, in the order of the keyword form's style words.
std::span<const RenderStyle> renderStyles();

// The row of a style code; nullptr for a code that names no style.
const RenderStyle* findRenderStyle(int code);

bool isAngledView(int style);           // oblique-angled and isometric
bool isThreeDimensionalView(int style); // oblique, oblique-angled and isometric
bool turnsOnSquareGrid(int style);      // normal, the two height maps and oblique

// The style's name on the tile page; "normal" for a code that names no style.
const char* styleLegendName(int style);

} // namespace ravelin
