#pragma once
// A forked child that is always reaped: killed and waited for on destruction, so a failing
// assertion never leaves a zombie or a runaway writer behind.

#include <sys/types.h>

#include <functional>
#include <optional>

namespace engine::store_test {

class ChildProcess {
public:
    // Runs `body` in a forked child, which ends with _exit(0) if `body` ever returns.
    explicit ChildProcess(const std::function<void()>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits for the child to end; returns the wait status, or nullopt when there was no child.
    std::optional<int> wait();
    // Sends SIGKILL, then waits.
    std::optional<int> kill();

private:
    pid_t pid_ = -1;
};

}  // namespace engine::store_test
