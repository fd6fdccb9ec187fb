#pragma once
// The colour each jockey silk reads as from afar, by its picture: what the race screen's bars
// and the finishing order show for a jockey. The pictures' pixels live on the GPU once drawn, so
// the colours are designer data beside the pictures rather than read from them. A jockey in a
// picture the table does not name shows `otherSilk`.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace game {

struct SilkColor {
    std::string picture;  // the asset path, as JockeyRandomTexture's PosibleTextures name it
    engine::Color color{1.0f};

    static void describe(engine::Fields<SilkColor>& f) {
        f.field("picture", &SilkColor::picture).field("color", &SilkColor::color);
    }
};

class SilkColors : public engine::Component {
public:
    std::vector<SilkColor> silks;
    engine::Color otherSilk{0.85f, 0.87f, 0.9f, 1.0f};

    static void describe(engine::Fields<SilkColors>& f);

    // The colour of the silk the jockey wears now: the picture on the first MeshShape of the
    // jockey or its active descendants, as JockeyRandomTexture dresses it.
    engine::Color colorOf(const engine::SceneObject& jockey) const;
    engine::Color colorOfPicture(const std::string& picture) const;
};

}  // namespace game
