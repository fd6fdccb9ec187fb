// Real frames through OpenGL: a lit box on a sky, culling of faces turned away, which way up a
// picture lands, few draw calls for many shared meshes, the PNG of the last frame (a write that
// fails is an error and leaves no cut file), and a still scene kept while game time stands still.
// Runs with SDL's offscreen driver unless another is chosen; skipped where no GL context can be
// had.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/CameraLens.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sunlight.h"
#include "engine/render/Window.h"
#include "tests/support/GlUnderTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Vec3;

struct Rgb {
    int r, g, b;
};

// A square facing -Z (toward a camera looking along +Z), counter-clockwise as that camera sees
// it, 2 * half across, at depth z.
std::shared_ptr<engine::Mesh> square(float half, float z, bool facingAway = false) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}};
    mesh->normals.assign(4, Vec3(0, 0, facingAway ? 1.0f : -1.0f));
    mesh->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh->indices = facingAway ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2}
                               : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
    return mesh;
}

class RenderedFrame : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // an explicit choice stays
        std::string error;
        engine::WindowOptions options{"render test", 96, 64, false};
        options.gl = testing_support::glUnderTest();
        window_ = engine::Window::open(options, error);
        if (!window_) GTEST_SKIP() << "no window here: " << error;
        world_ = std::make_unique<engine::World>(scenes_.settings(), registry_);
        log_ = std::make_unique<engine::LogCapture>(world_->log());
        renderer_ = engine::Renderer::create(*world_, *window_, error);
        ASSERT_TRUE(renderer_) << error;
        // A desktop context would take the ES shaders too: only the driver's word shows which.
        const bool es = options.gl == engine::GlFlavour::Es;
        EXPECT_EQ(log_->contains(engine::LogLevel::Debug, "drawing with OpenGL OpenGL ES"), es);

        auto& camera = world_->createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.add<engine::CameraLens>().fieldOfView = 60.0f;
        // Plain blue sky, no fog; the sun shines from behind the camera.
        auto& air = world_->createObject("Air").add<engine::Atmosphere>();
        air.skyTop = air.skyHorizon = air.fogColor = {0, 0, 1, 1};
        air.ambient = {0.2f, 0.2f, 0.2f, 1};
        air.fogStart = air.fogEnd = 0.0f;
        auto& sun = world_->createObject("Sun").add<engine::Sunlight>();
        sun.color = {1, 1, 1, 1};
        sun.intensity = 0.8f;
    }
    void TearDown() override {
        // Debug builds ask the driver for errors after the setup and the first frame.
        if (log_) {
            EXPECT_FALSE(log_->contains(engine::LogLevel::Error, "OpenGL reported"));
        }
        renderer_.reset();
        log_.reset();
        world_.reset();
        window_.reset();
    }

    engine::MeshShape& shape(std::shared_ptr<engine::Mesh> mesh, engine::Color color) {
        auto& shape = world_->createObject("Shape").add<engine::MeshShape>();
        shape.mesh = std::move(mesh);
        shape.look.color = color;
        return shape;
    }
    engine::Image frame() {
        renderer_->render();
        return renderer_->lastFrame();
    }
    static Rgb at(const engine::Image& image, int x, int y) {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
            3;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    }
    static void expectNear(Rgb seen, Rgb expected, const char* where) {
        EXPECT_NEAR(seen.r, expected.r, 6) << where;
        EXPECT_NEAR(seen.g, expected.g, 6) << where;
        EXPECT_NEAR(seen.b, expected.b, 6) << where;
    }

    engine::ComponentRegistry registry_;
    testing_support::TestScenes scenes_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(RenderedFrame, ShowsALitShapeOnTheSkyAndCullsFacesTurnedAway) {
    auto& front = shape(square(1.0f, 10.0f), {1, 0, 0, 1});
    const engine::Image image = frame();
    ASSERT_EQ(image.width, 96);
    ASSERT_EQ(image.height, 64);
    // Fully lit: ambient 0.2 + sun 0.8 on a face turned to it.
    expectNear(at(image, 48, 32), {255, 0, 0}, "centre");
    expectNear(at(image, 2, 2), {0, 0, 255}, "corner");

    front.object().setActive(false);
    shape(square(1.0f, 10.0f, true), {0, 1, 0, 1});
    expectNear(at(frame(), 48, 32), {0, 0, 255}, "a face turned away is not drawn");
}

// While game time stands still the scene is drawn a few times a second: the frames between show
// the copy kept of the last one (what changed in between shows a quarter of a second later), and
// once time runs again every frame is drawn.
TEST_F(RenderedFrame, WhileTimeStandsStillTheKeptSceneServesUntilAQuarterSecondHasPassed) {
    using Clock = std::chrono::steady_clock;
    auto& box = shape(square(1.0f, 10.0f), {1, 0, 0, 1});
    world_->clock().setTimeScale(0.0f);
    const auto kept = Clock::now();
    expectNear(at(frame(), 48, 32), {255, 0, 0}, "drawn and kept");
    box.look.color = {0, 1, 0, 1};
    const Rgb between = at(frame(), 48, 32);
    // Only a frame that surely came within the quarter of a second says the copy served.
    if (Clock::now() - kept < std::chrono::milliseconds(200)) {
        expectNear(between, {255, 0, 0}, "the kept scene, not the green box");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    expectNear(at(frame(), 48, 32), {0, 255, 0}, "drawn again a quarter of a second on");
    world_->clock().setTimeScale(1.0f);
    box.look.color = {1, 1, 1, 1};
    expectNear(at(frame(), 48, 32), {255, 255, 255}, "time runs: drawn at once");
}

TEST_F(RenderedFrame, PicturesLandTheRightWayUp) {
    auto picture = std::make_shared<engine::Image>();
    picture->width = 1;
    picture->height = 8;
    picture->channels = 3;
    // The top half white, the bottom half green.
    for (int row = 0; row < 8; ++row) {
        const uint8_t red = row < 4 ? 255 : 0;
        picture->pixels.insert(picture->pixels.end(), {red, 255, red});
    }
    // Just fills the view from top to bottom (60 degrees at 10 m).
    auto& wall = shape(square(10.0f * std::tan(glm::radians(30.0f)), 10.0f), {1, 1, 1, 1});
    wall.look.picture = picture;
    const engine::Image image = frame();
    const Rgb top = at(image, 48, 8);
    const Rgb bottom = at(image, 48, 56);
    EXPECT_GT(top.r, 200) << "top";
    EXPECT_LT(bottom.r, 60) << "bottom";
    EXPECT_GT(bottom.g, 200) << "bottom";
}

TEST_F(RenderedFrame, ACoveragePictureReadsAsWhiteUnderTheTint) {
    // One channel, as the font atlas is: white, with the channel as alpha (full here, since
    // surfaces cut out what is mostly transparent). A tinted shape keeps its tint rather than
    // taking the coverage as red.
    auto coverage = std::make_shared<engine::Image>();
    coverage->width = coverage->height = 2;
    coverage->channels = 1;
    coverage->pixels = {255, 255, 255, 255};
    auto& wall = shape(square(1.0f, 10.0f), {0, 1, 0, 1});
    wall.look.picture = coverage;
    expectNear(at(frame(), 48, 32), {0, 255, 0}, "centre");
}

TEST_F(RenderedFrame, APictureUploadedAheadDrawsWithoutItsPixels) {
    auto picture = std::make_shared<engine::Image>();
    picture->width = picture->height = 1;
    picture->channels = 3;
    picture->pixels = {255, 255, 0};
    ASSERT_TRUE(renderer_->upload(picture));
    picture->pixels.clear();
    auto& wall = shape(square(1.0f, 10.0f), {1, 1, 1, 1});
    wall.look.picture = picture;
    // Past the renderer's sweep of unused textures: the picture is still held, so it stays.
    for (int i = 0; i < 130; ++i) renderer_->render();
    expectNear(at(frame(), 48, 32), {255, 255, 0}, "centre");
    EXPECT_FALSE(renderer_->upload(std::make_shared<engine::Image>())) << "nothing to copy";
}

TEST_F(RenderedFrame, ManyPartsSharingMeshesTakeOneDrawPerPicture) {
    const auto part = square(0.05f, 0.0f);
    std::vector<std::shared_ptr<engine::Image>> coats(8);
    for (auto& coat : coats) {
        coat = std::make_shared<engine::Image>();
        coat->width = coat->height = 1;
        coat->channels = 3;
        coat->pixels = {200, 150, 100};
    }
    for (int i = 0; i < 240; ++i) {
        auto& piece = shape(part, {1, 1, 1, 1});
        piece.look.picture = coats[static_cast<size_t>(i % 8)];
        piece.transform().setPosition({static_cast<float>(i % 16) * 0.2f - 1.5f,
                                       static_cast<float>(i / 16) * 0.2f - 1.5f, 10.0f});
    }
    frame();
    const engine::RenderStats& stats = renderer_->stats();
    EXPECT_EQ(stats.shapesDrawn, 240u);
    // The sky, one run per coat, and one draw of them all into the shadow map.
    EXPECT_EQ(stats.shadowDrawCalls, 1u);
    EXPECT_EQ(stats.drawCalls, 1u + 8u + 1u);
}

// A green pane 5 m away in front of a red square at 10 m, on the blue sky: the pane's opacity
// blends it over what is behind it (as drawn with the pane unseen, which still shades the
// square), and of a pane with two layers only the nearer one shows.
TEST_F(RenderedFrame, ASeeThroughShapeBlendsItsNearestFacesOverWhatIsBehind) {
    auto twoLayers = square(0.5f, 5.0f);
    const auto back = square(0.5f, 5.5f);
    twoLayers->positions.insert(twoLayers->positions.end(), back->positions.begin(),
                                back->positions.end());
    twoLayers->normals.insert(twoLayers->normals.end(), back->normals.begin(), back->normals.end());
    twoLayers->uvs.insert(twoLayers->uvs.end(), back->uvs.begin(), back->uvs.end());
    for (uint32_t i : back->indices) twoLayers->indices.push_back(i + 4);
    shape(square(1.0f, 10.0f), {1, 0, 0, 1});
    auto& pane = shape(twoLayers, {0, 1, 0, 1});
    pane.transform().setPosition({0.5f, 0, 0});
    // The pane's left part covers the red square's right half; its right end the sky.
    constexpr int kOverRed = 51;
    constexpr int kOverSky = 57;
    pane.opacity = 0.0f;
    const engine::Image unseen = frame();
    const Rgb red = at(unseen, kOverRed, 32);
    expectNear(at(unseen, kOverSky, 32), {0, 0, 255}, "an unseen pane shows the sky");
    EXPECT_GT(red.r, 40) << "an unseen pane shows the red square";
    for (const float opacity : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(opacity);
        pane.opacity = opacity;
        const engine::Image image = frame();
        const auto over = [opacity](Rgb behind) {
            const auto mix = [opacity](int below, int seen) {
                return static_cast<int>(std::lround(static_cast<float>(below) * (1.0f - opacity) +
                                                    static_cast<float>(seen) * opacity));
            };
            return Rgb{mix(behind.r, 0), mix(behind.g, 255), mix(behind.b, 0)};
        };
        expectNear(at(image, kOverRed, 32), over(red), "over the red square");
        expectNear(at(image, kOverSky, 32), over({0, 0, 255}), "over the sky, one layer only");
    }
}

TEST_F(RenderedFrame, WritesTheLastFrameAsAPng) {
    const testing_support::TempFolder folder("hr-shot");
    const auto file = folder.path() / "shots" / "frame.png";
    EXPECT_FALSE(renderer_->writeScreenshot(file).empty()) << "nothing drawn yet";
    shape(square(1.0f, 10.0f), {1, 1, 0, 1});
    frame();
    ASSERT_EQ(renderer_->writeScreenshot(file), "");
    std::ifstream png(file, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(file), 100u);
}

TEST(Screenshot, RefusesAPictureThatDoesNotAddUp) {
    const testing_support::TempFolder folder("hr-shot");
    engine::Image broken;
    broken.width = 4;
    broken.height = 4;
    broken.channels = 3;
    broken.pixels.resize(10);
    EXPECT_NE(engine::writePng(broken, folder.path() / "x.png"), "");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.png"));
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Noise, so that the PNG cannot be squeezed below a few kilobytes.
engine::Image noisePicture() {
    engine::Image picture;
    picture.width = 64;
    picture.height = 64;
    picture.channels = 3;
    uint32_t seed = 12345;
    for (int i = 0; i < 64 * 64 * 3; ++i) {
        seed = seed * 1664525u + 1013904223u;
        picture.pixels.push_back(static_cast<uint8_t>(seed >> 24));
    }
    return picture;
}

// While alive, files of this process can grow to `bytes` only, as on a disk that is full beyond
// them; a write past it fails (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// A full disk or a folder that cannot be made is an error naming the file; a picture that was
// there before is kept whole and no cut file is left behind.
TEST(Screenshot, AWriteThatFailsIsAnErrorAndLeavesNoCutFile) {
    const testing_support::TempFolder folder("hr-shot");
    const engine::Image picture = noisePicture();
    std::ofstream(folder / "file") << "a file, so no folder can be made under it";
    const auto kept = folder / "kept.png";
    ASSERT_EQ(engine::writePng(picture, kept), "");
    const std::string before = bytesOf(kept);
    ASSERT_GT(before.size(), 4096u);
    const struct {
        const char* name;
        std::filesystem::path file;
        bool fullDisk;
    } cases[] = {
        {"a full device", "/dev/full", false},
        {"a folder that cannot be made", folder / "file" / "shots" / "x.png", false},
        {"a new file on a full disk", folder / "new.png", true},
        {"a picture replaced on a full disk", kept, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        {
            std::optional<FileSizeLimit> limit;
            if (c.fullDisk) limit.emplace(2048);
            error = engine::writePng(picture, c.file);
        }
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
    }
    EXPECT_TRUE(bytesOf(kept) == before) << "the picture there before is kept whole";
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"file", "kept.png"}));
}

}  // namespace
