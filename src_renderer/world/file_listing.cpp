#include "world/file_listing.h"

#include "platform/platform.h"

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

bool listFiles(const std::string& folder, std::string_view mask, bool recurse,
               std::vector<std::string>& list) {
    list.clear();
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();

        std::error_code error;
        fs::directory_iterator entries(current, error);
        if (error) return false;
        for (const fs::directory_iterator end; entries != end;) {
            const std::string name = entries->path().filename().string();
            if (matchesMask(name, mask)) {
                const std::string path = current + platform::kPathSeparator + name;
                std::error_code statusError;
                // Folders reached through a link are not entered, so a link loop cannot trap the walk.
                if (entries->is_directory(statusError) && !entries->is_symlink(statusError)) {
                    if (recurse && name != "DIM-1" && name != "region") pending.push_back(path);
                } else if (entries->is_regular_file(statusError)) {
                    // Only regular files: opening a pipe or a device could block or never end.
                    list.push_back(path);
                }
            }
            entries.increment(error);
            if (error) return false;
        }
    }
    return true;
}

} // namespace ravelin
