#pragma once
// The PNG file around compressed pieces: the signature and IHDR, the zlib stream of the pieces cut
// into IDAT chunks of a fixed size, and IEND. Pieces are appended in the order of their rows.

#include "png/piece_compressor.h"
#include "png/png_writer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravelin::png {

class PngAssembler {
  public:
    PngAssembler(ByteSink& sink, const Compression& compression);

    // The signature, the header of a width x height 8-bit RGBA image, and the zlib header.
    bool start(std::uint32_t width, std::uint32_t height);
    // The next piece's bytes.
    bool append(const Piece& piece);
    // The stream's checksum, the last IDAT chunk and IEND.
    bool finish();

  private:
    bool writeChunk(const char* type, const std::uint8_t* data, std::size_t size);
    bool add(const std::uint8_t* bytes, std::size_t size);

    ByteSink& sink_;
    const Compression compression_;
    std::vector<std::uint8_t> pending_; // stream bytes not yet in an IDAT chunk
    std::uint32_t adler_ = 1;
};

} // namespace ravelin::png
