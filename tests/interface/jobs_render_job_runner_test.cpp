// The "Render" button: job numbers, the order of the steps, the question of a large job, the
// progress window, the start of the script and what each failure leaves behind.

#include "jobs/render_job_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "jobs/job_files.h"
#include "jobs_test_support.h"
#include "world_builder.h"

namespace ravelin {
namespace {

using jobs_test::readWhole;
using jobs_test::writeWhole;

constexpr const char* kLayer = "folder \"World1\" name \"Map\" normal north automirror ";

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

// Records what the runner asks of the window.
class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        jobs_test::fillModel(model, {"World1"}, {kLayer, kLayer});
        model.editor().stack().select(1);
        model.setSettingsWriter([this] { events.push_back("trysave"); });
        hooks.hideMainWindow = [this] { events.push_back("hide main"); };
        hooks.showMainWindow = [this] { events.push_back("show main"); };
        hooks.confirm = [this](const std::string& question) {
            events.push_back("question: " + question);
            // The script is complete on disk when the question comes.
            scriptAtQuestion = readWhole(folder.path() / jobScriptName(0));
            return answer;
        };
        hooks.openProgressWindow = [this](int job, int tasks) {
            events.push_back("progress " + std::to_string(job) + " " + std::to_string(tasks));
            logAtProgress = std::filesystem::exists(folder.path() / jobLogName(job));
            return progressOpens;
        };
        hooks.startScript = [this](const std::filesystem::path& script, const std::filesystem::path& where) {
            events.push_back("start " + script.filename().string());
            EXPECT_EQ(where, folder.path());
            return starts;
        };
    }

    RenderJobOutcome run() { return runRenderJob(model, {folder.path(), "08:09:10", false, {}}, hooks); }

    test_support::TempFolder folder;
    MainWindowModel model;
    RenderJobHooks hooks;
    std::vector<std::string> events;
    bool answer = true;
    bool progressOpens = true;
    bool starts = true;
    bool logAtProgress = false;
    std::string scriptAtQuestion;
};

TEST_F(RunnerTest, LoggingJobCreatesTheLogOpensTheWindowStartsAndReselects) {
    const RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Started);
    EXPECT_EQ(outcome.jobNumber, 0);
    EXPECT_TRUE(outcome.warnings.empty());
    EXPECT_EQ(outcome.totaljobrenders, 2);
    EXPECT_EQ(outcome.totaljob, 3);
    EXPECT_EQ(events,
              (std::vector<std::string>{"hide main", "progress 0 3", "start renderJob0.sh", "trysave"}));
    EXPECT_TRUE(logAtProgress);
    EXPECT_EQ(readWhole(folder.path() / "renderJob0.log"), "");
    const std::string script = readWhole(folder.path() / "renderJob0.sh");
    EXPECT_TRUE(
        script.starts_with("#!/bin/sh\nprintf '%s\\n' 'Rename this script if you want to use it again'\n"
                           "printf '%s\\n' 'Starting at 08:09:10 ' >> renderJob0.log\n"));
    EXPECT_TRUE(script.ends_with("\n[ \"$failed\" = 0 ] || cp -f renderJob0.log renderJob0failed.log\n"
                                 "rm -f renderJob0.log\nrm -f renderJob0progress.log\n"));
    EXPECT_EQ(model.editor().stack().selectedIndex(), 1);
    // A second job while the first one's log exists takes the next number.
    EXPECT_EQ(run().jobNumber, 1);
}

TEST_F(RunnerTest, WithoutLoggingTheMainWindowComesBackAtOnceAndNoLogIsMade) {
    model.jobOptions().disableLogging = true;
    const RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Started);
    EXPECT_EQ(outcome.totaljob, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"hide main", "show main", "start renderJob0.sh", "trysave"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.log"));
    const std::string script = readWhole(folder.path() / "renderJob0.sh");
    EXPECT_EQ(script.find("renderJob0.log"), std::string::npos);
    EXPECT_EQ(script.find("progress.log\n"), std::string::npos);
    // No log keeps the number: the next job overwrites the same script.
    EXPECT_EQ(run().jobNumber, 0);
}

TEST_F(RunnerTest, ScriptStillRunningKeepsReadingItsOwnText) {
    model.jobOptions().disableLogging = true;
    writeWhole(folder.path() / "renderJob0.sh", "old script\n");
    // As the shell of a job still running holds it.
    std::ifstream running(folder.path() / "renderJob0.sh");
    run();
    std::string line;
    std::getline(running, line);
    EXPECT_EQ(line, "old script");
    EXPECT_TRUE(readWhole(folder.path() / "renderJob0.sh").starts_with("#!/bin/sh\n"));
}

TEST_F(RunnerTest, TwentyRendersAskNothingAndTwentyOneAskAfterTheScriptIsWritten) {
    for (int i = 2; i < 20; ++i)
        model.editor().stack().append(kLayer);
    EXPECT_EQ(run().totaljobrenders, 20);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("question"); }),
              0);

    std::filesystem::remove(folder.path() / "renderJob0.log");
    model.editor().stack().append(kLayer);
    events.clear();
    answer = false;
    const RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Declined);
    EXPECT_EQ(events,
              (std::vector<std::string>{"hide main",
                                        "question: You have requested to render 21 images, which can take a "
                                        "long time.\rAre you sure you want to continue?",
                                        "show main"}));
    // The script stays, complete but for the last lines; nothing was started and no log made.
    EXPECT_EQ(readWhole(folder.path() / "renderJob0.sh"), scriptAtQuestion);
    EXPECT_NE(scriptAtQuestion.find("'merge' '21'"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.log"));

    answer = true;
    events.clear();
    EXPECT_EQ(run().end, RenderJobOutcome::End::Started);
    EXPECT_EQ(events.back(), "trysave");
}

TEST_F(RunnerTest, ScriptThatCannotBeWrittenEndsTheJob) {
    const RenderJobOutcome outcome =
        runRenderJob(model, {folder.path() / "missing", "08:09:10", false, {}}, hooks);
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Failed);
    ASSERT_EQ(outcome.warnings.size(), 1U);
    EXPECT_EQ(
        outcome.warnings[0],
        "Warning: could not write introduction to renderJob0.sh\rPlease make sure you run Ravelin G with "
        "writing rights and if necessary not in a subfolder to your desktop or documents folder");
    EXPECT_EQ(events, std::vector<std::string>{"show main"});
}

TEST_F(RunnerTest, LogThatCannotBeCreatedEndsTheJobBeforeTheWindowOpens) {
    // A folder named like the log is no log, so job 0 is chosen, and its log cannot be created.
    std::filesystem::create_directory(folder.path() / "renderJob0.log");
    const RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Failed);
    ASSERT_EQ(outcome.warnings.size(), 1U);
    EXPECT_EQ(outcome.warnings[0],
              "Warning: could not add deletion of renderJob0.log to renderJob0.sh, please manually remove it "
              "afterwards");
    EXPECT_EQ(events, (std::vector<std::string>{"hide main", "show main"}));
}

TEST_F(RunnerTest, ProgressWindowOrStartFailureEndsTheJobAndFreesItsNumber) {
    progressOpens = false;
    RenderJobOutcome outcome = run();
    EXPECT_EQ(outcome.end, RenderJobOutcome::End::Failed);
    EXPECT_EQ(outcome.warnings, std::vector<std::string>{"Warning: could not open logging screen"});
    EXPECT_EQ(events, (std::vector<std::string>{"hide main", "progress 0 3", "show main"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.log"));

    progressOpens = true;
    starts = false;
    events.clear();
    outcome = run();
    EXPECT_EQ(outcome.warnings, std::vector<std::string>{"Warning: could not open logging screen"});
    EXPECT_EQ(events,
              (std::vector<std::string>{"hide main", "progress 0 3", "start renderJob0.sh", "show main"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "renderJob0.log"));

    model.jobOptions().disableLogging = true;
    outcome = run();
    ASSERT_EQ(outcome.warnings.size(), 1U);
    EXPECT_TRUE(outcome.warnings[0].starts_with("Warning: could not write introduction to renderJob0.sh"));
}

} // namespace
} // namespace ravelin
