#include "options/render_styles.h"

#include "options/render_options.h"

#include <array>

namespace ravelin {

namespace {

// clang-format off
constexpr std::array<RenderStyle, 7> kRenderStyles{{
    // code               keyword           legacy word     name piece       the name tells water, level, view
    //                    legend            window label      3-D    angled turns on the square grid
    {kStyleNormal,        "normal",         "normal",       "-normal",       true,  false, true,
                          "normal",         "Normal",         false, false, true},
    {kStyleHeightColour,  "heightmapcolor", "heightcolor",  "-heightcolor",  true,  false, false,
                          "height colour",  "Heightmap",      false, false, true},
    {kStyleHeightGray,    "heightmapgray",  "heightgray",   "-heightgray",   true,  false, false,
                          "height gray",    "Heightgray",     false, false, true},
    {kStyleOblique,       "oblique",        "oblique",      "-oblique",      true,  false, true,
                          "oblique",        "Oblique",        true,  false, true},
    {kStyleObliqueAngled, "obliqueangled",  "obliqueangle", "-obliqueangle", true,  false, true,
                          "oblique-angled", "Oblique-angled", true,  true,  false},
    {kStyleSlice,         "slice",          "slice",        "-slice-",       false, true,  false,
                          "slice",          "Slice",          false, false, false},
    {kStyleIsometric,     "isometric",      "",             "",              false, false, true,
                          "isometric",      "Isometric",      true,  true,  false},
}};
// clang-format on

// The codes are ordered, and code that compares them relies on it: the turning top-down maps are
// negative, the slice lies between, and the projected views come last, from 69 on.
constexpr bool codesOrdered() {
    for (const RenderStyle& style : kRenderStyles) {
        const bool turningTopDown = style.turnsOnSquareGrid && !style.threeDimensional;
        if (turningTopDown != (style.code < 0)) return false;
        if (style.threeDimensional != (style.code >= kStyleOblique)) return false;
    }
    return true;
}
static_assert(codesOrdered());

} // namespace

std::span<const RenderStyle> renderStyles() { return kRenderStyles; }

const RenderStyle* findRenderStyle(int code) {
    for (const RenderStyle& style : kRenderStyles)
        if (style.code == code) return &style;
    return nullptr;
}

bool isAngledView(int style) {
    const RenderStyle* row = findRenderStyle(style);
    return row && row->angled;
}

bool isThreeDimensionalView(int style) {
    const RenderStyle* row = findRenderStyle(style);
    return row && row->threeDimensional;
}

bool turnsOnSquareGrid(int style) {
    const RenderStyle* row = findRenderStyle(style);
    return row && row->turnsOnSquareGrid;
}

const char* styleLegendName(int style) {
    const RenderStyle* row = findRenderStyle(style);
    return row ? row->legendName : "normal";
}

} // namespace ravelin
