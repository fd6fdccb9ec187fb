// The program's options: what is accepted, and what is refused with which message.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/CommandLine.h"

namespace {

using engine::CommandLine;

// Each test hands its arguments to the parser through here, without the program's name in front.
// The span only points into the vector, which lives until the call returns. The tests below check
// a full set of options, then a table of refused lines with their messages, then the two number
// readers on their own.
CommandLine parse(std::vector<const char*> arguments) {
    return engine::parseCommandLine(std::span<const char* const>(arguments));
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // The options alternate between "--name value" and "--name=value", so both spellings are read
    // within a single line.
    const CommandLine line =
        parse({"--headless", "--frames", "10", "--seed=42", "--data-dir", "/tmp/d", "--scene=game",
               "--log-level", "debug", "--fast-forward", "2.5", "--ads=always-fail"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_TRUE(line.options.headless);
    EXPECT_EQ(line.options.frames, 10u);
    EXPECT_EQ(line.options.seed, 42u);
    EXPECT_EQ(line.options.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(line.options.scene, "game");
    EXPECT_EQ(line.options.logLevel, engine::LogLevel::Debug);
    EXPECT_EQ(line.options.fastForward, 2.5f);
    EXPECT_EQ(line.options.ads, engine::AdNetworkChoice::AlwaysFail);

    // With no arguments the program still runs, and options that were not given read as false, so
    // a caller can tell "not given" from a value.
    const CommandLine none = parse({});
    EXPECT_EQ(none.action, CommandLine::Action::Run);
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.frames);
    EXPECT_FALSE(none.options.ads);
    // Help is chosen even though a valid option comes before it.
    EXPECT_EQ(parse({"--frames", "3", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::Version);
}

struct Refused {
    std::vector<const char*> arguments;
    // A part of the message is enough, so a row can name just the piece that matters, such as the
    // value quoted back.
    const char* messageHas;
};

// GoogleTest finds this function by its name and argument type and uses it to show a failing case;
// without it the case would be printed as raw bytes.
void PrintTo(const Refused& c, std::ostream* out) {
    for (const char* a : c.arguments) *out << a << ' ';
}

class RefusedCommandLines : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLines, SayWhatIsWrong) {
    const CommandLine line = parse(GetParam().arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Error);
    EXPECT_NE(line.error.find(GetParam().messageHas), std::string::npos) << line.error;
}

// "-5" after --frames is taken as its value and refused as a number, not read as another option.
// The long seed has twenty digits and exceeds the largest 64-bit number. 0x2 is refused
// everywhere, though for --size it has the right shape, with a width of 0. An empty value is
// refused both after "=" and as an argument of its own. Names of choices keep their case, so
// "House" is not "house".
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLines,
    testing::Values(
        Refused{{"--fullscreeen"}, "unknown option '--fullscreeen'"},
        Refused{{"game"}, "unexpected argument 'game'"},
        Refused{{"--frames"}, "--frames needs a value"}, Refused{{"--frames", "ten"}, "not 'ten'"},
        Refused{{"--frames", "-5"}, "not '-5'"}, Refused{{"--frames", "10x"}, "not '10x'"},
        Refused{{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
        Refused{{"--seed", "0x2"}, "not '0x2'"},
        Refused{{"--fast-forward", "0x2"}, "--fast-forward needs a factor"},
        Refused{{"--fast-forward", "1e1"}, "not '1e1'"},
        Refused{{"--fast-forward", "0.5"}, "not '0.5'"}, Refused{{"--fast-forward=17"}, "not '17'"},
        Refused{{"--size", "0x2"}, "--size needs WIDTHxHEIGHT"},
        Refused{{"--log-level", "loud"}, "not 'loud'"},
        Refused{{"--ads", "House"}, "--ads needs one of none, house, always-fail, not 'House'"},
        Refused{{"--data-dir="}, "--data-dir needs a folder"},
        Refused{{"--scene", ""}, "--scene needs a scene name"}));

// Every number option reads its value through these two.
struct NumberText {
    const char* text;
    // Empty when the text is not a whole number or does not fit in 64 bits.
    std::optional<uint64_t> whole;
    // Empty when the text is not a plain decimal number; "2.5" is accepted here and refused as a
    // whole number.
    std::optional<double> decimal;
};

void PrintTo(const NumberText& c, std::ostream* out) {
    *out << "'" << c.text << "'";
}

class NumberTexts : public testing::TestWithParam<NumberText> {};

TEST_P(NumberTexts, AreDecimalDigitsOnly) {
    EXPECT_EQ(engine::parseWholeNumber(GetParam().text), GetParam().whole);
    EXPECT_EQ(engine::parseDecimalNumber(GetParam().text), GetParam().decimal);
}

// 18446744073709551615 is the largest 64-bit value, and one more overflows the whole number but
// not the decimal. A double cannot tell the two apart: both round to 2 to the power 64, so these
// rows expect the same decimal. A point needs digits on both sides, which rules out ".5" and "5.".
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTexts,
    testing::Values(NumberText{"0", 0u, 0.0}, NumberText{"42", 42u, 42.0},
                    NumberText{"010", 10u, 10.0},  // decimal, not octal
                    NumberText{"18446744073709551615", UINT64_MAX, 18446744073709551615.0},
                    NumberText{"18446744073709551616", std::nullopt, 18446744073709551616.0},
                    NumberText{"2.5", std::nullopt, 2.5}, NumberText{"0x2", {}, {}},
                    NumberText{"0X2", {}, {}}, NumberText{"+2", {}, {}}, NumberText{"-2", {}, {}},
                    NumberText{"+-2", {}, {}}, NumberText{" 2", {}, {}}, NumberText{"2 ", {}, {}},
                    NumberText{"", {}, {}}, NumberText{"2x", {}, {}}, NumberText{"1e1", {}, {}},
                    NumberText{"inf", {}, {}}, NumberText{"nan", {}, {}}, NumberText{".5", {}, {}},
                    NumberText{"5.", {}, {}}, NumberText{"1.2.3", {}, {}},
                    NumberText{"1,5", {}, {}}));

}  // namespace
