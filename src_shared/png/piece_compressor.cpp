#include "png/piece_compressor.h"

#include "png/row_filter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace ravelin::png {

namespace {

constexpr std::size_t kOutputStep = 64 * 1024;
constexpr std::size_t kLargestPart = std::size_t{1} << 30;
// zlib's deflate state at memLevel 8 and a 32 KiB window, about 256 KiB, counted generously.
constexpr std::uint64_t kDeflateState = 1 << 20;

std::size_t rowBytes(std::uint32_t width) {
    return std::size_t{width} * 4;
}

// Whether every pixel of the rows is the same, and which: a stretch of the map where nothing was
// drawn, all clear or all transparent white.
bool rowsPlain(const RowSource& source, std::uint32_t first, std::uint32_t count, std::uint32_t& pixel) {
    std::memcpy(&pixel, source.first + std::size_t{first} * source.stride, 4);
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint8_t* row = source.first + std::size_t{first + k} * source.stride;
        std::uint32_t differ = 0;
        for (std::uint32_t i = 0; i < source.width; ++i) {
            std::uint32_t value = 0;
            std::memcpy(&value, row + std::size_t{i} * 4, 4);
            differ |= value ^ pixel;
        }
        if (differ != 0) return false;
    }
    return true;
}

} // namespace

PieceLayout pieceLayout(std::uint32_t width, std::uint32_t height, const Compression& compression) {
    const std::uint64_t filteredRow = std::uint64_t{width} * 4 + 1;
    const std::uint64_t rows = std::max<std::uint64_t>(1, compression.pieceBytes / filteredRow);
    return {height, static_cast<std::uint32_t>(std::min<std::uint64_t>(rows, std::max(height, 1u)))};
}

std::uint64_t compressorMemory(std::uint64_t width) {
    // The filtered row and four candidates, and two rows read backwards when mirroring.
    return 5 * (4 * width + 1) + 2 * 4 * width + kOutputStep + kDeflateState;
}

struct PieceCompressor::State {
    Compression compression;
    z_stream stream{};
    bool ready = false;
    std::vector<std::uint8_t> filtered; // the type byte and the row
    std::vector<std::uint8_t> scratch;  // the candidates
    std::vector<std::uint8_t> mirrored; // this row and the one above, read backwards
    std::vector<std::uint8_t> output;
    // The last piece of rows all of one pixel that was compressed, by that pixel, its width, its
    // number of rows and whether it ended the stream: the same input with a fresh deflate gives the
    // same bytes, so another such piece is copied instead of compressed, at the speed of reading it.
    struct {
        bool held = false;
        std::uint32_t pixel = 0;
        std::uint32_t width = 0;
        std::uint32_t rows = 0;
        bool last = false;
        Piece piece;
    } clear;

    ~State() {
        if (ready) deflateEnd(&stream);
    }
};

PieceCompressor::PieceCompressor(const Compression& compression) : state_(std::make_unique<State>()) {
    state_->compression = compression;
}

PieceCompressor::~PieceCompressor() = default;

bool PieceCompressor::compress(const RowSource& source, std::uint32_t first, std::uint32_t count, bool last,
                               Piece& out) {
    State& state = *state_;
    std::uint32_t pixel = 0;
    const bool plain = count > 0 && source.width > 0 && rowsPlain(source, first, count, pixel);
    if (plain && state.clear.held && state.clear.pixel == pixel && state.clear.width == source.width &&
        state.clear.rows == count && state.clear.last == last) {
        out = state.clear.piece;
        return true;
    }
    if (!compressRows(source, first, count, last, out)) return false;
    if (plain) {
        state.clear.held = true;
        state.clear.pixel = pixel;
        state.clear.width = source.width;
        state.clear.rows = count;
        state.clear.last = last;
        state.clear.piece = out;
    }
    return true;
}

bool PieceCompressor::compressRows(const RowSource& source, std::uint32_t first, std::uint32_t count,
                                   bool last, Piece& out) {
    State& state = *state_;
    const Compression& compression = state.compression;
    if (!state.ready) {
        // Raw deflate (negative window bits): the zlib header and checksum are the assembler's.
        if (deflateInit2(&state.stream, compression.level, Z_DEFLATED, -compression.windowBits,
                         compression.memoryLevel, compression.strategy) != Z_OK) {
            error_ = "cannot start deflate";
            return false;
        }
        state.ready = true;
    } else if (deflateReset(&state.stream) != Z_OK) {
        error_ = "cannot restart deflate";
        return false;
    }
    const std::size_t bytes = rowBytes(source.width);
    state.filtered.resize(bytes + 1);
    state.scratch.resize(4 * (bytes + 1));
    if (source.mirror) state.mirrored.resize(2 * bytes);
    state.output.resize(kOutputStep);
    out.deflated.clear();
    out.adler = static_cast<std::uint32_t>(adler32(0, nullptr, 0));
    out.length = 0;

    const auto rowAt = [&](std::uint32_t y, std::uint8_t* reversed) -> const std::uint8_t* {
        const std::uint8_t* row = source.first + std::size_t{y} * source.stride;
        if (!source.mirror) return row;
        for (std::size_t x = 0; x < bytes; x += 4)
            std::memcpy(reversed + (bytes - 4 - x), row + x, 4);
        return reversed;
    };
    // zlib counts in 32 bits: a row is handed over in parts of at most kLargestPart bytes.
    const auto deflateFrom = [&](const std::uint8_t* input, std::size_t size, int flush) {
        z_stream& stream = state.stream;
        for (;;) {
            const std::size_t part = std::min(size, kLargestPart);
            const bool final = part == size;
            out.adler = static_cast<std::uint32_t>(adler32(out.adler, input, static_cast<uInt>(part)));
            stream.next_in = const_cast<Bytef*>(input); // zlib's API is not const, but never writes there
            stream.avail_in = static_cast<uInt>(part);
            do {
                stream.next_out = state.output.data();
                stream.avail_out = static_cast<uInt>(state.output.size());
                if (deflate(&stream, final ? flush : Z_NO_FLUSH) == Z_STREAM_ERROR) return false;
                out.deflated.insert(out.deflated.end(), state.output.data(),
                                    state.output.data() + (state.output.size() - stream.avail_out));
            } while (stream.avail_out == 0 || stream.avail_in != 0);
            if (final) return true;
            input += part;
            size -= part;
        }
    };

    const FilterChoice rest = compression.adaptiveFilters ? FilterChoice::AllFive : FilterChoice::NoneOnly;
    const FilterChoice opening =
        compression.adaptiveFilters ? FilterChoice::WithoutAbove : FilterChoice::NoneOnly;
    const std::uint8_t* above = nullptr;
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint8_t* reversed = source.mirror ? state.mirrored.data() + (k % 2) * bytes : nullptr;
        const std::uint8_t* row = rowAt(first + k, reversed);
        filterRow(row, above, bytes, k == 0 ? opening : rest, state.filtered.data(), state.scratch.data());
        out.length += bytes + 1;
        const bool end = k + 1 == count;
        if (!deflateFrom(state.filtered.data(), bytes + 1,
                         end ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH)) {
            error_ = "deflate failed";
            return false;
        }
        above = row;
    }
    return true;
}

} // namespace ravelin::png
