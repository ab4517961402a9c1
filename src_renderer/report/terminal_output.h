#pragma once
// Whom the run's standard output is for. Scripts and the interface's jobs read it, so by default
// it carries every status text as ever. A person at a terminal gets what a terminal tool says
// instead: no percentages (the progress line shows them), no statistics (they are in the status
// file), the memory note only for a large image, and a last line that names what was written.
// Errors go to standard error either way.

#include <string>

namespace ravelin {

// While one lives, the run talks to a terminal on standard output when `output` is true, and a
// terminal shows standard error when `errors` is true. The program entry makes one around each
// run; runs without one talk as ever.
class TerminalOutput {
  public:
    TerminalOutput(bool output, bool errors);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

  private:
    bool outputBefore_;
    bool errorsBefore_;
};

// Whether the run talks to a terminal on standard output.
bool talksToTerminal();

// Whether a terminal shows either standard stream. The errors that end a run before it draws were
// only ever in the status file and its echo on standard output: standard error gets them too only
// then, so that callers who keep both streams read the same bytes as ever.
bool terminalWatches();

// The last line a terminal gets after a map was written: "Map written to <image>" or
// "Web map in <folder>; open <folder>/index.html". The paths are made absolute, so that they can
// be opened from anywhere.
std::string imageWrittenLine(const std::string& imageFile);
std::string webMapWrittenLine(const std::string& tilesFolder);

// Writes `line` and a line feed on standard output, taking the progress line off first.
void tellTerminal(const std::string& line);

} // namespace ravelin
