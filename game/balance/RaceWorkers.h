#pragma once
// Runs races as separate processes of the program itself (`PROGRAM race ...`, started with
// posix_spawn, no shell), at most `jobs` at a time, and collects each one's line of output, in
// the order of the tasks.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {

struct WorkerResult {
    std::string output;  // what the process wrote to its standard output
    int status = -1;     // its exit status; -1 when it could not start or was killed
};

using WorkerArguments = std::function<std::vector<std::string>(uint64_t task)>;
using WorkerTaker = std::function<void(uint64_t task, const WorkerResult& result)>;

inline constexpr size_t kWindowPerJob = 4;

// Runs tasks 0 to count - 1, task i with the arguments `argumentsOf(i)` (those after the
// program's name), at most `jobs` at a time, and hands each result to `take` in task order as
// soon as the tasks before it are taken. A task starts only while fewer than kWindowPerJob
// times `jobs` tasks after the first one not yet taken have started, so memory stays bounded
// however many tasks there are and however long one of them takes. Returns the number of
// tasks taken: `count`, unless waiting for the workers failed.
uint64_t runWorkers(const std::filesystem::path& program, uint64_t count,
                    const WorkerArguments& argumentsOf, size_t jobs, const WorkerTaker& take);

}  // namespace game
