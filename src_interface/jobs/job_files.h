#pragma once
// The files of render job N, all in the interface's working folder:
//   renderJob<N>.sh            the job script, written by the interface; run by /bin/sh
//   renderJob<N>.log           the job log: created empty by the interface, one line appended by
//                              the script as the job starts and one as each task begins; removed
//                              by the script's last lines (only when logging is enabled)
//   renderJob<N>progress.log   the renderer's current percentage
//   renderJob<N>failed-<YYYYMMDD-HHMMSS>.log
//                              a copy of the job log, kept by a job in which a task failed; named
//                              after the job's start, so that no later job removes or replaces it
//   renderJob<N>layer<k>.png   layer k of the pending stack, input of the post processor

#include <string>
#include <string_view>

namespace ravelin {

// Every job file's name begins with this.
inline constexpr std::string_view kJobFilePrefix = "renderJob";
// The programs a job runs (job_script.h: programCommand).
inline constexpr std::string_view kRendererName = "ravelin_g_renderer";
inline constexpr std::string_view kPostProcessorName = "ravelin_g_post_processor";
// A line of the job log that reports a failed task; it is no task line of its own.
inline constexpr std::string_view kFailureLinePrefix = "Failed: ";
// Job numbers 0 to 99 are tried in turn; when all are taken the job gets this one.
inline constexpr int kLastJobNumber = 100;

inline std::string jobScriptName(int job) {
    return std::string(kJobFilePrefix) + std::to_string(job) + ".sh";
}
inline std::string jobLogName(int job) {
    return std::string(kJobFilePrefix) + std::to_string(job) + ".log";
}
inline std::string jobProgressName(int job) {
    return std::string(kJobFilePrefix) + std::to_string(job) + "progress.log";
}
// `stamp` is the job's start as formatDateTimeStamp gives it (time_of_day.h), with "-2", "-3" ...
// after it for a later job of the same number started within the same second.
inline std::string jobFailedLogName(int job, std::string_view stamp) {
    return std::string(kJobFilePrefix) + std::to_string(job) + "failed-" + std::string(stamp) + ".log";
}
inline std::string jobLayerName(int job, int layer) {
    return std::string(kJobFilePrefix) + std::to_string(job) + "layer" + std::to_string(layer) + ".png";
}

} // namespace ravelin
