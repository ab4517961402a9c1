#pragma once
// The start and end of a renderer process.

#include <functional>
#include <string>
#include <vector>

namespace ravelin {

// Opens the deprecated render window and runs it until it closes; returns the exit code.
using WindowRunner = std::function<int()>;

// words[0] is the program. With further words: parse them, run the render driver once, return 0.
// With none: run the window, or, when the program has none, print a note and return 0.
int runRenderer(const std::vector<std::string>& words, const WindowRunner& runWindow = {});

} // namespace ravelin
