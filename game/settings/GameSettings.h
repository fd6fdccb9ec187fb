#pragma once
// The player's settings: sound on or off and its volume, the camera view a race starts with, the
// window on the whole screen or not, the frame rate (30 saves power on a phone), and whether a
// Train race shows the ghost of the horse's best run. One instance lives for the whole run (the
// first one created, in the first scene); it reads the settings from the settings store when it is
// created, applies them at once to the sound and the window, and keeps each change in the store
// under its own key beside the progress (written to disk by save(), and with the progress). F11
// switches the fullscreen anywhere in the game.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class SettingsStore;
}

namespace game {

// The race camera's view at the start: how many presses of the camera button from the scene's
// own view (see GameMenuController::ChangeCamera).
enum class CameraStartView : int32_t { Chase = 0, FarChase = 1, RidersView = 2, NearChase = 3 };
inline constexpr int32_t kCameraStartViews = 4;

// The frame rates on offer, the first the default; the store keeps the position in this list.
inline constexpr int32_t kFrameRates[] = {60, 30};
inline constexpr int32_t kFrameRateChoices = 2;

class GameSettings : public engine::Component {
public:
    static engine::SingleInstance<GameSettings> instance;

    static constexpr int32_t kMaxVolume = 100;  // the volume is kept in percent
    static constexpr const char* kSoundKey = "settingsSound";
    static constexpr const char* kVolumeKey = "settingsVolume";
    static constexpr const char* kCameraViewKey = "settingsCameraView";
    static constexpr const char* kFullscreenKey = "settingsFullscreen";
    static constexpr const char* kGhostKey = "settingsGhost";
    static constexpr const char* kFrameRateKey = "settingsFrameRate";

    static void describe(engine::Fields<GameSettings>&) {}

    bool soundOn() const { return soundOn_; }
    int32_t volume() const { return volume_; }
    CameraStartView cameraView() const { return cameraView_; }
    bool fullscreen() const { return fullscreen_; }
    bool ghostOn() const { return ghostOn_; }
    // Frames a second, one of kFrameRates.
    int32_t frameRate() const { return kFrameRates[frameRateChoice_]; }

    void setSoundOn(bool on);
    // Brought into [0, kMaxVolume].
    void setVolume(int32_t percent);
    void setCameraView(CameraStartView view);
    void setFullscreen(bool on);
    void setGhostOn(bool on);
    // The next of kFrameRates, after the last the first.
    void nextFrameRate();
    // Writes the changed settings to disk.
    void save();

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void load();
    void applySound();
    void applyFullscreen();
    void applyFrameRate();
    engine::SettingsStore* store();

    bool soundOn_ = true;
    int32_t volume_ = kMaxVolume;
    CameraStartView cameraView_ = CameraStartView::Chase;
    bool fullscreen_ = false;
    bool ghostOn_ = true;
    int32_t frameRateChoice_ = 0;
};

}  // namespace game
