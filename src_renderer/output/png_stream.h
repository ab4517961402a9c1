#pragma once
// A PNG file written while the image is still being drawn. The image's rows are cut into fixed
// pieces (png/piece_compressor.h); a piece is compressed as soon as the drawing reports all its
// rows final, on threads of the stream's own or, with none, on the caller's thread, and the pieces
// are written to the file in order. The bytes are those of writePng for the same image, whatever
// the number of threads and the order in which the rows became final.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ravelin {

class ImageBuffer;

class PngStream {
  public:
    // Pieces compressed ahead of those above them wait in memory for their turn. The views finish
    // the bottom of the image first, so without a limit nearly the whole file would wait until
    // the top piece is done; beyond this many bytes held, only the next piece in line is
    // compressed, and the rest after it.
    static constexpr std::size_t kHeldLimit = std::size_t{16} << 20;

    // Starts writing `fileName` (under its temporary name) with `threads` compressing threads; 0
    // compresses in rowsFinal() and finish(). Rows are read only once reported final. The image
    // must outlive the stream and keep its size.
    // `heldLimit` bounds the bytes of pieces waiting for their turn (kHeldLimit above).
    PngStream(std::string fileName, const ImageBuffer& image, bool mirror, int threads,
              std::size_t heldLimit = kHeldLimit);
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // Rows 0 to top - 1 and rows from `bottom` on will not change any more. What was reported
    // final stays final: smaller ranges than before change nothing.
    void rowsFinal(std::int64_t top, std::int64_t bottom);

    // Every row is final: waits for the last piece and completes the file. True when it was
    // written and renamed to its name.
    bool finish();
    // The file is not wanted after all: the compressors stop and nothing is left at its name or
    // beside it; a file of that name from before stays as it was.
    void abandon();
    // Why the file could not be written (after finish()): the system's text, or the writer's.
    std::string error();

    // The memory the stream takes beside the image, for an image `width` pixels wide written by
    // `threads` threads: each compressor's rows, deflate state and output. The compressed pieces
    // waiting for their turn (at most kHeldLimit) are not counted.
    static std::uint64_t memoryNeed(std::int64_t width, int threads);

  private:
    struct File;
    void queueFinalPieces(std::unique_lock<std::mutex>& lock);
    // Under the lock: takes the queued piece to compress next, when one may be compressed now.
    bool takeNext(std::uint32_t& piece);
    void compressLoop(std::size_t compressor);
    // Compresses a piece and writes every piece that is then next in line; called without the lock.
    void compressAndWrite(std::size_t compressor, std::uint32_t piece);
    void fail(const std::string& reason);

    const ImageBuffer& image_;
    std::unique_ptr<File> file_;

    std::mutex mutex_;
    std::condition_variable queued_;   // a piece waits, or the stream stops
    std::condition_variable progress_; // a piece was written, or the stream failed
    std::int64_t finalTop_ = 0;
    std::int64_t finalBottom_ = 0;
    std::vector<std::uint32_t> queue_;
    std::uint32_t queuedTop_ = 0;    // pieces 0 to queuedTop_ - 1 are queued or done
    std::uint32_t queuedBottom_ = 0; // and so are pieces from queuedBottom_ on
    std::uint32_t nextToWrite_ = 0;
    std::size_t held_ = 0; // bytes of compressed pieces waiting for their turn
    const std::size_t heldLimit_;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    bool finished_ = false;
    bool written_ = false;
    bool outOfMemory_ = false; // a compressing thread could not allocate: finish() throws bad_alloc
    bool abandoned_ = false;   // given up unfinished by the destructor
    std::string error_;
    std::vector<std::thread> threads_;
};

} // namespace ravelin
