// Writes the manual pages of the renderer, the post processor and the interface into the folder
// given, from the same tables their `--help` prints.

#include "cli/usage_text.h"
#include "manual_page.h"

#include <fstream>
#include <iostream>
#include <string>

#ifdef RAVELIN_MAN_INTERFACE
#include "app/program_words.h"
#endif

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_man_pages <folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream file(folder + "/" + name, std::ios::binary | std::ios::trunc);
        file << text;
        return static_cast<bool>(file.flush());
    };
    bool written = write("ravelin_g_renderer.1", ravelin::usageManPage()) &&
                   write("ravelin_g_post_processor.1", ravelin::postProcessorManPage());
#ifdef RAVELIN_MAN_INTERFACE
    written = written && write("Ravelin_G.1", ravelin::interfaceManPage());
#endif
    if (!written) {
        std::cerr << "make_man_pages: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
