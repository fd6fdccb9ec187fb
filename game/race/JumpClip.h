#pragma once

namespace engine {
class AnimationController;
}

namespace game {

// The length of the first clip of the horse's animation set whose name contains "Jump"
// (case-sensitive), or 0 when there is none (or no controller): how long a jump lasts.
float jumpClipLength(const engine::AnimationController* anim);

}  // namespace game
