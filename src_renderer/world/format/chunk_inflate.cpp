#include "world/format/chunk_inflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <new>

namespace ravelin {

namespace {

// zlib's streaming inflate with one finishing call: what it produced stands, whether or not the
// stream was whole. A stream that filled the buffer was cut by the buffer, not broken.
std::size_t zlibInflate(const std::uint8_t* compressed, std::size_t length, DecodedChunk& chunk) {
    z_stream stream{};
    chunk.cutShort = true;
    if (inflateInit(&stream) != Z_OK) return 0;
    stream.next_in = const_cast<Bytef*>(compressed); // zlib's input pointer is not const
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = chunk.buffer.data();
    stream.avail_out = static_cast<uInt>(chunk.buffer.size());
    const int result = inflate(&stream, Z_FINISH);
    chunk.cutShort = result != Z_STREAM_END && stream.avail_out != 0;
    const auto delivered = static_cast<std::size_t>(stream.total_out);
    inflateEnd(&stream);
    return delivered;
}

// gzip header flags that libdeflate reads differently from zlib: a header checksum (which
// libdeflate skips unchecked) and the reserved bits.
constexpr std::uint8_t kGzipFlagsZlibOnly = 0x02 | 0xE0;
constexpr std::size_t kGzipHeaderSize = 10;

} // namespace

void fillTail(DecodedChunk& chunk, std::size_t from) {
    if (from < chunk.buffer.size())
        std::fill(chunk.buffer.begin() + static_cast<std::ptrdiff_t>(from), chunk.buffer.end(), kFillByte);
}

ChunkInflater::ChunkInflater() : decompressor_(libdeflate_alloc_decompressor()) {
    if (decompressor_ == nullptr) throw std::bad_alloc();
}

ChunkInflater::~ChunkInflater() {
    libdeflate_free_decompressor(decompressor_);
}

void ChunkInflater::inflateZlib(const std::uint8_t* compressed, std::size_t length, DecodedChunk& chunk) {
    std::size_t delivered = 0;
    chunk.cutShort = false;
    const libdeflate_result result = libdeflate_zlib_decompress(
        decompressor_, compressed, length, chunk.buffer.data(), chunk.buffer.size(), &delivered);
    if (result != LIBDEFLATE_SUCCESS) delivered = zlibInflate(compressed, length, chunk);
    chunk.length = delivered;
    // libdeflate may write scratch bytes past the end of what it delivers, and a failed attempt
    // anywhere in the buffer.
    fillTail(chunk, delivered);
}

bool ChunkInflater::inflateGzipMember(const std::uint8_t* file, std::size_t length, DecodedChunk& chunk) {
    if (length < kGzipHeaderSize || (file[3] & kGzipFlagsZlibOnly) != 0) return false;
    std::size_t consumed = 0;
    std::size_t delivered = 0;
    const libdeflate_result result = libdeflate_gzip_decompress_ex(
        decompressor_, file, length, chunk.buffer.data(), chunk.buffer.size(), &consumed, &delivered);
    // zlib's gzread goes on into a following member and passes over trailing bytes: such files
    // are left to it.
    if (result != LIBDEFLATE_SUCCESS || consumed != length) {
        fillTail(chunk, 0);
        return false;
    }
    chunk.length = delivered;
    chunk.cutShort = false;
    fillTail(chunk, delivered);
    return true;
}

} // namespace ravelin
