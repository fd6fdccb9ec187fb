/*
 * Turns a play time into a node's pose: clipTime wraps or clamps the time into the clip, and
 * sampleInto reads each non-empty track of a channel at that time. Tracks are searched by
 * bisection, so their times must ascend. The clip's length is fixed in the constructor from the
 * latest key of its channels.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/PoseBlend.h"

namespace engine {

namespace {
Vec3 between(const Vec3& a, const Vec3& b, float t) {
    return glm::mix(a, b, t);
}
Quat between(const Quat& a, const Quat& b, float t) {
    return turnBetween(a, b, t);
}
}  // namespace

template <class Value>
Value KeyTrack<Value>::sample(float seconds) const {
    assert(!times.empty() && times.size() == values.size());
    if (times.empty() || times.size() != values.size()) return Value{};
    if (seconds <= times.front()) return values.front();
    if (seconds >= times.back()) return values.back();
    // Finds the first key later than `seconds`; the two returns above ensure that a key lies on
    // either side. With times 0, 1, 3 and seconds 1.5, next is 2, previous is 1 and t is 0.5 / 2 =
    // 0.25.
    const size_t next =
        static_cast<size_t>(std::upper_bound(times.begin(), times.end(), seconds) - times.begin());
    const size_t previous = next - 1;
    if (interpolation == KeyInterpolation::Step) return values[previous];
    const float span = times[next] - times[previous];
    const float t = span > 0.0f ? (seconds - times[previous]) / span : 0.0f;
    return between(values[previous], values[next], t);
}

// sample() is defined only here, so another value type needs its own line here and a between()
// overload.
template struct KeyTrack<Vec3>;
template struct KeyTrack<Quat>;

void AnimationChannel::sampleInto(float seconds, NodePose& pose) const {
    if (!position.empty()) pose.position = position.sample(seconds);
    if (!rotation.empty()) pose.rotation = rotation.sample(seconds);
    if (!scale.empty()) pose.scale = scale.sample(seconds);
}

float AnimationChannel::lastKeyTime() const {
    float last = 0.0f;
    for (const auto* times : {&position.times, &rotation.times, &scale.times}) {
        if (!times->empty()) last = std::max(last, times->back());
    }
    return last;
}

AnimationClip::AnimationClip(std::string name, std::vector<AnimationChannel> channels, bool looping)
    : name_(std::move(name)), channels_(std::move(channels)), looping_(looping) {
    for (const AnimationChannel& c : channels_) length_ = std::max(length_, c.lastKeyTime());
}

const AnimationChannel* AnimationClip::channel(std::string_view target) const {
    for (const AnimationChannel& c : channels_) {
        if (c.target == target) return &c;
    }
    return nullptr;
}

float AnimationClip::clipTime(float playSeconds, bool loop) const {
    // Written as a negation so that NaN also gives 0.
    if (!(playSeconds > 0.0f) || length_ <= 0.0f) return 0.0f;
    if (!loop) return std::min(playSeconds, length_);
    // With length 2, playing for 5 seconds gives 1 here and 2 without looping; exactly 2 seconds
    // wraps to 0.
    return std::fmod(playSeconds, length_);
}

}  // namespace engine
