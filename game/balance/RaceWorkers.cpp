/*
 * Runs a batch of processes in parallel and delivers their results in task order. The main loop
 * starts workers up to two limits, hands on the results whose turn has come, then blocks until a
 * child ends and stores its output and status. Two maps carry the state: live workers by process
 * id, and ended tasks by number until those before them are taken.
 */
#include "game/balance/RaceWorkers.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

extern char** environ;

namespace game {

namespace {

struct Running {
    size_t task;
    int pipe;
};

// Starts one worker with its standard output into a pipe; -1 when it cannot start.
pid_t start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            int& readEnd) {
    int ends[2];
    // Close-on-exec keeps later workers from inheriting this pipe; a write end held by a sibling
    // would delay the end of file that drain waits for.
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of words, so words must not change from here until the
    // spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or drain would never see end of file.
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        return -1;
    }
    readEnd = ends[0];
    return pid;
}

std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(fd);
    return text;
}

}  // namespace

uint64_t runWorkers(const std::filesystem::path& program, uint64_t count,
                    const WorkerArguments& argumentsOf, size_t jobs, const WorkerTaker& take) {
    jobs = std::max<size_t>(jobs, 1);
    std::map<pid_t, Running> running;
    std::map<uint64_t, WorkerResult> waiting;  // ended, but an earlier task has not
    uint64_t next = 0;
    uint64_t taken = 0;
    while (taken < count) {
        // With jobs 2 the window is 8: while task 3 is the first not taken, tasks up to 10 may
        // start.
        while (next < count && running.size() < jobs && next - taken < kWindowPerJob * jobs) {
            int readEnd = -1;
            const pid_t pid = start(program, argumentsOf(next), readEnd);
            if (pid < 0) {
                waiting[next] = {};  // stays at status -1
            } else {
                running[pid] = {next, readEnd};
            }
            ++next;
        }
        // If 4 and 5 have ended but 3 has not, nothing is handed on; once 3 ends, all three go in
        // one pass.
        for (auto first = waiting.begin(); first != waiting.end() && first->first == taken;
             first = waiting.erase(first)) {
            take(taken++, first->second);
        }
        if (running.empty()) continue;
        // A worker writes one short line, far less than a pipe holds, so it never waits for
        // the reader: the pipe is read once the worker has ended.
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0) {
            if (errno == EINTR) continue;
            break;
        }
        const auto it = running.find(ended);
        // waitpid(-1) reaps any child of the process, so one not started here is skipped.
        if (it == running.end()) continue;
        WorkerResult& result = waiting[it->second.task];
        result.output = drain(it->second.pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        running.erase(it);
    }
    return taken;
}

}  // namespace game
