#pragma once
// The renderer's few operating-system facilities. Everything else is plain C++.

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

} // namespace ravelin::platform
