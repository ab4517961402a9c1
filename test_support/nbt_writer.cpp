/*
 * Appends big-endian tags to one growing byte buffer. Each tag method writes the type and name
 * through header and then its payload, with the wider put functions splitting a value into halves
 * until single bytes are left. Nothing here tracks nesting or list counts, so the caller must
 * close each compound it opens and supply exactly as many list elements as it announced.
 */
#include "nbt_writer.h"

#include <bit>
#include <stdexcept>

namespace ravelin::test_support {

// The high byte goes first and the narrowing cast drops the rest: 0x1234 is appended as 0x12,
// 0x34.
void NbtWriter::put16(std::uint16_t value) {
    put8(static_cast<std::uint8_t>(value >> 8));
    put8(static_cast<std::uint8_t>(value));
}

void NbtWriter::put32(std::uint32_t value) {
    put16(static_cast<std::uint16_t>(value >> 16));
    put16(static_cast<std::uint16_t>(value));
}

void NbtWriter::put64(std::uint64_t value) {
    put32(static_cast<std::uint32_t>(value >> 32));
    put32(static_cast<std::uint32_t>(value));
}

void NbtWriter::header(NbtType type, std::string_view name) {
    // The length field has two bytes, so 65,535 is the longest name; one byte more would wrap to
    // 0. The check comes before the first append, so a throw leaves the buffer unchanged.
    if (name.size() > 0xFFFF) throw std::length_error("tag name too long");
    put8(type);
    put16(static_cast<std::uint16_t>(name.size()));
    bytes_.insert(bytes_.end(), name.begin(), name.end());
}

void NbtWriter::beginCompound(std::string_view name) {
    header(kTagCompound, name);
}

void NbtWriter::endCompound() {
    put8(kTagEnd);
}

void NbtWriter::byteTag(std::string_view name, std::int8_t value) {
    header(kTagByte, name);
    put8(static_cast<std::uint8_t>(value));
}

void NbtWriter::shortTag(std::string_view name, std::int16_t value) {
    header(kTagShort, name);
    put16(static_cast<std::uint16_t>(value));
}

void NbtWriter::intTag(std::string_view name, std::int32_t value) {
    header(kTagInt, name);
    put32(static_cast<std::uint32_t>(value));
}

void NbtWriter::longTag(std::string_view name, std::int64_t value) {
    header(kTagLong, name);
    put64(static_cast<std::uint64_t>(value));
}

void NbtWriter::stringTag(std::string_view name, std::string_view value) {
    // Checked before header runs, otherwise a throw would leave a tag with no payload in the
    // buffer.
    if (value.size() > 0xFFFF) throw std::length_error("string too long");
    header(kTagString, name);
    put16(static_cast<std::uint16_t>(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
}

void NbtWriter::byteArrayTag(std::string_view name, std::span<const std::uint8_t> bytes) {
    header(kTagByteArray, name);
    put32(static_cast<std::uint32_t>(bytes.size()));
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void NbtWriter::intArrayTag(std::string_view name, std::span<const std::int32_t> values) {
    header(kTagIntArray, name);
    put32(static_cast<std::uint32_t>(values.size()));
    for (const std::int32_t value : values)
        put32(static_cast<std::uint32_t>(value));
}

void NbtWriter::longArrayTag(std::string_view name, std::span<const std::int64_t> values) {
    header(kTagLongArray, name);
    put32(static_cast<std::uint32_t>(values.size()));
    for (const std::int64_t value : values)
        put64(static_cast<std::uint64_t>(value));
}

void NbtWriter::doubleListTag(std::string_view name, std::span<const double> values) {
    header(kTagList, name);
    // The element type is given once here because list elements carry no header. An empty list
    // still gets it, followed by a count of 0.
    put8(kTagDouble);
    put32(static_cast<std::uint32_t>(values.size()));
    // The bit pattern is stored, not a converted number: 1.0 becomes 3F F0 and six zero bytes.
    for (double value : values)
        put64(std::bit_cast<std::uint64_t>(value));
}

void NbtWriter::floatListTag(std::string_view name, std::span<const float> values) {
    header(kTagList, name);
    put8(kTagFloat);
    put32(static_cast<std::uint32_t>(values.size()));
    for (float value : values)
        put32(std::bit_cast<std::uint32_t>(value));
}

// The list has no end byte of its own. After a count of 2, the second endCompound finishes the
// list and a third would close the compound around it.
void NbtWriter::beginCompoundList(std::string_view name, std::int32_t count) {
    header(kTagList, name);
    put8(kTagCompound);
    put32(static_cast<std::uint32_t>(count));
}

} // namespace ravelin::test_support
