// The program's answers to a command line: the exit code of each way a run can end, help and the
// version without a render, and a warning for each word the renderer does not know.

#include "cli/program_entry.h"
#include "cli/usage_text.h"
#include "memory_limit.h"
#include "platform/platform.h"
#include "run_folder.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using test_support::WorldBuilder;
using test_support::WorldFiles;
using testing::MemoryLimit;
using testing::RunFolder;

// What one run of the program gives back: its exit code and everything it wrote to standard output
// and standard error. run() fills it, and each test compares the parts with the exact text or the
// start it expects.
struct Answer {
    int code;
    std::string out;
    std::string err;
};

// Calls the program's entry in this process, with the program name put before the words as on a
// real command line, so a case lists only what a user would type after it.
Answer run(const std::vector<std::string>& words) {
    std::vector<std::string> line{"ravelin_g_renderer"};
    line.insert(line.end(), words.begin(), words.end());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = runRenderer(line);
    // Fetching the text also ends the capture, so failure messages printed after this point reach
    // the terminal again.
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {code, std::move(out), std::move(err)};
}

// Runs every case on one world with a single chunk at (0, 0) and checks the exit code, the start
// of the status file and whether standard error stayed empty.
TEST(ExitCodes, EachWayARunEndsHasItsCode) {
    RunFolder folder;
    const std::string world = (folder.path() / "World").string();
    WorldBuilder builder(world, WorldFiles::RegionFiles);
    builder.chunk(0, 0).fillGround(64, 1);
    builder.write();
    // The unnamed stream closes at the end of this statement, so a regular file is on disk before
    // the case that asks for a folder of that name.
    std::ofstream(folder.path() / "blocked") << "a file where the tile folder would go";

    struct Case {
        std::vector<std::string> words;
        // Codes 0 and 1 must leave standard error empty; 2 and 3 must write to it.
        int code;
        const char* status; // the start of the status file t.txt
        bool refuseMemory = false;
    };
    // The chunk covers blocks 0 to 15 on both axes, so the rectangle from 1000 to 2000 selects
    // nothing and the run ends with code 1 although the world exists.
    const Case cases[] = {
        {{"custom", world, "normal", "name", "t"}, 0, "Map surface: "},
        {{"custom", world, "isometric", "name", "t", "tiles", "web"}, 0, "Map surface: "},
        {{"custom", (folder.path() / "Gone").string(), "name", "t"}, 1, "Error: World not found!"},
        {{"custom", world, "nether", "name", "t"}, 1, "Error: Nether not found!"},
        {{"custom", world, "name", "t", "rectangle", "1000", "2000", "1000", "2000"},
         1,
         "Error: No valid chunks found!"},
        {{"custom", world, "name", "t", "output", (folder.path() / "no" / "map.png").string()},
         2,
         "Error: Could not write "},
        {{"custom", world, "name", "t", "tiles", (folder.path() / "blocked").string()},
         2,
         "Error: Could not make the tile folder "},
        {{"custom", world, "name", "t"}, 3, "Error: Not enough memory for an image of 16 by 16 pixels", true},
        {{"custom", world, "name", "t", "tiles", "web2"},
         3,
         "Error: Not enough memory for the tiles of a map",
         true},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.words.back());
        // Lives for one pass of the loop: its destructor lifts the limit, so a case that needs
        // memory refused cannot affect the next one.
        std::optional<MemoryLimit> limit;
        if (one.refuseMemory) limit.emplace(1024);
        const Answer answer = run(one.words);
        EXPECT_EQ(answer.code, one.code) << answer.err;
        const std::string status = RunFolder::text(folder.path() / "t.txt");
        // rfind from position 0 can match only at the very start, so 0 means that the status
        // begins with the expected text.
        EXPECT_EQ(status.rfind(one.status, 0), 0u) << status;
        // A failure says so on standard error too; a map that was written says nothing there.
        EXPECT_EQ(answer.err.empty(), one.code == 0 || one.code == 1) << answer.err;
        // Every case writes the same t.txt, so it is removed here; a status left by one case could
        // otherwise pass for the next one's.
        fs::remove(folder.path() / "t.txt");
    }
}

TEST(ExitCodes, HelpAndVersionRenderNothingAndWriteNoFile) {
    RunFolder folder;
    // The first element spells out its type because the bare braces after it give the compiler
    // nothing to deduce from. The last row shows that --help wins even behind a full render
    // command.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--help"},
                                                  {"-h"},
                                                  {"help"},
                                                  {"custom", "somewhere", "isometric", "--help"}}) {
        const Answer answer = run(words);
        EXPECT_EQ(answer.code, 0);
        EXPECT_EQ(answer.out, usageText());
        EXPECT_EQ(answer.err, "");
    }
    const Answer version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, rendererVersion() + "\n");
    EXPECT_TRUE(version.out.starts_with("ravelin_g_renderer ")) << version.out;
    // Checked before the last run below, which is a real attempt to render and not a request for
    // help.
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // "help" among other words is a word like any other: here the name of a world.
    EXPECT_EQ(run({"folder", "help", "normal"}).code, 1);
}

TEST(ExitCodes, UnknownWordsAreNamedAndPassedOver) {
    RunFolder folder;
    const std::string world = (folder.path() / "World").string();
    WorldBuilder builder(world, WorldFiles::ChunkFiles);
    builder.chunk(0, 0).fillGround(64, 1);
    builder.write();

    // "isometrik" stands here twice, as a stray word and as the value of "name"; only the first
    // may be warned about.
    const Answer answer =
        run({"custom", world, "isometrik", "name", "isometrik", "nigth", "zzzz", "threads", "2"});
    EXPECT_EQ(answer.code, 0);
    // Comparing the whole text fixes the order and number of the warnings, and that "zzzz", close
    // to no known word, gets no suggestion.
    EXPECT_EQ(answer.err, "Warning: unknown word 'isometrik' passed over (did you mean 'isometric'?)\n"
                          "Warning: unknown word 'nigth' passed over (did you mean 'night'?)\n"
                          "Warning: unknown word 'zzzz' passed over\n");
    // Passed over as before: a normal day map named after the value of "name".
    EXPECT_TRUE(fs::exists(folder.path() / "isometrik-normal-day.png"));
    // The status file takes the bare name, while the picture's name adds style and time of day.
    const std::string status = RunFolder::text(folder.path() / "isometrik.txt");
    EXPECT_EQ(status.rfind("Map surface: ", 0), 0u) << status;

    // The values of keywords, filter lists and the legacy form's positions are not words of their own.
    EXPECT_EQ(run({"custom", world, "onlyblocklist", "2", "1", "3", "notlayer", "5", "granularity", "3",
                   "rectangle", "-5", "5", "-5", "5", "output", "o.png"})
                  .err,
              "");
    EXPECT_EQ(run({"1", "normal", "0", "1", "0", "0", "out.png", world}).err, "");
}

TEST(ManualPage, SaysWhatHelpSaysAndTroffTakesItWithoutComplaint) {
    const std::string help = usageText();
    // This copy is unescaped for the comparisons; groff later gets a fresh, unaltered page.
    std::string page = usageManPage();
    // The page as troff prints it: its escaped minus signs and backslashes as typed.
    for (const auto& [escaped, plain] : {std::pair<std::string, std::string>{"\\-", "-"}, {"\\e", "\\"}})
        for (std::size_t at = page.find(escaped); at != std::string::npos; at = page.find(escaped, at))
            page.replace(at, escaped.size(), plain);
    // Starts with the exit codes and gains the entries of every section, so one loop can check
    // them all.
    std::vector<UsageEntry> entries = usageExitCodes();
    for (const UsageSection& section : usageSections()) {
        EXPECT_NE(help.find(std::string(section.title) + ":\n"), std::string::npos) << section.title;
        EXPECT_NE(page.find(".SS " + std::string(section.title) + "\n"), std::string::npos) << section.title;
        entries.insert(entries.end(), section.entries.begin(), section.entries.end());
    }
    for (const UsageEntry& entry : entries) {
        EXPECT_NE(help.find(entry.words), std::string::npos) << entry.words;
        EXPECT_NE(help.find(entry.meaning), std::string::npos) << entry.meaning;
        // Words and meaning must stand on adjacent lines, so a meaning filed under the wrong entry
        // fails here.
        EXPECT_NE(page.find(".B " + entry.words + "\n" + entry.meaning + "\n"), std::string::npos)
            << entry.words;
    }

    // The text comparisons above have already run, so without groff only the formatting check is
    // skipped.
    if (!fs::exists("/usr/bin/groff")) GTEST_SKIP() << "no groff to read the page";
    RunFolder folder;
    std::ofstream(folder.path() / "page.1") << usageManPage();
    // -ww turns on all warnings and -z drops the formatted page, leaving just the complaints.
    // groff can warn and still exit with 0, so both the status and the file are checked.
    const int status = std::system("groff -man -Tutf8 -ww -z page.1 2> complaints.txt");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RunFolder::text(folder.path() / "complaints.txt"), "");
}

} // namespace
} // namespace ravelin
