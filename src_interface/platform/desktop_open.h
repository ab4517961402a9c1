#pragma once
// Opening a file or folder with the desktop's own program for it: `xdg-open <path>`, started in a
// session of its own and not waited for. The opener stays nobody's child (the intermediate process
// ends at once and is reaped here), so no finished viewer waits as a zombie for the interface.

#include <filesystem>

namespace ravelin::interface_platform {

// False when the opener could not be started (no xdg-open, no process).
bool openWithDesktop(const std::filesystem::path& path);

} // namespace ravelin::interface_platform
