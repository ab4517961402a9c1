// Whether a started job still runs: by the processes of its own group, whatever the shell does.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "job_reaper.h"
#include "jobs/script_start.h"
#include "jobs_test_support.h"
#include "platform/process_table.h"
#include "world_builder.h"

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using interface_platform::parseProcessStat;
using interface_platform::ProcessState;
using jobs_test::JobReaper;
using jobs_test::writeWhole;

TEST(ProcessTable, StatLinesAreReadAfterTheCommandName) {
    struct Case {
        const char* line;
        bool read;
        char state;
        int group;
        int session;
    };
    const Case cases[] = {
        {"4242 (sh) S 1 4242 4241 0 -1 4194304 34 0", true, 'S', 4242, 4241},
        // A command name may hold blanks and parentheses.
        {"17 (my (odd) job) R 1 17 16 0 -1", true, 'R', 17, 16},
        {"17 (a) Z 1 30 31) S 1 17 16 0", true, 'S', 17, 16},
        {"9 (sleep) Z 1 9 8 0", true, 'Z', 9, 8},
        {"9 (sleep) X 1 9 8", true, 'X', 9, 8},
        {"", false, 0, 0, 0},
        {"9 sleep S 1 9 8", false, 0, 0, 0},
        {"9 (sleep) S 1 9", false, 0, 0, 0},
        // Leaders outside this namespace read as 0: a process started in a sandbox.
        {"2 (cat) R 1 0 0 0 -1 4194304", true, 'R', 0, 0},
        {"9 (sleep) S 1 0 8", true, 'S', 0, 8},
        {"9 (sleep) S 1 -9 8", false, 0, 0, 0},
        {"9 (sleep) S 1 9x 8", false, 0, 0, 0},
        {"9 (sleep) SS 1 9 8", false, 0, 0, 0},
        {"9 (sleep) S 1 99999999999 8", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ProcessState> state = parseProcessStat(c.line);
        ASSERT_EQ(state.has_value(), c.read) << c.line;
        if (!state) continue;
        EXPECT_EQ(state->state, c.state) << c.line;
        EXPECT_EQ(state->group, c.group) << c.line;
        EXPECT_EQ(state->session, c.session) << c.line;
        EXPECT_EQ(state->alive(), c.state != 'Z' && c.state != 'X') << c.line;
    }
}

TEST(ProcessTable, TheTestsOwnProcessIsReadAsRunning) {
    const std::optional<ProcessState> own = interface_platform::readProcessState(::getpid());
    ASSERT_TRUE(own.has_value());
    EXPECT_TRUE(own->alive());
    EXPECT_EQ(own->group, ::getpgrp());
    EXPECT_EQ(own->session, ::getsid(0));
    EXPECT_FALSE(interface_platform::readProcessState(0).has_value());
    EXPECT_FALSE(interface_platform::groupHasLiveProcess(-1, ::getsid(0)));
}

// A job runs from its start, while its shell runs its commands, after the shell has been replaced
// by its last command, and after the shell has ended while a command it started still works; it is
// over when every process of its group has ended, reaped or not.
TEST(StartScriptDetached, JobRunsWhileAProcessOfItsGroupHasNotEnded) {
    struct Case {
        const char* what;
        const char* script;
        bool shellEndsFirst;
    };
    const Case cases[] = {
        {"the shell runs its command", "sleep 30\n", false},
        {"the shell replaced by its last command", "exec sleep 30\n", false},
        {"the shell gone, its command still at work", "sleep 30 &\n", true},
    };
    for (const Case& c : cases) {
        JobReaper reaper;
        test_support::TempFolder folder;
        writeWhole(folder.path() / "renderJob0.sh", c.script);
        JobProcess job;
        ASSERT_TRUE(startScriptDetached(folder.path() / "renderJob0.sh", folder.path(), &job)) << c.what;
        ASSERT_GT(job.group, 0) << c.what;
        EXPECT_NE(job.session, job.group) << c.what;
        // Right after the start, while the shell may still be starting.
        EXPECT_TRUE(scriptStillRunning(job)) << c.what;
        // A group of that id in another session is not the job.
        EXPECT_FALSE(scriptStillRunning({job.group, ::getsid(0)})) << c.what;
        EXPECT_FALSE(scriptStillRunning({job.group, -1})) << c.what;
        if (c.shellEndsFirst) {
            ASSERT_TRUE(JobReaper::waitUntilEnded(job.group)) << c.what;
            JobReaper::reap(job.group);
            EXPECT_TRUE(scriptStillRunning(job)) << c.what;
        }
        ASSERT_EQ(::kill(-job.group, SIGKILL), 0) << c.what;
        if (c.shellEndsFirst) {
            // The one process left has ended and is not yet reaped.
            ASSERT_GT(JobReaper::waitUntilOneEnded(job.group), 0) << c.what;
            EXPECT_FALSE(scriptStillRunning(job)) << c.what;
        } else if (std::string(c.script).starts_with("exec")) {
            ASSERT_TRUE(JobReaper::waitUntilEnded(job.group)) << c.what;
            EXPECT_FALSE(scriptStillRunning(job)) << c.what;
        }
        JobReaper::reapGroup(job.group);
        EXPECT_FALSE(scriptStillRunning(job)) << c.what;
    }
}

TEST(StartScriptDetached, UnknownProcessesAreNoJob) {
    EXPECT_FALSE(scriptStillRunning(JobProcess{}));
    test_support::TempFolder folder;
    JobProcess job{123, 456};
    EXPECT_FALSE(startScriptDetached(folder.path() / "job.sh", folder.path() / "missing", &job));
}

} // namespace
} // namespace ravelin
