#pragma once
// The window module's side (ravelin_g_renderer_window.so, loaded only when the renderer starts without words).
// Window mode of the renderer: the program started without words.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace ravelin {

// The texts of a start that cannot open the window, on standard error.
inline constexpr const char* kWindowCreationFailed = "Window Creation Failed!";
inline constexpr const char* kCommandLineHint =
    "No display to show the window on; render from the command line instead, for example: "
    "ravelin_g_renderer world 1 normal";

// Whether a window can be asked for at all: a display named by DISPLAY or WAYLAND_DISPLAY, or a Qt
// platform chosen outright by QT_QPA_PLATFORM (an empty value counts as unset).
// Asked before the window module is even loaded.
inline bool displayNamed(const std::function<std::string(const char* name)>& environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!environment(name).empty()) return true;
    return false;
}

// The environment as displayNamed reads it.
inline std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The failure text and the hint, on standard error.
inline void reportNoWindow() {
    std::fprintf(stderr, "\n%s\n%s\n", kWindowCreationFailed, kCommandLineHint);
    std::fflush(stderr);
}

// Shows the warning box, then the window, and runs until the window is closed; returns the exit
// code (0). Without a display, or when Qt cannot open the one named, prints the failure text and
// the hint on standard error and returns 0, without a box and without Qt aborting the process.
int runWindow(int argc, char** argv);

} // namespace ravelin
