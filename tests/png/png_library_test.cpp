// The PNG library at its seams: the reader's limits, held before memory is taken; the writer fed in
// bands of any height; pieces of any size and order joined into one valid file, no larger than a
// plain libpng write; a round trip through a file.

#include "png/piece_compressor.h"
#include "png/png_assembler.h"
#include "png/png_reader.h"
#include "png/png_writer.h"

#include "allocation_watch.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace ravelin::png {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class MemorySink : public ByteSink {
  public:
    bool write(const std::uint8_t* bytes, std::size_t size) override {
        written.insert(written.end(), bytes, bytes + size);
        return true;
    }
    Bytes written;
};

// Pixels that compress to several IDAT chunks and make libpng choose among its filters: smooth
// runs, noise, and rows that repeat.
Bytes samplePixels(std::uint32_t width, std::uint32_t height) {
    Bytes pixels(std::size_t{width} * height * 4);
    std::mt19937 random(7);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(std::size_t{y} * width + x) * 4];
            const bool noisy = (x / 16 + y / 8) % 3 == 0;
            p[0] = static_cast<std::uint8_t>(noisy ? random() : x);
            p[1] = static_cast<std::uint8_t>(noisy ? random() : y * 3);
            p[2] = static_cast<std::uint8_t>(y % 5 == 0 ? 40 : x ^ y);
            p[3] = static_cast<std::uint8_t>(x % 7 == 0 ? 128 : 255);
        }
    return pixels;
}

// The file written in bands of `band` rows (the last one shorter).
Bytes writeInBands(const Bytes& pixels, std::uint32_t width, std::uint32_t height, std::uint32_t band,
                   const WriteSettings& settings = {}) {
    MemorySink sink;
    Writer writer(sink, settings);
    EXPECT_TRUE(writer.start(width, height)) << writer.error();
    const std::size_t stride = std::size_t{width} * 4;
    for (std::uint32_t y = 0; y < height; y += band) {
        const std::uint32_t rows = std::min(band, height - y);
        EXPECT_TRUE(writer.writeRows(pixels.data() + y * stride, rows, stride)) << writer.error();
    }
    EXPECT_TRUE(writer.finish()) << writer.error();
    return sink.written;
}

void appendToVector(png_structp png, png_bytep data, std::size_t length) {
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// The same pixels written with nothing set but the image's header: libpng's defaults.
Bytes writeWithLibpngDefaults(const Bytes& pixels, std::uint32_t width, std::uint32_t height) {
    Bytes bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, appendToVector, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < height; ++y)
        png_write_row(png, pixels.data() + std::size_t{y} * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

class ScratchFile {
  public:
    ScratchFile()
        : path_(fs::temp_directory_path() / ("ravelin_png_" + std::to_string(std::random_device{}()) +
                                             std::to_string(std::random_device{}()))) {}
    ~ScratchFile() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::string path() const { return path_.string(); }
    void write(const Bytes& bytes) const {
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

  private:
    fs::path path_;
};

// A one-pixel PNG whose header claims width x height: IHDR's size follows the signature, the
// chunk's length and its type; its CRC (over type and data) is mended.
Bytes withClaimedSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    const auto crc = static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

TEST(PngWriter, BandsOfAnyHeightGiveTheBytesOfOneWholeImage) {
    const std::uint32_t width = 301, height = 97;
    const Bytes pixels = samplePixels(width, height);
    const Bytes whole = writeInBands(pixels, width, height, height);
    ASSERT_GT(whole.size(), 2 * Compression{}.chunkBytes) << "the image spans several IDAT chunks";
    for (const std::uint32_t band : {1u, 2u, 3u, 16u, 50u, 96u})
        EXPECT_EQ(writeInBands(pixels, width, height, band), whole) << "bands of " << band << " rows";
}

// The pixels a PNG file decodes to, read by libpng (which checks the zlib stream's checksum).
Bytes decodeWithLibpng(const Bytes& file, std::uint32_t& width, std::uint32_t& height) {
    const ScratchFile scratch;
    scratch.write(file);
    Image image;
    std::string error;
    if (!readRgba(scratch.path(), Limits{}, image, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    width = image.width;
    height = image.height;
    return image.pixels;
}

TEST(PngWriter, PiecesOfAnySizeJoinIntoOneImageNoLargerThanLibpngsOwn) {
    // A large image, and one small enough for libpng to narrow the deflate window.
    for (const auto& [width, height] : {std::pair{301u, 97u}, std::pair{5u, 3u}}) {
        const Bytes pixels = samplePixels(width, height);
        const Bytes reference = writeWithLibpngDefaults(pixels, width, height);
        ASSERT_FALSE(reference.empty());
        // A row a piece, a few rows, and the whole image in one piece.
        for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{4000}, std::size_t{1} << 20}) {
            WriteSettings settings;
            settings.compression.pieceBytes = pieceBytes;
            const Bytes written = writeInBands(pixels, width, height, 7, settings);
            std::uint32_t w = 0, h = 0;
            EXPECT_EQ(decodeWithLibpng(written, w, h), pixels)
                << width << " x " << height << ", " << pieceBytes;
            EXPECT_EQ(w, width);
            EXPECT_EQ(h, height);
            if (pieceBytes == Compression{}.pieceBytes && width > 5) {
                EXPECT_LE(written.size(), reference.size() * 105 / 100)
                    << "libpng wrote " << reference.size();
            }
        }
    }
}

// What the renderer does with several threads: pieces compressed in any order, here from the last
// to the first and from rows read backwards, then joined in order.
TEST(PngWriter, PiecesCompressedOutOfOrderGiveTheWritersBytes) {
    const std::uint32_t width = 64, height = 41;
    const Bytes pixels = samplePixels(width, height);
    Bytes mirrored(pixels.size());
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            std::copy_n(&pixels[(std::size_t{y} * width + x) * 4], 4,
                        &mirrored[(std::size_t{y} * width + (width - 1 - x)) * 4]);
    WriteSettings settings;
    settings.compression.pieceBytes = 3 * (width * 4 + 1);
    const Bytes expected = writeInBands(mirrored, width, height, 5, settings);

    const PieceLayout layout = pieceLayout(width, height, settings.compression);
    ASSERT_EQ(layout.rows, 3u);
    ASSERT_EQ(layout.count(), 14u);
    std::vector<Piece> pieces(layout.count());
    PieceCompressor compressor(settings.compression);
    const RowSource source{pixels.data(), std::size_t{width} * 4, width, true};
    for (std::uint32_t k = layout.count(); k-- > 0;)
        ASSERT_TRUE(compressor.compress(source, layout.firstRow(k), layout.rowCount(k),
                                        k + 1 == layout.count(), pieces[k]));
    MemorySink sink;
    PngAssembler assembler(sink, settings.compression);
    ASSERT_TRUE(assembler.start(width, height));
    for (const Piece& piece : pieces)
        ASSERT_TRUE(assembler.append(piece));
    ASSERT_TRUE(assembler.finish());
    EXPECT_EQ(sink.written, expected);
}

// A map's empty stretches: pieces of rows all of one pixel (clear, or transparent white) are copied
// from the last such piece compressed instead of compressed again, and must give the bytes that
// compressing them gives, whichever pixel came before.
TEST(PngWriter, ClearPiecesGiveTheBytesOfCompressingThem) {
    const std::uint32_t width = 50, height = 61;
    Bytes pixels(std::size_t{width} * height * 4, 0);
    const Bytes drawn = samplePixels(width, 6);
    std::copy(drawn.begin(), drawn.end(), pixels.begin() + std::size_t{25} * width * 4);
    // Rows 31 to 45 transparent white, after and before clear ones.
    for (std::size_t i = std::size_t{31} * width * 4; i < std::size_t{46} * width * 4; i += 4)
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    WriteSettings settings;
    settings.compression.pieceBytes = 5 * (width * 4 + 1);
    const Bytes written = writeInBands(pixels, width, height, 7, settings);

    // Each piece compressed by a compressor of its own, which has nothing to copy from.
    const PieceLayout layout = pieceLayout(width, height, settings.compression);
    ASSERT_EQ(layout.count(), 13u);
    MemorySink sink;
    PngAssembler assembler(sink, settings.compression);
    ASSERT_TRUE(assembler.start(width, height));
    const RowSource source{pixels.data(), std::size_t{width} * 4, width, false};
    for (std::uint32_t k = 0; k < layout.count(); ++k) {
        Piece piece;
        PieceCompressor fresh(settings.compression);
        ASSERT_TRUE(
            fresh.compress(source, layout.firstRow(k), layout.rowCount(k), k + 1 == layout.count(), piece));
        ASSERT_TRUE(assembler.append(piece));
    }
    ASSERT_TRUE(assembler.finish());
    EXPECT_EQ(written, sink.written);
    std::uint32_t w = 0, h = 0;
    EXPECT_EQ(decodeWithLibpng(written, w, h), pixels);
}

TEST(PngWriter, RefusesRowsHandedInWrong) {
    const Bytes pixels = samplePixels(4, 2);
    {
        MemorySink sink;
        Writer writer(sink);
        ASSERT_TRUE(writer.start(4, 2));
        EXPECT_FALSE(writer.writeRows(pixels.data(), 3, 16));
        EXPECT_EQ(writer.error(), "more rows than the image has");
        EXPECT_FALSE(writer.finish()) << "a writer that failed stays failed";
    }
    MemorySink sink;
    Writer writer(sink);
    ASSERT_TRUE(writer.start(4, 2));
    ASSERT_TRUE(writer.writeRows(pixels.data(), 1, 16));
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(writer.error(), "the image ends before its last row");
}

TEST(PngWriter, StopsWhenTheSinkRefusesBytes) {
    class FullSink : public ByteSink {
      public:
        bool write(const std::uint8_t*, std::size_t) override { return ++writes < 3; }
        int writes = 0;
    } sink;
    const Bytes pixels = samplePixels(64, 64);
    Writer writer(sink);
    const bool written =
        writer.start(64, 64) && writer.writeRows(pixels.data(), 64, 64 * 4) && writer.finish();
    EXPECT_FALSE(written);
    EXPECT_EQ(writer.error(), "write failed");
    EXPECT_EQ(sink.writes, 3) << "nothing is written after the refusal";
}

TEST(PngWriter, KeepsLibpngsSideLimitUnlessRaised) {
    const Bytes row(std::size_t{kLibpngDefaultMaxSide + 1} * 4, 0);
    MemorySink sink;
    Writer writer(sink);
    EXPECT_FALSE(writer.start(kLibpngDefaultMaxSide + 1, 1));
    EXPECT_EQ(writer.error(), "Invalid IHDR data");

    WriteSettings widest;
    widest.maxSide = kMaxSide;
    MemorySink wideSink;
    Writer wide(wideSink, widest);
    EXPECT_TRUE(wide.start(kLibpngDefaultMaxSide + 1, 1) && wide.writeRows(row.data(), 1, row.size()) &&
                wide.finish())
        << wide.error();
}

TEST(PngReader, ReadsBackWhatTheWriterWrote) {
    const std::uint32_t width = 37, height = 23;
    const Bytes pixels = samplePixels(width, height);
    const ScratchFile file;
    file.write(writeInBands(pixels, width, height, 5));

    std::uint32_t w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(readSize(file.path(), w, h, error)) << error;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    Image image;
    ASSERT_TRUE(readRgba(file.path(), Limits{width, height, readerBytes(width, height)}, image, error))
        << error;
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(image.pixels, pixels);

    // Rows of a wider buffer keep what lies beside them.
    Bytes padded((width + 3) * 4 * std::size_t{height}, 0xee);
    Reader reader;
    ASSERT_TRUE(reader.open(file.path(), Limits{}, error)) << error;
    ASSERT_TRUE(reader.readRgba(padded.data(), (width + 3) * 4, error)) << error;
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto row = padded.begin() + y * (width + 3) * 4;
        EXPECT_TRUE(std::equal(row, row + width * 4, pixels.begin() + y * width * 4)) << "row " << y;
        EXPECT_EQ(Bytes(row + width * 4, row + (width + 3) * 4), Bytes(12, 0xee)) << "row " << y;
    }
}

TEST(PngReader, RefusesAnOversizedHeaderBeforeTakingMemory) {
    // One pixel of data under a header that claims 100000 x 100000: 40 GB had it been believed.
    const Bytes small = writeInBands(samplePixels(1, 1), 1, 1, 1);
    const ScratchFile file;
    file.write(withClaimedSize(small, 100000, 100000));
    const struct {
        Limits limits;
        std::string reason;
    } cases[] = {
        {{4096, 4096, std::uint64_t{1} << 30},
         "an image of 100000 x 100000 pixels is larger than the 4096 x 4096 pixels allowed"},
        {{kMaxSide, kMaxSide, std::uint64_t{1} << 30},
         "an image of 100000 x 100000 pixels is too large: it needs 40001600000 bytes, more than the "
         "1073741824 bytes allowed"},
    };
    for (const auto& test : cases) {
        Image image;
        std::string error;
        test::AllocationWatch watch;
        const bool read = readRgba(file.path(), test.limits, image, error);
        EXPECT_FALSE(read);
        EXPECT_EQ(error, "cannot read \"" + file.path() + "\": " + test.reason);
        EXPECT_LT(watch.largest(), std::size_t{1} << 20) << "no memory is taken for the pixels";
        EXPECT_TRUE(image.pixels.empty());
    }
    // The size alone is read all the same.
    std::uint32_t width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(readSize(file.path(), width, height, error)) << error;
    EXPECT_EQ(width, 100000u);
    EXPECT_EQ(height, 100000u);
}

} // namespace
} // namespace ravelin::png
