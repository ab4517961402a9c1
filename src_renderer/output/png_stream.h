#pragma once
// A PNG file written while the image is still being drawn. A thread of its own writes the rows
// (with writePng, so the bytes are those of a PNG written afterwards) as the drawing reports them
// final; compressing the top of the map then overlaps with drawing the rest.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace ravelin {

class ImageBuffer;

class PngStream {
  public:
    // Starts writing `fileName`; rows are read only once reported final. The image must outlive
    // the stream and keep its size.
    PngStream(std::string fileName, const ImageBuffer& image, bool mirror);
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // Rows 0 to rows - 1 will not change any more.
    void rowsFinal(int rows);

    // Every row is final: waits for the file and returns writePng's result.
    bool finish();
    // Why the file could not be written (after finish()).
    std::string error();

  private:
    void waitForRow(int row);

    std::mutex mutex_;
    std::condition_variable advanced_;
    int finalRows_ = 0;
    bool written_ = false;
    std::string error_;
    bool finished_ = false;
    const ImageBuffer& image_;
    std::thread writer_;
};

} // namespace ravelin
