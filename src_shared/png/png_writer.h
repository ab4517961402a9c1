#pragma once
// PNG files written from 8-bit RGBA rows handed in bands, the one writer of every program.
//
// The caller opens the image with its size, hands its rows in order in bands of any height, and
// finishes it; the bytes do not depend on how the rows were cut into bands. They go to a ByteSink,
// so that each program keeps its own way of writing files (temporary names, renames, syncing).
// The image is 8-bit RGBA, not interlaced, with no chunk but IHDR, IDAT and IEND.
//
// How the rows are compressed is set in one place, Compression below: whatever compresses them,
// libpng now or a faster compressor later, takes its settings from there.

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
    // Asked for when libpng flushes; false when the bytes so far cannot be pushed out.
    virtual bool flush() { return true; }
};

// The compression of the pixels. The defaults are libpng's own, with which every image of the
// programs has been written so far: as long as they stay, the same pixels give the same file, byte
// for byte.
struct Compression {
    int level = -1;      // zlib's default level, 6
    int strategy = 1;    // Z_FILTERED, zlib's choice for filtered rows
    int windowBits = 15; // a 32 KiB window, narrowed by libpng for small images
    int memoryLevel = 8;
    std::size_t chunkBytes = 8192; // libpng's output buffer, and so the size of every IDAT chunk
    // Each row's filter chosen among all five by libpng's heuristic (the least sum of absolute
    // differences); otherwise no row is filtered.
    bool adaptiveFilters = true;
};

// libpng's own limit on a side, which it applies to images it writes unless told otherwise.
inline constexpr std::uint32_t kLibpngDefaultMaxSide = 1000000;

struct WriteSettings {
    Compression compression;
    // The widest and tallest image libpng agrees to write; a larger one fails at the header.
    std::uint32_t maxSide = kLibpngDefaultMaxSide;
};

// The memory the writer takes beside the caller's rows, for an image `width` pixels wide: libpng's
// row, previous row and two rows for trying filters, of width x 4 + 1 bytes each, and the deflate
// state (window and hash tables, about 256 KiB, counted as 1 MiB).
std::uint64_t writerMemory(std::uint64_t width);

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

    // Why the writer stopped: libpng's message, or the writer's own when rows were handed in wrong.
    // Empty when libpng could not even start.
    const std::string& error() const { return error_; }

  private:
    bool fail(const std::string& reason);

    struct State;
    std::unique_ptr<State> state_;
    std::string error_;
};

} // namespace ravelin::png
