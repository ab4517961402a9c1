// Outputs that cannot be written whole: a full disk, a read-only folder, a file size limit that
// stops libpng half way. The run says which file and why, in the status file and on standard
// error; no partial file takes a target's name and every earlier output stays as it was.

#include "report/diagnostics_log.h"
#include "mounted_folder.h"
#include "output_runs.h"
#include "run_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/statvfs.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::MountedFolder;
using testing::RunFolder;
using testing::fillUp;

// Works in `folder` until the end of the scope.
class WorkingFolder {
  public:
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() {
        closeDiagnosticsLog();
        fs::current_path(previous_);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    fs::path previous_;
};

class OutputFailure : public ::testing::Test {
  protected:
    fs::path world() const { return run.path() / "World"; }

    // Renders and returns what standard error got.
    static std::string render(const fs::path& world, const std::vector<std::string>& words) {
        ::testing::internal::CaptureStderr();
        testing::renderWith(world, words);
        return ::testing::internal::GetCapturedStderr();
    }

    RunFolder run;
};

TEST_F(OutputFailure, AFullDiskKeepsTheEarlierOutputsAndSaysWhy) {
    testing::writeMottledWorld(world(), 4);
    const fs::path disk = run.path() / "disk";
    const MountedFolder mounted = MountedFolder::tmpfs(disk, "1m");
    if (!mounted.why().empty()) GTEST_SKIP() << "no tmpfs can be mounted here: " << mounted.why();
    const WorkingFolder here(disk);
    for (const char* name : {"t.png", "tOffset.txt", "tBlocks.txt"})
        testing::writeFile(name, name);
    fillUp(disk, 16 * 1024);

    const std::string errors = render(world(), {"isometric", "granularity", "3", "name", "t", "output",
                                                "t.png", "makeoffsetfile", "listallblocks"});

    const std::string noSpace = std::strerror(ENOSPC);
    const std::string status =
        couldNotWriteMessage("tBlocks.txt", noSpace) + "\n" + couldNotWriteMessage("t.png", noSpace);
    EXPECT_EQ(RunFolder::text(disk / "t.txt"), status);
    EXPECT_NE(errors.find(status), std::string::npos) << errors;
    // The offset file stays with the image it describes.
    for (const char* name : {"t.png", "tOffset.txt", "tBlocks.txt"})
        EXPECT_EQ(RunFolder::text(disk / name), name);
    EXPECT_TRUE(testing::temporariesIn(disk).empty());
}

TEST_F(OutputFailure, WithNoRoomEvenForTheStatusFileStandardErrorTells) {
    testing::writeMottledWorld(world(), 1);
    const fs::path disk = run.path() / "disk";
    const MountedFolder mounted = MountedFolder::tmpfs(disk, "1m");
    if (!mounted.why().empty()) GTEST_SKIP() << "no tmpfs can be mounted here: " << mounted.why();
    const WorkingFolder here(disk);
    const std::string noSpace = std::strerror(ENOSPC);
    const std::string imageFailure = couldNotWriteMessage("t.png", noSpace);
    const std::vector<std::string> words{"normal", "name", "t", "output", "t.png"};

    // No status file yet: none can be made.
    fillUp(disk, 0);
    std::string errors = render(world(), words);
    EXPECT_NE(errors.find(imageFailure), std::string::npos) << errors;
    EXPECT_NE(errors.find(couldNotWriteMessage("t.txt", noSpace)), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(disk / "t.txt"));
    EXPECT_FALSE(fs::exists(disk / "t.png"));

    // The status file of an earlier run: the message is written over it in place.
    fs::remove(disk / "ballast");
    testing::writeFile(disk / "t.txt", "Map surface: 256 square meters\n");
    fillUp(disk, 0);
    errors = render(world(), words);
    EXPECT_EQ(RunFolder::text(disk / "t.txt"), imageFailure);
    EXPECT_NE(errors.find(imageFailure), std::string::npos) << errors;
    EXPECT_TRUE(testing::temporariesIn(disk).empty());
}

TEST_F(OutputFailure, AReadOnlyFolderKeepsTheEarlierImageAndSaysWhy) {
    testing::writeMottledWorld(world(), 1);
    const fs::path shelf = run.path() / "shelf";
    fs::create_directories(shelf);
    testing::writeFile(shelf / "t.png", "earlier image");
    const MountedFolder mounted = MountedFolder::readOnly(shelf);
    if (!mounted.why().empty()) GTEST_SKIP() << "no read-only folder can be mounted here: " << mounted.why();

    for (const char* writer : {"", "lowramwrite"}) {
        SCOPED_TRACE(writer);
        std::vector<std::string> words{"normal",        "name", "t", "output", (shelf / "t.png").string(),
                                       "makeoffsetfile"};
        if (*writer != 0) words.emplace_back(writer);
        const std::string errors = render(world(), words);

        const std::string message = couldNotWriteMessage((shelf / "t.png").string(), std::strerror(EROFS));
        EXPECT_EQ(RunFolder::text(run.path() / "t.txt"), message);
        EXPECT_NE(errors.find(message), std::string::npos) << errors;
        EXPECT_EQ(RunFolder::text(shelf / "t.png"), "earlier image");
        EXPECT_FALSE(fs::exists(run.path() / "tOffset.txt"));
    }
}

// The block list is built beside its target and put in place at the end of the run; a run that
// ends before drawing still leaves it empty, as one made at the start would be.
TEST_F(OutputFailure, TheBlockListIsPutInPlaceWholeOrEmptyOnAnEarlyEnd) {
    testing::writeFile(run.path() / "tBlocks.txt", "earlier list");
    testing::renderWith(run.path() / "Nowhere", {"normal", "name", "t", "listallblocks"});
    EXPECT_EQ(RunFolder::text(run.path() / "t.txt"), "Error: World not found! Please check the given path.");
    EXPECT_EQ(RunFolder::text(run.path() / "tBlocks.txt"), "");

    testing::writeMottledWorld(world(), 1);
    testing::renderWith(world(), {"normal", "name", "t", "listallblocks"});
    const std::string list = RunFolder::text(run.path() / "tBlocks.txt");
    EXPECT_EQ(list.rfind("T: ", 0), 0u);
    EXPECT_TRUE(list.ends_with("\n"));
    EXPECT_TRUE(testing::temporariesIn(run.path()).empty());
}

// Files may grow no larger than this while the limit holds; the signal the kernel would send is
// ignored, so that writes fail with EFBIG instead.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*signal_)(int) = nullptr;
};

// libpng's own writes fail half way, on each way the image is written: whole, row by row
// (lowramwrite), and streamed while worker threads still draw.
TEST_F(OutputFailure, AWriteThatFailsInsideLibpngEndsWithAnErrorStatus) {
    testing::writeMottledWorld(world(), 4);
    constexpr rlim_t kLimit = 2048; // more than any status message, less than the image
    const std::vector<std::vector<std::string>> writers{
        {"isometric"}, {"isometric", "lowramwrite"}, {"normal", "threads", "2"}};
    for (const std::vector<std::string>& writer : writers) {
        SCOPED_TRACE(writer.front() + " " + writer.back());
        std::vector<std::string> words = writer;
        words.insert(words.end(), {"name", "t", "output", "t.png"});
        render(world(), words);
        ASSERT_GT(fs::file_size(run.path() / "t.png"), kLimit);
        fs::remove(run.path() / "t.png");

        std::string errors;
        {
            const FileSizeLimit limit(kLimit);
            errors = render(world(), words);
        }
        const std::string message = couldNotWriteMessage("t.png", std::strerror(EFBIG));
        EXPECT_EQ(RunFolder::text(run.path() / "t.txt"), message);
        EXPECT_NE(errors.find(message), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(run.path() / "t.png"));
        EXPECT_TRUE(testing::temporariesIn(run.path()).empty());
    }
}

} // namespace
} // namespace ravelin
