#include "tiles/banded_image.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ravelin {

BandedImage::BandedImage(int width, std::int64_t height, int bandRows, std::vector<RowSpan> spans, BandSink sink,
                         std::int64_t left, bool cells)
    : width_(width), height_(height), bandRows_(bandRows), left_(left), cells_(cells), spans_(std::move(spans)),
      laterTop_(spans_.size() + 1, std::numeric_limits<std::int64_t>::max()),
      laterBottom_(spans_.size() + 1, std::numeric_limits<std::int64_t>::min()), sink_(std::move(sink)) {
    std::vector<std::pair<std::int64_t, std::int64_t>> bands; // first and last band of each span
    for (std::size_t k = spans_.size(); k-- > 0;) {
        RowSpan& span = spans_[k];
        span.top = std::max<std::int64_t>(span.top, 0);
        span.bottom = std::min(span.bottom, height_ - 1);
        laterTop_[k] = std::min(laterTop_[k + 1], span.top);
        laterBottom_[k] = std::max(laterBottom_[k + 1], span.bottom);
        if (span.top <= span.bottom) bands.emplace_back(span.top / bandRows_, span.bottom / bandRows_);
    }
    std::sort(bands.begin(), bands.end());
    for (const auto& [first, last] : bands)
        for (std::int64_t band = std::max(first, touched_.empty() ? first : touched_.back() + 1); band <= last; ++band)
            touched_.push_back(band);
    handedBack_ = touched_.size();
}

void BandedImage::handOn(std::size_t touchedIndex) {
    const std::int64_t band = touched_[touchedIndex];
    // A touched band was in the window when its chunk was drawn, and stays there until handed on;
    // only a window finished before its chunks were drawn lacks one.
    if (band >= windowFirstBand_ && band < windowEndBand_) {
        const auto row = static_cast<int>((band - windowFirstBand_) * bandRows_);
        sink_(band, window_.row(row), cells_ ? window_.cellRow(row) : nullptr);
    } else {
        sink_(band, nullptr, nullptr);
    }
}

void BandedImage::reframe(std::int64_t firstBand, std::int64_t endBand) {
    const std::int64_t firstRow = firstBand * bandRows_;
    const auto rows = static_cast<int>(std::min(endBand * bandRows_, height_) - firstRow);
    if (window_.width() == 0) {
        window_ = ImageBuffer(width_, rows, firstRow, left_);
        if (cells_) window_.trackCells();
    } else {
        window_.reframe(firstRow, rows);
    }
    windowFirstBand_ = firstBand;
    windowEndBand_ = endBand;
    tallestWindow_ = std::max(tallestWindow_, rows);
}

ImageBuffer& BandedImage::before(std::size_t k) {
    const std::int64_t laterTop = laterTop_[k];
    const std::int64_t laterBottom = laterBottom_[k];
    while (handedFront_ < handedBack_ && (touched_[handedFront_] + 1) * bandRows_ - 1 < laterTop)
        handOn(handedFront_++);
    while (handedBack_ > handedFront_ && touched_[handedBack_ - 1] * bandRows_ > laterBottom)
        handOn(--handedBack_);
    const RowSpan& span = spans_[k];
    if (span.top > span.bottom) return window_; // wholly outside the map
    const std::int64_t needFirst = span.top / bandRows_;
    const std::int64_t needEnd = span.bottom / bandRows_ + 1;
    if (needFirst >= windowFirstBand_ && needEnd <= windowEndBand_) return window_;

    // The new frame holds what the chunk needs and every band drawn into but not yet handed on,
    // which are the touched bands still held. It moves within its own memory once per band the
    // drawing climbs: cheap next to drawing a band's chunks, and no band of slack is held.
    std::int64_t first = needFirst;
    std::int64_t end = needEnd;
    if (window_.width() != 0 && handedFront_ < handedBack_) {
        const auto from = std::lower_bound(touched_.begin() + static_cast<std::ptrdiff_t>(handedFront_),
                                           touched_.begin() + static_cast<std::ptrdiff_t>(handedBack_),
                                           windowFirstBand_);
        const auto to = std::lower_bound(from, touched_.begin() + static_cast<std::ptrdiff_t>(handedBack_),
                                         windowEndBand_);
        if (from != to) {
            first = std::min(first, *from);
            end = std::max(end, *(to - 1) + 1);
        }
    }
    reframe(first, end);
    return window_;
}

void BandedImage::finish() {
    while (handedFront_ < handedBack_)
        handOn(handedFront_++);
    window_.release();
    windowFirstBand_ = windowEndBand_ = 0;
}

} // namespace ravelin
