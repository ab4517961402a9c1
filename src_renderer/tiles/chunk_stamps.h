#pragma once
// What tells a later run that a chunk changed: for a chunk in a region file its entry in the
// file's location table and its timestamp from the second table (the game writes both whenever it
// saves the chunk); for a chunk file its size and modification time. Stamps alone can be fooled (a
// tool that writes a chunk again in its old sectors with its old timestamp, a copy that keeps a
// file's size and time), so each stamp also holds a CRC-32 of the chunk's compressed bytes as they
// lie in the file, read without inflating them: a region chunk's record (its length field and
// the bytes it counts, as far as its sectors reach), a chunk file whole.

#include "world/format/chunk_entry.h"
#include "world/format/chunk_source.h"

#include <cstdint>
#include <vector>

namespace ravelin {

struct ChunkStamp {
    std::uint64_t place = 0; // the location entry, or the file's size
    std::int64_t time = 0;   // the timestamp in seconds, or the modification time in the clock's ticks
    std::uint32_t sum = 0;   // the CRC-32 of the compressed bytes; 0 for a chunk not there
    friend bool operator==(const ChunkStamp&, const ChunkStamp&) = default;
};

// The stamps of records[indices[k]], whose chunkX and chunkZ are set, as their source stamps its
// chunks; each file is opened once.
std::vector<ChunkStamp> chunkStamps(const std::vector<ChunkEntry>& records,
                                    const std::vector<std::size_t>& indices, const ChunkSource& source);

} // namespace ravelin
