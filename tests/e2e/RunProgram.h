#pragma once
// Runs a program to its end, as a user would from a terminal, and keeps what it printed.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace testing_support {

struct Outcome {
    // Stays -1 when the program could not be started; no real exit status, 0 to 255, equals it.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Gives an empty string when the file cannot be opened.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The argument vector of `words` for posix_spawn, ended by a null; valid while `words` is.
inline std::vector<char*> argumentVector(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

// This process's environment ("NAME=value" each), less the variables named in `without`.
inline std::vector<std::string> environmentWithout(const std::vector<std::string>& without) {
    std::vector<std::string> kept;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(without.begin(), without.end(), name) == without.end()) kept.push_back(entry);
    }
    return kept;
}

// Runs `program` with `arguments` (no shell involved) in `environment`, capturing both output
// streams. Given a `limit`, a program still running then is killed (exit code 128 + SIGKILL), so
// that a program that hangs fails its test instead of stalling the suite.
inline Outcome run(const std::string& program, const std::vector<std::string>& arguments,
                   std::vector<std::string> environment,
                   std::chrono::seconds limit = std::chrono::seconds::zero()) {
    testing_support::TempFolder capture{"hr-e2e-out"};
    const std::string outFile = (capture / "out").string();
    const std::string errFile = (capture / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT, 0600);
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = argumentVector(all);
    std::vector<char*> envp = argumentVector(environment);
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        if (limit == std::chrono::seconds::zero()) {
            waitpid(child, &status, 0);
        } else {
            const auto until = std::chrono::steady_clock::now() + limit;
            while (waitpid(child, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() >= until) {
                    kill(child, SIGKILL);
                    waitpid(child, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = readFile(outFile);
    outcome.err = readFile(errFile);
    return outcome;
}

// Runs `program` with `arguments` in this process's environment.
inline Outcome run(const std::string& program, const std::vector<std::string>& arguments,
                   std::chrono::seconds limit = std::chrono::seconds::zero()) {
    return run(program, arguments, environmentWithout({}), limit);
}

}  // namespace testing_support
