/*
 * Gathers facts about the program folder, picks a working folder from them and the environment,
 * then creates and enters it. The choice itself touches no files, so enterWorkingFolder can make
 * it again with an empty environment when the user's folder cannot be created. A lookup has to
 * return an empty text for a variable that is not set.
 */
#include "platform/working_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace ravelin::interface_platform {

namespace {

bool regularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool present(const std::filesystem::path& path) {
    std::error_code error;
    // A path that may not be looked at counts as present, so in installedProgramFolder the doubt
    // speaks against an installed folder.
    return std::filesystem::exists(path, error) || error.value() == EACCES;
}

// The folder as the file system resolves it; the path itself, made absolute, when it cannot.
std::filesystem::path resolved(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    if (error) path = std::filesystem::absolute(folder, error).lexically_normal();
    return path;
}

} // namespace

std::filesystem::path perUserFolder(const Lookup& environment) {
    const std::filesystem::path dataHome = environment("XDG_DATA_HOME");
    if (dataHome.is_absolute()) return dataHome / "ravelin-g";
    const std::string home = environment("HOME");
    if (home.empty()) return {};
    return std::filesystem::path(home) / ".local" / "share" / "ravelin-g";
}

WorkingFolder chooseWorkingFolder(const std::filesystem::path& programFolder, const ProgramFolderFacts& facts,
                                  const Lookup& environment) {
    if (programFolder.empty()) return {};
    const bool portable = !facts.installed && facts.writable && !facts.onPath;
    if (portable) return {programFolder, {}};
    const std::filesystem::path own = perUserFolder(environment);
    if (!own.empty()) return {own, programFolder};
    // No folder of the user's: a folder that is not on the PATH serves as before.
    if (!facts.onPath) return {programFolder, {}};
    return {{}, programFolder};
}

bool installedProgramFolder(const std::filesystem::path& programFolder) {
    if (programFolder.empty()) return false;
    // Needs a path without a trailing "/": the parent of "/usr/bin" is "/usr", but that of
    // "/usr/bin/" is "/usr/bin".
    const std::filesystem::path prefix = programFolder.parent_path();
    return regularFile(prefix / "share" / "ravelin-g" / "texture.png") &&
           !present(programFolder / "texture.png") && !present(prefix / "CMakeCache.txt");
}

bool folderOnPath(const std::filesystem::path& folder, const std::string& path) {
    if (folder.empty()) return false;
    const std::filesystem::path own = resolved(folder);
    std::string_view rest = path;
    while (true) {
        // With "/usr/bin:" the second pass has an empty rest: find gives npos, the empty entry is
        // not absolute, and the loop ends with false.
        const std::size_t end = rest.find(':');
        const std::filesystem::path entry(std::string(rest.substr(0, end)));
        if (entry.is_absolute() && resolved(entry) == own) return true;
        if (end == std::string_view::npos) return false;
        rest.remove_prefix(end + 1);
    }
}

bool folderWritable(const std::filesystem::path& folder) {
    // mkstemp writes the name it chose over the X's, so this text must be modifiable and
    // afterwards names the file to remove.
    std::string probe = (folder / ".ravelin-g-write-test-XXXXXX").string();
    const int file = ::mkstemp(probe.data());
    if (file < 0) return false;
    ::close(file);
    ::unlink(probe.c_str());
    return true;
}

WorkingFolder enterWorkingFolder(const std::filesystem::path& programFolder, const Lookup& environment) {
    ProgramFolderFacts facts;
    if (!programFolder.empty()) {
        facts.installed = installedProgramFolder(programFolder);
        // An installed folder is not even tried: nothing of the interface's goes there.
        facts.writable = !facts.installed && folderWritable(programFolder);
        facts.onPath = folderOnPath(programFolder, environment("PATH"));
    }
    WorkingFolder choice = chooseWorkingFolder(programFolder, facts, environment);
    std::error_code error;
    // Both members are set only when the user's folder was chosen, so a program folder is never
    // created here.
    if (!choice.programs.empty() && !choice.folder.empty()) {
        std::filesystem::create_directories(choice.folder, error);
        // The empty lookup leaves perUserFolder without an answer: the program folder is then used
        // if it is off the PATH, else the current folder stays.
        if (error)
            choice = chooseWorkingFolder(programFolder, facts, [](const char*) { return std::string(); });
    }
    if (!choice.folder.empty()) std::filesystem::current_path(choice.folder, error);
    return choice;
}

} // namespace ravelin::interface_platform
