/*
 * Turns button presses and slider moves into calls on the GameSettings beside it, then redraws its
 * texts from what the settings now hold. The panel keeps no copy of a value, so showValues is the
 * single path from the settings to the screen. Changes reach the settings at once, and Close has
 * them saved. Widgets and settings may be missing; the code tests for each before using it.
 */
#include "game/settings/SettingsPanel.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/menus/Tutorial.h"
#include "game/settings/GameSettings.h"

namespace game {

// Binds the scene's names to the members; a renamed string here loses the scenes and buttons that
// use it.
void SettingsPanel::describe(engine::Fields<SettingsPanel>& f) {
    f.field("Panel", &SettingsPanel::Panel)
        .field("SoundText", &SettingsPanel::SoundText)
        .field("VolumeSlider", &SettingsPanel::VolumeSlider)
        .field("VolumeText", &SettingsPanel::VolumeText)
        .field("CameraText", &SettingsPanel::CameraText)
        .field("FullscreenText", &SettingsPanel::FullscreenText)
        .field("GhostText", &SettingsPanel::GhostText)
        .field("FrameRateText", &SettingsPanel::FrameRateText)
        .field("AboutText", &SettingsPanel::AboutText)
        .field("HowToRideButton", &SettingsPanel::HowToRideButton)
        .action("Open", &SettingsPanel::Open)
        .action("Close", &SettingsPanel::Close)
        .action("ToggleSound", &SettingsPanel::ToggleSound)
        .action("NextCameraView", &SettingsPanel::NextCameraView)
        .action("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
        .action("ToggleGhost", &SettingsPanel::ToggleGhost)
        .action("NextFrameRate", &SettingsPanel::NextFrameRate)
        .action("ShowTutorial", &SettingsPanel::ShowTutorial);
}

// Goes through the one GameSettings instance to its object, so a scene needs no reference of its
// own. Also null when that object carries no panel.
SettingsPanel* SettingsPanel::shared() {
    GameSettings* settings = GameSettings::instance.get();
    return settings ? settings->object().find<SettingsPanel>() : nullptr;
}

const char* SettingsPanel::viewName(int32_t view) {
    // In the order of CameraStartView, whose value is the index: 2 gives "RIDER'S VIEW". A number
    // outside the enum gives "?".
    static constexpr const char* kNames[kCameraStartViews] = {"CHASE", "FAR CHASE", "RIDER'S VIEW",
                                                              "NEAR CHASE"};
    return view >= 0 && view < kCameraStartViews ? kNames[view] : "?";
}

GameSettings* SettingsPanel::settings() const {
    return object().find<GameSettings>();
}

// Version "0.1.0" with commit "abc" gives "HORSE RACING 0.1.0 (commit abc)"; an empty version is
// spelled out as "(no version)".
std::string SettingsPanel::aboutLine(const std::string& version, const std::string& commit) {
    std::string line = "HORSE RACING " + (version.empty() ? std::string("(no version)") : version);
    if (!commit.empty()) line += " (commit " + commit + ")";
    return line;
}

void SettingsPanel::onCreated() {
    if (AboutText)
        AboutText->text = aboutLine(world().build().programVersion, world().build().programCommit);
    if (!VolumeSlider) return;
    VolumeSlider->addChangeHandler([this](float value) {
        // The slider works in percent but with fractions; rounding makes 72.6 into 73, where a
        // plain cast would give 72. The showValues after it sets the slider to the whole number
        // that was kept.
        if (GameSettings* s = settings()) s->setVolume(static_cast<int32_t>(std::lround(value)));
        showValues();
    });
}

void SettingsPanel::onFrame() {
    // A hidden panel needs no refresh, since Open fills in the values before it shows them.
    if (Panel && Panel->activeSelf()) showValues();
}

void SettingsPanel::Open() {
    showValues();
    // Looked up at each opening, because the panel outlives scenes and the Tutorial belongs to the
    // current one.
    if (HowToRideButton) HowToRideButton->setActive(world().findComponent<Tutorial>() != nullptr);
    if (Panel) Panel->setActive(true);
}

void SettingsPanel::Close() {
    if (Panel) Panel->setActive(false);
    if (GameSettings* s = settings()) s->save();
}

void SettingsPanel::ShowTutorial() {
    // Closed first, as the panel's canvas would cover the tutorial; this also saves the settings.
    Close();
    if (Tutorial* tutorial = world().findComponent<Tutorial>()) tutorial->Show();
}

void SettingsPanel::ToggleSound() {
    if (GameSettings* s = settings()) s->setSoundOn(!s->soundOn());
    showValues();
}

void SettingsPanel::NextCameraView() {
    if (GameSettings* s = settings()) {
        // Steps through the views and wraps: 3 (NearChase) goes to (3 + 1) % 4 = 0 (Chase).
        const int32_t next = (static_cast<int32_t>(s->cameraView()) + 1) % kCameraStartViews;
        s->setCameraView(static_cast<CameraStartView>(next));
    }
    showValues();
}

void SettingsPanel::ToggleFullscreen() {
    if (GameSettings* s = settings()) s->setFullscreen(!s->fullscreen());
    // Reads the state back from the settings, so a switch the window refused still shows the old
    // text.
    showValues();
}

void SettingsPanel::ToggleGhost() {
    if (GameSettings* s = settings()) s->setGhostOn(!s->ghostOn());
    showValues();
}

void SettingsPanel::NextFrameRate() {
    if (GameSettings* s = settings()) s->nextFrameRate();
    showValues();
}

// Safe to call at any time: it changes widgets only and leaves them as they are when there are no
// settings.
void SettingsPanel::showValues() {
    const GameSettings* s = settings();
    if (!s) return;
    if (SoundText) SoundText->text = s->soundOn() ? "SOUND: ON" : "SOUND: OFF";
    if (VolumeSlider) VolumeSlider->setValue(static_cast<float>(s->volume()));
    if (VolumeText) VolumeText->text = "VOLUME " + std::to_string(s->volume()) + "%";
    if (CameraText) {
        CameraText->text =
            std::string("START VIEW: ") + viewName(static_cast<int32_t>(s->cameraView()));
    }
    if (FullscreenText)
        FullscreenText->text = s->fullscreen() ? "FULLSCREEN: ON" : "FULLSCREEN: OFF";
    if (GhostText) GhostText->text = s->ghostOn() ? "TRAIN GHOST: ON" : "TRAIN GHOST: OFF";
    if (FrameRateText) FrameRateText->text = std::to_string(s->frameRate()) + " FPS";
}

}  // namespace game
