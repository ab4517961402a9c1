#pragma once
// The layer text's words for the editor's check boxes, in writing order.

#include <array>
#include <string_view>

#include "editor/layer_controls.h"

namespace ravelin {

struct SwitchWord {
    std::string_view word;
    Check check;
};

// Written after the time of day.
inline constexpr std::array<SwitchWord, 13> kViewSwitchWords{{
    {"checkeachlayer", Check::EachLayer},
    {"ignorewater", Check::Water},
    {"cave", Check::Cave},
    {"nether", Check::Nether},
    {"end", Check::End},
    {"netherfloor", Check::NetherFloor},
    {"wooloscopy", Check::Wooloscopy},
    {"forcebrightness", Check::Brightness},
    {"flip", Check::Flip},
    {"rotate", Check::Rotate},
    {"fool_xray", Check::Xray},
    {"fool_cake", Check::Cake},
    {"fool_upsidedown", Check::UpsideDown},
}};

// Written after the mirroring words.
inline constexpr std::array<SwitchWord, 3> kOutputSwitchWords{{
    {"lowramwrite", Check::LowRamWrite},
    {"listallblocks", Check::LocFile},
    {"makeoffsetfile", Check::LocOffset},
}};

// "mirror" ticks the mirror box; "sautomirror" the box that suppresses automatic mirroring.
inline constexpr SwitchWord kMirrorWord{"mirror", Check::MapMirror};
inline constexpr SwitchWord kSuppressAutoMirrorWord{"sautomirror", Check::MapAutoMirror};

} // namespace ravelin
