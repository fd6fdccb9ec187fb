#include "engine/app/ButtonClickSound.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace engine {

// The first one enabled clicks: a second copy of a kept object (a scene loaded again) must not
// take over and then, destroyed, leave the presses with no click.
void ButtonClickSound::onEnabled() {
    if (!world().service<ButtonPressListener>()) world().provide<ButtonPressListener>(*this);
}

void ButtonClickSound::onDisabled() {
    world().withdraw<ButtonPressListener>(*this);
}

void ButtonClickSound::buttonPressed(const Button& button) {
    if (!button.onPress.empty()) return;
    auto* audio = world().service<AudioDevice>();
    // Muted, a click must not start: it would still be heard if the sound came back mid-clip.
    if (!audio || audio->muted()) return;
    if (AudioSource* s = source(*audio)) s->play();
}

AudioSource* ButtonClickSound::source(AudioDevice& audio) {
    if (!source_) {
        source_ = &object().add<AudioSource>();
        source_->setClip(audio.loadClip(clip));
    }
    source_->setVolume(volume);
    return source_;
}

}  // namespace engine
