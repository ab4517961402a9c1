#include "jobs/render_job_runner.h"

#include <fstream>
#include <system_error>

#include "jobs/job_files.h"
#include "jobs/job_script.h"
#include "jobs/render_job_writer.h"
#include "platform/file_exists.h"

namespace ravelin {

namespace {

// Writes the text to a file, anew or at its end; false when the file cannot be opened or written.
bool writeText(const std::filesystem::path& path, const std::string& text, bool append) {
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out) return false;
    out << text;
    out.close();
    return !out.fail();
}

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

} // namespace

int loadrenderjob(const std::filesystem::path& folder) {
    for (int i = 0; i < kLastJobNumber; ++i)
        if (!interface_platform::FileExists((folder / jobLogName(i)).string())) return i;
    return kLastJobNumber;
}

std::string largeJobQuestion(int renders) {
    return "You have requested to render " + std::to_string(renders) +
           " images, which can take a long time.\rAre you sure you want to continue?";
}

std::string jobStillRunningQuestion() {
    return "A job is still running; its maps may be overwritten by the new one. Start another job?";
}

std::string introductionWarning(int job) {
    return "Warning: could not write introduction to " + jobScriptName(job) +
           "\rPlease make sure you run Ravelin G with writing rights and if necessary not in a subfolder to "
           "your desktop or documents folder";
}

std::string renderCommandWarning(int job) {
    return "Warning: could not write render command to " + jobScriptName(job);
}

std::string postProcessingCommandWarning(int job) {
    return "Warning: could not write post processing command to " + jobScriptName(job);
}

std::string deletionWarning(int job) {
    return "Warning: could not add deletion of " + jobLogName(job) + " to " + jobScriptName(job) +
           ", please manually remove it afterwards";
}

std::string loggingScreenWarning() {
    return "Warning: could not open logging screen";
}

RenderJobOutcome runRenderJob(MainWindowModel& model, const RenderJobRequest& request,
                              const RenderJobHooks& hooks) {
    RenderJobOutcome outcome;
    const int job = loadrenderjob(request.folder);
    outcome.jobNumber = job;
    const bool logging = !model.jobOptions().disableLogging;
    const std::filesystem::path script = request.folder / jobScriptName(job);
    const std::filesystem::path log = request.folder / jobLogName(job);
    auto fail = [&](std::string warning) {
        outcome.end = RenderJobOutcome::End::Failed;
        outcome.warnings.push_back(std::move(warning));
        call(hooks.showMainWindow);
        return outcome;
    };

    const RenderJobContext context{job, request.time, request.folder, request.mirroringListShown,
                                   request.programs};
    // A job without a log may still run the script of the same number: /bin/sh reads a script as it
    // goes, so the new script goes into a new file and the running one keeps reading the old.
    std::error_code oldScriptError;
    std::filesystem::remove(script, oldScriptError);
    // The failures of an earlier job with this number are not this job's.
    std::filesystem::remove(request.folder / jobFailedLogName(job), oldScriptError);
    if (!writeText(script, scriptIntroduction(job, logging, request.time), false))
        return fail(introductionWarning(job));
    // Kept runnable by itself, for a user who renames it to run it again.
    std::error_code permissionError;
    std::filesystem::permissions(script, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add, permissionError);

    const int remembered = model.editor().stack().selectedIndex();
    call(hooks.hideMainWindow);
    const RenderJobWalk walk = listRenders(model, context);
    if (walk.failed) return fail(introductionWarning(job));
    for (const JobScriptPart& part : walk.parts) {
        if (writeText(script, part.lines, true)) continue;
        outcome.warnings.push_back(part.kind == JobScriptPart::Kind::Render
                                       ? renderCommandWarning(job)
                                       : postProcessingCommandWarning(job));
    }
    outcome.totaljob = walk.totaljob;
    outcome.totaljobrenders = walk.totaljobrenders;
    outcome.maps = walk.maps;

    if (walk.totaljobrenders > kRendersWithoutQuestion &&
        !(hooks.confirm && hooks.confirm(largeJobQuestion(walk.totaljobrenders)))) {
        outcome.end = RenderJobOutcome::End::Declined;
        call(hooks.showMainWindow);
        return outcome;
    }

    // The log of a job that is never started would keep its number taken and its window waiting.
    auto failAfterLog = [&](std::string warning) {
        std::error_code removeError;
        std::filesystem::remove(log, removeError);
        return fail(std::move(warning));
    };
    if (logging) {
        if (!writeText(log, "", false) || !writeText(script, scriptDeletionLines(job), true))
            return failAfterLog(deletionWarning(job));
        if (hooks.openProgressWindow && !hooks.openProgressWindow(job, walk.totaljob))
            return failAfterLog(loggingScreenWarning());
    } else {
        call(hooks.showMainWindow);
    }

    if (!hooks.startScript || !hooks.startScript(script, request.folder))
        return logging ? failAfterLog(loggingScreenWarning()) : fail(introductionWarning(job));
    outcome.end = RenderJobOutcome::End::Started;

    model.editor().stack().select(remembered);
    model.trysave();
    return outcome;
}

} // namespace ravelin
