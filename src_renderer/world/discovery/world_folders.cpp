/*
 * Decides whether a folder is a world by looking at what it holds, and gathers the worlds lying
 * one or two levels below a folder. The search lists subfolders, puts each through the same world
 * test, and goes a level deeper only where that test fails. The paths found are relative to the
 * starting folder and feed the error text. Folder listing here uses error codes instead of
 * exceptions, so an unreadable folder simply yields nothing further.
 */
#include "world/discovery/world_folders.h"

#include "platform/platform.h"
#include "world/discovery/file_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ravelin {

namespace {

namespace fs = std::filesystem;

// The subfolders of `folder` (not through links), sorted in listing order; at most `most`.
std::vector<std::string> subfolders(const std::string& folder, std::size_t most) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    // The limit counts the folders kept, in the file system's order, and the sort comes after it.
    for (; !error && entry != fs::directory_iterator() && names.size() < most; entry.increment(error)) {
        // Kept apart from the loop's own error, so that one entry whose type can't be told is
        // skipped without ending the listing.
        std::error_code kindError;
        if (entry->is_directory(kindError) && !entry->is_symlink(kindError))
            names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end(), listedBefore);
    return names;
}

// Only the entry's name is folded, so lowerName must be given in lower case. The limit here counts
// entries of every kind.
bool hasFileNamed(const std::string& folder, std::string_view lowerName) {
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (std::size_t seen = 0; !error && entry != fs::directory_iterator() && seen < kMostWorldsLooked;
         entry.increment(error), ++seen) {
        std::string name = entry->path().filename().string();
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::error_code kindError;
        if (name == lowerName && entry->is_regular_file(kindError)) return true;
    }
    return false;
}

// Folders that can't be listed are ignored: one matching file found elsewhere, such as c.0.0.dat,
// is enough.
bool hasChunkFolders(const std::string& folder) {
    std::vector<std::string> files;
    std::vector<std::string> unlisted;
    listChunkFiles(folder, files, unlisted);
    return std::any_of(files.begin(), files.end(), [](const std::string& path) {
        return matchesMask(fs::path(path).filename().string(), "c.*.dat");
    });
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder + platform::kPathSeparator + name;
}

} // namespace

bool looksLikeWorld(const std::string& folder) {
    // The walk through the chunk folders comes last and runs only when both simpler tests fail.
    return hasFileNamed(folder, "level.dat") || holdsAnyFile(joined(folder, "region")) ||
           hasChunkFolders(folder);
}

std::vector<std::string> worldsInside(const std::string& folder) {
    std::vector<std::string> worlds;
    for (const std::string& child : subfolders(folder, kMostWorldsLooked)) {
        // A world's Nether and End are part of it, not worlds beside it.
        if (child == "DIM-1" || child == "DIM1") continue;
        const std::string childPath = joined(folder, child);
        if (looksLikeWorld(childPath)) {
            worlds.push_back(child);
            continue;
        }
        for (const std::string& grandchild : subfolders(childPath, kMostWorldsLooked)) {
            if (looksLikeWorld(joined(childPath, grandchild)))
                worlds.push_back(child + platform::kPathSeparator + grandchild);
        }
    }
    return worlds;
}

// With six names and named = 4, the text is four names followed by ", and 2 more".
std::string namesText(const std::vector<std::string>& names, std::size_t named) {
    std::string text;
    for (std::size_t k = 0; k < names.size() && k < named; ++k)
        text += (k == 0 ? "" : ", ") + fs::path(names[k]).filename().string();
    if (names.size() > named) text += ", and " + std::to_string(names.size() - named) + " more";
    return text;
}

// Expects at least one world. Entries are joined whole, since namesText would cut "saves/World1"
// down to "World1".
std::string severalWorldsMessage(const std::string& folder, const std::vector<std::string>& worlds) {
    constexpr std::size_t kNamed = 10;
    std::string list;
    for (std::size_t k = 0; k < worlds.size() && k < kNamed; ++k)
        list += (k == 0 ? "" : ", ") + worlds[k];
    if (worlds.size() > kNamed) list += ", and " + std::to_string(worlds.size() - kNamed) + " more";
    if (worlds.size() == 1) return "Error: " + folder + " holds a world: " + list + "; give it instead";
    return "Error: " + folder + " holds several worlds: " + list + "; give one of them";
}

} // namespace ravelin
