#include "run/unread_chunks.h"

#include <filesystem>

namespace ravelin {

std::string UnreadChunks::line() const {
    // An Alpha world holds a file per chunk: the line stays one line however many are damaged.
    constexpr std::size_t kFilesNamed = 4;
    std::string files;
    std::size_t named = 0;
    for (const auto& [path, count] : byFile_) {
        if (named == kFilesNamed) {
            files += ", and " + std::to_string(byFile_.size() - named) + " more files";
            break;
        }
        files += (named == 0 ? "" : ", ") + std::filesystem::path(path).filename().string() + ": " +
                 std::to_string(count);
        ++named;
    }
    return std::to_string(count_) + (count_ == 1 ? " chunk" : " chunks") + " could not be read (" + files +
           "); run with verbosity 1 for details";
}

} // namespace ravelin
