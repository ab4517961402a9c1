#pragma once
// What tells a later run that a chunk changed: for a chunk in a region file its entry in the
// file's location table and its timestamp from the second table (the game writes both whenever it
// saves the chunk); for a chunk file its size and modification time. Stamps alone can be fooled (a
// tool that writes a chunk again in its old sectors with its old timestamp, a copy that keeps a
// file's size and time), so each stamp also holds a CRC-32 of the chunk's compressed bytes as they
// lie in the file, read without inflating them: a region chunk's record (its length field and
// the bytes it counts, as far as its sectors reach), a chunk file whole. Each source stamps its
// own chunks (chunk_source.h); this holds what their stamps share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

namespace platform {
class ReadOnlyFile;
}

struct ChunkStamp {
    std::uint64_t place = 0; // the location entry, or the file's size
    std::int64_t time = 0;   // the timestamp in seconds, or the modification time in the clock's ticks
    std::uint32_t sum = 0;   // the CRC-32 of the compressed bytes; 0 for a chunk not there
    friend bool operator==(const ChunkStamp&, const ChunkStamp&) = default;
};

// The CRC-32 of `size` bytes after those summed in `crc` (0 before the first byte).
std::uint32_t crc32Of(std::uint32_t crc, const std::uint8_t* bytes, std::size_t size);

// The CRC-32 of a whole file, read in pieces through `buffer`; that of no byte when it is not open.
std::uint32_t fileSum(const platform::ReadOnlyFile& file, std::vector<std::uint8_t>& buffer);

// A file's stamp: its size, its modification time and the CRC-32 of all its bytes. What cannot be
// told of a missing file stays 0.
ChunkStamp wholeFileStamp(const std::string& path, std::vector<std::uint8_t>& buffer);

} // namespace ravelin
