#include "tiles/banded_image.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ravelin {

BandedImage::BandedImage(int width, std::int64_t height, int bandRows, std::vector<RowSpan> spans, BandSink sink)
    : width_(width), height_(height), bandRows_(bandRows), spans_(std::move(spans)),
      laterTop_(spans_.size() + 1, std::numeric_limits<std::int64_t>::max()),
      laterBottom_(spans_.size() + 1, std::numeric_limits<std::int64_t>::min()), sink_(std::move(sink)),
      handed_(static_cast<std::size_t>((height + bandRows - 1) / bandRows), false) {
    for (std::size_t k = spans_.size(); k-- > 0;) {
        RowSpan& span = spans_[k];
        span.top = std::max<std::int64_t>(span.top, 0);
        span.bottom = std::min(span.bottom, height_ - 1);
        laterTop_[k] = std::min(laterTop_[k + 1], span.top);
        laterBottom_[k] = std::max(laterBottom_[k + 1], span.bottom);
    }
}

void BandedImage::handOn(std::int64_t band) {
    handed_[static_cast<std::size_t>(band)] = true;
    if (band >= windowFirstBand_ && band < windowEndBand_) {
        sink_(band, window_.row(static_cast<int>((band - windowFirstBand_) * bandRows_)));
    } else {
        sink_(band, nullptr);
    }
}

void BandedImage::reframe(std::int64_t firstBand, std::int64_t endBand) {
    const std::int64_t firstRow = firstBand * bandRows_;
    const auto rows = static_cast<int>(std::min(endBand * bandRows_, height_) - firstRow);
    if (window_.width() == 0) {
        window_ = ImageBuffer(width_, rows, firstRow);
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
    for (std::int64_t band = 0; band < bandCount(); ++band) {
        if (handed_[static_cast<std::size_t>(band)]) continue;
        const std::int64_t top = band * bandRows_;
        if (top + bandRows_ - 1 < laterTop || top > laterBottom) handOn(band);
    }
    const RowSpan& span = spans_[k];
    if (span.top > span.bottom) return window_; // wholly outside the map
    const std::int64_t needFirst = span.top / bandRows_;
    const std::int64_t needEnd = span.bottom / bandRows_ + 1;
    if (needFirst >= windowFirstBand_ && needEnd <= windowEndBand_) return window_;

    // The new frame holds what the chunk needs and every band drawn into but not yet handed on.
    // It moves within its own memory once per band the drawing climbs: cheap next to drawing a
    // band's chunks, and no band of slack is held.
    std::int64_t first = needFirst;
    std::int64_t end = needEnd;
    for (std::int64_t band = windowFirstBand_; band < windowEndBand_; ++band) {
        if (handed_[static_cast<std::size_t>(band)]) continue;
        first = std::min(first, band);
        end = std::max(end, band + 1);
    }
    reframe(first, end);
    return window_;
}

void BandedImage::finish() {
    for (std::int64_t band = 0; band < bandCount(); ++band)
        if (!handed_[static_cast<std::size_t>(band)]) handOn(band);
    window_.release();
    windowFirstBand_ = windowEndBand_ = 0;
}

} // namespace ravelin
