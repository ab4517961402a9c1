// Output files written under a temporary name and renamed whole, and the PNG writer's side limit.

#include "image/image_buffer.h"
#include "output/png_writer.h"
#include "platform/output_file.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using platform::OutputFile;

std::string text(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}

std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class OutputFileTest : public ::testing::Test {
  protected:
    fs::path target() const { return folder.path() / "map.txt"; }
    test_support::TempFolder folder;
};

TEST_F(OutputFileTest, TheTargetChangesOnlyWhenTheFileIsCommitted) {
    std::ofstream(target()) << "earlier";
    {
        OutputFile file(target().string());
        ASSERT_TRUE(file.isOpen()) << file.error();
        EXPECT_TRUE(file.write("half of it"));
        EXPECT_EQ(text(target()), "earlier");
        EXPECT_TRUE(fs::exists(file.temporaryName()));
    }
    EXPECT_EQ(text(target()), "earlier");
    EXPECT_EQ(filesIn(folder.path()), 1u);

    OutputFile file(target().string());
    EXPECT_TRUE(file.write("all of it"));
    EXPECT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(text(target()), "all of it");
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

TEST_F(OutputFileTest, TwoWritersOfOneTargetNeverMixAndTheLastCommitWins) {
    OutputFile first(target().string());
    OutputFile second(target().string());
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    EXPECT_NE(first.temporaryName(), second.temporaryName());
    first.write("first");
    second.write("second");
    EXPECT_TRUE(second.commit());
    EXPECT_TRUE(first.commit());
    EXPECT_EQ(text(target()), "first");
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

TEST_F(OutputFileTest, TheFileGetsTheModeAPlainlyCreatedFileGets) {
    const fs::path plain = folder.path() / "plain.txt";
    std::FILE* created = std::fopen(plain.c_str(), "wb");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    OutputFile file(target().string());
    ASSERT_TRUE(file.commit());
    struct stat expected {
    }, actual{};
    ASSERT_EQ(::stat(plain.c_str(), &expected), 0);
    ASSERT_EQ(::stat(target().c_str(), &actual), 0);
    EXPECT_EQ(actual.st_mode, expected.st_mode);
}

// Names up to the longest a file system takes: the temporary's name is cut to fit, not refused.
TEST_F(OutputFileTest, TargetsWithTheLongestNamesAreWritten) {
    for (const std::size_t length : {240u, 243u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path longTarget = folder.path() / (std::string(length - 4, 'n') + ".png");
        OutputFile file(longTarget.string());
        ASSERT_TRUE(file.isOpen()) << file.error();
        OutputFile second(longTarget.string());
        ASSERT_TRUE(second.isOpen()) << second.error();
        EXPECT_NE(file.temporaryName(), second.temporaryName());
        EXPECT_LE(fs::path(file.temporaryName()).filename().string().size(), 255u);
        EXPECT_TRUE(file.write("whole"));
        EXPECT_TRUE(file.commit()) << file.error();
        second.discard();
        EXPECT_EQ(text(longTarget), "whole");
        fs::remove(longTarget);
        EXPECT_EQ(filesIn(folder.path()), 0u);
    }
}

// A process id that no process has any more: a child that has ended and been waited for.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Only temporaries named as OutputFile names them, of a process that has ended, are removed: those
// of live processes may still be written, and other files are someone else's.
TEST_F(OutputFileTest, StaleTemporariesOfEndedProcessesAreRemoved) {
    const std::string ended = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getpid());
    const std::string longName = std::string(251, 'n') + ".png";
    const std::string longStale = std::string(255 - ended.size() - 6, 'n') + "." + ended + ".part";
    struct Row {
        std::string name;
        bool stale; // of map.txt, so removed by either call
    };
    const std::vector<Row> rows{
        {"map.txt." + ended + ".part", true},
        {"map.txt." + ended + "-3.part", true},
        {"map.txt." + alive + ".part", false},
        {"map.txt.1.part", false}, // init never ends
        {"map.txt.part", false},
        {"map.txt.12x.part", false},
        {"map.txt." + ended + "-.part", false},
        {"map.txt." + ended, false},
    };
    const auto plant = [&] {
        for (const Row& row : rows)
            std::ofstream(folder.path() / row.name) << "x";
        std::ofstream(folder.path() / ("other.txt." + ended + ".part")) << "x";
        std::ofstream(folder.path() / longStale) << "x";
    };
    plant();
    EXPECT_EQ(platform::removeStaleTemporariesOf(target().string()), 2u);
    for (const Row& row : rows)
        EXPECT_EQ(fs::exists(folder.path() / row.name), !row.stale) << row.name;
    EXPECT_TRUE(fs::exists(folder.path() / ("other.txt." + ended + ".part")));
    EXPECT_EQ(platform::removeStaleTemporariesOf((folder.path() / longName).string()), 1u);
    EXPECT_FALSE(fs::exists(folder.path() / longStale));

    // A folder of this program's own: every stale temporary, in folders below too.
    plant();
    fs::create_directories(folder.path() / "0" / "1");
    std::ofstream(folder.path() / "0" / "1" / ("2.png." + ended + ".part")) << "x";
    EXPECT_EQ(platform::removeStaleTemporaries(folder.path().string()), 5u);
    EXPECT_FALSE(fs::exists(folder.path() / ("other.txt." + ended + ".part")));
    EXPECT_FALSE(fs::exists(folder.path() / "0" / "1" / ("2.png." + ended + ".part")));
    EXPECT_TRUE(fs::exists(folder.path() / ("map.txt." + alive + ".part")));
}

TEST_F(OutputFileTest, AFileInAMissingFolderSaysWhy) {
    OutputFile file((folder.path() / "missing" / "map.txt").string());
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.error(), std::strerror(ENOENT));
    EXPECT_FALSE(file.write("text"));
    EXPECT_FALSE(file.commit());
}

// libpng's writer refuses sides above 1,000,000 pixels unless told otherwise; the format allows
// 2^31 - 1, and so does the writer.
TEST_F(OutputFileTest, APngWiderThanLibpngsDefaultLimitIsWritten) {
    const ImageBuffer image(1000001, 1);
    const fs::path file = folder.path() / "wide.png";
    std::string error;
    ASSERT_TRUE(writePng(file.string(), image, false, {}, &error)) << error;
    const std::string bytes = text(file);
    ASSERT_GT(bytes.size(), 24u);
    // IHDR's width: four bytes, most significant first, after the signature and the chunk's length and type.
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    EXPECT_EQ(byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19), 1000001u);
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

} // namespace
} // namespace ravelin
