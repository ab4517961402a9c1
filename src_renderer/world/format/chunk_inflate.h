#pragma once
// Inflating a chunk's compressed bytes into its fixed-size buffer.
//
// Whole streams go through libdeflate, which is several times faster than zlib's streaming
// inflate. Whatever libdeflate does not take cleanly (a stream cut short or corrupt, one larger
// than the buffer, trailing members) is inflated again by zlib, so that the bytes delivered -
// a partial stream included - are exactly zlib's. After either path the buffer beyond the
// delivered length holds the fill byte.

#include "world/format/decoded_chunk.h"

#include <cstddef>
#include <cstdint>

struct libdeflate_decompressor;

namespace ravelin {

class ChunkInflater {
  public:
    ChunkInflater();
    ~ChunkInflater();
    ChunkInflater(const ChunkInflater&) = delete;
    ChunkInflater& operator=(const ChunkInflater&) = delete;

    // One zlib stream, as a region file holds it: the bytes zlib's inflate with a single
    // finishing call delivers. Sets chunk.length.
    void inflateZlib(const std::uint8_t* compressed, std::size_t length, DecodedChunk& chunk);

    // A whole gzip file held in memory. True (and chunk.length set) when it is one clean gzip
    // member that fits the buffer; false when the caller must read the file with zlib instead.
    // On false the buffer holds only fill bytes.
    bool inflateGzipMember(const std::uint8_t* file, std::size_t length, DecodedChunk& chunk);

  private:
    libdeflate_decompressor* decompressor_;
};

// Sets every byte of the buffer from `from` on to the fill byte.
void fillTail(DecodedChunk& chunk, std::size_t from);

} // namespace ravelin
