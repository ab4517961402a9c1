/*
 * Works on whole images in memory: stacking, turning, filling the background and mirroring.
 * compositeOver holds the blending rule that drawOver and fillBackground apply to each pixel. All
 * but the rotation work in place; rotateClockwise needs a second image and is the only operation
 * that can fail.
 */
#include "image_operations.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace ravelin {

RgbaPixel compositeOver(RgbaPixel upper, RgbaPixel lower) {
    // A transparent upper pixel changes nothing, not even the colour values under alpha 0.
    if (upper.alpha == 0) return lower;
    // Opaque over anything, or anything over transparent, is the upper pixel itself, so no
    // rounding touches it.
    if (upper.alpha == 255 || lower.alpha == 0) return upper;
    // Weights scaled by 255: the upper pixel counts a_up x 255, the lower a_low x (255 - a_up).
    const std::uint32_t upperWeight = std::uint32_t{upper.alpha} * 255;
    const std::uint32_t lowerWeight = std::uint32_t{lower.alpha} * (255 - upper.alpha);
    const std::uint32_t total = upperWeight + lowerWeight; // the alpha (0 to 1) x 65025
    // Adding total / 2 rounds to nearest. Red 200 at alpha 128 over red 100 at alpha 255 has
    // weights 32640 and 32385, total 65025, and gives 150. The total is never 0 because
    // upper.alpha is at least 1 here, and the largest sum, about 16.6 million, fits in 32 bits.
    const auto mix = [&](std::uint8_t up, std::uint8_t low) {
        return static_cast<std::uint8_t>((up * upperWeight + low * lowerWeight + total / 2) / total);
    };
    return {mix(upper.red, lower.red), mix(upper.green, lower.green), mix(upper.blue, lower.blue),
            static_cast<std::uint8_t>((total + 127) / 255)};
}

void drawOver(RgbaImage& canvas, const RgbaImage& upper) {
    // Only the overlap from the top left corner is drawn; the canvas never grows, and what the
    // upper image does not cover stays.
    const std::uint32_t width = std::min(canvas.width(), upper.width());
    const std::uint32_t height = std::min(canvas.height(), upper.height());
    for (std::uint32_t y = 0; y < height; ++y) {
        RgbaPixel* target = canvas.row(y);
        const RgbaPixel* source = upper.row(y);
        for (std::uint32_t x = 0; x < width; ++x)
            target[x] = compositeOver(source[x], target[x]);
    }
}

bool rotateClockwise(RgbaImage& image, int degrees, std::string& error) {
    // Any other value, such as 0, means no turn and counts as success.
    if (degrees != 90 && degrees != 180 && degrees != 270) return true;
    const std::uint32_t width = image.width();
    const std::uint32_t height = image.height();
    const bool quarter = degrees != 180;
    RgbaImage turned;
    // A quarter turn swaps the sides. If the allocation fails, the image is still as it was,
    // because it is replaced only after the copy.
    if (!turned.allocate(quarter ? height : width, quarter ? width : height, error)) {
        error = "cannot rotate: " + error;
        return false;
    }
    // Source pixel (x, y) goes to: 90: (h-1-y, x); 180: (w-1-x, h-1-y); 270: (y, w-1-x).
    for (std::uint32_t y = 0; y < height; ++y) {
        const RgbaPixel* source = image.row(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            // In an image 3 wide and 2 high, 90 degrees takes (0, 0) to (1, 0), the top right
            // corner of the 2 by 3 result.
            if (degrees == 90)
                turned.at(height - 1 - y, x) = source[x];
            else if (degrees == 180)
                turned.at(width - 1 - x, height - 1 - y) = source[x];
            else
                turned.at(y, width - 1 - x) = source[x];
        }
    }
    image = std::move(turned);
    return true;
}

void fillBackground(RgbaImage& image, RgbaPixel background) {
    // With an opaque lower pixel the two weights always add up to 65025, so every result has alpha
    // 255.
    background.alpha = 255;
    for (std::uint32_t y = 0; y < image.height(); ++y) {
        RgbaPixel* pixels = image.row(y);
        for (std::uint32_t x = 0; x < image.width(); ++x)
            pixels[x] = compositeOver(pixels[x], background);
    }
}

void mirrorHorizontally(RgbaImage& image) {
    for (std::uint32_t y = 0; y < image.height(); ++y)
        std::reverse(image.row(y), image.row(y) + image.width());
}

void mirrorVertically(RgbaImage& image) {
    // With height 0, the unsigned height - 1 below would wrap to a huge row number. In an odd
    // height the middle row stays where it is.
    if (image.height() < 2) return;
    for (std::uint32_t top = 0, bottom = image.height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.row(top), image.row(top) + image.width(), image.row(bottom));
}

} // namespace ravelin
