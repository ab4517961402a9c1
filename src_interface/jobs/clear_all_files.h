#pragma once
// "Clear all files": removes every job file of the working folder, that is every file whose name
// begins with "renderJob" (job scripts, job logs, progress files, layer images and anything the
// user renamed that way), also those of jobs that still run. The prefix is compared without regard
// to case, as the command interpreter's "del renderJob*" did.

#include <filesystem>
#include <string>

namespace ravelin {

// The question asked before anything is removed (Yes and No). Lines are separated by a carriage
// return.
std::string clearAllFilesQuestion();

struct ClearAllFilesResult {
    int removed = 0;
    // Files that matched but could not be removed, or the folder could not be read.
    bool complete = true;
};

// Removes the job files of the folder. Folders are left alone, whatever their names.
ClearAllFilesResult clearAllFiles(const std::filesystem::path& folder);

} // namespace ravelin
