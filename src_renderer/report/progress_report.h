#pragma once
// The percentages the driver reports while it draws, and the progress line a terminal shows.

#include "options/render_options.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ravelin {

// Called for every record of the drawing order at 0-based position `position` of `recordCount`.
// When position + 1 is a multiple of 512 and `drawn` (the record is a valid chunk), writes
// "Progress percentage: %f" to the status file and "%f" to the progress file, if any.
// While a progress line runs (beginProgressLine), every call also moves it on.
void reportProgress(const RenderOptions& options, const std::string& statusBase, std::int64_t position,
                    std::int64_t recordCount, bool drawn);

// Empties the progress file, if any: the last act of a run.
void clearProgressFile(const RenderOptions& options);

// One line on a terminal: the share of records passed, chunks drawn per second and the time left,
// rewritten in place with a carriage return and never more than ten times a second. It is padded
// with blanks over its previous text rather than cleared with escape codes, so that any terminal
// shows it.
class ProgressLine {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kInterval = std::chrono::milliseconds(100);

    explicit ProgressLine(std::function<void(std::string_view)> write) : write_(std::move(write)) {}

    // Record `position` of `recordCount` has been passed at `now`; `drawn` counts it as a chunk.
    // The first record starts the clock.
    void record(std::int64_t position, std::int64_t recordCount, bool drawn, Clock::time_point now);
    // Takes the line off the terminal and leaves the cursor at the start of the row, before other
    // output and at the end of a run.
    void clear();
    // Writes the last text again, after other output took the line off.
    void redraw();
    bool shown() const { return shownLength_ > 0; }

  private:
    void show(const std::string& text);

    std::function<void(std::string_view)> write_;
    bool started_ = false;
    Clock::time_point start_{};
    Clock::time_point lastDrawn_{};
    std::int64_t chunks_ = 0;
    std::string text_;
    std::size_t shownLength_ = 0;
};

// The line's text, e.g. "37% 1250 chunks/s 1:05 left". `secondsLeft` below 0 means not yet known.
std::string progressLineText(double percentage, double chunksPerSecond, double secondsLeft);

// The run's progress line on standard error, only when standard error is a terminal; the program
// entry and the window call these around each run. The end takes the line off.
void beginProgressLine();
void endProgressLine();

// Takes the run's progress line off the terminal, if one shows, so that other text starts at the
// beginning of a row; the next progress brings the line back. Everything the run prints on
// standard output or standard error calls this first.
void takeProgressLineOff();

} // namespace ravelin
