#include "jobs/render_job_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <system_error>

#include "editor/blank_text.h"
#include "editor/layer_summary.h"
#include "editor/number_text.h"
#include "jobs/chunk_range.h"
#include "jobs/command_words.h"
#include "jobs/job_files.h"
#include "jobs/job_script.h"
#include "jobs/output_naming.h"
#include "jobs/post_processing.h"
#include "settings/save_location.h"
#include "settings/world_folder_check.h"

namespace ravelin {

namespace {

// Layer heights a layer can be rendered at one by one. The table has one flag more (128), which a
// listed 127.5 rounds to and which is never rendered.
constexpr int kLayerHeights = 128;

// Trailing backslashes of a quoted text are doubled, so that the command-line rules hand them on
// as they are instead of reading the closing quote as a literal one.
std::string quotedForCommandLine(const std::string& text) {
    std::size_t trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == '\\')
        ++trailing;
    return "\"" + text + std::string(trailing, '\\') + "\"";
}

// The heights "Render each layer individually" renders, in increasing order: every height for
// "Show all layers", the listed ones for "Show only layer(s):", all but the listed ones for "Show
// all except layer(s):".
std::vector<int> eachLayerHeights(const LayerControls& controls) {
    const bool init = controls.index(Choice::LayerFilter) != 1;
    std::array<bool, kLayerHeights + 1> flags{};
    flags.fill(init);
    for (const std::string& word : splitAtBlanks(controls.text(Field::LayerFilter))) {
        if (!readsAsNumber(word)) continue;
        const double value = leadingValue(word);
        if (!(value > -1 && value < kLayerHeights)) continue;
        // Halves go to the even neighbour.
        const double height = std::nearbyint(value);
        if (height >= 0 && height < kLayerHeights) flags[static_cast<std::size_t>(height)] = !init;
    }
    std::vector<int> heights;
    for (int k = 0; k < kLayerHeights; ++k)
        if (flags[static_cast<std::size_t>(k)]) heights.push_back(k);
    return heights;
}

// The output name; the output field may name an existing folder of the working folder.
std::string outputName(const LayerControls& layer, const JobOptions& options, int pendingLayers,
                       const std::filesystem::path& folder) {
    return generateName(layer, options, pendingLayers, [&folder](const std::string& path) {
        std::error_code error;
        return std::filesystem::is_directory(folder / path, error);
    });
}

class JobWriter {
  public:
    JobWriter(MainWindowModel& model, const RenderJobContext& context) : model_(model), context_(context) {}

    RenderJobWalk walk() {
        LayerEditor& editor = model_.editor();
        const int entries = static_cast<int>(editor.stack().size());
        for (int i = 0; i < entries && !result_.failed; ++i) {
            editor.stack().select(i);
            model_.trysavecustommap();
            if (!editor.controls().checked(Check::EachLayer)) {
                renderthis();
                ++result_.totaljobrenders;
            } else {
                renderEachLayer();
            }
        }
        if (!result_.failed && tempstackn_ > 0) postprocess(pendingLayer_);
        return std::move(result_);
    }

  private:
    const JobOptions& options() const { return model_.jobOptions(); }
    const LayerControls& controls() const { return model_.editor().controls(); }
    bool logging() const { return !options().disableLogging; }
    int job() const { return context_.jobNumber; }

    void renderEachLayer() {
        LayerEditor& editor = model_.editor();
        for (int k : eachLayerHeights(controls())) {
            if (result_.failed) break;
            const int filterIndex = controls().index(Choice::LayerFilter);
            const std::string filterText = controls().text(Field::LayerFilter);
            const bool suppressStacking = options().suppressStacking;
            model_.jobOptions().suppressStacking = true;
            editor.setChoice(Choice::LayerFilter, 1);
            editor.setText(Field::LayerFilter, std::to_string(k));
            renderthis();
            ++result_.totaljobrenders;
            model_.jobOptions().suppressStacking = suppressStacking;
            editor.setText(Field::LayerFilter, filterText);
            editor.setChoice(Choice::LayerFilter, filterIndex);
        }
    }

    void renderthis() {
        genfile_ = name(controls(), tempstackn_);
        // A layer of a web map is a finished map of its own: there is no image to merge.
        const bool webMap = options().webMap;
        const bool postProcessing =
            !webMap && options().disablePostProcessor == 0 && !controls().checked(Check::LocOffset);
        std::string target;
        std::string image;
        std::string label;
        if (postProcessing && !options().suppressStacking) {
            ++tempstackn_;
            pendingLayer_ = controls();
            image = jobLayerName(job(), tempstackn_ - 1);
            target = image;
            label = target + " (" + genfile_ + ")";
        } else if (postProcessing) {
            image = jobLayerName(job(), 0);
            target = image;
            label = target + " (" + genfile_ + ")";
            if (tempstackn_ > 0) postprocess(pendingLayer_);
        } else if (webMap) {
            // The page is rewritten by every run into the folder: the check and "Open map" go by it.
            image = webMapPage(options().webMapFolder);
            target = "\"" + genfile_ + "\"";
            // What the run writes: a layer of the web map, named by its summary as the stack list
            // shows it, and the page. No image of the layer's name is made.
            label = "web map layer \"" + layerSummary(model_.editor().stack().selectedText()) + "\" into \"" +
                    image + "\"";
        } else {
            image = genfile_;
            target = "\"" + genfile_ + "\"";
            label = target;
        }

        std::string words = "progress " + jobProgressName(job()) + " ";
        if (!model_.defaultSaveLocation())
            words +=
                "environment " + quotedForCommandLine(savesFolderWithSeparator(model_.getSavePath())) + " ";
        if (options().verbosity > 0) words += "verbosity " + std::to_string(options().verbosity) + " ";
        if (options().mapFormat == 2) words += "beta ";
        if (options().mapFormat == 1) words += "alpha ";
        words += "outfile " + target;
        if (webMap) words += " tiles " + quotedForCommandLine(options().webMapFolder);

        std::string entry = model_.editor().stack().selectedText();
        if (controls().index(Choice::LocChunks) == 1) {
            std::optional<std::string> filled =
                loadchunkcoordsfromfile(entry, controls().text(Field::MapName), context_.folder);
            if (!filled) {
                result_.failed = true;
                return;
            }
            entry = std::move(*filled);
        }

        const std::string task = "Rendering " + label;
        JobScriptPart part{JobScriptPart::Kind::Render, {}};
        if (logging()) {
            ++result_.totaljob;
            part.lines += scriptLogLine(job(), task + " ");
        }
        // A layer image of an earlier job must not pass for this render's.
        if (postProcessing) part.lines += "rm -f " + shellWord(image) + "\n";
        part.lines += scriptCommandLine(programCommand(kRendererName, context_.programs), entry + words);
        part.lines += scriptRenderCheck(nextTask(task), image, statusFileName(controls()), postProcessing);
        result_.parts.push_back(std::move(part));
        if (!postProcessing) result_.maps.push_back(image);

        if (!webMap && !controls().checked(Check::LocOffset) && options().disablePostProcessor == 0 &&
            options().suppressStacking)
            postprocess(controls());
    }

    // One post-processing run of the pending stack, named and mirrored after `layer`.
    void postprocess(const LayerControls& layer) {
        genfile_ = name(layer, tempstackn_);
        const PostProcessMirroring mirroring =
            settleMirroring(model_.jobOptions(), context_.mirroringListShown, layer);
        const std::string command = postProcessCommand(tempstackn_, job(), options(), mirroring, genfile_);
        const std::string task = "Post Processing " + genfile_;
        JobScriptPart part{JobScriptPart::Kind::PostProcess, {}};
        if (logging()) {
            part.lines += scriptLogLine(job(), task + " ");
            ++result_.totaljob;
        }
        std::vector<std::string> layerImages;
        for (int k = 0; k < std::max(tempstackn_, 1); ++k)
            layerImages.push_back(jobLayerName(job(), k));
        part.lines += scriptPostProcessRun(programCommand(kPostProcessorName, context_.programs),
                                           nextTask(task), command, layerImages);
        tempstackn_ = 0;
        part.lines += "\n";
        result_.parts.push_back(std::move(part));
        result_.maps.push_back(genfile_);
    }

    std::string name(const LayerControls& layer, int pendingLayers) const {
        return outputName(layer, options(), pendingLayers, context_.folder);
    }

    // A task as its failure line names it: its number in the job, as the progress window counts,
    // and its log line.
    std::string nextTask(const std::string& logText) {
        return "task " + std::to_string(++tasks_) + ", " + logText;
    }

    MainWindowModel& model_;
    const RenderJobContext& context_;
    RenderJobWalk result_;
    // The layers rendered into the pending stack and not yet post-processed, and the last of them
    // as the editor showed it. A pending stack is named and mirrored after that layer, also when
    // its run is written while another layer is loaded (a layer post-processed by itself, or a last
    // entry that is not post-processed): named after the loaded layer, the stack's image would take
    // that layer's own name and one of the two images would overwrite the other.
    int tempstackn_ = 0;
    LayerControls pendingLayer_;
    // The output name of the layer or run being written.
    std::string genfile_;
    // The tasks written so far.
    int tasks_ = 0;
};

} // namespace

std::string statusFileName(const LayerControls& layer) {
    const std::string& mapName = layer.text(Field::MapName);
    if (!mapName.empty()) return mapName + ".txt";
    return (layer.customWorldSelected() ? std::string("custom") : layer.worldText()) + ".txt";
}

std::string webMapPage(const std::string& folder) {
    return (std::filesystem::path(folder) / "index.html").string();
}

std::string jobRefusal(const MainWindowModel& model, const std::filesystem::path& folder) {
    // Read with the main window's own handlers, which also clean the names as they are read.
    LayerEditor layer;
    layer.setWorldItems(model.editor().controls().worldItems);
    layer.setWorldHandlers(model.editor().worldHandlers());
    const std::vector<std::string>& entries = model.editor().stack().entries();
    for (const std::string& entry : entries)
        layer.stack().append(entry);

    std::vector<std::string> reasons;
    // An empty folder would send the word after `tiles` to the renderer as an empty path.
    if (model.jobOptions().webMap && trimBlanks(model.jobOptions().webMapFolder).empty())
        reasons.push_back("\"Web map\" is ticked, but it has no folder: type one in the box beside it, "
                          "or choose one with \"Browse\u2026\".");
    std::vector<std::filesystem::path> missingFolders;
    auto checkOutputFolder = [&](const LayerControls& controls) {
        // A web map's layers are written into its own folder, not to the output name.
        if (model.jobOptions().webMap) return;
        const std::filesystem::path map = folder / outputName(controls, model.jobOptions(), 0, folder);
        // A working folder that is gone is found when the script is written.
        if (map.parent_path() == folder) return;
        std::error_code error;
        if (std::filesystem::is_directory(map.parent_path(), error)) return;
        std::filesystem::path shown = std::filesystem::absolute(map.parent_path(), error);
        if (error) shown = map.parent_path();
        shown = shown.lexically_normal();
        if (std::find(missingFolders.begin(), missingFolders.end(), shown) != missingFolders.end()) return;
        missingFolders.push_back(shown);
        reasons.push_back("The output folder " + shown.string() +
                          " does not exist: create it, or choose another one in \"Output folder/file\".");
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        layer.stack().select(static_cast<int>(i));
        const LayerControls& controls = layer.controls();
        const std::string number = std::to_string(i + 1);
        if (controls.customWorldSelected()) {
            const std::string& path = controls.text(Field::CustomPath);
            std::error_code error;
            if (path.empty()) {
                reasons.push_back(
                    "Layer " + number +
                    " of the stack uses the world \"Custom\", but its custom path is empty: type "
                    "the world's folder, or choose a world from the list.");
            } else if (!std::filesystem::is_directory(folder / path, error)) {
                reasons.push_back("Layer " + number + " of the stack uses the world folder " + path +
                                  ", which does not exist.");
            } else if (const std::vector<std::string> worlds = worldsHeldBy(folder / path); !worlds.empty()) {
                // A saves folder or another parent of worlds: the renderer would map none of them.
                reasons.push_back(severalWorldsMessage(path, worlds));
            }
        }
        if (!controls.checked(Check::EachLayer)) {
            checkOutputFolder(controls);
            continue;
        }
        // Each height may go to a folder of its own (an output field with "*" in its folder part).
        for (int k : eachLayerHeights(controls)) {
            layer.setChoice(Choice::LayerFilter, 1);
            layer.setText(Field::LayerFilter, std::to_string(k));
            checkOutputFolder(layer.controls());
        }
    }
    if (reasons.empty()) return {};
    std::string warning = "Warning: the job was not started.";
    for (const std::string& reason : reasons)
        warning += "\r" + reason;
    return warning;
}

RenderJobWalk listRenders(MainWindowModel& model, const RenderJobContext& context) {
    return JobWriter(model, context).walk();
}

std::string renderJobScript(const RenderJobWalk& walk, const RenderJobContext& context, bool logging) {
    std::string script = scriptIntroduction(context.jobNumber, logging, context.startTime);
    for (const JobScriptPart& part : walk.parts)
        script += part.lines;
    if (logging) script += scriptDeletionLines(context.jobNumber, context.keptLog);
    return script;
}

} // namespace ravelin
