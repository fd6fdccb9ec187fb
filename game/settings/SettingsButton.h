#pragma once
// A scene's way to the shared settings panel, which lives on the kept settings object rather
// than in the scene: the SETTINGS buttons of the main menu and the pause panel bind OpenSettings.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace game {

class SettingsButton : public engine::Component {
public:
    static void describe(engine::Fields<SettingsButton>& f) {
        f.action("OpenSettings", &SettingsButton::OpenSettings);
    }

    void OpenSettings();
};

}  // namespace game
