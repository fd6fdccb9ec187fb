/*
 * Resolves a jockey to a colour in two steps, first the picture on its mesh, then a linear search
 * of the silk table by exact name.
 */
#include "game/looks/SilkColors.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/SceneObject.h"

namespace game {

void SilkColors::describe(engine::Fields<SilkColors>& f) {
    f.field("silks", &SilkColors::silks).field("otherSilk", &SilkColors::otherSilk);
}

engine::Color SilkColors::colorOf(const engine::SceneObject& jockey) const {
    const auto* shape = jockey.findInDescendant<engine::MeshShape>();
    if (!shape || !shape->look.picture) return otherSilk;
    return colorOfPicture(shape->look.picture->name);
}

engine::Color SilkColors::colorOfPicture(const std::string& picture) const {
    // Where two rows name the same picture, the earlier one wins.
    for (const SilkColor& silk : silks) {
        if (silk.picture == picture) return silk.color;
    }
    return otherSilk;
}

}  // namespace game
