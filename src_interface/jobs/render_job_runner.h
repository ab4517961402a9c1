#pragma once
// The "Render" button: a render job chosen, written and started.
//
// In order: the job number claimed (the lowest of 0 to 99 whose log does not exist, else 100); the
// script created with its introduction; the main window hidden while the stack is walked and the
// script rewritten with every task; the question when the job renders more than 20 images (on No
// the script stays on disk and is not started); with logging, the script's last lines added and the
// progress window opened; the script started; the selected stack entry selected again and the
// settings stored.
//
// The number is claimed by creating the job's empty log exclusively, so that interfaces that press
// Render in the same folder at the same moment never share a number. The log stays as the job's
// log with logging; without logging it only holds the number until the script is started, and a
// job that ends before it is started removes it. The script is written whole each time (a new file
// renamed over the old one): it is never started, nor left, half written.
//
// Before any of this, a job that cannot make its maps is refused (render_job_writer.h: jobRefusal):
// nothing is written, the main window stays, and the reason comes back as the warning.
//
// Every step that fails ends the job with a warning, shows the main window again and starts
// nothing. The warnings come back to the window, which shows them in order.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/main_window_model.h"

namespace ravelin {

// The window's part in a job.
struct RenderJobHooks {
    std::function<void()> hideMainWindow;
    std::function<void()> showMainWindow;
    // The question of a large job (Yes and No); true for Yes.
    std::function<bool(const std::string& question)> confirm;
    // Opens the progress window for the job; false when it could not be opened.
    std::function<bool(int jobNumber, int totalJob)> openProgressWindow;
    // Starts the script in the folder without waiting; false when it could not be started.
    std::function<bool(const std::filesystem::path& script, const std::filesystem::path& folder)> startScript;
};

struct RenderJobRequest {
    // The working folder: job files, offset files, the programs.
    std::filesystem::path folder;
    // The time of the click, HH:MM:SS.
    std::string time;
    // The "Mirroring" list is shown in place of the obsolete mirror box.
    bool mirroringListShown = false;
    // The programs' folder when it is not the working folder; empty when it is.
    std::filesystem::path programs;
    // The date and time of the click, YYYYMMDD-HHMMSS (time_of_day.h: formatDateTimeStamp), which
    // names the log a failed job keeps; the current one when empty.
    std::string stamp;
};

struct RenderJobOutcome {
    enum class End { Started, Declined, Failed, Refused };
    End end = End::Failed;
    int jobNumber = -1;
    int totaljob = 0;
    int totaljobrenders = 0;
    // The final maps, as the script writes them (render_job_writer.h).
    std::vector<std::string> maps;
    // With logging, the name the job keeps its log under when a task fails, in the working folder.
    std::string keptLog;
    // Warnings for message boxes titled "Ravelin G" with an OK button, in order. Lines are
    // separated by a carriage return.
    std::vector<std::string> warnings;
};

// More renders than this ask first.
inline constexpr int kRendersWithoutQuestion = 20;

// The job number (`loadrenderjob`), as the logs in the folder stand.
int loadrenderjob(const std::filesystem::path& folder);

struct JobClaim {
    int number = 0;
    // The number's log was created empty by this claim; false when the log could not be created
    // (it is created again with logging, or the job fails) or, for the last number, already exists.
    bool claimed = false;
};

// Chooses the job number as `loadrenderjob` does and takes it by creating its log exclusively; a
// number taken by another interface in the meantime passes on to the next free one.
JobClaim claimRenderJob(const std::filesystem::path& folder);

// The question asked before a job of more than 20 renders.
std::string largeJobQuestion(int renders);

// The question asked when Render is pressed while a job started from the same window still runs.
std::string jobStillRunningQuestion();

// The warnings of a job. `cause`, when known, is the system's reason of a failed write; it is
// added as a line of its own.
std::string introductionWarning(int job, std::string_view cause = {});
std::string deletionWarning(int job, std::string_view cause = {});
std::string loggingScreenWarning();

// The "Render" button (`Command5_Click`).
RenderJobOutcome runRenderJob(MainWindowModel& model, const RenderJobRequest& request,
                              const RenderJobHooks& hooks);

} // namespace ravelin
