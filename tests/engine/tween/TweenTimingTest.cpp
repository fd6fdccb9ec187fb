// When tweens act: start and complete actions, kill, several tweens on one transform, tweens
// made by actions, a frozen clock, a destroyed target and failing actions.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/engine/tween/TweenWorld.h"

namespace {

using engine::Ease;
using engine::Vec3;
using testing_support::degreesBetween;
using testing_support::TweenWorld;

// Gives the timing tests their own suite name. Time moves only through world.runFrame, so each
// test decides exactly which update a tween has reached.
class TweenTiming : public TweenWorld {};

TEST_F(TweenTiming, StartActionRunsOnceAtTheFirstUpdateBeforeAnyChange) {
    auto& box = world.createObject("box");
    int starts = 0;
    int completes = 0;
    // Starts at -1, a place the box never visits, so an action that did not run cannot pass for
    // one that saw the right position.
    Vec3 atStart{-1.0f};
    Vec3 atComplete{-1.0f};
    auto move = tweens.moveTo(box.transform(), {4.0f, 0.0f, 0.0f}, 0.5f)
                    .onStart([&] {
                        ++starts;
                        atStart = box.transform().position();
                    })
                    .onComplete([&] {
                        ++completes;
                        atComplete = box.transform().position();
                    });
    EXPECT_TRUE(move.isActive());
    // Making the tween does not start it: the action waits for the first update.
    EXPECT_EQ(starts, 0);
    world.runFrame(kQuarter);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(atStart, Vec3(0.0f));
    EXPECT_GT(box.transform().position().x, 0.0f);  // the first update already moves
    world.runFrame(kQuarter);
    // The 0.5 s move ends with the second quarter. This third one shows that neither action runs
    // again.
    world.runFrame(kQuarter);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(atComplete, Vec3(4.0f, 0.0f, 0.0f));
    EXPECT_FALSE(move.isActive());
}

// The start action moves the box to 10, and half of the linear way from there to 20 is 15. Had the
// start value been read before the action, the box would be at 10.
TEST_F(TweenTiming, StartValueIsReadAfterTheStartActionPlacesTheTarget) {
    auto& box = world.createObject("box");
    tweens.moveTo(box.transform(), {20.0f, 0.0f, 0.0f}, 1.0f).setEase(Ease::Linear).onStart([&] {
        box.transform().setPosition({10.0f, 0.0f, 0.0f});
    });
    world.runFrame(kQuarter);
    world.runFrame(kQuarter);
    EXPECT_EQ(box.transform().position().x, 15.0f);
}

TEST_F(TweenTiming, KilledTweenStopsWhereItIsWithoutCompleting) {
    auto& box = world.createObject("box");
    bool completed = false;
    auto move = tweens.moveTo(box.transform(), {8.0f, 0.0f, 0.0f}, 1.0f).onComplete([&] {
        completed = true;
    });
    world.runFrame(kQuarter);
    const Vec3 stoppedAt = box.transform().position();
    move.kill();
    EXPECT_FALSE(move.isActive());
    // Six quarters are 1.5 s, well over the 0.75 s the move had left, so a tween that was still
    // alive would have reached its end and completed.
    for (int frame = 0; frame < 6; ++frame) world.runFrame(kQuarter);
    EXPECT_EQ(box.transform().position(), stoppedAt);
    EXPECT_FALSE(completed);

    // Killed from its own start action, it changes nothing at all.
    engine::TweenHandle self;
    // The action captures `self` by reference and runs at the first update, by which time the
    // handle has been assigned. The kill has to take effect between the start action and the first
    // write of that same update.
    self = tweens.moveTo(box.transform(), {-8.0f, 0.0f, 0.0f}, 1.0f).onStart([&] { self.kill(); });
    world.runFrame(kQuarter);
    EXPECT_EQ(box.transform().position(), stoppedAt);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Overlapping tweens both keep running. The result rests on their update order, oldest first, so
// the last write of a frame is the newest tween's.
TEST_F(TweenTiming, NewestOfOverlappingTweensWins) {
    auto& box = world.createObject("box");
    tweens.moveTo(box.transform(), {8.0f, 0.0f, 0.0f}, 1.0f).setEase(Ease::Linear);
    world.runFrame(kQuarter);
    tweens.moveTo(box.transform(), {-8.0f, 0.0f, 0.0f}, 1.0f).setEase(Ease::Linear);
    // The older one sets 4, 6, 8 and completes; the newer one then starts from 4 and sets its
    // own value after it each frame.
    std::vector<float> xs;
    for (int frame = 0; frame < 4; ++frame) {
        world.runFrame(kQuarter);
        xs.push_back(box.transform().position().x);
    }
    // From 4 to -8 is -12, or -3 per quarter: 1, -2, -5, -8. In the fourth frame the older tween
    // is already gone and the newer one finishes alone.
    EXPECT_EQ(xs, (std::vector<float>{1.0f, -2.0f, -5.0f, -8.0f}));
}

TEST_F(TweenTiming, TurnRestartedEveryFrameFollowsTheHeading) {
    // The player's horse: every frame a fresh 0.1 s turn to its heading.
    auto& horse = world.createObject("horse");
    // Makes the new turn before running the frame, so that the turn gets its first update in that
    // same frame, after the turns made earlier.
    auto steer = [&](float yaw, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            tweens.rotateTo(horse.transform(), Vec3{0.0f, yaw, 0.0f}, 0.1f);
            world.runFrame(1.0f / 60.0f);
        }
    };
    // 30 frames are 0.5 s, five times the length of one turn. A turn lasts 0.1 * 60 = 6 frames,
    // which is where the overlap counted at the end comes from.
    steer(90.0f, 30);
    EXPECT_LT(degreesBetween(horse.transform().rotation(), engine::rotationFromEuler({0, 90, 0})),
              0.1f);
    // Swings 120 degrees back while turns towards 90 are still running, so those older ones must
    // not hold the horse there.
    steer(-30.0f, 30);
    EXPECT_LT(degreesBetween(horse.transform().rotation(), engine::rotationFromEuler({0, -30, 0})),
              0.1f);
    // Finished turns are dropped: about six overlap at any time.
    EXPECT_LE(tweens.activeCount(), 7u);
}

TEST_F(TweenTiming, TweenMadeByAnActionTakesItsFirstUpdateNextFrame) {
    // The race camera: glides to a spot and, as that move starts, turns to a view.
    auto& camera = world.createObject("camera");
    const engine::Quat view = engine::rotationFromEuler({20.0f, 180.0f, 0.0f});
    tweens.moveTo(camera.transform(), {0.0f, 5.0f, -10.0f}, 1.0f).onStart([&] {
        tweens.rotateTo(camera.transform(), view, 1.0f);
    });
    world.runFrame(kQuarter);
    // The turn was made during this update and must not have been touched yet, hence the exact
    // comparison with the identity rotation.
    EXPECT_EQ(camera.transform().rotation(), engine::kIdentityRotation);
    // Four more quarters, not three: the move has only 0.75 s left, but the turn starts one frame
    // late and needs its full second.
    for (int frame = 0; frame < 4; ++frame) world.runFrame(kQuarter);
    EXPECT_EQ(camera.transform().position(), Vec3(0.0f, 5.0f, -10.0f));
    EXPECT_LT(degreesBetween(camera.transform().rotation(), view), 0.01f);

    // So a chain of instant tweens advances one link per frame instead of hanging the frame.
    int links = 0;
    // A std::function rather than a plain lambda, because the body has to name itself to pass
    // itself on as the next complete action.
    std::function<void()> chain = [&] {
        ++links;
        tweens.moveTo(camera.transform(), Vec3(static_cast<float>(links)), 0.0f).onComplete(chain);
    };
    chain();
    world.runFrame(kQuarter);
    world.runFrame(kQuarter);
    // The direct call makes link 1, and each of the two frames completes one zero-length tween and
    // so makes one more: 3.
    EXPECT_EQ(links, 3);
}

TEST_F(TweenTiming, TimeScaleZeroHoldsEveryTween) {
    auto& box = world.createObject("box");
    bool started = false;
    auto move =
        tweens.moveTo(box.transform(), {8.0f, 0.0f, 0.0f}, 0.5f).onStart([&] { started = true; });
    world.clock().setTimeScale(0.0f);
    // Ten frames would be 2.5 s at normal speed, five times the duration. At scale zero not even
    // the start action may run, yet the tween stays active.
    for (int frame = 0; frame < 10; ++frame) world.runFrame(kQuarter);
    EXPECT_FALSE(started);
    EXPECT_EQ(box.transform().position(), Vec3(0.0f));
    EXPECT_TRUE(move.isActive());
    world.clock().setTimeScale(1.0f);
    // With the clock running again, the two quarters that fill the 0.5 s bring the box to its
    // target.
    world.runFrame(kQuarter);
    world.runFrame(kQuarter);
    EXPECT_EQ(box.transform().position(), Vec3(8.0f, 0.0f, 0.0f));
}

// The targets go at three moments: before the first update, between two updates, and inside an
// update by the tween's own start action. Ending this way is not completing, so the shared counter
// has to stay at 0.
TEST_F(TweenTiming, DestroyedTargetEndsItsTweensQuietly) {
    auto& before = world.createObject("destroyed before its first update");
    auto& midway = world.createObject("destroyed midway");
    auto& byStart = world.createObject("destroyed by its start action");
    int completes = 0;
    auto countCompletion = [&] { ++completes; };
    auto a = tweens.moveTo(before.transform(), Vec3(1.0f), 1.0f).onComplete(countCompletion);
    auto b = tweens.moveTo(midway.transform(), Vec3(1.0f), 0.5f).onComplete(countCompletion);
    auto c = tweens.rotateTo(byStart.transform(), Vec3{0, 90, 0}, 1.0f)
                 .onStart([&] { byStart.destroy(); })
                 .onComplete(countCompletion);
    before.destroy();
    world.runFrame(kQuarter);
    midway.destroy();
    // Brings the total to five quarters, 1.25 s, longer than each of the three durations. A tween
    // that had lived on would have completed and been counted.
    for (int frame = 0; frame < 4; ++frame) world.runFrame(kQuarter);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    EXPECT_FALSE(c.isActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);

    // A handle outlives the Tweens that ran it.
    engine::TweenHandle orphan;
    {
        // Leaves scope while its tween is unfinished. The handle must then report inactive, and
        // kill() on it must have nothing to act on.
        engine::Tweens shortLived(world.log());
        orphan = shortLived.moveTo(world.createObject("box").transform(), Vec3(1.0f), 1.0f);
    }
    EXPECT_FALSE(orphan.isActive());
    orphan.kill();
}

TEST_F(TweenTiming, FailingActionIsLoggedAndTheTweenCarriesOn) {
    // Attached before the first frame, so that it catches the errors of both actions.
    engine::LogCapture log(world.log());
    auto& box = world.createObject("box");
    // The two actions throw different kinds of value. A std::exception carries a text, which the
    // log line must include; a thrown int has none, so only the general message is expected.
    // Neither may stop the move or escape from runFrame.
    auto move = tweens.moveTo(box.transform(), {2.0f, 0.0f, 0.0f}, 0.5f)
                    .onStart([] { throw std::runtime_error("no camera rig"); })
                    .onComplete([] { throw 42; });
    world.runFrame(kQuarter);
    world.runFrame(kQuarter);
    EXPECT_EQ(box.transform().position(), Vec3(2.0f, 0.0f, 0.0f));
    EXPECT_FALSE(move.isActive());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "start action failed: no camera rig"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "complete action failed"));
}

}  // namespace
