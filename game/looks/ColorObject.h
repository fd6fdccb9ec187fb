#pragma once
// Paints its object's MeshShape a random opaque colour once before its first frame (red, green
// and blue drawn in that order). The look is the object's own, so other objects from the same
// model keep theirs. Without a MeshShape it logs an error.

#include "engine/core/Component.h"

namespace game {

class ColorObject : public engine::Component {
protected:
    void onBeforeFirstFrame() override;
};

}  // namespace game
