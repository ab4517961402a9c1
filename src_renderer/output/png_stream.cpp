#include "output/png_stream.h"

#include "output/png_writer.h"
#include "image/image_buffer.h"

#include <limits>
#include <utility>

namespace ravelin {

PngStream::PngStream(std::string fileName, const ImageBuffer& image, bool mirror) : image_(image) {
    writer_ = std::thread([this, name = std::move(fileName), mirror] {
        std::string error;
        const bool written = writePng(
            name, image_, mirror, {}, [this](int row) { waitForRow(row); }, &error);
        std::lock_guard lock(mutex_);
        written_ = written;
        error_ = std::move(error);
    });
}

PngStream::~PngStream() {
    finish();
}

void PngStream::rowsFinal(int rows) {
    {
        std::lock_guard lock(mutex_);
        if (rows <= finalRows_) return;
        finalRows_ = rows;
    }
    advanced_.notify_one();
}

void PngStream::waitForRow(int row) {
    std::unique_lock lock(mutex_);
    advanced_.wait(lock, [&] { return row < finalRows_; });
}

bool PngStream::finish() {
    if (!finished_) {
        rowsFinal(std::numeric_limits<int>::max());
        writer_.join();
        finished_ = true;
    }
    std::lock_guard lock(mutex_);
    return written_;
}

std::string PngStream::error() {
    std::lock_guard lock(mutex_);
    return error_;
}

} // namespace ravelin
