/*
 * Wraps one OpenAL source, from its generation to its deletion. OpenAL calls act on whichever
 * context is current, so each method makes its own context current first. The voice holds a share
 * of the clip whose buffer is attached, because OpenAL will not delete a buffer that a source
 * still uses. Whenever a clip is released, the source must therefore have dropped its buffer
 * beforehand.
 */
#include "engine/audio/AudioVoice.h"

#include <cassert>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlContext.h"

namespace engine {

std::unique_ptr<AudioVoice> AudioVoice::create(std::shared_ptr<OpenAlContext> context,
                                               std::string& failure) {
    context->makeCurrent();
    // Clears any earlier error, so that the check below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        failure =
            "OpenAL has no source to spare (" + std::to_string(context->sourceCount) + " in use)";
        return nullptr;
    }
    ++context->sourceCount;
    // On the listener and never attenuated: a plain 2D sound.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return std::unique_ptr<AudioVoice>(new AudioVoice(std::move(context), source));
}

AudioVoice::AudioVoice(std::shared_ptr<OpenAlContext> context, unsigned source)
    : context_(std::move(context)), source_(source) {}

AudioVoice::~AudioVoice() {
    context_->makeCurrent();
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    --context_->sourceCount;
    // attached_ goes after the source, so its buffer is free to delete.
}

void AudioVoice::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    assert(clip && clip->context_ == context_);
    // Buffer names mean something only on the device that made them, so a clip from another
    // context is turned away.
    if (!clip || clip->context_ != context_) return;
    context_->makeCurrent();
    // A buffer can only be attached to a stopped source; stopping also makes play restart.
    alSourceStop(source_);
    // Replaying the same clip leaves its buffer attached. For a new clip the buffer is swapped
    // first, since assigning attached_ may free the old clip and delete its buffer.
    if (attached_ != clip) {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip->buffer_));
        attached_ = std::move(clip);
    }
    alSourcef(source_, AL_GAIN, volume);
    alSourcef(source_, AL_PITCH, pitch);
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source_);
}

void AudioVoice::stop() {
    context_->makeCurrent();
    alSourceStop(source_);
    // Attaching buffer 0 detaches the clip's buffer, which has to happen before attached_ lets the
    // clip go.
    alSourcei(source_, AL_BUFFER, 0);
    attached_.reset();
}

bool AudioVoice::playing() const {
    context_->makeCurrent();
    // Starts as stopped, so a query that fails and writes nothing reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioVoice::setVolume(float volume) {
    context_->makeCurrent();
    alSourcef(source_, AL_GAIN, volume);
}

void AudioVoice::setPitch(float pitch) {
    context_->makeCurrent();
    alSourcef(source_, AL_PITCH, pitch);
}

void AudioVoice::setLoop(bool loop) {
    context_->makeCurrent();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

}  // namespace engine
