#pragma once
// An animation controller description checked and turned into indices: what every controller of
// one kind shares. Controllers keep their own parameter values and playing state.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ControllerDescription.h"

namespace engine {

enum class ParameterKind { Float, Integer, Bool, Trigger };
std::string_view parameterKindName(ParameterKind kind);

struct ParameterInfo {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float initial = 0.0f;
};

enum class ConditionTest { Equals, NotEquals, Above, Below, IsTrue, IsFalse, Trigger, ClipEnded };

struct ConditionCheck {
    ConditionTest test = ConditionTest::ClipEnded;
    int parameter = -1;  // none for ClipEnded
    float value = 0.0f;
};

struct BlendPoint {
    float at = 0.0f;
    int clip = -1;  // index into ControllerGraph::clips
};

struct StateInfo {
    std::string name;
    std::vector<BlendPoint> points;  // one point for a single clip, ascending `at`
    int blendParameter = -1;
    bool loop = true;
    float rate = 1.0f;
    int rateParameter = -1;
    float rateReference = 1.0f;
    float minRate = 0.0f;
    float maxRate = 4.0f;
};

struct TransitionRule {
    bool fromAny = false;
    std::vector<int> from;
    int to = 0;
    std::vector<ConditionCheck> when;
    float fade = 0.0f;

    bool leaves(int state) const;
};

struct LeanRule {
    std::string node;
    int parameter = -1;
    float degreesPerUnit = 0.0f;
    float limitDegrees = 0.0f;
};

struct ControllerGraph {
    std::string source;  // the asset path, for messages
    std::vector<ParameterInfo> parameters;
    std::vector<std::string> clips;
    std::vector<StateInfo> states;
    std::vector<TransitionRule> transitions;
    std::vector<LeanRule> leans;
    int start = 0;

    int parameterIndex(std::string_view name) const;

    // Checks that the description holds together (known names, one kind per test, sane numbers).
    // Null, with `problem` set, when it does not.
    static std::shared_ptr<const ControllerGraph> build(const ControllerDescription& description,
                                                        std::string source, std::string& problem);
};

}  // namespace engine
