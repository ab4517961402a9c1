#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ravelin::platform {

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string defaultSavesFolder() {
    std::string base = environmentValue("APPDATA");
    if (base.empty()) base = environmentValue("HOME");
    return base + "/.minecraft/saves/";
}

std::string programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().string();
}

std::string findBesideProgram(const std::string& name) {
    std::error_code error;
    if (std::filesystem::is_regular_file(name, error)) return name;
    const std::string folder = programFolder();
    if (folder.empty()) return name;
    const std::string besideProgram = folder + kPathSeparator + name;
    return std::filesystem::is_regular_file(besideProgram, error) ? besideProgram : name;
}

std::string leafletFolder() {
    return "/usr/share/javascript/leaflet";
}

} // namespace ravelin::platform
