#pragma once
// A see-through copy of a horse and its jockey, for the Train ghost: the same parts with the
// same meshes and looks, drawn at `opacity` without a shadow, and the same animation
// controllers over the model's clips, so that it can gallop and jump. It holds nothing else: no
// body, no collider, no agent, no mover, so it touches nothing and no race counts it.

namespace engine {
class SceneObject;
}

namespace game {

// A new root object of the active scene, where `source` stands now.
engine::SceneObject& makeGhostCopy(engine::SceneObject& source, float opacity);

}  // namespace game
