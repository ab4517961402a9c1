#pragma once
// Starting a job script: /bin/sh runs it in the given folder as a process of its own, in a session
// of its own, and the interface does not wait for it. The job's standard input and output are
// /dev/null; its error output is the interface's.

#include <filesystem>

namespace ravelin {

// False when the script could not be started (no process, or the folder or /bin/sh unusable).
bool startScriptDetached(const std::filesystem::path& script, const std::filesystem::path& folder);

} // namespace ravelin
