/*
 * Builds smooth noise by hashing the whole-number corners around a point to values from -1 up to 1
 * and blending between them. The same seed and corner give the same value, so neighbouring cells
 * agree along their shared edge.
 */
#include "example_noise.h"

namespace ravelin::test_support {

namespace {

double smooth(double t) {
    // The curve is flat at 0 and 1, so cells join without a crease; 0.25 becomes 0.15625.
    return t * t * (3.0 - 2.0 * t);
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

double corner(std::uint32_t seed, std::int64_t x, std::int64_t y, std::int64_t z) {
    return unitOf(hashOf(seed, x, y, z)) * 2.0 - 1.0;
}

} // namespace

double valueNoise2(std::uint32_t seed, double x, double z) {
    // Floor rather than a plain cast keeps the fraction in range below zero: -0.25 lies in cell -1
    // at 0.75, where a cast would give cell 0.
    const double fx = std::floor(x);
    const double fz = std::floor(z);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iz = static_cast<std::int64_t>(fz);
    const double tx = smooth(x - fx);
    const double tz = smooth(z - fz);
    const double near = lerp(corner(seed, ix, 0, iz), corner(seed, ix + 1, 0, iz), tx);
    const double far = lerp(corner(seed, ix, 0, iz + 1), corner(seed, ix + 1, 0, iz + 1), tx);
    return lerp(near, far, tz);
}

double valueNoise3(std::uint32_t seed, double x, double y, double z) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double fz = std::floor(z);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const auto iz = static_cast<std::int64_t>(fz);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double tz = smooth(z - fz);
    double planes[2];
    for (int dy = 0; dy < 2; ++dy) {
        const double near = lerp(corner(seed, ix, iy + dy, iz), corner(seed, ix + 1, iy + dy, iz), tx);
        const double far = lerp(corner(seed, ix, iy + dy, iz + 1), corner(seed, ix + 1, iy + dy, iz + 1), tx);
        planes[dy] = lerp(near, far, tz);
    }
    return lerp(planes[0], planes[1], ty);
}

} // namespace ravelin::test_support
