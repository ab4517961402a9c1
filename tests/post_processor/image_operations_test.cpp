// The picture operations on tiny images whose pixels all differ.

#include "image_operations.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ravelin {
namespace {

using test::A;
using test::B;
using test::C;
using test::D;
using test::E;
using test::F;
using test::letterImage;
using test::makeImage;
using test::pixelRows;
using Rows = std::vector<std::vector<RgbaPixel>>;

TEST(Rotate, TurnsClockwiseByEachQuarter) {
    // The 2 x 3 image  A B / C D / E F  turned clockwise:
    const struct {
        // Zero is allowed here and changes nothing, although the command words refuse "rotate 0".
        // A plan without a rotate word holds 0, and that value is valid for rotateClockwise.
        int degrees;
        // The outer vector holds the rows from top to bottom, each row from left to right. The
        // quarter turns swap width and height: at 90 degrees the left column read upwards, E C A,
        // becomes the top row of a 3 x 2 image.
        Rows expected;
    } cases[] = {
        {90, {{E, C, A}, {F, D, B}}},
        {180, {{F, E}, {D, C}, {B, A}}},
        {270, {{B, D, F}, {A, C, E}}},
        {0, {{A, B}, {C, D}, {E, F}}},
    };
    for (const auto& test : cases) {
        // The rotation works on the image it is given, so each angle starts from a new copy.
        RgbaImage image = letterImage();
        std::string error;
        ASSERT_TRUE(rotateClockwise(image, test.degrees, error)) << error;
        EXPECT_EQ(pixelRows(image), test.expected) << test.degrees;
    }
}

// Every second turn starts from a 3 x 2 image instead of the 2 x 3 one, so this also covers wide
// images, which the table above does not. A mistake that mixes up width and height would not
// cancel out over the four turns.
TEST(Rotate, FourQuartersComeBackToTheStart) {
    RgbaImage image = letterImage();
    std::string error;
    for (int turn = 0; turn < 4; ++turn)
        ASSERT_TRUE(rotateClockwise(image, 90, error));
    EXPECT_EQ(pixelRows(image), pixelRows(letterImage()));
}

TEST(Mirror, HorizontallySwapsLeftAndRightVerticallyTopAndBottom) {
    RgbaImage horizontal = letterImage();
    mirrorHorizontally(horizontal);
    EXPECT_EQ(pixelRows(horizontal), (Rows{{B, A}, {D, C}, {F, E}}));

    RgbaImage vertical = letterImage();
    mirrorVertically(vertical);
    EXPECT_EQ(pixelRows(vertical), (Rows{{E, F}, {C, D}, {A, B}}));

    // A single row has no partner to swap with and must come through unchanged.
    RgbaImage single = makeImage({{A, B, C}});
    mirrorVertically(single);
    EXPECT_EQ(pixelRows(single), (Rows{{A, B, C}}));
}

// The reference "over" in real numbers, to check the whole-number version against.
RgbaPixel realOver(RgbaPixel up, RgbaPixel low) {
    // Turns both alphas into fractions. The lower pixel contributes only through the part the
    // upper one leaves open, b * (1 - a). Two fully transparent pixels give an alpha of 0 and so a
    // division by zero in mix, so callers must handle that pair themselves.
    const double a = up.alpha / 255.0, b = low.alpha / 255.0;
    const double alpha = a + b * (1 - a);
    // The colours are stored without alpha multiplied in. Each is therefore weighted by its own
    // alpha, added up, and divided by the combined alpha to get back to a stored colour.
    const auto mix = [&](int u, int l) {
        return static_cast<std::uint8_t>(std::lround((u * a + l * b * (1 - a)) / alpha));
    };
    return {mix(up.red, low.red), mix(up.green, low.green), mix(up.blue, low.blue),
            static_cast<std::uint8_t>(std::lround(alpha * 255))};
}

TEST(CompositeOver, WorkedExamples) {
    const struct {
        // In the half-over-half row, 128 / 255 is about 0.502, not 0.5, which gives a combined
        // alpha of about 0.752. Times 255 that is 191.75, rounded to 192; red is 0.502 / 0.752 x
        // 255, rounded to 170.
        RgbaPixel upper, lower, expected;
    } cases[] = {
        {{200, 100, 50, 255}, {1, 2, 3, 255}, {200, 100, 50, 255}},   // opaque upper hides the lower
        {{200, 100, 50, 0}, {1, 2, 3, 255}, {1, 2, 3, 255}},          // transparent upper shows it
        {{200, 100, 50, 0}, {1, 2, 3, 0}, {1, 2, 3, 0}},              // both transparent: the lower
        {{200, 100, 50, 128}, {9, 9, 9, 0}, {200, 100, 50, 128}},     // nothing below: the upper
        {{255, 0, 0, 51}, {0, 0, 255, 255}, {51, 0, 204, 255}},       // 20% red over opaque blue
        {{255, 255, 255, 128}, {0, 0, 0, 255}, {128, 128, 128, 255}}, // half white over black
        // Half red over half blue: alpha 0.5 + 0.5 x 0.5 = 0.75; red 0.5 / 0.75, blue 0.25 / 0.75.
        {{255, 0, 0, 128}, {0, 0, 255, 128}, {170, 0, 85, 192}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(compositeOver(test.upper, test.lower), test.expected);
}

TEST(CompositeOver, AgreesWithTheRealNumberFormulaWithinOneStep) {
    // The steps 17 and 15 both divide 255, so each loop includes the two ends, 0 and 255, where
    // rounding mistakes are easiest to see. That makes 16 x 18 = 288 pairs of alphas.
    for (int upperAlpha = 0; upperAlpha <= 255; upperAlpha += 17)
        for (int lowerAlpha = 0; lowerAlpha <= 255; lowerAlpha += 15) {
            const RgbaPixel up{240, 13, 128, static_cast<std::uint8_t>(upperAlpha)};
            const RgbaPixel low{7, 250, 66, static_cast<std::uint8_t>(lowerAlpha)};
            const RgbaPixel got = compositeOver(up, low);
            // The formula has no answer when nothing is visible, so this pair is checked against
            // the rule instead: the lower pixel is returned as it is.
            if (upperAlpha == 0 && lowerAlpha == 0) {
                EXPECT_EQ(got, low);
                continue;
            }
            const RgbaPixel want = realOver(up, low);
            // The subtraction is done in int after promotion, so it can go below zero and abs sees
            // the true distance. Colours may be one step off from the real formula; alpha, checked
            // last, may not.
            EXPECT_LE(std::abs(got.red - want.red), 1) << upperAlpha << " over " << lowerAlpha;
            EXPECT_LE(std::abs(got.green - want.green), 1) << upperAlpha << " over " << lowerAlpha;
            EXPECT_LE(std::abs(got.blue - want.blue), 1) << upperAlpha << " over " << lowerAlpha;
            EXPECT_EQ(got.alpha, want.alpha) << upperAlpha << " over " << lowerAlpha;
        }
}

TEST(DrawOver, AnchorsASmallerImageAtTheTopLeft) {
    // The clear pixel carries a strong green on purpose. If its colour leaked through in spite of
    // alpha 0, the blue below it would change.
    const RgbaPixel blue{0, 0, 255, 255}, halfRed{255, 0, 0, 128}, clear{0, 255, 0, 0};
    RgbaImage canvas = makeImage({{blue, blue, blue}, {blue, blue, blue}});
    drawOver(canvas, makeImage({{halfRed, clear}}));
    // 128 / 255 of red gives 128, and the remaining 127 / 255 of blue gives 127. The canvas is
    // opaque, so the result stays opaque.
    const RgbaPixel mixed{128, 0, 127, 255};
    EXPECT_EQ(pixelRows(canvas), (Rows{{mixed, blue, blue}, {blue, blue, blue}}));

    // A larger upper image is cut to the canvas.
    RgbaImage small = makeImage({{blue}});
    drawOver(small, letterImage());
    EXPECT_EQ(pixelRows(small), (Rows{{A}}));
}

TEST(FillBackground, ShowsTheColourUnderTransparentAndPartlyTransparentPixels) {
    // Over red, half-black keeps 127 / 255 of the red, giving {127, 0, 0}. The faint white has 51
    // / 255 = 20% weight: red stays 255, while green and blue rise from 0 to 51.
    const RgbaPixel opaque{10, 20, 30, 255}, clear{10, 20, 30, 0}, half{0, 0, 0, 128},
        faint{255, 255, 255, 51};
    RgbaImage image = makeImage({{opaque, clear}, {half, faint}});
    fillBackground(image, {255, 0, 0, 255});
    EXPECT_EQ(pixelRows(image), (Rows{{opaque, {255, 0, 0, 255}}, {{127, 0, 0, 255}, {255, 51, 51, 255}}}));
}

TEST(FillBackground, TheResultIsOpaqueEvenForAnOddBackgroundAlpha) {
    RgbaImage image = makeImage({{{0, 0, 0, 0}}});
    // Alpha 7 would leave the clear pixel almost transparent if the background were used as given.
    // Its colour is taken, but its alpha is treated as 255.
    fillBackground(image, {0, 0, 255, 7});
    EXPECT_EQ(pixelRows(image), (Rows{{{0, 0, 255, 255}}}));
}

TEST(RgbaImage, RefusesSizesThatCannotBeHeld) {
    // Four bytes per pixel: 2 x 3 x 4 = 24. A result of 0 means that there is no usable size,
    // either because a side is 0 or because the product is too big, so callers must test for it
    // before they allocate.
    EXPECT_EQ(imageByteCount(2, 3), 24u);
    EXPECT_EQ(imageByteCount(0, 3), 0u);
    EXPECT_EQ(imageByteCount(0xffffffffu, 0xffffffffu), 0u); // more than a 64-bit address space can hold
    EXPECT_EQ(imageByteCount(0x7fffffffu, 0x7fffffffu), 0u); // just under 2^64 bytes: past PTRDIFF_MAX
    EXPECT_EQ(imageByteCount(65536, 65536), 17179869184u);   // 16 GiB is a size, whether or not there is room

    RgbaImage image;
    std::string error;
    // A refused size must leave the image empty and not half set up with a width and height but no
    // pixels.
    EXPECT_FALSE(image.allocate(0x7fffffffu, 0x7fffffffu, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(image.allocate(0, 5, error));
    EXPECT_TRUE(image.empty());
}

TEST(Rotate, ARotationThatCannotBeAllocatedLeavesTheImageAlone) {
    // Rotating an empty image asks for an image with no pixels, which is refused.
    RgbaImage image;
    std::string error;
    // The message names the rotation that failed, not just the allocation beneath it.
    EXPECT_FALSE(rotateClockwise(image, 90, error));
    EXPECT_NE(error.find("cannot rotate"), std::string::npos) << error;
    EXPECT_TRUE(image.empty());
}

} // namespace
} // namespace ravelin
