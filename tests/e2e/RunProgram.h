#pragma once
// Runs a program to its end, as a user would from a terminal, and keeps what it printed.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace testing_support {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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
// streams.
inline Outcome run(const std::string& program, const std::vector<std::string>& arguments,
                   std::vector<std::string> environment) {
    testing_support::TempFolder capture{"hr-e2e-out"};
    const std::string outFile = (capture / "out").string();
    const std::string errFile = (capture / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT, 0600);
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = readFile(outFile);
    outcome.err = readFile(errFile);
    return outcome;
}

// Runs `program` with `arguments` in this process's environment.
inline Outcome run(const std::string& program, const std::vector<std::string>& arguments) {
    return run(program, arguments, environmentWithout({}));
}

}  // namespace testing_support
