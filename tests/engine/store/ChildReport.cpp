/*
 * Forks a child that writes the body's text into a pipe, which the parent reads to its end before
 * reaping the child. The text counts only if the child exits with 0, so a crash midway gives
 * nullopt, not partial text.
 */
#include "tests/engine/store/ChildReport.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/engine/store/ChildProcess.h"

namespace engine::store_test {

namespace {

constexpr int kCannotDropPrivileges = 2;

// Not root, the modes already bind: the user stays.
bool dropPrivileges() {
    if (geteuid() != 0) return true;
    // Groups go first: once setuid has given up root, the process may no longer change them.
    return setgroups(0, nullptr) == 0 && setgid(kUnprivilegedGroup) == 0 &&
           setuid(kUnprivilegedUser) == 0 && geteuid() == kUnprivilegedUser;
}

void writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        written += static_cast<size_t>(count);
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return text;
        text.append(buffer, static_cast<size_t>(count));
    }
}

}  // namespace

std::optional<std::string> reportFromChild(RunAs user, const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    ChildProcess child([&] {
        close(pipeEnds[0]);
        if (user == RunAs::Unprivileged && !dropPrivileges()) _exit(kCannotDropPrivileges);
        writeAll(pipeEnds[1], body());
        close(pipeEnds[1]);
    });
    // While the parent holds its own write end open, readAll would never see the end of the pipe.
    close(pipeEnds[1]);
    std::string report = readAll(pipeEnds[0]);
    close(pipeEnds[0]);
    // Waiting before reading could hang: a report larger than the pipe's buffer blocks the child
    // until someone reads.
    const std::optional<int> status = child.wait();
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
    return report;
}

}  // namespace engine::store_test
