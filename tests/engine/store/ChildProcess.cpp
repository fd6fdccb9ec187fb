/*
 * Forks in the constructor, where the child runs the body and exits, while the parent keeps its
 * pid to reap it once.
 */
#include "tests/engine/store/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace engine::store_test {

ChildProcess::ChildProcess(const std::function<void()>& body) : pid_(fork()) {
    if (pid_ == 0) {
        body();
        _exit(0);  // never unwind into the parent's test runner
    }
}

ChildProcess::~ChildProcess() {
    kill();
}

std::optional<int> ChildProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    return wait();
}

std::optional<int> ChildProcess::wait() {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // The system may reuse a reaped pid, so later calls, the destructor's included, must find
    // nothing to signal.
    pid_ = -1;
    return status;
}

}  // namespace engine::store_test
