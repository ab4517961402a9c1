#include "world/format/chunk_scan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace ravelin {

namespace {

enum ArrayKind : int { kBlocksArray, kDataArray, kSkyLightArray, kBlockLightArray, kArrayKinds };

// A tag header pattern. `pattern` holds the bytes from i - before to i + 3; a negative entry is
// a byte that is not examined.
struct Marker {
    std::array<short, 16> pattern;
    std::size_t length;
    std::size_t before;
    std::size_t arraySize;
};

constexpr short kAny = -1;

constexpr std::array<Marker, kArrayKinds> kMarkers{{
    // 07 00 06 "Blocks" 00 00 80
    {{0x07, 0x00, 0x06, 'B', 'l', 'o', 'c', 'k', 's', 0x00, 0x00, 0x80}, 12, 8, kBlocksSize},
    // 07 00 04 "Data" 00 00 40
    {{0x07, 0x00, 0x04, 'D', 'a', 't', 'a', 0x00, 0x00, 0x40}, 10, 6, kNibbleArraySize},
    // (low byte of the name length) "SkyLight" 00 00 40
    {{0x08, 'S', 'k', 'y', 'L', 'i', 'g', 'h', 't', 0x00, 0x00, 0x40}, 12, 8, kNibbleArraySize},
    // 07 (name length, "B" not examined) "lockLight" 00 00 40
    {{0x07, kAny, kAny, kAny, 'l', 'o', 'c', 'k', 'L', 'i', 'g', 'h', 't', 0x00, 0x00, 0x40},
     16,
     12,
     kNibbleArraySize},
}};

struct Creature {
    std::string_view tail; // the end of the creature's name
    MobKind kind;
};

constexpr std::array<Creature, 7> kCreatures{{
    {"heep", kSheep},
    {"leton", kSkeleton},
    {"eper", kCreeper},
    {"mbie", kZombie},
    {"Pig", kPig},
    {"Cow", kCow},
    {"Slime", kSlime},
}};

// Creature names are only looked for where the longest of them could end.
constexpr std::size_t kFirstCreaturePosition = 11;

class Scanner {
  public:
    Scanner(std::span<const std::uint8_t> buffer, std::size_t scanned, ChunkOffsets& offsets, MobCounts& mobs)
        : bytes_(buffer.data()), size_(buffer.size()), scanned_(std::min(scanned, buffer.size())),
          offsets_(offsets), mobs_(mobs) {
        offsets_ = ChunkOffsets{};
        mobs_.fill(0);
    }

    std::size_t scanned() const { return scanned_; }

    // Every header ends in two zero count bytes after i; most positions fail this one test.
    bool mayHoldMarker(std::size_t i) const {
        return i + 3 < scanned_ && (bytes_[i + 1] | bytes_[i + 2]) == 0;
    }

    bool matches(ArrayKind kind, std::size_t i) const {
        const Marker& marker = kMarkers[kind];
        // All four headers end in the two zero count bytes; most positions fail here.
        if (i + 3 >= scanned_ || bytes_[i + 1] != 0 || bytes_[i + 2] != 0) return false;
        // Then the name's last letter, which the zeros of an array's cells rarely are.
        if (bytes_[i] != marker.pattern[marker.before]) return false;
        if (i < marker.before || i + 5 + marker.arraySize > size_) return false;
        const std::uint8_t* first = bytes_ + (i - marker.before);
        for (std::size_t k = 0; k < marker.length; ++k) {
            if (marker.pattern[k] != kAny && first[k] != marker.pattern[k]) return false;
        }
        return true;
    }

    void countCreatures(std::size_t i) {
        if (i < kFirstCreaturePosition || i >= scanned_) return;
        switch (bytes_[i]) { // the last letters of the seven names
        case 'p':
        case 'n':
        case 'r':
        case 'e':
        case 'g':
        case 'w':
            break;
        default:
            return;
        }
        for (const Creature& creature : kCreatures) {
            const std::size_t start = i + 1 - creature.tail.size();
            if (std::memcmp(bytes_ + start, creature.tail.data(), creature.tail.size()) == 0)
                ++mobs_[creature.kind];
        }
    }

    // Records the array whose header ends at i.
    void record(ArrayKind kind, std::size_t i) {
        const std::size_t start = i + 5;
        switch (kind) {
        case kBlocksArray:
            offsets_.blocks = start;
            break;
        case kDataArray:
            offsets_.data = start;
            break;
        case kSkyLightArray:
            offsets_.skyLight = start;
            break;
        case kBlockLightArray:
            offsets_.blockLight = start;
            break;
        case kArrayKinds:
            break;
        }
    }

  private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t scanned_;
    ChunkOffsets& offsets_;
    MobCounts& mobs_;
};

// The order in which the markers after Blocks are tested at one position.
constexpr std::array<ArrayKind, 3> kAfterBlocks{kDataArray, kSkyLightArray, kBlockLightArray};

} // namespace

namespace {

void scanRegion(std::span<const std::uint8_t> buffer, std::size_t scanned, ChunkOffsets& offsets,
                MobCounts& mobs) {
    Scanner scanner(buffer, scanned, offsets, mobs);
    // Each array found is jumped over, so creature names are not looked for in array contents;
    // the jump ends a few bytes short of the next tag, which is therefore never missed.
    for (std::size_t i = 0; i < scanner.scanned(); ++i) {
        scanner.countCreatures(i);
        if (!scanner.mayHoldMarker(i)) continue;
        if (scanner.matches(kBlocksArray, i)) {
            scanner.record(kBlocksArray, i);
            i += kBlocksSize;
        }
        for (ArrayKind kind : kAfterBlocks) {
            if (scanner.matches(kind, i)) {
                scanner.record(kind, i);
                i += kMarkers[kind].arraySize;
            }
        }
    }
}

} // namespace

void scanRegionBytes(std::span<const std::uint8_t> buffer, ChunkOffsets& offsets, MobCounts& mobs) {
    scanRegion(buffer, buffer.size(), offsets, mobs);
}

void scanChunkFileBytes(std::span<const std::uint8_t> buffer, std::size_t scanned, ChunkOffsets& offsets,
                        MobCounts& mobs) {
    Scanner scanner(buffer, scanned, offsets, mobs);
    // Chunks saved by older versions of the game put Data first and Blocks last; newer ones put
    // Blocks second and Data near the end. Scanning byte by byte up to Blocks and stopping only
    // once all four arrays are known finds them in both layouts; for the older layout the scan
    // ends exactly 16 positions after the Blocks header, as it always has.
    std::array<bool, kArrayKinds> found{};
    bool complete = false;
    std::size_t lastStart = 0;

    // Returns how far to jump past the array just recorded.
    auto take = [&](ArrayKind kind, std::size_t i) -> std::size_t {
        scanner.record(kind, i);
        if (complete) return 0;
        found[kind] = true;
        if (std::all_of(found.begin(), found.end(), [](bool f) { return f; })) {
            complete = true;
            lastStart = i + 5;
            return 0;
        }
        return found[kBlocksArray] ? kMarkers[kind].arraySize : 0;
    };

    for (std::size_t i = 0; i < scanner.scanned(); ++i) {
        scanner.countCreatures(i);
        // mayHoldMarker is the first test of every match, asked here so that the byte-by-byte
        // walk over the arrays stays cheap where matches() is not inlined.
        if (scanner.mayHoldMarker(i) && scanner.matches(kBlocksArray, i)) i += take(kBlocksArray, i);
        if (complete && i > lastStart + 10) break;
        if (!scanner.mayHoldMarker(i)) continue;
        for (ArrayKind kind : kAfterBlocks) {
            if (scanner.matches(kind, i)) i += take(kind, i);
        }
    }
}

void scanChunkFile(DecodedChunk& chunk) {
    scanChunkFileBytes(chunk.buffer, chunk.length, chunk.offsets, chunk.mobs);
}

void scanRegionChunk(DecodedChunk& chunk) {
    scanRegionBytes(chunk.buffer, chunk.offsets, chunk.mobs);
}

void scanRegionDelivered(DecodedChunk& chunk) {
    // Every header needs its two zero count bytes and every creature name ends in a letter, so
    // no pattern can end among fill bytes: the positions past the delivered bytes find nothing.
    scanRegion(chunk.buffer, chunk.length, chunk.offsets, chunk.mobs);
}

} // namespace ravelin
