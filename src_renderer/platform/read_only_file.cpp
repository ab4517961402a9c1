/*
 * Reads files through plain descriptors in two ways. ReadOnlyFile owns one descriptor, closed
 * exactly once however it is moved, and reads at given offsets; readRegularFile opens, checks,
 * reads and closes in a single call, with a limit on the size.
 */
#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace ravelin::platform {

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

ReadOnlyFile::~ReadOnlyFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

std::uint64_t ReadOnlyFile::regularSize() const {
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t ReadOnlyFile::readAt(std::uint8_t* to, std::size_t count, std::uint64_t offset) const {
    std::size_t done = 0;
    while (done < count) {
        // pread may deliver less than asked, so the loop goes on from what has arrived until the
        // count is met, the file ends or an error stops it.
        const ssize_t got = ::pread(descriptor_, to + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::optional<std::string> readRegularFile(const std::string& path, std::uint64_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat can
    // refuse it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) <= maxBytes) {
        // One byte more than the file had, to see it grow past the limit while it is read.
        std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
        std::size_t done = 0;
        for (;;) {
            const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                // Only a read of 0 bytes, the end of the file, yields the text; an error leaves it
                // empty.
                if (got == 0) text = bytes.substr(0, done);
                break;
            }
            done += static_cast<std::size_t>(got);
            if (done == bytes.size()) {
                if (done > maxBytes) break;
                // With a limit of 10 and a file of 6 bytes the buffer starts at 7. If the file
                // grows to fill it, the next size is min(14, 11) = 11, and an 11th byte proves the
                // file too large.
                bytes.resize(std::min<std::uint64_t>(2 * bytes.size(), maxBytes + 1));
            }
        }
    }
    ::close(descriptor);
    return text;
}

} // namespace ravelin::platform
