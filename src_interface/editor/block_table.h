#pragma once
// The blocks the block picker offers, by id 0 to 122 (every block the game wrote up to release 1.1),
// with their names and the categories they are listed under. Every block is listed under "All
// blocks"; the other categories name theirs.

#include <array>
#include <cstddef>
#include <string_view>

namespace ravelin {

inline constexpr int kPickerBlockCount = 123;

inline constexpr std::array<std::string_view, 9> kBlockCategories{
    "All blocks", "Common blocks", "Plantlife", "Lava and water", "Manufactured",
    "Ores",       "Redstone",      "Nether!",   "The End"};

// The block's name; empty for ids without one. Requires 0 <= id < kPickerBlockCount.
std::string_view blockName(int id);

// The block is listed with its name under the category (an index of kBlockCategories). A category
// index outside the list counts as "All blocks".
bool blockInCategory(int id, int category);

} // namespace ravelin
