#include "world/discovery/world_paths.h"

#include "report/diagnostics_log.h"
#include "platform/platform.h"

namespace ravelin {

WorldPaths resolveWorldPaths(RenderOptions& options) {
    if (options.verbosity > 0) diagnosticsLog("Preparing paths\n");

    WorldPaths paths;
    paths.worldName = "world-unknown";

    const int selector = options.worldSelector;
    if (selector >= 1 && selector <= 5) {
        const std::string digit(1, static_cast<char>('0' + selector));
        paths.worldFolder = "World" + digit;
        paths.worldName = "world-" + digit;
    }

    // A given saves folder is taken as it stands: for World1 to World5 it must end with a separator.
    paths.savesFolder = options.environment.empty() ? platform::defaultSavesFolder() : options.environment;
    paths.fullPath = paths.savesFolder + paths.worldFolder;

    if (selector == 6) {
        paths.fullPath = options.customPath;
        paths.worldName = "custom";
    } else if (selector == 7) {
        paths.fullPath = paths.savesFolder + options.customPath;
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
