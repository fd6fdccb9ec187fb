/*
 * Looks up one mesh and one look by index and puts them on a MeshShape. SetMeshAndTexture runs its
 * checks first, from the shape through both indexes to the asset library, and each failed check
 * returns before anything is changed. describe registers the fields it reads and the command
 * itself with the engine.
 */
#include "game/looks/HorseView.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"

namespace game {

namespace {

// The sign is tested before the cast, because a negative index would turn into a huge size_t.
bool inside(int32_t index, const std::vector<std::string>& list) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

}  // namespace

// The quoted names are separate from the C++ members: renaming a member does not change the name
// it is registered under.
void HorseView::describe(engine::Fields<HorseView>& f) {
    f.field("skinnedMeshRender", &HorseView::skinnedMeshRender)
        .field("HorsePosibleMeshes", &HorseView::HorsePosibleMeshes)
        .field("HorsePosibleMaterial", &HorseView::HorsePosibleMaterial)
        .field("meshId", &HorseView::meshId)
        .field("materialId", &HorseView::materialId)
        .action("SetMeshAndTexture", &HorseView::SetMeshAndTexture);
}

void HorseView::SetMeshAndTexture() {
    engine::Log& log = world().log();
    const std::string where = "HorseView on '" + object().path() + "': ";
    if (!skinnedMeshRender) {
        log.error(where + "skinnedMeshRender names no MeshShape");
        return;
    }
    if (!inside(meshId, HorsePosibleMeshes)) {
        log.error(where + "meshId " + std::to_string(meshId) + " is outside HorsePosibleMeshes (" +
                  std::to_string(HorsePosibleMeshes.size()) + " entries)");
        return;
    }
    if (!inside(materialId, HorsePosibleMaterial)) {
        log.error(where + "materialId " + std::to_string(materialId) +
                  " is outside HorsePosibleMaterial (" +
                  std::to_string(HorsePosibleMaterial.size()) + " entries)");
        return;
    }
    auto* assets = world().service<engine::AssetLibrary>();
    if (!assets) {
        log.error(where + "there is no asset library to load the mesh and look from");
        return;
    }
    const std::string& meshReference = HorsePosibleMeshes[static_cast<size_t>(meshId)];
    const std::string& lookReference = HorsePosibleMaterial[static_cast<size_t>(materialId)];
    // Both are loaded before either is applied, so a bad reference leaves the shape as it was.
    std::shared_ptr<const engine::Mesh> mesh = assets->mesh(meshReference);
    std::shared_ptr<const engine::SurfaceLook> look = assets->look(lookReference);
    if (!mesh || !look) return;
    // Each asset is stored together with its reference text, so the shape's references keep naming
    // what it really shows.
    skinnedMeshRender->mesh = std::move(mesh);
    skinnedMeshRender->meshReference = meshReference;
    // The look is copied out of the loaded asset, while the mesh above is held by shared pointer.
    skinnedMeshRender->look = *look;
    skinnedMeshRender->lookReference = lookReference;
}

}  // namespace game
