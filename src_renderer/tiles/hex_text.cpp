/*
 * Turns a text into hex, two digits a byte, and back, the way back refusing malformed or oversized
 * input instead of returning part of it.
 */
#include "tiles/hex_text.h"

#include <charconv>
#include <system_error>

namespace ravelin {

std::string hexOfText(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::optional<std::string> textOfHex(const std::string& hex, std::size_t mostBytes) {
    if (hex.size() % 2 != 0 || hex.size() / 2 > mostBytes) return std::nullopt;
    std::string text;
    text.reserve(hex.size() / 2);
    for (std::size_t k = 0; k < hex.size(); k += 2) {
        unsigned value = 0;
        // from_chars reads "4g" as 4 without an error, so only the end pointer shows that the
        // second character was no hex digit.
        const auto [end, error] = std::from_chars(hex.data() + k, hex.data() + k + 2, value, 16);
        if (error != std::errc() || end != hex.data() + k + 2) return std::nullopt;
        text += static_cast<char>(value);
    }
    return text;
}

} // namespace ravelin
