/*
 * Animates the starting gate from the moment the race reports its start. Creation records the shut
 * pose and subscribes to the race's started action, which only sets a flag. Each later frame adds
 * game time and works out the whole pose from that time and the recorded pose, until both
 * movements are done.
 */
#include "game/race/StartGateExit.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/race/RaceController.h"

namespace game {

namespace {

// 0 to 1 over [start, start + length], easing in and out like a tow that starts and stops.
float eased(float t, float start, float length) {
    // A zero or negative length becomes a jump at start, which also avoids dividing by zero.
    if (length <= 0.0f) return t >= start ? 1.0f : 0.0f;
    const float x = std::clamp((t - start) / length, 0.0f, 1.0f);
    // Flat at both ends: a quarter of the way through, the result is about 0.16.
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

void StartGateExit::describe(engine::Fields<StartGateExit>& f) {
    f.field("race", &StartGateExit::race)
        .field("doors", &StartGateExit::doors)
        .field("doorAngle", &StartGateExit::doorAngle)
        .field("doorSeconds", &StartGateExit::doorSeconds)
        .field("leaveDelay", &StartGateExit::leaveDelay)
        .field("leaveSeconds", &StartGateExit::leaveSeconds)
        .field("leaveOffset", &StartGateExit::leaveOffset);
}

void StartGateExit::onCreated() {
    place_ = transform().position();
    shut_.clear();
    for (const engine::Transform* door : doors) {
        // A null door gets an entry too, so shut_ and doors share their indices. doors must not
        // grow after this.
        shut_.push_back(door ? door->localRotation() : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (!race) {
        world().log().error("StartGateExit on '" + object().path() + "': race is not set");
        return;
    }
    // The race keeps this callback, so it holds the gate weakly and does nothing once the gate is
    // gone.
    race->started.add([weak = engine::Weak<StartGateExit>(this)] {
        if (StartGateExit* gate = weak.get()) gate->started_ = true;
    });
}

void StartGateExit::onFrame() {
    if (!started_ || away_) return;
    // Game time: still while the race is paused or over.
    sinceStart_ += world().clock().deltaTime();
    pose();
    // Tested after pose, so the gate has reached its exact end position before updates stop.
    if (sinceStart_ >= leaveDelay + leaveSeconds && sinceStart_ >= doorSeconds) {
        away_ = true;
        const engine::Vec3 at = transform().position();
        char place[64];
        std::snprintf(place, sizeof place, "%.1f %.1f %.1f", static_cast<double>(at.x),
                      static_cast<double>(at.y), static_cast<double>(at.z));
        world().log().info(std::string("the starting gate is off the course, at ") + place);
    }
}

void StartGateExit::pose() {
    const float open = eased(sinceStart_, 0.0f, doorSeconds);
    const engine::Quat swing = engine::rotationFromEuler({0.0f, doorAngle * open, 0.0f});
    for (size_t i = 0; i < doors.size(); ++i) {
        // Always turned from the shut rotation, so no error builds up from frame to frame.
        if (doors[i]) doors[i]->setLocalRotation(shut_[i] * swing);
    }
    transform().setPosition(place_ + leaveOffset * eased(sinceStart_, leaveDelay, leaveSeconds));
}

}  // namespace game
