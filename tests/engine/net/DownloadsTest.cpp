// Downloads against a server of the test's own on the loopback address: the results, every kind
// of refusal a hostile or broken server can earn, the shipped-file permission, the delivery at
// the start of a later frame and a routine waiting for it, and the end while a transfer runs.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/assets/PictureDecoder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/net/Downloads.h"
#include "tests/engine/assets/PngChunks.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/TlsLoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScenes.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Answer;

constexpr float kFrame = 1.0f / 60.0f;
// This is 65536 bytes, the number the "larger than the limit" refusal below expects to read in its
// error.
constexpr size_t kMaxText = 64u << 10;

// Reads in binary so that no byte is changed on the way. A file that cannot be opened gives an
// empty string, not an error.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string asText(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The file is read once, on the first call, and the reference stays good for the whole run. The
// server's table and the expected decoding thus share the very same bytes.
const std::string& coatPicture() {
    static const std::string bytes =
        fileBytes(std::filesystem::path(HR_ASSETS_DIR) / "textures" / "coat1.png");
    return bytes;
}

// A valid header for a picture far over the side limit, in a file of a few dozen bytes.
std::string hugePicture() {
    testing_support::PngChunks png(60000, 60000, 8, 2);
    return asText(png.file());
}

// A component whose routine waits for one download and notes the frame in which it went on. Set
// `download` before starting await(), which takes the pointer as it finds it.
class Waiter : public engine::Component {
public:
    std::shared_ptr<const engine::Download> download;
    // Zero means the routine has not gone on yet.
    uint64_t resumedIn = 0;

    engine::Routine await() {
        co_await engine::waitFor(download);
        resumedIn = world().clock().frameCount();
    }
};

// Each test gets its own server, world and download service. Members are built in the order
// declared and end in reverse: `downloads` needs the assets folder at its start, and it ends while
// the server can still answer, so no transfer outlives what it talks to.
class Downloading : public testing::Test {
protected:
    Downloading() {
        std::ofstream(assets / "list.txt") << "picture;com.example.game\n";
        world.addSystem(downloads);
    }
    // `downloads` is declared after `world` and so ends before it; taken out here, it is never
    // left in the world's list after its end.
    ~Downloading() override { world.removeSystem(downloads); }

    // The server is on this machine, whatever proxy the environment names for the world.
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1", 1); }

    // Runs while the fixture is still being built, to initialise `downloads`, so it may use only
    // members declared above that one, such as `assets`.
    engine::DownloadSettings settings() const {
        engine::DownloadSettings bounds;
        bounds.connectTimeout = 2s;
        // Short against the 30 s stall of "/slow", so that this limit is what ends that request.
        bounds.totalTimeout = 1s;
        bounds.maxTextBytes = kMaxText;
        bounds.maxPictureBytes = 1u << 20;
        bounds.assetsFolder = assets.path();
        return bounds;
    }

    // Runs frames until the download is delivered; gives up after far longer than any bound.
    void finish(const engine::Download& download) {
        // Real time, not game time: the transfer runs beside the frames, and the short sleep
        // between them leaves it room to work without a busy loop.
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (!download.done() && std::chrono::steady_clock::now() < giveUp) {
            world.runFrame(kFrame);
            std::this_thread::sleep_for(2ms);
        }
        // A failure here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(download.done()) << download.address();
    }

    testing_support::TempFolder assets;
    // A path not listed gets a 404, which is how "/missing" works. "/truncated" announces the
    // length of the half it sends, so the transfer itself succeeds and the fault is left for the
    // picture decoder to find.
    testing_support::LoopbackServer server{{
        {"/text", {.body = "picture;com.example.game\r\n"}},
        {"/empty", {.body = ""}},
        {"/picture", {.body = coatPicture()}},
        {"/slow", {.body = "late", .stall = 30s}},
        {"/endless", {.body = std::string(4096, 'x'), .endless = true}},
        {"/loop", {.status = 302, .location = "/loop"}},
        {"/to-file", {.status = 302, .location = "file:///etc/passwd"}},
        {"/truncated", {.body = coatPicture().substr(0, coatPicture().size() / 2)}},
        {"/huge", {.body = hugePicture()}},
        {"/not-a-picture", {.body = "<html>hello</html>"}},
    }};
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    engine::Downloads downloads{settings()};
};

TEST_F(Downloading, ATextArrivesWhole) {
    const auto download = downloads.text({server.address("/text"), {}});
    finish(*download);
    EXPECT_FALSE(download->failed()) << download->error();
    EXPECT_EQ(download->text(), "picture;com.example.game\r\n");
}

// Uses a second service beside the fixture's, since the library's name is part of the settings a
// service is made with.
TEST_F(Downloading, WithoutItsLibraryADownloadEndsInAnErrorNamingIt) {
    engine::DownloadSettings bounds = settings();
    bounds.transferLibrary = "libcurl-not-installed.so.4";
    engine::Downloads without{bounds};
    world.addSystem(without);
    const auto download = without.text({server.address("/text"), {}});
    finish(*download);
    // Taken out before the checks: `without` ends with this scope, and a failed ASSERT returns
    // early, while the world lives on.
    world.removeSystem(without);
    ASSERT_TRUE(download->failed());
    EXPECT_NE(download->error().find("downloads need libcurl-not-installed.so.4"),
              std::string::npos)
        << download->error();
}

TEST_F(Downloading, AnEmptyBodyIsAnEmptyTextNotAnError) {
    const auto download = downloads.text({server.address("/empty"), {}});
    finish(*download);
    // A failed download has an empty text too, so failed() is what tells the two apart.
    EXPECT_FALSE(download->failed()) << download->error();
    EXPECT_EQ(download->text(), "");
}

TEST_F(Downloading, APictureArrivesDecodedAsRgb) {
    const auto download = downloads.picture({server.address("/picture"), {}});
    finish(*download);
    ASSERT_FALSE(download->failed()) << download->error();
    std::string problem;
    // The expected picture comes from the engine's own decoder, fed the bytes the server sends;
    // the test checks the delivery, not the decoder.
    const auto expected =
        engine::decodePicture(reinterpret_cast<const unsigned char*>(coatPicture().data()),
                              coatPicture().size(), "", problem);
    ASSERT_TRUE(expected) << problem;
    const auto& picture = *download->picture();
    EXPECT_EQ(picture.width, expected->width);
    EXPECT_EQ(picture.height, expected->height);
    EXPECT_EQ(picture.channels, 3);
    EXPECT_EQ(picture.pixels, expected->pixels);
}

// One request that must fail. The address is made by a function because the server's port is known
// only once the fixture runs; `error` is a part of the message, not the whole of it.
struct Refusal {
    const char* name;
    std::string (*address)(const testing_support::LoopbackServer&);
    bool picture;
    const char* error;
};

std::string web(const testing_support::LoopbackServer& server, const char* path) {
    return server.address(path);
}

class Refusals : public Downloading, public testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, EndInAClearErrorAndNoResult) {
    const Refusal& refusal = GetParam();
    const engine::DownloadRequest request{refusal.address(server), {}};
    const auto download = refusal.picture ? downloads.picture(request) : downloads.text(request);
    finish(*download);
    ASSERT_TRUE(download->failed());
    EXPECT_NE(download->error().find(refusal.error), std::string::npos) << download->error();
    // Both results are checked whichever was asked for, so a body that had partly arrived cannot
    // show through.
    EXPECT_EQ(download->text(), "");
    EXPECT_EQ(download->picture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    HostileAndBrokenServers, Refusals,
    testing::Values(
        Refusal{"SlowAnswer", [](const auto& s) { return web(s, "/slow"); }, false, "timed out"},
        Refusal{"EndlessAnswer", [](const auto& s) { return web(s, "/endless"); }, false,
                "larger than the limit of 65536 bytes"},
        Refusal{"RedirectLoop", [](const auto& s) { return web(s, "/loop"); }, false,
                "redirected more than 5 times"},
        Refusal{"RedirectToAFile", [](const auto& s) { return web(s, "/to-file"); }, false,
                "only http and https"},
        Refusal{"NotFound", [](const auto& s) { return web(s, "/missing"); }, false, "HTTP 404"},
        Refusal{"TruncatedPicture", [](const auto& s) { return web(s, "/truncated"); }, true,
                "the picture cannot be used"},
        Refusal{"HugePicture", [](const auto& s) { return web(s, "/huge"); }, true, "60000x60000"},
        Refusal{"EmptyPicture", [](const auto& s) { return web(s, "/empty"); }, true,
                "not a PNG or JPEG"},
        Refusal{"PageForAPicture", [](const auto& s) { return web(s, "/not-a-picture"); }, true,
                "not a PNG or JPEG"},
        Refusal{"TlsWithAPlainServer",
                [](const auto& s) { return "https" + web(s, "/text").substr(4); }, false,
                "the secure connection failed"},
        Refusal{"OtherScheme", [](const auto&) { return std::string("ftp://127.0.0.1/x"); }, false,
                "only http and https"},
        Refusal{"FileWithoutPermission",
                [](const auto&) { return std::string("file:///etc/passwd"); }, false,
                "that one shipped file"}),
    [](const testing::TestParamInfo<Refusal>& refusal) { return refusal.param.name; });

// The peer is checked: a server whose certificate nobody vouches for gets no request, however
// right the names in it are.
TEST_F(Downloading, AServerWithASelfSignedCertificateIsRefused) {
    testing_support::TlsLoopbackServer untrusted("picture;com.example.game\r\n");
    ASSERT_TRUE(untrusted.ready());
    const auto download = downloads.text({untrusted.address("/text"), {}});
    finish(*download);
    ASSERT_TRUE(download->failed()) << "the text came from an unchecked server";
    EXPECT_NE(download->error().find("the secure connection failed"), std::string::npos)
        << download->error();
    // The plain-server case fails with the same opening words; this one tells a refused
    // certificate from a failed handshake.
    EXPECT_NE(download->error().find("certificate"), std::string::npos) << download->error();
    EXPECT_EQ(download->text(), "");
    // A connection with no answer shows that the refusal came after reaching the server, not from
    // failing to find it.
    EXPECT_GE(untrusted.connections(), 1u) << "the client reached the server";
    EXPECT_EQ(untrusted.answers(), 0u);
}

TEST_F(Downloading, AShippedFileIsReadOnlyWhereTheCallerAllowsThatOneFile) {
    const std::string address = downloads.shippedFileAddress("list.txt");
    ASSERT_EQ(address, "file://" + (assets / "list.txt").string());
    const auto allowed = downloads.text({address, "list.txt"});
    const auto notNamed = downloads.text({address, {}});
    const auto otherNamed = downloads.text({address, "other.txt"});
    const auto outside = downloads.text({"file:///etc/passwd", "list.txt"});
    // Here the address and the allowed name agree, so what sets the request apart is its step out
    // of the assets folder.
    const auto escaping =
        downloads.text({"file://" + (assets / "../list.txt").string(), "../list.txt"});
    // The list holds pointers to the shared pointers, hence the double dereference.
    for (const auto* download : {&allowed, &notNamed, &otherNamed, &outside, &escaping}) {
        finish(**download);
    }
    EXPECT_FALSE(allowed->failed()) << allowed->error();
    EXPECT_EQ(allowed->text(), "picture;com.example.game\n");
    for (const auto* download : {&notNamed, &otherNamed, &outside, &escaping}) {
        EXPECT_TRUE((*download)->failed()) << (*download)->address();
        EXPECT_EQ((*download)->text(), "");
    }
}

TEST_F(Downloading, AResultIsDeliveredAtTheStartOfALaterFrameNeverInTheCall) {
    const auto refused = downloads.text({"ftp://127.0.0.1/x", {}});
    const auto download = downloads.text({server.address("/text"), {}});
    // An ftp address needs no transfer to be refused, yet even that refusal is not shown within
    // the call.
    EXPECT_FALSE(refused->done());
    // However long the worker takes, only a frame hands its results over.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(download->done());
    // No frame has run until now, so this single one must deliver both the refusal and the text.
    world.runFrame(kFrame);
    EXPECT_TRUE(refused->done());
    EXPECT_TRUE(download->done());
}

TEST_F(Downloading, ARoutineWaitsInGameTimeForTheDownload) {
    auto& waiter = world.createObject("waiter").add<Waiter>();
    waiter.download = downloads.text({"ftp://127.0.0.1/x", {}});
    waiter.startRoutine(waiter.await());
    // Paused after the routine has started, so it is already waiting when game time stops.
    world.clock().setTimeScale(0.0f);
    // The frames follow each other without a sleep, which is enough for an address refused without
    // a transfer.
    for (int i = 0; i < 5; ++i) world.runFrame(kFrame);
    EXPECT_TRUE(waiter.download->done());
    EXPECT_EQ(waiter.resumedIn, 0u) << "a paused game holds the routine";
    world.clock().setTimeScale(1.0f);
    world.runFrame(kFrame);
    // Only one frame has run since the pause ended, so equal counts mean the routine went on in
    // that very frame.
    EXPECT_EQ(waiter.resumedIn, world.clock().frameCount());
}

TEST_F(Downloading, ARoutineEndedWithItsObjectLeavesNothingToResume) {
    auto& object = world.createObject("waiter");
    auto& waiter = object.add<Waiter>();
    waiter.download = downloads.text({server.address("/text"), {}});
    waiter.startRoutine(waiter.await());
    // Keeps the download alive on its own: `waiter` belongs to the object and must not be touched
    // once that is destroyed.
    const auto download = waiter.download;
    object.destroy();
    finish(*download);
    // One more frame after the delivery, in which a routine left behind would have had its chance
    // to go on.
    world.runFrame(kFrame);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(Downloading, EndingTheServiceMidTransferCancelsItAtOnce) {
    auto bounds = settings();
    // With the fixture's 1 s limit a transfer could end by timing out at about the moment checked
    // below; 60 s leaves cancelling as the only quick way out.
    bounds.totalTimeout = 60s;
    // Held by pointer so that the test picks the moment it ends. It is never added to the world,
    // so there is nothing to remove.
    auto early = std::make_unique<engine::Downloads>(bounds);
    const auto slow = early->text({server.address("/slow"), {}});
    const auto endless = early->text({server.address("/endless"), {}});
    std::this_thread::sleep_for(100ms);  // both are under way
    const auto before = std::chrono::steady_clock::now();
    early.reset();
    // Far below the 30 s the slow answer would take: the worker did not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 900ms);
    // The downloads outlive their service, and its end does not mark them as done.
    EXPECT_FALSE(slow->done());
    EXPECT_FALSE(endless->done());
}

}  // namespace
