/*
 * Copies every node's rest transform, overwrites the parts that the requested clips animate, and
 * builds one matrix per node in the model's node order. The matrices are local: ModelPainter
 * multiplies them down the tree. Rotations travel through Vec4 as x, y, z, w, while the Quat
 * constructor takes w first, hence the reordering at each conversion.
 */
#include "tools/assetgen/ads/NodePose.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace assetgen {

using engine::Quat;
using engine::Vec3;
using engine::Vec4;

namespace {

// Kept as separate parts so that a channel can replace one and leave the others at rest.
struct Placement {
    Vec3 translation;
    Quat rotation;
    Vec3 scale;
};

// The channel's value at `seconds`, held at either end; rotations take the short way.
Vec4 sample(const GltfChannel& channel, float seconds) {
    // Finds the first key later than `seconds`, so keys i - 1 and i enclose it and their times
    // differ, which keeps the division below from being by zero. With keys at 0, 0.2 and 0.4, 0.3
    // gives i = 2 and t = 0.5. The times must ascend, with at least one key and a value for each.
    const auto after = std::upper_bound(channel.times.begin(), channel.times.end(), seconds);
    if (after == channel.times.begin()) return channel.values.front();
    if (after == channel.times.end()) return channel.values.back();
    const auto i = static_cast<size_t>(after - channel.times.begin());
    const float t = (seconds - channel.times[i - 1]) / (channel.times[i] - channel.times[i - 1]);
    const Vec4 a = channel.values[i - 1];
    const Vec4 b = channel.values[i];
    if (channel.property != AnimatedProperty::Rotation) return a + (b - a) * t;
    const Quat q = glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), t);
    return {q.x, q.y, q.z, q.w};
}

void play(const GltfClip& clip, float seconds, std::vector<Placement>& placements) {
    for (const GltfChannel& channel : clip.channels) {
        const Vec4 v = sample(channel, seconds);
        Placement& p = placements[static_cast<size_t>(channel.node)];
        switch (channel.property) {
            case AnimatedProperty::Translation:
                p.translation = Vec3(v);
                break;
            case AnimatedProperty::Rotation:
                p.rotation = glm::normalize(Quat(v.w, v.x, v.y, v.z));
                break;
            case AnimatedProperty::Scale:
                p.scale = Vec3(v);
                break;
        }
    }
}

}  // namespace

std::vector<engine::Mat4> nodeMatrices(const GltfModel& model,
                                       const std::vector<ClipMoment>& moments) {
    std::vector<Placement> placements;
    for (const GltfNode& node : model.nodes)
        placements.push_back({node.translation, node.rotation, node.scale});
    // Moments apply in order without blending: where two clips move the same property of a node,
    // the later one wins.
    for (const ClipMoment& moment : moments) {
        for (const GltfClip& clip : model.clips) {
            if (clip.name == moment.clip) play(clip, moment.seconds, placements);
        }
    }
    std::vector<engine::Mat4> matrices;
    for (const Placement& p : placements) {
        // Reads right to left: a point is scaled, then rotated, then moved.
        matrices.push_back(glm::scale(
            glm::translate(engine::Mat4(1.0f), p.translation) * glm::mat4_cast(p.rotation),
            p.scale));
    }
    return matrices;
}

}  // namespace assetgen
