#pragma once
// The picture operations of a post-processing run, on images in memory.

#include "rgba_image.h"

#include <cstdint>
#include <string>

namespace ravelin {

// "Over" compositing of straight (not premultiplied) alpha: the upper pixel in front, the lower
// one showing through where the upper is transparent or partly so.
//   alpha  = a_up + a_low (1 - a_up)
//   colour = (c_up a_up + c_low a_low (1 - a_up)) / alpha
// Worked in whole numbers scaled by 255 x 255 and rounded to nearest. A fully transparent upper
// pixel gives the lower one exactly; otherwise an opaque upper pixel or a fully transparent lower
// one gives the upper pixel exactly.
RgbaPixel compositeOver(RgbaPixel upper, RgbaPixel lower);

// Draws `upper` over `canvas` with its top-left corner on the canvas's top-left corner. Parts of
// `upper` outside the canvas are left out; canvas pixels outside `upper` stay as they are.
void drawOver(RgbaImage& canvas, const RgbaImage& upper);

// Turns the image clockwise by 90, 180 or 270 degrees (other values leave it as it is). Needs a
// second image of the same size; returns false with a message when it cannot be allocated, and
// the image is then unchanged.
bool rotateClockwise(RgbaImage& image, int degrees, std::string& error);

// Puts an opaque background behind every pixel: each becomes itself drawn over `background`, so
// transparent pixels take the background colour, partly transparent ones a mix, and opaque ones
// stay as they are. The result is opaque everywhere.
void fillBackground(RgbaImage& image, RgbaPixel background);

// Swaps left and right ("b -> d").
void mirrorHorizontally(RgbaImage& image);

// Swaps top and bottom ("b -> p").
void mirrorVertically(RgbaImage& image);

} // namespace ravelin
