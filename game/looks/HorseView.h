#pragma once
// An authoring command for one horse model: puts the chosen mesh and look on its shape. Scene
// tools run SetMeshAndTexture on a scene file and keep the result there; the game never calls
// it, and the component does nothing by itself while the game runs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class MeshShape;
}

namespace game {

class HorseView : public engine::Component {
public:
    engine::MeshShape* skinnedMeshRender = nullptr;  // the horse model's shape
    std::vector<std::string> HorsePosibleMeshes;     // mesh references ("models/horse.glb#Body")
    std::vector<std::string> HorsePosibleMaterial;   // look references ("models/horse.glb#Coat")
    int32_t meshId = 0;                              // index into HorsePosibleMeshes
    int32_t materialId = 0;                          // index into HorsePosibleMaterial

    static void describe(engine::Fields<HorseView>& f);

    // Gives the shape HorsePosibleMeshes[meshId] and HorsePosibleMaterial[materialId], shared
    // with every other user of those assets. A missing shape, an index outside its list or a
    // reference that names nothing is logged as an error and changes nothing.
    void SetMeshAndTexture();
};

}  // namespace game
