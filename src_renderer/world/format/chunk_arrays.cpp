/*
 * Walks a chunk's tag document once from front to back and notes where four arrays of its Level
 * compound start. One position moves through the bytes: the small readers test it against the
 * delivered end before moving it, while the compound, list and payload methods call one another to
 * step over the rest. A false return ends the whole walk, and a separate flag tells whether bytes
 * ran out or the content was wrong. Only the first case can be forgiven, when the caller knows the
 * stream was cut.
 */
#include "world/format/chunk_arrays.h"

#include "world/format/nbt_document.h"

#include <array>
#include <string_view>

namespace ravelin {

namespace {

// The tag types as the document stores them, a byte each.
constexpr std::uint8_t tag(NbtType type) {
    return static_cast<std::uint8_t>(type);
}

struct Wanted {
    std::string_view name;
    std::size_t size;
};

// The order is shared with found_ and with the copying into the offsets at the end, so the three
// must change together.
constexpr std::array<Wanted, 4> kWanted{{
    {"Blocks", kBlocksSize},
    {"Data", kNibbleArraySize},
    {"SkyLight", kNibbleArraySize},
    {"BlockLight", kNibbleArraySize},
}};

// Serves one walk only, since position and flags are never reset, and keeps a bare pointer, so the
// buffer must outlive it.
class Walk {
  public:
    Walk(std::span<const std::uint8_t> buffer, std::size_t delivered)
        : bytes_(buffer.data()), bufferSize_(buffer.size()),
          end_(delivered < buffer.size() ? delivered : buffer.size()) {}

    // The root: a named compound holding "Level".
    bool document() {
        std::uint8_t type = 0;
        if (!byte(type) || type != tag(NbtType::Compound)) return false;
        std::string_view name;
        // Bytes after the root's end tag are not looked at.
        return text(name) && compound(1, Place::Root);
    }

    bool truncated() const { return truncated_; }
    const std::array<std::size_t, 4>& found() const { return found_; }

  private:
    enum class Place { Root, Level, Other };

    bool has(std::size_t count) {
        // pos_ never passes end_, so the subtraction cannot wrap.
        if (count <= end_ - pos_) return true;
        truncated_ = true;
        return false;
    }
    bool byte(std::uint8_t& value) {
        if (!has(1)) return false;
        value = bytes_[pos_++];
        return true;
    }
    bool u16(std::size_t& value) {
        if (!has(2)) return false;
        // High byte first: 0x01 0x2C gives 300.
        value = (std::size_t{bytes_[pos_]} << 8) | bytes_[pos_ + 1];
        pos_ += 2;
        return true;
    }
    // A signed 4-byte count; a negative one is no count.
    bool count(std::size_t& value) {
        if (!has(4)) return false;
        const std::uint32_t raw = (std::uint32_t{bytes_[pos_]} << 24) |
                                  (std::uint32_t{bytes_[pos_ + 1]} << 16) |
                                  (std::uint32_t{bytes_[pos_ + 2]} << 8) | std::uint32_t{bytes_[pos_ + 3]};
        pos_ += 4;
        // Fails without setting truncated_, so a negative count spoils a cut stream as well.
        if (raw > 0x7FFFFFFFu) return false;
        value = raw;
        return true;
    }
    bool skip(std::size_t count) {
        if (!has(count)) return false;
        pos_ += count;
        return true;
    }
    bool skipElements(std::size_t count, std::size_t size) {
        // count is below 2^31 and size at most 8: the product cannot overflow.
        return skip(count * size);
    }
    bool text(std::string_view& value) {
        std::size_t length = 0;
        if (!u16(length) || !has(length)) return false;
        // A view into the buffer, not a copy.
        value = std::string_view(reinterpret_cast<const char*>(bytes_ + pos_), length);
        pos_ += length;
        return true;
    }

    // One of Level's arrays: its header stands in the delivered bytes, and the whole array inside
    // the buffer, however much of it was delivered.
    bool wantedArray(std::size_t which) {
        std::size_t length = 0;
        if (!count(length)) return false;
        // A nonzero entry means this name was already met.
        if (found_[which] != 0 || length != kWanted[which].size) return false;
        if (length > bufferSize_ - pos_) return false;
        // Noted before the skip, so an array cut in its middle still counts. With Blocks starting
        // at 100 and 20000 bytes delivered, the skip of 32768 fails and sets truncated_, but
        // offset 100 stays.
        found_[which] = pos_;
        return skip(length);
    }

    static constexpr std::size_t fixedSize(std::uint8_t type) {
        switch (type) {
        case tag(NbtType::Byte):
            return 1;
        case tag(NbtType::Short):
            return 2;
        case tag(NbtType::Int):
        case tag(NbtType::Float):
            return 4;
        case tag(NbtType::Long):
        case tag(NbtType::Double):
            return 8;
        default:
            // Zero means the size must be read from the payload, or that the type has none to
            // offer.
            return 0;
        }
    }

    bool payload(std::uint8_t type, int depth) {
        if (const std::size_t size = fixedSize(type); size != 0) return skip(size);
        std::size_t length = 0;
        switch (type) {
        case tag(NbtType::ByteArray):
            return count(length) && skip(length);
        case tag(NbtType::IntArray):
            return count(length) && skipElements(length, 4);
        case tag(NbtType::String):
            return u16(length) && skip(length);
        case tag(NbtType::List):
            return list(depth + 1);
        case tag(NbtType::Compound):
            return compound(depth + 1, Place::Other);
        default:
            // An end tag or unknown type gives no length to step over, so the walk cannot go on.
            return false;
        }
    }

    bool list(int depth) {
        if (depth > kMostNesting) return false;
        std::uint8_t type = 0;
        std::size_t length = 0;
        if (!byte(type) || !count(length)) return false;
        if (type == tag(NbtType::End)) return true; // elements without payload
        // Tested before the loop, which would let an empty list of an unknown type pass.
        if (type > tag(NbtType::IntArray)) return false;
        if (const std::size_t size = fixedSize(type); size != 0) return skipElements(length, size);
        // Every other element takes at least one byte, so the loop ends within the bytes.
        for (std::size_t k = 0; k < length; ++k)
            if (!payload(type, depth)) return false;
        return true;
    }

    bool compound(int depth, Place place) {
        // Bounds the recursion, and so the stack. The root is depth 1 and Level 2, which leaves 62
        // levels below Level.
        if (depth > kMostNesting) return false;
        for (;;) {
            std::uint8_t type = 0;
            if (!byte(type)) return false;
            if (type == tag(NbtType::End)) return true;
            std::string_view name;
            if (!text(name)) return false;
            if (place == Place::Root && type == tag(NbtType::Compound) && name == "Level") {
                // A second Level could not be told from the first, so it fails the chunk.
                if (sawLevel_) return false;
                sawLevel_ = true;
                if (!compound(depth + 1, Place::Level)) return false;
                continue;
            }
            // Compounds nested deeper are walked as Place::Other, so a "Data" tag inside one is
            // stepped over, not taken for the chunk's array.
            if (place == Place::Level) {
                bool taken = false;
                for (std::size_t k = 0; k < kWanted.size(); ++k) {
                    if (name != kWanted[k].name) continue;
                    // Of any other type, the chunk has no such array.
                    if (type != tag(NbtType::ByteArray)) return false;
                    if (!wantedArray(k)) return false;
                    taken = true;
                }
                if (taken) continue;
            }
            if (!payload(type, depth)) return false;
        }
    }

    const std::uint8_t* bytes_;
    std::size_t bufferSize_;
    // End of the delivered bytes, at most bufferSize_; reads stop here, while a wanted array may
    // reach on to bufferSize_.
    std::size_t end_;
    std::size_t pos_ = 0;
    bool truncated_ = false;
    bool sawLevel_ = false;
    std::array<std::size_t, 4> found_{}; // 0: not met (no array can start at byte 0)
};

} // namespace

bool locateChunkArrays(std::span<const std::uint8_t> buffer, std::size_t delivered, bool cut,
                       ChunkOffsets& offsets) {
    Walk walk(buffer, delivered);
    const bool whole = walk.document();
    // Wrong content fails even when all four arrays were already met; running out of bytes passes
    // only for a cut stream.
    if (!whole && !(cut && walk.truncated())) return false;
    for (const std::size_t offset : walk.found())
        if (offset == 0) return false;
    offsets.blocks = walk.found()[0];
    offsets.data = walk.found()[1];
    offsets.skyLight = walk.found()[2];
    offsets.blockLight = walk.found()[3];
    return true;
}

bool locateChunkArrays(DecodedChunk& chunk) {
    // cutShort can be false when the buffer's size ended the stream, so a full buffer counts as
    // cut too.
    const bool cut = chunk.cutShort || chunk.length >= chunk.buffer.size();
    return locateChunkArrays(chunk.buffer, chunk.length, cut, chunk.offsets);
}

} // namespace ravelin
