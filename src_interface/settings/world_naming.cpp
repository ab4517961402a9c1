/*
 * Builds the name proposed for a world from its path. Local folders go through checkcustomname,
 * which may search the disk and returns its problems as ordinary name texts that callers compare
 * with the constants. Network paths go through checkservername, which works on the text alone.
 * Neither calls isNetworkPath, so the choice between them is the caller's.
 */
#include "settings/world_naming.h"

#include <algorithm>

#include "platform/file_exists.h"

namespace ravelin {

namespace {

bool isSlash(char c) {
    return c == '/' || c == '\\';
}

std::string periodsToDashes(std::string text) {
    std::replace(text.begin(), text.end(), '.', '-');
    return text;
}

} // namespace

std::string_view lastPathPart(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool isNetworkPath(std::string_view path) {
    return path.size() >= 2 && isSlash(path[0]) && isSlash(path[1]);
}

// The order of the tests matters: an empty name wins over everything, and both no-snooping options
// return before the disk is touched.
std::string checkcustomname(const std::string& folder, const NamingOptions& options) {
    if (options.nameEmpty) return {};
    if (options.noSnooping || options.nameNoSnooping) return std::string(lastPathPart(folder));
    switch (interface_platform::searchFiles(folder + "/level.dat")) {
    case interface_platform::FileSearch::Found:
        return std::string(lastPathPart(folder));
    case interface_platform::FileSearch::NotFound:
        return std::string(kLevelDatNotFound);
    // Kept apart from NotFound because loadworldfolders drops a folder only for kLevelDatNotFound;
    // a failed search leaves the world listed.
    case interface_platform::FileSearch::Failed:
        break;
    }
    return std::string(kFolderNotFound);
}

std::string checkservername(const std::string& folder, const NamingOptions& options) {
    std::string name;
    bool dashesLater = false;
    if (!options.nameNoServerPrefix) {
        // The server's name runs from the third character to the later of the first "\" and the
        // first "/" found from there on.
        const std::size_t backslash = folder.find('\\', 2);
        // A start beyond the end of a short path simply finds nothing.
        const std::size_t slash = folder.find('/', 2);
        std::size_t end = std::string::npos;
        if (backslash != std::string::npos && slash != std::string::npos) {
            end = std::max(backslash, slash);
        } else if (backslash != std::string::npos) {
            end = backslash;
        } else {
            end = slash;
        }
        if (end != std::string::npos) {
            const std::string server = folder.substr(2, end - 2);
            name = (options.nameNoParsing ? server : periodsToDashes(server)) + "_";
        } else {
            // A host alone: its name is the folder's name, and its periods turn into dashes below.
            dashesLater = true;
        }
    }
    if (!options.nameEmpty) name += lastPathPart(folder);
    if (dashesLater && !options.nameNoParsing) name = periodsToDashes(std::move(name));
    return name;
}

} // namespace ravelin
