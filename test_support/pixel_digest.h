#pragma once
// A digest of decoded pixels, to tell whether two maps hold the same pixels whatever their
// compressed bytes: FNV-1a over the width and height (four bytes each, low first) and the RGBA
// bytes, as 16 hex digits. The pixel tests keep these of reference maps; the bench compares builds.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

inline std::string pixelDigest(std::uint32_t width, std::uint32_t height,
                               const std::vector<unsigned char>& rgba) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const std::uint32_t side : {width, height})
        for (int shift = 0; shift < 32; shift += 8)
            add(static_cast<unsigned char>(side >> shift));
    for (const unsigned char byte : rgba)
        add(byte);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace test_support
