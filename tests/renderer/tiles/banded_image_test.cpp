// Drawing through the band window leaves every band as drawing the whole map would, hands each
// band a chunk touches on exactly once and no other, and keeps the window a few bands tall when the
// chunks go up the map.

#include "tiles/banded_image.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

namespace ravelin {
namespace {

constexpr int kWidth = 7;
constexpr int kBand = 16;

// A chunk "drawing": every row of its span gets a mark that depends on what the pixel held, so
// the order of drawing shows.
void draw(ImageBuffer& image, const RowSpan& span, int chunk, std::int64_t height) {
    for (std::int64_t row = std::max<std::int64_t>(span.top, 0); row <= std::min(span.bottom, height - 1); ++row) {
        for (int column = 0; column < kWidth; ++column) {
            ASSERT_TRUE(image.contains(column, row)) << "chunk " << chunk << " row " << row;
            Colour& pixel = image.at(column, row);
            pixel.red = static_cast<std::uint8_t>(pixel.red * 3 + chunk);
            pixel.alpha = 255;
        }
    }
}

void expectSameAsWholeMap(std::int64_t height, const std::vector<RowSpan>& spans, int tallestAllowed) {
    ImageBuffer whole(kWidth, static_cast<int>(height));
    for (std::size_t k = 0; k < spans.size(); ++k) draw(whole, spans[k], static_cast<int>(k), height);

    std::map<std::int64_t, int> handed;
    ImageBuffer assembled(kWidth, static_cast<int>(height));
    BandedImage banded(kWidth, height, kBand, spans, [&](std::int64_t band, const Colour* pixels, const std::uint16_t*) {
        ++handed[band];
        ASSERT_NE(pixels, nullptr) << "band " << band;
        for (std::int64_t row = band * kBand; row < std::min<std::int64_t>(height, (band + 1) * kBand); ++row)
            for (int column = 0; column < kWidth; ++column)
                assembled.at(column, row) = pixels[(row - band * kBand) * kWidth + column];
    });
    for (std::size_t k = 0; k < spans.size(); ++k) draw(banded.before(k), spans[k], static_cast<int>(k), height);
    banded.finish();

    std::set<std::int64_t> touched;
    for (const RowSpan& span : spans)
        for (std::int64_t row = std::max<std::int64_t>(span.top, 0); row <= std::min(span.bottom, height - 1); ++row)
            touched.insert(row / kBand);
    EXPECT_EQ(handed.size(), touched.size());
    for (const auto& [band, times] : handed) {
        EXPECT_EQ(times, 1) << "band " << band;
        EXPECT_TRUE(touched.count(band)) << "band " << band << " is touched by no chunk";
    }
    EXPECT_EQ(assembled.pixels(), whole.pixels());
    EXPECT_LE(banded.tallestWindow(), tallestAllowed);
}

TEST(BandedImage, ChunksGoingUpTheMapNeedAFewBands) {
    // 60 chunks, each 40 rows tall, spots 8 rows apart from the bottom up, two per row of spots.
    const std::int64_t height = 600;
    std::vector<RowSpan> spans;
    for (int k = 0; k < 120; ++k) {
        const std::int64_t top = height - 40 - 8 * (k / 2);
        spans.push_back({top, top + 39});
    }
    // The span of a chunk reaches into four bands at most, and the chunk before it one more.
    expectSameAsWholeMap(height, spans, 5 * kBand);
}

TEST(BandedImage, AnyOrderStaysExact) {
    std::mt19937 random(7);
    const std::int64_t height = 333;
    std::vector<RowSpan> spans;
    for (int k = 0; k < 80; ++k) {
        const std::int64_t top = static_cast<std::int64_t>(random() % 380) - 30; // some past the edges
        spans.push_back({top, top + static_cast<std::int64_t>(random() % 50)});
    }
    expectSameAsWholeMap(height, spans, static_cast<int>(height));
}

TEST(BandedImage, AWindowOfSomeColumnsHandsOnOnlyTheBandsItsChunksTouch) {
    // Two chunks far apart in a tall map, in columns 100 to 106: the bands between them are never
    // held, and the window is addressed with the map's own columns.
    constexpr std::int64_t kLeft = 100;
    const std::int64_t height = std::int64_t{1} << 40;
    std::map<std::int64_t, Colour> handed; // each band's third row's first pixel
    BandedImage banded(kWidth, height, kBand, {{kBand + 2, kBand + 3}, {height - 5, height + 20}},
                       [&](std::int64_t band, const Colour* pixels, const std::uint16_t*) {
                           ASSERT_NE(pixels, nullptr);
                           handed[band] = pixels[2 * kWidth];
                       }, kLeft);
    ImageBuffer& first = banded.before(0);
    EXPECT_FALSE(first.contains(kLeft - 1, kBand + 2));
    EXPECT_FALSE(first.contains(kLeft + kWidth, kBand + 2));
    first.set(kLeft, kBand + 2, Colour{1, 2, 3, 255});
    banded.before(1).set(kLeft + kWidth - 1, height - 5, Colour{4, 5, 6, 255});
    banded.finish();
    const std::int64_t last = (height - 1) / kBand;
    EXPECT_EQ(banded.touchedBands(), (std::vector<std::int64_t>{1, last}));
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1], (Colour{1, 2, 3, 255}));
    EXPECT_LE(banded.tallestWindow(), kBand);
}

} // namespace
} // namespace ravelin
