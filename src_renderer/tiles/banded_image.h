#pragma once
// A tall map drawn through a window of rows. Chunks are drawn in a fixed order, and the rows each
// may touch are known beforehand; once no chunk still to come touches a band of rows, the band is
// final and handed on, and the window no longer needs to hold it. Chunks are drawn roughly from
// one edge of the map to the other, so the window stays a few bands tall whatever the map's size.
//
// The window may also cover only some of the map's columns (those its chunks reach), and only the
// bands some chunk touches are ever held or handed on: the rest are clear, and cost nothing, so a
// map with a few chunks far apart takes memory and time for those chunks alone.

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
    // `pixels` holds its rows, width pixels each from map column `left`, or is null when nothing
    // was drawn there after all (every pixel transparent white); `cells` likewise holds the block
    // codes of its pixels when the window keeps them, else it is null. Both are valid only during
    // the call.
    using BandSink = std::function<void(std::int64_t band, const Colour* pixels, const std::uint16_t* cells)>;

    // `spans` holds the rows of every chunk to be drawn, in drawing order; the window holds map
    // columns left to left + width - 1, and with `cells` the block code of every pixel too.
    BandedImage(int width, std::int64_t height, int bandRows, std::vector<RowSpan> spans, BandSink sink,
                std::int64_t left = 0, bool cells = false);

    // Before drawing chunk `k` of the order: hands on the bands no chunk from k on touches, and
    // returns a window that holds every row chunk k touches.
    ImageBuffer& before(std::size_t k);
    // Every chunk is drawn: hands on the remaining bands and lets the window's memory go.
    void finish();

    // The bands some chunk touches, in order: the only ones handed on.
    const std::vector<std::int64_t>& touchedBands() const { return touched_; }
    // The tallest the window grew, in rows (for the benchmark's figures and the tests).
    int tallestWindow() const { return tallestWindow_; }

  private:
    void handOn(std::size_t touchedIndex);
    void reframe(std::int64_t firstBand, std::int64_t endBand);

    int width_;
    std::int64_t height_;
    int bandRows_;
    std::int64_t left_;
    bool cells_;
    std::vector<RowSpan> spans_;
    std::vector<std::int64_t> laterTop_;    // the smallest top of the chunks from k on
    std::vector<std::int64_t> laterBottom_; // the largest bottom of the chunks from k on
    BandSink sink_;
    std::vector<std::int64_t> touched_;
    // Of touched_, those before `handedFront_` and from `handedBack_` on are handed on: as the
    // chunks still to come shrink, the bands they leave go from both ends.
    std::size_t handedFront_ = 0;
    std::size_t handedBack_ = 0;
    ImageBuffer window_;
    std::int64_t windowFirstBand_ = 0;
    std::int64_t windowEndBand_ = 0;
    int tallestWindow_ = 0;
};

} // namespace ravelin
