/*
 * Plays a controller graph in two steps: advance() moves the clocks on and may take one
 * transition, then pose() turns the resulting state into node poses without moving time. Parameter
 * values written between steps steer the conditions, rates, blends and leans. During a fade two
 * states play at once, and pose() mixes them before the leans go on.
 */
#include "engine/anim/StatePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/NodeBinding.h"
#include "engine/anim/PoseBlend.h"

namespace engine {

StatePlayer::StatePlayer(std::shared_ptr<const ControllerGraph> graph) : graph_(std::move(graph)) {
    // Values sit at the same index as their parameters, which value() relies on. Number and
    // integer are both filled whatever the kind, 2.6 giving the integer 3, while a trigger begins
    // unset even with a non-zero initial value.
    for (const ParameterInfo& p : graph_->parameters) {
        ParameterValue v;
        v.number = p.initial;
        v.integer = static_cast<int32_t>(std::lround(p.initial));
        v.flag = p.kind == ParameterKind::Bool && p.initial != 0.0f;
        values_.push_back(v);
    }
    current_.state = graph_->start;
}

float StatePlayer::rate(const StateInfo& state) const {
    // A negative index means a fixed rate. Otherwise the clamp bounds the factor, not the product:
    // a value of 3 against a reference of 2 gives 1.5, held within minRate and maxRate, then
    // multiplied by the state's own rate.
    if (state.rateParameter < 0) return state.rate;
    const ParameterInfo& p = graph_->parameters[static_cast<size_t>(state.rateParameter)];
    const ParameterValue& v = value(state.rateParameter);
    const float raw = p.kind == ParameterKind::Integer ? static_cast<float>(v.integer) : v.number;
    return state.rate * std::clamp(raw / state.rateReference, state.minRate, state.maxRate);
}

// The longest clip counts whatever the blend weights are. Without a binding the length is 0, so
// ClipEnded holds at once.
float StatePlayer::length(const StateInfo& state, const NodeBinding* binding) const {
    if (!binding) return 0.0f;
    float longest = 0.0f;
    for (const BlendPoint& p : state.points) {
        longest = std::max(longest, binding->clipLength(p.clip));
    }
    return longest;
}

bool StatePlayer::holds(const ConditionCheck& c, const NodeBinding* binding) const {
    // Handled before the parameter lookup, as this test reads none. The seconds are not wrapped
    // for a looping state, so they can run past the clip's length.
    if (c.test == ConditionTest::ClipEnded) {
        return current_.seconds >= length(stateInfo(current_.state), binding);
    }
    const ParameterValue& v = value(c.parameter);
    const bool isInteger =
        graph_->parameters[static_cast<size_t>(c.parameter)].kind == ParameterKind::Integer;
    const float number = isInteger ? static_cast<float>(v.integer) : v.number;
    switch (c.test) {
        case ConditionTest::Equals:
            // The threshold is cut to a whole number first: 2.7 compares as 2.
            return v.integer == static_cast<int32_t>(c.value);
        case ConditionTest::NotEquals:
            return v.integer != static_cast<int32_t>(c.value);
        case ConditionTest::Above:
            return number > c.value;
        case ConditionTest::Below:
            return number < c.value;
        case ConditionTest::IsTrue:
        case ConditionTest::Trigger:
            return v.flag;
        case ConditionTest::IsFalse:
            return !v.flag;
        case ConditionTest::ClipEnded:
            break;
    }
    return false;
}

bool StatePlayer::allHold(const TransitionRule& t, const NodeBinding* binding) const {
    return std::all_of(t.when.begin(), t.when.end(),
                       [&](const ConditionCheck& c) { return holds(c, binding); });
}

void StatePlayer::take(const TransitionRule& t) {
    for (const ConditionCheck& c : t.when) {
        // Triggers are used up only when a rule is taken, so one whose rule fails on another
        // condition stays set for a later advance.
        if (c.test == ConditionTest::Trigger) value(c.parameter).flag = false;
    }
    // A transition taken mid-fade drops the older state: the fade starts from the newer one.
    fading_ = t.fade > 0.0f;
    previous_ = current_;
    fadeSeconds_ = t.fade;
    fadeElapsed_ = 0.0f;
    current_ = {t.to, 0.0f};
}

void StatePlayer::advance(float seconds, const NodeBinding* binding) {
    current_.seconds += seconds * rate(stateInfo(current_.state));
    if (fading_) {
        previous_.seconds += seconds * rate(stateInfo(previous_.state));
        // The fade runs on unscaled seconds, whatever the rates of the two states.
        fadeElapsed_ += seconds;
        fading_ = fadeElapsed_ < fadeSeconds_;
    }
    // Graph order is priority, and returning after one rule keeps transitions from chaining within
    // a step. A rule without conditions holds as soon as its state can be left.
    for (const TransitionRule& t : graph_->transitions) {
        if (t.leaves(current_.state) && allHold(t, binding)) {
            take(t);
            return;
        }
    }
}

void StatePlayer::statePose(const Playing& playing, const NodeBinding& binding,
                            std::vector<NodePose>& out) {
    const StateInfo& state = stateInfo(playing.state);
    const std::vector<BlendPoint>& points = state.points;
    if (points.size() == 1 || state.blendParameter < 0) {
        binding.sampleClip(points.front().clip, playing.seconds, state.loop, out);
        return;
    }
    const float at = value(state.blendParameter).number;
    // Written as a negation so that NaN also lands on the first clip instead of reaching the
    // weight.
    if (!(at > points.front().at)) {
        binding.sampleClip(points.front().clip, playing.seconds, state.loop, out);
        return;
    }
    if (at >= points.back().at) {
        binding.sampleClip(points.back().clip, playing.seconds, state.loop, out);
        return;
    }
    // The end tests above bound this search and keep the divisor above zero, given points in
    // rising order. With points at 0, 2 and 6, a value of 3 stops at high = 2 and weighs (3 - 2) /
    // (6 - 2) = 0.25.
    size_t high = 1;
    while (points[high].at < at) ++high;
    const BlendPoint& low = points[high - 1];
    const float weight = (at - low.at) / (points[high].at - low.at);
    binding.sampleClip(low.clip, playing.seconds, state.loop, blendLow_);
    binding.sampleClip(points[high].clip, playing.seconds, state.loop, blendHigh_);
    out.resize(blendLow_.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = blendPoses(blendLow_[i], blendHigh_[i], weight);
}

void StatePlayer::applyLeans(const NodeBinding& binding, std::vector<NodePose>& out) const {
    for (size_t i = 0; i < graph_->leans.size(); ++i) {
        const int node = binding.leanNode(i);
        if (node < 0) continue;
        const LeanRule& lean = graph_->leans[i];
        // At 5 degrees per unit a value of 4 asks for 20 degrees, which a limit of 15 cuts to 15.
        const float degrees = std::clamp(lean.degreesPerUnit * value(lean.parameter).number,
                                         -lean.limitDegrees, lean.limitDegrees);
        // Turned in the node's own frame, after the clip, so the lean adds to whatever it plays.
        NodePose& pose = out[static_cast<size_t>(node)];
        pose.rotation = pose.rotation * glm::angleAxis(glm::radians(degrees), axes::forward);
    }
}

void StatePlayer::pose(const NodeBinding& binding, std::vector<NodePose>& out) {
    statePose(current_, binding, out);
    if (fading_ && fadeSeconds_ > 0.0f) {
        statePose(previous_, binding, fromPose_);
        // The weight belongs to the newer state: 0 right after the transition, 0.25 when 0.05 s of
        // a 0.2 s fade have passed.
        const float weight = std::clamp(fadeElapsed_ / fadeSeconds_, 0.0f, 1.0f);
        for (size_t i = 0; i < out.size(); ++i) out[i] = blendPoses(fromPose_[i], out[i], weight);
    }
    // Leans go on once, after the mix, so a fade does not weaken them.
    applyLeans(binding, out);
}

}  // namespace engine
