/*
 * Checks progress reporting on two paths: the files written at every 512th record, and a line of
 * text redrawn on standard error. The first tests call reportProgress with chosen record numbers
 * inside a temporary working folder and read the files back. The ProgressLine tests that draw pass
 * in their own clock values and collect the output in memory, so they need no waiting. The last
 * two join both paths: they point standard error at a pseudo-terminal or a pipe and run 1,024
 * records between beginProgressLine and endProgressLine.
 */
#include "report/progress_report.h"

#include "platform/platform.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace ravelin {
namespace {

using testing::fileExists;
using testing::fileText;
using testing::TemporaryWorkingFolder;

RenderOptions withProgressFile(const std::string& name) {
    RenderOptions options;
    options.progressFile = name;
    return options;
}

TEST(ProgressReport, ReportsAtThe512thRecord) {
    TemporaryWorkingFolder folder;
    const RenderOptions options = withProgressFile("job0progress.log");
    // Created empty first, because fileText gives "<missing>" for an absent file and the loop
    // compares with "".
    testing::writeFile("job0progress.log", "");
    for (std::int64_t k = 0; k < 1000; ++k) {
        reportProgress(options, "world-1", k, 1000, true);
        if (k < 511) {
            EXPECT_EQ(fileText("job0progress.log"), "") << k;
        }
    }
    // The percentage comes from the zero-based index, not the count of records passed: 511 * 100 /
    // 1000 = 51.1, with six decimals.
    EXPECT_EQ(fileText("job0progress.log"), "51.100000");
    EXPECT_EQ(fileText("world-1.txt"), "Progress percentage: 51.100000");
    EXPECT_FALSE(fileExists("job0progress.log.txt"));

    clearProgressFile(options);
    // Clearing empties the file but keeps it; a deleted one would read as "<missing>".
    EXPECT_EQ(fileText("job0progress.log"), "");
}

TEST(ProgressReport, ReportsOnlyForDrawnRecordsAtMultiplesOf512) {
    TemporaryWorkingFolder folder;
    const RenderOptions options = withProgressFile("p");
    // Record 511 is due, since 511 + 1 = 512, but was not drawn. The next two are drawn, but 513
    // and 1023 are not multiples of 512.
    reportProgress(options, "w", 511, 2048, false);
    reportProgress(options, "w", 512, 2048, true);
    reportProgress(options, "w", 1022, 2048, true);
    EXPECT_FALSE(fileExists("p"));
    EXPECT_FALSE(fileExists("w.txt"));

    reportProgress(options, "w", 1023, 2048, true);
    EXPECT_EQ(fileText("p"), "49.951172");
    reportProgress(options, "w", 2047, 2048, true);
    // Each report replaces the one before, so the file holds a single number: 2047 * 100 / 2048 =
    // 99.951171875, rounded.
    EXPECT_EQ(fileText("p"), "99.951172");
    EXPECT_EQ(fileText("w.txt"), "Progress percentage: 99.951172");
}

TEST(ProgressReport, FewerThan512RecordsNeverReport) {
    TemporaryWorkingFolder folder;
    const RenderOptions options = withProgressFile("p.log");
    testing::writeFile("p.log", "");
    // The last index is 510, one short of the first that reports.
    for (std::int64_t k = 0; k < 511; ++k)
        reportProgress(options, "w", k, 511, true);
    EXPECT_EQ(fileText("p.log"), "");
    EXPECT_FALSE(fileExists("w.txt"));
}

TEST(ProgressReport, WithoutProgressFileOnlyTheStatusFileIsWritten) {
    TemporaryWorkingFolder folder;
    const RenderOptions options;
    reportProgress(options, "w", 511, 1024, true);
    clearProgressFile(options);
    EXPECT_EQ(fileText("w.txt"), "Progress percentage: 49.902344");
    // One entry in the folder, w.txt, shows that neither call created a progress file under some
    // other name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(ProgressReport, NoRecordsNoReport) {
    TemporaryWorkingFolder folder;
    // Index 511 would be due, so only the total of zero, which cannot be divided by, holds the
    // report back.
    reportProgress(withProgressFile("p"), "w", 511, 0, true);
    EXPECT_FALSE(fileExists("p"));
    EXPECT_FALSE(fileExists("w.txt"));
}

} // namespace
} // namespace ravelin

// The progress line: its text, its pace, and that only a terminal gets it.
namespace ravelin {
namespace {

using namespace std::chrono_literals;
using testing::fileText;
using testing::TemporaryWorkingFolder;

TEST(ProgressLine, TextNamesShareSpeedAndTimeLeft) {
    struct Case {
        double percentage, chunksPerSecond, secondsLeft;
        const char* text;
    };
    // The percentage is cut down (37.9 gives 37) and held to at most 100, while speed and time are
    // rounded: 1249.6 gives 1250 and 59.6 s gives 1:00. A negative time means unknown and a
    // negative speed shows as 0. Hours appear only when needed: 3725 s is 1:02:05.
    const Case cases[] = {
        {37.9, 1249.6, 65, "37% 1250 chunks/s 1:05 left"}, {0, 0, -1, "0% 0 chunks/s --:-- left"},
        {99.99, 10, 0.4, "99% 10 chunks/s 0:00 left"},     {5, 3.2, 3725, "5% 3 chunks/s 1:02:05 left"},
        {120, -1, 59.6, "100% 0 chunks/s 1:00 left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressLineText(c.percentage, c.chunksPerSecond, c.secondsLeft), c.text) << c.text;
}

TEST(ProgressLine, RedrawsAtMostTenTimesASecondAndCountsDrawnChunks) {
    std::vector<std::string> writes;
    ProgressLine line([&](std::string_view text) { writes.emplace_back(text); });
    // An invented time, advanced by hand, keeps the number of redraws independent of the machine's
    // speed.
    const auto start = ProgressLine::Clock::time_point{} + 1h;
    // 2,000 records over two seconds, one in four a chunk.
    for (int k = 0; k < 2000; ++k)
        line.record(k, 2000, k % 4 == 0, start + k * 1ms);
    // Once every 100 ms from the first record on: at 0.1 s, 0.2 s, ... 1.9 s.
    EXPECT_EQ(writes.size(), 19u);
    // At 1.8 s: 1,801 records passed (90%), 451 chunks in 1.8 s, 0.2 s to go.
    EXPECT_EQ(writes[17], "\r90% 251 chunks/s 0:00 left");
    EXPECT_TRUE(line.shown());
}

TEST(ProgressLine, ClearBlanksTheTextAndRedrawPutsItBack) {
    std::string terminal;
    ProgressLine line([&](std::string_view text) { terminal += text; });
    const auto start = ProgressLine::Clock::time_point{} + 1h;
    // The first record only starts the clock; with no time passed there is no speed to show yet.
    line.record(0, 10, true, start);
    EXPECT_FALSE(line.shown());
    line.record(4, 10, true, start + 1s);
    // Five of ten records and two chunks after one second: 50%, 2 chunks/s, and as long again to
    // go.
    const std::string text = "50% 2 chunks/s 0:01 left";
    EXPECT_EQ(terminal, "\r" + text);
    line.clear();
    // Clearing overwrites the text with as many blanks and returns the cursor, so other output can
    // start at the left edge.
    EXPECT_EQ(terminal, "\r" + text + "\r" + std::string(text.size(), ' ') + "\r");
    EXPECT_FALSE(line.shown());
    line.redraw();
    EXPECT_TRUE(terminal.ends_with("\r" + text));
}

TEST(ProgressLine, AShorterTextIsPaddedOverTheLongerOne) {
    std::string terminal;
    ProgressLine line([&](std::string_view text) { terminal += text; });
    const auto start = ProgressLine::Clock::time_point{} + 1h;
    line.record(0, 4000, true, start);
    // Index 0 again: one record of 4,000 took a second, so 3,999 s remain, which is 1:06:39. The
    // chunk count still rises to two.
    line.record(0, 4000, true, start + 1s);
    EXPECT_EQ(terminal, "\r0% 2 chunks/s 1:06:39 left");
    line.record(3999, 4000, true, start + 2s);
    // The new text has 25 characters and the old one 26, so one blank is added to cover the last
    // letter. Three chunks in two seconds, 1.5, round to 2.
    EXPECT_EQ(terminal, "\r0% 2 chunks/s 1:06:39 left\r100% 2 chunks/s 0:00 left ");
}

// A pseudo-terminal pair: what a program writes to `follower` can be read from `leader`.
struct PseudoTerminal {
    int leader = -1;
    int follower = -1;
    PseudoTerminal() {
        // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test
        // process.
        leader = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The follower can be opened only after it is granted and unlocked. On failure it stays
        // -1, which the tests assert against.
        if (leader < 0 || ::grantpt(leader) != 0 || ::unlockpt(leader) != 0) return;
        follower = ::open(::ptsname(leader), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (follower >= 0) ::close(follower);
        if (leader >= 0) ::close(leader);
    }
    // Collects output until 100 ms pass with nothing to read. The follower may still be open, so
    // waiting for an end of file could block forever.
    std::string readAvailable() const {
        std::string text;
        char buffer[4096];
        pollfd ready{leader, POLLIN, 0};
        while (::poll(&ready, 1, 100) > 0) {
            const ssize_t count = ::read(leader, buffer, sizeof buffer);
            if (count <= 0) break;
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return text;
    }
};

TEST(ProgressLine, TerminalCheckTellsATerminalFromAPipeAndAFile) {
    PseudoTerminal terminal;
    ASSERT_GE(terminal.follower, 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const int null = ::open("/dev/null", O_WRONLY);
    EXPECT_TRUE(platform::isTerminal(terminal.follower));
    EXPECT_FALSE(platform::isTerminal(pipeEnds[1]));
    // The null device is a character device like a terminal, so the check has to tell these two
    // apart.
    EXPECT_FALSE(platform::isTerminal(null));
    EXPECT_FALSE(platform::isTerminal(-1));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ::close(null);
}

// Standard error is pointed at `target` while a run of 1,024 records reports, slowly enough for
// the line to be drawn; the files come out as they always do.
void reportWithStandardErrorOn(int target) {
    // Keeps the real standard error so that it can be put back after the run.
    const int saved = ::dup(2);
    ::dup2(target, 2);
    RenderOptions options;
    options.progressFile = "p.log";
    beginProgressLine();
    for (std::int64_t k = 0; k < 1024; ++k) {
        reportProgress(options, "w", k, 1024, true);
        // Sleeps after records 0, 256, 512 and 768, each time longer than the 100 ms between
        // redraws, so the record that follows is due to be drawn.
        if (k % 256 == 0) std::this_thread::sleep_for(120ms);
    }
    // Must run while standard error still points at `target`, or the closing blanks would go
    // elsewhere.
    endProgressLine();
    ::dup2(saved, 2);
    ::close(saved);
    EXPECT_EQ(fileText("p.log"), "99.902344");
    EXPECT_EQ(fileText("w.txt"), "Progress percentage: 99.902344");
}

TEST(ProgressLine, ShowsOnATerminalAndIsClearedAtTheEnd) {
    TemporaryWorkingFolder folder;
    PseudoTerminal terminal;
    ASSERT_GE(terminal.follower, 0);
    ::testing::internal::CaptureStdout();
    reportWithStandardErrorOn(terminal.follower);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string shown = terminal.readAvailable();
    EXPECT_NE(shown.find(" chunks/s "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" left"), std::string::npos) << shown;
    // The last act is a row of blanks and the cursor back at its start.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), '\r');
    EXPECT_EQ(shown[shown.size() - 2], ' ');
    // Standard output holds the files' echoes alone.
    EXPECT_EQ(out,
              "Progress percentage: 49.902344 \n49.902344 \nProgress percentage: 99.902344 \n99.902344 \n");
}

TEST(ProgressLine, NothingOnAPipe) {
    TemporaryWorkingFolder folder;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::testing::internal::CaptureStdout();
    reportWithStandardErrorOn(pipeEnds[1]);
    ::testing::internal::GetCapturedStdout();
    ::close(pipeEnds[1]);
    char buffer[256];
    // A read of 0 means end of file: nothing was written and no write end is open. With one left
    // open, this read would block.
    EXPECT_EQ(::read(pipeEnds[0], buffer, sizeof buffer), 0);
    ::close(pipeEnds[0]);
}

} // namespace
} // namespace ravelin
