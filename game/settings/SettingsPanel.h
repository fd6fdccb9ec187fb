#pragma once
// The settings panel, shared by the main menu and the race's pause panel: it sits beside the
// GameSettings on their object, kept across scenes, and its canvas covers whatever screen opened
// it. Its buttons switch the sound, cycle the race's start view, switch the fullscreen, the
// frame rate and the Train races' ghost; its
// slider sets the volume. Each change applies at once; closing the panel writes them to disk.
// HOW TO RIDE shows the tutorial again where the scene has one (the menu), and is hidden where
// it has none.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace game {

class GameSettings;

class SettingsPanel : public engine::Component {
public:
    engine::SceneObject* Panel = nullptr;
    engine::Label* SoundText = nullptr;
    engine::Slider* VolumeSlider = nullptr;
    engine::Label* VolumeText = nullptr;
    engine::Label* CameraText = nullptr;
    engine::Label* FullscreenText = nullptr;
    engine::Label* GhostText = nullptr;
    engine::Label* FrameRateText = nullptr;
    // "HORSE RACING 0.1.0 (commit ...)": the version and build a player quotes in a report.
    engine::Label* AboutText = nullptr;
    engine::SceneObject* HowToRideButton = nullptr;

    static void describe(engine::Fields<SettingsPanel>& f);

    // The panel of the run's settings, or null when there are none.
    static SettingsPanel* shared();

    void Open();
    void Close();
    void ToggleSound();
    void NextCameraView();
    void ToggleFullscreen();
    void ToggleGhost();
    void NextFrameRate();
    // Closes the panel and shows the scene's tutorial panel.
    void ShowTutorial();

    // "CHASE", "FAR CHASE", "RIDER'S VIEW", "NEAR CHASE".
    static const char* viewName(int32_t view);
    // The About line for a program's version and commit; the version alone without a commit.
    static std::string aboutLine(const std::string& version, const std::string& commit);

protected:
    void onCreated() override;
    // F11 may switch the fullscreen while the panel shows.
    void onFrame() override;

private:
    GameSettings* settings() const;
    void showValues();
};

}  // namespace game
