#pragma once
// The start and end of a renderer process.

#include <string>
#include <vector>

namespace ravelin {

// words[0] is the program. With further words: parse them, run the render driver once, return 0.
int runRenderer(const std::vector<std::string>& words);

} // namespace ravelin
