// Baked navigation meshes: one baked from the surfaces loads as the mesh the run-time build
// makes; a missing or stale one, and every kind of bad file, leaves the build to run as before.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBake.h"
#include "engine/nav/detail/Fingerprint.h"
#include "tests/engine/nav/NavWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogLevel;
using engine::Vec3;
using nav_testing::NavWorld;
using Bytes = std::vector<unsigned char>;

// Objects made outside a scene load belong to this one.
constexpr const char* kScene = "untitled";

// A world with the track and a horse sent round it, its Navigation told of a folder of baked
// meshes (empty until a test writes one).
struct BakedWorld {
    BakedWorld() {
        track = &w.addTrack();
        horse = &w.addHorse(10.0f);
        horse->setDestination(w.track.centre(200.0f));
        w.navigation.useBakedMeshes(folder.path());
    }
    Bytes bake() {
        return engine::bakeNavMesh({track->find<engine::NavSurface>()}, w.navigation.settings(),
                                   w.world.log());
    }
    void write(const Bytes& bytes) const {
        std::ofstream(file(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path file() const { return engine::bakedNavMeshFile(folder.path(), kScene); }

    NavWorld w;
    testing_support::TempFolder folder{"hr-navmeshes"};
    engine::SceneObject* track = nullptr;
    engine::NavAgent* horse = nullptr;
};

// Where the horse is after each of `frames` frames.
std::vector<Vec3> ride(BakedWorld& b, int frames) {
    std::vector<Vec3> positions;
    b.w.runUntil([] { return false; }, frames,
                 [&] { positions.push_back(b.horse->transform().position()); });
    return positions;
}

TEST(BakedNavMesh, LoadsAsTheMeshTheBuildMakesAndAgentsRideItTheSameWay) {
    BakedWorld built;
    BakedWorld loaded;
    loaded.write(loaded.bake());
    engine::LogCapture log(loaded.w.world.log());

    ASSERT_TRUE(loaded.w.navigation.hasMesh());
    EXPECT_TRUE(log.contains(LogLevel::Debug, "surfaces loaded in"));
    EXPECT_FALSE(log.contains(LogLevel::Debug, "building the mesh now"));
    EXPECT_EQ(loaded.w.navigation.polygonCount(), built.w.navigation.polygonCount());
    for (const float along : {0.0f, 95.0f, 210.0f, 333.0f}) {
        const Vec3 point = built.w.track.at(along, 7.5f) + Vec3(0.0f, 0.4f, 0.0f);
        EXPECT_EQ(loaded.w.navigation.nearestPoint(point, 2.0f),
                  built.w.navigation.nearestPoint(point, 2.0f));
    }
    // The crowd follows paths over the polygons: the same mesh gives the same ride, exactly.
    EXPECT_EQ(ride(loaded, 240), ride(built, 240));
}

struct Fallback {
    const char* name;
    std::function<void(BakedWorld&)> prepare;
    const char* reason;
};

void PrintTo(const Fallback& c, std::ostream* out) {
    *out << c.name;
}

class BakedNavMeshFallback : public testing::TestWithParam<Fallback> {};

TEST_P(BakedNavMeshFallback, BuildsTheMeshAfterOneDebugLineSayingWhy) {
    BakedWorld b;
    GetParam().prepare(b);
    engine::LogCapture log(b.w.world.log());

    ASSERT_TRUE(b.w.navigation.hasMesh());
    EXPECT_TRUE(
        b.w.navigation.isOnMesh(b.track->transform().position() + b.w.track.at(30.0f, 0.0f), 0.5f));
    EXPECT_EQ(log.lines().front().level, LogLevel::Debug);
    EXPECT_NE(log.lines().front().text.find(GetParam().reason), std::string::npos)
        << log.lines().front().text;
    EXPECT_TRUE(log.contains(LogLevel::Debug, "surfaces built in"));
    EXPECT_FALSE(log.contains(LogLevel::Warning, "navigation"));
    EXPECT_FALSE(log.contains(LogLevel::Error, "navigation"));
}

INSTANTIATE_TEST_SUITE_P(
    Stale, BakedNavMeshFallback,
    testing::Values(Fallback{"NoFile", [](BakedWorld&) {}, "there is no baked mesh"},
                    // Baked, then the ground moved before the first build.
                    Fallback{"GroundMoved",
                             [](BakedWorld& b) {
                                 b.write(b.bake());
                                 b.track->transform().setPosition({0.0f, 0.0f, 30.0f});
                             },
                             "made from other walkable ground or settings"}),
    [](const auto& test) { return std::string(test.param.name); });

// --- bad files ---------------------------------------------------------------------------------

// The file's layout (detail/BakedNavMeshFile.h) and, inside its tile, Detour's (DetourNavMesh.h:
// a 100-byte header, the vertices, then 32-byte polygons whose vertex indices start 4 bytes in).
constexpr size_t kFileHeader = 32;
constexpr size_t kVersionAt = 8;
constexpr size_t kTileFingerprintAt = 24;
constexpr size_t kTileVertCountAt = kFileHeader + 28;
constexpr size_t kTileDetailTriCountAt = kFileHeader + 44;
constexpr size_t kTileVertsAt = kFileHeader + 100;

template <class T>
void put(Bytes& bytes, size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
template <class T>
T get(const Bytes& bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// A tile changed on purpose, with the file's fingerprint of it made to match again: what gets
// past the damage check and must be caught by the tile check.
void resealTile(Bytes& bytes) {
    engine::detail::Fingerprint f;
    f.add(std::span(bytes).subspan(kFileHeader));
    put(bytes, kTileFingerprintAt, f.value());
}

struct BadFile {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* problem;
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

class BadBakedNavMesh : public testing::TestWithParam<BadFile> {};

TEST_P(BadBakedNavMesh, IsRefusedWithAnErrorAndTheMeshIsBuilt) {
    BakedWorld b;
    Bytes bytes = b.bake();
    ASSERT_GT(bytes.size(), kTileVertsAt);
    GetParam().spoil(bytes);
    b.write(bytes);
    engine::LogCapture log(b.w.world.log());

    ASSERT_TRUE(b.w.navigation.hasMesh());
    BakedWorld reference;
    EXPECT_EQ(b.w.navigation.polygonCount(), reference.w.navigation.polygonCount());
    ASSERT_FALSE(log.lines().empty());
    const auto& first = log.lines().front();
    EXPECT_EQ(first.level, LogLevel::Error);
    EXPECT_NE(first.text.find(b.file().string()), std::string::npos) << first.text;
    EXPECT_NE(first.text.find(GetParam().problem), std::string::npos) << first.text;
    EXPECT_TRUE(log.contains(LogLevel::Debug, "surfaces built in"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadBakedNavMesh,
    testing::Values(
        BadFile{"Empty", [](Bytes& b) { b.clear(); }, "fewer than its header"},
        BadFile{"Truncated", [](Bytes& b) { b.resize(b.size() / 2); }, "cut short"},
        BadFile{"TrailingBytes", [](Bytes& b) { b.resize(b.size() + 16, 0); }, "added to"},
        BadFile{"Oversized", [](Bytes& b) { b.resize((32u << 20) + 1, 0); }, "more than the"},
        BadFile{"Garbage",
                [](Bytes& b) {
                    std::mt19937 random(7);
                    for (unsigned char& byte : b) byte = static_cast<unsigned char>(random());
                },
                "not a baked navigation mesh"},
        BadFile{"WrongVersion", [](Bytes& b) { put<uint32_t>(b, kVersionAt, 99); },
                "format version 99"},
        BadFile{"DamagedTile", [](Bytes& b) { b[kTileVertsAt] ^= 0x40; }, "damaged"},
        BadFile{"NotDetourData",
                [](Bytes& b) {
                    put<int>(b, kFileHeader, 0x12345678);
                    resealTile(b);
                },
                "not Detour tile data"},
        BadFile{"CountsPastTheData",
                [](Bytes& b) {
                    put<int>(b, kTileDetailTriCountAt, 1 << 20);
                    resealTile(b);
                },
                "promises"},
        BadFile{"PolygonVertexPastTheVertices",
                [](Bytes& b) {
                    const size_t polygons =
                        kTileVertsAt + 12 * static_cast<size_t>(get<int>(b, kTileVertCountAt));
                    put<uint16_t>(b, polygons + 4, 0xfff0);
                    resealTile(b);
                },
                "names a missing vertex"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
