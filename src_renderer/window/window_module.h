#pragma once
// Both sides of the window module boundary: the program loads the module by this name and calls its one function.
// The deprecated window lives in a module of its own (ravelin_g_renderer_window.so) that the
// renderer loads only when started without words: a command-line run loads no Qt library at all,
// which would otherwise cost every run of a job some milliseconds before its first line.
//
// The module is looked for beside the program (the build's program folder, an unpacked folder),
// then in the installed module folder relative to it (<prefix>/lib/ravelin-g for
// <prefix>/bin/ravelin_g_renderer). It takes the renderer's own functions from the program.

namespace ravelin {

// The name of the module's entry: int (int argc, char** argv), as runWindow.
inline constexpr const char* kWindowEntryName = "ravelin_g_run_window";

// Loads the module and runs the window; returns its exit code. A module that cannot be loaded
// gives the window's failure text on standard error, with why and the command-line hint, and 0.
int openWindowModule(int argc, char** argv);

} // namespace ravelin
