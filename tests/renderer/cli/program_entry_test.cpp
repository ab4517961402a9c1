/*
 * Runs the program through runRenderer and checks its exit code, console text and files. Most runs
 * name a world that does not exist, so they go through parsing, logging and discovery and then end
 * with 1 before anything is drawn. A temporary working folder catches the files that a run leaves
 * behind.
 */
#include "cli/program_entry.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ravelin {
namespace {

using testing::fileExists;
using testing::fileText;
using testing::TemporaryWorkingFolder;

// A command line for a world that does not exist, so the run ends right after discovery (exit code 1).
std::vector<std::string> missingWorldRun(const TemporaryWorkingFolder& folder,
                                         std::vector<std::string> extra) {
    std::vector<std::string> words{"ravelin_g_renderer", "custom",
                                   (folder.path() / "no-such-world").string()};
    // The extra words follow the path, where the scan for keywords finds them.
    words.insert(words.end(), extra.begin(), extra.end());
    return words;
}

TEST(ProgramEntry, WithoutArgumentsExplainsThatTheWindowIsMissing) {
    TemporaryWorkingFolder folder;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // No window function is passed, yet the run counts as a success: the explanation goes to
    // stderr and stdout holds just the opening line.
    EXPECT_EQ(runRenderer({"ravelin_g_renderer"}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "\nReading values");
    EXPECT_NE(err.find("not available"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ProgramEntry, VerbosityStartsTheLogAfreshOnEveryRun) {
    TemporaryWorkingFolder folder;
    const std::string expectedStart =
        "Ravelin G Renderer started with verbosity command\nCommand line interpreted\n";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runRenderer(missingWorldRun(folder, {"verbosity", "1"})), 1); // nothing to draw
    const std::string out = ::testing::internal::GetCapturedStdout();
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(out.rfind("\nReading values", 0), 0u);
    const std::string first = fileText("problemTracker.txt");
    EXPECT_EQ(first.rfind(expectedStart, 0), 0u) << first;

    // Closed so that the second run does not begin with the first run's log still open. The equal
    // text below then shows that the file was replaced, not extended.
    closeDiagnosticsLog();
    EXPECT_EQ(runRenderer(missingWorldRun(folder, {"verbosity", "1"})), 1); // nothing to draw
    EXPECT_EQ(fileText("problemTracker.txt"), first);
    EXPECT_EQ(fileText("custom.txt"), "Error: World not found! Please check the given path.");
}

TEST(ProgramEntry, WithoutVerbosityTheLogIsNotTouched) {
    TemporaryWorkingFolder folder;
    EXPECT_EQ(runRenderer(missingWorldRun(folder, {})), 1); // nothing to draw
    EXPECT_FALSE(fileExists("problemTracker.txt"));
    // Now the file exists, and level 0 must neither empty it nor add to it.
    testing::writeFile("problemTracker.txt", "kept\n");
    EXPECT_EQ(runRenderer(missingWorldRun(folder, {"verbosity", "0"})), 1); // nothing to draw
    EXPECT_EQ(fileText("problemTracker.txt"), "kept\n");
}

TEST(ProgramEntry, ProgressFileIsCreatedEmpty) {
    TemporaryWorkingFolder folder;
    EXPECT_EQ(runRenderer(missingWorldRun(folder, {"progress", "renderJob0progress.log"})), 1); // nothing to draw
    EXPECT_EQ(fileText("renderJob0progress.log"), "");
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

TEST(ProgramEntry, WithoutArgumentsTheWindowRunsAndGivesTheExitCode) {
    testing::TemporaryWorkingFolder folder;
    int windows = 0;
    // Counts its calls through the captured reference, so `windows` shows whether runRenderer
    // opened it.
    const WindowRunner window = [&] {
        ++windows;
        return 0;
    };
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runRenderer({"ravelin_g_renderer"}, window), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nReading values");
    EXPECT_EQ(windows, 1);
    // A command line never opens it.
    EXPECT_EQ(runRenderer({"ravelin_g_renderer", "custom", (folder.path() / "none").string()}, window), 1);
    EXPECT_EQ(windows, 1);
}

} // namespace
} // namespace ravelin
