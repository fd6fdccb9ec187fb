// The program's replays, bug reports and balancing tool, started headless as a player or a
// developer starts them.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>
#include <tuple>

#include "tests/e2e/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Outcome;
using testing_support::readFile;
using testing_support::run;

// The tests start the program's replay, bug-report and balance commands as child processes and
// judge them by exit code, printed text and the files they leave. This `run` fixes the program to
// HR_PROGRAM and leaves capturing the output to testing_support. A test that writes files works in
// its own TempFolder, so what one run leaves, such as `last.replay`, is found by the next run of
// the same test and by no other. The memory cap test can't wait for its program to end, so it uses
// `startGroup` and polls a growing file instead.
Outcome run(const std::vector<std::string>& arguments) {
    return run(HR_PROGRAM, arguments);
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The race command's line but for whether the run saved its result: a replay keeps nothing.
std::string withoutSaved(std::string line) {
    // Each spelling includes the comma after it, so what remains reads as if the field had never
    // been there and two lines can be compared whole.
    for (const char* saved : {"\"saved\":true,", "\"saved\":false,"}) {
        if (const size_t at = line.find(saved); at != std::string::npos) {
            line.erase(at, std::string_view(saved).size());
        }
    }
    return line;
}

// The parameters are the race type and the seed; two types with three seeds give six cases.
class RecordedRace : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(RecordedRace, ItsReplayRidesTheSameRace) {
    const auto [type, seed] = GetParam();
    // The replay below is given the file alone, so horse, type, win counter and seed have to come
    // out of it for the two lines to agree.
    testing_support::TempFolder data{"hr-e2e-replay"};
    const Outcome race = run({"race", "--horse", "1", "--type", type, "--wins", "3", "--seed",
                              std::to_string(seed), "--data-dir", data.path().string()});
    ASSERT_EQ(race.exitCode, 0) << race.err;
    const Outcome replay = run({"replay", (data / "replays" / "last.replay").string()});
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(withoutSaved(replay.out), withoutSaved(race.out));
}

INSTANTIATE_TEST_SUITE_P(ThreeSeeds, RecordedRace,
                         testing::Combine(testing::Values("race", "train"),
                                          testing::Values(1, 2, 3)),
                         [](const auto& test) {
                             // Yields names such as "raceSeed1"; GoogleTest needs them unique and
                             // free of spaces and punctuation other than underscores.
                             return std::string(std::get<0>(test.param)) + "Seed" +
                                    std::to_string(std::get<1>(test.param));
                         });

TEST(Replays, TheLastTwoAreKeptAndABugReportCarriesTheLast) {
    testing_support::TempFolder data{"hr-e2e-report"};
    for (const char* seed : {"1", "2"}) {
        const Outcome race = run({"race", "--horse", "7", "--type", "train", "--seed", seed,
                                  "--data-dir", data.path().string()});
        ASSERT_EQ(race.exitCode, 0) << race.err;
        // After the first race its replay is set aside outside `replays`, where the second race
        // can't replace it, and a copy goes back so that this race finds a `last.replay` to keep
        // as `previous.replay`.
        if (seed[0] == '1') {
            std::filesystem::rename(data / "replays" / "last.replay", data / "first.replay");
            std::filesystem::copy_file(data / "first.replay", data / "replays" / "last.replay");
        }
    }
    EXPECT_EQ(readFile(data / "replays" / "previous.replay"), readFile(data / "first.replay"));
    // The newlines on both sides keep a longer number, such as seed 20, from matching.
    EXPECT_TRUE(has(readFile(data / "replays" / "last.replay"), "\nseed 2\n"));

    const Outcome report = run({"bug-report", "--data-dir", data.path().string()});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    ASSERT_TRUE(has(report.out, "bug report written to " + (data / "bug-reports").string()))
        << report.out;
    // Takes the first entry the iterator gives, which is enough because this fresh folder holds
    // the report of one run. The assertion on the printed path comes first, since an iterator over
    // an empty folder must not be dereferenced.
    const std::filesystem::path folder =
        std::filesystem::directory_iterator(data / "bug-reports")->path();
    EXPECT_EQ(readFile(folder / "race.replay"), readFile(data / "replays" / "last.replay"));
    EXPECT_TRUE(has(readFile(folder / "summary.txt"), "no screenshot.png: the game runs without"));
    EXPECT_TRUE(has(readFile(folder / "progress.txt"), "UpperTokenCount = "));
    EXPECT_TRUE(has(readFile(folder / "build.txt"), "commit "));
    EXPECT_FALSE(has(readFile(folder / "build.txt"), "ca-app-pub"));  // ids by their form only
    EXPECT_TRUE(std::filesystem::exists(folder / "log.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "screenshot.png"));
}

// A replay of this build with one line changed.
std::string thisBuildsReplay(const std::string& progressHorse) {
    // The build line has to name the running program's own build, or the replay would be refused
    // as another build's. In the example, `open` is 18: the number is the 5 characters from 13,
    // after "horse-racing ", giving "0.1.0"; the commit starts at 18 + 9 = 27 and ends before the
    // bracket at 30, giving "abc".
    const Outcome version = run({"--version"});  // "horse-racing 0.1.0 (commit abc)"
    const size_t open = version.out.find(" (commit ");
    const std::string number = version.out.substr(13, open - 13);
    const std::string commit = version.out.substr(open + 9, version.out.find(')', open) - open - 9);
    return "horse-racing replay 1\nbuild " + number + " " + commit +
           "\nscene game\nseed 1\nclock 0 0 0 1\nscreen 1920 1080\nprogress horse " +
           progressHorse +
           "\nprogress type 1\nprogress wins 0\nprogress gold 0\nprogress tokens 0\n"
           "progress stamina 0\nprogress speed 0\nframes 3 0.016666668\nend 3\n";
}

TEST(Replays, ABadReplayIsRefusedWithTwo) {
    testing_support::TempFolder folder{"hr-e2e-bad-replay"};
    struct Case {
        const char* name;
        std::string text;
        const char* messageHas;
    };
    const std::string good = thisBuildsReplay("0");
    // Each text departs from a good replay in one respect, except the binary one. Cutting 6
    // characters removes exactly the last line, "end 3" and its newline. The binary text is built
    // with its length, 16, because it contains zero bytes at which a plain C string would end.
    const Case cases[] = {
        {"another build",
         "horse-racing replay 1\nbuild 0.0.9 1234567" + good.substr(good.find("\nscene")),
         "was recorded by build 0.0.9 1234567"},
        {"cut", good.substr(0, good.size() - 6), "the file is cut"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a replay file"},
        {"a horse the game lacks", thisBuildsReplay("9"), "\"horse\" is 9, not 0 to 7"},
        {"another scene", std::string(good).replace(good.find("scene game"), 10, "scene menu"),
         "not of the race scene"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / (std::string(c.name) + ".replay");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program reads it.
        std::ofstream(file, std::ios::binary) << c.text;
        const Outcome outcome = run({"replay", file.string()});
        EXPECT_EQ(outcome.exitCode, 2) << c.name << ": " << outcome.err;
        EXPECT_TRUE(has(outcome.err, c.messageHas)) << c.name << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "") << c.name;
    }
    // No file, two files and an unknown option; each is answered with the usage text.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"replay"}, {"replay", "a", "b"}, {"replay", "--fast", "a"}}) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments.back();
        EXPECT_TRUE(has(outcome.err, "Usage: horse-racing replay")) << outcome.err;
    }
    const Outcome missing = run({"replay", (folder / "none.replay").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(has(missing.err, "not a file that can be read")) << missing.err;
}

TEST(Balance, TheSameArgumentsGiveTheSameFiles) {
    testing_support::TempFolder folder{"hr-e2e-balance"};
    std::string table;
    // Four jobs may finish their races in varying order, yet both runs must agree byte for byte.
    // As the runs differ in their output folder, the printed table can't name it either.
    for (const char* out : {"a", "b"}) {
        const Outcome outcome = run({"balance", "--races", "2", "--horses", "7", "--wins", "0",
                                     "--jobs", "4", "--out", (folder / out).string()});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        // The first round sets the table to compare with, so the check below tells something only
        // in the second round.
        if (table.empty()) table = outcome.out;
        EXPECT_EQ(outcome.out, table);
    }
    const std::string csv = readFile(folder / "a" / "balance.csv");
    EXPECT_EQ(csv, readFile(folder / "b" / "balance.csv"));
    EXPECT_EQ(readFile(folder / "a" / "balance.svg"), readFile(folder / "b" / "balance.svg"));
    EXPECT_TRUE(has(csv, "horse,wins,type,seed,place,reward,raceSeconds\n7,0,race,1,1,50,"));
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);  // the header and four races
    const std::string svg = readFile(folder / "a" / "balance.svg");
    for (const char* part : {"<svg", "win counter before the race", "win rate (%)", "mean place",
                             "7 KIT KAT", "<polyline"}) {
        EXPECT_TRUE(has(svg, part)) << part;
    }
    EXPECT_TRUE(has(table, "KIT KAT       100/1.0")) << table;
}

// Starts `words` (the program first) in a process group of its own, so that it can be stopped
// together with the races it started; its output goes to `log`.
pid_t startGroup(std::vector<std::string> words, const std::filesystem::path& log) {
    // The pointers lead into `words`, which is this function's own copy and outlives the spawn.
    std::vector<char*> argv = testing_support::argumentVector(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0600);
    // The actions run in the order they were added, so stdout is already the log here. Both
    // streams then share one file offset and don't overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered like the child's pid, which is why the returned pid also
    // serves as the group's number.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The largest plan the command takes, 1.6 billion races, under a cap on its memory (on its
// resident size where AddressSanitizer reserves its shadow, on its address space elsewhere):
// the first rows arrive in the plan's order, so the plan is made as the races run, never held
// whole. Stopped once they are in.
TEST(Balance, TheLargestPlanItTakesStartsRidingWithinAMemoryCap) {
    testing_support::TempFolder folder{"hr-e2e-balance"};
    std::string wins;
    // Builds "0,1,...,999". With 100000 races, 8 horses and 2 types that makes 100000 × 1000 × 8 ×
    // 2 = 1.6 billion.
    for (int w = 0; w < 1000; ++w) wins += (w ? "," : "") + std::to_string(w);
    const auto rows = folder / "out" / "balance.csv.part";
    std::vector<std::string> words{
        HR_PROGRAM, "balance", "--races", "100000", "--wins",
        wins,       "--jobs",  "2",       "--out",  (folder / "out").string()};
#if defined(__SANITIZE_ADDRESS__)
    // Read by the program when it starts; this process has read its own already.
    const char* own = std::getenv("ASAN_OPTIONS");
    // An unset variable and an empty one are told apart so that each can be restored as it was.
    // The value is copied because setenv may invalidate the pointer from getenv.
    const bool hadOwn = own != nullptr;
    const std::string saved = hadOwn ? own : "";
    setenv("ASAN_OPTIONS",
           (saved.empty() ? "" : saved + ":").append("hard_rss_limit_mb=2048").c_str(), 1);
    const pid_t group = startGroup(words, folder / "log");
    hadOwn ? setenv("ASAN_OPTIONS", saved.c_str(), 1) : unsetenv("ASAN_OPTIONS");
#else
    // prlimit sets the limit, 4 GiB of address space, and then becomes the program, so the pid
    // from `startGroup` is still the program's.
    words.insert(words.begin(), {"/usr/bin/prlimit", "--as=4294967296"});
    const pid_t group = startGroup(words, folder / "log");
#endif
    // Must stop the test on failure: with -1, the kill of `-group` below would aim at process 1.
    ASSERT_GT(group, 0);
    int status = 0;
    bool exited = false;
    std::string csv;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    // Three newlines mean the header and two complete rows. Until the file exists `readFile` gives
    // an empty text, which counts as none.
    while (std::chrono::steady_clock::now() < until &&
           std::count(csv.begin(), csv.end(), '\n') < 3) {
        // With WNOHANG this returns 0 while the program runs. Getting the pid means that it ended
        // early and has been reaped, which `exited` records.
        if (waitpid(group, &status, WNOHANG) == group) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        csv = readFile(rows);
    }
    // The negative number reaches the whole group, the races' processes included. No assertion
    // stands between the check of `group` and this line, so a failing test leaves none of them
    // running.
    kill(-group, SIGKILL);
    // A child can be reaped only once, so this is skipped when the loop has done it.
    if (!exited) waitpid(group, &status, 0);
    EXPECT_FALSE(exited) << readFile(folder / "log");
    EXPECT_TRUE(has(csv, "horse,wins,type,seed,place,reward,raceSeconds\n0,0,race,1,")) << csv;
    EXPECT_TRUE(has(csv, "\n0,0,race,2,")) << csv;
}

TEST(Balance, WrongArgumentsExitWithTwo) {
    // In turn: a count of zero, a word for a number, a horse past 7, an empty list item, an option
    // without its value and an unknown option.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"balance", "--races", "0"},
          {"balance", "--jobs", "x"},
          {"balance", "--horses", "8"},
          {"balance", "--wins", "1,,2"},
          {"balance", "--out"},
          {"balance", "--colour", "red"}}) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments[1];
        EXPECT_TRUE(has(outcome.err, "Usage: horse-racing balance")) << outcome.err;
    }
}

}  // namespace
