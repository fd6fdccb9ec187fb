/*
 * Passes the flag it is given to the owning object's setActive.
 */
#include "engine/ui/ActiveSwitch.h"

#include "engine/core/SceneObject.h"

namespace engine {

void ActiveSwitch::SetActive(bool active) {
    object().setActive(active);
}

}  // namespace engine
