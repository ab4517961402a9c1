/*
 * Builds a file's change stamp from its size, its modification time and a CRC-32 carried from
 * piece to piece through a buffer the caller can reuse.
 */
#include "world/format/chunk_stamps.h"

#include "platform/read_only_file.h"

#include <zlib.h>

#include <filesystem>
#include <system_error>

namespace ravelin {

namespace {

constexpr std::size_t kPiece = 64 * 1024; // a file is summed in pieces of this

} // namespace

std::uint32_t crc32Of(std::uint32_t crc, const std::uint8_t* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(crc32_z(crc, bytes, size));
}

std::uint32_t fileSum(const platform::ReadOnlyFile& file, std::vector<std::uint8_t>& buffer) {
    buffer.resize(kPiece);
    std::uint32_t crc = crc32Of(0, nullptr, 0);
    for (std::uint64_t at = 0;; at += kPiece) {
        const std::size_t got = file.isOpen() ? file.readAt(buffer.data(), kPiece, at) : 0;
        crc = crc32Of(crc, buffer.data(), got);
        // A short read marks the end, so a file of exactly 65536 bytes takes a second read, which
        // gets 0 bytes and leaves the sum unchanged.
        if (got < kPiece) break;
    }
    return crc;
}

ChunkStamp wholeFileStamp(const std::string& path, std::vector<std::uint8_t>& buffer) {
    std::error_code error;
    ChunkStamp stamp;
    const auto size = std::filesystem::file_size(path, error);
    // The next call sets the error code afresh, so a failed size does not keep the time from being
    // tried.
    if (!error) stamp.place = size;
    const auto time = std::filesystem::last_write_time(path, error);
    if (!error) stamp.time = static_cast<std::int64_t>(time.time_since_epoch().count());
    stamp.sum = fileSum(platform::ReadOnlyFile(path), buffer);
    return stamp;
}

} // namespace ravelin
