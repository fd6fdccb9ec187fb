/*
 * Both functions climb from the object itself to its root and skip disabled groups; alphas
 * multiply, while a single locked group settles the answer.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

float groupAlphaOf(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const auto* group = o->find<CanvasGroup>(); group && group->enabled()) {
            // Nested groups of 0.5 and 0.5 give 0.25; with no group the result stays 1.
            alpha *= group->alpha;
        }
    }
    return alpha;
}

bool groupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const auto* group = o->find<CanvasGroup>(); group && group->enabled()) {
            if (!group->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
