#pragma once
// The audio component types that scene files may name.

namespace engine {

class ComponentRegistry;

// Registers "AudioSource".
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
