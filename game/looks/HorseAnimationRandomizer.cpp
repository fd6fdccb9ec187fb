/*
 * Collects the animation controllers when the object is created, checks the first one before the
 * first frame, and then leaves the work to a routine that loops until it finds the component
 * disabled.
 */
#include "game/looks/HorseAnimationRandomizer.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void HorseAnimationRandomizer::onCreated() {
    for (engine::AnimationController* anim :
         object().findInDescendants<engine::AnimationController>()) {
        anims.emplace_back(anim);
    }
}

void HorseAnimationRandomizer::onBeforeFirstFrame() {
    const std::string where = "HorseAnimationRandomizer on '" + object().path() + "': ";
    // Only the first controller is checked, because the clip count for all of them is taken from
    // it.
    if (anims.empty() || !anims.front()) {
        world().log().error(where + "there is no animation controller on it or below it");
        return;
    }
    if (anims.front()->clips().empty()) {
        world().log().error(where + "the first animation controller has no clips to choose from");
        return;
    }
    startRoutine(changeStates());
}

engine::Routine HorseAnimationRandomizer::changeStates() {
    const auto clipCount = static_cast<int32_t>(anims.front()->clips().size());
    while (enabled()) {
        for (const engine::Weak<engine::AnimationController>& anim : anims) {
            // A controller that has gone since onCreated is skipped and uses up no random number.
            if (anim) anim->setInteger("State", world().random().range(0, clipCount));
        }
        co_await engine::waitSeconds(kSecondsBetweenChanges);
    }
}

}  // namespace game
