#pragma once
// Starting a job script: /bin/sh runs it in the given folder as a process of its own, in a session
// of its own, and the interface does not wait for it. The job's standard input and output are
// /dev/null; its error output is the interface's.

#include <filesystem>

namespace ravelin {

// False when the script could not be started (no process, or the folder or /bin/sh unusable).
// `process`, when given, receives the process id of the shell that runs the script.
bool startScriptDetached(const std::filesystem::path& script, const std::filesystem::path& folder,
                         int* process = nullptr);

// Whether the shell started for the script still runs. The process is recognised by its command
// line, so that a process id that was handed on to another program does not count.
bool scriptStillRunning(int process, const std::filesystem::path& script);

} // namespace ravelin
