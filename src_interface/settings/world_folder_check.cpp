#include "settings/world_folder_check.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include "platform/file_exists.h"

namespace ravelin {

namespace {

bool isBase36Name(const std::string& name) {
    if (name.empty() || name.size() > 2) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Calls `visit` with each subfolder's name until it answers true; false when the folder cannot
// be listed (`failed` then set) or no call answered true.
bool anySubfolder(const std::filesystem::path& folder, bool& failed,
                  const std::function<bool(const std::string&)>& visit) {
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    const std::filesystem::directory_iterator end;
    while (!error && entry != end) {
        std::error_code typeError;
        if (entry->is_directory(typeError) && visit(entry->path().filename().string())) return true;
        entry.increment(error);
    }
    failed = failed || static_cast<bool>(error);
    return false;
}

// The Alpha layout: two levels of base-36 folders, the chunk files in the second.
bool holdsAlphaChunkFolders(const std::filesystem::path& folder, bool& failed) {
    return anySubfolder(folder, failed, [&](const std::string& outer) {
        if (!isBase36Name(outer)) return false;
        return anySubfolder(folder / outer, failed, [&](const std::string& inner) {
            return isBase36Name(inner) &&
                   interface_platform::FileExists((folder / outer / inner).string() + "/c.*.dat");
        });
    });
}

std::string foldedCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

bool isWorldFolder(const std::filesystem::path& folder) {
    if (interface_platform::FileExists((folder / "level.dat").string())) return true;
    if (isFolder(folder / "region") || isFolder(folder / "DIM-1")) return true;
    bool failed = false;
    return holdsAlphaChunkFolders(folder, failed) || failed;
}

std::vector<std::string> worldsHeldBy(const std::filesystem::path& folder) {
    std::vector<std::string> worlds;
    if (!isFolder(folder) || isWorldFolder(folder)) return worlds;
    bool failed = false;
    anySubfolder(folder, failed, [&](const std::string& name) {
        if (isWorldFolder(folder / name)) worlds.push_back(name);
        return false;
    });
    if (failed) return {};
    std::sort(worlds.begin(), worlds.end(), [](const std::string& a, const std::string& b) {
        const std::string foldedA = foldedCase(a);
        const std::string foldedB = foldedCase(b);
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    return worlds;
}

std::string severalWorldsMessage(const std::string& folder, const std::vector<std::string>& worlds) {
    std::string names;
    for (const std::string& world : worlds)
        names += (names.empty() ? "" : ", ") + world;
    return "Error: " + folder + " holds several worlds: " + names + "; give one of them";
}

} // namespace ravelin
