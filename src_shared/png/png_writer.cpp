#include "png/png_writer.h"

#include "png/libpng_handlers.h"

#include <png.h>

#include <csetjmp>

namespace ravelin::png {

using detail::LibpngMessage;

struct Writer::State {
    ByteSink* sink = nullptr;
    WriteSettings settings;
    png_structp png = nullptr;
    png_infop info = nullptr;
    LibpngMessage message;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rowsWritten = 0;
    bool started = false;
    bool finished = false;
    bool failed = false;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

namespace {

void writeToSink(png_structp png, png_bytep data, std::size_t length) {
    if (!static_cast<ByteSink*>(png_get_io_ptr(png))->write(data, length)) png_error(png, "write failed");
}

void flushSink(png_structp png) {
    if (!static_cast<ByteSink*>(png_get_io_ptr(png))->flush()) png_error(png, "flush failed");
}

// Every setting that shapes the compressed bytes, applied before the header is written.
void applyCompression(png_structp png, const Compression& compression) {
    png_set_compression_level(png, compression.level);
    png_set_compression_strategy(png, compression.strategy);
    png_set_compression_window_bits(png, compression.windowBits);
    png_set_compression_mem_level(png, compression.memoryLevel);
    png_set_compression_buffer_size(png, compression.chunkBytes);
    png_set_filter(png, PNG_FILTER_TYPE_BASE,
                   compression.adaptiveFilters ? PNG_ALL_FILTERS : PNG_FILTER_NONE);
}

bool writeHeader(png_structp png, png_infop info, const WriteSettings& settings, std::uint32_t width,
                 std::uint32_t height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, settings.maxSide, settings.maxSide);
    applyCompression(png, settings.compression);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    return true;
}

bool writeBand(png_structp png, const std::uint8_t* pixels, std::uint32_t rows, std::size_t stride) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (std::uint32_t y = 0; y < rows; ++y)
        png_write_row(png, pixels + y * stride);
    return true;
}

bool writeEnd(png_structp png) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::uint64_t writerMemory(std::uint64_t width) {
    constexpr std::uint64_t kDeflateState = 1 << 20;
    return 4 * (4 * width + 1) + kDeflateState;
}

Writer::Writer(ByteSink& sink, const WriteSettings& settings) : state_(std::make_unique<State>()) {
    state_->sink = &sink;
    state_->settings = settings;
}

Writer::~Writer() = default;

bool Writer::fail(const std::string& reason) {
    state_->failed = true;
    error_ = reason;
    return false;
}

bool Writer::start(std::uint32_t width, std::uint32_t height) {
    State& state = *state_;
    if (state.failed) return false;
    if (state.started) return fail("the image was started already");
    state.started = true;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state.message, detail::onLibpngError,
                                        detail::onLibpngWarning);
    if (state.png) state.info = png_create_info_struct(state.png);
    if (!state.png || !state.info) return fail("");
    png_set_write_fn(state.png, state.sink, writeToSink, flushSink);
    if (!writeHeader(state.png, state.info, state.settings, width, height)) return fail(state.message.text);
    state.width = width;
    state.height = height;
    return true;
}

bool Writer::writeRows(const std::uint8_t* pixels, std::uint32_t rows, std::size_t stride) {
    State& state = *state_;
    if (state.failed) return false;
    if (!state.started || state.finished) return fail("rows handed in outside the image");
    if (rows > state.height - state.rowsWritten) return fail("more rows than the image has");
    if (rows > 1 && stride < std::size_t{state.width} * 4) return fail("a stride shorter than a row");
    if (!writeBand(state.png, pixels, rows, stride)) return fail(state.message.text);
    state.rowsWritten += rows;
    return true;
}

bool Writer::finish() {
    State& state = *state_;
    if (state.failed) return false;
    if (!state.started || state.finished) return fail("the image was not started or finished already");
    if (state.rowsWritten != state.height) return fail("the image ends before its last row");
    state.finished = true;
    if (!writeEnd(state.png)) return fail(state.message.text);
    return true;
}

} // namespace ravelin::png
