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

} // namespace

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

namespace {

struct FolderEntry {
    std::string name;
    fs::directory_entry entry;
};

} // namespace

namespace {

// Which subfolders a walk enters (by their depth below the listed folder, 1 for its own, and
// name), and at which depth it lists files (-1 at every depth).
struct WalkRules {
    bool (*enter)(int depth, std::string_view name);
    int fileDepth;
};

bool walkFolders(const std::string& folder, std::string_view mask, const WalkRules& rules,
                 std::vector<std::string>& list, std::vector<std::string>* unlisted) {
    list.clear();
    struct Pending {
        std::string path;
        int depth;
    };
    std::vector<Pending> pending{{folder, 0}};
    std::vector<FolderEntry> entries;
    bool whole = true;
    while (!pending.empty()) {
        const Pending current = std::move(pending.back());
        pending.pop_back();

        // Read the whole folder first: the drawing keeps the listing order among chunks that sort
        // alike, so the file system's own order would make the map depend on the file system.
        entries.clear();
        std::error_code error;
        fs::directory_iterator iterator(current.path, error);
        if (error) {
            whole = false;
            // A missing listed folder is not found, not unlisted; a subfolder was there a moment ago.
            const bool missing =
                error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
            if ((current.depth > 0 || !missing) && unlisted != nullptr) unlisted->push_back(current.path);
            continue;
        }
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

        const bool filesHere = rules.fileDepth < 0 || rules.fileDepth == current.depth;
        for (const FolderEntry& found : entries) {
            const std::string path = current.path + platform::kPathSeparator + found.name;
            std::error_code statusError;
            // Folders reached through a link are not entered, so a link loop cannot trap the walk.
            if (found.entry.is_directory(statusError) && !found.entry.is_symlink(statusError)) {
                if (rules.enter(current.depth + 1, found.name)) pending.push_back({path, current.depth + 1});
            } else if (filesHere && found.entry.is_regular_file(statusError)) {
                // Only regular files: opening a pipe or a device could block or never end.
                list.push_back(path);
            }
        }
        if (failed) {
            whole = false;
            if (unlisted != nullptr) unlisted->push_back(current.path);
        }
    }
    return whole;
}

bool enterAnyButNetherAndRegions(int, std::string_view name) {
    return name != "DIM-1" && name != "region";
}

bool enterNone(int, std::string_view) {
    return false;
}

bool enterChunkFolders(int depth, std::string_view name) {
    return depth <= 2 && isChunkFolderName(name);
}

} // namespace

bool isChunkFolderName(std::string_view name) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'z') return c - 'a' + 10;
        return -1;
    };
    if (name.empty() || name.size() > 2) return false;
    int value = 0;
    for (const char c : name) {
        const int d = digit(c);
        if (d < 0) return false;
        value = 36 * value + d;
    }
    // One digit, or two without a leading zero: as the game writes 0 to 63.
    return value < 64 && (name.size() == 1 || name[0] != '0');
}

bool listFiles(const std::string& folder, std::string_view mask, bool recurse, std::vector<std::string>& list,
               std::vector<std::string>* unlisted) {
    const WalkRules rules{recurse ? enterAnyButNetherAndRegions : enterNone, -1};
    return walkFolders(folder, mask, rules, list, unlisted);
}

bool holdsAnyFile(const std::string& folder) {
    std::vector<std::string> files;
    listFiles(folder, "*", false, files);
    return !files.empty();
}

bool listChunkFiles(const std::string& folder, std::vector<std::string>& list,
                    std::vector<std::string>& unlisted) {
    return walkFolders(folder, "*", WalkRules{enterChunkFolders, 2}, list, &unlisted);
}

} // namespace ravelin
