/*
 * Uploads decoded samples into an OpenAL buffer and deletes that buffer with the clip. The clip
 * shares ownership of the context, so the buffer can still be deleted after the device that loaded
 * it is gone. create and the destructor keep the context's bufferCount in step with the buffers
 * that exist.
 */
#include "engine/audio/AudioClip.h"

#include <string>
#include <type_traits>

#include "engine/audio/OpenAlContext.h"
#include "engine/audio/WavReader.h"

namespace engine {

// The destructor passes &buffer_ where OpenAL takes a pointer to ALuint, so the two types must be
// identical, not merely convertible.
static_assert(std::is_same_v<ALuint, unsigned>, "OpenAL names are kept as unsigned");

AudioClip::AudioClip(std::shared_ptr<OpenAlContext> context, std::string path,
                     const PcmSound& sound, unsigned buffer)
    : context_(std::move(context)),
      path_(std::move(path)),
      channels_(sound.channels),
      sampleRate_(sound.sampleRate),
      frameCount_(sound.frameCount()),
      buffer_(buffer) {}

std::shared_ptr<const AudioClip> AudioClip::create(std::shared_ptr<OpenAlContext> context,
                                                   std::string path, const PcmSound& sound,
                                                   std::string& failure) {
    // Stays 0 without a context; the destructor takes that as nothing to delete.
    ALuint buffer = 0;
    if (context) {
        context->makeCurrent();
        alGetError();  // a stale error must not be taken for this upload's
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            failure = "OpenAL has no buffer to spare";
            return nullptr;
        }
        const bool mono = sound.channels == 1;
        const ALenum format = sound.bitsPerSample == 8
                                  ? (mono ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8)
                                  : (mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16);
        // 16-bit WAV samples are little-endian, as OpenAL expects on every device we ship to.
        alBufferData(buffer, format, sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size()), sound.sampleRate);
        // A refused upload still leaves a generated buffer, which no clip owns yet, so it is
        // deleted here. bufferCount has not been raised at this point and needs no undoing.
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            const ALchar* reason = alGetString(error);
            failure =
                std::string("OpenAL refuses the samples: ") + (reason ? reason : "unknown error");
            return nullptr;
        }
        ++context->bufferCount;
    }
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(context), std::move(path), sound, buffer));
}

AudioClip::~AudioClip() {
    if (!context_ || buffer_ == 0) return;
    context_->makeCurrent();
    alDeleteBuffers(1, &buffer_);
    --context_->bufferCount;
}

}  // namespace engine
