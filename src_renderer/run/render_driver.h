#pragma once
// One complete run: discovery, the map's size, drawing order and placement, the chunk loop, the
// map (a single image or a tile map), the statistics and offset files. Its results are files;
// failures are reported in the status file and the diagnostics log, never by the exit code.

#include "options/render_options.h"

#include <functional>

namespace ravelin {

struct RunHooks {
    // Window mode shows a "Done" box here (text "Done", caption " ").
    std::function<void()> showDoneBox;
};

void renderWorld(RenderOptions& options, bool windowMode, const RunHooks& hooks = {});

} // namespace ravelin
