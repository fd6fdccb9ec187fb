/*
 * Keeps the shared component behind a static holder: Of returns the claimed one or creates
 * another, whose onCreated claims the holder.
 */
#include "game/promo/CrossPromoData.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

engine::SingleInstance<CrossPromoData> CrossPromoData::instance;

CrossPromoData& CrossPromoData::Of(engine::World& world) {
    if (instance) return *instance;
    return world.createObject("CrossPromoData").add<CrossPromoData>();
}

void CrossPromoData::onCreated() {
    instance.claim(*this);
}

}  // namespace game
