// The renderer in a terminal: its progress line on standard error never has other text glued to
// it, and it is gone at the end; standard output says what was written rather than every status
// text; errors and values not taken are named on standard error. The program runs on a
// pseudo-terminal (standard error there too, or apart on a pipe), and what it writes is laid out as
// a terminal would: a carriage return goes back to the start of the row, a line feed on. Without a
// terminal, standard output stays what callers read.

#include "cli/program_entry.h"
#include "output_runs.h"
#include "pipeline/chunk_pipeline.h"
#include "run/memory_need.h"
#include "run_folder.h"
#include "world_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

struct TerminalRun {
    std::string bytes;  // everything written to the terminal
    std::string errors; // standard error, when it goes apart
    int exitCode = -1;
};

enum class Errors { OnTerminal, Apart };

// Runs the program in `folder` on a terminal of its own and reads until both streams end (the
// terminal gives EIO once the program and its terminal are gone, the pipe end of file).
TerminalRun runOnTerminal(const fs::path& folder, const std::vector<std::string>& words,
                          Errors errors = Errors::OnTerminal) {
    const testing::RendererCommand command(words);

    TerminalRun run;
    int pipeEnds[2] = {-1, -1};
    if (errors == Errors::Apart && ::pipe(pipeEnds) != 0) return run;
    winsize size{};
    size.ws_col = 200;
    size.ws_row = 50;
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) return run;
    if (child == 0) {
        if (errors == Errors::Apart) {
            ::dup2(pipeEnds[1], 2);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
        }
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(command.program(), command.argv.data());
        ::_exit(127);
    }
    if (errors == Errors::Apart) ::close(pipeEnds[1]);
    pollfd streams[2] = {{terminal, POLLIN, 0}, {pipeEnds[0], POLLIN, 0}};
    std::string* into[2] = {&run.bytes, &run.errors};
    int open = errors == Errors::Apart ? 2 : 1;
    char buffer[4096];
    while (open > 0 && ::poll(streams, 2, -1) > 0) {
        for (int k = 0; k < 2; ++k) {
            if (streams[k].fd < 0 || streams[k].revents == 0) continue;
            const ssize_t got = ::read(streams[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[k]->append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            ::close(streams[k].fd);
            streams[k].fd = -1;
            --open;
        }
    }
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

    // A run long enough for the line to show, with status texts written while it draws (every 512
    // chunks) and at its end.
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
    // The percentages are the line's: the status file has them, the terminal does not.
    EXPECT_EQ(run.bytes.find("Progress percentage: "), std::string::npos);
    EXPECT_TRUE(rows.back().empty()) << "the cursor does not stand at the start of an empty row: \""
                                     << rows.back() << "\"";
}

// A world of four chunks in `folder`/World.
std::string smallWorld(const fs::path& folder) {
    const std::string world = (folder / "World").string();
    test_support::WorldBuilder builder(world, test_support::WorldFiles::RegionFiles);
    for (int x = 0; x < 2; ++x)
        for (int z = 0; z < 2; ++z)
            builder.chunk(x, z).fillGround(64, 1);
    builder.write();
    return world;
}

std::string fileText(const fs::path& file) {
    return testing::RunFolder::text(file);
}

// An image run tells the terminal one line, where the map is; the statistics, the memory note of
// a small image, the debug line of verbosity and "Reading values" stay off it. The status file
// holds what it always holds.
TEST(Terminal, AnImageRunNamesTheMapItWroteAndNothingElse) {
    const test_support::TempFolder scratch;
    const fs::path& folder = scratch.path();
    const std::string world = smallWorld(folder);

    const TerminalRun run =
        runOnTerminal(folder, {"custom", world, "name", "t", "verbosity", "1"}, Errors::Apart);
    ASSERT_EQ(run.exitCode, 0) << run.bytes << run.errors;
    const std::vector<std::string> rows = screenRows(run.bytes);
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Map written to " + (folder / "t-normal-day.png").string(), ""}))
        << run.bytes;
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(fs::exists(folder / "t-normal-day.png"));
    EXPECT_EQ(fileText(folder / "t.txt").rfind("Map surface: ", 0), 0u);
    EXPECT_NE(fileText(folder / "problemTracker.txt").find("Ravelin G Renderer started"), std::string::npos);
}

// A web map run says once how many tiles it redrew, then where the map is and which page opens it.
TEST(Terminal, ATileRunNamesTheWebMapAndItsPage) {
    const test_support::TempFolder scratch;
    const fs::path& folder = scratch.path();
    const std::string world = smallWorld(folder);

    const TerminalRun run = runOnTerminal(folder, {"custom", world, "name", "t", "tiles", "web/"});
    ASSERT_EQ(run.exitCode, 0) << run.bytes;
    std::vector<std::string> rows = screenRows(run.bytes);
    // The progress line, if it showed, leaves empty rows.
    std::erase(rows, "");
    ASSERT_EQ(rows.size(), 2u) << run.bytes;
    EXPECT_EQ(rows[0].rfind("Tiles redrawn: all (", 0), 0u) << rows[0];
    const fs::path web = folder / "web";
    EXPECT_EQ(rows[1], "Web map in " + web.string() + "; open " + (web / "index.html").string());
    EXPECT_TRUE(fs::exists(web / "index.html"));
    EXPECT_NE(fileText(folder / "t.txt").find("\nTiles redrawn: all ("), std::string::npos);
}

// An error is a line of its own on standard error, with the folder it concerns; the terminal's
// standard output has nothing glued before it, and the status file keeps its text.
TEST(Terminal, AnErrorIsALineOfItsOwnOnStandardErrorWithItsPath) {
    const test_support::TempFolder scratch;
    const fs::path& folder = scratch.path();
    const std::string gone = (folder / "Gone").string();
    const std::string status = "Error: World not found! Please check the given path.";
    const std::string shown = "Error: World not found! Please check the given path: " + gone;

    const TerminalRun apart = runOnTerminal(folder, {"custom", gone, "name", "t"}, Errors::Apart);
    EXPECT_EQ(apart.exitCode, 1);
    EXPECT_EQ(apart.bytes, "");
    EXPECT_EQ(apart.errors, shown + "\n");
    EXPECT_EQ(fileText(folder / "t.txt"), status);

    const TerminalRun together = runOnTerminal(folder, {"custom", gone, "name", "t"});
    EXPECT_EQ(screenRows(together.bytes), (std::vector<std::string>{shown, ""})) << together.bytes;

    // A world that lists no chunk in the rectangle: the folder it looked in.
    const std::string world = smallWorld(folder);
    const TerminalRun empty = runOnTerminal(
        folder, {"custom", world, "name", "t", "rectangle", "900", "990", "900", "990"}, Errors::Apart);
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.errors, "Error: No valid chunks found! (" + world + ")\n");
    EXPECT_EQ(fileText(folder / "t.txt"), "Error: No valid chunks found!");
}

// Values that cannot be taken are named on standard error like unknown words, each once, with the
// value used instead, and the run goes on with those.
TEST(Terminal, ValuesNotTakenAreNamedWithTheValueUsed) {
    const test_support::TempFolder scratch;
    const fs::path& folder = scratch.path();
    const std::string world = smallWorld(folder);

    const TerminalRun run = runOnTerminal(folder,
                                          {"custom", world, "name", "t", "threads", "abc", "granularity",
                                           "99", "daynight", "5", "rectangle", "0", "0"},
                                          Errors::Apart);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "Warning: value 'abc' of 'threads' is not a number; 0 used\n"
                          "Warning: value '99' of 'granularity' is out of range (0 to 8); 8 used\n"
                          "Warning: value '5' of 'daynight' is out of range (0 to 2); drawn as day (0)\n"
                          "Warning: 'rectangle' needs 4 values, 2 given; passed over\n");
    // No time in the name for daynight 5, as before.
    EXPECT_EQ(screenRows(run.bytes).front(), "Map written to " + (folder / "t-normal.png").string());
    // What the threads warning says of its limit is what the pipeline does.
    EXPECT_EQ(ChunkPipeline::workerCount(200), 64);
}

// Without a terminal, standard output is what callers have always read: "Reading values", the
// status texts with their blank, and no line of a terminal's.
TEST(Terminal, WithoutATerminalStandardOutputIsAsEver) {
    testing::RunFolder folder;
    const std::string world = smallWorld(folder.path());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runRenderer({"ravelin_g_renderer", "custom", world, "name", "t"}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    const std::string memoryNote = "Assembling final image, this requires a lot of RAM, especially with big "
                                   "worlds or 3D maps. \nIf there "
                                   "is insufficient memory Ravelin G will be terminated by your operating "
                                   "system upon attempting this. \nIf "
                                   "so, consider rendering on a computer or virtual machine with more RAM "
                                   "and with a 64bit operating system.";
    // The one percentage the region file's 1024 records report.
    EXPECT_EQ(out, "\nReading valuesProgress percentage: 99.902344 \n" + memoryNote + " \n");

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runRenderer({"ravelin_g_renderer", "custom", (folder.path() / "Gone").string(), "name", "t"}),
              1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nReading valuesError: World not found! Please check the given path. \n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The memory note reaches a terminal only for a large image, and then says from which size on.
TEST(Terminal, TheMemoryNoteIsForLargeImagesOnly) {
    EXPECT_EQ(largeImageNote("Note.", kLargeImageBytes - 1), "");
    EXPECT_EQ(largeImageNote("Note.", pixelBytes(16, 16)), "");
    EXPECT_EQ(largeImageNote("Note.", kLargeImageBytes + 1),
              "Note.\n(Said for images of 1024 MiB or more; this one takes 1025 MiB.)");
}

} // namespace
} // namespace ravelin
