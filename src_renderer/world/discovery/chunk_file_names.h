#pragma once
// The game names an Alpha chunk file c.X.Z.dat, with X and Z in base 36: lower-case digits and a
// leading '-' for negative values.

#include <cstdint>
#include <string_view>

namespace ravelin {

struct Base36Piece {
    std::int64_t value = 0;
    bool valid = true;
};

// One piece of a chunk file name: one character is a digit; two are "-d" or two digits; three
// must be "-dd"; four or more make the name invalid (value 0). Characters outside
// "0123456789abcdefghijklmnopqrstuvwxyz" count as the digit 0.
Base36Piece readBase36Piece(std::string_view piece);

struct ChunkFileName {
    std::int64_t x = 0;
    std::int64_t z = 0;
    bool valid = true;
};

// x from the third-to-last piece of the path cut at '.', z from the second-to-last; a missing
// piece leaves its value 0.
ChunkFileName decodeChunkFileName(std::string_view path);

} // namespace ravelin
