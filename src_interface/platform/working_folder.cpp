/*
 * Probes whether the program folder can be written, chooses between it and a per-user folder, and
 * enters the choice. chooseWorkingFolder decides from its arguments alone; enterWorkingFolder does
 * the disk work around it.
 */
#include "platform/working_folder.h"

#include "platform/platform.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

namespace ravelin::interface_platform {

std::filesystem::path perUserFolder(const Lookup& environment) {
    // An unset variable gives an empty path, which is not absolute, so HOME is tried next.
    const std::filesystem::path dataHome = environment("XDG_DATA_HOME");
    if (dataHome.is_absolute()) return dataHome / "ravelin-g";
    const std::string home = environment("HOME");
    if (home.empty()) return {};
    return std::filesystem::path(home) / ".local" / "share" / "ravelin-g";
}

WorkingFolder chooseWorkingFolder(const std::filesystem::path& programFolder, bool programFolderWritable,
                                  const Lookup& environment) {
    if (programFolderWritable || programFolder.empty()) return {programFolder, {}};
    const std::filesystem::path own = perUserFolder(environment);
    if (own.empty()) return {programFolder, {}};
    return {own, programFolder};
}

bool folderWritable(const std::filesystem::path& folder) {
    std::string probe = (folder / ".ravelin-g-write-test-XXXXXX").string();
    // mkstemp replaces the X's inside probe, which then holds the name to unlink.
    const int file = ::mkstemp(probe.data());
    if (file < 0) return false;
    ::close(file);
    ::unlink(probe.c_str());
    return true;
}

WorkingFolder enterWorkingFolder() {
    const std::filesystem::path program = programFolder();
    WorkingFolder choice =
        chooseWorkingFolder(program, program.empty() || folderWritable(program), environmentValue);
    std::error_code error;
    if (!choice.programs.empty()) std::filesystem::create_directories(choice.folder, error);
    // On this fallback programs becomes empty again, which marks the program folder as the working
    // folder.
    if (error || choice.folder.empty()) {
        choice = {program, {}};
        error.clear();
    }
    if (!choice.folder.empty()) std::filesystem::current_path(choice.folder, error);
    return choice;
}

} // namespace ravelin::interface_platform
