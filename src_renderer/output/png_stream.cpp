#include "output/png_stream.h"

#include "image/image_buffer.h"
#include "output/png_writer.h"
#include "platform/output_file.h"
#include "png/piece_compressor.h"
#include "png/png_assembler.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

namespace ravelin {

struct PngStream::File {
    explicit File(std::string name)
        : output(std::move(name), platform::NonRegular::Kept), sink(output), assembler(sink, compression) {}

    platform::OutputFile output;
    OutputFileSink sink;
    const png::Compression compression = pngCompression();
    png::PngAssembler assembler;
    png::PieceLayout layout;
    png::RowSource rows;
    std::vector<std::optional<png::Piece>> done; // compressed, waiting for the pieces above
    std::vector<std::unique_ptr<png::PieceCompressor>> compressors;
};

std::uint64_t PngStream::memoryNeed(std::int64_t width, int threads) {
    const auto compressors = static_cast<std::uint64_t>(std::max(threads, 1));
    return compressors *
           (png::compressorMemory(static_cast<std::uint64_t>(width)) + pngCompression().pieceBytes);
}

PngStream::PngStream(std::string fileName, const ImageBuffer& image, bool mirror, int threads,
                     std::size_t heldLimit)
    : image_(image), file_(std::make_unique<File>(std::move(fileName))), heldLimit_(heldLimit) {
    File& file = *file_;
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    file.layout = png::pieceLayout(width, height, file.compression);
    file.rows = {reinterpret_cast<const std::uint8_t*>(image.row(0)), std::size_t{width} * 4, width, mirror};
    file.done.resize(file.layout.count());
    finalBottom_ = image.height();
    queuedBottom_ = file.layout.count();
    if (!file.output.isOpen()) {
        fail(file.output.error());
        return;
    }
    if (width < 1 || height < 1) {
        fail("the image is empty");
        return;
    }
    if (!file.assembler.start(width, height)) {
        fail(file.output.error());
        return;
    }
    const std::size_t compressors = static_cast<std::size_t>(std::max(threads, 1));
    for (std::size_t k = 0; k < compressors; ++k)
        file.compressors.push_back(std::make_unique<png::PieceCompressor>(file.compression));
    // Fewer threads when some cannot start; with none the caller compresses. The bytes stay the same.
    for (int k = 0; k < threads; ++k) {
        try {
            threads_.emplace_back([this, k] { compressLoop(static_cast<std::size_t>(k)); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

PngStream::~PngStream() {
    // Unfinished, the stream is given up: a run that ends on an exception must not put a half
    // drawn image in place.
    {
        std::lock_guard lock(mutex_);
        if (!finished_) fail("the image was not finished");
        abandoned_ = true;
    }
    finish();
}

void PngStream::fail(const std::string& reason) {
    // Called with or without the lock held by the caller's choice: only the flag and the reason
    // are set here, under the caller's lock where there is one.
    if (!failed_) error_ = reason;
    failed_ = true;
}

// The caller must hold mutex_. Pieces from queuedTop_ up to, but not including, queuedBottom_ are
// still unqueued, so neither loop queues one twice. With pieces of 64 rows in a 200-row image,
// bounds of 130 and 190 queue pieces 0 and 1, and piece 3, which starts at row 192; piece 2 waits.
void PngStream::queueFinalPieces(std::unique_lock<std::mutex>&) {
    const png::PieceLayout& layout = file_->layout;
    while (queuedTop_ < queuedBottom_ &&
           layout.firstRow(queuedTop_) + layout.rowCount(queuedTop_) <= finalTop_)
        queue_.push_back(queuedTop_++);
    while (queuedBottom_ > queuedTop_ && layout.firstRow(queuedBottom_ - 1) >= finalBottom_)
        queue_.push_back(--queuedBottom_);
}

void PngStream::rowsFinal(std::int64_t top, std::int64_t bottom) {
    std::unique_lock lock(mutex_);
    if (failed_ || finished_) return;
    // The bounds only tighten, so a looser range changes nothing. Rows above `top` and from
    // `bottom` down must not change afterwards, as workers read them without the lock.
    finalTop_ = std::max(finalTop_, std::min<std::int64_t>(top, image_.height()));
    finalBottom_ = std::min(finalBottom_, std::max<std::int64_t>(bottom, 0));
    queueFinalPieces(lock);
    if (queue_.empty()) return;
    if (!threads_.empty()) {
        lock.unlock();
        queued_.notify_all();
        return;
    }
    // No threads of its own: the caller compresses what it may now.
    std::uint32_t piece = 0;
    while (!failed_ && takeNext(piece)) {
        lock.unlock();
        compressAndWrite(0, piece);
        lock.lock();
    }
}

bool PngStream::takeNext(std::uint32_t& piece) {
    if (queue_.empty()) return false;
    // The pieces nearest the top first: they are the next to be written. Beyond the limit of bytes
    // held, only the next piece in line, which frees them.
    const auto next = std::min_element(queue_.begin(), queue_.end());
    // The limit is tested before compressing, so pieces already in work can carry held_ past it.
    // After a failure it no longer applies, so that the queue drains and the workers can stop.
    if (*next != nextToWrite_ && held_ >= heldLimit_ && !failed_) return false;
    piece = *next;
    queue_.erase(next);
    return true;
}

void PngStream::compressLoop(std::size_t compressor) {
    std::unique_lock lock(mutex_);
    std::uint32_t piece = 0;
    for (;;) {
        bool taken = false;
        queued_.wait(lock, [&] { return (taken = takeNext(piece)) || (stopping_ && queue_.empty()); });
        if (!taken) return;
        lock.unlock();
        try {
            compressAndWrite(compressor, piece);
        } catch (const std::bad_alloc&) {
            // Thrown on by finish(), on the drawing thread.
            lock.lock();
            outOfMemory_ = true;
            fail("not enough memory");
            progress_.notify_all();
            continue;
        }
        lock.lock();
    }
}

void PngStream::compressAndWrite(std::size_t compressor, std::uint32_t piece) {
    File& file = *file_;
    {
        std::lock_guard lock(mutex_);
        if (failed_) return;
    }
    png::Piece compressed;
    const png::PieceLayout& layout = file.layout;
    png::PieceCompressor& own = *file.compressors[compressor];
    const bool made = own.compress(file.rows, layout.firstRow(piece), layout.rowCount(piece),
                                   piece + 1 == layout.count(), compressed);
    std::unique_lock lock(mutex_);
    if (!made) {
        fail("PNG: " + own.error());
        progress_.notify_all();
        return;
    }
    held_ += compressed.deflated.size();
    file.done[piece] = std::move(compressed);
    // One thread at a time writes, in order; the others leave their pieces to it.
    if (writing_) return;
    writing_ = true;
    // A piece stored by another thread during an append is not missed: this test and the clearing
    // of writing_ happen in one hold of the lock.
    while (!failed_ && nextToWrite_ < layout.count() && file.done[nextToWrite_]) {
        png::Piece next = std::move(*file.done[nextToWrite_]);
        file.done[nextToWrite_].reset();
        held_ -= next.deflated.size();
        lock.unlock();
        const bool appended = file.assembler.append(next);
        lock.lock();
        if (!appended) fail(file.output.error());
        ++nextToWrite_;
    }
    writing_ = false;
    progress_.notify_all();
    // Pieces held back by the limit may go on now.
    queued_.notify_all();
}

bool PngStream::finish() {
    std::unique_lock lock(mutex_);
    if (finished_) return written_;
    finalTop_ = image_.height();
    finalBottom_ = 0;
    queueFinalPieces(lock);
    lock.unlock();
    if (threads_.empty()) {
        rowsFinal(image_.height(), 0); // compresses what is left on this thread
    } else {
        queued_.notify_all();
    }
    lock.lock();
    progress_.wait(lock, [&] { return failed_ || (nextToWrite_ == file_->layout.count() && !writing_); });
    stopping_ = true;
    finished_ = true;
    lock.unlock();
    queued_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    lock.lock();
    if (!failed_) {
        if (!file_->assembler.finish()) {
            fail(file_->output.error());
        } else if (!file_->output.commit()) {
            fail(file_->output.error());
        }
    }
    if (failed_) file_->output.discard();
    written_ = !failed_;
    if (outOfMemory_ && !abandoned_) {
        outOfMemory_ = false;
        throw std::bad_alloc();
    }
    return written_;
}

void PngStream::abandon() {
    {
        std::lock_guard lock(mutex_);
        fail("abandoned");
    }
    progress_.notify_all();
    queued_.notify_all();
    finish();
}

std::string PngStream::error() {
    std::lock_guard lock(mutex_);
    return error_;
}

} // namespace ravelin
