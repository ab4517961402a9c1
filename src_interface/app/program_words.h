#pragma once
// What `Ravelin_G` answers on its command line before it opens any window, so that it works in a
// terminal without a display: `--help` (or `-h`) prints the usage, `--version` the version, and
// both end the program with 0. Any other words are left to Qt, which reads its own (`-platform`,
// `-style` ...), and the interface opens as always. The manual page is made from the same table.

#include <optional>
#include <string>
#include <vector>

namespace ravelin {

struct ProgramAnswer {
    std::string text; // for standard output
    int exitCode = 0;
};

// The answer to the words after the program name; nothing when the windows are to open.
std::optional<ProgramAnswer> answerWithoutDisplay(const std::vector<std::string>& words);

std::string interfaceUsage();
std::string interfaceVersion();
// The manual page, Ravelin_G.1 (troff, man macros).
std::string interfaceManPage();

} // namespace ravelin
