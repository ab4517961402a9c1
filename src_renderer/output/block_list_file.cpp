/*
 * Collects a run's block list in an output file that stays uncommitted until finish(), which turns
 * a failed commit into the caller's status message.
 */
#include "output/block_list_file.h"

#include "report/diagnostics_log.h"

namespace ravelin {

BlockListFile::BlockListFile(const std::string& base)
    : file_(base + "Blocks.txt", platform::NonRegular::Kept) {}

void BlockListFile::append(std::string_view lines) {
    file_.write(lines.data(), lines.size());
}

bool BlockListFile::finish(std::string& error) {
    if (file_.commit()) return true;
    error = couldNotWriteMessage(file_.target(), file_.error());
    return false;
}

} // namespace ravelin
