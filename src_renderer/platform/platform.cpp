#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include <dlfcn.h>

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

std::string installedDataFolder() {
    const std::string folder = programFolder();
    if (folder.empty()) return {};
    return (std::filesystem::path(folder).parent_path() / "share" / "ravelin-g").string();
}

std::string findBesideProgram(const std::string& name) {
    std::error_code error;
    if (std::filesystem::is_regular_file(name, error)) return name;
    const std::string folder = programFolder();
    if (folder.empty()) return name;
    for (const std::string& candidate :
         {folder + kPathSeparator + name, installedDataFolder() + kPathSeparator + name})
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    return name;
}

bool isTerminal(int fileDescriptor) {
    return ::isatty(fileDescriptor) == 1;
}

std::string leafletFolder() {
    return "/usr/share/javascript/leaflet";
}

void* librarySymbol(const std::string& path, const char* symbol, std::string& why) {
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = ::dlerror();
        why = error ? error : path + " cannot be loaded";
        return nullptr;
    }
    void* address = ::dlsym(library, symbol);
    if (address == nullptr) why = path + " has no " + symbol;
    return address;
}

} // namespace ravelin::platform
