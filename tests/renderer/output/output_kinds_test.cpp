// What an output does with a path that holds something other than a regular file, the checks made
// before a run writes anything, and the temporaries an interrupted process leaves.

#include "platform/output_file.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using platform::NonRegular;
using platform::OutputFile;

std::string text(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}

// The file's kind and, for a link, what it names, as lstat and readlink see them.
std::string kindOf(const fs::path& path) {
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) return "nothing";
    if (S_ISLNK(own.st_mode)) return "link to " + fs::read_symlink(path).string();
    if (S_ISCHR(own.st_mode)) return "character device";
    if (S_ISBLK(own.st_mode)) return "block device";
    if (S_ISFIFO(own.st_mode)) return "fifo";
    if (S_ISDIR(own.st_mode)) return "folder";
    return "file";
}

class OutputKinds : public ::testing::Test {
  protected:
    fs::path at(const std::string& name) const { return folder.path() / name; }
    // A node made with mknod; false (the test skips) where that is not allowed.
    bool makeNode(const std::string& name, mode_t kind, unsigned major, unsigned minor) const {
        return ::mknod(at(name).c_str(), kind | 0644, makedev(major, minor)) == 0;
    }
    test_support::TempFolder folder;
};

// A device is written into as it is, never replaced; anything else that is not a regular file is
// refused and left as it is, with the reason; a regular file behind a link is never touched.
TEST_F(OutputKinds, APathThatIsNotARegularFileIsWrittenIntoOrRefusedButNeverReplaced) {
    if (!makeNode("null", S_IFCHR, 1, 3) || !makeNode("disk", S_IFBLK, 7, 250))
        GTEST_SKIP() << "no device nodes can be made here: " << std::strerror(errno);
    std::ofstream(at("theirs")) << "the user's own file";
    fs::create_directory(at("folder"));
    fs::create_symlink(at("theirs"), at("to-file"));
    fs::create_symlink(at("null"), at("to-null"));
    fs::create_symlink(at("folder"), at("to-folder"));
    fs::create_symlink(at("gone"), at("to-nothing"));

    struct Case {
        const char* name;
        bool written;
        const char* reason; // of a refusal
    };
    const Case cases[] = {
        {"null", true, ""},
        {"to-null", true, ""},
        {"disk", false, "it is a block device"},
        {"folder", false, std::strerror(EISDIR)},
        {"to-file", false, "it is a symbolic link to a file, which is neither followed nor replaced"},
        {"to-folder", false, "it is a symbolic link to a folder, which is neither followed nor replaced"},
        {"to-nothing", false, "it is a symbolic link to nothing"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const std::string before = kindOf(at(one.name));
        EXPECT_EQ(platform::outputProblem(at(one.name).string()), one.reason);
        OutputFile file(at(one.name).string(), NonRegular::Kept);
        EXPECT_EQ(file.isOpen(), one.written) << file.error();
        EXPECT_EQ(file.write("a map") && file.commit(), one.written);
        EXPECT_EQ(file.error(), one.reason);
        EXPECT_EQ(kindOf(at(one.name)), before);
    }
    EXPECT_EQ(text(at("theirs")), "the user's own file");
    // Nothing was left beside them: no temporary, no file made at a link's end.
    EXPECT_FALSE(fs::exists(at("gone")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 8);

    // The program's own files (a tile map's) replace what is there, a link included.
    OutputFile own(at("to-file").string());
    EXPECT_TRUE(own.write("a tile") && own.commit()) << own.error();
    EXPECT_EQ(kindOf(at("to-file")), "file");
    EXPECT_EQ(text(at("theirs")), "the user's own file");
}

// A FIFO is written while some process reads it; without a reader the write fails at once
// instead of waiting for one.
TEST_F(OutputKinds, AFifoIsWrittenIntoOnlyWhileSomeProcessReadsIt) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0644), 0) << std::strerror(errno);
    {
        OutputFile file(at("pipe").string(), NonRegular::Kept);
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.error(), "it is a FIFO that no process reads");
        std::string why;
        EXPECT_EQ(platform::openAppendedOutput(at("pipe").string(), false, why), -1);
        EXPECT_EQ(why, "it is a FIFO that no process reads");
    }
    const int reader = ::open(at("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0) << std::strerror(errno);
    OutputFile file(at("pipe").string(), NonRegular::Kept);
    EXPECT_TRUE(file.write("37.500000") && file.commit()) << file.error();
    std::string why;
    const int log = platform::openAppendedOutput(at("pipe").string(), true, why);
    ASSERT_GE(log, 0) << why;
    EXPECT_EQ(::write(log, " and a line", 11), 11);
    ::close(log);
    char bytes[64] = {};
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 20);
    EXPECT_EQ(std::string(bytes), "37.500000 and a line");
    ::close(reader);
    EXPECT_EQ(kindOf(at("pipe")), "fifo");
}

// The log is appended to where it stands, emptied on a restart, and never written through a link.
TEST_F(OutputKinds, AnAppendedOutputNeverFollowsALinkToAFile) {
    std::ofstream(at("theirs")) << "the user's own file";
    fs::create_symlink(at("theirs"), at("log"));
    std::string why;
    EXPECT_EQ(platform::openAppendedOutput(at("log").string(), true, why), -1);
    EXPECT_EQ(why, "it is a symbolic link to a file, which is neither followed nor replaced");
    EXPECT_EQ(text(at("theirs")), "the user's own file");
    EXPECT_FALSE(platform::rewriteRegularFileInPlace(at("log").string(), "Error: x"));
    EXPECT_EQ(text(at("theirs")), "the user's own file");

    std::ofstream(at("plain")) << "earlier lines\n";
    for (const bool truncate : {false, true}) {
        const int log = platform::openAppendedOutput(at("plain").string(), truncate, why);
        ASSERT_GE(log, 0) << why;
        EXPECT_EQ(::write(log, "new\n", 4), 4);
        ::close(log);
    }
    EXPECT_EQ(text(at("plain")), "new\n");
    EXPECT_TRUE(platform::rewriteRegularFileInPlace(at("plain").string(), "Error: x"));
    EXPECT_EQ(text(at("plain")), "Error: x");
}

// Before a run: a file's folder must exist and be writable; a folder to be made needs a writable
// folder above it and nothing else in the way. The system's own words say why not.
TEST_F(OutputKinds, FoldersAreCheckedWithoutWritingAnything) {
    std::ofstream(at("file")) << "in the way";
    EXPECT_EQ(platform::outputProblem(at("new.png").string()), "");
    EXPECT_EQ(platform::outputProblem(at("file").string()), "");
    EXPECT_EQ(platform::outputProblem((folder.path() / "missing" / "map.png").string()),
              std::strerror(ENOENT));
    EXPECT_EQ(platform::outputProblem((folder.path() / "file" / "map.png").string()), std::strerror(ENOTDIR));
    EXPECT_EQ(platform::folderProblem((folder.path() / "a" / "b" / "c").string()), "");
    EXPECT_EQ(platform::folderProblem((folder.path() / "file" / "b").string()), std::strerror(ENOTDIR));
    EXPECT_EQ(platform::folderProblem(at("file").string()), std::strerror(ENOTDIR));
    EXPECT_FALSE(fs::exists(at("a")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// In a process of its own: temporaries open, the handler installed, the signal raised. The process
// ends by that signal, and no temporary is left.
TEST_F(OutputKinds, AnInterruptRemovesTheOpenTemporariesAndEndsAsTheSignalWould) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::installInterruptCleanup();
            OutputFile image(at("map.png").string(), NonRegular::Kept);
            OutputFile list(at("mapBlocks.txt").string(), NonRegular::Kept);
            const bool open = image.write("half") && list.write("half") && fs::exists(image.temporaryName());
            if (open) ::raise(signal);
            ::_exit(open ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 0);
    }
}

// In the program's process, a FIFO whose reader has gone fails the write with its reason instead
// of SIGPIPE ending the process.
TEST_F(OutputKinds, AFifoWhoseReaderHasGoneFailsTheWrite) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0644), 0) << std::strerror(errno);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::installInterruptCleanup();
        const int reader = ::open(at("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        OutputFile file(at("pipe").string(), NonRegular::Kept);
        ::close(reader);
        const bool failed = !(file.write(std::string(1 << 20, 'x')) && file.commit());
        ::_exit(failed && file.error() == std::strerror(EPIPE) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(OutputKinds, TheTemporariesOpenNowAreThoseRemovedAndNoOthers) {
    std::ofstream(at("map.png.1.part")) << "another process's";
    OutputFile open(at("map.png").string());
    OutputFile done(at("done.txt").string());
    ASSERT_TRUE(open.write("half") && done.write("all") && done.commit());
    EXPECT_EQ(platform::removeOpenTemporaries(), 1u);
    EXPECT_FALSE(fs::exists(open.temporaryName()));
    EXPECT_TRUE(fs::exists(at("map.png.1.part")));
    EXPECT_EQ(text(at("done.txt")), "all");
}

} // namespace
} // namespace ravelin
