/*
 * Samples a pose callback at evenly spaced times and stores the results as translation and
 * rotation channels. The constructor captures the rest pose, and its node order fixes both the
 * order of the transforms handed to the callback and that of the channels. Recording changes no
 * member, so one recorder can produce many clips.
 */
#include "tools/assetgen/anim/ClipRecorder.h"

#include <cmath>

namespace assetgen {

ClipRecorder::ClipRecorder(const GltfModel& model, std::vector<int> nodes)
    : nodes_(std::move(nodes)) {
    for (int node : nodes_) {
        rest_.push_back({model.nodes[node].translation, model.nodes[node].rotation});
    }
}

GltfClip ClipRecorder::record(std::string name, float seconds, bool loops, const PoseAt& pose,
                              float keysPerSecond) const {
    // For 0.6 seconds at 30 keys per second this gives 18 intervals and 19 keys.
    const int intervals = std::max(2, static_cast<int>(std::lround(seconds * keysPerSecond)));
    std::vector<float> times;
    for (int i = 0; i <= intervals; ++i) {
        times.push_back(seconds * static_cast<float>(i) / static_cast<float>(intervals));
    }
    GltfClip clip;
    clip.name = std::move(name);
    for (int node : nodes_) {
        clip.channels.push_back({node, AnimatedProperty::Translation, times, {}});
        clip.channels.push_back({node, AnimatedProperty::Rotation, times, {}});
    }
    std::vector<NodeTransform> transforms;
    for (int i = 0; i <= intervals; ++i) {
        if (loops && i == intervals) {
            // Copies the first key instead of calling the pose at the end time, so rounding cannot
            // open a seam.
            for (GltfChannel& channel : clip.channels)
                channel.values.push_back(channel.values.front());
            break;
        }
        // Starting afresh from rest stops one key's changes leaking into the next.
        transforms = rest_;
        pose(times[i], transforms);
        for (size_t n = 0; n < nodes_.size(); ++n) {
            // Relies on the channels having been added in translation, rotation pairs per node.
            GltfChannel& move = clip.channels[2 * n];
            GltfChannel& turn = clip.channels[2 * n + 1];
            move.values.emplace_back(transforms[n].translation, 0.0f);
            engine::Quat q = glm::normalize(transforms[n].rotation);
            // Keep neighbouring keys in one hemisphere so interpolation takes the short way.
            if (!turn.values.empty()) {
                const engine::Vec4& last = turn.values.back();
                if (last.x * q.x + last.y * q.y + last.z * q.z + last.w * q.w < 0.0f) q = -q;
            }
            turn.values.emplace_back(q.x, q.y, q.z, q.w);
        }
    }
    return clip;
}

}  // namespace assetgen
