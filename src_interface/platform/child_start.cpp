/*
 * Clears the blocked signals and the SIGPIPE setting, which would otherwise survive exec, then
 * points standard input and output at /dev/null.
 */
#include "platform/child_start.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace ravelin::interface_platform {

void prepareStartedChild() {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        // With a standard descriptor closed beforehand, open can return 0, 1 or 2; closing that
        // would undo the redirection.
        if (devNull > STDERR_FILENO) ::close(devNull);
    }
}

} // namespace ravelin::interface_platform
