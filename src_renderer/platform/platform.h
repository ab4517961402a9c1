#pragma once
// The renderer's few operating-system facilities. Everything else is plain C++.

#include <cstdint>
#include <optional>
#include <string>

namespace ravelin::platform {

// The separator put between folder and name in every joined path.
constexpr char kPathSeparator = '/';

// The saves folder of the game when the `environment` option does not give one:
// "$APPDATA/.minecraft/saves/" when APPDATA is set and not empty, else "$HOME/.minecraft/saves/".
// Ends with a separator.
std::string defaultSavesFolder();

// The folder that holds the running program (with no trailing separator), or "" when unknown.
std::string programFolder();

// The installed data folder: share/ravelin-g beside the bin folder that holds the program
// (<prefix>/share/ravelin-g for <prefix>/bin/ravelin_g_renderer), so that an installed set works
// wherever its prefix was put. "" when the program folder is unknown.
std::string installedDataFolder();

// The file `name` in the working directory when it exists there, else in the program folder, else
// in the installed data folder; `name` itself when none holds it.
std::string findBesideProgram(const std::string& name);

// Whether the open file descriptor is a terminal (not a pipe, file or /dev/null).
bool isTerminal(int fileDescriptor);

// The folder of Debian's libjs-leaflet (leaflet.js, leaflet.css, images/), copied beside a tile page.
std::string leafletFolder();

// The address of `symbol` in the shared library at `path`, which stays loaded; null, with the
// reason in `why`, when the library or the symbol cannot be found.
void* librarySymbol(const std::string& path, const char* symbol, std::string& why);

// The memory, in bytes, that the process may still take without being refused or killed: the
// system's MemAvailable (/proc/meminfo), lowered to the room left below the memory limit of the
// process's control group when it has one. Linux promises memory it may not have, so a
// successful allocation proves nothing; this is what a large buffer is checked against.
// Nothing when it cannot be found out.
std::optional<std::uint64_t> availableMemory();

// From now on availableMemory() returns `bytes` (nothing: the system's figure again), so that a
// test can show what a run does with little memory.
void setAvailableMemoryForTesting(std::optional<std::uint64_t> bytes);

} // namespace ravelin::platform
