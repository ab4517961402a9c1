#pragma once
// Telling a world's folder from a folder of worlds (a saves folder, or one above it), so that a
// run given the latter names the worlds it holds instead of drawing one of them, or a mixture.

#include <cstddef>
#include <string>
#include <vector>

namespace ravelin {

// A world's folder holds a level.dat (its name compared without regard to case), a region folder
// with a file in it, or the chunk folders of an Alpha world (two levels of base-36 names) with a
// chunk file in them.
bool looksLikeWorld(const std::string& folder);

// The worlds inside `folder`, one or two levels down ("World1", "saves/World1"), in listing
// order: a subfolder that is a world is not looked into, nor one named DIM-1 or DIM1 (a world's
// Nether and End). At most kMostWorldsLooked are looked at.
std::vector<std::string> worldsInside(const std::string& folder);
inline constexpr std::size_t kMostWorldsLooked = 4096;

// "Error: <folder> holds several worlds: A, B, C; give one of them" (with one world: "Error:
// <folder> holds a world: A; give it instead").
std::string severalWorldsMessage(const std::string& folder, const std::vector<std::string>& worlds);

// The first `named` of `names` by their last path element, then ", and N more".
std::string namesText(const std::vector<std::string>& names, std::size_t named);

} // namespace ravelin
