// The window's options on the program's command line.

#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {

using engine::CommandLine;

// The list holds the options alone, with no program name in front. The span only borrows the
// vector, which lives until the call returns.
CommandLine parse(std::vector<const char*> arguments) {
    return engine::parseCommandLine(std::span<const char* const>(arguments));
}

TEST(WindowCommandLine, ReadsTheWindowsOptions) {
    const CommandLine defaults = parse({});
    EXPECT_FALSE(defaults.options.fullscreen);
    EXPECT_EQ(defaults.options.windowSize, (engine::WindowSize{1280, 720}));
    EXPECT_FALSE(defaults.options.screenshot);
    EXPECT_EQ(defaults.options.gl, engine::GlFlavour::Desktop);

    // Covers both spellings of a value: as the next argument, and after an equals sign.
    const CommandLine line = parse({"--fullscreen", "--size", "800x600", "--screenshot=out.png"});
    // Stops here if parsing failed, as the options checked below would then say nothing.
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_TRUE(line.options.fullscreen);
    EXPECT_EQ(line.options.windowSize, (engine::WindowSize{800, 600}));
    EXPECT_EQ(line.options.screenshot, std::filesystem::path("out.png"));
    // The last of --windowed and --fullscreen wins.
    EXPECT_FALSE(parse({"--fullscreen", "--windowed"}).options.fullscreen);
    // The limits themselves are accepted; 0x720 and 16385x100 among the refused sizes lie one step
    // outside them.
    EXPECT_EQ(parse({"--size=1x16384"}).options.windowSize, (engine::WindowSize{1, 16384}));
    EXPECT_EQ(parse({"--gl", "es"}).options.gl, engine::GlFlavour::Es);
    EXPECT_EQ(parse({"--gl=es", "--gl=desktop"}).options.gl, engine::GlFlavour::Desktop);
}

TEST(WindowCommandLine, RefusesAnUnknownKindOfOpenGl) {
    // The kind must match exactly: "ES" differs only in case, and "desktop,es" joins two valid
    // kinds.
    for (const char* kind : {"gles", "ES", "", "desktop,es"}) {
        const CommandLine line = parse({"--gl", kind});
        EXPECT_EQ(line.action, CommandLine::Action::Error) << kind;
        EXPECT_NE(line.error.find("--gl needs desktop or es"), std::string::npos) << line.error;
    }
    EXPECT_EQ(parse({"--gl"}).action, CommandLine::Action::Error);
}

class RefusedSizes : public testing::TestWithParam<const char*> {};

TEST_P(RefusedSizes, GetTheUsageError) {
    // As a separate argument, "-5x10" must be taken as the size and refused as one, despite its
    // leading dash.
    const CommandLine line = parse({"--size", GetParam()});
    EXPECT_EQ(line.action, CommandLine::Action::Error);
    EXPECT_NE(line.error.find("--size needs WIDTHxHEIGHT"), std::string::npos) << line.error;
    // The message must quote the refused text, so for 12a0x720 it holds '12a0x720' with the quote
    // marks.
    EXPECT_NE(line.error.find(std::string("'") + GetParam() + "'"), std::string::npos);
}

// Digits at the start are not enough: "12a0x720" and "1280x720x3" must fail as a whole, not be
// read as far as they make sense.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedSizes,
                         testing::Values("1280", "1280x", "x720", "0x720", "1280x0", "-5x10",
                                         "12a0x720", "1280x720x3", "16385x100", "1280X720",
                                         " 1280x720"));

TEST(WindowCommandLine, ScreenshotNeedsAFileAndTheUsageNamesEveryOption) {
    EXPECT_EQ(parse({"--screenshot"}).action, CommandLine::Action::Error);
    EXPECT_EQ(parse({"--screenshot="}).action, CommandLine::Action::Error);
    const std::string usage = engine::usageText("horse-racing");
    for (const char* option :
         {"--windowed", "--fullscreen", "--size WxH", "--gl KIND", "--screenshot FILE"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
