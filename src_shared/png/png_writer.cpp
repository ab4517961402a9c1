/*
 * Writes a PNG from rows handed in bands of any height. writeRows() copies them into a buffer
 * holding one piece; each time it is full, the PieceCompressor deflates it and the PngAssembler
 * sends it on to the sink, so memory stays at about one piece. The calls must be start(),
 * writeRows() until all rows are in, then finish(). Any failure is final: fail() records it and
 * later calls return false.
 */
#include "png/png_writer.h"

#include "png/piece_compressor.h"
#include "png/png_assembler.h"
#include "png/png_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace ravelin::png {

struct Writer::State {
    ByteSink* sink = nullptr;
    WriteSettings settings;
    std::optional<PngAssembler> assembler;
    std::optional<PieceCompressor> compressor;
    PieceLayout layout;
    std::uint32_t width = 0;
    std::vector<std::uint8_t> rows; // the rows of the piece being filled
    std::uint32_t rowsHeld = 0;
    std::uint32_t rowsWritten = 0;
    // Also the index of the piece now being filled.
    std::uint32_t piecesWritten = 0;
    bool started = false;
    bool finished = false;
    bool failed = false;
};

std::uint64_t writerMemory(std::uint64_t width, const Compression& compression) {
    const std::uint64_t rowBytes = 4 * width;
    // The extra byte is the filter type before each row. At 1000 pixels a row takes 4001 bytes, so
    // 1 MiB gives 262 rows; a row longer than pieceBytes still gets a piece of its own.
    const std::uint64_t pieceRows = std::max<std::uint64_t>(1, compression.pieceBytes / (rowBytes + 1));
    return pieceRows * rowBytes + compressorMemory(width) + compression.chunkBytes;
}

Writer::Writer(ByteSink& sink, const WriteSettings& settings) : state_(std::make_unique<State>()) {
    // Kept by address: the sink must outlive the writer.
    state_->sink = &sink;
    state_->settings = settings;
}

Writer::~Writer() = default;

// The first reason stays in error_, because start(), writeRows() and finish() return before
// reaching here once failed is set.
bool Writer::fail(const std::string& reason) {
    state_->failed = true;
    error_ = reason;
    return false;
}

bool Writer::start(std::uint32_t width, std::uint32_t height) {
    State& state = *state_;
    if (state.failed) return false;
    if (state.started) return fail("the image was started already");
    state.started = true;
    const std::uint32_t maxSide = std::min(state.settings.maxSide, kMaxSide);
    if (width == 0 || height == 0 || width > maxSide || height > maxSide) return fail("Invalid IHDR data");
    const Compression& compression = state.settings.compression;
    state.assembler.emplace(*state.sink, compression);
    state.compressor.emplace(compression);
    state.layout = pieceLayout(width, height, compression);
    state.width = width;
    if (!state.assembler->start(width, height)) return fail("write failed");
    return true;
}

bool Writer::writeRows(const std::uint8_t* pixels, std::uint32_t rows, std::size_t stride) {
    State& state = *state_;
    if (state.failed) return false;
    if (!state.started || state.finished) return fail("rows handed in outside the image");
    // rowsWritten never exceeds the height, so the subtraction cannot wrap, as adding rows to it
    // might.
    if (rows > state.layout.height - state.rowsWritten) return fail("more rows than the image has");
    const std::size_t rowBytes = std::size_t{state.width} * 4;
    // A single row never uses the stride, so any value will do.
    if (rows > 1 && stride < rowBytes) return fail("a stride shorter than a row");
    for (std::uint32_t k = 0; k < rows; ++k) {
        // With 262 rows a piece, 600 rows make pieces of 262, 262 and 76. A first band of 300 rows
        // completes one piece and leaves 38 rows held.
        const std::uint32_t pieceRows = state.layout.rowCount(state.piecesWritten);
        // Grows for the first piece and is then reused; a shorter last piece fills only its front.
        if (state.rows.size() < std::size_t{pieceRows} * rowBytes)
            state.rows.resize(std::size_t{pieceRows} * rowBytes);
        std::memcpy(state.rows.data() + std::size_t{state.rowsHeld} * rowBytes, pixels + k * stride,
                    rowBytes);
        ++state.rowsWritten;
        if (++state.rowsHeld < pieceRows) continue;
        // The piece is complete: compressed and written at once.
        const bool last = state.piecesWritten + 1 == state.layout.count();
        Piece piece;
        // The first row is 0 because the buffer begins with this piece's rows, not the image's.
        if (!state.compressor->compress({state.rows.data(), rowBytes, state.width, false}, 0, pieceRows, last,
                                        piece))
            return fail(state.compressor->error());
        if (!state.assembler->append(piece)) return fail("write failed");
        ++state.piecesWritten;
        state.rowsHeld = 0;
    }
    return true;
}

bool Writer::finish() {
    State& state = *state_;
    if (state.failed) return false;
    if (!state.started || state.finished) return fail("the image was not started or finished already");
    // With all rows in, the last piece has been compressed and has ended the deflate stream, so
    // only the checksum and closing chunks remain.
    if (state.rowsWritten != state.layout.height) return fail("the image ends before its last row");
    state.finished = true;
    if (!state.assembler->finish()) return fail("write failed");
    return true;
}

} // namespace ravelin::png
