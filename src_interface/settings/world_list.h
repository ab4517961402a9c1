#pragma once
// The entries of the world list (`loadworldfolders`): "World1" to "World5" when the Alpha world
// folders are shown, the folders of the saves folder that hold a Level.dat file, and "Custom",
// always last.

#include <string>
#include <vector>

#include "settings/world_naming.h"

namespace ravelin {

struct WorldListOptions {
    bool folderNoSnooping = false; // "Do not load world folders"
    bool folderAlpha = false;      // "Show Alpha world folders"
};

struct WorldListing {
    std::vector<std::string> items;
    // The saves folder could not be listed: the message to show (then `items` is the fallback
    // list, and the naming options must stop looking at the disk for the rest of the run).
    std::string warning;
};

// The message shown when the saves folder cannot be listed.
std::string worldListWarning(const std::string& savesFolder);

// Lists the worlds of the saves folder (the saves folder, with a separator added when it has none,
// followed by a folder's name is that world's path). The folders are listed by name, without
// regard to case, as the platform's folder list shows them.
WorldListing loadworldfolders(const std::string& savesFolder, const WorldListOptions& listOptions,
                              const NamingOptions& namingOptions);

} // namespace ravelin
