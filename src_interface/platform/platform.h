#pragma once
// The interface's few operating-system facilities. Everything else is plain C++ or Qt.

#include <string>

namespace ravelin::interface_platform {

// The folder that holds the running program (no trailing separator), or "" when unknown.
std::string programFolder();

// Makes the program folder the working folder, where the settings file, the default files, the
// job files, the renderer, the post processor and the textures are all found. False when the
// folder is unknown or cannot be entered; the working folder then stays as it was.
bool enterProgramFolder();

// The value of an environment variable; "" when it is not set.
std::string environmentValue(const char* name);

} // namespace ravelin::interface_platform
