#pragma once
// The sound output: a world service and a frame system, wrapping OpenAL Soft.
//
//   engine::AudioDevice audio(world.log(), assetsFolder, headless ? engine::AudioOutput::Silent
//                                                                 : engine::AudioOutput::Default);
//   world.provide(audio);
//   world.addSystem(audio);
//
// Nothing here fails on a machine without a sound card: the device then plays silently (one info
// line says so) and every operation keeps working. Clips and sources made on a device may outlive
// it; the device must outlive the world's frames. Every call belongs on the main thread; a Default
// device's mixing runs on OpenAL's own thread, which never calls back into the game.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class Log;
class OpenAlContext;

enum class AudioOutput {
    // The system's default output; Silent when there is none. On a machine without a sound card
    // ALSA writes a few lines of its own to stderr while the device looks for one.
    Default,
    // Plays into nothing and never touches the system's audio (headless runs). Sources play
    // through at the pace of game time, one frame's worth at each advance, so a seeded headless
    // run repeats exactly.
    Silent,
    // Plays only when rendered into memory by renderSamples(), for tests.
    Memory,
};

class AudioDevice : public FrameSystem {
public:
    // Memory devices mix mono frames at this rate.
    static constexpr int kRenderRate = 44100;
    // A Silent device mixes only to keep every source's place in its clip, so it mixes at
    // OpenAL's lowest rate: a headless race spent a thirtieth of its time mixing at 44.1 kHz.
    static constexpr int kSilentRenderRate = 8000;
    // Clip files larger than this are refused without being read.
    static constexpr size_t kMaxClipFileBytes = 64u << 20;

    // `assetsRoot` is the folder that clip paths are relative to.
    AudioDevice(Log& log, std::filesystem::path assetsRoot,
                AudioOutput output = AudioOutput::Default);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // What the device plays into: Silent when Default found no output.
    AudioOutput output() const { return output_; }

    // The global volume, applied over every source: a share of full loudness in [0, 1]; values
    // outside are clamped, not-a-number is taken as 0.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // The player's own loudness, over the global volume and apart from it (an ad that silences
    // the game and gives the sound back leaves it as the player set it): a share in [0, 1],
    // clamped as setVolume clamps, and a switch that silences everything.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // What the listener hears: the global volume times the master volume, 0 when muted.
    float heardVolume() const;

    // The clip in the WAV file at `path`, relative to the assets folder ("sounds/gallop.wav").
    // Absolute paths, paths that climb out with "..", missing, unreadable, oversized and broken
    // files are refused: an error is logged and null returned. A clip is read once and shared
    // while anyone holds it.
    std::shared_ptr<const AudioClip> loadClip(std::string_view path);

    // Memory devices only: mixes the next `frames` mono frames (kRenderRate per second) and
    // returns them, in [-1, 1].
    std::vector<float> renderSamples(int frames);

    // Clips and sources holding OpenAL memory on this device, for tests and diagnostics.
    size_t clipCount() const;
    size_t voiceCount() const;

    // Moves a Silent device's sources on by the frame's game time.
    void advance(float gameSeconds) override;

private:
    friend class AudioSource;

    // Null when OpenAL gave no device at all: clips then load without sound and sources stay
    // mute.
    const std::shared_ptr<OpenAlContext>& context() const { return context_; }
    void open(AudioOutput requested);
    std::shared_ptr<const AudioClip> readClip(const std::string& path);
    void forgetUnusedClips();
    void applyListenerGain();

    Log& log_;
    std::filesystem::path assetsRoot_;
    AudioOutput output_;
    std::shared_ptr<OpenAlContext> context_;
    float volume_ = 1.0f;
    float masterVolume_ = 1.0f;
    bool muted_ = false;
    double framesOwed_ = 0.0;     // a Silent device's time not yet mixed, in frames
    std::vector<float> discard_;  // where a Silent device mixes to
    std::unordered_map<std::string, std::weak_ptr<const AudioClip>> clips_;
};

}  // namespace engine
