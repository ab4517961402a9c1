// Ravelin_G on a command line without a display: --help and --version answer and end with 0; the
// manual page is made from the same table.

#include "app/program_words.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace ravelin {
namespace {

struct ProgramRun {
    std::string output;
    int exitCode = -1;
};

// Runs the built program with the words, with no display of any kind to be found.
ProgramRun runWithoutDisplay(const std::string& words) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(RAVELIN_INTERFACE_PROGRAM) + "' " + words + " 2>/dev/null";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(InterfaceCommandLine, HelpAndVersionWorkWithoutADisplay) {
    struct Case {
        const char* words;
        std::string output;
    };
    const Case cases[] = {
        {"--help", interfaceUsage()},
        {"-h", interfaceUsage()},
        {"--version", interfaceVersion() + "\n"},
        {"-platform xcb --version", interfaceVersion() + "\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runWithoutDisplay(c.words);
        EXPECT_EQ(run.exitCode, 0) << c.words;
        EXPECT_EQ(run.output, c.output) << c.words;
    }
    EXPECT_TRUE(interfaceUsage().starts_with("usage: Ravelin_G")) << interfaceUsage();
    EXPECT_TRUE(interfaceVersion().starts_with("Ravelin_G ")) << interfaceVersion();
}

TEST(InterfaceCommandLine, OtherWordsOpenTheWindows) {
    EXPECT_FALSE(answerWithoutDisplay({}).has_value());
    EXPECT_FALSE(answerWithoutDisplay({"-platform", "offscreen"}).has_value());
    EXPECT_FALSE(answerWithoutDisplay({"help"}).has_value());
}

TEST(InterfaceManPage, NamesTheProgramItsOptionsAndFiles) {
    const std::string page = interfaceManPage();
    EXPECT_TRUE(page.starts_with(".TH RAVELIN_G 1 ")) << page;
    for (const char* part :
         {".SH NAME\nRavelin_G \\- ", ".SH SYNOPSIS", ".B \\-\\-help, \\-h\n", ".B \\-\\-version\n",
          ".B settings.dat\n", "Nether floor", "Open map", ".SH SEE ALSO\n.BR ravelin_g_renderer (1)"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    // Every line that troff would read as a request is one.
    std::size_t start = 0;
    while (start < page.size()) {
        const std::size_t end = page.find('\n', start);
        const std::string line = page.substr(start, end - start);
        if (line.starts_with("'")) ADD_FAILURE() << line;
        start = end == std::string::npos ? page.size() : end + 1;
    }
}

} // namespace
} // namespace ravelin
