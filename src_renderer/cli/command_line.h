#pragma once
// The renderer's command line: the keyword form (world / custom / folder ...) that render jobs
// write, and the older positional form (a world number and a style word).

#include "options/render_options.h"

#include <string>
#include <vector>

namespace ravelin {

// words[0] is the program. Fills `options` from the words after it. Its only outward effects are
// the log restart of `verbosity` and the empty progress file of `progress`.
void parseCommandLine(const std::vector<std::string>& words, RenderOptions& options);

} // namespace ravelin
