#pragma once
// One world per atlas. A tile folder remembers the world it maps in <folder>/.ravelin/ravelin-world.txt
// (beside the page in the builds before): the
// seed and name its level.dat gives, and the world folder's path. Two worlds are the same when both
// have a seed and their seeds and names agree (a copy of a world, or the world moved, keeps its
// atlas); without a seed, when their folders are the same. A run of another world into the atlas
// is refused before anything in it changes, so that its page never shows two worlds' layers and
// markers under one name. An atlas of earlier builds, without the file, takes the world of the
// first run into it.

#include <cstdint>
#include <optional>
#include <string>

namespace ravelin {

inline constexpr const char* kAtlasWorldName = "ravelin-world.txt";

struct AtlasWorld {
    std::optional<std::int64_t> seed; // level.dat's RandomSeed
    std::string name;                 // level.dat's LevelName, "" when none
    std::string path;                 // the world folder, absolute

    bool sameWorld(const AtlasWorld& other) const;
    // As a status line names it: "Name" (seed 123, /path), its folder's name when it has none.
    std::string description() const;
};

// The world whose own folder (level.dat, players/) is `worldFolder`.
AtlasWorld atlasWorldOf(const std::string& worldFolder);

// "" when a run of `world` may write into the atlas `folder` (it records none, or this one), else
// the status line that refuses it. Reads only.
std::string atlasWorldRefusal(const std::string& folder, const AtlasWorld& world);

// Records the world unless the atlas records one already; false, with the system's reason in
// `error`, when the record could not be written.
bool recordAtlasWorld(const std::string& folder, const AtlasWorld& world, std::string& error);

} // namespace ravelin
