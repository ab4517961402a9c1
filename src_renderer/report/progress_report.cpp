/*
 * Turns the drawing loop's position into two kinds of progress: percentages written to the status
 * and progress files, and a live line on standard error. One run-wide ProgressLine, held by
 * runLine(), is shared by the functions here and is null when standard error is no terminal.
 * beginProgressLine comes before the first record and endProgressLine after the last; in between,
 * other output takes the line off first so that texts don't mix on one row.
 */
#include "report/progress_report.h"

#include "platform/platform.h"
#include "report/diagnostics_log.h"
#include "report/terminal_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace ravelin {

namespace {

// Every 512th record of the drawing order reports, when that record is drawn.
constexpr std::int64_t kReportInterval = 512;

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The run's line, or none: one run at a time draws, on one thread.
std::unique_ptr<ProgressLine>& runLine() {
    static std::unique_ptr<ProgressLine> line;
    return line;
}

void writeStandardError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace

void reportProgress(const RenderOptions& options, const std::string& statusBase, std::int64_t position,
                    std::int64_t recordCount, bool drawn) {
    ProgressLine* line = runLine().get();
    if (line) line->record(position, recordCount, drawn, ProgressLine::Clock::now());
    // The interval counts places in the order, not drawn chunks: if the 512th record is not drawn,
    // nothing is reported until the 1024th. Position 511 of 1024 reports 49.902344.
    if (!drawn || recordCount <= 0 || (position + 1) % kReportInterval != 0) return;
    // Position over count: the last record reports just under 100.
    const double percentage = static_cast<double>(position) / static_cast<double>(recordCount) * 100.0;
    // The files' texts are echoed to standard output, but not to a terminal: they start on a row of
    // their own.
    const bool lineShown = line && line->shown() && !talksToTerminal();
    if (lineShown) line->clear();
    writeStatusFile(statusBase, formatted("Progress percentage: %f", percentage));
    if (!options.progressFile.empty()) writeTextFile(options.progressFile, true, formatted("%f", percentage));
    if (lineShown) line->redraw();
}

void clearProgressFile(const RenderOptions& options) {
    if (!options.progressFile.empty()) writeTextFile(options.progressFile, true, "");
}

void ProgressLine::record(std::int64_t position, std::int64_t recordCount, bool drawn,
                          Clock::time_point now) {
    // The first record only starts the clocks, so elapsed is at least kInterval when the rate is
    // divided by it below.
    if (!started_) {
        started_ = true;
        start_ = now;
        lastDrawn_ = now;
    }
    if (drawn) ++chunks_;
    if (now - lastDrawn_ < kInterval || recordCount <= 0) return;
    lastDrawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double share = static_cast<double>(position + 1) / static_cast<double>(recordCount);
    // Assumes the rest goes at the pace so far: a quarter done after 10 s leaves 10 * 0.75 / 0.25
    // = 30 s. -1 stands for unknown.
    const double secondsLeft = share > 0 && share <= 1 ? elapsed * (1 - share) / share : -1;
    show(progressLineText(share * 100, static_cast<double>(chunks_) / elapsed, secondsLeft));
}

void ProgressLine::show(const std::string& text) {
    std::string line = "\r" + text;
    // Blanks cover the tail of a longer previous text, which the carriage return alone would leave
    // on the row.
    if (text.size() < shownLength_) line.append(shownLength_ - text.size(), ' ');
    write_(line);
    text_ = text;
    shownLength_ = text.size();
}

void ProgressLine::clear() {
    if (shownLength_ == 0) return;
    write_("\r" + std::string(shownLength_, ' ') + "\r");
    // text_ is kept, so that redraw can bring the same line back.
    shownLength_ = 0;
}

void ProgressLine::redraw() {
    if (!text_.empty() && shownLength_ == 0) show(text_);
}

std::string progressLineText(double percentage, double chunksPerSecond, double secondsLeft) {
    // Rounded down, so 99.9 shows as 99% and 100% appears only at the end.
    std::string text = std::to_string(static_cast<int>(std::floor(std::clamp(percentage, 0.0, 100.0)))) +
                       "% " + std::to_string(std::llround(std::max(chunksPerSecond, 0.0))) + " chunks/s ";
    if (secondsLeft < 0) return text + "--:-- left";
    const long long seconds = std::llround(secondsLeft);
    char time[32];
    // 3725 s gives 1:02:05, and 125 s gives 2:05.
    if (seconds >= 3600) {
        std::snprintf(time, sizeof time, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(time, sizeof time, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return text + time + " left";
}

void beginProgressLine() {
    runLine() = platform::isTerminal(2) ? std::make_unique<ProgressLine>(writeStandardError) : nullptr;
}

void takeProgressLineOff() {
    ProgressLine* line = runLine().get();
    if (line && line->shown()) line->clear();
}

void endProgressLine() {
    if (runLine()) runLine()->clear();
    runLine().reset();
}

} // namespace ravelin
