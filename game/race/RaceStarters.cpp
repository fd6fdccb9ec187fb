/*
 * Builds the list of runners for display from the horses the race controller has set up. Each
 * entry starts from a mover's object, whose position in race.horses gives the catalogue index for
 * the name, while its jockey child gives the silk colour.
 */
#include "game/race/RaceStarters.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/looks/SilkColors.h"
#include "game/progress/PlayerData.h"
#include "game/race/NavMeshMover.h"
#include "game/race/PlayerMover.h"
#include "game/race/RaceController.h"

namespace game {

namespace {

Starter starterOf(const RaceController& race, const engine::SceneObject& horse,
                  const SilkColors* silks) {
    Starter starter;
    starter.horse = &horse;
    // The horse models stand in catalogue order.
    const auto at = std::find(race.horses.begin(), race.horses.end(), &horse);
    const auto index = static_cast<size_t>(at - race.horses.begin());
    // A horse outside race.horses, or past the end of the catalogue, keeps an empty name.
    if (const PlayerData* data = PlayerData::instance.get();
        data && at != race.horses.end() && index < data->Horses.size()) {
        starter.name = data->Horses[index].name;
    }
    if (const engine::SceneObject* jockey = horse.child("Saddle/Jockey"); jockey && silks) {
        starter.silk = silks->colorOf(*jockey);
    }
    return starter;
}

}  // namespace

std::vector<Starter> raceStarters(const RaceController& race, const SilkColors* silks) {
    std::vector<Starter> starters;
    if (const PlayerMover* player = race.playerMover()) {
        starters.push_back(starterOf(race, player->object(), silks));
    }
    for (const NavMeshMover* mover : race.computerMovers()) {
        // A null slot still yields a blank entry; skipping it would shift the race ids of all
        // later horses.
        starters.push_back(mover ? starterOf(race, mover->object(), silks) : Starter{});
    }
    return starters;
}

}  // namespace game
