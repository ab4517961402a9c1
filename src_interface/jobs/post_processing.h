#pragma once
// The post processor's command lines (`postprocess`) and the start-up test for the program
// (`checkpostprocessor`).
//
// One post-processing run turns the pending stack of layer images of job N into the finished map.
// Its command line, in the order the words are written:
//   merge <n> renderJob<N>layer0.png ... renderJob<N>layer<n-1>.png   (n > 1 layers, top first)
//   input renderJob<N>layer0.png                                    (otherwise)
//   [rotate 90|180|270] [color <name>] [mirror horizontally] [mirror vertically] [delete]
//   output "<path>"
//
// Horizontal mirroring comes from the obsolete check box "Mirror left and right (obsolete)", which
// the "Mirroring" list overrides while that list is shown. When a layer keeps the renderer from
// mirroring an oblique-angled or isometric view that faces east or west ("Suppress auto
// mirroring"), the post processor mirrors it instead, unless "Suppress auto mirroring (obsolete)"
// is ticked: a horizontal mirroring chosen by the user then cancels out.

#include <filesystem>
#include <string>
#include <string_view>

#include "editor/job_options.h"
#include "editor/layer_controls.h"

namespace ravelin {

struct PostProcessMirroring {
    bool horizontal = false;
    bool vertical = false;
};

// Settles the mirroring of one run from the job options and the layer in the editor. While the
// "Mirroring" list is shown it sets the obsolete check box (`options.mirror`) from its choice.
PostProcessMirroring settleMirroring(JobOptions& options, bool mirroringListShown,
                                     const LayerControls& layer);

// The command words after the program name, as a command line (the output path in double quotes).
std::string postProcessCommand(int pendingLayers, int jobNumber, const JobOptions& options,
                               PostProcessMirroring mirroring, std::string_view outputName);

// The post processor's name as the interface looks for it in its folder (compared without regard
// to case).
inline constexpr std::string_view kPostProcessorLookupName = "Ravelin_g_post_processor";

// At start-up: when the folder holds no post processor, "Disable Post Processor" takes its greyed
// state (2). An error while looking counts as found.
void checkpostprocessor(JobOptions& options, const std::filesystem::path& folder);

} // namespace ravelin
