#pragma once
// What one post-processing run is asked to do, as read from its command words.

#include "rgba_image.h"

#include <optional>
#include <string>
#include <vector>

namespace ravelin {

struct PostProcessPlan {
    // The images to use, the top layer first: n names after "merge n", or the one after "input".
    std::vector<std::string> inputs;
    // Clockwise degrees: 0, 90, 180 or 270.
    int rotation = 0;
    // The opaque colour put behind the image, when "color" was given.
    std::optional<RgbaPixel> background;
    bool mirrorHorizontally = false; // left and right swap ("b -> d")
    bool mirrorVertically = false;   // top and bottom swap ("b -> p")
    bool deleteInputs = false;
    std::string output;
};

} // namespace ravelin
