#pragma once
// Holds the track's obstacles as the direct children of its object and, once per race, hides a
// random share of them, so every race has a different set of jumps.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace game {

class ObstaclesRandomizer : public engine::Component {
public:
    float chance = 0.5f;  // the share of obstacles hidden, from 0 to 1
    std::vector<engine::SceneObject*> obstacles;

    static void describe(engine::Fields<ObstaclesRandomizer>& f);

    void SetObstacles();

protected:
    void onCreated() override;
};

}  // namespace game
