#pragma once
// Files at mode 000 stop every user but root. Tests of files that cannot be opened run their body
// where that holds: as they are for another user, and in a forked child that has given up root
// (to the user and group nobody) for root.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace ravelin::testing {

// The body's result (0 for success; it must not use gtest's assertions, which a child cannot
// report), or nothing when no unprivileged place could be had.
inline std::optional<int> withoutRoot(const std::function<int()>& body) {
    if (::geteuid() != 0) return body();
    constexpr int kCannotDrop = 77;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        constexpr id_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            ::_exit(kCannotDrop);
        int result = 99;
        try {
            result = body();
        } catch (...) {
        }
        ::_exit(result);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return std::nullopt;
    if (!WIFEXITED(status)) return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WEXITSTATUS(status) == kCannotDrop) return std::nullopt;
    return WEXITSTATUS(status);
}

// Lets the unprivileged child reach `path` and every folder above it up to `top`.
inline void openUpTo(const std::filesystem::path& path, const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    for (fs::path at = path;; at = at.parent_path()) {
        fs::permissions(at, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
        if (at == top || at == at.parent_path()) break;
    }
}

} // namespace ravelin::testing
