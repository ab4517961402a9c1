#include "cli/program_entry.h"

#include "cli/command_line.h"
#include "cli/usage_text.h"
#include "options/render_options.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "report/diagnostics_log.h"
#include "report/progress_report.h"
#include "report/terminal_output.h"
#include "run/render_driver.h"

#include <algorithm>
#include <iostream>

namespace ravelin {

namespace {

bool hasWord(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin() + 1, words.end(), word) != words.end();
}

} // namespace

void prepareProcess() {
    platform::installInterruptCleanup();
}

int runRenderer(const std::vector<std::string>& words, const WindowRunner& runWindow) {
    // Asked for help or the version, the renderer renders nothing and writes no file. A bare "help"
    // counts only alone: as one word among others it would be a world's name or a value.
    if (words.size() >= 2 &&
        (hasWord(words, "--help") || hasWord(words, "-h") || (words.size() == 2 && words[1] == "help"))) {
        std::cout << usageText() << std::flush;
        return 0;
    }
    if (words.size() >= 2 && hasWord(words, "--version")) {
        std::cout << rendererVersion() << "\n" << std::flush;
        return 0;
    }

    // Named before anything else is printed, each on a line of its own: the words passed over, and
    // the values not taken with what stands in their place.
    for (const std::string& warning : commandLineWarnings(words))
        std::cerr << warning << "\n";
    std::cerr << std::flush;

    // A person at a terminal is told what a terminal tool tells; everyone else reads what they
    // always read.
    const bool terminal = platform::isTerminal(1);
    // The process's one set of options; it starts with verbosity 0 and the normal style.
    RenderOptions options;
    if (!terminal) std::cout << "\nReading values" << std::flush;

    if (words.size() < 2) {
        if (runWindow) return runWindow();
        std::cerr << "\nThe settings window is not available in this build; "
                     "start the renderer with a command line (for example: world 1 normal).\n";
        return 0;
    }

    const TerminalOutput talk(terminal, platform::isTerminal(2));
    parseCommandLine(words, options);
    if (options.verbosity > 0) diagnosticsLog("Command line interpreted\n");
    beginProgressLine();
    const RunOutcome outcome = renderWorld(options, false);
    endProgressLine();
    return static_cast<int>(outcome);
}

} // namespace ravelin
