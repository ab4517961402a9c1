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

// The subfolders' names in the order of a folder list (without regard to case).
std::vector<std::string> sortedSubfolders(const std::filesystem::path& folder, bool& failed) {
    std::vector<std::string> names;
    anySubfolder(folder, failed, [&](const std::string& name) {
        names.push_back(name);
        return false;
    });
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string foldedA = foldedCase(a);
        const std::string foldedB = foldedCase(b);
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    return names;
}

} // namespace

bool isWorldFolder(const std::filesystem::path& folder) {
    if (interface_platform::FileExists((folder / "level.dat").string())) return true;
    if (isFolder(folder / "region") || isFolder(folder / "DIM-1") || isFolder(folder / "DIM1")) return true;
    bool failed = false;
    return holdsAlphaChunkFolders(folder, failed) || failed;
}

std::vector<std::string> worldsHeldBy(const std::filesystem::path& folder) {
    std::vector<std::string> worlds;
    if (!isFolder(folder) || isWorldFolder(folder)) return worlds;
    bool failed = false;
    // The folders one level down, then inside each that is no world the folders below it (a
    // folder above the saves folder).
    for (const std::string& name : sortedSubfolders(folder, failed)) {
        if (isWorldFolder(folder / name)) {
            worlds.push_back(name);
            continue;
        }
        for (const std::string& inner : sortedSubfolders(folder / name, failed))
            if (isWorldFolder(folder / name / inner)) worlds.push_back(name + "/" + inner);
    }
    if (failed) return {};
    return worlds;
}

std::string severalWorldsMessage(const std::string& folder, const std::vector<std::string>& worlds) {
    // As the renderer says it: ten names at most, and one world asked for by itself.
    constexpr std::size_t kNamed = 10;
    std::string names;
    for (std::size_t k = 0; k < worlds.size() && k < kNamed; ++k)
        names += (k == 0 ? "" : ", ") + worlds[k];
    if (worlds.size() > kNamed) names += ", and " + std::to_string(worlds.size() - kNamed) + " more";
    if (worlds.size() == 1) return "Error: " + folder + " holds a world: " + names + "; give it instead";
    return "Error: " + folder + " holds several worlds: " + names + "; give one of them";
}

} // namespace ravelin
