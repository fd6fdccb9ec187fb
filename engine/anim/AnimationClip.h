#pragma once
// A named piece of animation for one model: key tracks that move, turn and scale the model's
// nodes, each node found by its path below the model root ("Body/Neck"). Times are seconds from
// the start of the clip; positions in the model's units (metres), in the game's left-handed
// frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class KeyInterpolation {
    Linear,  // straight between keys; rotations turn the short way round
    Step,    // each key holds until the next
};

// The keys of one property of one node, times ascending.
template <class Value>
struct KeyTrack {
    std::vector<float> times;
    std::vector<Value> values;  // one per time
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    bool empty() const { return times.empty(); }
    // The value at `seconds`: the first key's before it, the last key's after it. Not for an
    // empty track.
    Value sample(float seconds) const;
};

extern template struct KeyTrack<Vec3>;
extern template struct KeyTrack<Quat>;

// Where a node is relative to its parent.
struct NodePose {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    Vec3 scale{1.0f};
};

// Everything a clip does to one node. An empty track leaves that property alone.
struct AnimationChannel {
    std::string target;  // the node's path below the model root
    KeyTrack<Vec3> position;
    KeyTrack<Quat> rotation;
    KeyTrack<Vec3> scale;

    // Overwrites the animated properties of `pose` with their values at `seconds`.
    void sampleInto(float seconds, NodePose& pose) const;
    float lastKeyTime() const;
};

class AnimationClip {
public:
    AnimationClip(std::string name, std::vector<AnimationChannel> channels, bool looping = true);

    const std::string& name() const { return name_; }
    // Seconds from the start to the last key.
    float length() const { return length_; }
    // Whether playing on past the end starts over (else the last pose holds).
    bool looping() const { return looping_; }
    const std::vector<AnimationChannel>& channels() const { return channels_; }
    const AnimationChannel* channel(std::string_view target) const;

    // The time within the clip after playing it for `playSeconds` (at least 0).
    float clipTime(float playSeconds, bool loop) const;
    float clipTime(float playSeconds) const { return clipTime(playSeconds, looping_); }

private:
    std::string name_;
    std::vector<AnimationChannel> channels_;
    float length_ = 0.0f;
    bool looping_;
};

}  // namespace engine
