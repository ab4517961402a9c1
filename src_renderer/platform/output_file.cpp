#include "platform/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace ravelin::platform {

namespace {

// Distinguishes temporaries of one target opened by two threads of this process at once.
std::atomic<unsigned> temporaryCount{0};

// The longest file name the file systems take, in bytes.
constexpr std::size_t kNameMax = 255;
constexpr std::string_view kPart = ".part";

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The temporary's name in its folder: the target's name, cut where the two would not fit a name
// together, and the suffix.
std::string shortTemporaryName(const std::string& name, const std::string& suffix) {
    return (name.size() + suffix.size() > kNameMax ? name.substr(0, kNameMax - suffix.size()) : name) +
           suffix;
}

// The process id in the name of a temporary of `target` (any target when empty) that this class
// made, "<target>.<pid>.part" or "<target>.<pid>-<n>.part" (the target cut as shortTemporaryName cuts
// it); 0 for any other name.
long ownerOf(std::string_view entry, std::string_view target) {
    if (!entry.ends_with(kPart)) return 0;
    std::string_view rest = entry.substr(0, entry.size() - kPart.size());
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return 0;
    std::string_view pid = rest.substr(dot + 1);
    rest = rest.substr(0, dot);
    if (const std::size_t dash = pid.find('-'); dash != std::string_view::npos) {
        if (!allDigits(pid.substr(dash + 1))) return 0;
        pid = pid.substr(0, dash);
    }
    if (!allDigits(pid) || pid.size() > 9) return 0;
    if (!target.empty() && rest != target && !(entry.size() == kNameMax && target.starts_with(rest)))
        return 0;
    return std::stol(std::string(pid));
}

// Whether `entry` in `folder` is a temporary of `target` whose process has ended; such a file is
// what a killed run left, since every run removes its own. Another process's, or this one's, may
// still be written.
bool isStale(const std::filesystem::directory_entry& entry, std::string_view target) {
    std::error_code error;
    if (!entry.is_regular_file(error) || entry.is_symlink(error)) return false;
    const long owner = ownerOf(entry.path().filename().string(), target);
    return owner > 0 && owner != ::getpid() && ::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH;
}

// The temporaries open now, for the interrupt handler, which may take no lock and allocate
// nothing: a slot is claimed (1), its name copied in, and then marked open (2); freed (0) once the
// temporary is renamed or removed. A name too long for a slot, or a file beyond the slots, is left
// to removeStaleTemporaries of a later run.
constexpr std::size_t kCleanupSlots = 64;
constexpr std::size_t kCleanupNameRoom = 4096;
struct CleanupSlot {
    std::atomic<int> state{0};
    char name[kCleanupNameRoom];
};
std::array<CleanupSlot, kCleanupSlots> cleanupSlots;

int registerTemporary(const std::string& name) {
    if (name.size() >= kCleanupNameRoom) return -1;
    for (std::size_t k = 0; k < cleanupSlots.size(); ++k) {
        int free = 0;
        if (!cleanupSlots[k].state.compare_exchange_strong(free, 1, std::memory_order_acquire)) continue;
        std::memcpy(cleanupSlots[k].name, name.c_str(), name.size() + 1);
        cleanupSlots[k].state.store(2, std::memory_order_release);
        return static_cast<int>(k);
    }
    return -1;
}

void unregisterTemporary(int& slot) {
    if (slot >= 0) cleanupSlots[static_cast<std::size_t>(slot)].state.store(0, std::memory_order_release);
    slot = -1;
}

// Only calls that a signal handler may make.
std::size_t unlinkOpenTemporaries() {
    std::size_t removed = 0;
    char name[kCleanupNameRoom];
    for (CleanupSlot& slot : cleanupSlots) {
        if (slot.state.load(std::memory_order_acquire) != 2) continue;
        std::size_t length = 0;
        while (length + 1 < kCleanupNameRoom && slot.name[length] != '\0') {
            name[length] = slot.name[length];
            ++length;
        }
        name[length] = '\0';
        // A slot freed and taken again while it was copied may have given a mix of two names:
        // only a whole name of a temporary is removed.
        if (slot.state.load(std::memory_order_acquire) != 2 || length < kPart.size() ||
            std::memcmp(name + length - kPart.size(), kPart.data(), kPart.size()) != 0)
            continue;
        if (::unlink(name) == 0) ++removed;
    }
    return removed;
}

extern "C" void onInterrupt(int signal) {
    const int savedErrno = errno;
    unlinkOpenTemporaries();
    errno = savedErrno;
    // The handler was reset to the default on entry (SA_RESETHAND): the signal, raised again, ends
    // the process as it would have, once this handler returns.
    ::raise(signal);
}

constexpr const char* kNoReader = "it is a FIFO that no process reads";

// Why a target that exists as something other than a regular file (`own`, its lstat) is refused
// as a user's output; "" for a character device or FIFO, also at the end of a link.
std::string refusedKind(const std::string& target, const struct stat& own) {
    const auto kind = [](mode_t mode) -> std::string {
        if (S_ISDIR(mode)) return "a folder";
        if (S_ISBLK(mode)) return "a block device";
        if (S_ISSOCK(mode)) return "a socket";
        if (S_ISREG(mode)) return "a file";
        return "a file of another kind";
    };
    if (S_ISCHR(own.st_mode) || S_ISFIFO(own.st_mode)) return {};
    // A folder in the way says what the system says of one.
    if (S_ISDIR(own.st_mode)) return std::strerror(EISDIR);
    if (!S_ISLNK(own.st_mode)) return "it is " + kind(own.st_mode);
    struct stat named {};
    if (::stat(target.c_str(), &named) != 0) return "it is a symbolic link to nothing";
    if (S_ISCHR(named.st_mode) || S_ISFIFO(named.st_mode)) return {};
    return "it is a symbolic link to " + kind(named.st_mode) + ", which is neither followed nor replaced";
}

std::string parentFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// Why files cannot be made in the existing folder `folder`; "" when they can.
std::string writableFolderProblem(const std::string& folder) {
    struct stat found {};
    if (::stat(folder.c_str(), &found) != 0) return std::strerror(errno);
    if (!S_ISDIR(found.st_mode)) return std::strerror(ENOTDIR);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return std::strerror(errno);
    return {};
}

} // namespace

std::string outputProblem(const std::string& target) {
    struct stat own {};
    if (::lstat(target.c_str(), &own) == 0) {
        if (!S_ISREG(own.st_mode)) return refusedKind(target, own);
    } else if (errno != ENOENT) {
        return std::strerror(errno);
    }
    // Made or replaced under a temporary name beside it: the system's own text says why not.
    return writableFolderProblem(parentFolder(target));
}

std::string folderProblem(const std::string& folder) {
    std::string existing = folder.empty() ? "." : folder;
    struct stat found {};
    // The folders still to be made are made in the nearest one that exists.
    while (::lstat(existing.c_str(), &found) != 0) {
        if (errno != ENOENT) return std::strerror(errno);
        const std::string parent = parentFolder(existing);
        if (parent == existing) break;
        existing = parent;
    }
    return writableFolderProblem(existing);
}

int openAppendedOutput(const std::string& target, bool truncate, std::string& why) {
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int descriptor = ::open(target.c_str(), kFlags | O_CREAT | O_NOFOLLOW, 0666);
    if (descriptor < 0 && errno == ELOOP) {
        struct stat own {};
        if (::lstat(target.c_str(), &own) == 0) {
            why = refusedKind(target, own);
            if (!why.empty()) return -1;
        }
        // A device or FIFO named by a link: opened where it is, nothing made.
        descriptor = ::open(target.c_str(), kFlags);
    }
    if (descriptor < 0) {
        why = errno == ENXIO ? kNoReader : std::strerror(errno);
        return -1;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) {
        why = std::strerror(errno);
        ::close(descriptor);
        return -1;
    }
    if (S_ISREG(opened.st_mode)) {
        if (truncate && ::ftruncate(descriptor, 0) != 0) {
            why = std::strerror(errno);
            ::close(descriptor);
            return -1;
        }
    } else if (!S_ISCHR(opened.st_mode) && !S_ISFIFO(opened.st_mode)) {
        why = S_ISBLK(opened.st_mode) ? "it is a block device" : "it is not a regular file";
        ::close(descriptor);
        return -1;
    }
    // Opened without waiting for a reader; writes wait as writes to any file do.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool rewriteRegularFileInPlace(const std::string& target, const std::string& text) {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat opened {};
    bool written =
        ::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && ::ftruncate(descriptor, 0) == 0;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t wrote = ::write(descriptor, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        written = wrote > 0;
        if (written) done += static_cast<std::size_t>(wrote);
    }
    return ::close(descriptor) == 0 && written;
}

void installInterruptCleanup() {
    // A write past the size limit, or into a FIFO whose reader has gone, fails with its reason
    // (EFBIG, EPIPE) and the run reports it, instead of the signal ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        // A signal the starter ignores (nohup, a background job) stays ignored.
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

std::size_t removeOpenTemporaries() {
    return unlinkOpenTemporaries();
}

std::size_t removeStaleTemporaries(const std::string& folder) {
    std::size_t removed = 0;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (isStale(*entry, {}) && std::filesystem::remove(entry->path(), error)) ++removed;
    }
    return removed;
}

std::size_t removeStaleTemporariesOf(const std::string& target) {
    const std::filesystem::path path(target);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string name = path.filename().string();
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (isStale(entry, name) && std::filesystem::remove(entry.path(), error)) ++removed;
    return removed;
}

OutputFile::OutputFile(std::string target, NonRegular nonRegular) : target_(std::move(target)) {
    struct stat own {};
    if (nonRegular == NonRegular::Kept && ::lstat(target_.c_str(), &own) == 0 && !S_ISREG(own.st_mode)) {
        if (const std::string refused = refusedKind(target_, own); !refused.empty()) {
            failWith(refused);
            return;
        }
        openInPlace();
        return;
    }
    openTemporary();
}

void OutputFile::openTemporary() {
    const std::size_t slash = target_.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    const std::string pid = "." + std::to_string(::getpid());
    // A name in use belongs to another writer (or to a killed run of an earlier process that had
    // this process id): never write into it, take the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned n = attempt == 0 ? 0 : temporaryCount.fetch_add(1) + 1;
        temporary_ =
            folder + shortTemporaryName(name, pid + (n == 0 ? "" : "-" + std::to_string(n)) + ".part");
        // Named for the interrupt handler before it exists, so that no moment leaves it unnamed; a
        // name of this process's id is this process's, or a killed run's, to remove.
        registered_ = registerTemporary(temporary_);
        // Created as fopen creates files (0666 less the umask), so the target gets its usual mode.
        const int descriptor = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            const int error = errno;
            unregisterTemporary(registered_);
            if (error == EEXIST) continue;
            fail(error);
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

void OutputFile::openInPlace() {
    inPlace_ = true;
    // Without waiting for a reader of a FIFO; a device's node is never truncated or replaced.
    const int descriptor = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENXIO) {
            failWith(kNoReader);
        } else {
            fail(errno);
        }
        return;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || (!S_ISCHR(opened.st_mode) && !S_ISFIFO(opened.st_mode))) {
        ::close(descriptor);
        failWith("it changed while it was opened");
        return;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    file_ = ::fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        const int error = errno;
        ::close(descriptor);
        fail(error);
    }
}

OutputFile::~OutputFile() {
    if (!committed_) discard();
}

void OutputFile::fail(int error) {
    failWith(std::strerror(error != 0 ? error : EIO));
}

void OutputFile::failWith(const std::string& reason) {
    if (error_.empty()) error_ = reason;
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
    if (!inPlace_ && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    committed_ = true;
    unregisterTemporary(registered_);
    return true;
}

void OutputFile::discard() {
    if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
    if (created_ && !committed_) ::unlink(temporary_.c_str());
    created_ = false;
    unregisterTemporary(registered_);
}

} // namespace ravelin::platform
