#pragma once
// The PNG row filters for 8-bit RGBA rows, and the choice among them.
//
// Each row is stored as a filter type byte followed by the row's bytes, each less a prediction from
// its left neighbour (a), the byte above (b) and the one above-left (c): None, Sub (a), Up (b),
// Average ((a + b) / 2) or Paeth (whichever of a, b, c is nearest a + b - c). The filter chosen is
// the one whose output, read as signed bytes, has the least sum of absolute values: small values
// compress best. Ties go to the lower type.

#include <cstddef>
#include <cstdint>

namespace ravelin::png {

enum class FilterChoice {
    AllFive,      // every filter may be tried
    WithoutAbove, // only None and Sub: the row above is not to be read (the first row of a piece)
    NoneOnly,
};

// Filters `row` (`bytes` bytes, 4 per pixel) into `out`, which takes bytes + 1 bytes: the type byte,
// then the filtered row. `above` is the previous row of the image, read only when `choice` allows.
// `scratch` takes 4 x (bytes + 1) bytes for the candidates.
void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, FilterChoice choice,
               std::uint8_t* out, std::uint8_t* scratch);

} // namespace ravelin::png
