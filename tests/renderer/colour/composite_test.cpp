// The compositing operator and the texel mix, with values worked out by hand from the rule
// channel = trunc((f * a + k * s * b * (1 - a)) / h), alpha = trunc(h * 255), h = a + (1 - a) * b.

#include "image/colour.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace ravelin {

void PrintTo(const Colour& c, std::ostream* os) {
    *os << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << ")";
}

namespace {

// A test name from a case's description: letters and digits kept, the rest '_'.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& param) {
    std::string name = param.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

struct CompositeCase {
    const char* name;
    Colour front;
    Colour back;
    int brightness;
    Colour expected;
};

const CompositeCase kCompositeCases[] = {
    {"opaque front stays", {10, 20, 30, 255}, {200, 100, 50, 255}, 128, {10, 20, 30, 255}},
    {"opaque front stays at any brightness", {10, 20, 30, 255}, {200, 100, 50, 255}, 300, {10, 20, 30, 255}},
    {"opaque front over transparent back", {10, 20, 30, 255}, {200, 100, 50, 0}, 128, {10, 20, 30, 255}},
    {"transparent front shows the back", {255, 255, 255, 0}, {200, 100, 50, 255}, 128, {200, 100, 50, 255}},
    {"both transparent give transparent black", {255, 255, 255, 0}, {200, 100, 50, 0}, 128, {0, 0, 0, 0}},
    // a = 128/255, b = 1, h = 1: red 200a + 100(1-a) = 150.19, green 100a + 200(1-a) = 149.80,
    // blue 50a + 40(1-a) = 45.01; each truncated.
    {"half front over opaque back truncates",
     {200, 100, 50, 128},
     {100, 200, 40, 255},
     128,
     {150, 149, 45, 255}},
    // a = b = 100/255: h = 0.63053, alpha trunc(160.78); red 100 / h = 158.6; blue 60.78 / h = 96.4.
    {"two translucent colours", {255, 0, 0, 100}, {0, 0, 255, 100}, 128, {158, 0, 96, 160}},
    // brightness 64 halves the back colour: 200 -> 100, 101 -> 50.5, 7 -> 3.5.
    {"half brightness darkens the back", {1, 2, 3, 0}, {200, 101, 7, 255}, 64, {100, 50, 3, 255}},
    // brightness 256 doubles it: red 400 keeps its low byte 144.
    {"red over 255 keeps its low byte", {0, 0, 0, 0}, {200, 100, 10, 255}, 256, {144, 200, 20, 255}},
    // brightness 192: red 300 -> 44; green 256.5 truncates to 256 -> 0.
    {"truncation before the low byte", {0, 0, 0, 0}, {200, 171, 0, 255}, 192, {44, 0, 0, 255}},
    // h * 255 = 170 + 85 * 3 / 255 = 171 exactly; red (40 a + 250 b (1 - a)) / h = 41.2.
    {"combined alpha on an exact integer", {40, 80, 120, 170}, {250, 10, 90, 3}, 128, {41, 79, 119, 171}},
    // The same colour on both sides should stay 255, but h in single precision is a little too
    // large: 255 * (a + (1 - a) b) / h = 254.99998, truncated to 254.
    {"single precision h truncates white", {255, 0, 100, 1}, {255, 0, 100, 3}, 128, {254, 0, 99, 3}},
};

void PrintTo(const CompositeCase& c, std::ostream* os) {
    *os << c.name;
}

class CompositeOverTest : public testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeOverTest, GivesTheWorkedResult) {
    const CompositeCase& c = GetParam();
    EXPECT_EQ(compositeOver(c.front, c.back, c.brightness), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompositeOverTest, testing::ValuesIn(kCompositeCases),
                         caseName<CompositeCase>);

TEST(CompositeOver, ExtremeBrightnessStaysDefined) {
    // Far outside any real use, but the conversion must neither overflow nor trap.
    const Colour back{200, 100, 10, 255};
    // 200 * 2147483647 / 128 = 3355443198.4 keeps its low byte 254; the others wrap to 255.
    EXPECT_EQ(compositeOver(Colour{0, 0, 0, 0}, back, 2147483647), (Colour{254, 255, 255, 255}));
    const Colour negative = compositeOver(Colour{0, 0, 0, 0}, back, -128);
    // -200 keeps its low byte 56 as an 8-bit store would.
    EXPECT_EQ(negative, (Colour{56, 156, 246, 255}));
}

// The rule as written, in the precisions it names, for comparison with the operator's shortcuts.
Colour compositeByTheRule(Colour front, Colour back, int brightness) {
    const float a = static_cast<float>(front.alpha / 255.0);
    const float b = static_cast<float>(back.alpha / 255.0);
    const float h = static_cast<float>(static_cast<double>(a) + (1.0 - a) * static_cast<double>(b));
    if (h == 0.0f) return Colour{0, 0, 0, 0};
    const double s = brightness / 128.0;
    const auto lowByte = [](double value) {
        return std::fabs(value) < 9223372036854775808.0
                   ? static_cast<std::uint8_t>(static_cast<std::int64_t>(value) & 0xFF)
                   : std::uint8_t{0};
    };
    const auto channel = [&](std::uint8_t f, std::uint8_t k) {
        return lowByte((f * static_cast<double>(a) + k * (s * b * (1.0 - a))) / static_cast<double>(h));
    };
    return Colour{channel(front.red, back.red), channel(front.green, back.green),
                  channel(front.blue, back.blue), lowByte(static_cast<double>(h) * 255.0)};
}

TEST(CompositeOver, AgreesWithTheRuleForEveryAlpha) {
    const int brightnesses[] = {-300,    -128,          -1,        0,         1,   4,   37,  64,
                                83,      100,           127,       128,       129, 200, 255, 1000,
                                1 << 20, (1 << 20) + 1, 123456789, 2147483647};
    const std::uint8_t channels[] = {0, 1, 77, 128, 254, 255};
    for (const std::uint8_t frontAlpha : {0, 1, 51, 128, 200, 254, 255}) {
        for (int backAlpha = 0; backAlpha < 256; ++backAlpha) {
            for (const int brightness : brightnesses) {
                for (const std::uint8_t k : channels) {
                    const Colour front{k, static_cast<std::uint8_t>(255 - k), 9, frontAlpha};
                    const Colour back{static_cast<std::uint8_t>(255 - k), k, 200,
                                      static_cast<std::uint8_t>(backAlpha)};
                    ASSERT_EQ(compositeOver(front, back, brightness),
                              compositeByTheRule(front, back, brightness))
                        << int(frontAlpha) << " over " << backAlpha << " at " << brightness;
                }
            }
        }
    }
}

struct BlendCase {
    const char* name;
    Colour base;
    Colour texel;
    double w;
    Colour expected;
};

const BlendCase kBlendCases[] = {
    {"transparent texel leaves the base", {10, 20, 30, 51}, {200, 100, 50, 0}, 1.0, {10, 20, 30, 51}},
    {"weight 0 gives the base", {10, 20, 30, 51}, {200, 100, 50, 255}, 0.0, {10, 20, 30, 51}},
    {"weight 1 gives the texel with the base alpha",
     {10, 20, 30, 51},
     {200, 100, 50, 77},
     1.0,
     {200, 100, 50, 51}},
    // alphas 127 and 127: h = 0.74902; red (100 * 0.49804 + 200 * 0.25) / h = 133.2, blue 83.2.
    {"half weight", {100, 100, 100, 255}, {200, 0, 50, 255}, 0.5, {133, 66, 83, 255}},
    // 255 * -0.25 truncates to -63, low byte 193; 255 * 1.25 to 318, low byte 62.
    {"weight above 1 wraps", {100, 100, 100, 51}, {200, 0, 50, 255}, 1.25, {107, 92, 96, 51}},
    // alphas -255 -> 1 and 510 -> 254: almost all texel.
    {"weight 2 wraps", {100, 100, 100, 51}, {200, 0, 50, 255}, 2.0, {199, 0, 50, 51}},
    // alphas 382 -> 126 and -127 -> 129.
    {"negative weight wraps", {100, 100, 100, 51}, {200, 0, 50, 255}, -0.5, {134, 65, 82, 51}},
};

void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class BlendTexelTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendTexelTest, GivesTheWorkedResult) {
    const BlendCase& c = GetParam();
    EXPECT_EQ(blendTexel(c.base, c.texel, c.w), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendTexelTest, testing::ValuesIn(kBlendCases), caseName<BlendCase>);

} // namespace
} // namespace ravelin
