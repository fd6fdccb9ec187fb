#pragma once
// A sound read from a WAV file and handed to the audio device, ready to play on any number of
// AudioSources of the device that loaded it. Made by AudioDevice::loadClip and shared; the
// sound's memory is freed when the last holder lets go.

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class OpenAlContext;
struct PcmSound;

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The asset path it was loaded from, relative to the assets folder.
    const std::string& path() const { return path_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frameCount() const { return frameCount_; }
    // Length at a pitch of 1.
    float seconds() const {
        return static_cast<float>(frameCount_) / static_cast<float>(sampleRate_);
    }

private:
    friend class AudioDevice;
    friend class AudioVoice;

    // Hands `sound` to OpenAL. Null, with the reason in `failure`, when OpenAL refuses it. With
    // no context (a device without OpenAL) the clip keeps its description only.
    static std::shared_ptr<const AudioClip> create(std::shared_ptr<OpenAlContext> context,
                                                   std::string path, const PcmSound& sound,
                                                   std::string& failure);
    AudioClip(std::shared_ptr<OpenAlContext> context, std::string path, const PcmSound& sound,
              unsigned buffer);

    std::shared_ptr<OpenAlContext> context_;
    std::string path_;
    int channels_;
    int sampleRate_;
    size_t frameCount_;
    unsigned buffer_;  // the OpenAL buffer name; 0 when there is none
};

}  // namespace engine
