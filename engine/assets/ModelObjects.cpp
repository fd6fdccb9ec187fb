/*
 * Builds scene objects from a loaded model: buildNode makes an object for a node under its parent,
 * places it and goes on to the node's children, and buildModelObjects starts this at each root of
 * the model.
 */
#include "engine/assets/ModelObjects.h"

#include "engine/anim/ModelClips.h"
#include "engine/core/MeshShape.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

void giveShape(SceneObject& object, const ModelPart& part) {
    auto& shape = object.add<MeshShape>();
    shape.mesh = part.mesh;
    shape.look = part.look;
}

// Node nesting is bounded when the file is read, so this recursion stays shallow.
void buildNode(const ModelAsset& model, size_t index, SceneObject& parent,
               const MakeChild& makeChild) {
    const ModelNode& node = model.nodes[index];
    // The object is used again after further makeChild calls, so makeChild must return a reference
    // that outlasts them.
    SceneObject& object = makeChild(parent, node.name);
    Transform& t = object.transform();
    t.setLocalPosition(node.position);
    t.setLocalRotation(node.rotation);
    t.setLocalScale(node.scale);
    if (!node.parts.empty()) giveShape(object, node.parts.front());
    for (size_t child : node.children) buildNode(model, child, object, makeChild);
    // The first part sits on the node's own object and the others get a child each, so a node
    // "Body" with 3 parts gains "Body#1" and "Body#2".
    for (size_t k = 1; k < node.parts.size(); ++k) {
        giveShape(makeChild(object, node.name + "#" + std::to_string(k)), node.parts[k]);
    }
}

}  // namespace

void buildModelObjects(const ModelAsset& model, SceneObject& root, const MakeChild& makeChild) {
    for (size_t index : model.roots) buildNode(model, index, root, makeChild);
    if (!model.clips.empty()) root.add<ModelClips>(model.clips);
}

}  // namespace engine
