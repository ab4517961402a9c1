/*
 * Builds the image's file name by appending words in a fixed order, some taken from the style's
 * row and some from the options.
 */
#include "output/output_name.h"

#include "options/render_styles.h"

namespace ravelin {

std::string composeOutputName(const RenderOptions& options, const std::string& worldName) {
    if (options.customOutput) return options.outputName;

    std::string name = worldName;
    const RenderStyle* style = findRenderStyle(options.style);
    if (style) {
        name += style->namePiece;
        // The slice's piece ends in a dash, so level 64 on "world" gives "world-slice-64.png".
        if (style->nameTellsSliceLevel) name += std::to_string(options.sliceLevel);
        if (style->nameTellsWater && !options.water) name += "-nowater";
    }
    if (options.wooloscopy) name += "-wooloscopic";
    if (options.nether) name += "-nether";
    if (options.nether && options.netherFloor) name += "-floor";
    if (options.end) name += "-end";
    if (style && style->nameTellsView) {
        if (options.flip != 0) name += "-flipped";
        if (options.rotate != 0) name += "-rotated";
        if (options.cave != 0) name += "-cave";
        // Numbers other than 0, 1 and 2 can be stored here and add no word, so such maps share one
        // name.
        switch (options.dayNight) {
        case 0: name += "-day"; break;
        case 1: name += "-daynight"; break;
        case 2: name += "-night"; break;
        default: break;
        }
    }
    if (options.onlyBlock != 0) name += "-only-" + std::to_string(options.onlyBlock);
    return name + ".png";
}

} // namespace ravelin
