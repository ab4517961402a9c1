#include "jobs/render_job_runner.h"

#include <system_error>

#include "jobs/job_files.h"
#include "jobs/job_script.h"
#include "jobs/render_job_writer.h"
#include "jobs/time_of_day.h"
#include "platform/file_exists.h"
#include "platform/file_writing.h"

namespace ravelin {

namespace {

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

// A failed write's cause as a line of its own.
std::string withCause(std::string warning, std::string_view cause) {
    if (!cause.empty()) warning += "\rCause: " + std::string(cause);
    return warning;
}

enum class LogClaim { Claimed, Taken, Unclaimable };

// Creates the log exclusively. When a name exists that the existence test did not count, it is a
// log that another claim has just made (the number is taken), or one removed again in between (the
// number is tried once more), or no file at all (a folder of that name): the number is then used
// without a claim, as it always was, and its log cannot be made.
LogClaim claimLog(const std::filesystem::path& log) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        switch (interface_platform::createNewFile(log)) {
        case interface_platform::NewFile::Created:
            return LogClaim::Claimed;
        case interface_platform::NewFile::Failed:
            return LogClaim::Unclaimable;
        case interface_platform::NewFile::Exists:
            break;
        }
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(log, error);
        if (std::filesystem::is_regular_file(status)) return LogClaim::Taken;
        if (status.type() != std::filesystem::file_type::not_found) return LogClaim::Unclaimable;
    }
    return LogClaim::Taken;
}

// The name a failed job keeps its log under. An earlier job's kept log is never replaced: a job of
// the same number started within the same second takes the next free name.
std::string keptLogName(const std::filesystem::path& folder, int job, const std::string& stamp) {
    const std::string start = stamp.empty() ? formatDateTimeStamp(localTimeNow()) : stamp;
    std::string name = jobFailedLogName(job, start);
    std::error_code error;
    for (int n = 2; std::filesystem::exists(folder / name, error) && n < 1000; ++n)
        name = jobFailedLogName(job, start + "-" + std::to_string(n));
    return name;
}

} // namespace

int loadrenderjob(const std::filesystem::path& folder) {
    for (int i = 0; i < kLastJobNumber; ++i)
        if (!interface_platform::FileExists((folder / jobLogName(i)).string())) return i;
    return kLastJobNumber;
}

JobClaim claimRenderJob(const std::filesystem::path& folder) {
    for (int i = 0; i < kLastJobNumber; ++i) {
        const std::filesystem::path log = folder / jobLogName(i);
        if (interface_platform::FileExists(log.string())) continue;
        switch (claimLog(log)) {
        case LogClaim::Claimed:
            return {i, true};
        case LogClaim::Unclaimable:
            return {i, false};
        case LogClaim::Taken:
            break;
        }
    }
    // All hundred are taken: the last number is shared by every such job, as it always was.
    return {kLastJobNumber, interface_platform::createNewFile(folder / jobLogName(kLastJobNumber)) ==
                                interface_platform::NewFile::Created};
}

std::string largeJobQuestion(int renders) {
    return "You have requested to render " + std::to_string(renders) +
           " images, which can take a long time.\rAre you sure you want to continue?";
}

std::string jobStillRunningQuestion() {
    return "A job is still running; its maps may be overwritten by the new one. Start another job?";
}

std::string introductionWarning(int job, std::string_view cause) {
    return withCause("Warning: could not write introduction to " + jobScriptName(job) +
                         "\rPlease make sure you run Ravelin G with writing rights and if necessary not in a "
                         "subfolder to your desktop or documents folder",
                     cause);
}

std::string deletionWarning(int job, std::string_view cause) {
    return withCause("Warning: could not add deletion of " + jobLogName(job) + " to " + jobScriptName(job) +
                         ", please manually remove it afterwards",
                     cause);
}

std::string loggingScreenWarning() {
    return "Warning: could not open logging screen";
}

RenderJobOutcome runRenderJob(MainWindowModel& model, const RenderJobRequest& request,
                              const RenderJobHooks& hooks) {
    RenderJobOutcome outcome;
    if (std::string refusal = jobRefusal(model, request.folder); !refusal.empty()) {
        outcome.end = RenderJobOutcome::End::Refused;
        outcome.warnings.push_back(std::move(refusal));
        return outcome;
    }
    const JobClaim claim = claimRenderJob(request.folder);
    const int job = claim.number;
    outcome.jobNumber = job;
    const bool logging = !model.jobOptions().disableLogging;
    const std::filesystem::path script = request.folder / jobScriptName(job);
    const std::filesystem::path log = request.folder / jobLogName(job);

    // The log on disk is this job's own: made by the claim or, with logging, before the last lines.
    bool ownLog = claim.claimed;
    // A job that is never started must not keep its number taken, nor its window waiting.
    auto releaseLog = [&] {
        if (!ownLog) return;
        std::error_code removeError;
        std::filesystem::remove(log, removeError);
        ownLog = false;
    };
    auto fail = [&](std::string warning) {
        releaseLog();
        outcome.end = RenderJobOutcome::End::Failed;
        outcome.warnings.push_back(std::move(warning));
        call(hooks.showMainWindow);
        return outcome;
    };
    // A job without a log may still run the script of the same number: /bin/sh reads a script as it
    // goes, and each whole write puts a new file in its place, so the running one keeps reading the
    // old.
    auto writeScript = [&](const std::string& text) {
        return interface_platform::writeFileWhole(script, text, interface_platform::FileUse::OwnerRuns);
    };

    const RenderJobContext context{job,
                                   request.time,
                                   request.folder,
                                   request.mirroringListShown,
                                   request.programs,
                                   keptLogName(request.folder, job, request.stamp)};
    std::string text = scriptIntroduction(job, logging, request.time);
    if (const std::string cause = writeScript(text); !cause.empty())
        return fail(introductionWarning(job, cause));

    const int remembered = model.editor().stack().selectedIndex();
    call(hooks.hideMainWindow);
    const RenderJobWalk walk = listRenders(model, context);
    if (walk.failed) return fail(introductionWarning(job));
    for (const JobScriptPart& part : walk.parts)
        text += part.lines;
    if (const std::string cause = writeScript(text); !cause.empty())
        return fail(introductionWarning(job, cause));
    outcome.totaljob = walk.totaljob;
    outcome.totaljobrenders = walk.totaljobrenders;
    outcome.maps = walk.maps;

    if (walk.totaljobrenders > kRendersWithoutQuestion &&
        !(hooks.confirm && hooks.confirm(largeJobQuestion(walk.totaljobrenders)))) {
        releaseLog();
        outcome.end = RenderJobOutcome::End::Declined;
        call(hooks.showMainWindow);
        return outcome;
    }

    if (logging) {
        // A claimed log is the job's empty log already; an unclaimed number gets it now.
        if (!ownLog) {
            if (const std::string cause = interface_platform::writeFileWhole(log, ""); !cause.empty())
                return fail(deletionWarning(job, cause));
            ownLog = true;
        }
        if (const std::string cause = writeScript(text + scriptDeletionLines(job, context.keptLog));
            !cause.empty())
            return fail(deletionWarning(job, cause));
        outcome.keptLog = context.keptLog;
        if (hooks.openProgressWindow && !hooks.openProgressWindow(job, walk.totaljob))
            return fail(loggingScreenWarning());
    } else {
        call(hooks.showMainWindow);
    }

    if (!hooks.startScript || !hooks.startScript(script, request.folder))
        return fail(logging ? loggingScreenWarning() : introductionWarning(job));
    // Without logging no log may stay: the script would never remove it.
    if (!logging) releaseLog();
    outcome.end = RenderJobOutcome::End::Started;

    model.editor().stack().select(remembered);
    model.trysave();
    return outcome;
}

} // namespace ravelin
