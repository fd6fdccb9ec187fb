#pragma once
// Runs one controller's state machine: its parameter values, the state playing and the one it
// fades from, and the pose that results for the bound nodes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ControllerGraph.h"

namespace engine {

class NodeBinding;

struct ParameterValue {
    float number = 0.0f;  // float parameters
    int32_t integer = 0;  // int parameters
    bool flag = false;    // bool parameters and triggers (set until consumed)
};

class StatePlayer {
public:
    explicit StatePlayer(std::shared_ptr<const ControllerGraph> graph);

    const ControllerGraph& graph() const { return *graph_; }
    ParameterValue& value(int parameter) { return values_[static_cast<size_t>(parameter)]; }
    const ParameterValue& value(int parameter) const {
        return values_[static_cast<size_t>(parameter)];
    }
    int state() const { return current_.state; }

    // Moves the playing states on by `seconds`, then takes the first transition that holds, if
    // any. Without a binding every clip counts as empty.
    void advance(float seconds, const NodeBinding* binding);
    // The pose of every node of `binding` now, leans included.
    void pose(const NodeBinding& binding, std::vector<NodePose>& out);

private:
    struct Playing {
        int state = 0;
        float seconds = 0.0f;  // played since the state began, rates applied
    };

    const StateInfo& stateInfo(int state) const {
        return graph_->states[static_cast<size_t>(state)];
    }
    float rate(const StateInfo& state) const;
    float length(const StateInfo& state, const NodeBinding* binding) const;
    bool holds(const ConditionCheck& condition, const NodeBinding* binding) const;
    bool allHold(const TransitionRule& transition, const NodeBinding* binding) const;
    void take(const TransitionRule& transition);
    void statePose(const Playing& playing, const NodeBinding& binding, std::vector<NodePose>& out);
    void applyLeans(const NodeBinding& binding, std::vector<NodePose>& out) const;

    std::shared_ptr<const ControllerGraph> graph_;
    std::vector<ParameterValue> values_;
    Playing current_;
    Playing previous_;
    bool fading_ = false;
    float fadeSeconds_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    std::vector<NodePose> fromPose_;
    std::vector<NodePose> blendLow_;
    std::vector<NodePose> blendHigh_;
};

}  // namespace engine
