/*
 * Turns big-endian tag bytes into a tree of NbtTag by recursive descent, and inflates gzip files
 * into memory within a size limit. One parser serves one document: its read position moves only
 * forward, through a single bounds check, and a running tag count is shared by every level of the
 * recursion. A failure at any depth returns false all the way up, and the half-built tree is then
 * dropped. Lookups afterwards work on the finished tree alone.
 */
#include "world/format/nbt_document.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace ravelin {

namespace {

class NbtParser {
  public:
    NbtParser(std::span<const std::uint8_t> bytes, const NbtLimits& limits) : bytes_(bytes), limits_(limits) {}

    bool root(NbtTag& tag) {
        std::uint8_t type = 0;
        if (!byte(type) || type != static_cast<std::uint8_t>(NbtType::Compound)) return false;
        tag.type = NbtType::Compound;
        return string(tag.name) && payload(tag, 0);
    }

  private:
    // The only place where position_ moves. It never passes the end, so the subtraction cannot
    // wrap, whereas adding count to position_ could. On failure the position stays where it was.
    bool take(std::size_t count, const std::uint8_t*& at) {
        if (count > bytes_.size() - position_) return false;
        at = bytes_.data() + position_;
        position_ += count;
        return true;
    }
    bool byte(std::uint8_t& value) {
        const std::uint8_t* at = nullptr;
        if (!take(1, at)) return false;
        value = *at;
        return true;
    }
    bool bigEndian(std::size_t size, std::uint64_t& value) {
        const std::uint8_t* at = nullptr;
        if (!take(size, at)) return false;
        value = 0;
        // The first byte ends up highest: 01 02 gives 1 * 256 + 2 = 258. Eight bytes just fill the
        // 64-bit value.
        for (std::size_t k = 0; k < size; ++k) value = value << 8 | at[k];
        return true;
    }
    bool string(std::string& text) {
        std::uint64_t length = 0;
        const std::uint8_t* at = nullptr;
        if (!bigEndian(2, length) || !take(length, at)) return false;
        text.assign(reinterpret_cast<const char*>(at), length);
        return true;
    }
    // A signed count that must fit in the bytes left, each element taking at least `size` bytes.
    bool count(std::size_t size, std::int64_t& value) {
        std::uint64_t raw = 0;
        if (!bigEndian(4, raw)) return false;
        // Going through 32 bits restores the sign, so FF FF FF FF becomes -1 and is refused below.
        // The product cannot overflow either: a count is below 2^31 and size is at most 8.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return value >= 0 && static_cast<std::uint64_t>(value) * size <= bytes_.size() - position_;
    }

    // An array of elements of `size` bytes: its count, and its elements passed over.
    bool array(std::size_t size, NbtTag& tag) {
        const std::uint8_t* at = nullptr;
        if (!count(size, tag.integer)) return false;
        // Taken after the count is read and before the elements are skipped. The offset is
        // relative to the span given to readNbt, so those bytes must be kept for as long as the
        // elements are wanted.
        tag.arrayAt = position_;
        return take(size * static_cast<std::size_t>(tag.integer), at);
    }

    // Reads what follows a tag's header; the caller must have set tag.type. List elements count
    // towards the tag limit like named tags, while the end byte of a compound does not.
    bool payload(NbtTag& tag, int depth) {
        if (++tags_ > limits_.tags) return false;
        std::uint64_t raw = 0;
        switch (tag.type) {
        case NbtType::Byte:
            if (!bigEndian(1, raw)) return false;
            tag.integer = static_cast<std::int8_t>(raw);
            return true;
        case NbtType::Short:
            if (!bigEndian(2, raw)) return false;
            tag.integer = static_cast<std::int16_t>(raw);
            return true;
        case NbtType::Int:
            if (!bigEndian(4, raw)) return false;
            tag.integer = static_cast<std::int32_t>(raw);
            return true;
        case NbtType::Long:
            if (!bigEndian(8, raw)) return false;
            tag.integer = static_cast<std::int64_t>(raw);
            return true;
        case NbtType::Float:
            if (!bigEndian(4, raw)) return false;
            tag.real = std::bit_cast<float>(static_cast<std::uint32_t>(raw));
            return true;
        case NbtType::Double:
            if (!bigEndian(8, raw)) return false;
            tag.real = std::bit_cast<double>(raw);
            return true;
        case NbtType::ByteArray:
            return array(1, tag);
        case NbtType::IntArray:
            return array(4, tag);
        case NbtType::LongArray:
            return array(8, tag);
        case NbtType::String:
            return string(tag.text);
        case NbtType::List: {
            // The root has depth 0, so a limit of 32 allows 32 containers inside each other, the
            // root included.
            if (depth >= limits_.depth) return false;
            std::uint8_t element = 0;
            std::int64_t elements = 0;
            if (!byte(element) || element > static_cast<std::uint8_t>(NbtType::LongArray)) return false;
            // An empty list may say any element type, even End; a list of End tags holds nothing.
            if (!count(element == 0 ? 0 : 1, elements)) return false;
            if (element == 0) return elements == 0;
            tag.items.reserve(static_cast<std::size_t>(elements));
            for (std::int64_t k = 0; k < elements; ++k) {
                // The reference stays valid during the recursion, which adds only to the item's
                // own list; this vector grows again only in the next round.
                NbtTag& item = tag.items.emplace_back();
                item.type = static_cast<NbtType>(element);
                if (!payload(item, depth + 1)) return false;
            }
            return true;
        }
        case NbtType::Compound: {
            if (depth >= limits_.depth) return false;
            for (;;) {
                std::uint8_t type = 0;
                if (!byte(type) || type > static_cast<std::uint8_t>(NbtType::LongArray)) return false;
                if (type == 0) return true;
                NbtTag& item = tag.items.emplace_back();
                item.type = static_cast<NbtType>(type);
                if (!string(item.name) || !payload(item, depth + 1)) return false;
            }
        }
        case NbtType::End:
            break;
        }
        return false;
    }

    std::span<const std::uint8_t> bytes_;
    NbtLimits limits_;
    std::size_t position_ = 0;
    std::size_t tags_ = 0;
};

} // namespace

// A linear search in document order: of two tags with the same name and type the first is
// returned. The pointer leads into items and is good only while that vector is unchanged.
const NbtTag* NbtTag::child(std::string_view tagName, NbtType tagType) const {
    if (type != NbtType::Compound) return nullptr;
    for (const NbtTag& item : items)
        if (item.type == tagType && item.name == tagName) return &item;
    return nullptr;
}

std::optional<std::int64_t> NbtTag::number(std::string_view tagName) const {
    // If one name occurs under several types, this order decides: an Int is preferred to a Short,
    // even one that stands earlier in the document.
    for (const NbtType kind : {NbtType::Int, NbtType::Short, NbtType::Byte, NbtType::Long})
        if (const NbtTag* tag = child(tagName, kind)) return tag->integer;
    return std::nullopt;
}

std::optional<NbtTag> readNbt(std::span<const std::uint8_t> bytes, const NbtLimits& limits) {
    NbtTag root;
    NbtParser parser(bytes, limits);
    if (!parser.root(root)) return std::nullopt;
    return root;
}

std::optional<std::vector<std::uint8_t>> readGzipFile(const std::string& path, std::size_t limit) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    // The extra byte tells a full fit from an overflow. With a limit of 100, a file of 100 bytes
    // leaves filled at 100 and is kept; one of 101 reaches 101 and is refused.
    std::vector<std::uint8_t> bytes(limit + 1);
    std::size_t filled = 0;
    bool failed = false;
    while (filled < bytes.size()) {
        // gzread takes an unsigned length but returns an int, so each request is held to 1 MiB.
        const unsigned want = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - filled, 1u << 20));
        const int got = gzread(file, bytes.data() + filled, want);
        if (got < 0) failed = true;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    gzclose(file);
    if (failed || filled > limit) return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

} // namespace ravelin
