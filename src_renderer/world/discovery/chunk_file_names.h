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

// One piece of a chunk file name: any number of digits, after a '-' for a negative value. A value
// beyond the range of int makes the name invalid (value 0). In pieces of one or two digits,
// characters outside "0123456789abcdefghijklmnopqrstuvwxyz" count as the digit 0; longer pieces
// with such a character are invalid (value 0).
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
