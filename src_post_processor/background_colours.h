#pragma once
// The background colours of the "color" word. The names are the items of the interface's
// "Background" list; the values are the plain primaries and their mix:
//   White 255,255,255   Red 255,0,0   Green 0,255,0   Blue 0,0,255   Yellow 255,255,0   Black 0,0,0
// Green is the full-strength primary like Red and Blue, not the darker web "green" (0,128,0).

#include "rgba_image.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravelin {

struct BackgroundColour {
    std::string_view name;
    RgbaPixel pixel;
};

// The colour of an exact name ("White", "Red", "Green", "Blue", "Yellow", "Black"), or nothing.
std::optional<RgbaPixel> backgroundColour(std::string_view name);

// The accepted names with `separator` between them, for messages.
std::string backgroundColourNames(std::string_view separator = ", ");

} // namespace ravelin
