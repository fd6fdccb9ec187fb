#pragma once
// Makes the animation module's components known to scene files.

namespace engine {

class ComponentRegistry;

// Registers "AnimationController" (field "controller": the description's asset path).
void registerAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
