#pragma once
// Takes the starting gate off the course once the race is under way: at "START" the front doors
// swing open, and when the field has left the stalls the gate is towed sideways off the track,
// where it stays. All of it runs on game time from "START", so a seeded race shows the same gate
// at the same moment, and a pause holds it. The gate has no collider: it never touches a horse.
//
//   { "type": "StartGateExit", "fields": { "race": "Race", "doors": ["StartGate/Gate0"],
//     "doorAngle": -100, "doorSeconds": 0.6, "leaveDelay": 3, "leaveSeconds": 8,
//     "leaveOffset": [30, 0, 0] } }

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace game {

class RaceController;

class StartGateExit : public engine::Component {
public:
    RaceController* race = nullptr;
    std::vector<engine::Transform*> doors;        // turned about their own up axis to open
    float doorAngle = -100.0f;                    // degrees; negative swings a door forward
    float doorSeconds = 0.6f;                     // from shut to open
    float leaveDelay = 3.0f;                      // seconds after "START" before the gate moves
    float leaveSeconds = 8.0f;                    // from its place to where it stays
    engine::Vec3 leaveOffset{30.0f, 0.0f, 0.0f};  // world metres from its place

    static void describe(engine::Fields<StartGateExit>& f);

    // Seconds of game time since "START"; negative before it.
    float sinceStart() const { return started_ ? sinceStart_ : -1.0f; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void pose();

    engine::Vec3 place_{0.0f};
    std::vector<engine::Quat> shut_;
    bool started_ = false;
    bool away_ = false;  // where it stays
    float sinceStart_ = 0.0f;
};

}  // namespace game
