// Timed routines and delayed calls: game-time waits, the time scale, and their end with their
// component.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TestScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Ticker : public engine::Component {
public:
    // A count of n steps that runs to its end leaves n + 1 entries.
    std::vector<std::pair<int, double>> ticks;  // step, game time
    bool failHalfway = false;

    // Notes the step and the time before each wait and once more after the last: count(3, 0.5f)
    // started at time 0 ticks at 0, 0.5, 1.0 and 1.5. With failHalfway it throws at step 1, after
    // the first wait, so the error arises while a frame resumes it and not inside startRoutine.
    engine::Routine count(int steps, float interval) {
        for (int i = 0; i < steps; ++i) {
            ticks.emplace_back(i, world().clock().time());
            if (failHalfway && i == 1) throw std::runtime_error("boom");
            co_await engine::waitSeconds(interval);
        }
        ticks.emplace_back(steps, world().clock().time());
    }
};

class Routines : public testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(kFrame);
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    // Members are built in this order: the world needs the settings and the registry, and the
    // ticker below needs the world.
    engine::World world{scenes.settings(), registry};
    Ticker& ticker = world.createObject("ticker").add<Ticker>();
};

TEST_F(Routines, RunAtOnceToTheFirstWaitThenResumeAfterTheGameTime) {
    ticker.startRoutine(ticker.count(3, 0.5f));
    ASSERT_EQ(ticker.ticks.size(), 1u);  // ran at once up to its first wait
    // 29 frames make about 0.483 s, just short of the wait.
    frames(29);
    EXPECT_EQ(ticker.ticks.size(), 1u);
    frames(1);  // 30 frames of 1/60 s make 0.5 s, not a frame more
    ASSERT_EQ(ticker.ticks.size(), 2u);
    EXPECT_NEAR(ticker.ticks[1].second, 0.5, 1e-5);
    // Another second brings the ticks at 1.0 and 1.5, after which the routine has ended and is no
    // longer counted.
    frames(60);
    EXPECT_EQ(ticker.ticks.size(), 4u);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(Routines, ATimeScaleOfZeroHoldsEveryWait) {
    ticker.startRoutine(ticker.count(2, 0.1f));
    bool called = false;
    ticker.callAfter(0.1f, [&] { called = true; });
    world.clock().setTimeScale(0.0f);
    frames(600);
    EXPECT_EQ(ticker.ticks.size(), 1u);
    EXPECT_FALSE(called);
    EXPECT_EQ(world.clock().physicsStepsThisFrame(), 0);

    world.clock().setTimeScale(2.0f);  // twice as fast: 0.1 s of game time in 3 frames
    frames(3);
    EXPECT_EQ(ticker.ticks.size(), 2u);
    EXPECT_TRUE(called);
}

TEST_F(Routines, AZeroWaitResumesInTheNextFrameNotTheSameOne) {
    int resumed = 0;
    // The coroutine reaches its captures through the closure object, so the lambda is kept in a
    // variable that outlives every resumption; a temporary would leave them dangling.
    auto spin = [&]() -> engine::Routine {
        for (;;) {
            ++resumed;
            co_await engine::nextFrame();
        }
    };
    ticker.startRoutine(spin());
    // One pass at the start and one for each frame make 4. If a zero wait resumed in the same
    // frame, this endless loop would never let the frame finish.
    frames(3);
    EXPECT_EQ(resumed, 4);
}

TEST_F(Routines, AZeroWaitBegunInAFrameHandlerResumesInTheNextFrame) {
    // Started from a frame handler, before the frame's due routines resume.
    class Starter : public engine::Component {
    public:
        std::vector<uint64_t> frames;
        engine::Routine twoZeroWaits() {
            for (int i = 0; i < 3; ++i) {
                frames.push_back(world().clock().frameCount());
                if (i < 2) co_await engine::waitSeconds(0.0f);
            }
        }

    protected:
        void onFrame() override {
            // Starts the routine once: it runs at once to its first wait and so has filled frames
            // before the next call of this handler.
            if (frames.empty()) startRoutine(twoZeroWaits());
        }
    };
    auto& starter = world.createObject("starter").add<Starter>();
    frames(4);
    ASSERT_EQ(starter.frames.size(), 3u);
    EXPECT_EQ(starter.frames[1], starter.frames[0] + 1);
    EXPECT_EQ(starter.frames[2], starter.frames[0] + 2);
}

TEST_F(Routines, EndWithTheirComponentOrWhenTheObjectIsDeactivated) {
    ticker.startRoutine(ticker.count(100, 0.1f));
    bool called = false;
    ticker.callAfter(1.0f, [&] { called = true; });
    // About 0.117 s: the ticks at 0 and 0.1 are in.
    frames(7);
    ticker.setEnabled(false);  // disabling alone does not stop them
    // About 0.233 s in all, so the third tick, at 0.2, came while the component was disabled.
    frames(7);
    EXPECT_EQ(ticker.ticks.size(), 3u);
    ticker.object().setActive(false);
    ticker.object().setActive(true);
    // Two more seconds, well past the delayed call's 1.0 s, show that activating the object again
    // revives neither the routine nor the call.
    frames(120);
    EXPECT_EQ(ticker.ticks.size(), 3u);
    EXPECT_FALSE(called);

    auto handle = ticker.startRoutine(ticker.count(100, 0.1f));
    EXPECT_TRUE(world.routines().running(handle));
    ticker.object().destroy();
    frames(1);
    EXPECT_FALSE(world.routines().running(handle));
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(Routines, AStoppedHandleStaysStaleWhenItsSlotIsReused) {
    auto first = ticker.startRoutine(ticker.count(100, 0.1f));
    ticker.stopRoutine(first);
    auto second = ticker.startRoutine(ticker.count(100, 0.1f));
    // Both handles carry the same slot, so the slot number alone cannot tell the old routine from
    // the new one.
    EXPECT_EQ(first.slot, second.slot);
    ticker.stopRoutine(first);  // stale: must not stop the new one
    EXPECT_TRUE(world.routines().running(second));
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnded) {
    engine::LogCapture capture(world.log());
    ticker.failHalfway = true;
    ticker.startRoutine(ticker.count(5, 0.1f));
    frames(30);
    // Step 0 was noted at the start and step 1 just before the throw; the exception does not leave
    // runFrame.
    EXPECT_EQ(ticker.ticks.size(), 2u);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "a timed routine failed"));
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    auto selfStop = [&]() -> engine::Routine {
        co_await engine::waitSeconds(0.1f);
        // Deactivation ends the object's routines while this one is still executing. A coroutine
        // may not be destroyed while it runs, so its end has to wait until it suspends at the next
        // co_await.
        ticker.object().setActive(false);
        co_await engine::waitSeconds(0.1f);
        ADD_FAILURE() << "resumed after its object was deactivated";
    };
    ticker.startRoutine(selfStop());
    frames(30);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

// The predicate is asked once when the wait begins and then once in each frame that moves game
// time.
TEST_F(Routines, AWaitUntilIsAskedOncePerLaterFrameInWhichGameTimeMoves) {
    bool ready = false;
    int asked = 0;
    int resumed = 0;
    auto waiting = [&]() -> engine::Routine {
        for (int round = 0; round < 2; ++round) {
            co_await engine::waitUntil([&] {
                ++asked;
                return ready;
            });
            ++resumed;
        }
    };
    ticker.startRoutine(waiting());
    EXPECT_EQ(asked, 1);  // at once, like any awaitable
    frames(1);
    EXPECT_EQ(asked, 2);
    world.clock().setTimeScale(0.0f);
    ready = true;
    frames(3);
    EXPECT_EQ(asked, 2) << "a paused game asks nothing";
    EXPECT_EQ(resumed, 0);
    world.clock().setTimeScale(1.0f);
    // This frame finds the first wait ready, which makes resumed 1; the loop then goes straight
    // through the second wait to 2.
    frames(1);
    // The second wait, ready at once, still ends at its await_ready without a frame.
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(world.routines().activeCount(), 0u);

    ready = false;
    // The wait begins while ready is false, so the routine is suspended when it is stopped, and
    // turning ready true afterwards must not wake it.
    const auto handle = ticker.startRoutine(waiting());
    world.routines().stop(handle);
    ready = true;
    frames(2);
    EXPECT_EQ(resumed, 2) << "a stopped routine's wait is dropped";
}

}  // namespace
