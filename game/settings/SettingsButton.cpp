/*
 * Passes a scene button's press to the shared settings panel, or logs an error when there is none.
 */
#include "game/settings/SettingsButton.h"

#include "engine/core/World.h"
#include "game/settings/SettingsPanel.h"

namespace game {

void SettingsButton::OpenSettings() {
    if (SettingsPanel* panel = SettingsPanel::shared()) {
        panel->Open();
    } else {
        world().log().error("there is no settings panel to open");
    }
}

}  // namespace game
