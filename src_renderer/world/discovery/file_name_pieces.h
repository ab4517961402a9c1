#pragma once
// Chunk and region coordinates are read from the last pieces of a file's whole path cut at '.',
// the way the C function strtok cuts it, so dots in folder names do not matter.

#include <cstddef>
#include <string_view>
#include <vector>

namespace ravelin {

// The path cut at every '.', empty pieces skipped.
std::vector<std::string_view> splitAtDots(std::string_view path);

// The piece `fromEnd` places before the end (1 = the last), or nullptr when there are fewer pieces.
const std::string_view* pieceFromEnd(const std::vector<std::string_view>& pieces, std::size_t fromEnd);

} // namespace ravelin
