#pragma once
// The menu scene's decorative horses: hands each of their movers the course before any of them
// runs, so that they run laps of it in the background.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace game {

class NavMeshMover;

class MenuBotController : public engine::Component {
public:
    std::vector<engine::Transform*> checkpoints;  // the course, in running order
    std::vector<NavMeshMover*> movers;

    static void describe(engine::Fields<MenuBotController>& f);

protected:
    void onCreated() override;
};

}  // namespace game
