#pragma once
// The colour of a pixel or block, and the one compositing operator of all drawing.

#include <cstdint>

namespace ravelin {

struct Colour {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::uint8_t alpha = 0; // 0 transparent, 255 opaque

    friend bool operator==(const Colour&, const Colour&) = default;
};

// Puts `back` behind `front` (what the pixel already holds stays in front). Brightness 128 is
// full brightness; above it the back colour is brightened and a channel over 255 keeps its low byte.
Colour compositeOver(Colour front, Colour back, int brightness);

// Mixes one texel into a tile's average colour with weight w (granularity / 8).
Colour blendTexel(Colour base, Colour texel, double w);

} // namespace ravelin

static_assert(sizeof(ravelin::Colour) == 4, "a Colour is the four bytes of an RGBA pixel");
