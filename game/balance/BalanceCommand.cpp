/*
 * Spreads a plan of seeded races over child processes and gathers their JSON lines into a CSV
 * file, an SVG chart and a printed table. runBalanceCommand parses the options, fills in the
 * defaults, builds the BalancePlan and gives runWorkers two callbacks. One turns a task index into
 * the arguments of a race command; the other reads that race's output back into the row of the
 * same index. Each good row goes to the CSV part file and to the tally, whose cells feed the chart
 * and the table. One failed race fails the whole run.
 */
#include "game/balance/BalanceCommand.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/app/CommandLine.h"
#include "engine/app/GameFolder.h"
#include "engine/core/FileBytes.h"
#include "game/balance/BalancePlan.h"
#include "game/balance/BalanceRows.h"
#include "game/balance/RaceWorkers.h"
#include "game/progress/PlayerData.h"
#include "game/progress/ProgressBounds.h"

namespace game {

namespace {

constexpr uint64_t kMaxRaces = 100000;
constexpr uint64_t kMaxJobs = 1024;

// parse leaves `horses` empty and `jobs` at 0 when they are not given; runBalanceCommand replaces
// both before it builds the plan and starts the workers.
struct BalanceOptions {
    std::vector<int32_t> horses;  // every catalogue horse when empty
    std::vector<int32_t> wins{kBalanceWins.begin(), kBalanceWins.end()};
    uint64_t races = 20;
    uint64_t jobs = 0;  // the number of cores when 0
    std::filesystem::path out = ".";
};

std::string defaultWins() {
    std::string list;
    for (const int32_t wins : kBalanceWins)
        list += (list.empty() ? "" : ",") + std::to_string(wins);
    return list;
}

std::string usage(const std::string& program) {
    return "Usage: " + program +
           " balance [--races N] [--jobs J] [--out DIR]\n"
           "  --races N   races per horse, win counter and race type, seeds 1 to N (default 20)\n"
           "  --jobs J    races ridden at once, each in a process (default: the number of cores)\n"
           "  --out DIR   where balance.csv and balance.svg go (default: the current folder)\n"
           "  --horses L  only these catalogue horses, a list such as 0,2,7 (default: all)\n"
           "  --wins L    these win counters, a list such as 0,10 (default: " +
           defaultWins() + ")\n";
}

// "0,4,8": whole numbers up to `max`, at least one; none when the text is anything else.
std::optional<std::vector<int32_t>> numberList(std::string_view text, uint64_t max) {
    std::vector<int32_t> list;
    // Each turn takes the text up to the next comma and cuts it off: "0,4,8" gives 0, then 4 from
    // "4,8", then 8, where no comma is left and the list is returned. Order and duplicates are
    // kept. A number beyond the thousandth rejects the whole list.
    while (true) {
        const size_t comma = text.find(',');
        const std::optional<uint64_t> value = engine::parseWholeNumber(text.substr(0, comma));
        if (!value || *value > max || list.size() >= 1000) return std::nullopt;
        list.push_back(static_cast<int32_t>(*value));
        if (comma == std::string_view::npos) return list;
        text.remove_prefix(comma + 1);
    }
}

std::string parse(std::span<const char* const> arguments, BalanceOptions& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        if (i + 1 >= arguments.size()) return std::string(name) + " needs a value";
        const std::string_view value = arguments[++i];
        // Parsed for every option, but only --races and --jobs look at it; for a list or a folder
        // an empty result is no error.
        const std::optional<uint64_t> count = engine::parseWholeNumber(value);
        if (name == "--races") {
            if (!count || *count == 0 || *count > kMaxRaces) {
                return "--races needs 1 to " + std::to_string(kMaxRaces) + ", not '" +
                       std::string(value) + "'";
            }
            options.races = *count;
        } else if (name == "--jobs") {
            if (!count || *count == 0 || *count > kMaxJobs) {
                return "--jobs needs 1 to " + std::to_string(kMaxJobs) + ", not '" +
                       std::string(value) + "'";
            }
            options.jobs = *count;
        } else if (name == "--horses" || name == "--wins") {
            const bool horses = name == "--horses";
            // The highest horse allowed is the last index of the catalogue: eight horses give 0 to
            // 7.
            const uint64_t max = horses ? PlayerData::builtInCatalogue().size() - 1 : kMaxWins;
            const std::optional<std::vector<int32_t>> list = numberList(value, max);
            if (!list) {
                return std::string(name) + " needs a list of whole numbers from 0 to " +
                       std::to_string(max) + ", not '" + std::string(value) + "'";
            }
            (horses ? options.horses : options.wins) = *list;
        } else if (name == "--out") {
            if (value.empty()) return "--out needs a folder";
            options.out = std::string(value);
        } else {
            return "unknown option '" + std::string(name) + "'";
        }
    }
    return {};
}

// These must be options that parse in RaceRun.cpp accepts, or the child exits with 2 and the race
// counts as failed. No --data-dir is passed, so each child keeps its progress in memory and races
// running side by side do not share any.
std::vector<std::string> raceArguments(const BalanceRow& row) {
    return {"race",
            "--horse",
            std::to_string(row.horse),
            "--type",
            row.type == RaceType::Race ? "race" : "train",
            "--wins",
            std::to_string(row.wins),
            "--seed",
            std::to_string(row.seed),
            "--log-level",
            "error"};
}

// "[#####.....]  120/960" on one line of a terminal, redrawn in place.
void drawProgress(uint64_t done, uint64_t total) {
    constexpr uint64_t kWidth = 40;
    // Multiplied before dividing, since done / total alone would be 0 until the end: 120 of 960
    // gives 120 * 40 / 960 = 5 marks and 35 dots. An empty total shows a full bar instead of
    // dividing by zero.
    const uint64_t filled = total ? done * kWidth / total : kWidth;
    std::printf("\r[%s%s] %llu/%llu", std::string(filled, '#').c_str(),
                std::string(kWidth - filled, '.').c_str(), static_cast<unsigned long long>(done),
                static_cast<unsigned long long>(total));
    // The line is ended only at the last race, so that later output does not overwrite the bar.
    // The flush is needed because a line without a newline may otherwise stay in the buffer.
    if (done == total) std::printf("\n");
    std::fflush(stdout);
}

bool writeText(const std::filesystem::path& file, const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // writeFileBytes returns an error text, so an empty one means success.
    return engine::writeFileBytes(file, {bytes, text.size()}).empty();
}

int cannotWrite(const std::string& program, const std::filesystem::path& out) {
    std::fprintf(stderr, "%s balance: cannot write into %s\n", program.c_str(),
                 out.string().c_str());
    return 1;
}

}  // namespace

int runBalanceCommand(std::span<const char* const> arguments, const std::string& program) {
    for (const char* argument : arguments) {
        if (std::string_view(argument) == "--help" || std::string_view(argument) == "-h") {
            std::fputs(usage(program).c_str(), stdout);
            return 0;
        }
    }
    BalanceOptions options;
    if (std::string error = parse(arguments, options); !error.empty()) {
        std::fprintf(stderr, "%s balance: %s\n\n%s", program.c_str(), error.c_str(),
                     usage(program).c_str());
        return 2;
    }
    std::error_code folderError;
    // The result is not judged by this call, which also returns false for a folder that is already
    // there; the is_directory check below decides.
    std::filesystem::create_directories(options.out, folderError);
    if (!std::filesystem::is_directory(options.out, folderError)) {
        std::fprintf(stderr, "%s balance: --out '%s' cannot be a folder\n\n%s", program.c_str(),
                     options.out.string().c_str(), usage(program).c_str());
        return 2;
    }
    // hardware_concurrency may return 0 when it cannot tell, and at least one worker is needed.
    const size_t jobs =
        options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // Names of the whole catalogue, even when only some horses ride: the table looks a name up by
    // catalogue index, so leaving any out would shift the others.
    std::vector<std::string> horses;
    for (const Horse& horse : PlayerData::builtInCatalogue()) horses.push_back(horse.name);
    if (options.horses.empty()) {
        for (size_t h = 0; h < horses.size(); ++h)
            options.horses.push_back(static_cast<int32_t>(h));
    }
    const BalancePlan plan(options.horses, options.wins, options.races);
    // The rows go to the file as they come, in the plan's order; it takes the place of
    // balance.csv only when every race was ridden.
    const std::filesystem::path csv = options.out / "balance.csv";
    const std::filesystem::path csvPart = options.out / "balance.csv.part";
    std::ofstream rowsOut(csvPart, std::ios::binary | std::ios::trunc);
    // This also catches a file that could not be opened, as writing to such a stream fails.
    if (!(rowsOut << balanceCsvHeader())) return cannotWrite(program, options.out);
    // Only rows of type Race are tallied; training rows appear in the CSV file but not in the
    // table or the chart.
    BalanceTally tally(RaceType::Race);
    uint64_t failed = 0;
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    // The plan makes the row again from the index, with horse, wins, type and seed filled in, and
    // readRaceLine adds the result.
    const auto take = [&](uint64_t task, const WorkerResult& result) {
        BalanceRow row = plan.row(task);
        // A race that did not finish exits with 1 and still has its line (place 0).
        if ((result.status != 0 && result.status != 1) || !readRaceLine(result.output, row)) {
            ++failed;
        } else {
            // Flushed at once: a long run stopped early leaves every row ridden so far.
            rowsOut << balanceCsvLine(row) << std::flush;
            tally.add(row);
        }
        if (terminal) drawProgress(task + 1, plan.size());
    };
    const uint64_t taken = runWorkers(
        engine::executablePath(), plan.size(),
        [&](uint64_t task) { return raceArguments(plan.row(task)); }, jobs, take);
    // Races whose results never reached `take` count as failed too: 960 planned and 950 taken adds
    // 10.
    failed += plan.size() - taken;
    // Closed before the checks below, because closing writes out what is left and can itself fail,
    // and before the file is renamed or removed.
    rowsOut.close();
    std::error_code error;
    if (failed) {
        // A failed run drops its partial rows and leaves a balance.csv from an earlier run as it
        // was.
        std::filesystem::remove(csvPart, error);
        std::fprintf(stderr, "%s balance: %llu of %llu races could not be ridden\n",
                     program.c_str(), static_cast<unsigned long long>(failed),
                     static_cast<unsigned long long>(plan.size()));
        return 1;
    }
    const std::vector<BalanceCell> cells = tally.cells();
    // A stream's failure state stays set, so this one check covers every row written and the
    // close.
    if (!rowsOut.fail()) std::filesystem::rename(csvPart, csv, error);
    if (rowsOut.fail() || error ||
        !writeText(options.out / "balance.svg", balanceSvg(cells, horses))) {
        std::filesystem::remove(csvPart, error);
        return cannotWrite(program, options.out);
    }
    std::fputs(balanceTable(cells, horses).c_str(), stdout);
    return 0;
}

}  // namespace game
