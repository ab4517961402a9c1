/*
 * Prepares the process first, then passes the arguments on as strings, with a window runner that
 * is set only in window builds.
 */
#include "cli/program_entry.h"

#ifdef RAVELIN_RENDER_WINDOW
#include "window/window_module.h"
#endif

#include <string>
#include <vector>

int main(int argc, char** argv) {
    ravelin::prepareProcess();
    ravelin::WindowRunner window;
#ifdef RAVELIN_RENDER_WINDOW
    window = [argc, argv] { return ravelin::openWindowModule(argc, argv); };
#endif
    return ravelin::runRenderer(std::vector<std::string>(argv, argv + argc), window);
}
