// The ghost run and its file: what a run plays back between its samples, a file that reads back
// bit for bit, and the refusal of every damaged or hostile file the progress folder may hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/trial/GhostFile.h"
#include "game/trial/GhostRun.h"
#include "tests/support/TempFolder.h"

namespace {

using game::GhostFileLimits;
using game::GhostRun;
using game::GhostSample;

// 1.23 s of race: samples at 0 to 1.2 s and the finish.
GhostRun shortRun() {
    // Fourteen samples, because 1.23 s gives thirteen at tenths of a second (0 to 1.2) plus the
    // finish. The parser checks this count against the time, so the loop bound and the
    // centiseconds must change together.
    GhostRun run;
    run.horse = 3;
    run.centiseconds = 123;
    for (int k = 0; k < 14; ++k) {
        const float f = static_cast<float>(k);
        // The yaw passes north inside the run: 359.9 at k = 3 becomes 3.2 at k = 4, since fmod
        // keeps it below 360. Steps such as 0.1 and 3.3 have no exact float form, so the written
        // text needs enough digits to restore them.
        run.samples.push_back({{41.5f - 0.1f * f, 0.05f, -4.0f + 1.3f * f},
                               std::fmod(350.0f + 3.3f * f, 360.0f),
                               14.2f + 0.01f * f,
                               k == 5});
    }
    return run;
}

TEST(GhostRun, PlaysBetweenItsSamplesTurningTheShorterWay) {
    GhostRun run;
    // Two samples lie 0.1 s apart, so a time of 0.05 falls halfway. From 350 to 10 the short way
    // is 20 degrees, which puts the middle at 0; a plain average of the two yaws would give 180.
    run.samples = {{{0, 0, 0}, 350.0f, 10.0f, false}, {{2, 0, 4}, 10.0f, 12.0f, true}};
    const game::GhostPose half = run.at(0.05f);
    EXPECT_NEAR(half.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(half.position.z, 2.0f, 1e-5f);
    EXPECT_NEAR(half.yaw, 0.0f, 1e-3f) << "through north, not round by 180";
    EXPECT_NEAR(half.speed, 11.0f, 1e-5f);
    EXPECT_EQ(run.at(-3.0f).position, run.samples[0].position) << "before the start";
    EXPECT_EQ(run.at(99.0f).position, run.samples[1].position) << "after the finish";
    // NaN compares false with every bound, so an ordinary clamp could let it through to the sample
    // index; the run must answer with its first sample.
    EXPECT_EQ(run.at(std::nanf("")).position, run.samples[0].position);
    // The jump sits at 0.1 s. The interval leaves out its start and includes its end, so
    // back-to-back frames report a jump exactly once, even when a frame ends right on it.
    EXPECT_TRUE(run.jumpsIn(0.05f, 0.1f));
    EXPECT_FALSE(run.jumpsIn(0.1f, 0.2f)) << "each jump once";
    EXPECT_FALSE(GhostRun{}.jumpsIn(0.0f, 1.0f));
}

TEST(GhostFile, ReadsBackWhatItWroteBitForBit) {
    const GhostRun run = shortRun();
    const game::GhostFileRead read = game::parseGhostText(game::writeGhostText(run));
    ASSERT_TRUE(read.run) << read.error;
    EXPECT_EQ(*read.run, run);

    testing_support::TempFolder folder("hr-ghost");
    // The test never creates the "ghosts" folder, so saving has to make it. An empty string from
    // the save means success.
    const auto file = folder.path() / "ghosts" / "horse3.ghost";
    ASSERT_EQ(game::saveGhostFile(run, file), "");
    ASSERT_EQ(game::saveGhostFile(run, file), "") << "over the one before";
    const game::GhostFileRead loaded = game::loadGhostFile(file);
    ASSERT_TRUE(loaded.run) << loaded.error;
    EXPECT_EQ(*loaded.run, run);
    // A finished save, including one over an older file, may leave no ".part" file beside the
    // ghost.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

struct Damage {
    const char* name;
    // Gets the text of a valid run and returns the damaged one; a row may ignore its input and
    // supply a whole text of its own.
    std::function<std::string(std::string)> damage;
    const char* error;  // a fragment of the refusal
};

// Changes the first match only. Without a match the text comes back intact and still parses, so a
// row whose pattern no longer fits the written format fails its test instead of passing unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class DamagedGhostFile : public testing::TestWithParam<Damage> {};

TEST_P(DamagedGhostFile, IsRefusedWithWhatIsWrong) {
    // Starting from a valid file leaves the row's damage as the only reason for a refusal, and the
    // error fragment then shows that the right check caught it.
    const std::string text = GetParam().damage(game::writeGhostText(shortRun()));
    const game::GhostFileRead read = game::parseGhostText(text);
    EXPECT_FALSE(read.run);
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

// Sample 0 of shortRun() exactly as the writer prints it: position, yaw, speed, jump flag.
// Changing that sample or the number format means changing this line too, or the rows that replace
// it find nothing.
const std::string kFirstSample = "41.5 0.05 -4 350 14.2 0\n";

// The expected fragments tell two kinds of refusal apart: a line of the wrong shape gives
// "expected ...", while a well-formed value beyond its limits is named by its own message. The
// huge sample count must fail as a count, before the sample lines are judged.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedGhostFile,
    testing::Values(
        Damage{"Empty", [](std::string) { return std::string(); }, "cut short"},
        Damage{"AReplay",
               [](std::string) { return std::string("horse-racing replay 1\nbuild 0.1.0 x\n"); },
               "not a ghost file"},
        Damage{"ALaterFormat",
               [](std::string text) { return replaced(text, "ghost 1", "ghost 2"); }, "format 2"},
        Damage{"CutBeforeEnd", [](std::string text) { return replaced(text, "end\n", ""); },
               "no \"end\" line"},
        Damage{"CutInASample", [](std::string text) { return text.substr(0, text.size() / 2); },
               "sample"},
        Damage{"MoreAfterEnd", [](std::string text) { return text + "0 0 0 0 0 0\n"; },
               "more after"},
        Damage{"WindowsLineEnds",
               [](std::string text) { return replaced(text, "horse 3\n", "horse 3\r\n"); },
               "expected \"horse"},
        Damage{"AHugeSampleCount",
               [](std::string text) { return replaced(text, "samples 14", "samples 2147483647"); },
               "samples is"},
        Damage{"ASampleCountThatIsNoNumber",
               [](std::string text) { return replaced(text, "samples 14", "samples 0x10"); },
               "expected \"samples"},
        Damage{"FewerSamplesThanTheTime",
               [](std::string text) { return replaced(text, "time 123", "time 900"); },
               "do not fit"},
        Damage{"ANegativeTime",
               [](std::string text) { return replaced(text, "time 123", "time -5"); },
               "time is -5"},
        Damage{"AnUnknownHorse",
               [](std::string text) { return replaced(text, "horse 3", "horse -1"); },
               "horse is -1"},
        Damage{"ANanCoordinate",
               [](std::string text) {
                   // "nan" is read as a number and only then refused by the range check, hence a
                   // different message from that of a malformed line.
                   return replaced(text, kFirstSample, "nan 0.05 -4 350 14.2 0\n");
               },
               "out of the world"},
        Damage{"AFarAwayCoordinate",
               [](std::string text) {
                   // 1e30 is a finite float, so a test for infinity or NaN alone would let it
                   // pass; the coordinate needs a real bound.
                   return replaced(text, kFirstSample, "41.5 1e30 -4 350 14.2 0\n");
               },
               "out of the world"},
        Damage{"AnInfiniteSpeed",
               [](std::string text) {
                   return replaced(text, kFirstSample, "41.5 0.05 -4 350 inf 0\n");
               },
               "out of its range"},
        Damage{"ANegativeSpeed",
               [](std::string text) {
                   return replaced(text, kFirstSample, "41.5 0.05 -4 350 -1 0\n");
               },
               "out of its range"},
        Damage{"AJumpThatIsNoFlag",
               [](std::string text) {
                   return replaced(text, kFirstSample, "41.5 0.05 -4 350 14.2 2\n");
               },
               "out of its range"},
        Damage{"AWordTooMany",
               [](std::string text) {
                   return replaced(text, kFirstSample, "41.5 0.05 -4 350 14.2 0 7\n");
               },
               "expected a sample"},
        Damage{"TwoSpaces",
               [](std::string text) {
                   return replaced(text, kFirstSample, "41.5  0.05 -4 350 14.2 0\n");
               },
               "expected a sample"},
        Damage{"Binary",
               [](std::string text) {
                   // The explicit length of 5 keeps the leading zero byte; without it the literal
                   // would end there and leave just an empty line.
                   return replaced(text, kFirstSample, std::string("\0\xff\x01 \x80", 5) + "\n");
               },
               "expected a sample"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GhostFile, RefusesALargeFileUnreadAndWhatIsNoFile) {
    testing_support::TempFolder folder("hr-ghost");
    const auto large = folder.path() / "large.ghost";
    // The temporary stream closes at the end of this statement, so the header is on disk before
    // the resize. With a valid first line, the size is what gets the file refused.
    std::ofstream(large) << "horse-racing ghost 1\n";
    std::filesystem::resize_file(large, GhostFileLimits::kMaxBytes + 1);  // sparse: nothing read
    EXPECT_NE(game::loadGhostFile(large).error.find("more than"), std::string::npos);
    EXPECT_FALSE(game::loadGhostFile(folder.path() / "missing.ghost").run);
    // A directory can carry a ghost's name; loading it must come back without a run, just as a
    // missing file does.
    std::filesystem::create_directory(folder.path() / "folder.ghost");
    EXPECT_FALSE(game::loadGhostFile(folder.path() / "folder.ghost").run);
    EXPECT_FALSE(game::parseGhostText(std::string(GhostFileLimits::kMaxBytes + 1, '0')).run);
}

}  // namespace
