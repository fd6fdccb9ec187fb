/*
 * Turns the animations of a parsed glTF file into clips. For each channel, fillTrack() reads key
 * times and values through the accessor readers, mirrors positions and rotations into the game's
 * frame and stores them as a track. convertClip() gathers channels by node path, so the position,
 * rotation and scale of one node share one AnimationChannel. The paths must come from
 * convertNodes(), since they are indexed by node number. A channel that cannot be played becomes
 * an issue and is skipped, while broken data throws and ends the conversion.
 */
#include <algorithm>
#include <cmath>

#include "engine/assets/GltfConversion.h"
#include "engine/assets/LeftHanded.h"

namespace engine {

namespace {

enum class Property { Position, Rotation, Scale };

std::vector<float> keyTimes(GltfContext& context, int accessor, const std::string& what) {
    std::vector<float> times = readFloats(context, accessor, TINYGLTF_TYPE_SCALAR, false, what);
    for (size_t i = 0; i < times.size(); ++i) {
        // Equal neighbours are allowed: 0, 0.5, 0.5, 1 passes and 0, 0.5, 0.4 is refused.
        if (times[i] < 0.0f || (i > 0 && times[i] < times[i - 1])) {
            throw ModelFormatError(what + " key times must not be negative and must ascend");
        }
    }
    return times;
}

// Cubic spline keys come as (in-tangent, value, out-tangent); the values alone, played
// linearly, keep the motion's shape closely enough for this game's clips.
std::vector<float> keyValues(GltfContext& context, const tinygltf::AnimationSampler& sampler,
                             size_t keyCount, size_t width, const std::string& what) {
    std::vector<float> values =
        readFloats(context, sampler.output, width == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3,
                   true, what + " values");
    const bool cubic = sampler.interpolation == "CUBICSPLINE";
    const size_t stored = values.size() / width;
    // Keeps the indexing here and in fillTrack() within the array. Four cubic rotation keys need 4
    // * 3 = 12 stored values, which is 48 floats at width 4.
    if (stored != keyCount * (cubic ? 3 : 1)) {
        throw ModelFormatError(what + " has " + std::to_string(stored) + " values for " +
                               std::to_string(keyCount) + " key times");
    }
    if (!cubic) return values;
    std::vector<float> middle;
    middle.reserve(keyCount * width);
    for (size_t k = 0; k < keyCount; ++k) {
        // Skips the in-tangent. For key 1 at width 3 the triple fills floats 9 to 17, and its
        // value starts at (3 * 1 + 1) * 3 = 12.
        const size_t start = (3 * k + 1) * width;
        middle.insert(middle.end(), values.begin() + static_cast<std::ptrdiff_t>(start),
                      values.begin() + static_cast<std::ptrdiff_t>(start + width));
    }
    return middle;
}

KeyInterpolation interpolationOf(const std::string& name, const std::string& what) {
    // Cubic keys count as linear because keyValues() has dropped their tangents. An empty name
    // takes glTF's default, which is linear.
    if (name.empty() || name == "LINEAR" || name == "CUBICSPLINE") return KeyInterpolation::Linear;
    if (name == "STEP") return KeyInterpolation::Step;
    throw ModelFormatError(what + " has an unknown interpolation '" + name + "'");
}

void fillTrack(GltfContext& context, const tinygltf::AnimationSampler& sampler, Property property,
               const std::string& what, AnimationChannel& channel) {
    std::vector<float> times = keyTimes(context, sampler.input, what + " times");
    const size_t width = property == Property::Rotation ? 4 : 3;
    const std::vector<float> v = keyValues(context, sampler, times.size(), width, what);
    const KeyInterpolation interpolation = interpolationOf(sampler.interpolation, what);
    // Comes after the reads, so a sampler with no keys is still checked. The channel's track is
    // then left as it was.
    if (times.empty()) return;
    auto vec3At = [&v](size_t k) { return Vec3(v[3 * k], v[3 * k + 1], v[3 * k + 2]); };
    switch (property) {
        case Property::Position:
            // Replaces the whole track, so if two channels move the same node's position, the
            // later one wins. `times` is moved away here, which is why the loop counts the track's
            // own times.
            channel.position = {std::move(times), {}, interpolation};
            for (size_t k = 0; k < channel.position.times.size(); ++k) {
                channel.position.values.push_back(mirroredPoint(vec3At(k)));
            }
            break;
        case Property::Scale:
            channel.scale = {std::move(times), {}, interpolation};
            for (size_t k = 0; k < channel.scale.times.size(); ++k) {
                // Not mirrored: flipping the X axis does not change a scale along the axes.
                channel.scale.values.push_back(vec3At(k));
            }
            break;
        case Property::Rotation:
            channel.rotation = {std::move(times), {}, interpolation};
            for (size_t k = 0; k < channel.rotation.times.size(); ++k) {
                // glTF stores x, y, z, w, while this constructor takes w first.
                const Quat q(v[4 * k + 3], v[4 * k], v[4 * k + 1], v[4 * k + 2]);
                const float length = glm::length(q);
                // Brings the rotation to unit length, which rounded integer data may miss. One of
                // nearly zero length has no direction to keep and becomes the identity instead of
                // a division by zero.
                channel.rotation.values.push_back(
                    mirroredRotation(length > 1e-6f ? q / length : kIdentityRotation));
            }
            break;
    }
}

std::shared_ptr<const AnimationClip> convertClip(GltfContext& context, size_t index,
                                                 const std::vector<std::string>& nodePaths) {
    const tinygltf::Animation& animation = context.gltf.animations[index];
    // An unnamed third animation becomes "clip2", as the index counts from 0.
    const std::string name =
        animation.name.empty() ? "clip" + std::to_string(index) : animation.name;
    std::vector<AnimationChannel> channels;
    for (size_t c = 0; c < animation.channels.size(); ++c) {
        const tinygltf::AnimationChannel& source = animation.channels[c];
        const std::string what = "clip '" + name + "' channel " + std::to_string(c);
        // Both indices are checked before the property is looked at, so a bad one refuses the file
        // even on a channel that would be left out.
        checkIndex(source.target_node, nodePaths.size(), what + ": node");
        checkIndex(source.sampler, animation.samplers.size(), what + ": sampler");
        Property property;
        if (source.target_path == "translation") {
            property = Property::Position;
        } else if (source.target_path == "rotation") {
            property = Property::Rotation;
        } else if (source.target_path == "scale") {
            property = Property::Scale;
        } else {
            context.issues.push_back(what + " animates '" + source.target_path +
                                     "', which is not played; it is left out");
            continue;
        }
        const std::string& path = nodePaths[static_cast<size_t>(source.target_node)];
        if (path.empty()) {
            context.issues.push_back(what + " moves a node outside the scene; it is left out");
            continue;
        }
        auto channel =
            std::find_if(channels.begin(), channels.end(),
                         [&path](const AnimationChannel& a) { return a.target == path; });
        if (channel == channels.end()) {
            channels.emplace_back();
            channels.back().target = path;
            // Taken afresh, because adding an element may move the vector's storage and leave the
            // old iterator invalid.
            channel = channels.end() - 1;
        }
        fillTrack(context, animation.samplers[static_cast<size_t>(source.sampler)], property, what,
                  *channel);
    }
    // A clip is made even if all its channels were left out, so clips keep the number and order of
    // the file's animations.
    return std::make_shared<const AnimationClip>(name, std::move(channels));
}

}  // namespace

std::vector<std::shared_ptr<const AnimationClip>> convertClips(
    GltfContext& context, const std::vector<std::string>& nodePaths) {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (size_t i = 0; i < context.gltf.animations.size(); ++i) {
        clips.push_back(convertClip(context, i, nodePaths));
    }
    return clips;
}

}  // namespace engine
