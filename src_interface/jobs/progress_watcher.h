#pragma once
// The progress window ("Ravelin G Log") without its widgets: it follows a running job from outside
// through two files of the working folder, polled once a second while its timer runs:
//   renderJob<N>.log           the job log: a first line, then one line as each task begins; gone
//                              when the job is over
//   renderJob<N>progress.log   the renderer's percentage of the current task ("37.500000"), empty
//                              before and after each render
// From them it shows the log's lines, "Task <c> of <T> ", the share of finished tasks and
// "(Current task: <p>%)". Failure lines of the log ("Failed: ...", job_script.h) are shown but not
// counted as tasks. When the log is gone (or cannot be read) the job is over. A job whose task
// failed left a copy of its log under a name of its own (job_files.h: jobFailedLogName): its lines
// are shown after a first line that gives the first failed task's own message in the interface's
// words (failure_reason.h), the last line names the copy ("Log kept in <full path>"), the window
// says "finished with <K> failed task(s)" (a task skipped because a layer it takes failed is not
// counted again) and stays open, whatever "Do not close when finished" says. Otherwise
// the last line names the full path of each final map, and the window returns to the main window,
// or stays (and reappears) when "Do not close when finished" is ticked. That choice is the user's
// until changed: a new job keeps it (the window keeps it in the settings file).
// The window never reports an error of its own.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ravelin {

class ProgressWatcher {
  public:
    explicit ProgressWatcher(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Shows the main window again (whenever this window leaves).
    void setMainWindowShower(std::function<void()> show) { showMainWindow_ = std::move(show); }

    // What the job starter does: show the window, reset it, set the job number and the number of
    // tasks, start the timer.
    void watch(int jobNumber, int totalJob);
    // The final maps of the job being watched, as its script writes them (relative to the working
    // folder or absolute); named at the end of a job that went well.
    void setMaps(std::vector<std::string> maps) { maps_ = std::move(maps); }
    // The name, in the working folder, of the copy of its log that the job keeps when a task
    // fails; empty when it keeps none.
    void setKeptLog(std::string name) { keptLog_ = std::move(name); }
    // `resetme`: empties the list and the labels; "Do not close when finished" stays as chosen.
    void resetme();
    // One tick of `Timer1`; `now` is the time of day, HH:MM:SS, for the completion message.
    void tick(const std::string& now);
    // `trypercentagetask`: the current task's percentage from the progress file.
    void trypercentagetask();
    // "Hide until finished" (`Command1`).
    void hideUntilFinished();
    // "Return to main screen" (`Command2`); also what closing the window does.
    void returnToMainScreen();

    void setDontClose(bool ticked) { dontClose_ = ticked; }

    bool isShown() const { return shown_; }
    bool timerEnabled() const { return timerEnabled_; }
    bool dontClose() const { return dontClose_; }
    // The hidden boxes `renderjob` and `totaljob`, "Text1" until set.
    const std::string& renderjob() const { return renderjob_; }
    const std::string& totaljob() const { return totaljob_; }
    const std::vector<std::string>& progresslist() const { return progresslist_; }
    const std::string& lbltask() const { return lbltask_; }
    const std::string& lblpercentage() const { return lblpercentage_; }
    const std::string& lblpercentagetask() const { return lblpercentagetask_; }
    // Once the job is over: its final image, as a full path: the last map it names that this job
    // wrote, judged by the map's modification time against the job's start (the time its log was
    // made, as the window was opened for it); an older file of that name left by an earlier job is
    // none of this job's. Empty when it wrote none. And the folder to open for it: the final
    // image's, else the folder of the last map it names, else the working folder. Nothing while a
    // job runs or before the first.
    bool finished() const { return finished_; }
    std::filesystem::path finalMap() const;
    std::filesystem::path mapFolder() const;
    // Once a job is over: every map it names that this job wrote, as full paths, each once, in
    // the order of the tasks. Nothing while a job runs.
    std::vector<std::filesystem::path> madeMaps() const;
    // Whether an entry of the list reports a failed task.
    static bool isFailureLine(const std::string& line);
    // Whether an entry of the list names the log a failed job kept.
    static bool isKeptLogLine(const std::string& line);
    // Whether an entry of the list is the reason a failed job gives first.
    static bool isReasonLine(const std::string& line);
    // The failed tasks, each counted once.
    int failedTasks() const;

  private:
    // Reads the log into the list; false when it cannot be read or the task count is unusable.
    bool poll();
    // Shows the lines, rewriting only the entries that differ.
    void showLines(const std::vector<std::string>& lines);
    // The last line of a job that went well.
    std::string mapsLine() const;
    // A map as the script writes it, as a full path.
    std::filesystem::path fullPath(const std::string& map) const;
    // A file of this job: there, and not older than the job's start.
    bool writtenByThisJob(const std::filesystem::path& path) const;
    void jobOver(const std::string& now);
    void showMain() const;

    std::filesystem::path folder_;
    std::function<void()> showMainWindow_;
    // When the job being watched started: no map of it is older.
    std::filesystem::file_time_type jobStart_;
    bool shown_ = false;
    bool timerEnabled_ = false;
    bool finished_ = false;
    bool dontClose_ = false;
    std::string renderjob_ = "Text1";
    std::string totaljob_ = "Text1";
    std::vector<std::string> progresslist_;
    std::vector<std::string> maps_;
    std::string keptLog_;
    std::string lbltask_;
    std::string lblpercentage_;
    std::string lblpercentagetask_;
};

} // namespace ravelin
