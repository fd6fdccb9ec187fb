// The program's options: what is accepted, and what is refused with which message.

#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {

using engine::CommandLine;

CommandLine parse(std::vector<const char*> arguments) {
    return engine::parseCommandLine(std::span<const char* const>(arguments));
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    const CommandLine line = parse({"--headless", "--frames", "10", "--seed=42", "--data-dir",
                                    "/tmp/d", "--scene=game", "--log-level", "debug"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_TRUE(line.options.headless);
    EXPECT_EQ(line.options.frames, 10u);
    EXPECT_EQ(line.options.seed, 42u);
    EXPECT_EQ(line.options.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(line.options.scene, "game");
    EXPECT_EQ(line.options.logLevel, engine::LogLevel::Debug);

    const CommandLine none = parse({});
    EXPECT_EQ(none.action, CommandLine::Action::Run);
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.frames);
    EXPECT_EQ(parse({"--frames", "3", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::Version);
}

struct Refused {
    std::vector<const char*> arguments;
    const char* messageHas;
};

void PrintTo(const Refused& c, std::ostream* out) {
    for (const char* a : c.arguments) *out << a << ' ';
}

class RefusedCommandLines : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLines, SayWhatIsWrong) {
    const CommandLine line = parse(GetParam().arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Error);
    EXPECT_NE(line.error.find(GetParam().messageHas), std::string::npos) << line.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLines,
    testing::Values(Refused{{"--fullscreeen"}, "unknown option '--fullscreeen'"},
                    Refused{{"game"}, "unexpected argument 'game'"},
                    Refused{{"--frames"}, "--frames needs a value"},
                    Refused{{"--frames", "ten"}, "not 'ten'"},
                    Refused{{"--frames", "-5"}, "not '-5'"},
                    Refused{{"--frames", "10x"}, "not '10x'"},
                    Refused{{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
                    Refused{{"--log-level", "loud"}, "not 'loud'"},
                    Refused{{"--data-dir="}, "--data-dir needs a folder"},
                    Refused{{"--scene", ""}, "--scene needs a scene name"}));

}  // namespace
