#pragma once
// The animation clips of a loaded model, on the model's root object. Animation controllers on
// that object or below it play them; the clips' node paths start below this object.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class ModelClips : public Component {
public:
    ModelClips() = default;
    explicit ModelClips(std::vector<std::shared_ptr<const AnimationClip>> modelClips)
        : clips(std::move(modelClips)) {}

    // In the model file's order; shared with the loaded model.
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    // The clip with exactly this name, or null.
    std::shared_ptr<const AnimationClip> find(std::string_view name) const {
        for (const auto& clip : clips) {
            if (clip && clip->name() == name) return clip;
        }
        return nullptr;
    }
};

}  // namespace engine
