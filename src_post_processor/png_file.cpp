#include "png_file.h"

#include "memory_limit.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace ravelin {

namespace {

// libpng reports a failure through this function, which must not return: the message is kept
// and control goes back to the setjmp of the libpng call that failed. No function that calls
// setjmp below holds a local with a destructor, so the long jump skips nothing that needs one.
struct LibpngMessage {
    char text[256] = {};
};

[[noreturn]] void onLibpngError(png_structp png, png_const_charp message) {
    auto* kept = static_cast<LibpngMessage*>(png_get_error_ptr(png));
    if (kept) std::snprintf(kept->text, sizeof kept->text, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void onLibpngWarning(png_structp, png_const_charp) {
    // Warnings (an unknown chunk, a bad text chunk) do not stop reading or writing.
}

std::string systemMessage(int number) {
    return std::error_code(number, std::generic_category()).message();
}

class PngReader {
  public:
    PngReader() = default;
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() {
        if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
        if (file_) std::fclose(file_);
    }

    // Opens the file and reads everything up to the image data.
    bool open(const std::string& path, std::string& error) {
        file_ = std::fopen(path.c_str(), "rb");
        if (!file_) {
            error = "cannot open image \"" + path + "\": " + systemMessage(errno);
            return false;
        }
        png_byte signature[8] = {};
        if (std::fread(signature, 1, sizeof signature, file_) != sizeof signature ||
            png_sig_cmp(signature, 0, sizeof signature) != 0) {
            error = "\"" + path + "\" is not a PNG image";
            return false;
        }
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message_, onLibpngError, onLibpngWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) {
            error = "cannot read \"" + path + "\": libpng could not start";
            return false;
        }
        if (!readHeader()) {
            error = "cannot read \"" + path + "\": " + message_.text;
            return false;
        }
        return fitsInMemory(path, error);
    }

    std::uint32_t width() const { return png_get_image_width(png_, info_); }
    std::uint32_t height() const { return png_get_image_height(png_, info_); }

    // Reads the pixels into an image already allocated at the file's size.
    bool readPixels(RgbaImage& image, const std::string& path, std::string& error) {
        if (!readRows(image)) {
            error = "cannot read \"" + path + "\": " + message_.text;
            return false;
        }
        return true;
    }

  private:
    bool readHeader() {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_init_io(png_, file_);
        png_set_sig_bytes(png_, 8);
        // Maps may be far wider than libpng's default limit of a million pixels; the memory needed
        // is checked against what the system has once the header is read (see fitsInMemory).
        png_set_user_limits(png_, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        // Only the pixels count: every ancillary chunk but tRNS (text, profiles, ...) is skipped
        // unread, and no chunk that is read may claim more than a little memory.
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_set_chunk_malloc_max(png_, 1 << 20);
        png_read_info(png_, info_);
        return true;
    }

    // Whether the image the header describes can be held, before any memory is taken for it: the
    // RGBA pixels and libpng's work rows (two rows of at most 8 bytes a pixel).
    bool fitsInMemory(const std::string& path, std::string& error) const {
        if (imageFitsInMemory(width(), height(), std::uint64_t{width()} * 16, error)) return true;
        error = "cannot read \"" + path + "\": " + error;
        return false;
    }

    bool readRows(RgbaImage& image) {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, 0xff, PNG_FILLER_AFTER);
        const int passes = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        if (png_get_rowbytes(png_, info_) != std::size_t{image.width()} * sizeof(RgbaPixel) ||
            png_get_image_height(png_, info_) != image.height())
            png_error(png_, "unexpected pixel layout after conversion to RGBA");
        // Interlaced images come in several passes over the same rows; libpng fills in each
        // pass's pixels and keeps the others.
        for (int pass = 0; pass < passes; ++pass)
            for (std::uint32_t y = 0; y < image.height(); ++y)
                png_read_row(png_, reinterpret_cast<png_bytep>(image.row(y)), nullptr);
        png_read_end(png_, nullptr);
        return true;
    }

    std::FILE* file_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    LibpngMessage message_;
};

// Where libpng's output goes: the file, and the system's reason when writing to it failed.
struct PngOutput {
    std::FILE* file = nullptr;
    int failure = 0; // errno of the failed write or flush, 0 when none
};

void writeToOutput(png_structp png, png_bytep data, std::size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    errno = 0;
    if (std::fwrite(data, 1, length, output->file) != length) {
        output->failure = errno ? errno : EIO;
        png_error(png, "write failed");
    }
}

void flushOutput(png_structp png) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (std::fflush(output->file) != 0) {
        output->failure = errno ? errno : EIO;
        png_error(png, "flush failed");
    }
}

bool writeRows(PngOutput& output, const RgbaImage& image, LibpngMessage& message) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onLibpngError, onLibpngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, writeToOutput, flushOutput);
    png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < image.height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Pushes the file's last bytes to the disk. A full disk often shows only here: in the stdio buffer's
// last write, or, on file systems that allocate blocks late, in fsync. Syncing before the rename
// also means that after a crash the target holds either the old image or the new one whole.
int finishFile(std::FILE* file) {
    if (std::fflush(file) != 0) return errno ? errno : EIO;
    if (::fsync(::fileno(file)) != 0 && errno != EINVAL && errno != EROFS) return errno;
    return 0;
}

// Creates a new file beside `path` under a name no other file has, for writing.
std::FILE* createTemporaryBeside(const std::string& path, std::string& temporary, std::string& error) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(entropy()));
        temporary = path + suffix;
        // "x": fail rather than reuse a name that exists, such as another run's temporary file.
        if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) return file;
        if (errno != EEXIST) break;
    }
    error =
        "cannot write \"" + path + "\": cannot create a temporary file beside it: " + systemMessage(errno);
    return nullptr;
}

} // namespace

bool readPngSize(const std::string& path, std::uint32_t& width, std::uint32_t& height, std::string& error) {
    PngReader reader;
    if (!reader.open(path, error)) return false;
    width = reader.width();
    height = reader.height();
    return true;
}

bool readPng(const std::string& path, RgbaImage& image, std::string& error) {
    image = RgbaImage();
    PngReader reader;
    if (!reader.open(path, error)) return false;
    if (!image.allocate(reader.width(), reader.height(), error)) {
        error = "cannot read \"" + path + "\": " + error;
        return false;
    }
    if (!reader.readPixels(image, path, error)) {
        image = RgbaImage();
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const RgbaImage& image, std::string& error) {
    if (image.empty()) {
        error = "no image to write to \"" + path + "\"";
        return false;
    }
    std::string temporary;
    std::FILE* file = createTemporaryBeside(path, temporary, error);
    if (!file) return false;

    LibpngMessage message;
    PngOutput output{file, 0};
    bool written = writeRows(output, image, message);
    int failure = output.failure;
    if (written) failure = finishFile(file);
    // Closing may be the first to hear of a full disk; its answer counts as much as any write's.
    if (std::fclose(file) != 0 && failure == 0) failure = errno ? errno : EIO;
    if (failure != 0) {
        written = false;
        error = "cannot write \"" + path + "\": " + systemMessage(failure);
    } else if (!written) {
        error = "cannot write \"" + path + "\": " + (message.text[0] ? message.text : "libpng failed");
    }
    std::error_code failed;
    if (written) {
        std::filesystem::rename(temporary, path, failed);
        if (failed) error = "cannot move the finished image to \"" + path + "\": " + failed.message();
    }
    if (written && !failed) return true;
    std::error_code kept;
    if (!std::filesystem::remove(temporary, kept) && kept)
        error += " (and the unfinished \"" + temporary + "\" could not be removed: " + kept.message() + ")";
    return false;
}

} // namespace ravelin
