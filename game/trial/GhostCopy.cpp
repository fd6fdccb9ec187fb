/*
 * Builds a second tree of scene objects that looks like the source and carries only meshes, clips
 * and animation controllers. makeGhostCopy creates the root, copyParts walks down the children,
 * and copyLooks copies the drawing components of one node. Order matters: a node's children are
 * complete before its own controller is added.
 */
#include "game/trial/GhostCopy.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/ModelClips.h"
#include "engine/core/MeshShape.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

namespace {

bool drawsSomething(const engine::SceneObject& part) {
    return !part.findInDescendants<engine::MeshShape>().empty();
}

void copyLooks(const engine::SceneObject& from, engine::SceneObject& to, float opacity) {
    // Opacity and shadow are the ghost's own; mesh and look come from the source.
    if (const auto* shape = from.find<engine::MeshShape>(); shape && shape->mesh) {
        auto& copy = to.add<engine::MeshShape>();
        copy.mesh = shape->mesh;
        copy.look = shape->look;
        copy.opacity = opacity;
        copy.castsShadow = false;
    }
    // The root already has its clips from makeGhostCopy, so they are not added twice.
    if (const auto* clips = from.find<engine::ModelClips>();
        clips && !to.find<engine::ModelClips>()) {
        to.add<engine::ModelClips>(clips->clips);
    }
    if (const auto* anim = from.find<engine::AnimationController>();
        anim && !anim->controller.empty()) {
        to.add<engine::AnimationController>(anim->controller);
    }
}

void copyParts(const engine::SceneObject& from, engine::SceneObject& to, float opacity) {
    for (const engine::SceneObject* part : from.children()) {
        // Decided once, at copying: a part hidden now stays missing from the ghost even if the
        // source shows it later.
        if (!part->activeSelf() || !drawsSomething(*part)) continue;  // the dust, a hidden prop
        engine::SceneObject& copy = to.world().createObject(part->name(), &to);
        // Local values suffice, since the copied parent stands in for the source's parent.
        copy.transform().setLocalPosition(part->transform().localPosition());
        copy.transform().setLocalRotation(part->transform().localRotation());
        copy.transform().setLocalScale(part->transform().localScale());
        // The parts below first: a controller binds to the nodes below it as it comes to life.
        copyParts(*part, copy, opacity);
        copyLooks(*part, copy, opacity);
    }
}

}  // namespace

engine::SceneObject& makeGhostCopy(engine::SceneObject& source, float opacity) {
    engine::SceneObject& ghost = source.world().createObject(source.name() + " ghost");
    ghost.transform().setPositionAndRotation(source.transform().position(),
                                             source.transform().rotation());
    // The ghost has no parent, so it takes the scale the source has in the world: a source of
    // scale 1 under a parent of scale 2 gives 2.
    ghost.transform().setLocalScale(source.transform().lossyScale());
    // The model's clips before any controller below looks for them, the root's own controller
    // once every node it moves is there.
    if (const auto* clips = source.find<engine::ModelClips>()) {
        ghost.add<engine::ModelClips>(clips->clips);
    }
    copyParts(source, ghost, opacity);
    copyLooks(source, ghost, opacity);
    return ghost;
}

}  // namespace game
