#pragma once
// One complete run: discovery, the map's size, drawing order and placement, the chunk loop, the
// map (a single image or a tile map), the statistics and offset files. Its results are files;
// failures are reported in the status file and the diagnostics log, and the outcome says which
// kind of failure ended the run (the program's exit code).

#include "options/render_options.h"

#include <functional>

namespace ravelin {

struct RunHooks {
    // Window mode shows a "Done" box here (text "Done", caption " ").
    std::function<void()> showDoneBox;
};

// How a run ended; the values are the renderer's exit codes.
enum class RunOutcome {
    Written = 0,       // the map and its files were written
    NothingToDraw = 1, // the world, its Nether, End or chunks were not found, or the map had no extent
    NotWritten = 2,    // an output could not be written (or its folder made), found before drawing or after
    Refused = 3,       // the map is too large for an image viewer, for tiles or for the memory available,
                       // or an allocation failed while it was made
    NoTextures = 4,    // the texture images could not be loaded
};

RunOutcome renderWorld(RenderOptions& options, bool windowMode, const RunHooks& hooks = {});

} // namespace ravelin
