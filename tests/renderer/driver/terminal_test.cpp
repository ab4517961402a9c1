// The renderer in a terminal: its progress line on standard error never has other text glued to
// it, and it is gone at the end. The program runs on a pseudo-terminal, and what it writes is laid
// out as a terminal would: a carriage return goes back to the start of the row, a line feed on.

#include "output_runs.h"
#include "world_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

struct TerminalRun {
    std::string bytes; // everything written to the terminal
    int exitCode = -1;
};

TerminalRun runOnTerminal(const fs::path& folder, const std::vector<std::string>& words) {
    const testing::RendererCommand command(words);

    TerminalRun run;
    winsize size{};
    size.ws_col = 200;
    size.ws_row = 50;
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) return run;
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(command.program(), command.argv.data());
        ::_exit(127);
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got <= 0) break; // EIO once the program and its terminal are gone
        run.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(terminal);
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// The rows a terminal shows for the bytes; the last one is the row the cursor stands on.
std::vector<std::string> screenRows(const std::string& bytes) {
    std::vector<std::string> rows(1);
    std::size_t column = 0;
    for (const char c : bytes) {
        std::string& row = rows.back();
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            rows.emplace_back();
            column = 0;
        } else {
            if (column < row.size()) {
                row[column] = c;
            } else {
                row += c;
            }
            ++column;
        }
    }
    for (std::string& row : rows)
        row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}

TEST(Terminal, TheProgressLineIsTakenOffBeforeOtherTextAndAtTheEnd) {
    const fs::path world = fs::path(RAVELIN_SHARED_WORLDS) / "alpha-betacraft-b1.2";
    if (!fs::exists(world)) GTEST_SKIP() << "no saved world at " << world;
    const test_support::TempFolder scratch;
    const fs::path& folder = scratch.path();

    // A run long enough for the line to show, with status texts on standard output while it draws
    // (every 512 chunks) and at its end.
    const TerminalRun run = runOnTerminal(folder, {"custom", world.string(), "isometric", "threads", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.bytes;
    if (run.bytes.find("chunks/s") == std::string::npos)
        GTEST_SKIP() << "the run ended before the line showed";

    const std::vector<std::string> rows = screenRows(run.bytes);
    for (const std::string& row : rows) {
        // A row that still holds the progress line holds nothing else, and only while drawing.
        if (row.find("chunks/s") == std::string::npos) continue;
        ADD_FAILURE() << "progress line left on the screen: \"" << row << "\"";
    }
    EXPECT_NE(run.bytes.find("Progress percentage: "), std::string::npos);
    EXPECT_TRUE(rows.back().empty()) << "the cursor does not stand at the start of an empty row: \""
                                     << rows.back() << "\"";
}

} // namespace
} // namespace ravelin
