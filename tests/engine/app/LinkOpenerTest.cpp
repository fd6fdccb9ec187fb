// Links leaving the game: which addresses may, the recorder tests use, and the desktop opener
// started on a stand-in program that writes down what it was given.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/DesktopLinkOpener.h"
#include "engine/app/LinkOpener.h"
#include "engine/app/StoreLinks.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LinkResult;
using engine::LogLevel;

struct Address {
    const char* text;
    bool opened;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Address. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Address& a, std::ostream* out) {
    *out << '"' << a.text << '"';
}

class Addresses : public testing::TestWithParam<Address> {};

// The result, the recorded list and the log have to agree for each address. Log and recorder are
// new for each case, so the list holds one entry or none.
TEST_P(Addresses, OnlyWebAndStoreLinksLeaveTheGame) {
    engine::Log log;
    engine::LogCapture captured(log);
    engine::RecordedLinkOpener links(log);
    const Address& a = GetParam();
    EXPECT_EQ(links.open(a.text), a.opened ? LinkResult::Opened : LinkResult::Refused);
    EXPECT_EQ(links.opened().size(), a.opened ? 1u : 0u);
    EXPECT_EQ(captured.contains(LogLevel::Debug, "opening link"), a.opened);
    EXPECT_EQ(captured.contains(LogLevel::Warning, "not opened"), !a.opened);
}

// The scheme matches in either case but as a whole, so httpsx is refused, and something must
// follow it, so a bare https: is too. A line break or tab refuses an address that would otherwise
// pass.
INSTANTIATE_TEST_SUITE_P(
    Table, Addresses,
    testing::Values(Address{"https://example.com/page?x=1", true}, Address{"http://a", true},
                    Address{"market://details?id=com.tessaly.horseracing", true},
                    Address{"HTTPS://EXAMPLE.COM", true}, Address{"", false},
                    Address{"https:", false}, Address{"file:///etc/passwd", false},
                    Address{"javascript:alert(1)", false}, Address{"ftp://host/file", false},
                    Address{"httpsx://host", false}, Address{"--help", false},
                    Address{"/usr/bin/xterm", false}, Address{"https://a\nrm -rf ~", false},
                    Address{"https://a\tb", false}));

TEST(StoreLinks, TheStorePageAndSearchHaveWebPagesOnTheStoresHost) {
    EXPECT_EQ(engine::storePageLink("com.tessaly.horseracing"),
              "market://details?id=com.tessaly.horseracing");
    // A page of nullopt means the link has no web page. The scheme may be in capitals, but details
    // may not, and a search with nothing after pub: still has its page.
    const struct {
        const char* link;
        const char* host;
        std::optional<std::string> page;
    } cases[] = {
        {"market://details?id=com.a", "play.example",
         "https://play.example/store/apps/details?id=com.a"},
        {"market://search?q=pub:Tessaly+Games", "play.example",
         "https://play.example/store/search?q=pub:Tessaly+Games"},
        {"MARKET://details?id=com.a", "play.example",
         "https://play.example/store/apps/details?id=com.a"},
        {"market://search?q=pub:", "play.example", "https://play.example/store/search?q=pub:"},
        {"market://details?id=com.a", "", std::nullopt},
        {"market://DETAILS?id=com.a", "play.example", std::nullopt},
        {"market:", "play.example", std::nullopt},
        {"market://launch?id=com.a", "play.example", std::nullopt},
        {"https://play.example/x", "play.example", std::nullopt},
        // The host is a host name or nothing: no line break, path, query, port or blank.
        {"market://details?id=com.a", "play.example\nx", std::nullopt},
        {"market://details?id=com.a", "play.example/x?id=evil#", std::nullopt},
        {"market://details?id=com.a", "play.example:8080", std::nullopt},
        {"market://details?id=com.a", "play example", std::nullopt},
        {"market://details?id=com.a", "play..example", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(engine::storeWebAddress(c.link, c.host), c.page);
    }
}

// A stand-in for xdg-open that writes its argument count and arguments, one a line, to
// <script>.args, and whether file descriptor `fd` of the game reached it to <script>.fd.
class DesktopLinks : public testing::Test {
protected:
    // The descriptor number is written into the script's text, so the file must be open before
    // this is called. The script's last test adds a line to the .fd file only if standard input
    // yields one; a result of exactly "closed" therefore covers both the descriptor and the input.
    std::filesystem::path writeRecorder(int fd) {
        const auto script = folder / "opener";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "printf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n"
                                 "if [ -e /proc/$$/fd/"
                              << fd
                              << " ]; then echo open; else echo closed; fi > \"$0.fd\"\n"
                                 "read -r line && echo read >> \"$0.fd\"\n"
                                 "exit 0\n";
        // The script is started as a program and needs the execute bit, which a newly written file
        // lacks. The temporary stream above has closed by now, so the text is complete on disk.
        chmod(script.c_str(), 0755);
        return script;
    }
    // Reaps as the frames would, until every started program has ended.
    void awaitEnd(engine::DesktopLinkOpener& links) {
        // Waits about ten seconds at most, in steps of 10 ms, and stops as soon as nothing is
        // running. A program that hangs then fails the check below instead of blocking the test.
        for (int i = 0; i < 1000 && links.running() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            links.reapEnded();
        }
        ASSERT_EQ(links.running(), 0u);
    }
    // A file that is missing reads as an empty string, so a program that never ran shows up as a
    // failed comparison.
    static std::string read(const std::filesystem::path& file) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }

    testing_support::TempFolder folder{"hr-links"};
    engine::Log log;
    engine::LogCapture captured{log};
};

TEST_F(DesktopLinks, TheAddressIsTheProgramsOneArgumentWithNoShellAndNoGameFiles) {
    const int gameFile = ::open((folder / "store").c_str(), O_CREAT | O_RDWR, 0600);  // no CLOEXEC
    ASSERT_GE(gameFile, 0);
    // Comes after the open, because the script looks for this very descriptor number among its
    // own.
    const auto script = writeRecorder(gameFile);
    engine::DesktopLinkOpener links(log, "play.example", script.string());
    // A shell would split this, substitute the command, run the second one and the pipe.
    const std::string address = "https://example.com/a b?x='1'&y=$(touch pwned);echo \"z\"|cat";
    EXPECT_EQ(links.open(address), LinkResult::Opened);
    awaitEnd(links);
    // The first line is the argument count: 1 shows that the blanks, quotes and semicolon did not
    // split the address. The file is complete only once the program has ended, hence the wait
    // before it.
    EXPECT_EQ(read(script.string() + ".args"), "1\n" + address + "\n");
    EXPECT_EQ(read(script.string() + ".fd"), "closed\n") << "the game's file, and nothing on stdin";
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    ::close(gameFile);

    // The store page and the publisher search go to the store's web pages.
    EXPECT_EQ(links.open("market://details?id=com.tessaly.horseracing"), LinkResult::Opened);
    // Each start overwrites the same .args file, so one program has to end before the next link is
    // opened.
    awaitEnd(links);
    EXPECT_EQ(read(script.string() + ".args"),
              "1\nhttps://play.example/store/apps/details?id=com.tessaly.horseracing\n");
    EXPECT_EQ(links.open("market://search?q=pub:Tessaly+Games"), LinkResult::Opened);
    awaitEnd(links);
    EXPECT_EQ(read(script.string() + ".args"),
              "1\nhttps://play.example/store/search?q=pub:Tessaly+Games\n");
}

TEST_F(DesktopLinks, WhatCannotOpenIsLoggedAndLeavesNothingRunning) {
    {
        // With an empty host a store link has no page to go to. It is refused before anything
        // starts, so the count is zero at once, with no reaping.
        engine::DesktopLinkOpener noHost(log, "", "/bin/true");
        EXPECT_EQ(noHost.open("market://details?id=com.a"), LinkResult::Refused);
        EXPECT_EQ(noHost.running(), 0u);
        EXPECT_TRUE(captured.contains(LogLevel::Warning, "has no web page"));
        EXPECT_EQ(noHost.open("file:///etc/passwd"), LinkResult::Refused);
        EXPECT_EQ(noHost.running(), 0u);
        EXPECT_TRUE(captured.contains(LogLevel::Warning, "'file:///etc/passwd' not opened"));
    }
    {
        engine::DesktopLinkOpener missing(log, "", (folder / "no-such-opener").string());
        // Failed, unlike Refused, means the address was acceptable but the program could not be
        // started. That is already known when open returns.
        EXPECT_EQ(missing.open("https://example.com"), LinkResult::Failed);
        EXPECT_EQ(missing.running(), 0u);
        EXPECT_TRUE(captured.contains(LogLevel::Error, "cannot start"));
    }
    {
        // A store host setting that is no host name is named once; its store links open nothing.
        engine::DesktopLinkOpener badHost(log, "play.example\n--new-window", "/bin/true");
        // The constructor reports the bad host, before any link is opened.
        EXPECT_TRUE(captured.contains(LogLevel::Error, "storeWebHost"));
        EXPECT_EQ(badHost.open("market://details?id=com.a"), LinkResult::Refused);
        EXPECT_EQ(badHost.running(), 0u);
        // The host contains a line break, and quoting it raw would split the message in two. The
        // capture is shared by the whole test, so the lines from the blocks above are checked as
        // well.
        for (const auto& line : captured.lines()) {
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        }
    }
    engine::DesktopLinkOpener failing(log, "", "false");  // found on PATH
    // Opened says only that the program started. Its exit status of 1 becomes known when it is
    // reaped, so the warning is looked for after the wait.
    EXPECT_EQ(failing.open("https://example.com"), LinkResult::Opened);
    awaitEnd(failing);
    EXPECT_TRUE(captured.contains(LogLevel::Warning, "could not open the link (exit status 1)"));
}

}  // namespace
