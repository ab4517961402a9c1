/*
 * Decides how one post-processing run mirrors the map and writes the command words for that run.
 * The flags from settleMirroring are handed to postProcessCommand, so it runs first; it can also
 * change options.mirror, which generateName reads for "-mirrored", so a name made before it may
 * not match the list. checkpostprocessor is independent of both and touches a single option.
 */
#include "jobs/post_processing.h"

#include "editor/control_items.h"
#include "jobs/job_files.h"
#include "platform/file_exists.h"

namespace ravelin {

namespace {

constexpr int kObliqueAngledStyle = 4;
constexpr int kIsometricStyle = 5;
constexpr int kEast = 1;
constexpr int kWest = 3;

} // namespace

PostProcessMirroring settleMirroring(JobOptions& options, bool mirroringListShown,
                                     const LayerControls& layer) {
    PostProcessMirroring mirroring;
    mirroring.vertical = options.mirroring == 2;
    // With the list shown, choice 2 also clears the check box, so the list asks for one direction
    // at a time. With it hidden, the box keeps its value.
    if (mirroringListShown) options.mirror = options.mirroring == 1;
    mirroring.horizontal = options.mirror;
    const int style = layer.index(Choice::Style);
    const int orientation = layer.index(Choice::Orientation);
    // Flips the returned flag alone; options.mirror keeps the user's choice.
    if ((style == kIsometricStyle || style == kObliqueAngledStyle) && layer.checked(Check::MapAutoMirror) &&
        !options.suppressAutoMirroring && (orientation == kEast || orientation == kWest))
        mirroring.horizontal = !mirroring.horizontal;
    return mirroring;
}

std::string postProcessCommand(int pendingLayers, int jobNumber, const JobOptions& options,
                               PostProcessMirroring mirroring, std::string_view outputName) {
    std::string command;
    // A count of 0 takes the single-image form too.
    if (pendingLayers > 1) {
        command = "merge " + std::to_string(pendingLayers);
        for (int k = 0; k < pendingLayers; ++k)
            command += " " + jobLayerName(jobNumber, k);
    } else {
        command = "input " + jobLayerName(jobNumber, 0);
    }
    // The index counts quarter turns: 3 gives "rotate 270", and 0 writes nothing.
    if (options.rotation > 0 && options.rotation < static_cast<int>(items::kRotations.size()))
        command += " rotate " + std::to_string(options.rotation * 90);
    if (options.background > 0 && options.background < static_cast<int>(items::kBackgrounds.size()))
        command += " color " + std::string(items::kBackgrounds[static_cast<std::size_t>(options.background)]);
    if (mirroring.horizontal) command += " mirror horizontally";
    if (mirroring.vertical) command += " mirror vertically";
    if (!options.suppressDeletion) command += " delete";
    command += " output \"";
    command += outputName;
    command += '"';
    return command;
}

// When the program is found, the option keeps the value it had.
void checkpostprocessor(JobOptions& options, const std::filesystem::path& folder) {
    if (!interface_platform::FileExists((folder / kPostProcessorLookupName).string()))
        options.disablePostProcessor = 2;
}

} // namespace ravelin
