/*
 * Keeps the player's choices in memory and passes changes on to the audio device, the window and
 * the world's clock. onCreated loads first and applies after, so the stored values are what take
 * effect. Later a setter changes its field, hands the value to the store and, for sound, window
 * and frame rate, applies it at once. The store, the window and the audio device may each be
 * absent; that step is then skipped and the field still holds the choice.
 */
#include "game/settings/GameSettings.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsStore.h"
#include "game/progress/StoredProgress.h"

namespace game {

engine::SingleInstance<GameSettings> GameSettings::instance;

void GameSettings::onCreated() {
    // A second instance stops here, before it reads the store or touches the sound and window that
    // the first one set.
    if (!instance.claim(*this)) return;
    load();
    applySound();
    applyFullscreen();
    applyFrameRate();
}

engine::SettingsStore* GameSettings::store() {
    return world().service<engine::SettingsStore>();
}

void GameSettings::load() {
    engine::SettingsStore* settings = store();
    if (!settings) return;
    // A missing key keeps the default; a value out of range is brought back into it.
    const StoredProgress stored(*settings, world().log());
    soundOn_ = stored.choice(kSoundKey, 2, 1) == 1;
    volume_ = stored.count(kVolumeKey, kMaxVolume, kMaxVolume);
    cameraView_ = static_cast<CameraStartView>(stored.choice(kCameraViewKey, kCameraStartViews));
    // Without a stored choice the window stays as the command line opened it.
    if (auto* window = world().service<engine::Window>()) fullscreen_ = window->fullscreen();
    // The last argument is what a missing key gives: the window's own state, read just above.
    fullscreen_ = stored.choice(kFullscreenKey, 2, fullscreen_ ? 1 : 0) == 1;
    ghostOn_ = stored.choice(kGhostKey, 2, 1) == 1;
    frameRateChoice_ = stored.choice(kFrameRateKey, kFrameRateChoices);
}

void GameSettings::applySound() {
    auto* audio = world().service<engine::AudioDevice>();
    if (!audio) return;
    audio->setMuted(!soundOn_);
    audio->setMasterVolume(static_cast<float>(volume_) / static_cast<float>(kMaxVolume));
}

void GameSettings::applyFullscreen() {
    auto* window = world().service<engine::Window>();
    if (!window || window->fullscreen() == fullscreen_) return;
    if (!window->setFullscreen(fullscreen_)) {
        world().log().warning(std::string("the window cannot ") +
                              (fullscreen_ ? "fill the screen" : "leave the whole screen"));
        // The field goes back to what the window really shows, so fullscreen() does not report a
        // switch that failed.
        fullscreen_ = window->fullscreen();
    }
}

void GameSettings::applyFrameRate() {
    world().clock().setFramesPerSecond(frameRate());
}

void GameSettings::setSoundOn(bool on) {
    soundOn_ = on;
    if (auto* settings = store()) settings->set(kSoundKey, on ? 1 : 0);
    applySound();
}

void GameSettings::setVolume(int32_t percent) {
    // Field, store and sound all get the clamped value: 130 becomes 100, -5 becomes 0.
    volume_ = std::clamp(percent, 0, kMaxVolume);
    if (auto* settings = store()) settings->set(kVolumeKey, volume_);
    applySound();
}

void GameSettings::setCameraView(CameraStartView view) {
    cameraView_ = view;
    if (auto* settings = store()) settings->set(kCameraViewKey, static_cast<int32_t>(view));
}

void GameSettings::setFullscreen(bool on) {
    fullscreen_ = on;
    // Applied before it is stored, unlike the other settings: applyFullscreen may put fullscreen_
    // back, and the store must get that result.
    applyFullscreen();
    if (auto* settings = store()) settings->set(kFullscreenKey, fullscreen_ ? 1 : 0);
}

void GameSettings::setGhostOn(bool on) {
    ghostOn_ = on;
    if (auto* settings = store()) settings->set(kGhostKey, on ? 1 : 0);
}

void GameSettings::nextFrameRate() {
    frameRateChoice_ = (frameRateChoice_ + 1) % kFrameRateChoices;
    if (auto* settings = store()) settings->set(kFrameRateKey, frameRateChoice_);
    applyFrameRate();
}

void GameSettings::save() {
    if (auto* settings = store()) settings->flush();
}

void GameSettings::onFrame() {
    // With two instances listening, one press of F11 would switch twice and end where it began.
    if (instance.get() != this) return;
    const auto* input = world().service<engine::InputState>();
    if (!input || !input->keyWentDown(engine::Key::F11)) return;
    setFullscreen(!fullscreen_);
    save();
}

}  // namespace game
