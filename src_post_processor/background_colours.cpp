/*
 * Keeps the accepted colour names and their opaque pixels in one table, which serves both the
 * lookup and the list of names in messages, so a new row reaches both.
 */
#include "background_colours.h"

#include <array>

namespace ravelin {

namespace {

constexpr std::array<BackgroundColour, 6> backgroundColours{{
    {"White", {255, 255, 255, 255}},
    {"Red", {255, 0, 0, 255}},
    {"Green", {0, 255, 0, 255}},
    {"Blue", {0, 0, 255, 255}},
    {"Yellow", {255, 255, 0, 255}},
    {"Black", {0, 0, 0, 255}},
}};

} // namespace

std::optional<RgbaPixel> backgroundColour(std::string_view name) {
    for (const BackgroundColour& colour : backgroundColours)
        if (colour.name == name) return colour.pixel;
    return std::nullopt;
}

std::string backgroundColourNames(std::string_view separator) {
    std::string names;
    for (const BackgroundColour& colour : backgroundColours) {
        // An empty text marks the first name, so no separator leads or trails.
        if (!names.empty()) names += separator;
        names += colour.name;
    }
    return names;
}

} // namespace ravelin
