#pragma once
// The image data of a PNG compressed in pieces: fixed runs of rows, each filtered and deflated on
// its own, so that pieces can be compressed in any order and on any thread, and joined into one
// zlib stream whose bytes are the same however they were made.
//
// A piece depends only on its own rows: the first row of a piece is filtered without the row above
// it (None or Sub), and each piece starts its deflate afresh and ends on a byte boundary with a sync
// flush (empty stored block), except the last, which ends the stream. The pieces' bytes follow each
// other in the zlib stream, and their Adler-32 checksums are combined into the stream's.

#include "png/png_writer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ravelin::png {

// Rows of 8-bit RGBA pixels, `width` wide: row y at first + y x stride, read backwards when mirrored.
struct RowSource {
    const std::uint8_t* first = nullptr;
    std::size_t stride = 0;
    std::uint32_t width = 0;
    bool mirror = false;
};

// How the rows of a width x height image are cut: pieces of `rows` rows, the last one shorter.
struct PieceLayout {
    std::uint32_t height = 0;
    std::uint32_t rows = 1;

    std::uint32_t count() const { return height == 0 ? 0 : (height - 1) / rows + 1; }
    std::uint32_t firstRow(std::uint32_t piece) const { return piece * rows; }
    std::uint32_t rowCount(std::uint32_t piece) const {
        const std::uint32_t first = firstRow(piece);
        return height - first < rows ? height - first : rows;
    }
};

// The layout for an image: as many rows a piece as make about compression.pieceBytes of filtered
// rows, at least one. It depends on the image's size and the settings alone.
PieceLayout pieceLayout(std::uint32_t width, std::uint32_t height, const Compression& compression);

// One piece compressed: its raw deflate bytes and the Adler-32 checksum of its filtered rows.
struct Piece {
    std::vector<std::uint8_t> deflated;
    std::uint32_t adler = 1;
    std::uint64_t length = 0; // filtered bytes, for combining the checksum
};

// Compresses pieces one after another, keeping its deflate state and rows between them; one per
// thread.
class PieceCompressor {
  public:
    explicit PieceCompressor(const Compression& compression);
    ~PieceCompressor();
    PieceCompressor(const PieceCompressor&) = delete;
    PieceCompressor& operator=(const PieceCompressor&) = delete;

    // Filters and deflates `count` rows of `source` from row `first`; `last` ends the stream.
    // False when zlib fails (out of memory); error() then says so.
    bool compress(const RowSource& source, std::uint32_t first, std::uint32_t count, bool last, Piece& out);
    const std::string& error() const { return error_; }

  private:
    bool compressRows(const RowSource& source, std::uint32_t first, std::uint32_t count, bool last,
                      Piece& out);

    struct State;
    std::unique_ptr<State> state_;
    std::string error_;
};

// The memory one PieceCompressor takes for rows `width` pixels wide: its rows and the deflate state.
std::uint64_t compressorMemory(std::uint64_t width);

} // namespace ravelin::png
