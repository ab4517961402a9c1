#pragma once
// Starting a job script: /bin/sh runs it in the given folder as a process of its own, in a session
// of its own, and the interface does not wait for it. The job's standard input and output are
// /dev/null; its error output is the interface's.
//
// The shell leads a process group of its own, which every program of the job joins (a shell
// without job control starts its commands in its own group). The job runs while a process of that
// group has not ended: the shell may have been replaced by its last command (a shell may run the
// last command of a script in its own place), and it may still be starting, and neither ends the
// job. A job's group is known by two ids, its own and its session's, which the system gives to no
// other process while the job has one left.

#include <filesystem>

namespace ravelin {

struct JobProcess {
    // The shell's process id, which is also its group's.
    int group = -1;
    // The session the shell was started in.
    int session = -1;
};

// False when the script could not be started (no process, or the folder or /bin/sh unusable).
// `process`, when given, receives the job's ids; they stay -1 when they are not known.
bool startScriptDetached(const std::filesystem::path& script, const std::filesystem::path& folder,
                         JobProcess* process = nullptr);

// Whether a process of the job has not yet ended (one that has ended but was not yet reaped does
// not count).
bool scriptStillRunning(const JobProcess& process);

} // namespace ravelin
