// Whole runs whose outputs are not plain files in writable folders: devices and FIFOs are written
// into, links and folders refused before the first chunk is read, a read-only folder or a missing
// Leaflet found before anything is drawn, and nothing of an earlier map changed on the way.

#include "cli/program_entry.h"
#include "mounted_folder.h"
#include "output_runs.h"
#include "platform/platform.h"
#include "report/diagnostics_log.h"
#include "run_folder.h"
#include "tiles/tile_files.h"
#include "tiles/tile_page.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::RunFolder;

struct Answer {
    int code;
    std::string err;
};

Answer run(const fs::path& world, const std::vector<std::string>& words) {
    std::vector<std::string> line{"ravelin_g_renderer", "custom", world.string()};
    line.insert(line.end(), words.begin(), words.end());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = runRenderer(line);
    ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    closeDiagnosticsLog();
    return {code, std::move(err)};
}

void writeWorld(const fs::path& folder) {
    test_support::WorldBuilder world(folder, test_support::WorldFiles::RegionFiles);
    for (int x = 0; x < 2; ++x)
        world.chunk(x, 0).fillGround(64, 1);
    world.write();
}

bool isCharacterDevice(const fs::path& path) {
    struct stat found {};
    return ::lstat(path.c_str(), &found) == 0 && S_ISCHR(found.st_mode);
}

// Every file under `folder` with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = RunFolder::text(entry.path());
    return files;
}

// A PNG file written (a link or a folder in an output's way is not one).
bool anyPngUnder(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".png" && fs::is_regular_file(entry.symlink_status())) return true;
    return false;
}

// Each output the user names, and the words that write it.
struct Output {
    const char* file;
    std::vector<std::string> words;
};
const Output kOutputs[] = {
    {"map.png", {"output", "map.png"}},        {"s.txt", {}},
    {"sOffset.txt", {"makeoffsetfile"}},       {"sBlocks.txt", {"listallblocks"}},
    {"progress", {"progress", "progress"}},    {"web/index.html", {"tiles", "web"}},
    {kDiagnosticsLogName, {"verbosity", "1"}},
};

std::vector<std::string> wordsOf(const Output& output) {
    std::vector<std::string> words{"normal", "name", "s"};
    words.insert(words.end(), output.words.begin(), output.words.end());
    return words;
}

// A page's folder holds a map as soon as its lock file is there.
void prepareFolderOf(const fs::path& file) {
    if (file.parent_path().filename() != "web") return;
    fs::create_directories(file.parent_path() / ".ravelin");
    testing::writeFile(file.parent_path() / ".ravelin" / kTileLockName, "");
}

// `output /dev/null` and its like: a character device at an output's path is written into and
// stays a device.
TEST(OutputChecks, ACharacterDeviceAtAnOutputsPathIsWrittenIntoAndStaysADevice) {
    test_support::TempFolder folder;
    writeWorld(folder.path() / "world");
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.file);
        RunFolder runFolder;
        const fs::path node = runFolder.path() / output.file;
        prepareFolderOf(node);
        if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "no device nodes can be made here: " << std::strerror(errno);
        const Answer answer = run(folder.path() / "world", wordsOf(output));
        EXPECT_EQ(answer.code, 0) << answer.err;
        EXPECT_TRUE(isCharacterDevice(node));
        EXPECT_TRUE(testing::temporariesIn(node.parent_path()).empty());
    }
}

// A link to a file, or a folder, at any output's path ends the run before a chunk is read with its
// reason and exit code 2; the link's file and the folder stay as they were, and nothing is drawn.
TEST(OutputChecks, ALinkOrAFolderAtAnOutputsPathIsRefusedBeforeAnythingIsDrawn) {
    test_support::TempFolder folder;
    writeWorld(folder.path() / "world");
    for (const bool link : {true, false}) {
        for (const Output& output : kOutputs) {
            SCOPED_TRACE(std::string(output.file) + (link ? " as a link" : " as a folder"));
            RunFolder runFolder;
            const fs::path target = runFolder.path() / output.file;
            prepareFolderOf(target);
            testing::writeFile(runFolder.path() / "theirs", "the user's own file");
            if (link) {
                fs::create_symlink(runFolder.path() / "theirs", target);
            } else {
                fs::create_directory(target);
            }
            const Answer answer = run(folder.path() / "world", wordsOf(output));
            EXPECT_EQ(answer.code, 2) << answer.err;
            const std::string reason =
                link ? "it is a symbolic link to a file, which is neither followed nor replaced"
                     : std::strerror(EISDIR);
            const std::string message = couldNotWriteMessage(output.file, reason);
            EXPECT_NE(answer.err.find(message), std::string::npos) << answer.err;
            if (std::string(output.file) != "s.txt") {
                EXPECT_EQ(RunFolder::text(runFolder.path() / "s.txt"), message);
            }
            EXPECT_EQ(RunFolder::text(runFolder.path() / "theirs"), "the user's own file");
            EXPECT_EQ(link ? fs::is_symlink(target) : fs::is_directory(target), true);
            EXPECT_FALSE(anyPngUnder(runFolder.path()));
        }
    }
}

// A FIFO with a reader gets the bytes a file would; a log FIFO that nobody reads neither stops the
// run nor passes without a word.
TEST(OutputChecks, AFifoWithAReaderGetsTheImageAndAnUnreadLogFifoNeverHangsTheRun) {
    test_support::TempFolder folder;
    writeWorld(folder.path() / "world");
    RunFolder runFolder;
    ASSERT_EQ(run(folder.path() / "world", {"normal", "output", "file.png"}).code, 0);

    const fs::path pipe = runFolder.path() / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A writer of the test's own keeps the reader's reads waiting until the run has written.
    const int keeper = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_TRUE(reader >= 0 && keeper >= 0) << std::strerror(errno);
    ::fcntl(reader, F_SETFL, 0);
    std::string received;
    std::thread reading([&] {
        char bytes[65536];
        for (ssize_t got; (got = ::read(reader, bytes, sizeof bytes)) > 0;)
            received.append(bytes, static_cast<std::size_t>(got));
    });
    const Answer answer = run(folder.path() / "world", {"normal", "output", "pipe.png"});
    ::close(keeper);
    reading.join();
    ::close(reader);
    EXPECT_EQ(answer.code, 0) << answer.err;
    EXPECT_EQ(received, RunFolder::text(runFolder.path() / "file.png"));

    const fs::path log = runFolder.path() / kDiagnosticsLogName;
    ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
    const Answer logged = run(folder.path() / "world", {"normal", "verbosity", "1"});
    EXPECT_EQ(logged.code, 0) << logged.err;
    EXPECT_NE(logged.err.find("problemTracker.txt cannot be written (it is a FIFO that no process reads)"),
              std::string::npos)
        << logged.err;
}

// An image or a tile folder in a read-only folder is found before the first chunk: the log says
// nothing of drawing, and the block list of an earlier run stays.
TEST(OutputChecks, AReadOnlyFolderIsFoundBeforeTheFirstChunkIsRead) {
    test_support::TempFolder folder;
    writeWorld(folder.path() / "world");
    RunFolder runFolder;
    const fs::path shelf = runFolder.path() / "shelf";
    const testing::MountedFolder mounted = testing::MountedFolder::readOnly(shelf);
    if (!mounted.why().empty()) GTEST_SKIP() << "no read-only folder can be mounted here: " << mounted.why();
    testing::writeFile(runFolder.path() / "sBlocks.txt", "earlier list");
    const std::string readOnly = std::strerror(EROFS);
    struct Case {
        std::vector<std::string> words;
        std::string status;
    };
    const Case cases[] = {
        {{"output", (shelf / "map.png").string()},
         couldNotWriteMessage((shelf / "map.png").string(), readOnly)},
        {{"tiles", (shelf / "web" / "map").string()},
         "Error: Could not make the tile folder " + (shelf / "web" / "map").string() + ": " + readOnly + "."},
        {{"tiles", shelf.string()},
         "Error: Could not write into the tile folder " + shelf.string() + ": " + readOnly + "."},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.status);
        std::vector<std::string> words{"normal", "name", "s", "verbosity", "1", "listallblocks"};
        words.insert(words.end(), one.words.begin(), one.words.end());
        const Answer answer = run(folder.path() / "world", words);
        EXPECT_EQ(answer.code, 2);
        EXPECT_EQ(RunFolder::text(runFolder.path() / "s.txt"), one.status);
        EXPECT_NE(answer.err.find(one.status), std::string::npos) << answer.err;
        const std::string log = RunFolder::text(runFolder.path() / kDiagnosticsLogName);
        EXPECT_EQ(log.find("Calculating location of chunks"), std::string::npos) << log;
        EXPECT_EQ(RunFolder::text(runFolder.path() / "sBlocks.txt"), "earlier list");
        EXPECT_TRUE(testing::temporariesIn(runFolder.path()).empty());
    }
}

// The renderer program in `folder` with Leaflet's folder hidden under an empty file system, in a
// mount namespace of its own; the wait status, or -1 when no namespace can be made here.
int runWithoutLeaflet(const fs::path& folder, const std::vector<std::string>& words) {
    const testing::RendererCommand command(words);
    const std::string leaflet = platform::leafletFolder();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(77);
        if (::access(leaflet.c_str(), F_OK) == 0 &&
            ::mount("tmpfs", leaflet.c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(77);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet < 0 || ::chdir(folder.c_str()) != 0) ::_exit(78);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execv(command.program(), command.argv.data());
        ::_exit(79);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return -1;
    return status;
}

// Without Debian's libjs-leaflet a tile run ends before drawing with an "Error:" status and exit
// code 2: an earlier map stays as it was, a new folder is not even made.
TEST(OutputChecks, AMissingLeafletEndsATileRunBeforeAnythingIsDrawn) {
    test_support::TempFolder folder;
    writeWorld(folder.path() / "world");
    RunFolder runFolder;
    const bool leaflet = fs::is_regular_file(fs::path(platform::leafletFolder()) / kLeafletScript);
    if (leaflet) {
        ASSERT_EQ(run(folder.path() / "world", {"normal", "tiles", "web"}).code, 0);
    }
    const auto before = filesUnder(runFolder.path() / "web");

    for (const char* tiles : {"web", "new"}) {
        SCOPED_TRACE(tiles);
        const int status = runWithoutLeaflet(runFolder.path(), {"custom", (folder.path() / "world").string(),
                                                                "isometric", "name", "s", "tiles", tiles});
        if (status == -1) GTEST_SKIP() << "no mount namespace can be made here";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
        const std::string line = RunFolder::text(runFolder.path() / "s.txt");
        EXPECT_EQ(line, "Error: Leaflet is missing: " +
                            (fs::path(platform::leafletFolder()) / kLeafletScript).string() +
                            " (Debian's libjs-leaflet provides it)");
    }
    EXPECT_EQ(filesUnder(runFolder.path() / "web"), before);
    EXPECT_FALSE(fs::exists(runFolder.path() / "new"));
}

} // namespace
} // namespace ravelin
