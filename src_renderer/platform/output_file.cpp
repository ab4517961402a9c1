#include "platform/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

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

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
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
