#include "world/discovery/file_listing.h"

#include "platform/platform.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ravelin {

namespace fs = std::filesystem;

bool matchesMask(std::string_view name, std::string_view mask) {
    // Greedy wildcard match with one backtrack point: the last '*' seen.
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

namespace {

// ASCII only and independent of the locale, so every machine sorts alike.
unsigned char upperByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

// The order the game's home platform lists a folder in: names compared with letters folded to upper
// case. Names equal but for case fall back to the plain bytes, so the order is total.
bool listedBefore(const std::string& left, const std::string& right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char a = upperByte(left[i]), b = upperByte(right[i]);
        if (a != b) return a < b;
    }
    if (left.size() != right.size()) return left.size() < right.size();
    return left < right;
}

struct FolderEntry {
    std::string name;
    fs::directory_entry entry;
};

} // namespace

bool listFiles(const std::string& folder, std::string_view mask, bool recurse,
               std::vector<std::string>& list) {
    list.clear();
    std::vector<std::string> pending{folder};
    std::vector<FolderEntry> entries;
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();

        // Read the whole folder first: the drawing keeps the listing order among chunks that sort
        // alike, so the file system's own order would make the map depend on the file system.
        entries.clear();
        std::error_code error;
        fs::directory_iterator iterator(current, error);
        if (error) return false;
        // A folder that fails part way still gives what was read of it, like the walk always has.
        bool failed = false;
        for (const fs::directory_iterator end; iterator != end;) {
            std::string name = iterator->path().filename().string();
            if (matchesMask(name, mask)) entries.push_back({std::move(name), *iterator});
            iterator.increment(error);
            if (error) {
                failed = true;
                break;
            }
        }
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return listedBefore(a.name, b.name); });

        for (const FolderEntry& found : entries) {
            const std::string path = current + platform::kPathSeparator + found.name;
            std::error_code statusError;
            // Folders reached through a link are not entered, so a link loop cannot trap the walk.
            if (found.entry.is_directory(statusError) && !found.entry.is_symlink(statusError)) {
                if (recurse && found.name != "DIM-1" && found.name != "region") pending.push_back(path);
            } else if (found.entry.is_regular_file(statusError)) {
                // Only regular files: opening a pipe or a device could block or never end.
                list.push_back(path);
            }
        }
        if (failed) return false;
    }
    return true;
}

} // namespace ravelin
