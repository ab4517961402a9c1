#pragma once
// Deterministic hashing and smooth value noise for the example world. Only integer mixing and
// plain double arithmetic, so every machine produces the same world from the same seed.

#include <cmath>
#include <cstdint>

namespace ravelin::test_support {

constexpr std::uint64_t mix64(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

constexpr std::uint32_t hashOf(std::uint32_t seed, std::int64_t a, std::int64_t b, std::int64_t c = 0) {
    std::uint64_t h = mix64(seed + 0x9E3779B97F4A7C15ULL);
    h = mix64(h ^ static_cast<std::uint64_t>(a) * 0xC2B2AE3D27D4EB4FULL);
    h = mix64(h ^ static_cast<std::uint64_t>(b) * 0x165667B19E3779F9ULL);
    h = mix64(h ^ static_cast<std::uint64_t>(c) * 0x27D4EB2F165667C5ULL);
    return static_cast<std::uint32_t>(h >> 32);
}

// A number in [0, 1) from a hash.
constexpr double unitOf(std::uint32_t hash) {
    return hash / 4294967296.0;
}

// Smooth noise in [-1, 1] with features about one unit apart.
double valueNoise2(std::uint32_t seed, double x, double z);
double valueNoise3(std::uint32_t seed, double x, double y, double z);

} // namespace ravelin::test_support
