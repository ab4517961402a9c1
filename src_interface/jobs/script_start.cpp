#include "jobs/script_start.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/child_start.h"
#include "platform/process_table.h"

namespace ravelin {

namespace {

void closeQuietly(int fd) {
    if (fd >= 0) ::close(fd);
}

} // namespace

bool startScriptDetached(const std::filesystem::path& script, const std::filesystem::path& folder,
                         JobProcess* process) {
    // Everything the children need is prepared here: after fork only async-signal-safe calls are
    // made (the interface has threads).
    const std::string shell = "/bin/sh";
    const std::string scriptText = script.string();
    const std::string folderText = folder.string();
    char* const argv[] = {const_cast<char*>(shell.c_str()), const_cast<char*>(scriptText.c_str()), nullptr};

    // The grandchild reports a failed chdir or exec through this pipe; it closes on a good exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    // The intermediate child hands on the grandchild's process id through this one.
    int handOn[2];
    if (::pipe2(handOn, O_CLOEXEC) != 0) {
        closeQuietly(report[0]);
        closeQuietly(report[1]);
        return false;
    }

    const pid_t child = ::fork();
    if (child < 0) {
        for (int fd : {report[0], report[1], handOn[0], handOn[1]})
            closeQuietly(fd);
        return false;
    }
    if (child == 0) {
        // The intermediate child: a new session, then the grandchild, then gone, so that the job
        // is nobody's child and never waits as a zombie for the interface. Its process id stays
        // the session's id.
        ::close(report[0]);
        ::close(handOn[0]);
        if (::setsid() < 0) ::_exit(1);
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            [[maybe_unused]] const ssize_t sent = ::write(handOn[1], &grandchild, sizeof grandchild);
            ::_exit(grandchild < 0 ? 1 : 0);
        }
        ::close(handOn[1]);
        interface_platform::prepareStartedChild();
        int failure = 0;
        // The job's own group, named by the shell's process id, before the shell runs anything.
        if (::setpgid(0, 0) != 0) {
            failure = errno;
        } else if (::chdir(folderText.c_str()) != 0) {
            failure = errno;
        } else {
            ::execv(shell.c_str(), argv);
            failure = errno;
        }
        [[maybe_unused]] const ssize_t written = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }

    ::close(report[1]);
    ::close(handOn[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    pid_t grandchild = -1;
    ssize_t handed = 0;
    do {
        handed = ::read(handOn[0], &grandchild, sizeof grandchild);
    } while (handed < 0 && errno == EINTR);
    ::close(handOn[0]);
    int failure = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
    if (process != nullptr) {
        const bool known = started && handed == static_cast<ssize_t>(sizeof grandchild) && grandchild > 0;
        *process = known ? JobProcess{grandchild, child} : JobProcess{};
    }
    return started;
}

bool scriptStillRunning(const JobProcess& process) {
    return interface_platform::groupHasLiveProcess(process.group, process.session);
}

} // namespace ravelin
