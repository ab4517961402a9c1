#include "png_file.h"

#include "memory_limit.h"
#include "png/png_reader.h"
#include "png/png_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace ravelin {

namespace {

std::string systemMessage(int number) {
    return std::error_code(number, std::generic_category()).message();
}

// Opens the file and reads its header, refusing an image that would not fit in memory before any
// memory is taken for it: the RGBA pixels and libpng's work rows.
bool openImage(png::Reader& reader, const std::string& path, std::string& error) {
    if (!reader.open(path, png::Limits{}, error)) return false;
    if (imageFitsInMemory(reader.width(), reader.height(), png::readerWorkBytes(reader.width()), error))
        return true;
    error = "cannot read \"" + path + "\": " + error;
    return false;
}

// Where the writer's bytes go: the file, and the system's reason when writing to it failed.
class FileSink : public png::ByteSink {
  public:
    explicit FileSink(std::FILE* file) : file_(file) {}

    bool write(const std::uint8_t* bytes, std::size_t size) override {
        errno = 0;
        if (std::fwrite(bytes, 1, size, file_) == size) return true;
        failure_ = errno ? errno : EIO;
        return false;
    }
    int failure() const { return failure_; } // errno of the failed write, 0 when none

  private:
    std::FILE* file_;
    int failure_ = 0;
};

// The writer's defaults throughout, libpng's limit of a million pixels a side included.
bool writeRows(png::ByteSink& sink, const RgbaImage& image, std::string& message) {
    png::Writer writer(sink, png::WriteSettings{});
    const bool written = writer.start(image.width(), image.height()) &&
                         writer.writeRows(reinterpret_cast<const std::uint8_t*>(image.row(0)), image.height(),
                                          std::size_t{image.width()} * sizeof(RgbaPixel)) &&
                         writer.finish();
    if (!written) message = writer.error();
    return written;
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
    png::Reader reader;
    if (!openImage(reader, path, error)) return false;
    width = reader.width();
    height = reader.height();
    return true;
}

bool readPng(const std::string& path, RgbaImage& image, std::string& error) {
    image = RgbaImage();
    png::Reader reader;
    if (!openImage(reader, path, error)) return false;
    if (!image.allocate(reader.width(), reader.height(), error)) {
        error = "cannot read \"" + path + "\": " + error;
        return false;
    }
    if (!reader.readRgba(reinterpret_cast<std::uint8_t*>(image.row(0)),
                         std::size_t{image.width()} * sizeof(RgbaPixel), error)) {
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

    FileSink sink(file);
    std::string message;
    bool written = writeRows(sink, image, message);
    int failure = sink.failure();
    if (written) failure = finishFile(file);
    // Closing may be the first to hear of a full disk; its answer counts as much as any write's.
    if (std::fclose(file) != 0 && failure == 0) failure = errno ? errno : EIO;
    if (failure != 0) {
        written = false;
        error = "cannot write \"" + path + "\": " + systemMessage(failure);
    } else if (!written) {
        error = "cannot write \"" + path + "\": " + (message.empty() ? "libpng failed" : message);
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
