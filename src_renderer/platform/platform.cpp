/*
 * Answers the renderer's questions to the system: how much memory is left, where its folders and
 * files lie, whether a descriptor is a terminal, and where a symbol of a shared library is. The
 * memory figure is the smallest of what the kernel's text files report, unless a test has set one.
 * The file search builds on the program's own folder, read from /proc, and the installed data
 * folder is derived from that. Failures come back as an empty value or a fallback, not as
 * exceptions of the file queries.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include <dlfcn.h>

namespace ravelin::platform {

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Guards memoryForTesting, which one thread may set while another asks for the memory.
std::mutex memoryMutex;
std::optional<std::uint64_t> memoryForTesting;

// The first whole number in the file, as written by the kernel; nothing for "max" or no file.
std::optional<std::uint64_t> numberInFile(const std::string& path) {
    std::ifstream file(path);
    std::uint64_t value = 0;
    // The word "max" does not parse as a number, so a group without a limit yields nothing and is
    // passed over by controlGroupRoom.
    if (file >> value) return value;
    return std::nullopt;
}

// MemAvailable of /proc/meminfo, given there in KiB.
std::optional<std::uint64_t> memAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream words(line);
        std::string name;
        std::uint64_t kib = 0;
        // The colon is part of the first word. "MemAvailable: 2048 kB" gives 2048 * 1024 = 2097152
        // bytes.
        if (words >> name >> kib && name == "MemAvailable:") return kib * 1024;
    }
    return std::nullopt;
}

// The room below the memory limit of the process's control group (version 2: memory.max and
// memory.current; version 1: memory.limit_in_bytes and memory.usage_in_bytes).
std::optional<std::uint64_t> controlGroupRoom() {
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    std::optional<std::uint64_t> room;
    while (std::getline(groups, line)) {
        // A line reads number:controllers:path. "0::/a" has no controllers, which marks version 2,
        // and the path "/a"; "5:memory:/a" is the memory controller of version 1.
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        std::optional<std::uint64_t> limit;
        std::optional<std::uint64_t> used;
        if (controllers.empty()) {
            limit = numberInFile("/sys/fs/cgroup" + path + "/memory.max");
            used = numberInFile("/sys/fs/cgroup" + path + "/memory.current");
        } else if (controllers == "memory") {
            limit = numberInFile("/sys/fs/cgroup/memory" + path + "/memory.limit_in_bytes");
            used = numberInFile("/sys/fs/cgroup/memory" + path + "/memory.usage_in_bytes");
        }
        if (!limit || !used) continue;
        // Usage can stand above the limit, and the unsigned difference would then wrap to a huge
        // number: limit 100 and usage 130 must give 0.
        const std::uint64_t left = *limit > *used ? *limit - *used : 0;
        // With several matching lines the tightest limit counts.
        room = room ? std::min(*room, left) : left;
    }
    return room;
}

} // namespace

std::optional<std::uint64_t> availableMemory() {
    {
        std::lock_guard lock(memoryMutex);
        if (memoryForTesting) return memoryForTesting;
    }
    std::optional<std::uint64_t> available = memAvailable();
    // Either source may be missing; the other then stands alone, and the result is empty only when
    // both are.
    if (const std::optional<std::uint64_t> room = controlGroupRoom())
        available = available ? std::min(*available, *room) : *room;
    return available;
}

void setAvailableMemoryForTesting(std::optional<std::uint64_t> bytes) {
    std::lock_guard lock(memoryMutex);
    memoryForTesting = bytes;
}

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
    // The parent of the program's folder is the prefix: /usr/bin leads to /usr/share/ravelin-g.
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
    // The bare name is returned even though no such file was found, so the caller's own attempt to
    // open it shows the failure.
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
        // dlerror clears its message once read, so one call serves both the test and the text.
        const char* error = ::dlerror();
        why = error ? error : path + " cannot be loaded";
        return nullptr;
    }
    void* address = ::dlsym(library, symbol);
    if (address == nullptr) why = path + " has no " + symbol;
    return address;
}

} // namespace ravelin::platform
