#pragma once
// Private to engine/audio. One OpenAL source: what an AudioSource plays through while it is
// enabled. A voice is 2D: it sits on the listener, so it is never panned or faded by distance.

#include <memory>
#include <string>

namespace engine {

class AudioClip;
class OpenAlContext;

class AudioVoice {
public:
    // Null, with the reason in `failure`, when OpenAL has no source to spare.
    static std::unique_ptr<AudioVoice> create(std::shared_ptr<OpenAlContext> context,
                                              std::string& failure);
    // Stops and hands the OpenAL source back.
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Plays `clip` from its start (restarting it when already playing). The clip must come from
    // this voice's device.
    void play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    // Stops and lets go of the clip.
    void stop();
    bool playing() const;

    void setVolume(float volume);
    void setPitch(float pitch);
    void setLoop(bool loop);

private:
    AudioVoice(std::shared_ptr<OpenAlContext> context, unsigned source);

    std::shared_ptr<OpenAlContext> context_;
    unsigned source_;
    // Held while attached: OpenAL cannot delete a buffer a source still has.
    std::shared_ptr<const AudioClip> attached_;
};

}  // namespace engine
