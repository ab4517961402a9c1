#pragma once
// Where the world to render lies and what it is called.

#include "options/render_options.h"

#include <cstddef>
#include <string>

namespace ravelin {

// The longest saves folder accepted, in bytes of its narrow text.
constexpr std::size_t kMaxSavesFolderLength = 1023;

struct WorldPaths {
    std::string savesFolder;   // the folder that holds the user's worlds
    std::string worldFolder;   // "World1" to "World5", else empty
    std::string fullPath;      // the folder of the world to render
    std::string worldName;     // names the status, image, statistics and offset files
    // The world lies in a saves folder longer than kMaxSavesFolderLength: it is treated as missing.
    bool savesFolderRefused = false;
};

// The folder as the start of a path inside it: a separator added unless it ends with one ('/', or
// '\\', which becomes '/'). An empty folder stays empty (the current folder).
std::string withTrailingSeparator(const std::string& folder);

// Works out the saves folder, world folder, full path and world name from the options, turns
// worldSelector 7 into 6 and logs the result (verbosity above 0). Writes no file.
WorldPaths resolveWorldPaths(RenderOptions& options);

} // namespace ravelin
