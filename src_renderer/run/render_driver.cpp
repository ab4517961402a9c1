#include "run/render_driver.h"

#include "output/block_list_file.h"
#include "output/output_name.h"
#include "output/statistics_file.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "report/diagnostics_log.h"
#include "report/progress_report.h"
#include "report/terminal_output.h"
#include "run/image_output.h"
#include "run/map_output.h"
#include "run/output_check.h"
#include "run/run_plan.h"
#include "run/tile_output.h"

#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ravelin {

namespace {

// The statistics and the offset file of a map that was written. The statistics go to the status
// file only when nothing went wrong; with `lastLine` they are written as a status message, with
// that line last.
void writeSideFiles(const RunPlan& plan, const MapOutput::Written& map, std::vector<std::string>& errors) {
    const MapStatistics statistics{plan.renderer->blockCounts, plan.renderer->mobCounts,
                                   plan.world.validCount, plan.world.extent, plan.slanted};
    const std::string& base = plan.world.worldName;
    std::string error;
    if (errors.empty()) {
        // The note on damaged chunks follows the statistics, which count what was read of them.
        std::string after = plan.unread.empty() ? "" : "\n" + plan.unread.line();
        if (!map.lastStatusLine.empty()) after += "\n" + map.lastStatusLine;
        if (after.empty()) {
            if (!writeStatistics(base, statistics, plan.options.verbosity, &error)) errors.push_back(error);
        } else if (!writeStatusFile(base, formatStatistics(statistics, plan.options.verbosity) + after,
                                    &error)) {
            errors.push_back(couldNotWriteMessage(base + ".txt", error));
        }
    }
    if (!writeOffsetFile(plan.options, base, map.imageFileName, plan.world.extent, &error))
        errors.push_back(error);
}

// An error about the world as standard error shows it: with the folder it concerns.
std::string withFolder(const std::string& message, const std::string& folder) {
    if (folder.empty() || message.find(folder) != std::string::npos) return message;
    if (message.ends_with("the given path.")) return message.substr(0, message.size() - 1) + ": " + folder;
    return message + " (" + folder + ")";
}

void reportErrors(const std::string& statusBase, const std::vector<std::string>& errors) {
    std::string message;
    for (const std::string& line : errors)
        message += (message.empty() ? "" : "\n") + line;
    reportRunError(statusBase, message);
}

// The run; `statusName` is set as soon as the world's name is known.
RunOutcome runSteps(RenderOptions& options, bool windowMode, const RunHooks& hooks, std::string& statusName) {
    RunPlan plan(options, discoverWorld(options));
    statusName = plan.world.worldName;
    const std::string& statusBase = plan.world.worldName;
    // The block list is built under a temporary name (BlockListFile), so that a failed run leaves
    // the list from before.
    std::optional<BlockListFile> blockList;
    if (options.listAllBlocks != 0) plan.blockList = &blockList.emplace(statusBase);
    // The early ends leave the block list empty, as a list created at the start would be.
    const auto endEarly = [&] {
        std::string ignored;
        if (blockList) blockList->finish(ignored);
    };
    if (plan.world.outcome != DiscoveryOutcome::Records) {
        if (plan.world.status.starts_with("Error:")) {
            reportEarlyEnd(statusBase, plan.world.status,
                           withFolder(plan.world.status, plan.world.worldFolder));
        } else {
            writeStatusFile(statusBase, plan.world.status);
        }
        endEarly();
        return RunOutcome::NothingToDraw;
    }
    if (const Planned planned = planMap(plan); planned != Planned::Ready) {
        endEarly();
        return planned == Planned::NoTextures ? RunOutcome::NoTextures : RunOutcome::NothingToDraw;
    }
    // Before any chunk is read: a run that could not write its map ends here, having written
    // nothing but its status (the block list's temporary goes with it).
    if (const std::string problem = outputsProblem(options, statusBase, platform::leafletFolder());
        !problem.empty()) {
        reportRunError(statusBase, problem);
        return RunOutcome::NotWritten;
    }

    // What killed runs left beside the files this run writes; the tile folder sweeps its own.
    for (const std::string& target : {statusBase + ".txt", statusBase + "Offset.txt",
                                      statusBase + "Blocks.txt", composeOutputName(options, statusBase)})
        platform::removeStaleTemporariesOf(target);

    const std::unique_ptr<MapOutput> map = options.tilesFolder.empty() ? makeImageOutput() : makeTileOutput();
    // A refused map leaves every output of an earlier run as it was, the block list included.
    if (const std::string refusal = map->refusal(plan); !refusal.empty()) {
        reportRunError(statusBase, refusal);
        return RunOutcome::Refused;
    }
    const MapOutput::Opened opened = map->open(plan);
    if (opened == MapOutput::Opened::NoMemory) return RunOutcome::Refused;

    std::string lastLine;
    std::string writtenLine; // a terminal's last word
    RunOutcome outcome = RunOutcome::Written;
    if (opened == MapOutput::Opened::Ready) {
        placeChunks(plan, map->placingLine());
        map->draw(plan);
    }
    // A map of nothing but chunks that could not be read is no map: nothing is written over the
    // outputs of an earlier run.
    if (opened == MapOutput::Opened::Ready && plan.chunksDrawn == 0 && !plan.unread.empty()) {
        map->abandon();
        reportRunError(statusBase, "Error: No chunk could be read: " + plan.unread.line());
        outcome = RunOutcome::NothingToDraw;
    } else if (opened == MapOutput::Opened::Ready) {
        // Every output that cannot be written whole leaves its file from before and one line here;
        // the status file then holds these lines instead of the statistics.
        std::vector<std::string> errors;
        std::string error;
        if (blockList && !blockList->finish(error)) errors.push_back(error);
        const MapOutput::Written written = map->write(plan, errors);
        if (written.whole) writeSideFiles(plan, written, errors);
        if (!errors.empty()) {
            reportErrors(statusBase, errors);
            outcome = RunOutcome::NotWritten;
        } else {
            lastLine = written.lastStatusLine;
            if (talksToTerminal())
                writtenLine = options.tilesFolder.empty() ? imageWrittenLine(written.imageFileName)
                                                          : webMapWrittenLine(options.tilesFolder);
        }
    } else {
        outcome = opened == MapOutput::Opened::TooLarge ? RunOutcome::Refused : RunOutcome::NotWritten;
        if (std::string error; blockList && !blockList->finish(error)) reportRunError(statusBase, error);
    }
    if (!plan.unread.empty()) {
        takeProgressLineOff();
        std::cerr << plan.unread.line() << "\n";
        if (plan.logging()) diagnosticsLog(plan.unread.line() + "\n");
    }
    if (!lastLine.empty()) {
        takeProgressLineOff();
        std::cout << lastLine << "\n";
        if (plan.logging()) diagnosticsLog(lastLine + "\n");
    }
    if (!writtenLine.empty()) tellTerminal(writtenLine);

    if (windowMode && hooks.showDoneBox) hooks.showDoneBox();
    clearProgressFile(options);
    if (plan.logging()) diagnosticsLog("Finished all tasks\n");
    return outcome;
}

} // namespace

RunOutcome renderWorld(RenderOptions& options, bool windowMode, const RunHooks& hooks) {
    std::string statusBase;
    try {
        return runSteps(options, windowMode, hooks, statusBase);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    // An allocation failed (a limit on the address space or the data of the process, say) after the
    // memory check let the map be tried: the outputs being written were discarded on the way here,
    // the earlier files stay, and the status says why instead of the statistics of an earlier run.
    const std::string message = "Error: Not enough memory: an allocation failed before the map was finished.";
    if (statusBase.empty()) {
        takeProgressLineOff();
        std::cerr << message << "\n" << std::flush;
    } else {
        reportRunError(statusBase, message);
    }
    clearProgressFile(options);
    return RunOutcome::Refused;
}

} // namespace ravelin
