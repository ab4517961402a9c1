#include "world/discovery/chunk_file_names.h"

#include "world/discovery/file_name_pieces.h"

#include <algorithm>

namespace ravelin {

namespace {

bool isBase36Digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

std::int64_t base36Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return 0;
}

} // namespace

Base36Piece readBase36Piece(std::string_view piece) {
    if (piece.empty()) return {};
    // A lone '-' is a digit like any other character outside the alphabet.
    const bool negative = piece.size() > 1 && piece[0] == '-';
    if (negative) piece.remove_prefix(1);
    // The game writes a chunk's int coordinate in as many digits as it takes (six at most). Up to
    // two digits any character reads, as ever; longer pieces must be all digits, so that a
    // piece of a folder's or another file's name is not taken for a coordinate.
    if (piece.size() > 2 && !std::all_of(piece.begin(), piece.end(), isBase36Digit)) return {0, false};
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t value = 0;
    for (const char c : piece) {
        value = 36 * value + base36Digit(c);
        if (value > kLimit) return {0, false};
    }
    if (!negative && value == kLimit) return {0, false};
    return {negative ? -value : value, true};
}

ChunkFileName decodeChunkFileName(std::string_view path) {
    const std::vector<std::string_view> pieces = splitAtDots(path);
    ChunkFileName name;
    if (const std::string_view* piece = pieceFromEnd(pieces, 3)) {
        const Base36Piece x = readBase36Piece(*piece);
        name.x = x.value;
        name.valid = name.valid && x.valid;
    }
    if (const std::string_view* piece = pieceFromEnd(pieces, 2)) {
        const Base36Piece z = readBase36Piece(*piece);
        name.z = z.value;
        name.valid = name.valid && z.valid;
    }
    return name;
}

} // namespace ravelin
