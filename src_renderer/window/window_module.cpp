// The renderer program's side of the window module boundary: it finds and loads the module.
#include "window/window_module.h"

#include "platform/platform.h"
#include "window/run_window.h"

#include <cstdio>
#include <string>

namespace ravelin {

namespace {

constexpr const char* kModuleName = "ravelin_g_renderer_window.so";

} // namespace

int openWindowModule(int argc, char** argv) {
    // Without a display there is no need to load Qt to learn that.
    if (!displayNamed(environmentValue)) {
        reportNoWindow();
        return 0;
    }
    const std::string folder = platform::programFolder();
    std::string why = "the program folder is unknown";
    if (!folder.empty()) {
        for (const std::string& candidate :
             {folder + "/" + kModuleName, folder + "/" + RAVELIN_WINDOW_MODULE_FOLDER + "/" + kModuleName}) {
            using Entry = int (*)(int, char**);
            if (auto entry = reinterpret_cast<Entry>(platform::librarySymbol(candidate, kWindowEntryName, why)))
                return entry(argc, argv);
        }
    }
    std::fprintf(stderr, "\n%s\n%s\n%s\n", kWindowCreationFailed, why.c_str(), kCommandLineHint);
    return 0;
}

} // namespace ravelin
