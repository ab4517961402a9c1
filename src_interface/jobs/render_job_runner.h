#pragma once
// The "Render" button: a render job chosen, written and started.
//
// In order: the job number (the lowest of 0 to 99 whose log does not exist, else 100); the script
// created with its introduction; the main window hidden while the stack is walked and each task
// appended to the script; the question when the job renders more than 20 images (on No the script
// stays on disk and is not started); with logging, the empty job log created, the script's last
// lines added and the progress window opened; the script started; the selected stack entry selected
// again and the settings stored.
//
// Every step that fails ends the job with a warning, shows the main window again and starts
// nothing; only a task that cannot be appended is skipped with a warning while the rest goes on.
// The warnings come back to the window, which shows them in order.

#include <filesystem>
#include <functional>
#include <string>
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
};

struct RenderJobOutcome {
    enum class End { Started, Declined, Failed };
    End end = End::Failed;
    int jobNumber = -1;
    int totaljob = 0;
    int totaljobrenders = 0;
    // The final maps, as the script writes them (render_job_writer.h).
    std::vector<std::string> maps;
    // Warnings for message boxes titled "Ravelin G" with an OK button, in order. Lines are
    // separated by a carriage return.
    std::vector<std::string> warnings;
};

// More renders than this ask first.
inline constexpr int kRendersWithoutQuestion = 20;

// The job number (`loadrenderjob`).
int loadrenderjob(const std::filesystem::path& folder);

// The question asked before a job of more than 20 renders.
std::string largeJobQuestion(int renders);

// The question asked when Render is pressed while a job started from the same window still runs.
std::string jobStillRunningQuestion();

// The warnings of a job.
std::string introductionWarning(int job);
std::string renderCommandWarning(int job);
std::string postProcessingCommandWarning(int job);
std::string deletionWarning(int job);
std::string loggingScreenWarning();

// The "Render" button (`Command5_Click`).
RenderJobOutcome runRenderJob(MainWindowModel& model, const RenderJobRequest& request,
                              const RenderJobHooks& hooks);

} // namespace ravelin
