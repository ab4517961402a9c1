// The "Render" button: job numbers, the order of the steps, the question of a large job, the
// progress window, the start of the script and what each failure leaves behind.

#include "jobs/render_job_runner.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "jobs/job_files.h"
#include "jobs/job_script.h"
#include "jobs_test_support.h"
#include "small_tmpfs.h"
#include "world_builder.h"

namespace ravelin {
namespace {

using jobs_test::readWhole;
using jobs_test::writeWhole;

// One entry of the stack in its text form. The world it names has to be among those given to
// fillModel.
constexpr const char* kLayer = "folder \"World1\" name \"Map\" normal north automirror ";

// Logs 0, 1 and 3 leave 2 as the lowest gap, although a script and a progress file of number 2
// exist. With 0 to 99 all taken the answer is 100.
TEST(LoadRenderJob, LowestNumberWithoutALog) {
    test_support::TempFolder folder;
    EXPECT_EQ(loadrenderjob(folder.path()), 0);
    writeWhole(folder.path() / "renderJob0.log", "");
    writeWhole(folder.path() / "renderJob1.log", "");
    writeWhole(folder.path() / "renderJob3.log", "");
    // Only logs count: scripts and progress files do not keep a number.
    writeWhole(folder.path() / "renderJob2.sh", "");
    writeWhole(folder.path() / "renderJob2progress.log", "");
    EXPECT_EQ(loadrenderjob(folder.path()), 2);
    for (int i = 0; i < 100; ++i)
        writeWhole(folder.path() / jobLogName(i), "");
    EXPECT_EQ(loadrenderjob(folder.path()), 100);
}

// Choosing a number and taking it are two steps: the claim is made by creating the log, and
// "claimed" tells whether that worked.
TEST(ClaimRenderJob, TakesTheNumberTheFirstFreeRuleGives) {
    test_support::TempFolder folder;
    // Names are compared without regard to case; a folder is no log.
    writeWhole(folder.path() / "RenderJob0.LOG", "");
    std::filesystem::create_directory(folder.path() / "renderJob1.log");
    JobClaim claim = claimRenderJob(folder.path());
    EXPECT_EQ(claim.number, 1);
    // Number 1 is chosen because a folder does not count as a log, but the folder holds the name,
    // so the log can't be created.
    EXPECT_FALSE(claim.claimed);

    std::filesystem::remove(folder.path() / "renderJob1.log");
    claim = claimRenderJob(folder.path());
    EXPECT_EQ(claim.number, 1);
    EXPECT_TRUE(claim.claimed);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "renderJob1.log"));

    // With all hundred taken, the last number is shared: only its first job creates its log.
    for (int i = 0; i < 100; ++i)
        writeWhole(folder.path() / jobLogName(i), "");
    // Logs 0 to 99 exist, so this claim creates number 100. The next one gets 100 as well, finds
    // the log there and comes back unclaimed.
    claim = claimRenderJob(folder.path());
    EXPECT_EQ(claim.number, 100);
    EXPECT_TRUE(claim.claimed);
    claim = claimRenderJob(folder.path());
    EXPECT_EQ(claim.number, 100);
    EXPECT_FALSE(claim.claimed);
}

// Interfaces that press Render at the same moment never share a number, and together take the
// numbers the first-free rule gives one after the other.
class ParallelClaims : public ::testing::Test {
  protected:
    // A log that is already there leaves a gap which all the claims together have to step over.
    void SetUp() override { writeWhole(folder.path() / "renderJob3.log", ""); }

    // Claims that failed show as -1.
    void expectDistinctFirstFree(std::vector<int> numbers) const {
        // Which claim gets which number is left to chance, so only the sorted set is compared. A
        // failed claim sorts first as -1 and can't match.
        std::sort(numbers.begin(), numbers.end());
        std::vector<int> expected;
        // For 32 claims this gives 0 to 32 without 3.
        for (int n = 0; static_cast<int>(expected.size()) < static_cast<int>(numbers.size()); ++n)
            if (n != 3) expected.push_back(n);
        EXPECT_EQ(numbers, expected);
        // A claimed log stays empty until the script writes its first line.
        for (int n : numbers)
            EXPECT_EQ(readWhole(folder.path() / jobLogName(n)), "") << n;
    }

    test_support::TempFolder folder;
};

TEST_F(ParallelClaims, ThreadsOfOneInterface) {
    // Well below the hundred numbers, so no claim has to share the last one.
    constexpr std::size_t kThreads = 32;
    // Each thread writes its own element of a list that does not grow, so no lock is needed.
    std::vector<int> claimed(kThreads, -1);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            // Holds the threads until all of them are running, so that they claim at nearly the
            // same moment.
            start.arrive_and_wait();
            const JobClaim claim = claimRenderJob(folder.path());
            claimed[i] = claim.claimed ? claim.number : -1;
        });
    // The results may be read only after every thread has ended.
    for (std::thread& thread : threads)
        thread.join();
    expectDistinctFirstFree(claimed);
}

TEST_F(ParallelClaims, InterfacesInProcessesOfTheirOwn) {
    constexpr int kProcesses = 16;
    // Every child waits for the end of `go`, which the parent closes once all are forked.
    int go[2];
    int answers[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(answers), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t child = ::fork();
        // The child first closes its own copy of the write end. While it held one, its read below
        // would wait for itself and not return.
        if (child == 0) {
            ::close(go[1]);
            char byte = 0;
            // No byte is ever sent: the read returns at the end of the pipe, once the parent and
            // all children have closed their write ends.
            [[maybe_unused]] const ssize_t none = ::read(go[0], &byte, 1);
            const JobClaim claim = claimRenderJob(folder.path());
            const int number = claim.claimed ? claim.number : -1;
            // A write this short goes into a pipe in one piece, so the answers of several children
            // do not mix. The child then leaves by _exit, which skips the destructors: the shared
            // temporary folder must not be cleaned up under the others.
            [[maybe_unused]] const ssize_t sent = ::write(answers[1], &number, sizeof number);
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    ::close(answers[1]);
    std::vector<int> claimed;
    int number = 0;
    // The parent has closed its own write end, so the loop stops when the last child has gone.
    while (::read(answers[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number))
        claimed.push_back(number);
    ::close(answers[0]);
    for (pid_t child : children)
        ::waitpid(child, nullptr, 0);
    // The check below takes its length from the answers it gets, so a child that died without one
    // would be noticed only here.
    EXPECT_EQ(claimed.size(), static_cast<std::size_t>(kProcesses));
    expectDistinctFirstFree(claimed);
}

// Records what the runner asks of the window.
class RunnerTest : public ::testing::Test {
  protected:
    // All hooks and the settings writer add to one list, so a test can compare the order of steps
    // across them. Nothing is really shown or run.
    void SetUp() override {
        jobs_test::fillModel(model, {"World1"}, {kLayer, kLayer});
        // The second layer is selected so that a test can tell whether the selection survives the
        // job.
        model.editor().stack().select(1);
        model.setSettingsWriter([this] { events.push_back("trysave"); });
        hooks.hideMainWindow = [this] { events.push_back("hide main"); };
        hooks.showMainWindow = [this] { events.push_back("show main"); };
        hooks.confirm = [this](const std::string& question) {
            // The script is read by the fixed number 0, so tests that look at it must leave that
            // number free.
            events.push_back("question: " + question);
            // The script is complete on disk when the question comes.
            scriptAtQuestion = readWhole(folder.path() / jobScriptName(0));
            return answer;
        };
        hooks.openProgressWindow = [this](int job, int tasks) {
            events.push_back("progress " + std::to_string(job) + " " + std::to_string(tasks));
            // The log has to exist before the window opens, because the watcher takes a missing
            // log for the end of the job.
            logAtProgress = std::filesystem::exists(folder.path() / jobLogName(job));
            return progressOpens;
        };
        // The script is not run, so a log made by the runner stays until the test removes it, as
        // with a job that has not ended.
        hooks.startScript = [this](const std::filesystem::path& script, const std::filesystem::path& where) {
            events.push_back("start " + script.filename().string());
            EXPECT_EQ(where, folder.path());
            return starts;
        };
    }

    // The clock time goes into the script's first log line, and the stamp at the end into the name
    // of the kept log.
    RenderJobOutcome run() {
        return runRenderJob(model, {folder.path(), "08:09:10", false, {}, "20240102-080910"}, hooks);
    }

    test_support::TempFolder folder;
    MainWindowModel model;
    RenderJobHooks hooks;
    std::vector<std::string> events;
    // These three are what the hooks answer; a test sets one to false to make that step fail or be
    // declined.
    bool answer = true;
    bool progressOpens = true;
    bool starts = true;
    bool logAtProgress = false;
    std::string scriptAtQuestion;
};

// Two layers make two renders, and merging them is the third task. That is why the window is
// opened with 3 while totaljobrenders is 2.
TEST_F(RunnerTest, LoggingJobCreatesTheLogOpensTheWindowStartsAndReselects) {
    const RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Started);
    EXPECT_EQ(outcome.jobNumber, 0);
    EXPECT_TRUE(outcome.warnings.empty());
    EXPECT_EQ(outcome.totaljobrenders, 2);
    EXPECT_EQ(outcome.totaljob, 3);
    // The window opens before the script starts, so it is watching from the first line. The
    // settings are saved last, after a successful start.
    EXPECT_EQ(events,
              (std::vector<std::string>{"hide main", "progress 0 3", "start renderJob0.sh", "trysave"}));
    EXPECT_TRUE(logAtProgress);
    // The runner makes the log empty, and the script itself appends the "Starting at" line.
    EXPECT_EQ(readWhole(folder.path() / "renderJob0.log"), "");
    const std::string script = readWhole(folder.path() / "renderJob0.sh");
    EXPECT_TRUE(
        script.starts_with("#!/bin/sh\nprintf '%s\\n' 'Rename this script if you want to use it again'\n"
                           "printf '%s\\n' 'Starting at 08:09:10 ' >> renderJob0.log\n"));
    // The copy has to come before the removal, as the log is deleted whether or not a task failed.
    EXPECT_TRUE(script.ends_with(
        "\n[ \"$failed\" = 0 ] || cp -f renderJob0.log 'renderJob0failed-20240102-080910.log'\n"
        "rm -f renderJob0.log\nrm -f renderJob0progress.log\n"));
    EXPECT_EQ(outcome.keptLog, "renderJob0failed-20240102-080910.log");
    // The first script was never run, so its log still holds number 0.
    EXPECT_EQ(model.editor().stack().selectedIndex(), 1);
    // A second job while the first one's log exists takes the next number.
    EXPECT_EQ(run().jobNumber, 1);
}

// Every job is number 0 again once the one before has ended: a failed job's kept log must outlive
// the jobs after it.
TEST_F(RunnerTest, KeptLogsOfEarlierJobsStayAndEachJobKeepsItsOwn) {
    writeWhole(folder.path() / "renderJob0failed.log", "kept by an older interface\n");
    writeWhole(folder.path() / "renderJob0failed-20240101-000000.log", "an earlier job's\n");
    const std::pair<std::string, std::string> jobs[] = {
        // A job of the same number started within the same second takes the next free name.
        {"20240102-080910", "renderJob0failed-20240102-080910.log"},
        {"20240102-080910", "renderJob0failed-20240102-080910-2.log"},
        {"20240102-080911", "renderJob0failed-20240102-080911.log"},
    };
    // The log is removed at the end of each round, which makes every job number 0 again. The kept
    // logs have "failed" in their names and do not hold the number.
    for (const auto& [stamp, kept] : jobs) {
        SCOPED_TRACE(stamp);
        const RenderJobOutcome outcome =
            runRenderJob(model, {folder.path(), "08:09:10", false, {}, stamp}, hooks);
        EXPECT_EQ(outcome.jobNumber, 0);
        EXPECT_EQ(outcome.keptLog, kept);
        // The name in the outcome and the one in the script must agree, or the progress window
        // would look for a file the job did not write.
        EXPECT_NE(readWhole(folder.path() / "renderJob0.sh").find("|| cp -f renderJob0.log '" + kept + "'\n"),
                  std::string::npos);
        // As the job does when a task failed, and then when it ends.
        writeWhole(folder.path() / kept, "Failed: " + stamp + "\n");
        std::filesystem::remove(folder.path() / "renderJob0.log");
    }
    EXPECT_EQ(readWhole(folder.path() / "renderJob0failed.log"), "kept by an older interface\n");
    EXPECT_EQ(readWhole(folder.path() / "renderJob0failed-20240101-000000.log"), "an earlier job's\n");
    EXPECT_EQ(readWhole(folder.path() / "renderJob0failed-20240102-080910.log"), "Failed: 20240102-080910\n");

    // Without a log there is nothing to keep, so the name is empty.
    model.jobOptions().disableLogging = true;
    EXPECT_EQ(run().keptLog, "");
}

// With no progress window to wait for, "show main" comes before the start and not after the job.
// The task total stays 0.
TEST_F(RunnerTest, WithoutLoggingTheMainWindowComesBackAtOnceAndNoLogIsMade) {
    model.jobOptions().disableLogging = true;
    const RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Started);
    EXPECT_EQ(outcome.totaljob, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"hide main", "show main", "start renderJob0.sh", "trysave"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.log"));
    const std::string script = readWhole(folder.path() / "renderJob0.sh");
    // The script must neither write the log nor remove it: with logging off, its lines would
    // otherwise create a file that holds the number.
    EXPECT_EQ(script.find("renderJob0.log"), std::string::npos);
    EXPECT_EQ(script.find("progress.log\n"), std::string::npos);
    // No log keeps the number: the next job overwrites the same script.
    EXPECT_EQ(run().jobNumber, 0);
}

// A shell reads its script bit by bit while it runs. The new script must therefore take over the
// name as a new file; written into the old one, it would change the text under the running job.
TEST_F(RunnerTest, ScriptStillRunningKeepsReadingItsOwnText) {
    model.jobOptions().disableLogging = true;
    writeWhole(folder.path() / "renderJob0.sh", "old script\n");
    // As the shell of a job still running holds it.
    std::ifstream running(folder.path() / "renderJob0.sh");
    // Nothing has been read from the stream yet, so the line below really comes from the file
    // after the new script was written.
    run();
    std::string line;
    std::getline(running, line);
    EXPECT_EQ(line, "old script");
    EXPECT_TRUE(readWhole(folder.path() / "renderJob0.sh").starts_with("#!/bin/sh\n"));
}

TEST_F(RunnerTest, TwentyRendersAskNothingAndTwentyOneAskAfterTheScriptIsWritten) {
    // Two layers are there already, and eighteen more make the 20 that still pass without a
    // question.
    for (int i = 2; i < 20; ++i)
        model.editor().stack().append(kLayer);
    EXPECT_EQ(run().totaljobrenders, 20);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("question"); }),
              0);

    // Frees number 0 again, which the confirm hook needs to find the script.
    std::filesystem::remove(folder.path() / "renderJob0.log");
    model.editor().stack().append(kLayer);
    events.clear();
    answer = false;
    const RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Declined);
    // No start and no "trysave": declining brings back the main window and leaves the settings
    // unsaved.
    EXPECT_EQ(events,
              (std::vector<std::string>{"hide main",
                                        "question: You have requested to render 21 images, which can take a "
                                        "long time.\rAre you sure you want to continue?",
                                        "show main"}));
    // The script stays, complete but for the last lines; nothing was started and no log made.
    EXPECT_EQ(readWhole(folder.path() / "renderJob0.sh"), scriptAtQuestion);
    // The merge of all 21 layers is already in the text, so the whole walk over the stack was done
    // before the question.
    EXPECT_NE(scriptAtQuestion.find("'merge' '21'"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.log"));

    answer = true;
    events.clear();
    // The declined job made no log, so this one is number 0 again and overwrites its script.
    EXPECT_EQ(run().end, RenderJobOutcome::End::Started);
    EXPECT_EQ(events.back(), "trysave");
}

// The introduction is written as a first trial before the main window is hidden, so "hide main" is
// missing from the events. The cause from the system follows the warning as a last line.
TEST_F(RunnerTest, ScriptThatCannotBeWrittenEndsTheJob) {
    const RenderJobOutcome outcome =
        runRenderJob(model, {folder.path() / "missing", "08:09:10", false, {}, {}}, hooks);
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Failed);
    ASSERT_EQ(outcome.warnings.size(), 1U);
    EXPECT_EQ(
        outcome.warnings[0],
        "Warning: could not write introduction to renderJob0.sh\rPlease make sure you run Ravelin G with "
        "writing rights and if necessary not in a subfolder to your desktop or documents folder\r"
        "Cause: No such file or directory");
    EXPECT_EQ(events, std::vector<std::string>{"show main"});
}

// On a full disk the script is never started half written: the write fails whole, the earlier
// file stays, nothing is left beside it and the number is free again.
TEST_F(RunnerTest, ScriptOnAFullDiskIsNotStarted) {
    const test_files::SmallTmpfs disk;
    // Where the small disk can't be mounted, the test is skipped and does not fail.
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    // Sixteen layers make a script too long for the 4096 bytes freed further down, yet stay below
    // the 21 that would bring up the question.
    for (int i = 2; i < 16; ++i)
        model.editor().stack().append(kLayer);
    const std::filesystem::path script = disk.path() / "renderJob0.sh";
    writeWhole(script, "old script\n");
    // The old script must be in place before the disk is filled, or there would be no room for it.
    disk.fill();
    const std::string warning =
        "Warning: could not write introduction to renderJob0.sh\rPlease make sure you run Ravelin G with "
        "writing rights and if necessary not in a subfolder to your desktop or documents folder\r"
        "Cause: No space left on device";
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
            found.push_back(entry.path().filename().string());
        // A directory lists its entries in no fixed order.
        std::sort(found.begin(), found.end());
        return found;
    };

    RenderJobOutcome outcome = runRenderJob(model, {disk.path(), "08:09:10", false, {}, {}}, hooks);
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Failed);
    EXPECT_EQ(outcome.warnings, std::vector<std::string>{warning});
    EXPECT_EQ(events, std::vector<std::string>{"show main"});
    // The old text is whole: a failed write must not have emptied or shortened the file first.
    EXPECT_EQ(readWhole(script), "old script\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"filler", "renderJob0.sh"}));

    // Room for the introduction only: the whole script fails after the walk.
    const std::filesystem::path filler = disk.path() / "filler";
    // The introduction now fits, so the job gets past its first write and hides the main window.
    // The complete script then fails, and the same warning is given.
    std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - 4096);
    events.clear();
    outcome = runRenderJob(model, {disk.path(), "08:09:10", false, {}, {}}, hooks);
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Failed);
    EXPECT_EQ(outcome.warnings, std::vector<std::string>{warning});
    EXPECT_EQ(events, (std::vector<std::string>{"hide main", "show main"}));
    // The file holds exactly the introduction, the last text that was written whole, and no part
    // of the longer script.
    EXPECT_EQ(readWhole(script), scriptIntroduction(0, true, "08:09:10"));
    EXPECT_EQ(names(), (std::vector<std::string>{"filler", "renderJob0.sh"}));
}

// The claim fails after the script is written, and without a log the progress window would have
// nothing to watch. The job ends there: no window is opened and nothing is started.
TEST_F(RunnerTest, LogThatCannotBeCreatedEndsTheJobBeforeTheWindowOpens) {
    // A folder named like the log is no log, so job 0 is chosen, and its log cannot be created.
    std::filesystem::create_directory(folder.path() / "renderJob0.log");
    const RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Failed);
    ASSERT_EQ(outcome.warnings.size(), 1U);
    EXPECT_EQ(outcome.warnings[0],
              "Warning: could not add deletion of renderJob0.log to renderJob0.sh, please manually remove it "
              "afterwards\rCause: Is a directory");
    EXPECT_EQ(events, (std::vector<std::string>{"hide main", "show main"}));
    // Not this job's to remove.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "renderJob0.log"));
}

// The runner has already made the log when one of these steps fails. It has to remove it again, or
// number 0 would stay taken by a job that never ran.
TEST_F(RunnerTest, ProgressWindowOrStartFailureEndsTheJobAndFreesItsNumber) {
    progressOpens = false;
    RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Failed);
    EXPECT_EQ(outcome.warnings, std::vector<std::string>{"Warning: could not open logging screen"});
    EXPECT_EQ(events, (std::vector<std::string>{"hide main", "progress 0 3", "show main"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.log"));

    progressOpens = true;
    // The window has opened this time, and the failed start is reported with the same warning as a
    // window that did not open.
    starts = false;
    events.clear();
    outcome = run();
    EXPECT_EQ(outcome.warnings, std::vector<std::string>{"Warning: could not open logging screen"});
    EXPECT_EQ(events,
              (std::vector<std::string>{"hide main", "progress 0 3", "start renderJob0.sh", "show main"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.log"));

    // With logging off there is no window to blame, so the failed start is reported as a problem
    // with the script.
    model.jobOptions().disableLogging = true;
    outcome = run();
    ASSERT_EQ(outcome.warnings.size(), 1U);
    EXPECT_TRUE(outcome.warnings[0].starts_with("Warning: could not write introduction to renderJob0.sh"));
}

// A job that could make no map is refused before anything is written: no number is taken, no
// script written, the main window never hidden; the warning gives every reason.
TEST(RenderJobRefusal, CustomWorldWithoutAFolderOrAMissingOutputFolderIsRefusedFirst) {
    // The output text goes into the job options as the user would type it, and the warning is
    // compared as a whole, including its line breaks.
    struct Case {
        const char* name;
        std::vector<std::string> stack;
        std::string output;
        // Empty: the job starts.
        std::string warning;
    };
    test_support::TempFolder folder;
    const std::string root = folder.path().string();
    std::filesystem::create_directories(folder.path() / "world");
    std::filesystem::create_directories(folder.path() / "maps");
    // Only the folder of layer 64 is made. "slice*" with layers 64 and 65 therefore fails on the
    // second one, slice65.
    std::filesystem::create_directories(folder.path() / "slice64");
    // A saves folder: no world of its own, two worlds and a folder that is none.
    for (const char* world : {"saves/Second", "saves/First"}) {
        // An empty level.dat is enough to make a folder count as a world. "screenshots" gets none
        // and so is not listed among the worlds.
        std::filesystem::create_directories(folder.path() / world);
        jobs_test::writeWhole(folder.path() / world / "level.dat", "");
    }
    std::filesystem::create_directories(folder.path() / "saves" / "screenshots");
    const std::string refused = "Warning: the job was not started.\r";
    // Layers are counted from 1 in the message: the entry at index 1 is "Layer 2".
    const std::string customEmpty = "Layer 2 of the stack uses the world \"Custom\", but its custom path is "
                                    "empty: type the world's folder, or choose a world from the list.";
    // Relative paths are looked up in the working folder, and the warning names the full path.
    // When several reasons apply, the output folder comes first, then the layers, each on a line
    // of its own.
    const Case cases[] = {
        {"custom world in a folder that exists",
         {kLayer, "custom \"" + root + "/world\" name \"W\" normal "},
         "",
         ""},
        {"custom world in a folder relative to the working folder",
         {"custom \"world\" name \"W\" normal "},
         "",
         ""},
        {"empty custom path", {kLayer, "custom \"\" name \"Lost\" normal north "}, "", refused + customEmpty},
        {"custom path naming no folder",
         {"custom \"" + root + "/MyWorl\" name \"Typo\" normal north "},
         "",
         refused + "Layer 1 of the stack uses the world folder " + root + "/MyWorl, which does not exist."},
        {"custom path holding several worlds",
         {kLayer, "custom \"" + root + "/saves\" name \"All\" normal "},
         "",
         refused + "Error: " + root + "/saves holds several worlds: First, Second; give one of them"},
        {"custom path of one of them", {"custom \"saves/First\" name \"W\" normal "}, "", ""},
        {"existing output folder", {kLayer}, root + "/maps/", ""},
        {"existing output folder without its separator", {kLayer}, root + "/maps", ""},
        {"missing output folder",
         {kLayer, kLayer},
         root + "/nowhere/",
         refused + "The output folder " + root +
             "/nowhere does not exist: create it, or choose another one in \"Output folder/file\"."},
        {"output file in a missing folder",
         {kLayer},
         "nowhere/map",
         refused + "The output folder " + root +
             "/nowhere does not exist: create it, or choose another one in \"Output folder/file\"."},
        {"each layer in a folder of its own, one missing",
         {"folder \"World1\" name \"S\" normal north onlylayers 2 64 65 checkeachlayer "},
         "slice*/cut",
         refused + "The output folder " + root +
             "/slice65 does not exist: create it, or choose another one in \"Output folder/file\"."},
        {"every reason at once",
         {kLayer, "custom \"\" name \"Lost\" normal north "},
         "nowhere/",
         refused + "The output folder " + root +
             "/nowhere does not exist: create it, or choose another one in \"Output folder/file\".\r" +
             customEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowModel model;
        jobs_test::fillModel(model, {"World1"}, c.stack);
        model.jobOptions().outputFile = c.output;
        // A copy taken before the run, so that a refusal which changed the stack would show.
        const std::vector<std::string> entries = model.editor().stack().entries();
        std::vector<std::string> events;
        RenderJobHooks hooks;
        // No confirm hook is set, as these stacks stay far below the size that brings up the
        // question.
        hooks.hideMainWindow = [&] { events.push_back("hide main"); };
        hooks.showMainWindow = [&] { events.push_back("show main"); };
        hooks.openProgressWindow = [](int, int) { return true; };
        hooks.startScript = [&](const std::filesystem::path&, const std::filesystem::path&) {
            events.push_back("start");
            return true;
        };
        const RenderJobOutcome outcome =
            runRenderJob(model, {folder.path(), "08:09:10", false, {}, {}}, hooks);
        if (c.warning.empty()) {
            EXPECT_EQ(outcome.end, RenderJobOutcome::End::Started);
            // The first warning is read only when the check fails, and then there is at least one.
            EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings.front();
            EXPECT_EQ(events.back(), "start");
        } else {
            EXPECT_EQ(outcome.end, RenderJobOutcome::End::Refused);
            EXPECT_EQ(outcome.warnings, std::vector<std::string>{c.warning});
            // A failed job still asks for the main window; a refused one asks for nothing at all.
            EXPECT_TRUE(events.empty());
            // The stack is as it was, and no job file was made.
            EXPECT_EQ(model.editor().stack().entries(), entries);
            EXPECT_EQ(model.editor().stack().selectedIndex(), 0);
            EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.sh"));
            EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.log"));
        }
        // A script left by a case that started would make the next refusal look as if it had
        // written one, and a log would take number 0.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with("renderJob"))
                std::filesystem::remove(entry.path());
    }
}

} // namespace
} // namespace ravelin
