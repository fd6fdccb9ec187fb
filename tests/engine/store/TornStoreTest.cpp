// A writer killed at a random moment, over and over on the same file: every open afterwards must
// find one whole flush, never a mix of two.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

constexpr int kKeyCount = 29;
constexpr int kRuns = 40;
constexpr int kMaxDelayMicroseconds = 30'000;
constexpr int kFlushFailed = 3;  // the child's exit code when a flush fails

std::string generationKey(int index) {
    return "generation." + std::to_string(index);
}

// Continues from the generation on disk, so generations only grow across runs.
[[noreturn]] void writeGenerationsForever(const std::filesystem::path& file) {
    Log log;
    auto store = SettingsStore::open(file, log);
    for (int32_t generation = store->get(generationKey(0)) + 1;; ++generation) {
        for (int i = 0; i < kKeyCount; ++i) store->set(generationKey(i), generation);
        if (!store->flush()) _exit(kFlushFailed);
    }
}

// The generation every key holds, 0 for an empty store; records a failure on a mix.
int32_t wholeGeneration(const SettingsStore& store) {
    const bool stored = store.has(generationKey(0));
    const int32_t generation = store.get(generationKey(0));
    for (int i = 1; i < kKeyCount; ++i) {
        EXPECT_EQ(store.has(generationKey(i)), stored) << generationKey(i);
        EXPECT_EQ(store.get(generationKey(i)), generation) << generationKey(i);
    }
    return generation;
}

TEST(TornStoreTest, KilledWriterLeavesOneWholeFlush) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.path() / kSettingsFileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

    int32_t previous = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        store_test::ChildProcess writer([&] { writeGenerationsForever(file); });
        ASSERT_TRUE(writer.started());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        const std::optional<int> status = writer.kill();
        ASSERT_TRUE(status && WIFSIGNALED(*status))
            << "the writer stopped on its own with exit code " << WEXITSTATUS(status.value_or(0));

        Log log;
        LogCapture capture(log);
        auto store = SettingsStore::open(file, log);
        EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
        EXPECT_FALSE(store->setAside());
        const int32_t generation = wholeGeneration(*store);
        EXPECT_GE(generation, previous) << "a committed flush was lost";
        previous = generation;
    }
    EXPECT_GT(previous, 0) << "no writer ever completed a flush";
}

}  // namespace
}  // namespace engine
