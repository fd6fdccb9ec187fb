/*
 * Makes one random draw for each listed object before the first frame and switches off those whose
 * draw is above the threshold.
 */
#include "game/looks/RandomHorseActivate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace game {

void RandomHorseActivate::describe(engine::Fields<RandomHorseActivate>& f) {
    f.field("Objects", &RandomHorseActivate::Objects).field("random", &RandomHorseActivate::random);
}

void RandomHorseActivate::onBeforeFirstFrame() {
    const std::string where = "RandomHorseActivate on '" + object().path() + "': ";
    if (Objects.empty()) world().log().error(where + "Objects is empty");
    for (engine::SceneObject* candidate : Objects) {
        if (!candidate) {
            world().log().error(where + "an entry of Objects is not set");
            continue;
        }
        // With random at 0.3, a draw of 0.5 switches the object off and 0.2 leaves it as it was;
        // nothing is ever switched on here.
        if (world().random().value() > random) candidate->setActive(false);
    }
}

}  // namespace game
