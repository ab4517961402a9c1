/*
 * Turns the world options into a set of paths by joining text; the code itself does not test
 * whether a folder exists. Selectors 1 to 5 give a numbered folder inside the saves folder, 6 the
 * custom path as it stands, 7 the custom path inside the saves folder, and any other value the
 * saves folder itself.
 */
#include "world/discovery/world_paths.h"

#include "report/diagnostics_log.h"
#include "platform/platform.h"

namespace ravelin {

std::string withTrailingSeparator(const std::string& folder) {
    // The empty test comes first because back() on an empty string is undefined.
    if (folder.empty() || folder.back() == '/') return folder;
    // A folder given in the game's home form ends with a backslash, which names no folder here.
    if (folder.back() == '\\') return folder.substr(0, folder.size() - 1) + platform::kPathSeparator;
    return folder + platform::kPathSeparator;
}

WorldPaths resolveWorldPaths(RenderOptions& options) {
    if (options.verbosity > 0) diagnosticsLog("Preparing paths\n");

    WorldPaths paths;
    paths.worldName = "world-unknown";

    // Copied before selector 7 is rewritten to 6 below, so the length check still sees 7 and
    // applies to that world.
    const int selector = options.worldSelector;
    if (selector >= 1 && selector <= 5) {
        // Selector 3 gives the digit '3', hence "World3" and "world-3".
        const std::string digit(1, static_cast<char>('0' + selector));
        paths.worldFolder = "World" + digit;
        paths.worldName = "world-" + digit;
    }

    paths.savesFolder = options.environment.empty() ? platform::defaultSavesFolder() : options.environment;
    const std::string inSaves = withTrailingSeparator(paths.savesFolder);
    paths.fullPath = inSaves + paths.worldFolder;

    if (selector == 6) {
        paths.fullPath = options.customPath;
        paths.worldName = "custom";
    } else if (selector == 7) {
        paths.fullPath = inSaves + options.customPath;
        paths.worldName = options.customPath;
        options.worldSelector = 6;
    }
    // Only a world inside the saves folder depends on it; a custom path stands on its own.
    paths.savesFolderRefused = selector != 6 && paths.savesFolder.size() > kMaxSavesFolderLength;

    if (!options.worldName.empty()) paths.worldName = options.worldName;

    if (options.verbosity > 0) {
        diagnosticsLog("AppData environment: " + paths.savesFolder + "\n");
        diagnosticsLog("Alpha-style world folder: " + paths.worldFolder + "\n");
        diagnosticsLog("World name: " + paths.worldName + "\n");
        diagnosticsLog("Full path to world: " + paths.fullPath + "\n");
    }
    return paths;
}

} // namespace ravelin
