#include "settings/world_list.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "editor/control_items.h"
#include "platform/file_exists.h"
#include "settings/save_location.h"

namespace ravelin {

namespace {

constexpr int kAlphaWorldCount = 5;

void addAlphaWorlds(std::vector<std::string>& items, const WorldListOptions& options) {
    if (!options.folderAlpha) return;
    for (int world = 1; world <= kAlphaWorldCount; ++world)
        items.push_back("World" + std::to_string(world));
}

std::vector<std::string> fallbackList(const WorldListOptions& options) {
    std::vector<std::string> items;
    addAlphaWorlds(items, options);
    items.emplace_back(items::kCustomWorld);
    return items;
}

std::string foldedCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Names in the order of a folder list: without regard to case, ties broken by the exact text.
bool listedBefore(const std::string& a, const std::string& b) {
    const std::string foldedA = foldedCase(a);
    const std::string foldedB = foldedCase(b);
    return foldedA != foldedB ? foldedA < foldedB : a < b;
}

// The names of the subfolders of the saves folder; nothing when it cannot be listed.
std::optional<std::vector<std::string>> subfolders(const std::string& savesFolder) {
    if (savesFolder.empty()) return std::nullopt;
    std::error_code error;
    std::filesystem::directory_iterator entry(savesFolder, error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    const std::filesystem::directory_iterator end;
    while (entry != end) {
        std::error_code typeError;
        if (entry->is_directory(typeError)) names.push_back(entry->path().filename().string());
        entry.increment(error);
        if (error) return std::nullopt;
    }
    std::sort(names.begin(), names.end(), listedBefore);
    return names;
}

} // namespace

std::string worldListWarning(const std::string& savesFolder) {
    return "Warning: Could not load the list of world folders from the minecraft saves folder.\r"
           "Attempted to open: " +
           savesFolder +
           "\rPlease check the folder's permissions and the saves folder setting.\r"
           "Please change the settings regarding world folder loading and/or world name generation at the "
           "Advanced Interface Settings";
}

WorldListing loadworldfolders(const std::string& savesFolder, const WorldListOptions& listOptions,
                              const NamingOptions& namingOptions) {
    WorldListing listing;
    if (listOptions.folderNoSnooping) {
        listing.items = fallbackList(listOptions);
        return listing;
    }
    const std::optional<std::vector<std::string>> folders = subfolders(savesFolder);
    if (!folders) {
        listing.items = fallbackList(listOptions);
        listing.warning = worldListWarning(savesFolder);
        return listing;
    }
    // First pass: the folders that hold a Level.dat file; an error while looking counts as found.
    std::vector<std::string> candidates;
    const std::string folderPrefix = savesFolderWithSeparator(savesFolder);
    for (const std::string& name : *folders)
        if (interface_platform::FileExists(folderPrefix + name + "/Level.dat")) candidates.push_back(name);
    // Second pass: each is named as a world would be; only a missing level.dat keeps it out.
    addAlphaWorlds(listing.items, listOptions);
    for (const std::string& name : candidates)
        if (checkcustomname(folderPrefix + name, namingOptions) != kLevelDatNotFound)
            listing.items.push_back(name);
    listing.items.emplace_back(items::kCustomWorld);
    return listing;
}

} // namespace ravelin
