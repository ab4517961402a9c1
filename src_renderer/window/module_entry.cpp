// The window module's side (ravelin_g_renderer_window.so, loaded only when the renderer starts without words).
// The module's one exported function, which the renderer looks up by name (window_module.h).

#include "window/run_window.h"
#include "window/window_module.h"

extern "C" __attribute__((visibility("default"))) int ravelin_g_run_window(int argc, char** argv) {
    return ravelin::runWindow(argc, argv);
}
