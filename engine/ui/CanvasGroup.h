#pragma once
// Fades and locks a part of an interface: its alpha multiplies everything below it, and while
// it is not interactable no button below it takes pointers.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;

    static void describe(Fields<CanvasGroup>& f) {
        f.field("alpha", &CanvasGroup::alpha).field("interactable", &CanvasGroup::interactable);
    }
};

// The product of the alphas of the enabled groups on the object and its ancestors.
float groupAlphaOf(const SceneObject& object);
// False when an enabled group on the object or an ancestor is not interactable.
bool groupsAllowInteraction(const SceneObject& object);

}  // namespace engine
