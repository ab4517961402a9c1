#include "cli/program_entry.h"
#include "platform/output_file.h"

#ifdef RAVELIN_RENDER_WINDOW
#include "window/window_module.h"
#endif

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // An interrupted run leaves no temporaries behind, and a file size limit fails a write (exit
    // code 2) rather than killing the process.
    ravelin::platform::installInterruptCleanup();
    ravelin::WindowRunner window;
#ifdef RAVELIN_RENDER_WINDOW
    window = [argc, argv] { return ravelin::openWindowModule(argc, argv); };
#endif
    return ravelin::runRenderer(std::vector<std::string>(argv, argv + argc), window);
}
