#include "cli/program_entry.h"

#include "cli/command_line.h"
#include "report/diagnostics_log.h"
#include "report/progress_report.h"
#include "options/render_options.h"
#include "run/render_driver.h"

#include <iostream>

namespace ravelin {

int runRenderer(const std::vector<std::string>& words, const WindowRunner& runWindow) {
    // The process's one set of options; it starts with verbosity 0 and the normal style.
    RenderOptions options;
    std::cout << "\nReading values" << std::flush;

    if (words.size() < 2) {
        if (runWindow) return runWindow();
        std::cerr << "\nThe settings window is not available in this build; "
                     "start the renderer with a command line (for example: world 1 normal).\n";
        return 0;
    }

    parseCommandLine(words, options);
    if (options.verbosity > 0) diagnosticsLog("Command line interpreted\n");
    beginProgressLine();
    renderWorld(options, false);
    endProgressLine();
    return 0;
}

} // namespace ravelin
