// Opening with the desktop's program: xdg-open is started on its own with the path as its one word.
// A stand-in xdg-open on the search path takes the place of the real one, so no viewer starts.

#include "platform/desktop_open.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "settings_test_files.h"
#include "world_builder.h"

namespace ravelin::interface_platform {
namespace {

// Puts a folder in place of the search path for the test's length.
class SearchPath {
  public:
    explicit SearchPath(const std::string& path) {
        if (const char* old = std::getenv("PATH")) previous_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~SearchPath() { ::setenv("PATH", previous_.c_str(), 1); }
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

  private:
    std::string previous_;
};

TEST(OpenWithDesktop, StartsXdgOpenWithThePathAndLeavesNoChild) {
    test_support::TempFolder folder;
    const std::filesystem::path said = folder.path() / "said";
    // The stand-in hands its word through a pipe, which the test reads to its end: that waits for
    // it without a measure of time.
    ASSERT_EQ(::mkfifo(said.c_str(), 0600), 0);
    test_files::writeText(folder.path() / "xdg-open",
                          "#!/bin/sh\nprintf '%s' \"$1\" > '" + said.string() + "'\n");
    std::filesystem::permissions(folder.path() / "xdg-open", std::filesystem::perms::owner_all);
    const std::filesystem::path map = folder.path() / "a map's $(name).png";
    {
        const SearchPath path(folder.path().string());
        ASSERT_TRUE(openWithDesktop(map));
    }
    EXPECT_EQ(test_files::readText(said), map.string());
    // The opener is nobody's child here (unless this process takes in orphans: the first of a
    // namespace, or a subreaper, is given it once its starter has gone).
    int subreaper = 0;
    if (::getpid() == 1 || (::prctl(PR_GET_CHILD_SUBREAPER, &subreaper) == 0 && subreaper != 0)) return;
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(OpenWithDesktop, MissingXdgOpenIsReported) {
    test_support::TempFolder folder;
    const SearchPath path(folder.path().string());
    EXPECT_FALSE(openWithDesktop(folder.path()));
}

} // namespace
} // namespace ravelin::interface_platform
