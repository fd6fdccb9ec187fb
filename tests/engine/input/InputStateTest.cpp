// What a frame sees of the pointer, touches and keys fed before it.

#include <gtest/gtest.h>

#include "engine/input/InputState.h"

namespace {

using engine::InputState;
using engine::Key;
using engine::Vec2;

// Feeds pointer and key events straight into an InputState and reads back what a frame sees. Fed
// events wait until beginFrame applies them, so the tests feed first, then begin a frame, then
// ask. Answers about going down or up last for one frame, while held states and positions carry
// over until another event changes them.
TEST(InputState, EventsTakeEffectWhenTheNextFrameStarts) {
    InputState input;
    input.pointerDown(0, {10, 20});
    EXPECT_FALSE(input.primaryWentDown());
    input.beginFrame();
    EXPECT_TRUE(input.primaryWentDown());
    EXPECT_TRUE(input.primaryHeld());
    EXPECT_EQ(input.primaryPosition(), Vec2(10, 20));
    input.pointerMove(0, {10, 35});
    input.beginFrame();
    EXPECT_FALSE(input.primaryWentDown());
    EXPECT_EQ(input.primaryPosition(), Vec2(10, 35));
    input.pointerUp(0, {10, 40});
    input.beginFrame();
    EXPECT_TRUE(input.primaryWentUp());
    EXPECT_FALSE(input.primaryHeld());
    // A frame with nothing fed before it still has to clear the last frame's edges and its event
    // list.
    input.beginFrame();
    EXPECT_FALSE(input.primaryWentUp());
    EXPECT_TRUE(input.events().empty());
}

TEST(InputState, ATapWithinOneFrameIsBothDownAndUp) {
    InputState input;
    input.pointerDown(0, {5, 5});
    input.pointerUp(0, {5, 5});
    input.beginFrame();
    EXPECT_TRUE(input.primaryWentDown());
    // The press and release cancel out in the held state, so a tap shorter than a frame shows only
    // in the two edges and the event list.
    EXPECT_TRUE(input.primaryWentUp());
    EXPECT_FALSE(input.primaryHeld());
    EXPECT_EQ(input.events().size(), 2u);
}

TEST(InputState, TouchesCountEveryFingerAndRepeatsChangeNothing) {
    InputState input;
    input.pointerDown(0, {1, 1});
    input.pointerDown(1, {2, 2});
    input.pointerDown(1, {3, 3});   // a repeated press
    input.pointerUp(7, {0, 0});     // a release of a finger that never pressed
    input.pointerDown(42, {0, 0});  // beyond what a screen reports: ignored
    input.beginFrame();
    // Five calls leave two fingers, 0 and 1. The repeated press of 1 is not counted again, but its
    // newer position is kept.
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.pointerPosition(1), Vec2(3, 3));
    input.pointerUp(0, {1, 1});
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.primaryWentUp());
    EXPECT_FALSE(input.pointerHeld(0));
    EXPECT_TRUE(input.pointerHeld(1));
}

TEST(InputState, KeysReportTheirEdgesOnce) {
    InputState input;
    input.keyDown(Key::Space);
    input.beginFrame();
    EXPECT_TRUE(input.keyWentDown(Key::Space));
    EXPECT_TRUE(input.keyHeld(Key::Space));
    input.keyDown(Key::Space);  // key repeat
    input.beginFrame();
    EXPECT_FALSE(input.keyWentDown(Key::Space));
    EXPECT_TRUE(input.keyHeld(Key::Space));
    input.keyUp(Key::Space);
    input.beginFrame();
    EXPECT_TRUE(input.keyWentUp(Key::Space));
    EXPECT_FALSE(input.keyHeld(Key::Space));
    EXPECT_FALSE(input.keyHeld(Key::Escape));
}

}  // namespace
