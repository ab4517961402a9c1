#include "cli/program_entry.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return ravelin::runRenderer(std::vector<std::string>(argv, argv + argc));
}
