// Whole writes and exclusive creates: a file is replaced by a complete one or left as it was, and
// no temporary is ever left behind.

#include "platform/file_writing.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "settings_test_files.h"
#include "world_builder.h"

namespace ravelin::interface_platform {
namespace {

using test_files::readText;
using test_files::writeText;

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t permissionsOf(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status.st_mode & 07777;
}

TEST(WriteFileWhole, ReplacesTheContentAndKeepsPermissionsAndLinks) {
    test_support::TempFolder folder;
    const std::filesystem::path file = folder.path() / "settings.dat";
    EXPECT_EQ(writeFileWhole(file, "first\r\n"), "");
    EXPECT_EQ(readText(file), "first\r\n");

    std::filesystem::permissions(file, std::filesystem::perms(0640));
    EXPECT_EQ(writeFileWhole(file, "second"), "");
    EXPECT_EQ(readText(file), "second");
    EXPECT_EQ(permissionsOf(file), 0640U);

    // A job script: its owner may run it.
    EXPECT_EQ(writeFileWhole(folder.path() / "renderJob0.sh", "#!/bin/sh\n", FileUse::OwnerRuns), "");
    EXPECT_NE(permissionsOf(folder.path() / "renderJob0.sh") & S_IXUSR, 0U);

    // A link is written through and stays a link.
    std::filesystem::create_symlink(file, folder.path() / "link.dat");
    EXPECT_EQ(writeFileWhole(folder.path() / "link.dat", "third"), "");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.dat"));
    EXPECT_EQ(readText(file), "third");

    EXPECT_EQ(namesIn(folder.path()),
              (std::vector<std::string>{"link.dat", "renderJob0.sh", "settings.dat"}));
}

TEST(WriteFileWhole, FailureLeavesTheOldFileAndNoTemporary) {
    test_support::TempFolder folder;
    EXPECT_EQ(writeFileWhole(folder.path() / "missing" / "settings.dat", "x"), "No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));

    // A file size limit makes the write fail after part of the bytes went out, as a disk that
    // fills up midway does, and needs no privileges.
    const std::filesystem::path file = folder.path() / "settings.dat";
    writeText(file, "old settings\r\n");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;
    void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string reason = writeFileWhole(file, std::string(5000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(readText(file), "old settings\r\n");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"settings.dat"});
}

TEST(CreateNewFile, OnlyTheFirstCreateSucceeds) {
    test_support::TempFolder folder;
    const std::filesystem::path log = folder.path() / "renderJob0.log";
    EXPECT_EQ(createNewFile(log), NewFile::Created);
    EXPECT_EQ(readText(log), "");
    EXPECT_EQ(createNewFile(log), NewFile::Exists);
    std::filesystem::create_directory(folder.path() / "renderJob1.log");
    EXPECT_EQ(createNewFile(folder.path() / "renderJob1.log"), NewFile::Exists);

    std::string reason;
    EXPECT_EQ(createNewFile(folder.path() / "missing" / "renderJob0.log", &reason), NewFile::Failed);
    EXPECT_EQ(reason, "No such file or directory");
}

} // namespace
} // namespace ravelin::interface_platform
