#pragma once
// What tells a later run that a chunk changed: for a chunk in a region file its entry in the
// file's location table and its timestamp from the second table (the game writes both whenever it
// saves the chunk); for a chunk file its size and modification time.

#include "world/format/chunk_entry.h"

#include <cstdint>
#include <vector>

namespace ravelin {

struct ChunkStamp {
    std::uint64_t place = 0; // the location entry, or the file's size
    std::int64_t time = 0;   // the timestamp in seconds, or the modification time in the clock's ticks
    friend bool operator==(const ChunkStamp&, const ChunkStamp&) = default;
};

// The stamps of records[indices[k]], whose chunkX and chunkZ are set; each region file is read once.
std::vector<ChunkStamp> chunkStamps(const std::vector<ChunkEntry>& records, const std::vector<std::size_t>& indices,
                                    int worldFormat);

} // namespace ravelin
