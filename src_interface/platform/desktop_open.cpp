/*
 * Starts xdg-open in a grandchild and learns through a close-on-exec pipe whether the exec worked.
 * The first child only opens a session and forks again, so it ends at once and waitpid returns
 * quickly. The caller then blocks on the pipe until the grandchild's exec or exit closes it.
 */
#include "platform/desktop_open.h"

#include "platform/child_start.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ravelin::interface_platform {

bool openWithDesktop(const std::filesystem::path& path) {
    // Prepared before fork: the children make only async-signal-safe calls (the interface has
    // threads).
    const std::string program = "xdg-open";
    const std::string target = path.string();
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(target.c_str()), nullptr};
    // The grandchild reports a failed exec through this pipe; a good exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        if (::setsid() < 0) ::_exit(1);
        const pid_t grandchild = ::fork();
        // _exit skips the exit handlers and stdio buffers copied from the interface.
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        prepareStartedChild();
        ::execvp(program.c_str(), argv);
        const int failure = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t got = 0;
    // End of file comes only once every write end is closed, the parent's own included. So 0 bytes
    // mean the exec succeeded, and an errno value means it failed.
    do {
        got = ::read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

} // namespace ravelin::interface_platform
