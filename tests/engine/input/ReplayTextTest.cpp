// The replay's text form: what is written reads back bit for bit, and every kind of damaged or
// hostile file is refused with the line and what is wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/Replay.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Replay;
using engine::ReplayEvent;
using engine::ReplayFrame;
using Kind = engine::ReplayEvent::Kind;

// Builds one sample replay and uses it throughout: written as text and read back, saved to a file
// and loaded, and damaged in one place at a time to see the reader refuse it. The damage table
// finds its places by searching the written sample for exact text, so a change to a value here or
// to the writer's format needs the matching strings there changed too. A refusal gives no replay
// and an error message.
Replay sample() {
    Replay replay;
    replay.build = "0.1.0 1a2b3c4-dirty";
    replay.scene = "game";
    // The largest unsigned 64-bit value, 2^64 - 1. The damage table adds one to it to leave the
    // range.
    replay.seed = 18446744073709551615u;
    // Short decimal output would round these, for example 61.25000000000001 to 61.25, and the
    // exact comparison after reading would then fail.
    replay.clock = {61.25000000000001, 63.5, 0.0039999999, 1.0f};
    replay.screen = {1280.0f, 720.0f};
    // The smallest 32-bit int is built by subtraction because 2147483648 does not fit an int
    // before the minus is applied. With wins it covers both ends of the range.
    replay.progress = {{"horse", 3}, {"gold", -2147483647 - 1}, {"wins", 2147483647}};
    replay.held = {{Kind::PointerDown, 3, {150.5f, 150.0f}, engine::Key::Space},
                   {Kind::KeyDown, 0, {0.0f, 0.0f}, engine::Key::Up}};
    // One entry stands for 240 frames of equal length, so frameCount is 240 + 1 + 1 = 242 although
    // frames holds three entries.
    replay.frames.push_back({1.0f / 60.0f, 240, {}, std::nullopt});
    replay.frames.push_back({0.0171234f,
                             1,
                             {{Kind::PointerDown, 9, {1100.3f, 80.1f}, engine::Key::Space},
                              {Kind::PointerMove, 0, {-3.0f, 1e-7f}, engine::Key::Space},
                              {Kind::PointerUp, 0, {0.1f, 0.2f}, engine::Key::Space},
                              {Kind::KeyDown, 0, {0.0f, 0.0f}, engine::Key::F8},
                              {Kind::KeyUp, 0, {0.0f, 0.0f}, engine::Key::Up}},
                             engine::Vec2(1920.0f, 1080.0f)});
    // Zero seconds is a valid length, the lower end of the 0 to 1 range.
    replay.frames.push_back({0.0f, 1, {}, std::nullopt});
    return replay;
}

TEST(ReplayText, WrittenReplayReadsBackBitForBit) {
    const Replay replay = sample();
    const engine::ReplayRead read = engine::parseReplay(engine::writeReplay(replay));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, replay);
    EXPECT_EQ(read.replay->frameCount(), 242u);
}

TEST(ReplayText, SavedFileLoadsAndKeepsNoPartFile) {
    testing_support::TempFolder folder;
    // Nothing has created the replays folder inside the temporary one, so saving has to make it.
    const std::filesystem::path file = folder.path() / "replays" / "last.replay";
    // An empty string means the save succeeded; otherwise it would hold the error.
    ASSERT_EQ(engine::saveReplay(sample(), file), "");
    const engine::ReplayRead read = engine::loadReplay(file);
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, sample());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

// A good file of the sample with one line replaced (or the text changed by `edit`).
struct Damage {
    const char* name;
    // A std::string rather than a C string because some cases contain zero bytes.
    std::string text;
    const char* error;  // a part of the expected error
};

std::string good() {
    return engine::writeReplay(sample());
}

// Changes only the first match, in a fresh copy of the good text. If the text is not found the
// test fails and the copy is returned whole, because replace at npos would throw.
std::string replaced(std::string_view from, std::string_view to) {
    std::string text = good();
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ReplayText, DamagedAndHostileFilesAreRefused) {
    // A new frame takes the place of the end line and receives 300 events, over the limit of 256.
    // The closing count rises to 243 to include it, so the frame count is not what gets the file
    // refused.
    std::string manyEvents = replaced("end 242\n", "frame 0.1\n");
    for (int i = 0; i < 300; ++i) manyEvents += "keydown Up\n";
    manyEvents += "end 243\n";
    // Adds 300 values named v0 to v299 ahead of the first run. The names differ and the lines come
    // before the frames, so neither a repeated name nor a misplaced line can be the reason for
    // refusal.
    std::string manyValues = replaced("frames 240", "progress v0 1\nframes 240");
    for (int i = 1; i < 300; ++i) {
        manyValues = manyValues.insert(manyValues.find("frames 240"),
                                       "progress v" + std::to_string(i) + " 1\n");
    }
    // The explicit length of 11 keeps the zero bytes in the two literals that have them, and
    // "\x7f" stands apart from "ELF" because E would be read as another hex digit. Cutting three
    // characters leaves "end 2", which only the missing line end gives away. Turning 240 into 239
    // makes 239 + 1 + 1 = 241 frames against the 242 promised. A run of 2097152 frames fills the
    // limit by itself, so the 240 after it go over.
    const Damage cases[] = {
        {"empty", "", "line 0: the file is cut"},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\n",
                     11),
         "line 1: not a replay file"},
        {"cut in a line", good().substr(0, good().size() - 3), "its last line has no end"},
        {"cut at a line", good().substr(0, good().find("end 242")), "no \"end\" line"},
        {"frames lost", replaced("frames 240", "frames 239"), "says 242 frames but has 241"},
        {"newer format", replaced("replay 1\n", "replay 2\n"), "line 1: format version 2 is not 1"},
        {"pointer out of range", replaced("down 9", "down 10"),
         "pointer needs a number from 0 to 9"},
        {"long frame", replaced("frame 0.0171234", "frame 5"),
         "seconds needs a number from 0 to 1"},
        {"not a number", replaced("move 0 -3", "move 0 nan"), "x needs a number"},
        {"negative seed", replaced("seed 18446744073709551615", "seed -1"), "seed needs a number"},
        {"seed too large", replaced("seed 18446744073709551615", "seed 18446744073709551616"),
         "seed needs a number"},
        {"empty screen", replaced("screen 1280 720", "screen 0 720"),
         "width needs a number from 1"},
        {"value too large", replaced("horse 3", "horse 2147483648"), "value needs a number"},
        {"endless frames", replaced("frames 240", "frames 4000000"),
         "count needs a number from 1 to"},
        {"too many frames", replaced("frames 240 ", "frames 2097152 0.1\nframes 240 "),
         "more than 2097152 frames"},
        {"too many events in a frame", manyEvents, "more than 256 events in a frame"},
        {"too many values", manyValues, "more than 256 progress values"},
        {"a value twice", replaced("progress wins", "progress horse"), "'horse' given twice"},
        {"control character", replaced("scene game", std::string("scene ga\0me", 11)),
         "a control character"},
        {"event before any frame", replaced("frames 240 ", "keyup Up\nframes 240 "),
         "needs a \"frame\" line before it"},
        {"event after a run", replaced("screen 1920", "keyup Up\nscreen 1920"),
         "needs a \"frame\" line before it"},
        {"unknown key", replaced("keyup Up", "keyup Hyper"), "unknown key 'Hyper'"},
        {"unknown item", replaced("seed", "sead"), "unknown item 'sead'"},
        {"extra word", replaced("keyup Up", "keyup Up now"), "unexpected 'now'"},
        {"text after the end", good() + "frame 0.1\n", "text after the \"end\" line"},
        {"no seed", replaced("seed 18446744073709551615\n", ""), "seed lines are required"},
        {"held after the frames", replaced("end 242", "heldkey Up\nend 242"),
         "what is held comes before the frames"},
        {"held pointer out of range", replaced("held 3", "held 12"), "pointer needs a number"},
        {"scene not a name", replaced("scene game", "scene ../../x"), "is not a name"},
    };
    for (const Damage& c : cases) {
        const engine::ReplayRead read = engine::parseReplay(c.text);
        EXPECT_FALSE(read.replay) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(ReplayText, HugeOrMissingFileIsRefusedBeforeReading) {
    testing_support::TempFolder folder;
    const std::filesystem::path huge = folder.path() / "huge.replay";
    // The file begins as a good replay and is then grown with zero bytes to one past the limit.
    // The error must be about the size, not about those zeros.
    std::ofstream(huge) << good();
    std::filesystem::resize_file(huge, Replay::kMaxBytes + 1);  // sparse: nothing is written
    EXPECT_NE(engine::loadReplay(huge).error.find("larger than"), std::string::npos);
    // A folder and a path that does not exist get the same answer.
    EXPECT_NE(engine::loadReplay(folder.path()).error.find("not a file"), std::string::npos);
    EXPECT_NE(engine::loadReplay(folder.path() / "none").error.find("not a file"),
              std::string::npos);
}

}  // namespace
