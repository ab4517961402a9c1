// Output files written under a temporary name and renamed whole, and the PNG writer's side limit.

#include "output/png_writer.h"
#include "platform/output_file.h"
#include "image/image_buffer.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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
    ASSERT_TRUE(writePng(file.string(), image, false, {}, {}, &error)) << error;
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
