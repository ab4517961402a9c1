/*
 * Frames compressed pieces as a PNG file and hands it to the sink. start() writes the signature
 * and IHDR and opens a zlib stream, which append() extends piece by piece and finish() closes with
 * its checksum. All stream bytes pass through add(), which gathers them in pending_ and cuts an
 * IDAT chunk wherever one fills up, whatever piece the bytes came from. Call start(), append() in
 * row order, then finish(): the bytes and adler_ both depend on that order.
 */
#include "png/png_assembler.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace ravelin::png {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void putBigEndian(std::uint8_t* into, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        into[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The two bytes before the deflate data: deflate with a window of 2^windowBits bytes, the level's
// class in FLEVEL, and the check bits that make the pair a multiple of 31.
std::array<std::uint8_t, 2> zlibHeader(const Compression& compression) {
    const int level = compression.level < 0 ? 6 : compression.level;
    const unsigned levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    // With level 6 and a 32 KiB window, method is 0x78 and flags starts at 128; 30848 leaves 3
    // modulo 31, so 28 is added and the pair is 0x78 0x9c. The addend is at most 31 and so stays
    // below the FLEVEL bits.
    const auto method = static_cast<std::uint8_t>(((compression.windowBits - 8) << 4) | 8);
    unsigned flags = levelClass << 6;
    flags += 31 - (method * 256u + flags) % 31;
    return {method, static_cast<std::uint8_t>(flags)};
}

} // namespace

PngAssembler::PngAssembler(ByteSink& sink, const Compression& compression)
    : sink_(sink), compression_(compression) {
    pending_.reserve(std::max<std::size_t>(compression.chunkBytes, 1));
}

bool PngAssembler::writeChunk(const char* type, const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    putBigEndian(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    // Skipped for IEND: crc32 given a null buffer returns its starting value, which would drop the
    // type already summed.
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    // One write per chunk, so that a sink that refuses stops the file at a chunk's boundary.
    std::vector<std::uint8_t> chunk(head, head + 8);
    chunk.insert(chunk.end(), data, data + size);
    chunk.resize(chunk.size() + 4);
    putBigEndian(chunk.data() + chunk.size() - 4, static_cast<std::uint32_t>(crc));
    return sink_.write(chunk.data(), chunk.size());
}

bool PngAssembler::start(std::uint32_t width, std::uint32_t height) {
    if (!sink_.write(kSignature.data(), kSignature.size())) return false;
    std::uint8_t header[13];
    putBigEndian(header, width);
    putBigEndian(header + 4, height);
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering
    header[12] = 0; // not interlaced
    if (!writeChunk("IHDR", header, sizeof header)) return false;
    const auto zlib = zlibHeader(compression_);
    return add(zlib.data(), zlib.size());
}

bool PngAssembler::add(const std::uint8_t* bytes, std::size_t size) {
    const std::size_t chunkBytes = std::max<std::size_t>(compression_.chunkBytes, 1);
    while (size > 0) {
        // With 8190 of 8192 bytes held, 10 new ones complete a chunk with 2 and leave 8 pending.
        const std::size_t taken = std::min(size, chunkBytes - pending_.size());
        pending_.insert(pending_.end(), bytes, bytes + taken);
        bytes += taken;
        size -= taken;
        if (pending_.size() == chunkBytes) {
            if (!writeChunk("IDAT", pending_.data(), pending_.size())) return false;
            pending_.clear();
        }
    }
    return true;
}

bool PngAssembler::append(const Piece& piece) {
    // The length is that of the filtered bytes, not the deflated ones, because Adler-32 covers the
    // uncompressed stream.
    adler_ =
        static_cast<std::uint32_t>(adler32_combine(adler_, piece.adler, static_cast<z_off_t>(piece.length)));
    return add(piece.deflated.data(), piece.deflated.size());
}

bool PngAssembler::finish() {
    std::uint8_t checksum[4];
    putBigEndian(checksum, adler_);
    if (!add(checksum, sizeof checksum)) return false;
    // The checksum may have filled a chunk exactly; then nothing is pending and no empty IDAT is
    // written.
    if (!pending_.empty() && !writeChunk("IDAT", pending_.data(), pending_.size())) return false;
    pending_.clear();
    return writeChunk("IEND", nullptr, 0);
}

} // namespace ravelin::png
