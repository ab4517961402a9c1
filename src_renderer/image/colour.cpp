#include "image/colour.h"

#include <cmath>
#include <cstdint>

namespace ravelin {

namespace {

// The low byte of trunc(value). Colour arithmetic may overshoot 255 (a brightness above 128) or
// go below 0 (a weight outside 0 to 1); such values keep their low byte, the way an 8-bit store
// of the integer would. Every double at or beyond 2^63 in size is a multiple of 256, so its low
// byte is 0; that bound also keeps the conversion to a 64-bit integer defined.
std::uint8_t lowByte(double value) {
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (!(std::fabs(value) < kLimit)) return 0;
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(value) & 0xFF);
}

} // namespace

Colour compositeOver(Colour front, Colour back, int brightness) {
    // A transparent front is the first colour put into a pixel. With a = 0 the combined alpha is b
    // itself and each channel k x s x b / b, which is exactly k x s: the products involved are
    // exact in double precision while the brightness stays within 2^20. So the result is the back
    // colour at the brightness, in integers.
    if (front.alpha == 0 && brightness >= -(1 << 20) && brightness <= (1 << 20)) {
        if (back.alpha == 0) return Colour{0, 0, 0, 0};
        const auto channel = [brightness](std::uint8_t k) {
            return static_cast<std::uint8_t>((std::int64_t{k} * brightness / 128) & 0xFF);
        };
        const float b = static_cast<float>(back.alpha / 255.0);
        return Colour{channel(back.red), channel(back.green), channel(back.blue),
                      lowByte(static_cast<double>(b) * 255.0)};
    }
    // The alphas and the combined alpha are single-precision values and the rest is double: the
    // truncations below depend on it to the last unit (a colour over itself can end one short).
    const float a = static_cast<float>(front.alpha / 255.0);
    const float b = static_cast<float>(back.alpha / 255.0);
    const float h = static_cast<float>(static_cast<double>(a) + (1.0 - a) * static_cast<double>(b));
    if (h == 0.0f) return Colour{0, 0, 0, 0};

    const double s = brightness / 128.0;
    const double backWeight = s * b * (1.0 - a);
    const auto channel = [&](std::uint8_t f, std::uint8_t k) {
        return lowByte((f * static_cast<double>(a) + k * backWeight) / static_cast<double>(h));
    };
    return Colour{channel(front.red, back.red), channel(front.green, back.green),
                  channel(front.blue, back.blue), lowByte(static_cast<double>(h) * 255.0)};
}

Colour blendTexel(Colour base, Colour texel, double w) {
    // With no weight the texel is composited behind an opaque base, which leaves the base as it is.
    if (texel.alpha == 0 || w == 0.0) return base;
    const std::uint8_t baseAlpha = base.alpha;
    base.alpha = lowByte(255.0 * (1.0 - w));
    texel.alpha = lowByte(255.0 * w);
    Colour result = compositeOver(base, texel, 128);
    result.alpha = baseAlpha;
    return result;
}

} // namespace ravelin
