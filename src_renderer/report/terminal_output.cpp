/*
 * Keeps one process-wide pair of flags telling which standard streams a terminal shows, and words
 * and prints the lines meant for a terminal. A TerminalOutput object sets the pair while it lives
 * and puts the earlier values back when it ends, so nested ones must end in reverse order.
 */
#include "report/terminal_output.h"

#include "report/progress_report.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace ravelin {

namespace {

// The one run at a time that the process makes, as with its progress line.
struct Terminal {
    bool output = false;
    bool errors = false;
};

Terminal& terminal() {
    static Terminal shown;
    return shown;
}

std::string absoluteText(const std::string& path) {
    std::error_code error;
    // The error code overload reports failure instead of throwing; the path then goes out as it
    // was given.
    std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
    if (error) return path;
    // A folder given as "map/" is named without its last separator.
    if (!absolute.has_filename() && absolute.has_parent_path()) absolute = absolute.parent_path();
    return absolute.string();
}

} // namespace

TerminalOutput::TerminalOutput(bool output, bool errors)
    : outputBefore_(terminal().output), errorsBefore_(terminal().errors) {
    terminal() = {output, errors};
}

TerminalOutput::~TerminalOutput() {
    terminal() = {outputBefore_, errorsBefore_};
}

bool talksToTerminal() {
    return terminal().output;
}

bool terminalWatches() {
    return terminal().output || terminal().errors;
}

std::string imageWrittenLine(const std::string& imageFile) {
    return "Map written to " + absoluteText(imageFile);
}

std::string webMapWrittenLine(const std::string& tilesFolder) {
    // With "tiles/" given in /data, this is /data/tiles and the page /data/tiles/index.html.
    const std::string folder = absoluteText(tilesFolder);
    const std::string page = (std::filesystem::path(folder) / "index.html").string();
    return "Web map in " + folder + "; open " + page;
}

void tellTerminal(const std::string& line) {
    takeProgressLineOff();
    // The flush shows the line at once, before any progress line is written again.
    std::cout << line << "\n" << std::flush;
}

} // namespace ravelin
