#include "platform/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace ravelin::interface_platform {

namespace {

std::string reasonOf(int error) {
    return std::generic_category().message(error);
}

// A name beside the target that no other writer uses: this process's id and a count. The name
// begins with the target's, so "Clear all files" also takes the leftover of a job script whose
// writer was killed midway.
std::filesystem::path temporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> count{0};
    std::filesystem::path name = target;
    name += "." + std::to_string(::getpid()) + "." + std::to_string(count++) + ".tmp";
    return name;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file beside the target, with the target's permissions when it exists (else those of a new
// file under the umask); -1 with errno set when it cannot be made.
int openTemporary(const std::filesystem::path& target, FileUse use, std::filesystem::path& name) {
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (replaces && ::access(target.c_str(), W_OK) != 0) return -1;
    // The owner's execute bit on top of a text file's permissions, as the umask leaves them.
    const mode_t created = use == FileUse::OwnerRuns ? 0766 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, created);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        if (replaces) {
            mode_t kept = existing.st_mode & 07777;
            if (use == FileUse::OwnerRuns) kept |= S_IXUSR;
            if (::fchmod(fd, kept) != 0) {
                const int error = errno;
                ::close(fd);
                ::unlink(name.c_str());
                errno = error;
                return -1;
            }
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

std::string writeFileWhole(const std::filesystem::path& path, std::string_view bytes, FileUse use) {
    std::filesystem::path target = path;
    std::error_code linkError;
    if (std::filesystem::is_symlink(path, linkError)) {
        target = std::filesystem::canonical(path, linkError);
        if (linkError) return linkError.message();
    }

    std::filesystem::path temporary;
    const int fd = openTemporary(target, use, temporary);
    if (fd < 0) return reasonOf(errno);
    // Every step must succeed before the target is touched; the first failure's reason is kept.
    int error = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return reasonOf(error);
    }
    return {};
}

NewFile createNewFile(const std::filesystem::path& path, std::string* reason) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return NewFile::Exists;
        if (reason != nullptr) *reason = reasonOf(errno);
        return NewFile::Failed;
    }
    ::close(fd);
    return NewFile::Created;
}

} // namespace ravelin::interface_platform
