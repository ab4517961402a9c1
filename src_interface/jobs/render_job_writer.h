#pragma once
// Writing a render job as text (`listRenders`, `renderthis`, `postprocess`).
//
// The stack is walked from the top layer to the bottom one. Each entry is selected, which loads it
// into the layer editor, and read back through the editor's controls, exactly as the user sees it.
// Each layer gives one render line: the layer's text followed by the job words
//   progress renderJob<N>progress.log [environment "<saves folder>"] [verbosity <v>] [alpha|beta]
//   outfile <target>
// The target is a layer image of the pending stack (renderJob<N>layer<k>.png) when the layers are
// post-processed, or the final name in double quotes when they are not (post processor disabled,
// or a layer that writes an offset file, which must keep the renderer's own canvas). Stacked layers
// are merged by one post-processing run after the last entry; a layer whose stacking is
// suppressed is post-processed by itself, after a run for the layers still pending. A stack's run
// is named and mirrored after the last layer rendered into it.
//
// "Render each layer individually" renders a layer once per chosen height: every height 0 to 127
// for "Show all layers", the listed ones for "Show only layer(s):", all but the listed ones for
// "Show all except layer(s):". For each render the editor's layer filter is set to that one height
// and stacking is suppressed; both are restored afterwards.
//
// With "Web map" ticked, each render line ends with `tiles "<folder>"`: every layer is written as a
// layer of the web map in that folder, nothing is post-processed, and the job's map is the page,
// <folder>/index.html, which every run rewrites. Its log line names what the run writes:
// 'Rendering web map layer "<summary>" into "<folder>/index.html"' (editor/layer_summary.h).
//
// After each task the script checks it (job_script.h): a render by the image it was to make, with
// the renderer's status file named after the map (or the world when the map name is empty); a
// post-processing run by the post processor's exit code, and only when every layer of its stack
// was made. The output field naming an existing folder of the working folder puts the name into
// it, as with a trailing separator; the saves folder always reaches the renderer with one.
//
// The walk changes the model as the user would see it: every entry is read back (and so rewritten)
// through the editor, the selection ends on the last entry, and while the "Mirroring" list is shown
// the obsolete mirror box follows it.

#include <filesystem>
#include <string>
#include <vector>

#include "editor/layer_controls.h"
#include "editor/main_window_model.h"

namespace ravelin {

struct RenderJobContext {
    int jobNumber = 0;
    // The time the job is written, as HH:MM:SS.
    std::string startTime;
    // The working folder, where marked offset files are read.
    std::filesystem::path folder;
    // The "Mirroring" and "Rotation" lists are shown in place of the obsolete mirror box.
    bool mirroringListShown = false;
    // The folder of the renderer and the post processor when it is not the working folder (an
    // installed set); empty when they lie in the working folder.
    std::filesystem::path programs;
    // The name a failed job keeps its log under (job_files.h: jobFailedLogName).
    std::string keptLog;
};

// One task's lines of the script, appended to the script as one piece.
struct JobScriptPart {
    enum class Kind { Render, PostProcess };
    Kind kind = Kind::Render;
    std::string lines;
};

struct RenderJobWalk {
    std::vector<JobScriptPart> parts;
    // The number of task lines the job adds to its log (0 without logging).
    int totaljob = 0;
    // The number of renderer runs.
    int totaljobrenders = 0;
    // A marked offset file could not be read: the walk stopped there.
    bool failed = false;
    // The final maps the job makes, as written in the script (relative to the working folder or
    // absolute), in the order of the tasks; a name written twice is listed twice.
    std::vector<std::string> maps;
};

// The renderer's status file for the layer: its map name, or with none the world's (the folder's
// name, or "custom"), followed by ".txt".
std::string statusFileName(const LayerControls& layer);

// The page of a web map written into `folder`.
std::string webMapPage(const std::string& folder);

// What keeps the job of the stack from being started, found before anything is written:
//   - a layer whose world is "Custom" with a custom path that is empty or names no folder: the
//     renderer would find no world, and write its error into the status file of whatever map
//     name the layer carries;
//   - a layer whose custom path is no world but holds several (settings/world_folder_check.h):
//     "Error: <folder> holds several worlds: A, B, C; give one of them";
//   - an output folder that does not exist: no map could be written into it, and the layer images
//     made meanwhile would be left behind;
//   - "Web map" ticked with no folder for it.
// Every layer is read as the walk reads it, but in an editor of its own, so the model does not
// change. Relative paths are taken from the working folder `folder`. Empty when the job may start;
// otherwise the warning, one line per reason (separated by a carriage return).
std::string jobRefusal(const MainWindowModel& model, const std::filesystem::path& folder);

// Walks the stack and writes every render and post-processing run of the job.
RenderJobWalk listRenders(MainWindowModel& model, const RenderJobContext& context);

// The whole script as the job writes it: introduction, the walk, and the last lines (logging).
// Nothing useful when the walk failed.
std::string renderJobScript(const RenderJobWalk& walk, const RenderJobContext& context, bool logging);

} // namespace ravelin
