/*
 * Builds the Android market link by putting the bundle into {0}.
 */
#include "game/promo/CrossGame.h"

#include "game/promo/FormatText.h"

namespace game {

std::string CrossGame::GetUrl() const {
    return formatText("market://details?id={0}", {bundle});
}

}  // namespace game
