/*
 * Goes through the listed jockeys and replaces the picture in each one's look with one drawn from
 * PosibleTextures. The list and the asset library are checked once, before the loop; a problem
 * with a single jockey only skips that one.
 */
#include "game/looks/JockeyRandomTexture.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"

namespace game {

void JockeyRandomTexture::describe(engine::Fields<JockeyRandomTexture>& f) {
    f.field("Jokeys", &JockeyRandomTexture::Jokeys)
        .field("PosibleTextures", &JockeyRandomTexture::PosibleTextures);
}

void JockeyRandomTexture::onBeforeFirstFrame() {
    engine::Log& log = world().log();
    const std::string where = "JockeyRandomTexture on '" + object().path() + "': ";
    if (PosibleTextures.empty()) {
        log.error(where + "PosibleTextures is empty; the jockeys keep their looks");
        return;
    }
    auto* assets = world().service<engine::AssetLibrary>();
    if (!assets) {
        log.error(where + "there is no asset library to load the pictures from");
        return;
    }
    const auto count = static_cast<int32_t>(PosibleTextures.size());
    for (engine::SceneObject* jockey : Jokeys) {
        // An unset entry gives a null shape too, and the message below tells the two cases apart.
        engine::MeshShape* shape = jockey ? jockey->findInDescendant<engine::MeshShape>() : nullptr;
        if (!shape) {
            log.error(where + (jockey ? "jockey '" + jockey->path() + "' has no MeshShape"
                                      : std::string("a jockey is not set")));
            continue;
        }
        const std::string& path =
            PosibleTextures[static_cast<size_t>(world().random().range(0, count))];
        // When no picture comes back, the jockey keeps the one it had.
        if (std::shared_ptr<const engine::Image> picture = assets->image(path)) {
            shape->look.picture = std::move(picture);
        }
    }
}

}  // namespace game
