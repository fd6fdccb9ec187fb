#pragma once
// The data file of an animation controller (anim/<kind>.controller.json), read with the scene
// file rules (unknown keys are refused):
//
// {
//   "parameters": [{"name": "Speed", "kind": "float", "initial": 0},   kinds: float, int, bool,
//                  {"name": "Jump", "kind": "trigger"}],                trigger
//   "clips": ["Idle0", "Gallop", "Jump"],      the model clips it plays, in the order clips()
//                                              reports them
//   "start": "Idle0",                          the first state (default: the first listed)
//   "states": [
//     {"name": "Idle0", "clip": "Idle0"},
//     {"name": "Run", "blend": {"parameter": "Speed",
//                               "points": [{"at": 0.5, "clip": "Idle0"}, {"at": 4, "clip":
//                               "Gallop"}]},
//      "rateParameter": "Speed", "rateReference": 15, "minRate": 0.4, "maxRate": 2},
//     {"name": "Jump", "clip": "Jump", "loop": false}],
//   "transitions": [
//     {"from": ["*"], "to": "Jump", "when": [{"parameter": "Jump", "test": "trigger"}],
//      "fade": 0.1}],
//   "leans": [{"node": "Body", "parameter": "Turn", "degreesPerUnit": -12, "limitDegrees": 20}]
// }
//
// States play one clip, or a 1-D blend of clips placed along a float parameter (clamped to the
// first and last points). A state plays at `rate` times normal speed, multiplied, when it names
// a rateParameter, by parameter / rateReference clamped to [minRate, maxRate].
//
// Transitions are tried in file order once per frame, after the states' time moved on; the first
// whose conditions all hold is taken, cross-fading over `fade` seconds. "from" lists the states
// it leaves, "*" meaning any state but its target. Condition tests: "equals" / "notEquals" (int
// parameter against value), "above" / "below" (float or int parameter, strictly), "true" /
// "false" (bool parameter), "trigger" (a trigger that is set; taking the transition consumes
// it) and "clipEnded" (the state has played its clip's length; the longest clip for a blend).
//
// A lean turns a node about its own forward axis by degreesPerUnit × parameter, within
// ±limitDegrees, on top of whatever the clips do (a positive angle lifts the node's right side).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldReader.h"

namespace engine {

struct ParameterDescription {
    std::string name;
    std::string kind;
    float initial = 0.0f;
    static void describe(Fields<ParameterDescription>& f) {
        f.field("name", &ParameterDescription::name)
            .field("kind", &ParameterDescription::kind)
            .field("initial", &ParameterDescription::initial);
    }
};

struct BlendPointDescription {
    float at = 0.0f;
    std::string clip;
    static void describe(Fields<BlendPointDescription>& f) {
        f.field("at", &BlendPointDescription::at).field("clip", &BlendPointDescription::clip);
    }
};

struct BlendDescription {
    std::string parameter;
    std::vector<BlendPointDescription> points;
    static void describe(Fields<BlendDescription>& f) {
        f.field("parameter", &BlendDescription::parameter)
            .field("points", &BlendDescription::points);
    }
};

struct StateDescription {
    std::string name;
    std::string clip;
    BlendDescription blend;
    bool loop = true;
    float rate = 1.0f;
    std::string rateParameter;
    float rateReference = 1.0f;
    float minRate = 0.0f;
    float maxRate = 4.0f;
    static void describe(Fields<StateDescription>& f) {
        f.field("name", &StateDescription::name)
            .field("clip", &StateDescription::clip)
            .field("blend", &StateDescription::blend)
            .field("loop", &StateDescription::loop)
            .field("rate", &StateDescription::rate)
            .field("rateParameter", &StateDescription::rateParameter)
            .field("rateReference", &StateDescription::rateReference)
            .field("minRate", &StateDescription::minRate)
            .field("maxRate", &StateDescription::maxRate);
    }
};

struct ConditionDescription {
    std::string parameter;
    std::string test;
    float value = 0.0f;
    static void describe(Fields<ConditionDescription>& f) {
        f.field("parameter", &ConditionDescription::parameter)
            .field("test", &ConditionDescription::test)
            .field("value", &ConditionDescription::value);
    }
};

struct TransitionDescription {
    std::vector<std::string> from;
    std::string to;
    std::vector<ConditionDescription> when;
    float fade = 0.2f;
    static void describe(Fields<TransitionDescription>& f) {
        f.field("from", &TransitionDescription::from)
            .field("to", &TransitionDescription::to)
            .field("when", &TransitionDescription::when)
            .field("fade", &TransitionDescription::fade);
    }
};

struct LeanDescription {
    std::string node;
    std::string parameter;
    float degreesPerUnit = 0.0f;
    float limitDegrees = 45.0f;
    static void describe(Fields<LeanDescription>& f) {
        f.field("node", &LeanDescription::node)
            .field("parameter", &LeanDescription::parameter)
            .field("degreesPerUnit", &LeanDescription::degreesPerUnit)
            .field("limitDegrees", &LeanDescription::limitDegrees);
    }
};

struct ControllerDescription {
    std::vector<ParameterDescription> parameters;
    std::vector<std::string> clips;
    std::string start;
    std::vector<StateDescription> states;
    std::vector<TransitionDescription> transitions;
    std::vector<LeanDescription> leans;
    static void describe(Fields<ControllerDescription>& f) {
        f.field("parameters", &ControllerDescription::parameters)
            .field("clips", &ControllerDescription::clips)
            .field("start", &ControllerDescription::start)
            .field("states", &ControllerDescription::states)
            .field("transitions", &ControllerDescription::transitions)
            .field("leans", &ControllerDescription::leans);
    }
};

}  // namespace engine
