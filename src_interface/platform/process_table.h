#pragma once
// What the system's process table says of a process, read from /proc/<pid>/stat.
//
// That file is one line: "<pid> (<command name>) <state> <parent> <group> <session> ...". The command
// name is the program's own and may hold blanks and parentheses, so the fields after it are found
// after the last ")" of the line. A state of "Z" (a zombie: ended, not yet reaped by its parent) or
// "X" (being removed) is a process that has ended.

#include <optional>
#include <string_view>

namespace ravelin::interface_platform {

struct ProcessState {
    char state = '?';
    int group = 0;   // the process group's id; 0 when its leader is outside this namespace
    int session = 0; // the session's id; likewise
    // The process still runs: it has not ended, even if its parent has not yet reaped it.
    bool alive() const { return state != 'Z' && state != 'X'; }
};

// The state, group and session of a stat line; nothing when the line is not of that form.
std::optional<ProcessState> parseProcessStat(std::string_view line);

// The process's entry in the process table; nothing when there is no such process.
std::optional<ProcessState> readProcessState(int process);

// Whether a process of the group in the session has not yet ended. A group's id cannot be given to
// a new process while the group has members, nor a session's while the session has, so a group
// that is gone is never taken for another one that came later under the same ids.
bool groupHasLiveProcess(int group, int session);

} // namespace ravelin::interface_platform
