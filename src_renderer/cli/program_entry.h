#pragma once
// The start and end of a renderer process.

#include <functional>
#include <string>
#include <vector>

namespace ravelin {

// Opens the deprecated render window and runs it until it closes; returns the exit code.
using WindowRunner = std::function<int()>;

// For the program's own process, before it renders: an interrupted run (SIGINT, SIGTERM, SIGHUP)
// leaves no temporaries behind, and a file size limit or a FIFO whose reader has gone fails a write
// (exit code 2) rather than killing the process with SIGXFSZ or SIGPIPE.
void prepareProcess();

// words[0] is the program. With "--help", "-h" (or "help" alone) prints the usage, with "--version"
// the version, and returns 0. With other words: names on standard error each word it does not
// know and each value it cannot take (commandLineWarnings), parses them, runs the render driver
// once, talking to a terminal when standard output is one (report/terminal_output.h), and returns
// its outcome (RunOutcome) as the exit code. With none: runs the window, or, when the program has none, prints a note and returns 0.
int runRenderer(const std::vector<std::string>& words, const WindowRunner& runWindow = {});

} // namespace ravelin
