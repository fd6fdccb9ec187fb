/*
 * Connects a scene object's lifecycle to a clip and an OpenAL voice. Creation cleans the designer
 * values and loads the clip; the voice is made by the first play() that needs it and given up on
 * disabling or destruction. Volume, pitch and loop are stored here and passed on to the voice if
 * there is one, so values set beforehand apply at the next play().
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SoundLevels.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Defined here, where AudioVoice is a complete type, because the header only declares it and
// unique_ptr must be able to delete it.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::describe(Fields<AudioSource>& fields) {
    fields.field("clip", &AudioSource::clipPath_)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop_)
        .field("pitch", &AudioSource::pitch_)
        .field("playOnStart", &AudioSource::playOnStart_);
}

void AudioSource::onCreated() {
    // Designer values arrive unchecked.
    volume_ = clampVolume(volume_);
    pitch_ = clampPitch(pitch_);
    // A clip already set is kept in preference to the one named by the path.
    if (clipPath_.empty() || clip_) return;
    // The device logs why a clip cannot be loaded.
    if (AudioDevice* audio = device()) clip_ = audio->loadClip(clipPath_);
}

void AudioSource::onEnabled() {
    if (playOnStart_) play();
}

// The place in the clip is lost with the voice: enabling again plays from the start if
// playOnStart_ is set, and otherwise not at all.
void AudioSource::onDisabled() {
    voice_.reset();
}

void AudioSource::onDestroyed() {
    voice_.reset();
    clip_.reset();
}

AudioDevice* AudioSource::device() {
    AudioDevice* audio = world().service<AudioDevice>();
    if (!audio) warnOnce("there is no AudioDevice in the world");
    return audio;
}

// One flag covers every reason, so after the first warning a different problem on the same source
// is not logged.
void AudioSource::warnOnce(std::string_view problem) {
    if (warned_) return;
    warned_ = true;
    world().log().warning("AudioSource on '" + object().path() +
                          "' cannot play: " + std::string(problem));
}

// Returns true with voice_ set, or false with it null. A failed attempt is not remembered, so the
// next play() tries again.
bool AudioSource::prepareVoice() {
    if (voice_) return true;
    AudioDevice* audio = device();
    // A device without OpenAL has said so once already; its sources stay quietly mute.
    if (!audio || !audio->context()) return false;
    std::string failure;
    voice_ = AudioVoice::create(audio->context(), failure);
    if (!voice_) warnOnce(failure);
    return voice_ != nullptr;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        warnOnce("it is not active and enabled");
        return;
    }
    if (!clip_) {
        warnOnce("it has no clip");
        return;
    }
    if (!prepareVoice()) return;
    voice_->play(clip_, volume_, pitch_, loop_);
}

void AudioSource::stop() {
    if (voice_) voice_->stop();
}

bool AudioSource::isPlaying() const {
    return voice_ && voice_->playing();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Stopping first makes the voice let go of the old clip; the voice itself stays for the next
    // play().
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = clampVolume(volume);
    if (voice_) voice_->setVolume(volume_);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = clampPitch(pitch);
    if (voice_) voice_->setPitch(pitch_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_) voice_->setLoop(loop_);
}

}  // namespace engine
