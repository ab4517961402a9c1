#include "output/output_name.h"

namespace ravelin {

std::string composeOutputName(const RenderOptions& options, const std::string& worldName) {
    if (options.customOutput) return options.outputName;

    std::string name = worldName;
    const char* styleWord = nullptr;
    switch (options.style) {
    case kStyleNormal: styleWord = "-normal"; break;
    case kStyleHeightColour: styleWord = "-heightcolor"; break;
    case kStyleHeightGray: styleWord = "-heightgray"; break;
    case kStyleOblique: styleWord = "-oblique"; break;
    case kStyleObliqueAngled: styleWord = "-obliqueangle"; break;
    default: break;
    }
    if (styleWord) {
        name += styleWord;
        if (!options.water) name += "-nowater";
    } else if (options.style == kStyleSlice) {
        name += "-slice-" + std::to_string(options.sliceLevel);
    }
    if (options.wooloscopy) name += "-wooloscopic";
    if (options.nether) name += "-nether";
    if (options.style == kStyleNormal || options.style > 68) {
        if (options.flip != 0) name += "-flipped";
        if (options.rotate != 0) name += "-rotated";
        if (options.cave != 0) name += "-cave";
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
