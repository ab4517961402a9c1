// The progress window's model: polling the job log and the progress file, the end of the job and
// the two buttons.

#include "jobs/progress_watcher.h"

#include <gtest/gtest.h>

#include <chrono>

#include "jobs_test_support.h"
#include "world_builder.h"

namespace ravelin {
namespace {

using jobs_test::writeWhole;

// Plays the part of a running job numbered 4: no renderer runs, and the tests write its log and
// progress file by hand in a folder of their own. Time passes only when a test calls tick, whose
// text is the clock time shown in the messages.
class ProgressWatcherTest : public ::testing::Test {
  protected:
    // The callback keeps a pointer to the fixture, which is valid as long as the watcher, its own
    // member, exists.
    ProgressWatcherTest() : watcher(folder.path()) {
        watcher.setMainWindowShower([this] { ++mainShown; });
    }
    // The text replaces the whole log, so each call gives all the lines so far and not just the
    // new ones.
    void log(const std::string& text) { writeWhole(folder.path() / "renderJob4.log", text); }
    void progress(const std::string& text) { writeWhole(folder.path() / "renderJob4progress.log", text); }
    // A log that is gone is the sign that the job is over; the job script removes it among its
    // last steps.
    void endJob() { std::filesystem::remove(folder.path() / "renderJob4.log"); }

    // Members are built in the order of their declaration, and the watcher takes its path from the
    // folder, so the folder must stay above it.
    test_support::TempFolder folder;
    ProgressWatcher watcher;
    int mainShown = 0;
};

// A tick before the first watch must not be taken for the end of a job, although there is no log:
// the main window is not called.
TEST_F(ProgressWatcherTest, StartsIdleWithItsDesignTexts) {
    EXPECT_FALSE(watcher.isShown());
    EXPECT_FALSE(watcher.timerEnabled());
    EXPECT_EQ(watcher.renderjob(), "Text1");
    EXPECT_EQ(watcher.totaljob(), "Text1");
    watcher.tick("10:00:00");
    EXPECT_EQ(mainShown, 0);
}

// The first line marks the start and is no task, so three lines mean task 2. The share counts the
// tasks before the current one: (2 - 1) of 4 is 25%.
TEST_F(ProgressWatcherTest, TwoTaskLinesOfFourTasks) {
    log("Starting at 10:00:00 \nRendering a \nRendering b \n");
    progress("37.500000");
    watcher.watch(4, 4);
    watcher.tick("10:00:01");
    EXPECT_EQ(watcher.progresslist(),
              (std::vector<std::string>{"Starting at 10:00:00 ", "Rendering a ", "Rendering b "}));
    EXPECT_EQ(watcher.lbltask(), "Task 2 of 4 ");
    EXPECT_EQ(watcher.lblpercentage(), "25%");
    EXPECT_EQ(watcher.lblpercentagetask(), "(Current task: 37%)");
    EXPECT_TRUE(watcher.timerEnabled());
}

// Of six lines, one is the start and two are failures, which leaves task 3 and a share of (3 - 1)
// / 4 = 50%. Failure lines still appear in the list.
TEST_F(ProgressWatcherTest, FailureLinesAreShownButNotCountedAsTasks) {
    log("Starting at 10:00:00 \nRendering a \nFailed: task 1, Rendering a: no image was made; a.txt: Error\n"
        "Post Processing a \nFailed: task 2, Post Processing a: skipped, as a layer it takes failed\n"
        "Rendering b \n");
    watcher.watch(4, 4);
    watcher.tick("10:00:01");
    EXPECT_EQ(watcher.progresslist().size(), 6U);
    EXPECT_EQ(watcher.lbltask(), "Task 3 of 4 ");
    EXPECT_EQ(watcher.lblpercentage(), "50%");
    // The skipped post-processing run is the failed layer's failure, counted once.
    EXPECT_EQ(watcher.failedTasks(), 1);
}

TEST_F(ProgressWatcherTest, JobWithAFailureEndsOpenWithItsKeptLogWhateverDoNotCloseSays) {
    log("Starting at 10:00:00 \nRendering a \n");
    watcher.watch(4, 2);
    watcher.tick("10:00:01");
    // The window is hidden and "do not close" is not set, so without a failure the end would go
    // straight to the main window. The failure brings this window back instead.
    watcher.hideUntilFinished();
    // The failure and the last task came between two ticks; the job kept a copy of its log. A log
    // kept by an earlier job of the same number is not this job's.
    writeWhole(folder.path() / "renderJob4failed-20240102-095000.log", "Failed: task 9, earlier\n");
    // These lines include some that no tick has seen. They can reach the list only if the watcher
    // reads the kept copy, as the log itself is gone by the next tick.
    writeWhole(folder.path() / "renderJob4failed-20240102-100000.log",
               "Starting at 10:00:00 \nRendering a \nFailed: task 1, Rendering a: no image was made; a.txt: "
               "Error: World not found!\nPost Processing a \nFailed: task 2, Post Processing a: skipped\n");
    endJob();
    watcher.setMaps({"a.png"});
    // The exact name tells this job's copy from the one stamped 095000, whose task 9 must not show
    // up in the list.
    watcher.setKeptLog("renderJob4failed-20240102-100000.log");
    watcher.tick("10:00:05");
    EXPECT_TRUE(watcher.isShown());
    EXPECT_FALSE(watcher.timerEnabled());
    EXPECT_EQ(mainShown, 0);
    EXPECT_EQ(watcher.lbltask(), "Task 2 of 2 finished with 2 failed task(s) at 10:00:05");
    EXPECT_EQ(watcher.lblpercentage(), "100%");
    // One reason line, the five lines of the kept log and the line that names the file. The lines
    // of the log are therefore moved down by one, and its last failure stands at index 5.
    ASSERT_EQ(watcher.progresslist().size(), 7U);
    // The first failed task's own message comes first.
    EXPECT_EQ(watcher.progresslist()[0], "Reason: World not found! (task 1, Rendering a)");
    // The reason is cut from the failure line: what stands before "World not found!" goes, and the
    // task is added in brackets.
    EXPECT_TRUE(ProgressWatcher::isReasonLine(watcher.progresslist()[0]));
    EXPECT_EQ(watcher.progresslist()[5], "Failed: task 2, Post Processing a: skipped");
    // The last line names the kept log, which later jobs leave alone.
    const std::string folderText = std::filesystem::absolute(folder.path()).lexically_normal().string();
    EXPECT_EQ(watcher.progresslist().back(),
              "Log kept in " + folderText + "/renderJob4failed-20240102-100000.log");
    EXPECT_TRUE(ProgressWatcher::isKeptLogLine(watcher.progresslist().back()));
    // The file name holds the word "failed", yet the line must not be taken for a failure.
    EXPECT_FALSE(ProgressWatcher::isFailureLine(watcher.progresslist().back()));
    // Both failures count here, where the second line ends at "skipped". The longer "skipped, as a
    // layer it takes failed" of the test above is the one left out of the count.
    EXPECT_EQ(watcher.failedTasks(), 2);
}

// Relative names are resolved against the watcher's folder and "sub/.." is folded away, while an
// absolute path is kept. None of these files is made, so this line repeats what the job was given
// and does not look at the disk.
TEST_F(ProgressWatcherTest, JobThatWentWellEndsWithTheFullPathOfEachMap) {
    log("Starting at 10:00:00 \n");
    watcher.watch(4, 2);
    watcher.setDontClose(true);
    // A fixed output file is written by every task of the job: named once.
    watcher.setMaps({"a.png", "/srv/maps/b.png", "sub/../c.png", "/srv/maps/b.png"});
    endJob();
    watcher.tick("10:00:05");
    EXPECT_EQ(watcher.lbltask(), "Task 2 of 2 completed at 10:00:05");
    const std::string folderText = std::filesystem::absolute(folder.path()).lexically_normal().string();
    EXPECT_EQ(watcher.progresslist().back(),
              "Maps: " + folderText + "/a.png, /srv/maps/b.png, " + folderText + "/c.png");
    // The next job starts without them.
    watcher.watch(5, 1);
    EXPECT_TRUE(watcher.progresslist().empty());
}

// "Open map" opens only a map the job wrote: an older file of the same name, left by an earlier
// job, is no map of this one.
TEST_F(ProgressWatcherTest, FinalMapIsTheLastMapThisJobWrote) {
    // Written is made after the log, Older an hour before it, Missing not at all, and Folder is a
    // directory with the map's name.
    enum class File { Written, Older, Missing, Folder };
    struct Case {
        const char* name;
        std::vector<File> maps;
        // The index of the map expected, or -1 for none.
        int finalMap;
    };
    const Case cases[] = {
        {"written by the job", {File::Written}, 0},
        {"an older file of that name", {File::Older}, -1},
        {"gone", {File::Missing}, -1},
        {"a folder of that name", {File::Folder}, -1},
        {"the last task failed, an earlier one wrote its map",
         {File::Written, File::Older, File::Missing},
         0},
        {"several written", {File::Written, File::Written}, 1},
    };
    const std::filesystem::path full = std::filesystem::absolute(folder.path()).lexically_normal();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder and the watcher serve all cases, so a map left by the case before would spoil
        // the next one.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove_all(entry.path());
        log("Starting at 10:00:00 \n");
        // The log's write time stands for the start of the job. An hour's distance keeps an older
        // file older however coarse the file times are.
        const auto start = std::filesystem::last_write_time(folder.path() / "renderJob4.log");
        std::vector<std::string> maps;
        for (std::size_t i = 0; i < c.maps.size(); ++i) {
            const std::string name = "map" + std::to_string(i) + ".png";
            maps.push_back(name);
            if (c.maps[i] == File::Older) {
                writeWhole(folder.path() / name, "an earlier job's");
                std::filesystem::last_write_time(folder.path() / name, start - std::chrono::hours(1));
            }
            if (c.maps[i] == File::Folder) std::filesystem::create_directory(folder.path() / name);
        }
        // The watch comes before setMaps because a new watch forgets the maps of the previous job.
        // The written maps follow only after both, as a job would make them, so their times are
        // not before the log's.
        watcher.watch(4, 1);
        watcher.setMaps(maps);
        for (std::size_t i = 0; i < c.maps.size(); ++i)
            if (c.maps[i] == File::Written) writeWhole(folder.path() / maps[i], "this job's");
        // In the written cases the file is already there, but it may still be in the making until
        // the log goes.
        EXPECT_TRUE(watcher.finalMap().empty()) << "nothing while the job runs";
        endJob();
        watcher.tick("10:00:05");
        if (c.finalMap < 0) {
            EXPECT_TRUE(watcher.finalMap().empty()) << watcher.finalMap();
        } else {
            // The search prefers the last map and falls back to earlier ones: with maps written,
            // older and missing, the last two are passed over and index 0 is left.
            EXPECT_EQ(watcher.finalMap(), full / maps[static_cast<std::size_t>(c.finalMap)]);
        }
        // The folder is offered all the same.
        EXPECT_EQ(watcher.mapFolder(), full);
    }
}

// One line means task 0, and the share still counts the tasks before it: (0 - 1) x 100 / 3 is -33.
TEST_F(ProgressWatcherTest, OnlyTheFirstLineGivesANegativeShare) {
    log("Starting at 10:00:00 \r\n");
    watcher.watch(4, 3);
    watcher.tick("10:00:01");
    EXPECT_EQ(watcher.lbltask(), "Task 0 of 3 ");
    // 100 / 3 x -1, rounded.
    EXPECT_EQ(watcher.lblpercentage(), "-33%");
    EXPECT_EQ(watcher.lblpercentagetask(), "");
}

// The progress file still says 99 after the end, so the text must be cleared because the job is
// over and not because the file is gone.
TEST_F(ProgressWatcherTest, TheEndShowsNoCurrentTaskBesideTheWhole) {
    log("Starting at 10:00:00 \nRendering a \n");
    progress("99.000000");
    watcher.watch(4, 1);
    watcher.tick("10:00:01");
    EXPECT_EQ(watcher.lblpercentagetask(), "(Current task: 99%)");
    // The job ended before the renderer's last write of its progress file was taken back.
    endJob();
    watcher.tick("10:00:02");
    EXPECT_EQ(watcher.lblpercentage(), "100%");
    EXPECT_EQ(watcher.lblpercentagetask(), "");
}

// With 8 tasks a finished one is worth 12.5. One finished task goes down to 12 and three, 37.5, go
// up to 38; plain rounding up of halves would show 13 for the first.
TEST_F(ProgressWatcherTest, SharesRoundHalvesToEven) {
    log("s\nt1\nt2\n");
    watcher.watch(4, 8);
    watcher.tick("x");
    EXPECT_EQ(watcher.lblpercentage(), "12%"); // 12.5
    log("s\nt1\nt2\nt3\nt4\n");
    watcher.tick("x");
    EXPECT_EQ(watcher.lblpercentage(), "38%"); // 37.5
}

// Cutting keeps 99.999 at 99, so a task is not shown as complete too early. Spaces and line ends
// around the number are ignored.
TEST_F(ProgressWatcherTest, ProgressFileIsCutNotRoundedAndBlankWhenEmptyOrMissing) {
    log("s\nt\n");
    watcher.watch(4, 2);
    const std::pair<std::string, std::string> cases[] = {
        {"99.999000", "(Current task: 99%)"},
        {"  5.5  \n", "(Current task: 5%)"},
        {"12", "(Current task: 12%)"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        progress(text);
        watcher.tick("x");
        EXPECT_EQ(watcher.lblpercentagetask(), shown) << text;
    }
    // A missing file reads like an empty one, as before a renderer has written its first share.
    std::filesystem::remove(folder.path() / "renderJob4progress.log");
    watcher.tick("x");
    EXPECT_EQ(watcher.lblpercentagetask(), "");
}

// The list must not treat an entry as final once it is shown: "Rend" is replaced by the full line
// in its place, not followed by it.
TEST_F(ProgressWatcherTest, EmptyLinesTakeNoEntryAndShownLinesStay) {
    log("s\n\nt1\n");
    watcher.watch(4, 4);
    watcher.tick("x");
    EXPECT_EQ(watcher.progresslist(), (std::vector<std::string>{"s", "t1"}));
    // A line still being written is shown as it is and completed a tick later.
    log("s\nt1\nRend");
    watcher.tick("x");
    EXPECT_EQ(watcher.progresslist(), (std::vector<std::string>{"s", "t1", "Rend"}));
    log("s\nt1\nRendering c \n");
    watcher.tick("x");
    EXPECT_EQ(watcher.progresslist(), (std::vector<std::string>{"s", "t1", "Rendering c "}));
}

// A hidden window does not stop the polling, so the end is still noticed. The main window is asked
// for at that moment, not when the progress window is hidden.
TEST_F(ProgressWatcherTest, EndOfJobReturnsToTheMainWindow) {
    log("s\nt\n");
    watcher.watch(4, 2);
    watcher.tick("10:00:01");
    watcher.hideUntilFinished();
    EXPECT_FALSE(watcher.isShown());
    EXPECT_EQ(mainShown, 0);
    endJob();
    watcher.tick("10:20:30");
    EXPECT_FALSE(watcher.timerEnabled());
    EXPECT_FALSE(watcher.isShown());
    EXPECT_EQ(mainShown, 1);
    EXPECT_EQ(watcher.lbltask(), "Task 2 of 2 completed at 10:20:30");
    EXPECT_EQ(watcher.lblpercentage(), "100%");
    // The timer is off: later ticks change nothing.
    watcher.tick("11:00:00");
    EXPECT_EQ(watcher.lbltask(), "Task 2 of 2 completed at 10:20:30");
}

// Here the finished window comes back and the main window waits. As the timer is off by then, no
// later tick could show it, so hiding the window has to do it at once.
TEST_F(ProgressWatcherTest, DoNotCloseKeepsOrBringsBackTheWindow) {
    log("s\n");
    watcher.watch(4, 2);
    watcher.setDontClose(true);
    watcher.hideUntilFinished();
    endJob();
    watcher.tick("10:20:30");
    EXPECT_TRUE(watcher.isShown());
    EXPECT_EQ(mainShown, 0);
    EXPECT_EQ(watcher.lblpercentage(), "100%");
    // Hiding the finished window shows the main window at once.
    watcher.hideUntilFinished();
    EXPECT_FALSE(watcher.isShown());
    EXPECT_EQ(mainShown, 1);
}

// The log still exists, so the count alone ends the job at the first tick. No share can be worked
// out of 0 tasks.
TEST_F(ProgressWatcherTest, TaskCountOfZeroEndsTheJob) {
    log("s\n");
    watcher.watch(4, 0);
    watcher.tick("09:00:00");
    EXPECT_FALSE(watcher.timerEnabled());
    EXPECT_EQ(watcher.lbltask(), "Task 0 of 0 completed at 09:00:00");
    EXPECT_EQ(mainShown, 1);
}

TEST_F(ProgressWatcherTest, ReturnToMainScreenStopsWatchingAndResetClearsTheWindowButKeepsDoNotClose) {
    log("s\nt\n");
    watcher.watch(4, 2);
    watcher.tick("x");
    // Unlike hiding, this gives up the job: the timer stops although the log is still there.
    watcher.returnToMainScreen();
    EXPECT_FALSE(watcher.timerEnabled());
    EXPECT_FALSE(watcher.isShown());
    EXPECT_EQ(mainShown, 1);

    watcher.setDontClose(true);
    watcher.watch(5, 1);
    // Job 5 has no log yet, so the empty list and texts come from watch itself and not from a
    // poll.
    EXPECT_TRUE(watcher.progresslist().empty());
    EXPECT_EQ(watcher.lbltask(), "");
    EXPECT_EQ(watcher.lblpercentage(), "");
    // The user's choice holds for the next job too.
    EXPECT_TRUE(watcher.dontClose());
    EXPECT_EQ(watcher.renderjob(), "5");
    EXPECT_TRUE(watcher.isShown());
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

TEST_F(ProgressWatcherTest, FinalMapAndItsFolderAreKnownOnceTheJobIsOver) {
    log("Starting at 10:00:00 \n");
    watcher.watch(4, 2);
    // There is no "maps" folder, so "maps/../b.png" is found only when the path is folded as text
    // before the disk is asked.
    watcher.setMaps({"a.png", "maps/../b.png"});
    writeWhole(folder.path() / "b.png", "the job's map");
    watcher.tick("10:00:01");
    EXPECT_FALSE(watcher.finished());
    EXPECT_TRUE(watcher.finalMap().empty());
    EXPECT_TRUE(watcher.mapFolder().empty());
    endJob();
    watcher.tick("10:00:02");
    EXPECT_TRUE(watcher.finished());
    const std::filesystem::path folderPath = std::filesystem::absolute(folder.path()).lexically_normal();
    EXPECT_EQ(watcher.finalMap(), folderPath / "b.png");
    EXPECT_EQ(watcher.mapFolder(), folderPath);

    // A job that names no map offers the working folder; the next job starts without either.
    watcher.watch(5, 1);
    EXPECT_FALSE(watcher.finished());
    // Job 4's log is already gone and removing it again does nothing. Job 5 never had a log, so
    // its first tick ends it.
    endJob();
    watcher.tick("10:00:03");
    EXPECT_TRUE(watcher.finalMap().empty());
    // With no map named, the folder comes back with a separator at its end, and path comparison
    // tells that from the bare folder. Appending "" adds the same separator to the expected side.
    EXPECT_EQ(watcher.mapFolder().lexically_normal(), (folderPath / "").lexically_normal());
    watcher.watch(6, 1);
    EXPECT_TRUE(watcher.mapFolder().empty());
}

// Of five names, the older and the missing one drop out and the two spellings of the web page
// become one. The rest keep the order of setMaps.
TEST_F(ProgressWatcherTest, MadeMapsNameEachMapThisJobWroteOnce) {
    log("Starting at 10:00:00 \n");
    watcher.watch(4, 3);
    writeWhole(folder.path() / "old.png", "an earlier job's");
    std::filesystem::last_write_time(folder.path() / "old.png",
                                     std::filesystem::last_write_time(folder.path() / "renderJob4.log") -
                                         std::chrono::hours(1));
    watcher.setMaps({"a.png", "old.png", "missing.png", "web/index.html", "web/../web/index.html"});
    writeWhole(folder.path() / "a.png", "made");
    std::filesystem::create_directories(folder.path() / "web");
    writeWhole(folder.path() / "web" / "index.html", "page");
    // Two of the maps are on disk by now, but none is reported while the log exists.
    EXPECT_TRUE(watcher.madeMaps().empty());
    endJob();
    watcher.tick("10:00:02");
    const std::filesystem::path full = std::filesystem::absolute(folder.path()).lexically_normal();
    EXPECT_EQ(watcher.madeMaps(),
              (std::vector<std::filesystem::path>{full / "a.png", full / "web" / "index.html"}));
}

} // namespace
} // namespace ravelin
