/*
 * Lists the folder, collects the matching files, then removes them one by one; a failure is noted
 * in the result and does not stop the remaining removals.
 */
#include "jobs/clear_all_files.h"

#include <system_error>
#include <vector>

#include "platform/file_exists.h"

namespace ravelin {

std::string clearAllFilesQuestion() {
    return "This will delete all files whose name start with \"renderJob\", including any files you chose "
           "not "
           "to delete or renamed as such.\rAre you sure you want to continue?";
}

ClearAllFilesResult clearAllFiles(const std::filesystem::path& folder) {
    ClearAllFilesResult result;
    std::error_code error;
    std::vector<std::filesystem::path> doomed;
    std::filesystem::directory_iterator entries(folder, error);
    // A failed step ends the listing, but the files found up to then are still removed.
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (!interface_platform::matchesNoCase("renderJob*", path.filename().string())) continue;
        std::error_code kindError;
        // The test follows symbolic links, so a link to a folder is left alone as well.
        if (entries->is_directory(kindError) || kindError) continue;
        doomed.push_back(path);
    }
    if (error) result.complete = false;
    // Removed after the listing, so that the folder does not change while it is read.
    for (const std::filesystem::path& path : doomed) {
        std::error_code removeError;
        // A file that has vanished since the listing gives false without an error: it is not
        // counted and does not make the result incomplete.
        if (std::filesystem::remove(path, removeError)) {
            ++result.removed;
        } else if (removeError) {
            result.complete = false;
        }
    }
    return result;
}

} // namespace ravelin
