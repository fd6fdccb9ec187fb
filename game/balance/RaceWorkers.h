#pragma once
// Runs races as separate processes of the program itself (`PROGRAM race ...`, started with
// posix_spawn, no shell), at most `jobs` at a time, and collects each one's line of output.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {

struct WorkerResult {
    std::string output;  // what the process wrote to its standard output
    int status = -1;     // its exit status; -1 when it could not start or was killed
};

// Runs every argument list (the arguments after the program's name) and returns the results in
// the order of `tasks`. `progress` is told each time one ends, with the number done so far.
std::vector<WorkerResult> runWorkers(const std::filesystem::path& program,
                                     const std::vector<std::vector<std::string>>& tasks,
                                     size_t jobs, const std::function<void(size_t)>& progress);

}  // namespace game
