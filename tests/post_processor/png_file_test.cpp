// Reading and writing PNG files.

#include "png_file.h"

#include "memory_limit.h"
#include "test_images.h"

#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ravelin {
namespace {

using test::fileNames;
using test::PngLayout;
using test::TemporaryFolder;
using Rows = std::vector<std::vector<RgbaPixel>>;

using test::readBytes;
using test::withHeaderSize;
using test::writeBytes;

// Lowers the memory limit for one test.
class MemoryCap {
  public:
    // The cap is shared by the whole process, not tied to an image, so it affects any buffer asked
    // for while this object lives.
    explicit MemoryCap(std::uint64_t bytes) { setImageMemoryCap(bytes); }
    // Runs even when an ASSERT leaves the test early, so later tests do not inherit the cap. It
    // sets 0, which means no cap, instead of an earlier value; two of these objects must not be
    // nested.
    ~MemoryCap() { setImageMemoryCap(0); }
};

TEST(PngFile, WritesAndReadsBackEveryPixelExactly) {
    TemporaryFolder folder;
    // The pixels with low alpha still carry colour, such as {255, 0, 255, 1}. They would not
    // survive if colours were multiplied by alpha on the way to the file and divided again when
    // read.
    const RgbaImage image = test::makeImage({{{0, 0, 0, 0}, {255, 255, 255, 255}, {1, 2, 3, 4}},
                                             {{200, 100, 50, 128}, {9, 8, 7, 6}, {255, 0, 255, 1}}});
    std::string error;
    ASSERT_TRUE(writePng(folder.file("out.png"), image, error)) << error;
    EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"out.png"}) << "no temporary file is left";

    RgbaImage back;
    ASSERT_TRUE(readPng(folder.file("out.png"), back, error)) << error;
    EXPECT_EQ(test::pixelRows(back), test::pixelRows(image));
    // The size is read by a separate function that hands back no pixels. Different width and
    // height make a swap of the two visible.
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(readPngSize(folder.file("out.png"), width, height, error)) << error;
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
}

TEST(PngFile, ReadsEveryColourTypeAsRgba) {
    const RgbaPixel gray64{64, 64, 64, 255};
    const struct {
        const char* name;
        // In order: width, height, colour type, bit depth, interlacing, samples, palette as RGB
        // triples, and the alphas of the palette entries.
        PngLayout layout;
        // Formats without alpha must read as 255, and gray is copied to all three colours. In the
        // transparency row only two alphas are given for three palette entries, so the last one
        // counts as opaque. In the 4-bit row the samples are palette indices 1, 0, so the second
        // colour comes first.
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
        // The same name is used for each case, so every round writes its file before it reads.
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
            // No two pixels are alike: x and y are stored directly, and x * 9 + y is at most 80,
            // so it fits a byte. A row or column put in the wrong place by an interlace pass shows
            // up as a wrong position.
            const RgbaPixel pixel{x, y, static_cast<std::uint8_t>(x * 9 + y),
                                  static_cast<std::uint8_t>(255 - x)};
            // Samples are appended one row after another with the channels of a pixel side by
            // side, in the order red, green, blue, alpha.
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
    // The PNG signature is 8 bytes long, so 4 bytes cannot identify the file even though they are
    // the right ones. Such a file counts as foreign, not as damaged.
    writeBytes(folder.file("short.png"), good.substr(0, 4));
    // Removes the closing IEND chunk, which is 12 bytes, and 18 bytes before it. The signature and
    // header stay whole, so the failure comes while reading, not when the file is recognised.
    writeBytes(folder.file("cut.png"), good.substr(0, good.size() - 30));
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x55; // inside the compressed pixels: a CRC or inflate failure
    writeBytes(folder.file("flipped.png"), flipped);
    std::filesystem::create_directory(folder.file("folder.png"));

    const struct {
        const char* name;
        // For the folder, just its name is required in the message, which leaves open whether
        // opening or reading it is the step that fails.
        const char* messagePart;
    } cases[] = {
        {"missing.png", "cannot open image \""}, {"text.png", "is not a PNG image"},
        {"short.png", "is not a PNG image"},     {"cut.png", "cannot read \""},
        {"flipped.png", "cannot read \""},       {"folder.png", "folder.png"},
    };
    for (const auto& test : cases) {
        // Starts with pixels in it, so the emptiness check proves that a failed read clears the
        // image instead of leaving the old picture to be used by mistake.
        RgbaImage read = test::letterImage();
        error.clear();
        EXPECT_FALSE(readPng(folder.file(test.name), read, error)) << test.name;
        EXPECT_NE(error.find(test.messagePart), std::string::npos) << test.name << " gave: " << error;
        EXPECT_TRUE(read.empty()) << test.name;
    }
}

TEST(PngFile, RefusesAHeaderThatAsksForMoreMemoryThanCanBeHadBeforeTakingIt) {
    // Valid headers over the pixel data of one pixel. Had the memory been asked for, a 4 TB request
    // would end in "not enough memory" at best; the header check names the size and the limit.
    TemporaryFolder folder;
    test::writeTestPng(folder.file("small.png"),
                       {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {1, 2, 3, 4}, {}, {}});
    const std::string small = readBytes(folder.file("small.png"));
    // With a fixed limit of 2^30 = 1073741824 bytes, the expected message can name an exact
    // number.
    const MemoryCap cap(1 << 30); // the memory available changes from moment to moment
    const struct {
        std::uint32_t width, height;
        // The total is 1000000 x 1000000 x 4 bytes for the pixels plus two work rows of 1000000 x
        // 8 bytes: 4000000000000 + 16000000. The second size, the largest a PNG header allows on
        // each side, is checked without a byte count.
        std::string message;
    } cases[] = {
        {1000000, 1000000,
         "1000000 x 1000000 pixels is too large: it needs 4000016000000 bytes, more than the 1073741824 "
         "bytes of memory available"},
        {0x7fffffff, 0x7fffffff, "2147483647 x 2147483647 pixels is too large"},
    };
    for (const auto& test : cases) {
        // Only the size in the header is changed; the pixel data is still that of one pixel. A
        // reader that went on past the header would therefore fail with a different message.
        writeBytes(folder.file("huge.png"), withHeaderSize(small, test.width, test.height));
        const std::string expectedStart = "cannot read \"" + folder.file("huge.png") + "\": an image of ";
        std::uint32_t width = 0, height = 0;
        std::string error;
        EXPECT_FALSE(readPngSize(folder.file("huge.png"), width, height, error));
        // rfind with position 0 looks for a match at the start alone, so this tests a prefix. Both
        // functions must give the same message, since both check the header.
        EXPECT_EQ(error.rfind(expectedStart + test.message, 0), 0u) << error;
        RgbaImage image;
        error.clear();
        EXPECT_FALSE(readPng(folder.file("huge.png"), image, error));
        EXPECT_EQ(error.rfind(expectedStart + test.message, 0), 0u) << error;
        EXPECT_TRUE(image.empty());
    }
}

TEST(PngFile, TheMemoryLimitFollowsTheSystemAndALowerCap) {
    EXPECT_GT(availableMemory(), 0u) << "Linux tells the memory available in /proc/meminfo";
    EXPECT_GT(imageMemoryLimit(), 0u);

    TemporaryFolder folder;
    test::writeTestPng(folder.file("small.png"),
                       {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {1, 2, 3, 4}, {}, {}});
    writeBytes(folder.file("wide.png"), withHeaderSize(readBytes(folder.file("small.png")), 1024, 1024));
    // Low enough that a small image crosses it: 2^20 = 1048576 bytes.
    const MemoryCap cap(1 << 20);
    EXPECT_EQ(imageMemoryLimit(), 1u << 20);
    RgbaImage image;
    std::string error;
    // 1024 x 1024 x 4 bytes and two work rows of 1024 x 8 bytes.
    EXPECT_FALSE(readPng(folder.file("wide.png"), image, error));
    EXPECT_NE(error.find("an image of 1024 x 1024 pixels is too large: it needs 4210688 bytes, more than the "
                         "1048576 bytes of memory available"),
              std::string::npos)
        << error;
    // Every other image buffer keeps to the same limit.
    EXPECT_FALSE(image.allocate(1024, 1024, error));
    EXPECT_EQ(error,
              "an image of 1024 x 1024 pixels is too large: it needs 4194304 bytes, more than the 1048576 "
              "bytes of memory available");
    // 512 x 512 x 4 is exactly 1048576, so a request equal to the limit is still granted.
    EXPECT_TRUE(image.allocate(512, 512, error)) << error;
}

TEST(PngFile, AFailedWriteLeavesNothingAndKeepsAnEarlierFile) {
    TemporaryFolder folder;
    std::string error;
    // The parent folder does not exist, and writing must not create it: the listing afterwards is
    // empty.
    EXPECT_FALSE(writePng(folder.file("no such folder/out.png"), test::letterImage(), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_TRUE(fileNames(folder.path()).empty());

    // The target is a folder: the image is written, but cannot take the folder's place.
    std::filesystem::create_directories(folder.path() / "taken.png" / "inside");
    EXPECT_FALSE(writePng(folder.file("taken.png"), test::letterImage(), error));
    EXPECT_NE(error.find("cannot move"), std::string::npos) << error;
    EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"taken.png"});

    // An image without pixels is refused as well, and again nothing is added to the folder.
    EXPECT_FALSE(writePng(folder.file("empty.png"), RgbaImage(), error));
    EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"taken.png"});
}

TEST(PngFile, AWriteThatTheDiskRefusesKeepsTheOldFileAndLeavesNoTemporary) {
    // The three disks make the write fail at different moments: during the image data, at the
    // final flush, and when the temporary file is created.
    enum class Disk { smallTmpfs, fullTmpfs, readOnly };
    // Noise hardly compresses, so the file stays near 700 x 700 x 4 = 1960000 bytes and cannot fit
    // on a disk of 1048576.
    const RgbaImage noise = test::noiseImage(700, 700); // about 2 MB of PNG, twice the disk
    const RgbaImage small = test::letterImage();
    const struct {
        const char* name;
        Disk disk;
        // A reference, so the noise is not copied into the table; both images are declared before
        // it and outlive it.
        const RgbaImage& image;
        std::string reason;
    } cases[] = {
        // libpng's own writes fail half way through the image.
        {"image larger than the disk", Disk::smallTmpfs, noise, "No space left on device"},
        // The whole image sits in the stdio buffer; only the last flush hears of the full disk.
        {"disk already full", Disk::fullTmpfs, small, "No space left on device"},
        {"read-only file system", Disk::readOnly, small,
         "cannot create a temporary file beside it: Read-only file system"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TemporaryFolder folder;
        const std::filesystem::path disk = folder.path() / "disk";
        const std::string target = (disk / "map.png").string();
        // Declared after the folder and so destroyed before it, which means the mount goes away
        // while the folder below it still exists.
        test::TestMount mount;
        std::string error;
        if (test.disk == Disk::readOnly) {
            std::filesystem::create_directory(folder.path() / "files");
            // The old image has to be written through the ordinary folder first, because nothing
            // can be written through the read-only view.
            ASSERT_TRUE(writePng(folder.file("files/map.png"), small, error)) << error;
            // Mounting may not be permitted where the tests run. The skip returns from the whole
            // test, so the cases after this one are not run either.
            if (!mount.readOnlyView(folder.path() / "files", disk)) GTEST_SKIP() << mount.failure();
        } else {
            if (!mount.tmpfs(disk, 1 << 20)) GTEST_SKIP() << mount.failure();
            ASSERT_TRUE(writePng(target, small, error)) << error;
            // The filler comes after the old image, so there is a file to protect before the space
            // runs out.
            if (test.disk == Disk::fullTmpfs) test::fillFileSystem(disk / "filler");
        }
        // Taken after the setup, so the filler is part of the expected listing and anything extra
        // must come from the failed write.
        const auto namesBefore = fileNames(disk);
        const std::string bytesBefore = readBytes(target);

        EXPECT_FALSE(writePng(target, test.image, error));
        // The whole message is compared, including the system's own reason. That reason must be
        // picked up when the failure happens, before the cleanup can replace it with another
        // error.
        EXPECT_EQ(error, "cannot write \"" + target + "\": " + test.reason);
        EXPECT_EQ(fileNames(disk), namesBefore) << "no unfinished file is left";
        EXPECT_EQ(readBytes(target), bytesBefore) << "the old image is kept";
    }
}

// The old content is shorter than a PNG and not an image, so reading back the letters proves that
// the file was replaced as a whole.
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
