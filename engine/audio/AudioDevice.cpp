/*
 * Opens an OpenAL context, loads clips through a cache and drives the mixing that no sound card
 * does. A Default device without an output falls back to Silent, and advance then mixes into a
 * scratch buffer so that sources still progress. Volume, master volume and mute are kept apart and
 * combined into one listener gain. The context is null when OpenAL gives none, so the methods that
 * use it test for that first.
 */
#include "engine/audio/AudioDevice.h"

#include <cassert>
#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/audio/OpenAlContext.h"
#include "engine/audio/SoundLevels.h"
#include "engine/audio/WavReader.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A long hitch is not worth mixing through in one go; the sounds simply skip ahead less.
constexpr double kMostFramesPerAdvance = AudioDevice::kSilentRenderRate / 4.0;

// Fills `bytes` with the whole file, or returns false with the reason in `problem`. The size is
// tested before the resize, so an oversized file costs no memory. The error_code overloads report
// file system errors without throwing.
bool readFile(const std::filesystem::path& file, std::vector<std::byte>& bytes,
              std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        problem = "there is no such file (" + file.string() + ")";
        return false;
    }
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        problem = "its size cannot be read: " + error.message();
        return false;
    }
    if (size > AudioDevice::kMaxClipFileBytes) {
        problem = "it is " + std::to_string(size) + " bytes long, more than a clip may be (" +
                  std::to_string(AudioDevice::kMaxClipFileBytes) + ")";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        problem = "it cannot be read";
        return false;
    }
    return true;
}

}  // namespace

AudioDevice::AudioDevice(Log& log, std::filesystem::path assetsRoot, AudioOutput output)
    : log_(log), assetsRoot_(std::move(assetsRoot)), output_(output) {
    open(output);
}

// Gives up only the device's own share of the context; clips and voices still held keep it open
// through theirs.
AudioDevice::~AudioDevice() = default;

void AudioDevice::open(AudioOutput requested) {
    std::string failure;
    if (requested == AudioOutput::Default) {
        context_ = OpenAlContext::openDefaultOutput(failure);
        if (context_) {
            log_.debug("sound plays on '" + context_->name() + "'");
            return;
        }
        log_.info("no sound output (" + failure + "); sounds play silently");
        output_ = AudioOutput::Silent;
    }
    // Chosen by output_, not `requested`: a Default device that found no output has just become
    // Silent and mixes at the lower rate.
    const int rate = output_ == AudioOutput::Memory ? kRenderRate : kSilentRenderRate;
    context_ = OpenAlContext::openLoopback(rate, failure);
    if (!context_) {
        log_.error("no sound at all: " + failure + "; sounds load but never play");
    }
}

void AudioDevice::setVolume(float volume) {
    volume_ = clampVolume(volume);
    applyListenerGain();
}

void AudioDevice::setMasterVolume(float volume) {
    masterVolume_ = clampVolume(volume);
    applyListenerGain();
}

void AudioDevice::setMuted(bool muted) {
    muted_ = muted;
    applyListenerGain();
}

float AudioDevice::heardVolume() const {
    return muted_ ? 0.0f : volume_ * masterVolume_;
}

void AudioDevice::applyListenerGain() {
    if (!context_) return;
    context_->makeCurrent();
    alListenerf(AL_GAIN, heardVolume());
}

std::shared_ptr<const AudioClip> AudioDevice::loadClip(std::string_view path) {
    std::string problem;
    const std::optional<AssetFile> asset = resolveAssetPath(assetsRoot_, path, problem);
    if (!asset) {
        log_.error("sound '" + std::string(path) + "' is refused: " + problem);
        return nullptr;
    }
    const std::string& key = asset->key;
    // The cache holds weak pointers and so keeps no clip alive. An entry whose clip has gone fails
    // to lock, and the file is read again.
    if (auto found = clips_.find(key); found != clips_.end()) {
        if (auto clip = found->second.lock()) return clip;
    }
    auto clip = readClip(key);
    // Failures are not cached, so the next request for the path tries the file again. Expired
    // entries are swept out before each insertion, which keeps the map from growing with clips no
    // longer in use.
    if (clip) {
        forgetUnusedClips();
        clips_[key] = clip;
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioDevice::readClip(const std::string& path) {
    std::vector<std::byte> bytes;
    std::string problem;
    if (!readFile(assetsRoot_ / path, bytes, problem)) {
        log_.error("sound '" + path + "' cannot be loaded: " + problem);
        return nullptr;
    }
    WavReadResult wav = readWav(bytes);
    if (!wav.ok()) {
        log_.error("sound '" + path + "' is refused: " + wav.error);
        return nullptr;
    }
    auto clip = AudioClip::create(context_, path, wav.sound, problem);
    if (!clip) log_.error("sound '" + path + "' cannot be loaded: " + problem);
    return clip;
}

void AudioDevice::forgetUnusedClips() {
    std::erase_if(clips_, [](const auto& entry) { return entry.second.expired(); });
}

std::vector<float> AudioDevice::renderSamples(int frames) {
    assert(output_ == AudioOutput::Memory && "only a Memory device renders on request");
    // Repeats the assert's condition for builds without asserts, where a wrong call gets an empty
    // vector.
    if (output_ != AudioOutput::Memory || !context_ || frames <= 0) return {};
    std::vector<float> samples(static_cast<size_t>(frames));
    context_->render(samples.data(), frames);
    return samples;
}

size_t AudioDevice::clipCount() const {
    return context_ ? context_->bufferCount : 0;
}

size_t AudioDevice::voiceCount() const {
    return context_ ? context_->sourceCount : 0;
}

void AudioDevice::advance(float gameSeconds) {
    // Written as !(x > 0) so that not-a-number is turned away along with zero and negative times.
    if (output_ != AudioOutput::Silent || !context_ || !(gameSeconds > 0.0f)) return;
    // Whole frames are mixed and the fraction is carried over. A step of 1/60 s owes 8000 / 60 =
    // 133.33 frames: 133 are mixed and about 0.33 waits for the next call. A step of one second
    // owes 8000, is cut to 2000 (a quarter second), and the rest is dropped.
    framesOwed_ = std::min(framesOwed_ + gameSeconds * kSilentRenderRate, kMostFramesPerAdvance);
    const double whole = std::floor(framesOwed_);
    framesOwed_ -= whole;
    discard_.resize(static_cast<size_t>(whole));
    context_->render(discard_.data(), static_cast<int>(whole));
}

}  // namespace engine
