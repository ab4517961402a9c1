/*
 * Holds an exclusive flock through one open descriptor: acquire opens and checks the file, waits
 * for the lock and then keeps the descriptor, and the destructor lets go by closing it.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ravelin::platform {

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool FolderLock::acquire(const std::string& lockFile, std::string& why) {
    if (descriptor_ >= 0) return true;
    // Not blocking on open, so that a FIFO put in its place cannot stall the run.
    const int descriptor =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = "not a regular file";
        ::close(descriptor);
        return false;
    }
    int result = 0;
    // A signal can interrupt the wait with EINTR; the wait then starts again instead of counting
    // as a failure.
    while ((result = ::flock(descriptor, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        why = std::strerror(errno);
        ::close(descriptor);
        return false;
    }
    // Stored only once locked, so a descriptor of 0 or more means the lock is held.
    descriptor_ = descriptor;
    return true;
}

} // namespace ravelin::platform
