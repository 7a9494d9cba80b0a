#pragma once
// A child process that tells the test what it has done through a pipe, for the tests of what a
// process killed in the middle of its work leaves behind.

#include <csignal>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace hf::test {

struct ReportingChild {
    pid_t pid = -1;    // -1 when the pipe or the fork failed
    int reports = -1;  // the read end of the child's pipe; the test closes it
};

/// Forks a child that runs `body(writeEnd)` with its log kept off the test's output and then
/// exits; the parent gets the child's id and the read end of the pipe.
template <class Body>
ReportingChild ForkReporting(Body body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        Log::SetStderrEnabled(false);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

/// Kills the child with no chance to clean up and returns its wait status.
inline int KillAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace hf::test
