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

// The file `name` in the working directory when it exists there, else in the program folder.
std::string findBesideProgram(const std::string& name);

// The folder of Debian's libjs-leaflet (leaflet.js, leaflet.css, images/), copied beside a tile page.
std::string leafletFolder();

} // namespace ravelin::platform
