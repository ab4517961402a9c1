#pragma once
// A tall map drawn through a window of rows. Chunks are drawn in a fixed order, and the rows each
// may touch are known beforehand; once no chunk still to come touches a band of rows, the band is
// final and handed on, and the window no longer needs to hold it. Chunks are drawn roughly from
// one edge of the map to the other, so the window stays a few bands tall whatever the map's size.

#include "image/image_buffer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ravelin {

// Map rows `top` to `bottom`, both included.
struct RowSpan {
    std::int64_t top;
    std::int64_t bottom;
};

class BandedImage {
  public:
    // Band `band` (map rows band x bandRows on, bandRows of them, fewer at the bottom) is final:
    // `pixels` holds its rows, width pixels each, or is null when nothing was ever drawn there
    // (every pixel transparent white). The pixels are valid only during the call.
    using BandSink = std::function<void(std::int64_t band, const Colour* pixels)>;

    // `spans` holds the rows of every chunk to be drawn, in drawing order.
    BandedImage(int width, std::int64_t height, int bandRows, std::vector<RowSpan> spans, BandSink sink);

    // Before drawing chunk `k` of the order: hands on the bands no chunk from k on touches, and
    // returns a window that holds every row chunk k touches.
    ImageBuffer& before(std::size_t k);
    // Every chunk is drawn: hands on the remaining bands.
    void finish();

    std::int64_t bandCount() const { return static_cast<std::int64_t>(handed_.size()); }
    // The tallest the window grew, in rows (for the benchmark's figures and the tests).
    int tallestWindow() const { return tallestWindow_; }

  private:
    void handOn(std::int64_t band);
    void reframe(std::int64_t firstBand, std::int64_t endBand);

    int width_;
    std::int64_t height_;
    int bandRows_;
    std::vector<RowSpan> spans_;
    std::vector<std::int64_t> laterTop_;    // the smallest top of the chunks from k on
    std::vector<std::int64_t> laterBottom_; // the largest bottom of the chunks from k on
    BandSink sink_;
    std::vector<bool> handed_;
    ImageBuffer window_;
    std::int64_t windowFirstBand_ = 0;
    std::int64_t windowEndBand_ = 0;
    int tallestWindow_ = 0;
};

} // namespace ravelin
