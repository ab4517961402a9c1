/*
 * Reads a PNG file through libpng into 8-bit RGBA rows, in two steps that share one State. open()
 * checks the signature, lets libpng read up to the first IDAT and holds the size against the
 * limits; readRgba() then converts and stores the rows, once. The free functions wrap a Reader for
 * the size alone or for a whole Image. libpng's errors jump back into readHeader() or readRows(),
 * which turn them into false, and the callers build the error text from the message kept in State.
 */
#include "png/png_reader.h"

#include "png/libpng_handlers.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <system_error>

namespace ravelin::png {

using detail::LibpngMessage;

struct Reader::State {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // libpng is given this member's address as its error pointer, so a State must stay where it is
    // while png lives; it is not copyable and Reader holds it by pointer.
    LibpngMessage message;
    std::string path;
    bool opened = false;
    bool read = false;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        // The info struct may be missing if its creation failed, and is then passed as null.
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

namespace {

std::string systemMessage(int number) {
    return std::error_code(number, std::generic_category()).message();
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b) {
    // Comparing with the maximum less b cannot wrap, while testing a + b itself could.
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

// A PNG file: the 8-byte signature, then chunks (length, type, data, CRC). IHDR comes first and
// gives the size; png_read_info reads on to the first IDAT, the compressed pixels.
bool readHeader(png_structp png, png_infop info, std::FILE* file) {
    // An error inside libpng lands here a second time, with a nonzero value. No object with a
    // destructor may live in this function, since the jump would pass over it.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    // open() has already consumed the 8 signature bytes, so libpng must start at the first chunk.
    png_set_sig_bytes(png, 8);
    // Maps may be far wider than libpng's default limit of a million pixels; the caller's limits
    // are held against the header once it is read.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // Only the pixels count: every ancillary chunk but tRNS (text, profiles, ...) is skipped unread,
    // and no chunk that is read may claim more than a little memory.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(png, 1 << 20);
    png_read_info(png, info);
    return true;
}

bool readRows(png_structp png, png_infop info, std::uint8_t* pixels, std::size_t stride) {
    // The jump target must be set anew: the one from readHeader() died when that function
    // returned.
    if (setjmp(png_jmpbuf(png))) return false;
    // Together these bring every colour type to four 8-bit channels. The opaque filler goes only
    // to images that still have no alpha after tRNS was expanded.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // 1 for a plain image, 7 for an interlaced one.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Rows of any other size would run past the caller's buffer or into the next row; for 100
    // pixels both checks want 400 bytes. png_read_update_info must come first, so that the row
    // size is that of the converted rows.
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4 || stride < std::size_t{width} * 4)
        png_error(png, "unexpected pixel layout after conversion to RGBA");
    // Interlaced images come in several passes over the same rows; libpng fills in each pass's
    // pixels and keeps the others.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, pixels + y * stride, nullptr);
    // Reads on to IEND, so a file cut off after its pixels fails as well.
    png_read_end(png, nullptr);
    return true;
}

std::string sizeText(std::uint32_t width, std::uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Why the header's image is beyond the limits, or "" when it is within them.
std::string limitRefusal(std::uint32_t width, std::uint32_t height, const Limits& limits) {
    if (width > limits.maxWidth || height > limits.maxHeight)
        return "an image of " + sizeText(width, height) + " pixels is larger than the " +
               sizeText(limits.maxWidth, limits.maxHeight) + " pixels allowed";
    const std::uint64_t needed = readerBytes(width, height);
    if (needed > limits.maxBytes)
        return "an image of " + sizeText(width, height) + " pixels is too large: it needs " +
               std::to_string(needed) + " bytes, more than the " + std::to_string(limits.maxBytes) +
               " bytes allowed";
    return {};
}

} // namespace

std::uint64_t readerWorkBytes(std::uint32_t width) {
    return std::uint64_t{width} * 16;
}

// For 1000 x 500 pixels this is 2000000 bytes of pixels and 16000 of work rows.
std::uint64_t readerBytes(std::uint32_t width, std::uint32_t height) {
    // At most (2^31 - 1)^2 x 4 for the pixels, which fits; the work rows may tip it over.
    return saturatingSum(std::uint64_t{width} * height * 4, readerWorkBytes(width));
}

Reader::Reader() : state_(std::make_unique<State>()) {}

Reader::~Reader() = default;

// Each failure returns at once and leaves what was acquired to State's destructor. A Reader that
// got as far as opening its file cannot be opened again, even if the file was then refused.
bool Reader::open(const std::string& path, const Limits& limits, std::string& error) {
    State& state = *state_;
    if (state.file) {
        error = "cannot read \"" + path + "\": the reader is already open";
        return false;
    }
    state.path = path;
    state.file = std::fopen(path.c_str(), "rb");
    if (!state.file) {
        error = "cannot open image \"" + path + "\": " + systemMessage(errno);
        return false;
    }
    png_byte signature[8] = {};
    // A file shorter than 8 bytes counts as no PNG too.
    if (std::fread(signature, 1, sizeof signature, state.file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        error = "\"" + path + "\" is not a PNG image";
        return false;
    }
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state.message, detail::onLibpngError,
                                       detail::onLibpngWarning);
    if (state.png) state.info = png_create_info_struct(state.png);
    if (!state.png || !state.info) {
        error = "cannot read \"" + path + "\": libpng could not start";
        return false;
    }
    if (!readHeader(state.png, state.info, state.file)) {
        error = "cannot read \"" + path + "\": " + state.message.text;
        return false;
    }
    // Refused here, before any memory for pixels is taken. The size can be asked for because png
    // and info are set by now.
    if (const std::string refusal = limitRefusal(width(), height(), limits); !refusal.empty()) {
        error = "cannot read \"" + path + "\": " + refusal;
        return false;
    }
    // Set last, so that readRgba() runs only after every check above has passed.
    state.opened = true;
    return true;
}

// 0 until open() has created libpng's structs; after a refusal for size it still gives the
// header's width.
std::uint32_t Reader::width() const {
    return state_->png ? png_get_image_width(state_->png, state_->info) : 0;
}

std::uint32_t Reader::height() const {
    return state_->png ? png_get_image_height(state_->png, state_->info) : 0;
}

bool Reader::readRgba(std::uint8_t* pixels, std::size_t stride, std::string& error) {
    State& state = *state_;
    if (!state.opened || state.read) {
        error = "cannot read \"" + state.path +
                "\": " + (state.read ? "the pixels were read already" : "not open");
        return false;
    }
    // Set before reading, so a failed attempt is not repeated on a stream already partly consumed.
    state.read = true;
    if (!readRows(state.png, state.info, pixels, stride)) {
        error = "cannot read \"" + state.path + "\": " + state.message.text;
        return false;
    }
    return true;
}

bool readSize(const std::string& path, std::uint32_t& width, std::uint32_t& height, std::string& error) {
    Reader reader;
    // Default limits are the largest values, so no size is refused for its bytes.
    if (!reader.open(path, Limits{}, error)) return false;
    width = reader.width();
    height = reader.height();
    return true;
}

bool readRgba(const std::string& path, const Limits& limits, Image& image, std::string& error) {
    image = Image();
    Reader reader;
    if (!reader.open(path, limits, error)) return false;
    const std::uint64_t bytes = std::uint64_t{reader.width()} * reader.height() * 4;
    try {
        // Tested in 64 bits before the cast, which could cut the number short where size_t is
        // narrower.
        if (bytes > image.pixels.max_size()) throw std::length_error("image");
        image.pixels.resize(static_cast<std::size_t>(bytes));
    } catch (const std::exception&) { // bad_alloc or length_error
        error = "cannot read \"" + path + "\": not enough memory for an image of " +
                sizeText(reader.width(), reader.height()) + " pixels";
        image = Image();
        return false;
    }
    if (!reader.readRgba(image.pixels.data(), std::size_t{reader.width()} * 4, error)) {
        image = Image();
        return false;
    }
    // The size is filled in only once the pixels are complete, so a failed read never leaves
    // dimensions behind.
    image.width = reader.width();
    image.height = reader.height();
    return true;
}

} // namespace ravelin::png
