#pragma once
// Whether a custom world folder is a world, or a folder of worlds (a saves folder, or a parent of
// world folders) that the renderer cannot map as one.
//
// A folder is a world of its own when it holds any of what a world keeps: a level.dat (the name
// compared without regard to case), a region folder, a Nether folder DIM-1, an End folder DIM1, or
// the Alpha chunk folders: a folder of a one- or two-character base-36 name (0-9, a-z) holding
// another such folder that holds a chunk file c.<x>.<z>.dat. A folder that cannot be searched
// counts as a world: the renderer then says what it finds.

#include <filesystem>
#include <string>
#include <vector>

namespace ravelin {

bool isWorldFolder(const std::filesystem::path& folder);

// The worlds a folder that is no world of its own holds: the names of its subfolders that are
// worlds, and inside a subfolder that is none, "<subfolder>/<name>" of its own subfolders that are,
// in the order of a folder list (without regard to case). Empty when the folder is a world, holds
// no world or cannot be listed.
std::vector<std::string> worldsHeldBy(const std::filesystem::path& folder);

// "Error: <folder> holds several worlds: A, B, C; give one of them" (ten names at most, then ", and
// N more"); with one world: "Error: <folder> holds a world: A; give it instead".
std::string severalWorldsMessage(const std::string& folder, const std::vector<std::string>& worlds);

} // namespace ravelin
