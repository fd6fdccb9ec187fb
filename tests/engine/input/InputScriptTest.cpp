// Reading timed input scripts: what a good file gives, how a bad line is refused, the limits.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::InputScript;
using engine::Key;
using engine::LogLevel;
using engine::ScriptEvent;
using engine::Vec2;
using Kind = engine::ScriptEvent::Kind;

// Feeds script text to InputScript::parse and checks either the events it yields or the error it
// logs. Parses made through the fixture report to one Log, and the capture collects its lines, so
// a test can look at both the result and what was said about it. A refused script gives no value
// and an error naming the source, the line and the problem. The last test goes through load
// instead, with a log and a temporary folder of its own.
class Scripts : public testing::Test {
protected:
    std::optional<InputScript> parse(std::string_view text) {
        return InputScript::parse(text, "demo.script", log);
    }
    // Expects exactly one Error line among all those captured so far, so a test must not have
    // provoked an earlier one. Lines of other levels are ignored. With several errors the last is
    // returned, with none an empty string.
    std::string onlyError() const {
        std::string found;
        int errors = 0;
        for (const auto& line : capture.lines()) {
            if (line.level == LogLevel::Error) {
                ++errors;
                found = line.text;
            }
        }
        EXPECT_EQ(errors, 1);
        return found;
    }

    engine::Log log;
    // Declared after log because it is constructed from it, and members are initialised in order
    // of declaration.
    engine::LogCapture capture{log};
};

TEST_F(Scripts, AGoodFileGivesEveryKindOfEventInTimeOrder) {
    // The form varies on purpose of coverage: a carriage return before a line end, a tab as
    // separator, comments after arguments, and key names in lower and upper case must all be
    // accepted.
    const auto script = parse(
        "# a demonstration\n"
        "\n"
        "0       press   0 50% 40%   # the middle\r\n"
        "0.25\tmove 0 960 500\n"
        "0.5     release 0 960 500\n"
        "1       hold    up 2\n"
        "1.5     swipe   3 10% 0% 100% 12.5 0.1\n"
        "2       keydown SPACE\n"
        "3       keyup   Space\n"
        "3       keydown Escape\n");
    ASSERT_TRUE(script);
    EXPECT_TRUE(capture.lines().empty());
    const auto& events = script->events();
    // Eight event lines give nine events, because the hold becomes a key down at 1 and a key up at
    // 1 + 2 = 3. The check must stop the test on a mismatch, since the loop below indexes the nine
    // expected entries by the size of events.
    ASSERT_EQ(events.size(), 9u);

    struct Expected {
        double at;
        Kind kind;
        int line;
    };
    // The hold's release lands between later lines; equal times keep the file's order.
    const Expected expected[] = {
        {0, Kind::PointerDown, 3}, {0.25, Kind::PointerMove, 4}, {0.5, Kind::PointerUp, 5},
        {1, Kind::KeyDown, 6},     {1.5, Kind::Swipe, 7},        {2, Kind::KeyDown, 8},
        {3, Kind::KeyUp, 6},       {3, Kind::KeyUp, 9},          {3, Kind::KeyDown, 10}};
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(events[i].at, expected[i].at);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].line, expected[i].line);
    }
    // Percentages are resolved against the screen size given here: 50% of 1000 is 500 and 40% of
    // 500 is 200. Pixel positions, as in the next check, come back unchanged.
    EXPECT_EQ(events[0].position.pixels({1000, 500}), Vec2(500, 200));
    EXPECT_EQ(events[1].position.pixels({1000, 500}), Vec2(960, 500));
    EXPECT_EQ(events[3].key, Key::Up);
    EXPECT_EQ(events[6].key, Key::Up);
    EXPECT_EQ(events[7].key, Key::Space);
    EXPECT_EQ(events[8].key, Key::Escape);

    const ScriptEvent& swipe = events[4];
    EXPECT_EQ(swipe.pointer, 3);
    EXPECT_EQ(swipe.position.pixels({1000, 500}), Vec2(100, 0));
    EXPECT_EQ(swipe.to.pixels({1000, 500}), Vec2(1000, 12.5f));  // shares and pixels mix
    EXPECT_FLOAT_EQ(swipe.seconds, 0.1f);
}

TEST_F(Scripts, AnEmptyOrCommentOnlyFileIsAnEmptyScript) {
    // The last line has no line end and the middle one is only blanks. The result is still a
    // value, unlike that of a refused script, so callers can tell the two apart.
    const auto script = parse("# nothing yet\n   \n\t# still nothing");
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->events().empty());
}

TEST_F(Scripts, ABadLineIsRefusedWithItsFileAndLineNumber) {
    struct Case {
        const char* line;
        // Matched with find, so it may be any part of the message after the file and line number.
        const char* says;
    };
    const Case cases[] = {
        {"soon press 0 1 1", "time must be seconds, not 'soon'"},
        {"-1 press 0 1 1", "time -1 is not 0 to"},
        {"nan press 0 1 1", "time must be seconds"},
        {"1e9 press 0 1 1", "is not 0 to 86400 seconds"},
        {"0.5 jump", "unknown action 'jump'"},
        {"0.5", "missing arguments; expected an action"},
        {"0.5 press 0 10", "missing arguments; expected press POINTER X Y"},
        {"0.5 press 10 1 1", "pointer must be 0 to 9, not '10'"},
        {"0.5 press -1 1 1", "pointer must be 0 to 9"},
        {"0.5 press 0.5 1 1", "pointer must be 0 to 9"},
        {"0.5 move 0 left 1", "position must be pixels or a percentage, not 'left'"},
        {"0.5 move 0 50%% 1", "position must be pixels or a percentage"},
        {"0.5 move 0 150% 1", "percentage '150%' is not 0% to 100%"},
        {"0.5 move 0 -3 1", "pixel position '-3' is not 0 to"},
        {"0.5 release 0 1 1 1", "unexpected '1' after the arguments of release"},
        {"0.5 swipe 0 1 1 2 2", "expected swipe POINTER X Y TO_X TO_Y SECONDS"},
        {"0.5 swipe 0 1 1 2 2 -0.1", "swipe duration -0.1 is not 0 to"},
        {"0.5 keydown Spacebar", "unknown key 'Spacebar'"},
        {"0.5 keyup", "expected keyup KEY"},
        {"0.5 hold Up", "expected hold KEY SECONDS"},
        {"0.5 hold Up long", "hold duration must be seconds, not 'long'"},
        {"0.1 keydown A", "time 0.1 comes before the previous line's 0.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A capture made inside the loop sees only this case's lines, which lets the check below
        // demand a single message: the reader must not go on to complain about later lines.
        engine::LogCapture perCase(log);
        // Two good lines first, so the number must be the bad line's own.
        const std::string text =
            "# header\n0.2 keydown W\n" + std::string(c.line) + "\n1 keyup W\n";
        EXPECT_FALSE(parse(text));
        ASSERT_EQ(perCase.lines().size(), 1u);
        EXPECT_EQ(perCase.lines()[0].level, LogLevel::Error);
        const std::string& message = perCase.lines()[0].text;
        EXPECT_TRUE(message.starts_with("demo.script:3: ")) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

TEST_F(Scripts, EventsAreCappedAndAHoldCountsTwo) {
    std::string text;
    // Stops one short of the cap, leaving room for a single event more. Repeating time 0 is
    // allowed, as only going backwards is refused.
    for (size_t i = 0; i + 1 < InputScript::kMaxEvents; ++i) text += "0 keydown A\n";
    ASSERT_TRUE(parse(text + "0 keyup A\n"));  // exactly the cap

    EXPECT_FALSE(parse(text + "0 hold A 1\n"));  // one over
    // The hold follows kMaxEvents - 1 lines, so its line number happens to equal the cap and the
    // same number appears twice. This relies on the accepted parse above having logged no error.
    EXPECT_EQ(onlyError(), "demo.script:" + std::to_string(InputScript::kMaxEvents) +
                               ": more than " + std::to_string(InputScript::kMaxEvents) +
                               " events");
}

TEST(ScriptFiles, LoadReadsAFileAndRefusesMissingOrOversizedOnes) {
    testing_support::TempFolder folder("hr-script");
    engine::Log log;
    engine::LogCapture capture(log);

    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before load opens it.
    std::ofstream(folder / "good.script") << "0 press 0 50% 50%\n0.1 release 0 50% 50%\n";
    const auto good = InputScript::load(folder / "good.script", log);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->events().size(), 2u);

    std::ofstream(folder / "bad.script") << "0 press 0 50% 50%\n0.1 wiggle\n";
    EXPECT_FALSE(InputScript::load(folder / "bad.script", log));
    // load uses the full path as the source name in front of the line number.
    EXPECT_TRUE(capture.contains(LogLevel::Error, (folder / "bad.script").string() + ":2: "));

    EXPECT_FALSE(InputScript::load(folder / "missing.script", log));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "cannot read input script"));

    EXPECT_FALSE(InputScript::load(folder.path(), log));  // a folder is not a script

    // Comments alone, just past the byte limit: refused before any line is read.
    std::ofstream(folder / "huge.script") << std::string(InputScript::kMaxBytes + 1, '#');
    EXPECT_FALSE(InputScript::load(folder / "huge.script", log));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "larger than"));
}

}  // namespace
