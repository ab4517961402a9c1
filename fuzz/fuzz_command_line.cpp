// libFuzzer target for the renderer's command line: the input, split at blanks, is the word list
// after the program name. Parsing may create a progress file and restart the log, so it runs in
// a private temporary folder that is emptied after every input, and '/' is replaced in every word
// so that no file name can reach outside that folder. No keyword contains '/', so the grammar is
// exercised the same.

#include "cli/command_line.h"
#include "options/render_options.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path& privateFolder() {
    static fs::path folder;
    return folder;
}

std::vector<std::string> wordsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"ravelin_g_renderer"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(c == '/' ? '_' : c);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "ravelin-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    privateFolder() = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(privateFolder(), ignored);
    });
    // The file writers echo every text to standard output; keep the fuzzer's output readable.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = wordsOf(data, size);
    std::error_code error;
    const fs::path previous = fs::current_path(error);
    fs::current_path(privateFolder(), error);
    if (error) std::abort();

    ravelin::RenderOptions options;
    ravelin::parseCommandLine(words, options);

    // Back to where libFuzzer keeps its files, then empty the private folder.
    fs::current_path(previous, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(privateFolder(), error)) {
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
    return 0;
}
