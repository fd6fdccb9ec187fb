#pragma once
// Dresses each jockey in a random picture, once before its first frame: the first MeshShape on
// the jockey or its active descendants (the torso of the horse model) gets one of
// PosibleTextures. Looks are per object, so jockeys that came from one material do not change
// each other. An empty list, a jockey without a shape or a picture that cannot be loaded is
// logged as an error and skipped.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace game {

class JockeyRandomTexture : public engine::Component {
public:
    std::vector<engine::SceneObject*> Jokeys;
    std::vector<std::string> PosibleTextures;  // picture paths ("textures/silk2.png")

    static void describe(engine::Fields<JockeyRandomTexture>& f);

protected:
    void onBeforeFirstFrame() override;
};

}  // namespace game
