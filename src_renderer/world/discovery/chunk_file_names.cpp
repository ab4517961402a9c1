#include "world/discovery/chunk_file_names.h"

#include "world/discovery/file_name_pieces.h"

namespace ravelin {

namespace {

std::int64_t base36Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return 0;
}

} // namespace

Base36Piece readBase36Piece(std::string_view piece) {
    switch (piece.size()) {
    case 0:
        return {};
    case 1:
        return {base36Digit(piece[0]), true};
    case 2:
        if (piece[0] == '-') return {-base36Digit(piece[1]), true};
        return {36 * base36Digit(piece[0]) + base36Digit(piece[1]), true};
    case 3:
        return {-(36 * base36Digit(piece[1]) + base36Digit(piece[2])), piece[0] == '-'};
    default:
        return {0, false};
    }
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
