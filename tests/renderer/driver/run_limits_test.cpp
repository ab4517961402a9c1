// The renderer program under the limits a user or a container sets: fewer processes than threads
// asked for, less address space than the map takes, a file size limit. Each run ends with its
// exit code and status line, never by a signal, and leaves no temporary.

#include "output_runs.h"
#include "run_folder.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::RunFolder;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Limit {
    int resource;
    rlim_t value;
};

// The renderer program in `folder` with the words, under `limit`, as user `uid` when not 0 (the
// limit on processes counts the user's processes, and root is not held to it). The wait status.
int runLimited(const fs::path& folder, const std::vector<std::string>& words, Limit limit, uid_t uid = 0) {
    const testing::RendererCommand command(words);
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet < 0 || ::chdir(folder.c_str()) != 0) ::_exit(78);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        const struct rlimit value { limit.value, limit.value };
        if (::setrlimit(limit.resource, &value) != 0) ::_exit(77);
        if (uid != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(77);
        ::execv(command.program(), command.argv.data());
        ::_exit(79);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return status;
}

bool skipped(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 77;
}

// Each PNG file under the folder, with a digest of its bytes (short in a failure's message).
std::map<std::string, std::size_t> pngFilesUnder(const fs::path& folder) {
    std::map<std::string, std::size_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".png")
            files[fs::relative(entry.path(), folder).string()] =
                std::hash<std::string>{}(RunFolder::text(entry.path()));
    return files;
}

// A user with no process yet, so that the limit counts only the run's threads.
uid_t freshUser() {
    return static_cast<uid_t>(60000 + ::getpid() % 5000);
}

// Threads that cannot start (the limit leaves room for no thread, or for one) make the run use
// fewer, down to the drawing thread alone: the map and its files are those of `threads 1`.
TEST(RunLimits, ThreadsThatCannotStartLeaveTheSameFiles) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' own threads do not start under this limit";
    test_support::TempFolder world;
    testing::writeMottledWorld(world.path() / "world", 6);
    // The other user reads the world, and writes in the run's folder.
    ::chmod(world.path().c_str(), 0755);
    for (const char* style : {"normal", "isometric"}) {
        for (const bool tiles : {false, true}) {
            for (const rlim_t processes : {1, 3}) {
                SCOPED_TRACE(std::string(style) + (tiles ? " tiles" : "") + " with room for " +
                             std::to_string(processes));
                RunFolder one;
                std::vector<std::string> words{"custom", (world.path() / "world").string(), style, "name",
                                               "t"};
                if (tiles) words.insert(words.end(), {"tiles", "web"});
                testing::renderWith(world.path() / "world", {words.begin() + 2, words.end()});
                const auto expected = pngFilesUnder(one.path());
                ASSERT_FALSE(expected.empty());

                RunFolder limited;
                ::chmod(limited.path().c_str(), 0777);
                words.insert(words.end(), {"threads", "8"});
                const int status = runLimited(limited.path(), words, {RLIMIT_NPROC, processes}, freshUser());
                if (skipped(status)) GTEST_SKIP() << "no other user can run the renderer here";
                ASSERT_TRUE(WIFEXITED(status)) << status;
                EXPECT_EQ(WEXITSTATUS(status), 0);
                EXPECT_EQ(pngFilesUnder(limited.path()), expected);
                EXPECT_EQ(RunFolder::text(limited.path() / "t.txt"), RunFolder::text(one.path() / "t.txt"));
            }
        }
    }
}

// An allocation that fails, in the image's buffer or anywhere on the way (the tiles' windows and
// pyramid), ends the run with exit code 3 and an "Error:" status in place of the success of
// an earlier run; the same run with room enough writes its map.
TEST(RunLimits, AnAllocationThatFailsEndsTheRunWithItsErrorAndCode3) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers need more address space than these limits give";
    test_support::TempFolder world;
    {
        // Two chunks far apart: an image of 4,816 x 4,816 pixels, 93 MB.
        test_support::WorldBuilder far(world.path() / "far", test_support::WorldFiles::RegionFiles);
        far.chunk(0, 0).fillGround(64, 1);
        far.chunk(300, 300).fillGround(64, 1);
        far.write();
    }
    // 64 x 64 chunks: its isometric tiles on one thread need some 45 MiB of address space, the
    // program's own included, and under 36 MiB run out while the tiles are drawn. With one thread
    // every run takes the same allocations in the same order, so each limit gives the same end
    // every time.
    testing::writeMottledWorld(world.path() / "mottled", 64);
    constexpr rlim_t kMiB = 1024 * 1024;
    struct Case {
        std::vector<std::string> words;
        rlim_t addressSpace;
        int code;
    };
    const std::vector<std::string> tiles{
        "custom", (world.path() / "mottled").string(), "isometric", "threads", "1", "tiles", "web"};
    const Case cases[] = {
        {{"custom", (world.path() / "far").string(), "normal", "threads", "1"}, 64 * kMiB, 3},
        {tiles, 36 * kMiB, 3},
        {tiles, 512 * kMiB, 0},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.words[2] + " in " + std::to_string(one.addressSpace / kMiB) + " MiB");
        RunFolder run;
        testing::writeFile(run.path() / "custom.txt", "Map surface: 256 square meters\n");
        const int status = runLimited(run.path(), one.words, {RLIMIT_AS, one.addressSpace});
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), one.code);
        const std::string line = RunFolder::text(run.path() / "custom.txt");
        EXPECT_EQ(line.rfind(one.code == 0 ? "Map surface: " : "Error: Not enough memory", 0), 0u) << line;
        EXPECT_TRUE(testing::temporariesIn(run.path()).empty());
    }
}

// A file size limit (prlimit --fsize) fails the image's write, which the run reports with exit
// code 2, instead of the signal ending the process.
TEST(RunLimits, AFileSizeLimitFailsTheWriteWithCode2) {
    test_support::TempFolder world;
    testing::writeMottledWorld(world.path() / "world", 6);
    RunFolder run;
    testing::writeFile(run.path() / "t.txt", "Map surface: 256 square meters\n");
    const int status =
        runLimited(run.path(), {"custom", (world.path() / "world").string(), "normal", "name", "t"},
                   {RLIMIT_FSIZE, 4096});
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string line = RunFolder::text(run.path() / "t.txt");
    EXPECT_TRUE(line.starts_with("Error: Could not write ") &&
                line.ends_with(std::string(": ") + std::strerror(EFBIG) + "."))
        << line;
    EXPECT_TRUE(testing::temporariesIn(run.path()).empty());
}

// SIGINT and SIGTERM in the middle of a run: the run's temporaries go, and the process ends by the
// signal. The run is held in the middle by its progress file, a FIFO whose pipe the test has
// filled: its first percentage cannot be written until the signal comes, and the image's
// temporary, made before the first chunk, is known to be there once its creation is seen.
TEST(RunSignals, AnInterruptedRunLeavesNoTemporaries) {
    test_support::TempFolder world;
    testing::writeMottledWorld(world.path() / "world", 32); // one whole region: 1,024 chunks
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        RunFolder run;
        const fs::path progress = run.path() / "progress";
        ASSERT_EQ(::mkfifo(progress.c_str(), 0644), 0);
        const int reader = ::open(progress.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int filler = ::open(progress.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_TRUE(reader >= 0 && filler >= 0) << std::strerror(errno);
        const std::string block(4096, 'f');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, run.path().c_str(), IN_CREATE), 0);

        const pid_t child =
            testing::startRenderer(run.path(), {"custom", (world.path() / "world").string(), "normal", "name",
                                                "t", "listallblocks", "progress", "progress"});
        ASSERT_GT(child, 0);
        // The image's temporary is made when the drawing starts; a run that ends before it (a
        // fault) ends the wait too, through its process descriptor.
        const int ended = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
        bool imageStarted = false;
        alignas(inotify_event) char events[4096];
        while (!imageStarted) {
            pollfd waits[2] = {{watch, POLLIN, 0}, {ended, POLLIN, 0}};
            ASSERT_GT(::poll(waits, ended >= 0 ? 2 : 1, -1), 0);
            ASSERT_FALSE(waits[1].revents & POLLIN) << "the run ended before it drew";
            const ssize_t got = ::read(watch, events, sizeof events);
            ASSERT_GT(got, 0);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                const std::string name = event->len > 0 ? event->name : "";
                imageStarted =
                    imageStarted || (name.find(".png.") != std::string::npos && name.ends_with(".part"));
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(watch);
        if (ended >= 0) ::close(ended);
        ::close(filler);
        ::close(reader);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(testing::temporariesIn(run.path()), std::vector<std::string>{});
    }
}

} // namespace
} // namespace ravelin
