#pragma once
// Makes scene objects for a model's nodes: one child object per node, named after it and placed
// as the file places it, a MeshShape on each node with a mesh (further parts of the same node on
// children "<node>#1", "<node>#2"... after the node's own children), and a ModelClips on the
// root object when the model has clips.

#include <functional>
#include <string>

#include "engine/assets/ModelAsset.h"

namespace engine {

class SceneObject;

using MakeChild = std::function<SceneObject&(SceneObject& parent, std::string name)>;

void buildModelObjects(const ModelAsset& model, SceneObject& root, const MakeChild& makeChild);

}  // namespace engine
