#pragma once
// PNG files written from 8-bit RGBA rows handed in bands, the one writer of every program.
//
// The caller opens the image with its size, hands its rows in order in bands of any height, and
// finishes it; the bytes do not depend on how the rows were cut into bands. They go to a ByteSink,
// so that each program keeps its own way of writing files (temporary names, renames, syncing).
// The image is 8-bit RGBA, not interlaced, with no chunk but IHDR, IDAT and IEND.
//
// The rows are compressed in pieces (piece_compressor.h): the same pixels and settings give the same
// bytes whether the pieces are made here, one after another, or side by side on other threads and
// joined by a PngAssembler. How they are compressed is set in one place, Compression below.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ravelin::png {

// Where the writer's bytes go, in order.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Takes the next `size` bytes of the file. False when they cannot be kept: the writer then
    // stops, and the sink knows the reason.
    virtual bool write(const std::uint8_t* bytes, std::size_t size) = 0;
};

// The compression of the pixels: zlib's deflate with these settings, in pieces of about pieceBytes
// of filtered rows. Every setting here shapes the file's bytes; the number of threads does not.
// Chosen by measurement on the maps: level 6 with zlib's default strategy is a fifth cheaper than
// with Z_FILTERED for files 0.1 % larger; 1 MiB pieces cost 0.5 % of size against one stream, and
// smaller ones three times that. Faster compressors (lower levels, ISA-L) gave files 12 % larger
// or more.
struct Compression {
    int level = 6;
    int strategy = 0;    // Z_DEFAULT_STRATEGY
    int windowBits = 15; // a 32 KiB window
    int memoryLevel = 8;
    std::size_t chunkBytes = 8192; // the size of every IDAT chunk but the last
    std::size_t pieceBytes = std::size_t{1} << 20;
    // Each row's filter chosen among all five by the least sum of absolute differences (among
    // None and Sub for the first row of a piece); otherwise no row is filtered.
    bool adaptiveFilters = true;
};

// The side limit that libpng applies to images unless told otherwise, kept by the programs that
// never write larger ones.
inline constexpr std::uint32_t kLibpngDefaultMaxSide = 1000000;

struct WriteSettings {
    Compression compression;
    // The widest and tallest image the writer agrees to write; a larger one fails at the header.
    std::uint32_t maxSide = kLibpngDefaultMaxSide;
};

// The memory the writer takes beside the caller's rows, for an image `width` pixels wide: a piece
// of rows (at least one row) and a PieceCompressor.
std::uint64_t writerMemory(std::uint64_t width, const Compression& compression = {});

class Writer {
  public:
    explicit Writer(ByteSink& sink, const WriteSettings& settings = {});
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Writes the signature and the header of a width x height image.
    bool start(std::uint32_t width, std::uint32_t height);
    // Writes the next `rows` rows: row i from pixels + i * stride, width x 4 bytes of R, G, B, A.
    bool writeRows(const std::uint8_t* pixels, std::uint32_t rows, std::size_t stride);
    // After the last row: writes the end of the file.
    bool finish();

    // Why the writer stopped: "Invalid IHDR data" for a size it refuses, "write failed" when the
    // sink refused bytes, or the writer's own when rows were handed in wrong.
    const std::string& error() const { return error_; }

  private:
    bool fail(const std::string& reason);

    struct State;
    std::unique_ptr<State> state_;
    std::string error_;
};

} // namespace ravelin::png
