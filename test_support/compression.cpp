/*
 * Compresses a whole buffer with a single deflate call. The two public functions differ only in
 * the window bits they pass, which select the wrapper around the same deflate data. Failures are
 * thrown as std::runtime_error.
 */
#include "compression.h"

#include <zlib.h>

#include <stdexcept>

namespace ravelin::test_support {

namespace {

// windowBits 15 gives a zlib stream, 15 + 16 a gzip member.
std::vector<std::uint8_t> deflateBytes(std::span<const std::uint8_t> bytes, int level, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // Room for the worst case, because deflate is called once with Z_FINISH and there is no loop
    // to supply more output.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data()); // zlib's input pointer is not const
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const auto produced = static_cast<std::size_t>(stream.total_out);
    // Releases zlib's state before the result is checked, so the throw below does not leak it.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    out.resize(produced);
    return out;
}

} // namespace

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes, int level) {
    return deflateBytes(bytes, level, 15);
}

std::vector<std::uint8_t> gzipCompress(std::span<const std::uint8_t> bytes, int level) {
    return deflateBytes(bytes, level, 15 + 16);
}

} // namespace ravelin::test_support
