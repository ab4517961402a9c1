#include "jobs/progress_watcher.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "editor/blank_text.h"
#include "editor/number_text.h"
#include "jobs/failure_reason.h"
#include "jobs/job_files.h"
#include "platform/file_exists.h"

namespace ravelin {

namespace {

// The last line of a failed job, before the full path of the log it kept.
constexpr std::string_view kKeptLogLinePrefix = "Log kept in ";

// The lines of a text file, read whole; a line feed or CR LF ends a line, and a last line without
// one counts too (it may still be being written). Nothing when the file cannot be opened.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

void ProgressWatcher::watch(int jobNumber, int totalJob) {
    shown_ = true;
    resetme();
    // The job's log is made as the job starts and is not written again before its script runs.
    // Its time comes from the same clock as the maps' times, which a reading of the system clock
    // does not: a file system may stamp a file written a moment later with an earlier time.
    std::error_code error;
    jobStart_ = std::filesystem::last_write_time(folder_ / jobLogName(jobNumber), error);
    if (error) jobStart_ = std::filesystem::file_time_type::clock::now();
    renderjob_ = std::to_string(jobNumber);
    totaljob_ = std::to_string(totalJob);
    timerEnabled_ = true;
    finished_ = false;
}

void ProgressWatcher::resetme() {
    progresslist_.clear();
    maps_.clear();
    keptLog_.clear();
    lblpercentage_.clear();
    lblpercentagetask_.clear();
    lbltask_.clear();
}

void ProgressWatcher::tick(const std::string& now) {
    if (!timerEnabled_) return;
    const std::string log = (folder_ / ("renderJob" + renderjob_ + ".log")).string();
    if (!interface_platform::FileExists(log) || !poll()) jobOver(now);
}

bool ProgressWatcher::poll() {
    const std::optional<std::vector<std::string>> lines =
        readLines(folder_ / ("renderJob" + renderjob_ + ".log"));
    if (!lines) return false;
    showLines(*lines);

    const std::string_view tasksText = trimBlanks(totaljob_);
    if (!readsAsNumber(tasksText)) return false;
    const double tasks = leadingValue(tasksText);
    if (tasks == 0 || !std::isfinite(tasks)) return false;
    // Failure lines belong to the task before them.
    const long long count =
        static_cast<long long>(std::count_if(progresslist_.begin(), progresslist_.end(),
                                             [](const std::string& line) { return !isFailureLine(line); }));
    lbltask_ = "Task " + std::to_string(count - 1) + " of " + totaljob_ + " ";
    // The first line of the log comes before the first task: C - 2 tasks are finished. Halves are
    // rounded to the even neighbour.
    const double share = std::nearbyint(100.0 / tasks * static_cast<double>(count - 2));
    lblpercentage_ = formatNumber(share) + "%";
    trypercentagetask();
    return true;
}

void ProgressWatcher::showLines(const std::vector<std::string>& lines) {
    std::size_t i = 0;
    for (const std::string& line : lines) {
        const std::string shown = i < progresslist_.size() ? progresslist_[i] : std::string();
        if (shown != line) {
            if (i == progresslist_.size()) {
                progresslist_.push_back(line);
            } else {
                progresslist_[i] = line;
            }
        }
        // Empty lines take no entry of their own.
        if (!line.empty()) ++i;
    }
}

bool ProgressWatcher::isFailureLine(const std::string& line) {
    return line.starts_with(kFailureLinePrefix);
}

bool ProgressWatcher::isKeptLogLine(const std::string& line) {
    return line.starts_with(kKeptLogLinePrefix);
}

bool ProgressWatcher::isReasonLine(const std::string& line) {
    return line.starts_with(kReasonLinePrefix);
}

int ProgressWatcher::failedTasks() const {
    // A task skipped because a layer it takes failed is that layer's failure, counted once.
    return static_cast<int>(
        std::count_if(progresslist_.begin(), progresslist_.end(), [](const std::string& line) {
            return isFailureLine(line) && !isConsequenceLine(line);
        }));
}

std::filesystem::path ProgressWatcher::fullPath(const std::string& map) const {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(folder_ / map, error);
    if (error) full = folder_ / map;
    return full.lexically_normal();
}

bool ProgressWatcher::writtenByThisJob(const std::filesystem::path& path) const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    return !error && written >= jobStart_;
}

std::filesystem::path ProgressWatcher::finalMap() const {
    if (!finished_) return {};
    for (auto map = maps_.rbegin(); map != maps_.rend(); ++map)
        if (const std::filesystem::path path = fullPath(*map); writtenByThisJob(path)) return path;
    return {};
}

std::vector<std::filesystem::path> ProgressWatcher::madeMaps() const {
    std::vector<std::filesystem::path> made;
    if (!finished_) return made;
    for (const std::string& map : maps_) {
        const std::filesystem::path path = fullPath(map);
        // A fixed output file, or a web map's page, is named by every task that writes it.
        if (std::find(made.begin(), made.end(), path) == made.end() && writtenByThisJob(path))
            made.push_back(path);
    }
    return made;
}

std::filesystem::path ProgressWatcher::mapFolder() const {
    if (!finished_) return {};
    if (maps_.empty()) return fullPath(".");
    const std::filesystem::path map = finalMap();
    return (map.empty() ? fullPath(maps_.back()) : map).parent_path();
}

std::string ProgressWatcher::mapsLine() const {
    std::vector<std::string> paths;
    for (const std::string& map : maps_) {
        const std::string path = fullPath(map).string();
        // A fixed output file is written by every task: one map.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    std::string line = paths.size() == 1 ? "Map: " : "Maps: ";
    for (std::size_t i = 0; i < paths.size(); ++i)
        line += (i > 0 ? ", " : "") + paths[i];
    return line;
}

void ProgressWatcher::trypercentagetask() {
    const std::optional<std::vector<std::string>> lines =
        readLines(folder_ / ("renderJob" + renderjob_ + "progress.log"));
    if (!lines || lines->empty()) {
        lblpercentagetask_.clear();
        return;
    }
    // 37.500000 shows as 37: the fraction is cut off, not rounded.
    const std::string_view first = trimBlanks(lines->front());
    lblpercentagetask_ = "(Current task: " + std::string(first.substr(0, first.find('.'))) + "%)";
}

void ProgressWatcher::jobOver(const std::string& now) {
    timerEnabled_ = false;
    finished_ = true;
    lblpercentage_ = "100%";
    // No task is current any more: a percentage the renderer left would contradict the 100%.
    lblpercentagetask_.clear();
    // The job may have ended between two ticks: its copy of the log holds every line.
    std::optional<std::vector<std::string>> kept;
    if (!keptLog_.empty()) kept = readLines(folder_ / keptLog_);
    if (kept) showLines(*kept);
    const int failed = failedTasks();
    if (failed > 0) {
        lbltask_ = "Task " + totaljob_ + " of " + totaljob_ + " finished with " + std::to_string(failed) +
                   " failed task(s) at " + now;
        // Later jobs of the same number leave it alone: the user can read it whenever.
        if (kept) progresslist_.push_back(std::string(kKeptLogLinePrefix) + fullPath(keptLog_).string());
        // Why, before the story: the first failed task's own message.
        if (std::string reason = failureReason(progresslist_); !reason.empty())
            progresslist_.insert(progresslist_.begin(), std::move(reason));
        // The user is to see why, whatever "Do not close when finished" says.
        shown_ = true;
        return;
    }
    lbltask_ = "Task " + totaljob_ + " of " + totaljob_ + " completed at " + now;
    if (!maps_.empty()) progresslist_.push_back(mapsLine());
    if (!dontClose_) {
        returnToMainScreen();
    } else {
        shown_ = true;
    }
}

void ProgressWatcher::hideUntilFinished() {
    shown_ = false;
    if (!timerEnabled_ || lblpercentage_ == "100%") showMain();
}

void ProgressWatcher::returnToMainScreen() {
    shown_ = false;
    timerEnabled_ = false;
    showMain();
}

void ProgressWatcher::showMain() const {
    if (showMainWindow_) showMainWindow_();
}

} // namespace ravelin
