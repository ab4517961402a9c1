#pragma once
// A Named Binary Tag document read into a small tree: level.dat, a player's file, a chunk's tile
// entities. The bytes are big-endian: a tag is its type byte, a 2-byte name length and the name,
// then its payload - 1, 2, 4 or 8 bytes for the numbers (types 1 to 6), a 4-byte count and the
// elements for the arrays (7 bytes, 11 ints, 12 longs), a 2-byte length and UTF-8 text for a
// string (8), an element type, a 4-byte count and unnamed payloads for a list (9), and named tags
// up to an end tag (0) for a compound (10). Every type the game has written is read, so that a
// format that keeps its blocks in long arrays reads through the same code.
//
// Every length and count is checked against the bytes left before it is used, the nesting depth
// and the number of tags are bounded, and array payloads are passed over, not copied: a hostile
// or broken file gives no tree, never a read past its bytes or an allocation beyond its size. An
// array tag keeps its element count and where its elements start in the bytes read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravelin {

enum class NbtType : std::uint8_t {
    End = 0,
    Byte = 1,
    Short = 2,
    Int = 3,
    Long = 4,
    Float = 5,
    Double = 6,
    ByteArray = 7,
    String = 8,
    List = 9,
    Compound = 10,
    IntArray = 11,
    LongArray = 12,
};

struct NbtTag {
    NbtType type = NbtType::End;
    std::string name;
    std::int64_t integer = 0; // Byte, Short, Int, Long; the element count of an array
    std::size_t arrayAt = 0;  // an array's first element: its offset in the document's bytes
    double real = 0.0;        // Float, Double
    std::string text;         // String
    std::vector<NbtTag> items; // a compound's tags, a list's elements

    // The compound's tag of that name and type, or nullptr.
    const NbtTag* child(std::string_view tagName, NbtType tagType) const;
    // A whole number (Byte, Short, Int or Long) of that name, or nothing.
    std::optional<std::int64_t> number(std::string_view tagName) const;
};

struct NbtLimits {
    int depth = 32;          // compounds and lists inside each other
    std::size_t tags = 1u << 16;
};

// The document's root tag (a named compound), or nothing when the bytes are not a whole, valid
// document within the limits. Bytes after the root are allowed (a chunk's buffer is larger).
std::optional<NbtTag> readNbt(std::span<const std::uint8_t> bytes, const NbtLimits& limits = {});

// The bytes of a gzip file (level.dat, a player's file), at most `limit` of them decompressed;
// nothing when it cannot be read or holds more.
std::optional<std::vector<std::uint8_t>> readGzipFile(const std::string& path, std::size_t limit);

} // namespace ravelin
