// Reading and writing PNG files.

#include "png_file.h"
#include "test_images.h"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ravelin {
namespace {

using test::fileNames;
using test::PngLayout;
using test::TemporaryFolder;
using Rows = std::vector<std::vector<RgbaPixel>>;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PngFile, WritesAndReadsBackEveryPixelExactly) {
    TemporaryFolder folder;
    const RgbaImage image = test::makeImage({{{0, 0, 0, 0}, {255, 255, 255, 255}, {1, 2, 3, 4}},
                                             {{200, 100, 50, 128}, {9, 8, 7, 6}, {255, 0, 255, 1}}});
    std::string error;
    ASSERT_TRUE(writePng(folder.file("out.png"), image, error)) << error;
    EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"out.png"}) << "no temporary file is left";

    RgbaImage back;
    ASSERT_TRUE(readPng(folder.file("out.png"), back, error)) << error;
    EXPECT_EQ(test::pixelRows(back), test::pixelRows(image));
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(readPngSize(folder.file("out.png"), width, height, error)) << error;
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
}

TEST(PngFile, ReadsEveryColourTypeAsRgba) {
    const RgbaPixel gray64{64, 64, 64, 255};
    const struct {
        const char* name;
        PngLayout layout;
        Rows expected;
    } cases[] = {
        {"gray 8",
         {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {64, 200}, {}, {}},
         {{gray64, {200, 200, 200, 255}}}},
        {"gray 1",
         {2, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0, 255}, {}, {}},
         {{{0, 0, 0, 255}, {255, 255, 255, 255}}}},
        {"gray alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {64, 10}, {}, {}}, {{{64, 64, 64, 10}}}},
        {"rgb", {1, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3}, {}, {}}, {{{1, 2, 3, 255}}}},
        {"rgb 16", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {1, 2, 3}, {}, {}}, {{{1, 2, 3, 255}}}},
        {"rgba 16", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {1, 2, 3, 4}, {}, {}}, {{{1, 2, 3, 4}}}},
        {"palette with transparency",
         {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2}, {10, 20, 30, 40, 50, 60, 70, 80, 90}, {0, 128}},
         {{{10, 20, 30, 0}, {40, 50, 60, 128}, {70, 80, 90, 255}}}},
        {"palette 4-bit",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {1, 0}, {1, 1, 1, 2, 2, 2}, {}},
         {{{2, 2, 2, 255}, {1, 1, 1, 255}}}},
    };
    TemporaryFolder folder;
    for (const auto& test : cases) {
        const std::string path = folder.file("case.png");
        test::writeTestPng(path, test.layout);
        RgbaImage image;
        std::string error;
        ASSERT_TRUE(readPng(path, image, error)) << test.name << ": " << error;
        EXPECT_EQ(test::pixelRows(image), test.expected) << test.name;
    }
}

TEST(PngFile, PutsInterlacedImagesTogether) {
    // 9 x 9 covers all seven interlace passes; every pixel carries its own position.
    PngLayout layout{9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, {}, {}, {}};
    Rows expected;
    for (std::uint8_t y = 0; y < 9; ++y) {
        expected.emplace_back();
        for (std::uint8_t x = 0; x < 9; ++x) {
            const RgbaPixel pixel{x, y, static_cast<std::uint8_t>(x * 9 + y),
                                  static_cast<std::uint8_t>(255 - x)};
            layout.samples.insert(layout.samples.end(), {pixel.red, pixel.green, pixel.blue, pixel.alpha});
            expected.back().push_back(pixel);
        }
    }
    TemporaryFolder folder;
    test::writeTestPng(folder.file("interlaced.png"), layout);
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(readPng(folder.file("interlaced.png"), image, error)) << error;
    EXPECT_EQ(test::pixelRows(image), expected);
}

TEST(PngFile, RefusesMissingForeignAndDamagedFiles) {
    TemporaryFolder folder;
    const RgbaImage image = test::letterImage();
    std::string error;
    ASSERT_TRUE(writePng(folder.file("good.png"), image, error)) << error;
    const std::string good = readBytes(folder.file("good.png"));
    writeBytes(folder.file("text.png"), "this is not an image at all");
    writeBytes(folder.file("short.png"), good.substr(0, 4));
    writeBytes(folder.file("cut.png"), good.substr(0, good.size() - 30));
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x55; // inside the compressed pixels: a CRC or inflate failure
    writeBytes(folder.file("flipped.png"), flipped);
    std::filesystem::create_directory(folder.file("folder.png"));

    const struct {
        const char* name;
        const char* messagePart;
    } cases[] = {
        {"missing.png", "cannot open image \""}, {"text.png", "is not a PNG image"},
        {"short.png", "is not a PNG image"},     {"cut.png", "cannot read \""},
        {"flipped.png", "cannot read \""},       {"folder.png", "folder.png"},
    };
    for (const auto& test : cases) {
        RgbaImage read = test::letterImage();
        error.clear();
        EXPECT_FALSE(readPng(folder.file(test.name), read, error)) << test.name;
        EXPECT_NE(error.find(test.messagePart), std::string::npos) << test.name << " gave: " << error;
        EXPECT_TRUE(read.empty()) << test.name;
    }
}

TEST(PngFile, RefusesAHeaderThatAsksForMoreMemoryThanCanBeHad) {
    // A valid header of 2^31-1 x 2^31-1 pixels and no pixel data: refused before any row is read.
    TemporaryFolder folder;
    test::writeTestPng(folder.file("small.png"),
                       {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {1, 2, 3, 4}, {}, {}});
    std::string bytes = readBytes(folder.file("small.png"));
    // IHDR's width and height follow the signature (8), the chunk length (4) and type (4).
    const std::string huge = "\x7f\xff\xff\xff\x7f\xff\xff\xff";
    bytes.replace(16, 8, huge);
    // Mend the chunk's CRC, over type and data (17 bytes from offset 12).
    const png_uint_32 crc =
        static_cast<png_uint_32>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    writeBytes(folder.file("huge.png"), bytes);

    std::uint32_t width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(readPngSize(folder.file("huge.png"), width, height, error)) << error;
    EXPECT_EQ(width, 0x7fffffffu);
    RgbaImage image;
    EXPECT_FALSE(readPng(folder.file("huge.png"), image, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(PngFile, AFailedWriteLeavesNothingAndKeepsAnEarlierFile) {
    TemporaryFolder folder;
    std::string error;
    EXPECT_FALSE(writePng(folder.file("no such folder/out.png"), test::letterImage(), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_TRUE(fileNames(folder.path()).empty());

    // The target is a folder: the image is written, but cannot take the folder's place.
    std::filesystem::create_directories(folder.path() / "taken.png" / "inside");
    EXPECT_FALSE(writePng(folder.file("taken.png"), test::letterImage(), error));
    EXPECT_NE(error.find("cannot move"), std::string::npos) << error;
    EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"taken.png"});

    EXPECT_FALSE(writePng(folder.file("empty.png"), RgbaImage(), error));
    EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"taken.png"});
}

TEST(PngFile, ReplacesAFileThatIsAlreadyThere) {
    TemporaryFolder folder;
    writeBytes(folder.file("out.png"), "old");
    std::string error;
    ASSERT_TRUE(writePng(folder.file("out.png"), test::letterImage(), error)) << error;
    RgbaImage back;
    ASSERT_TRUE(readPng(folder.file("out.png"), back, error)) << error;
    EXPECT_EQ(test::pixelRows(back), test::pixelRows(test::letterImage()));
}

} // namespace
} // namespace ravelin
