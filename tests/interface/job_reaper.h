#pragma once
// Makes the test process the reaper of the jobs it starts. A started job is nobody's child; with
// this, its processes come to the test when their parents are gone, so that a test waits for a
// job's end instead of polling for it, and can see a process that has ended before it is reaped.

#include <cerrno>

#include <sys/prctl.h>
#include <sys/wait.h>

namespace ravelin::jobs_test {

class JobReaper {
  public:
    JobReaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~JobReaper() {
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
    JobReaper(const JobReaper&) = delete;
    JobReaper& operator=(const JobReaper&) = delete;

    // Waits until the process (a child of the test by now) has ended, and leaves it unreaped.
    static bool waitUntilEnded(int process) {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOWAIT) != 0)
            if (errno != EINTR) return false;
        return true;
    }
    // Waits until some process of the group has ended, and leaves it unreaped; its id, or -1.
    static int waitUntilOneEnded(int group) {
        siginfo_t info{};
        while (::waitid(P_PGID, static_cast<id_t>(group), &info, WEXITED | WNOWAIT) != 0)
            if (errno != EINTR) return -1;
        return info.si_pid;
    }
    // Reaps the process once it has ended.
    static void reap(int process) {
        while (::waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    // Reaps every process of the group as it ends, until none is left. The children of one that
    // ends come to the test before it can be reaped, so none is missed.
    static void reapGroup(int group) {
        while (::waitpid(-group, nullptr, 0) > 0 || errno == EINTR) {
        }
    }
};

} // namespace ravelin::jobs_test
