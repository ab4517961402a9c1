#pragma once
// A writer for the game's Named Binary Tag format, enough for chunks and level.dat.
//
// Every value is big-endian. A named tag is: type byte, 2-byte name length, name bytes, payload.
// A compound's payload is its named tags and an end byte (0); a list's payload is the element
// type, a 4-byte count and the bare payloads; a byte array's is a 4-byte count and the bytes.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ravelin::test_support {

enum NbtType : std::uint8_t {
    kTagEnd = 0,
    kTagByte = 1,
    kTagShort = 2,
    kTagInt = 3,
    kTagLong = 4,
    kTagFloat = 5,
    kTagDouble = 6,
    kTagByteArray = 7,
    kTagString = 8,
    kTagList = 9,
    kTagCompound = 10,
    kTagIntArray = 11,
    kTagLongArray = 12,
};

class NbtWriter {
  public:
    // Named tags, written inside the current compound.
    void beginCompound(std::string_view name);
    void endCompound();
    void byteTag(std::string_view name, std::int8_t value);
    void shortTag(std::string_view name, std::int16_t value);
    void intTag(std::string_view name, std::int32_t value);
    void longTag(std::string_view name, std::int64_t value);
    void stringTag(std::string_view name, std::string_view value);
    void byteArrayTag(std::string_view name, std::span<const std::uint8_t> bytes);
    void intArrayTag(std::string_view name, std::span<const std::int32_t> values);
    void longArrayTag(std::string_view name, std::span<const std::int64_t> values);
    void doubleListTag(std::string_view name, std::span<const double> values);
    void floatListTag(std::string_view name, std::span<const float> values);

    // A list of compounds: beginCompoundList, then for each element its named tags and
    // endCompound.
    void beginCompoundList(std::string_view name, std::int32_t count);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    void header(NbtType type, std::string_view name);
    void put8(std::uint8_t value) { bytes_.push_back(value); }
    void put16(std::uint16_t value);
    void put32(std::uint32_t value);
    void put64(std::uint64_t value);

    std::vector<std::uint8_t> bytes_;
};

} // namespace ravelin::test_support
