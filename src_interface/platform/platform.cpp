/*
 * Finds the program's folder through the /proc/self/exe link, makes it the working folder, and
 * reads environment variables.
 */
#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ravelin::interface_platform {

std::string programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().string();
}

bool enterProgramFolder() {
    const std::string folder = programFolder();
    if (folder.empty()) return false;
    std::error_code error;
    std::filesystem::current_path(folder, error);
    return !error;
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return value ? std::string(value) : std::string();
}

} // namespace ravelin::interface_platform
