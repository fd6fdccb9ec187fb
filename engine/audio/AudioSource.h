#pragma once
// Plays a clip on its object, in 2D (no position, no distance: every source sounds as if at the
// listener), through the world's AudioDevice.
//
// Designer fields: "clip" (an asset path, loaded when the source is created), "volume" (a share
// of full loudness in [0, 1], default 1), "loop" (default false), "pitch" (a speed factor,
// default 1, clamped to [0.01, 255]: OpenAL refuses negative pitches and plays none higher),
// "playOnStart" (default false: when set, the source starts playing each time it is enabled).
//
// A source plays only while active and enabled; disabling or destroying it stops it and hands its
// OpenAL source back. A source that cannot play (no clip, as for one added at run time without
// setClip; no AudioDevice in the world; not enabled) ignores play() and says why in at most one
// warning.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

class AudioClip;
class AudioDevice;
class AudioVoice;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    static void describe(Fields<AudioSource>& fields);

    // Plays the clip from its start; restarts it when already playing.
    void play();
    void stop();
    // False once a clip that does not loop has played to its end.
    bool isPlaying() const;

    // Stops what is playing and takes `clip` (from this world's device) for the next play().
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    // These take effect at once, also on a sound already playing.
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }

    void setPlayOnStart(bool play) { playOnStart_ = play; }
    bool playOnStart() const { return playOnStart_; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    AudioDevice* device();
    bool prepareVoice();
    void warnOnce(std::string_view problem);

    std::string clipPath_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnStart_ = false;
    bool warned_ = false;
    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace engine
