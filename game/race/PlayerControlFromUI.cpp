/*
 * The sign of a handler's argument names the button: negative is left or slower, positive is right
 * or faster, and zero does nothing. The four flags remember which buttons are down, so a share is
 * added to the player's x or y on the first press only and removed on the matching release.
 */
#include "game/race/PlayerControlFromUI.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "game/race/PlayerMover.h"

namespace game {

void PlayerControlFromUI::describe(engine::Fields<PlayerControlFromUI>& f) {
    f.action("OnTurnButton", &PlayerControlFromUI::OnTurnButton)
        .action("OnTurnButtonUp", &PlayerControlFromUI::OnTurnButtonUp)
        .action("OnSpeedButton", &PlayerControlFromUI::OnSpeedButton)
        .action("OnSpeedButtonUp", &PlayerControlFromUI::OnSpeedButtonUp);
}

void PlayerControlFromUI::OnTurnButton(float y) {
    if (player && ((y < 0.0f && !leftT) || (y > 0.0f && !rightT))) {
        // Right held gives 0.8; pressing left as well adds -0.8, and the horse goes straight.
        y *= yLimit;
        player->y = std::clamp(player->y + y, -yLimit, yLimit);
    }
    if (y < 0.0f) {
        leftT = true;
    } else if (y > 0.0f) {
        rightT = true;
    }
}

void PlayerControlFromUI::OnTurnButtonUp(float y) {
    if (player && ((y < 0.0f && leftT) || (y > 0.0f && rightT))) {
        y *= yLimit;
        // Subtracting the signed share undoes the press: letting go of left with right still held
        // gives 0 + 0.8 = 0.8.
        player->y = std::clamp(player->y - y, -yLimit, yLimit);
    }
    if (y < 0.0f) {
        leftT = false;
    } else if (y > 0.0f) {
        rightT = false;
    }
}

void PlayerControlFromUI::OnSpeedButton(float x) {
    if (player && ((x < 0.0f && !downS) || (x > 0.0f && !upS))) {
        // Throttle has no extra scale, so faster (1) and slower (-1) held together cancel to 0.
        player->x = std::clamp(player->x + x, -1.0f, 1.0f);
    }
    if (x < 0.0f) {
        downS = true;
    } else if (x > 0.0f) {
        upS = true;
    }
}

void PlayerControlFromUI::OnSpeedButtonUp(float x) {
    if (player && ((x < 0.0f && downS) || (x > 0.0f && upS))) {
        player->x = std::clamp(player->x - x, -1.0f, 1.0f);
    }
    if (x < 0.0f) {
        downS = false;
    } else if (x > 0.0f) {
        upS = false;
    }
}

}  // namespace game
