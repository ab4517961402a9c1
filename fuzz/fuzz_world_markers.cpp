// libFuzzer target for what the markers read from a world: the input as a Named Binary Tag document
// (a chunk's signs, a level.dat's name and spawn, a player's Pos are all taken from such a tree) and
// as the record of signs a tile folder keeps. A tree that is read must hold only what its bytes said.

#include "tiles/tile_markers.h"
#include "world/format/nbt_document.h"
#include "world/format/world_markers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

// Every tag of a tree takes at least three bytes of its document (type, name length) or, in a
// list, at least one; no tree can hold more tags than its document has bytes.
std::size_t tagCount(const ravelin::NbtTag& tag) {
    std::size_t count = 1;
    for (const ravelin::NbtTag& item : tag.items) count += tagCount(item);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ravelin;
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto root = readNbt(bytes)) {
        if (tagCount(*root) > size) std::abort();
        std::vector<SignMarker> signs;
        signsOfChunk(*root, signs);
        if (signs.size() > kSignsPerChunk) std::abort();
        for (const SignMarker& sign : signs)
            for (const std::string& line : sign.lines)
                if (line.size() > kMarkerTextBytes) std::abort();
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto chunks = parseSignState(text)) {
        // What was read writes back as a record that reads the same.
        const auto again = parseSignState(signStateText(*chunks));
        if (!again || again->size() != chunks->size()) std::abort();
    }
    return 0;
}
