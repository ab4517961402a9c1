#pragma once
// Texts kept in the map's state files as hex of their bytes, so that no byte of a world's text (a
// sign's line, a world's name or path) can break a line of the file.

#include <cstddef>
#include <optional>
#include <string>

namespace ravelin {

// Two lower-case hex digits a byte.
std::string hexOfText(const std::string& text);

// The bytes back; nothing when the digits are not pairs of hex digits or would give more than
// `mostBytes` bytes.
std::optional<std::string> textOfHex(const std::string& hex, std::size_t mostBytes);

} // namespace ravelin
