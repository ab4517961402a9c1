#pragma once
// A checking reader for chunk documents, so tests can compare what the byte scan finds with
// where the tag structure really puts each array.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ravelin::test_support {

struct LevelSummary {
    std::vector<std::string> tagOrder;               // the Level compound's tag names, in order
    std::map<std::string, std::size_t> arrayOffsets; // byte arrays: offset of their first element
    std::map<std::string, std::size_t> arrayLengths;
    std::vector<std::string> entityIds; // "id" of each compound in Entities
    std::optional<std::int32_t> xPos;
    std::optional<std::int32_t> zPos;
};

// Reads a root compound that holds a "Level" compound. Empty when the bytes are not such a
// document or any length runs past them.
std::optional<LevelSummary> readLevel(std::span<const std::uint8_t> bytes);

} // namespace ravelin::test_support
