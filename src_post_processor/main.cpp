// ravelin_g_post_processor: merges, rotates, colours and mirrors the layer images of a render job.

#include "post_processor.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const ravelin::PostProcessResult result = ravelin::runPostProcessor(words);
    std::cout << result.output << std::flush;
    if (!result.message.empty()) std::cerr << "ravelin_g_post_processor: " << result.message << '\n';
    return static_cast<int>(result.status);
}
