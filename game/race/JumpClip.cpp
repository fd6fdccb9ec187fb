/*
 * Searches the controller's clips in their stored order and stops at the first match, so that
 * order decides between several jumps.
 */
#include "game/race/JumpClip.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"

namespace game {

float jumpClipLength(const engine::AnimationController* anim) {
    if (!anim) return 0.0f;
    for (const auto& clip : anim->clips()) {
        if (clip->name().find("Jump") != std::string::npos) return clip->length();
    }
    return 0.0f;
}

}  // namespace game
