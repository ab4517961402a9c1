/*
 * Checks PNG output by writing images and reading them back. A 5 x 3 sample goes through
 * writeImage() in both of its modes and must give the same pixels, mirrored or not; a tall image
 * goes through PngStream and must give the very bytes of writePng(). Further tests cover writes
 * that fail and the size and memory limits of readPng(). Every test works in a temporary folder of
 * its own, made before it and removed after it.
 */
#include "image/image_buffer.h"
#include "output/png_stream.h"
#include "output/png_writer.h"
#include "output/write_image.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

class PngOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ravelin-png-XXXXXX").string();
        // mkdtemp() replaces the XXXXXX inside the buffer it is given, so pattern must be writable
        // and names the real folder only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // A 5 x 3 image (odd width) whose every pixel differs.
    static ImageBuffer sample() {
        // The largest products, 40 * 4 = 160 and 70 * 2 = 140, fit a byte, so no two pixels wrap
        // to the same colour. Column 2 has alpha 128 to show whether partial transparency
        // survives.
        ImageBuffer image(5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                image.set(x, y,
                          Colour{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(70 * y), 9,
                                 static_cast<std::uint8_t>(x == 2 ? 128 : 255)});
        return image;
    }

    static std::vector<Colour> pixelsOf(const fs::path& file) {
        int width = 0, height = 0;
        std::vector<unsigned char> bytes;
        // EXPECT and not ASSERT: gtest's fatal assertions need a function that returns void.
        EXPECT_TRUE(readPng(file.string(), width, height, bytes));
        EXPECT_EQ(width, 5);
        EXPECT_EQ(height, 3);
        std::vector<Colour> pixels;
        // Four bytes make one pixel, in the order of Colour's fields; i + 3 < size keeps the last
        // read inside the buffer.
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
            pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        return pixels;
    }

    std::string render(bool lowRamWrite, bool mirror, const std::string& name) {
        RenderOptions options;
        options.lowRamWrite = lowRamWrite;
        options.mirror = mirror;
        options.customOutput = true;
        options.outputName = (folder / name).string();
        ImageBuffer image = sample();
        // writeImage() must leave the records empty and the image without width. The test of files
        // that cannot be created comes through here too, so this holds for failed writes as well.
        std::vector<ChunkEntry> records(3);
        const std::string written = writeImage(options, image, records, "world");
        EXPECT_TRUE(records.empty());
        EXPECT_EQ(image.width(), 0);
        return written;
    }

    fs::path folder;
};

TEST_F(PngOutput, BothWritersGiveTheSamePixels) {
    const auto whole = pixelsOf(render(false, false, "whole.png"));
    const auto rows = pixelsOf(render(true, false, "rows.png"));
    EXPECT_EQ(whole, rows);
    const ImageBuffer original = sample();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(whole[y * 5 + x], original.get(x, y));
}

TEST_F(PngOutput, MirrorReversesEveryRowWithBothWriters) {
    const auto whole = pixelsOf(render(false, true, "whole.png"));
    const auto rows = pixelsOf(render(true, true, "rows.png"));
    EXPECT_EQ(whole, rows);
    const ImageBuffer original = sample();
    // Column x must hold the sample's column 4 - x of the same row: whole[6] is pixel (1, 1) and
    // equals the sample's (3, 1), whose red is 120.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(whole[y * 5 + x], original.get(4 - x, y));
    EXPECT_EQ(whole[2], original.get(2, 0)); // the middle column of an odd width stays in place
}

// The stream against writePng, with the rows reported final as the views report them (from the
// bottom up), from the top down, and all at the end; with and without threads; and with no room
// for pieces waiting their turn, so that those below must wait until the ones above are written.
TEST_F(PngOutput, TheStreamWritesWritePngsBytesInAnyOrderOfFinalRows) {
    // Narrow and tall: a piece holds about 4000 rows, so the image has several.
    const int width = 64, height = 17000;
    // The casts below wrap modulo 256, which is wanted here: the values only need to vary. Every
    // fifth row has alpha 90.
    ImageBuffer image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.set(x, y,
                      Colour{static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y / 3),
                             static_cast<std::uint8_t>((x * y) >> 4),
                             static_cast<std::uint8_t>(y % 5 ? 255 : 90)});
    // Reads the whole file as raw bytes, since the stream must match the compressed file and not
    // just its pixels.
    const auto bytesOf = [](const fs::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    };
    for (const bool mirror : {false, true}) {
        const fs::path expected = folder / "expected.png";
        ASSERT_TRUE(writePng(expected.string(), image, mirror));
        enum class Order { BottomUp, TopDown, AtTheEnd };
        for (const Order order : {Order::BottomUp, Order::TopDown, Order::AtTheEnd})
            for (const int threads : {0, 3})
                for (const std::size_t heldLimit : {PngStream::kHeldLimit, std::size_t{1}}) {
                    const fs::path streamed = folder / "streamed.png";
                    // For each mirror setting, three orders, two thread counts and two limits make
                    // twelve streams, all written to the same path and compared with one expected
                    // file.
                    PngStream stream(streamed.string(), image, mirror, threads, heldLimit);
                    // Forty steps of 17000 / 40 = 425 rows. AtTheEnd skips the loop, so finish()
                    // has to write the image without one earlier report.
                    for (int step = 1; step <= 40 && order != Order::AtTheEnd; ++step) {
                        const int rows = height * step / 40;
                        // The two arguments bound the rows that are still open, not the finished
                        // ones. The first step from the bottom passes (0, 16575), the first from
                        // the top (425, 17000), and the last step of either leaves an empty range.
                        if (order == Order::BottomUp)
                            stream.rowsFinal(0, height - rows);
                        else
                            stream.rowsFinal(rows, height);
                    }
                    // The stream object still exists when the files are compared, so finish()
                    // itself must leave the complete file on disk.
                    ASSERT_TRUE(stream.finish()) << stream.error();
                    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure
                    // message.
                    EXPECT_TRUE(bytesOf(streamed) == bytesOf(expected))
                        << "order " << static_cast<int>(order) << ", " << threads << " threads, limit "
                        << heldLimit << (mirror ? ", mirrored" : "");
                }
    }
}

TEST_F(PngOutput, AFileThatCannotBeCreatedLeavesNothingBehind) {
    for (bool lowRamWrite : {false, true}) {
        // The parent folder does not exist, and neither mode may create it.
        const std::string name = render(lowRamWrite, false, "missing-folder/map.png");
        EXPECT_FALSE(fs::exists(name));
        EXPECT_FALSE(fs::exists(folder / "missing-folder"));
    }
    // An image without pixels is refused before a file appears.
    EXPECT_FALSE(writePng((folder / "empty.png").string(), ImageBuffer{}, false));
    EXPECT_FALSE(fs::exists(folder / "empty.png"));
    // Also catches leftovers under other names, such as a partly written file.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PngOutput, ReadingRefusesImagesBeyondItsLimitsFromTheHeader) {
    const fs::path file = folder / "small.png";
    ASSERT_TRUE(writePng(file.string(), sample(), false));
    int width = 0, height = 0;
    std::vector<unsigned char> bytes;
    // The limits are inclusive: 5 x 3 passes for an image of exactly that size, and one less on
    // either side fails.
    EXPECT_TRUE(readPng(file.string(), width, height, bytes, 5, 3));
    EXPECT_FALSE(readPng(file.string(), width, height, bytes, 4, 3));
    EXPECT_FALSE(readPng(file.string(), width, height, bytes, 5, 2));

    // Without limits of the caller's: at most a million pixels a side, and no more bytes than the
    // memory available.
    platform::setAvailableMemoryForTesting(5 * 3 * 4 - 1);
    const bool readInTooLittleMemory = readPng(file.string(), width, height, bytes);
    // The override outlasts the call, so it is taken back before the result is checked and before
    // the next read.
    platform::setAvailableMemoryForTesting(std::nullopt);
    EXPECT_FALSE(readInTooLittleMemory);
    const fs::path wide = folder / "wide.png";
    // One pixel over the default side limit, but a single row high, so the image stays small.
    // Limits given by the caller replace the default, as the last read shows.
    ASSERT_TRUE(writePng(wide.string(), ImageBuffer(kPngReadMaxSide + 1, 1), false));
    EXPECT_FALSE(readPng(wide.string(), width, height, bytes));
    EXPECT_TRUE(readPng(wide.string(), width, height, bytes, kPngReadMaxSide + 1, 1));
    EXPECT_EQ(width, kPngReadMaxSide + 1);
}

} // namespace
} // namespace ravelin
