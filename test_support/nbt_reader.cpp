/*
 * Walks a big-endian tag document once from front to back and notes where the parts of its Level
 * compound lie. Reader holds the position and a failure flag that stays set: after a failure,
 * reads give zero or empty text and the position no longer moves. The parsing functions can
 * therefore read several values in a row and test the flag in their loops. readLevel finally turns
 * a failure into an empty result.
 */
#include "nbt_reader.h"

#include "nbt_writer.h"

namespace ravelin::test_support {

namespace {

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool failed() const { return failed_; }
    std::size_t position() const { return position_; }

    // Builds the value from the highest byte down, so the bytes 01 02 give 258. When fewer than
    // width bytes are left, none is consumed. The width may be at most 8, the size of the result.
    std::uint64_t number(std::size_t width) {
        if (!available(width)) return 0;
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < width; ++k)
            value = (value << 8) | bytes_[position_ + k];
        position_ += width;
        return value;
    }

    // The length is an unsigned 2-byte number, and the bytes are copied as they are, without
    // decoding.
    std::string text() {
        const auto length = static_cast<std::size_t>(number(2));
        if (!available(length)) return {};
        std::string value(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return value;
    }

    void skip(std::size_t count) {
        if (available(count)) position_ += count;
    }

    // Skips one payload of the given type.
    void skipPayload(std::uint8_t type, int depth) {
        // Nested lists and compounds recurse, so without a limit a deeply nested document could
        // use up the stack.
        if (depth > 64) {
            failed_ = true;
            return;
        }
        switch (type) {
        case kTagByte:
            skip(1);
            break;
        case kTagShort:
            skip(2);
            break;
        case kTagInt:
        case kTagFloat:
            skip(4);
            break;
        case kTagLong:
        case kTagDouble:
            skip(8);
            break;
        case kTagByteArray:
            skip(count());
            break;
        case kTagString:
            skip(static_cast<std::size_t>(number(2)));
            break;
        case kTagList: {
            const auto elementType = static_cast<std::uint8_t>(number(1));
            const std::size_t elements = count();
            // The failure test ends a list with a huge count as soon as the bytes run out. An
            // empty list may have element type 0, because the loop then never reaches the default
            // case.
            for (std::size_t k = 0; k < elements && !failed_; ++k)
                skipPayload(elementType, depth + 1);
            break;
        }
        case kTagCompound:
            while (!failed_) {
                const auto inner = static_cast<std::uint8_t>(number(1));
                if (inner == kTagEnd) break;
                text();
                skipPayload(inner, depth + 1);
            }
            break;
        default:
            failed_ = true;
        }
    }

    // A signed 4-byte count; a negative one is a damaged document.
    std::size_t count() {
        const auto value = static_cast<std::int32_t>(number(4));
        if (value < 0) failed_ = true;
        return value < 0 ? 0 : static_cast<std::size_t>(value);
    }

  private:
    bool available(std::size_t count) {
        // The position never passes the end, so the subtraction can't wrap. Adding count to the
        // position instead could overflow for a large count.
        if (failed_ || count > bytes_.size() - position_) failed_ = true;
        return !failed_;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// The ids of the compounds of an Entities list; the reader stands at the list's payload.
void readEntityIds(Reader& reader, std::vector<std::string>& ids) {
    const auto elementType = static_cast<std::uint8_t>(reader.number(1));
    const std::size_t elements = reader.count();
    for (std::size_t k = 0; k < elements && !reader.failed(); ++k) {
        if (elementType != kTagCompound) {
            // Elements of another type are still stepped over, so that the reader ends just behind
            // the list.
            reader.skipPayload(elementType, 1);
            continue;
        }
        while (!reader.failed()) {
            const auto type = static_cast<std::uint8_t>(reader.number(1));
            if (type == kTagEnd) break;
            const std::string name = reader.text();
            // Only an id directly in the entity counts; one in a nested compound is passed over by
            // skipPayload.
            if (type == kTagString && name == "id") {
                ids.push_back(reader.text());
            } else {
                reader.skipPayload(type, 2);
            }
        }
    }
}

} // namespace

std::optional<LevelSummary> readLevel(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    // Empty input ends here too, since the failed read gives 0.
    if (reader.number(1) != kTagCompound) return std::nullopt;
    reader.text();
    LevelSummary summary;
    bool sawLevel = false;
    while (!reader.failed()) {
        const auto type = static_cast<std::uint8_t>(reader.number(1));
        if (type == kTagEnd) break;
        const std::string name = reader.text();
        if (type != kTagCompound || name != "Level") {
            reader.skipPayload(type, 1);
            continue;
        }
        sawLevel = true;
        while (!reader.failed()) {
            const auto inner = static_cast<std::uint8_t>(reader.number(1));
            if (inner == kTagEnd) break;
            const std::string tag = reader.text();
            // Noted before the type is looked at, so tags that are merely skipped keep their place
            // in the order.
            summary.tagOrder.push_back(tag);
            if (inner == kTagByteArray) {
                const std::size_t length = reader.count();
                // Taken after the count was read, so it is the offset of the first element from
                // the start of the document.
                summary.arrayOffsets[tag] = reader.position();
                summary.arrayLengths[tag] = length;
                reader.skip(length);
            } else if (inner == kTagInt && (tag == "xPos" || tag == "zPos")) {
                // The cast brings back the sign: FF FF FF FF becomes -1.
                const auto value = static_cast<std::int32_t>(reader.number(4));
                (tag == "xPos" ? summary.xPos : summary.zPos) = value;
            } else if (inner == kTagList && tag == "Entities") {
                readEntityIds(reader, summary.entityIds);
            } else {
                reader.skipPayload(inner, 1);
            }
        }
    }
    // A failure at any point drops the whole summary, including what was already collected.
    if (reader.failed() || !sawLevel) return std::nullopt;
    return summary;
}

} // namespace ravelin::test_support
