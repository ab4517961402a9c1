#include "later_blocks.h"

#include <stdexcept>

namespace ravelin::test_support {

namespace {

constexpr std::uint8_t kDirt = 3;

// clang-format off
constexpr LaterBlock kLaterBlocks[] = {
    {29, 1}, {33, 1}, {34, 1}, {34, 9},    // sticky piston and piston facing up, their heads
    {60, 0}, {60, 7},                      // farmland, dry and wet
    {97, 0}, {97, 1}, {97, 2},             // monster egg as stone, cobblestone, stone bricks
    {98, 0}, {98, 1}, {98, 2},             // stone bricks: plain, mossy, cracked
    {99, 0}, {99, 5}, {99, 10}, {99, 14}, {99, 15},      // huge brown mushroom: pores, cap, stem
    {100, 0}, {100, 1}, {100, 10}, {100, 14}, {100, 15}, // huge red mushroom
    {101, 0}, {102, 0}, {103, 0}, {104, 7}, {105, 7},
    {106, 1}, {106, 4},                    // vines on one face, on another
    {107, 0}, {108, 0}, {109, 0}, {110, 0}, {111, 0}, {112, 0}, {113, 0}, {114, 0},
    {115, 0}, {115, 1}, {115, 3},          // nether wart as it grows
    {116, 0}, {117, 0}, {118, 3}, {119, 0}, {120, 0}, {120, 4}, {121, 0}, {122, 0},
};
// clang-format on
static_assert(std::size(kLaterBlocks) <= 64, "the blocks must fit every other column of a chunk");

} // namespace

std::span<const LaterBlock> laterBlocks() {
    return kLaterBlocks;
}

LaterBlockSpot laterBlockSpot(std::size_t n) {
    if (n >= 64) throw std::out_of_range("later block spot");
    return {static_cast<int>(n % 8) * 2, static_cast<int>(n / 8) * 2};
}

void placeLaterBlocks(ChunkBuilder& chunk, int floorTop) {
    chunk.fillGround(floorTop + 1, kDirt);
    for (std::size_t n = 0; n < std::size(kLaterBlocks); ++n) {
        const LaterBlockSpot spot = laterBlockSpot(n);
        chunk.setBlock(spot.x, spot.z, floorTop + 1, kLaterBlocks[n].id, kLaterBlocks[n].data);
        chunk.setSkyLight(spot.x, spot.z, floorTop + 1, 15);
    }
}

} // namespace ravelin::test_support
