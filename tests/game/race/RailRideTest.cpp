// Whole races ridden hard into a rail, with every obstacle standing and the frames of a slow
// device (several physics steps in most frames): the player's horse steered into the outer or
// the inner rail and jumping at random, in a Race among the rivals and in a Train race alone,
// and a computer horse whose route runs into a rail while the player's horse rides into it. The
// horse watched never leaves the track, and meets every standing hurdle it passes: it is in a
// jump as it crosses the hurdle's line, or it runs into one of the hurdle's rails. Also: the
// hurdles reach both rails, and a recorded ride in which rivals ran into each other's jumps.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/Platform.h"
#include "engine/app/Session.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/input/ReplayFeeder.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/autopilot/RaceRun.h"
#include "game/race/NavMeshMover.h"
#include "game/race/ObstacleDetailCollision.h"
#include "game/race/ObstaclesRandomizer.h"
#include "game/race/PlayerMover.h"
#include "game/replay/RaceReplays.h"
#include "tests/engine/nav/RaceTrack.h"
#include "tests/game/race/RaceScene.h"

namespace {

using engine::Vec3;
using testing_support::RaceScene;
using testing_support::RaceType;

// The race scene's oval is the navigation tests' track; the rails' inner faces stand at its
// half width. The race runs counter-clockwise seen from above, so the outer rail is on a horse's
// right.
using nav_testing::RaceTrack;
constexpr float kHalfStraight = RaceTrack::kStraight / 2.0f;
constexpr float kRadius = RaceTrack::kBendRadius;
constexpr float kRailFace = RaceTrack::kHalfWidth;

// The yaw the race runs at there.
float raceYaw(const Vec3& p) {
    if (std::abs(p.z) <= kHalfStraight) return p.x > 0.0f ? 0.0f : 180.0f;
    const Vec3 r(p.x, 0.0f, p.z - std::copysign(kHalfStraight, p.z));
    return glm::degrees(std::atan2(-r.z, r.x));
}

// Remembers which colliders ran into the horse's own.
class Contacts : public engine::Component {
public:
    std::set<const engine::SceneObject*> met;

protected:
    void onTriggerEntered(engine::Collider& other) override { met.insert(&other.object()); }
};

// A hurdle of the track and the horse's side of its line.
struct Hurdle {
    engine::SceneObject* object;
    std::vector<engine::SceneObject*> rails;
    float side = 0.0f;

    float across(const Vec3& p) const {
        return glm::dot(p - object->transform().position(), object->transform().forward());
    }
    float along(const Vec3& p) const {
        return glm::dot(p - object->transform().position(), object->transform().right());
    }
    bool standing() const {
        for (auto* rail : rails) {
            if (!rail->find<engine::RigidBody>()) return true;
        }
        return false;
    }
};

enum class Watched { Player, Rival };

struct Ride {
    const char* name;
    RaceType type;
    float rail;  // +1 the outer rail, -1 the inner one
    Watched watched;
};

void PrintTo(const Ride& ride, std::ostream* out) {
    *out << ride.name;
}

class RailRide : public testing_support::RaceScene, public testing::WithParamInterface<Ride> {
protected:
    // A slow device: most frames run several physics steps.
    static constexpr float kFrames[] = {1.0f / 60.0f, 0.15f, 1.0f / 30.0f, 0.1f, 0.15f};

    void SetUp() override {
        data->selectedHorseId = 0;
        data->raceType = GetParam().type;
        data->countWins = 20;  // rivals as fast as the player's horse, so they ride together
        ASSERT_TRUE(world->loadSceneNow("game"));
        race = world->findComponent<game::RaceController>();
        world->findComponent<game::ObstaclesRandomizer>()->chance = 0.0f;
        for (engine::SceneObject* obstacle : world->findObject("Obstacles")->children()) {
            Hurdle hurdle{obstacle, {}};
            for (engine::SceneObject* part : obstacle->children()) {
                if (part->find<game::ObstacleDetailCollision>()) hurdle.rails.push_back(part);
            }
            hurdles.push_back(hurdle);
        }
        world->runFrame(testing_support::kRaceFrame);
        player = race->playerMover();
        ASSERT_NE(player, nullptr);
        if (GetParam().watched == Watched::Rival) {
            rival = race->computerMovers()[2];
            pressIntoTheRail(*rival);
            rival->maxSpeed = 5.0f;  // the player's horse soon rides up behind it
        }
        run(3.3f);  // "START"
        horse = rival ? &rival->object() : &player->object();
        contacts = &horse->add<Contacts>();
    }

    // Its route points moved past the rail: its agent runs it along the rail's side of the mesh.
    void pressIntoTheRail(game::NavMeshMover& mover) {
        for (engine::Transform*& point : mover.Points) {
            const Vec3 p = point->position();
            const bool straight = std::abs(p.z) <= kHalfStraight;
            const Vec3 spine(0.0f, 0.0f, straight ? p.z : std::copysign(kHalfStraight, p.z));
            const Vec3 out = glm::normalize(Vec3(p.x, 0.0f, p.z) - spine);
            point = &world->createObject("pressed").transform();
            point->setPosition(spine + out * (kRadius + GetParam().rail * (kRailFace + 1.0f)));
        }
    }

    // Into the rail at 45 degrees off the way the race runs; jumps at random. Riding with a
    // watched rival, the player's horse keeps beside it.
    void steer() {
        const engine::Transform& t = player->transform();
        const float wanted = raceYaw(t.position()) + GetParam().rail * 45.0f;
        player->y =
            std::clamp(0.1f * std::remainder(wanted - t.eulerAngles().y, 360.0f), -0.8f, 0.8f);
        player->x = 1.0f;
        if (rival) {
            const Vec3 ahead = rival->transform().position() - t.position();
            const float lead = glm::dot(ahead, t.forward());
            player->x = lead > 2.0f || lead < -10.0f ? 1.0f : -1.0f;
        }
        auto& input = platform->input();
        if (swipe == 1) input.pointerMove(0, {900, 420});
        if (swipe == 2) input.pointerUp(0, {900, 420});
        if (swipe > 0) swipe = (swipe + 1) % 3;
        if (swipe == 0 && !player->jumping() && (draw(random) < 0.04f || rivalClose())) {
            input.pointerDown(0, {900, 400});
            swipe = 1;
        }
    }

    // A rival touching the player's horse, or about to.
    bool rivalClose() const {
        for (const game::NavMeshMover* other : race->computerMovers()) {
            if (glm::distance(other->transform().position(), player->transform().position()) <
                3.0f) {
                return true;
            }
        }
        return false;
    }

    bool jumping() const {
        return rival ? !rival->object().find<engine::NavAgent>()->enabled() : player->jumping();
    }

    // The hurdles the horse crosses the line of this frame. The simulation poses a horse where
    // the last frame left it, so whether it ran into a rail is known a few frames later.
    void watchHurdles(const Vec3& from, const Vec3& to, int frame) {
        for (Hurdle& hurdle : hurdles) {
            const float after = hurdle.across(to);
            if (std::abs(hurdle.along(to)) > kRailFace + 2.0f || std::abs(after) > 20.0f) continue;
            if (hurdle.across(from) < 0.0f && after >= 0.0f) {
                ++crossings;
                if (standing[hurdle.object]) {
                    pending.push_back({&hurdle, jumping(), hurdle.along(to), frame + 4});
                }
            }
            // Whether it stands is taken on the way to it, before this horse reaches it.
            if (after < -6.0f) standing[hurdle.object] = hurdle.standing();
        }
        std::erase_if(pending, [&](const Passing& passing) {
            if (passing.due > frame) return false;
            bool met = passing.jumped;
            for (auto* rail : passing.hurdle->rails) met = met || contacts->met.contains(rail);
            EXPECT_TRUE(met) << passing.hurdle->object->path() << " passed " << passing.along
                             << " m from its middle, neither jumped nor knocked";
            return true;
        });
    }

    struct Passing {
        const Hurdle* hurdle;
        bool jumped;
        float along;
        int due;
    };

    std::vector<Hurdle> hurdles;
    std::map<const engine::SceneObject*, bool> standing;
    std::vector<Passing> pending;
    game::PlayerMover* player = nullptr;
    game::NavMeshMover* rival = nullptr;
    engine::SceneObject* horse = nullptr;
    Contacts* contacts = nullptr;
    std::mt19937 random{11};
    std::uniform_real_distribution<float> draw{0.0f, 1.0f};
    int swipe = 0;
    int crossings = 0;
};

TEST_P(RailRide, StaysOnTheTrackAndMeetsEveryHurdle) {
    int frame = 0;
    for (; frame < 8000 && !race->raceEnded(); ++frame) {
        steer();
        const Vec3 from = horse->transform().position();
        world->runFrame(kFrames[frame % std::size(kFrames)]);
        const Vec3 to = horse->transform().position();
        const float off = RaceTrack::offCentre(to);
        ASSERT_LT(off, kRailFace) << "left the track at (" << to.x << ", " << to.y << ", " << to.z
                                  << ") in frame " << frame << (jumping() ? ", jumping" : "");
        watchHurdles(from, to, frame);
    }
    EXPECT_TRUE(race->raceEnded()) << "a whole race";
    EXPECT_GE(crossings, 6) << "rode past the hurdles";
}

// No horse gets round a hurdle's end: its rails reach across the track to both rails' faces,
// leaving less than any horse's width.
TEST_F(RaceScene, EveryHurdleReachesBothRails) {
    start(0, RaceType::Train);
    for (engine::SceneObject* hurdle : world->findObject("Obstacles")->children()) {
        SCOPED_TRACE(hurdle->path());
        const Vec3 middle = hurdle->transform().position();
        int rails = 0;
        for (engine::SceneObject* part : hurdle->children()) {
            if (!part->find<game::ObstacleDetailCollision>()) continue;
            ++rails;
            const auto* box = part->find<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            const float half = box->size().x * part->transform().lossyScale().x / 2.0f;
            for (float end : {-half, half}) {
                const Vec3 tip = part->transform().position() + part->transform().right() * end;
                EXPECT_GT(RaceTrack::offCentre(tip), kRailFace - 0.2f) << part->name();
                EXPECT_LT(glm::distance(tip, middle), kRailFace) << part->name();
            }
        }
        EXPECT_EQ(rails, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WholeRaces, RailRide,
    testing::Values(Ride{"PlayerIntoTheOuterRailInARace", RaceType::Race, 1.0f, Watched::Player},
                    Ride{"PlayerIntoTheInnerRailInARace", RaceType::Race, -1.0f, Watched::Player},
                    Ride{"PlayerIntoTheOuterRailTraining", RaceType::Train, 1.0f, Watched::Player},
                    Ride{"PlayerIntoTheInnerRailTraining", RaceType::Train, -1.0f, Watched::Player},
                    Ride{"RivalPushedIntoTheOuterRail", RaceType::Race, 1.0f, Watched::Rival},
                    Ride{"RivalPushedIntoTheInnerRail", RaceType::Race, -1.0f, Watched::Rival}),
    [](const auto& test) { return std::string(test.param.name); });

// The ride recorded in a Race at 40 wins, in frames of 0.15 s (a slow device, or a window
// under load): the player's horse ahead of the field at the start, slowed in the rivals' lane and
// jumping as they come up behind. On the course of before, a rival ran into another's jump and
// threw it along at 130 m/s into the top bend. Ridden again from its replay, no horse goes faster
// than a galloping, jumping horse can (about 45 m/s with the push of one behind and the step
// onto the mesh as it lands), and every horse stays between the rails.
TEST(CourseReplay, ARammedRideKeepsEveryHorseAtAHorsesSpeedAndOnTheTrack) {
    const engine::ReplayRead read =
        engine::loadReplay(std::filesystem::path(HR_SOURCE_DIR) /
                           "tests/game/race/replays/rammed-in-long-frames.replay");
    ASSERT_TRUE(read.replay) << read.error;
    engine::SessionOptions options;
    options.programFolder = HR_PROGRAM_FOLDER;
    options.build = engine::loadProgramBuildSettings(HR_PROGRAM_FOLDER).settings;
    ASSERT_TRUE(options.build);
    options.registerComponents = game::registerGameComponents;
    options.logLevel = engine::LogLevel::Warning;
    options.ads = engine::AdNetworkChoice::None;
    options.replay = *read.replay;
    std::string error;
    const std::unique_ptr<engine::Session> session = engine::Session::open(options, error);
    ASSERT_NE(session, nullptr) << error;
    engine::World& world = session->world();
    world.service<engine::AnimationSystem>()->setPosing(false);
    ASSERT_TRUE(world.loadSceneNow(0));
    ASSERT_EQ(game::applyRaceProgress(*read.replay, *game::PlayerData::instance), "");
    ASSERT_TRUE(world.loadSceneNow(read.replay->scene));
    const auto* race = world.findComponent<game::RaceController>();
    ASSERT_NE(race, nullptr);
    engine::ReplayFeeder& feeder = *session->platform().replayFeeder();
    std::vector<Vec3> last;
    float seconds = 0.0f;
    float elapsed = 0.0f;  // the horses are put on their start points in the first frames
    float outermost = 0.0f;
    float fastest = 0.0f;
    std::string where;
    std::string thrown;
    const auto nextFrame = [&]() -> std::optional<float> {
        for (size_t i = 0; i < race->horses.size(); ++i) {
            const engine::SceneObject& horse = *race->horses[i];
            const Vec3 p = horse.transform().position();
            if (last.size() == race->horses.size() && seconds > 0.0f && elapsed > 1.0f) {
                const float speed = glm::distance(p, last[i]) / seconds;
                if (speed > fastest) {
                    fastest = speed;
                    thrown = horse.path() + " near (" + std::to_string(p.x) + ", " +
                             std::to_string(p.z) + ")";
                }
            }
            if (RaceTrack::offCentre(p) > outermost) {
                outermost = RaceTrack::offCentre(p);
                where =
                    horse.path() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
            }
        }
        last.clear();
        for (const engine::SceneObject* horse : race->horses) {
            last.push_back(horse->transform().position());
        }
        const std::optional<float> next = feeder.nextFrameSeconds();
        seconds = next.value_or(0.0f);
        elapsed += seconds;
        return next;
    };
    std::FILE* line = std::tmpfile();
    game::rideRace(world, nextFrame, line);
    std::fclose(line);
    EXPECT_LT(fastest, 60.0f) << "thrown along: " << thrown;
    EXPECT_LT(outermost, kRailFace) << where;
}

}  // namespace
