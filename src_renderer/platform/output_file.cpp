#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace ravelin::platform {

namespace {

// Distinguishes temporaries of one target opened by two threads of this process at once.
std::atomic<unsigned> temporaryCount{0};

} // namespace

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
    const std::string stem = target_ + "." + std::to_string(::getpid());
    // A name in use belongs to another writer (or to a killed run of an earlier process that had
    // this process id): never write into it, take the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned n = attempt == 0 ? 0 : temporaryCount.fetch_add(1) + 1;
        temporary_ = stem + (n == 0 ? "" : "-" + std::to_string(n)) + ".part";
        // Created as fopen creates files (0666 less the umask), so the target gets its usual mode.
        const int descriptor = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            fail(errno);
            return;
        }
        created_ = true;
        file_ = ::fdopen(descriptor, "wb");
        if (file_ == nullptr) {
            const int error = errno;
            ::close(descriptor);
            fail(error);
        }
        return;
    }
    fail(EEXIST);
}

OutputFile::~OutputFile() {
    if (!committed_) discard();
}

void OutputFile::fail(int error) {
    if (error_.empty()) error_ = std::strerror(error != 0 ? error : EIO);
    discard();
}

bool OutputFile::write(const void* data, std::size_t size) {
    if (file_ == nullptr) return false;
    if (size == 0) return true;
    if (std::fwrite(data, 1, size, file_) != size) {
        fail(errno);
        return false;
    }
    return true;
}

bool OutputFile::commit() {
    if (file_ == nullptr) return false;
    // A full disk often shows only when the buffer is written out, or when the file is closed.
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
        fail(errno);
        return false;
    }
    std::FILE* file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) {
        fail(errno);
        return false;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    committed_ = true;
    return true;
}

void OutputFile::discard() {
    if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
    if (created_ && !committed_) ::unlink(temporary_.c_str());
    created_ = false;
}

} // namespace ravelin::platform
