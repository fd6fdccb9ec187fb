#pragma once
// The module's WAV reader: RIFF/WAVE files holding PCM samples, 8-bit (unsigned) or 16-bit
// (signed, little-endian), mono or stereo. Everything else (other encodings, other sample sizes,
// more channels, truncated or inconsistent files) is refused with a reason, never read past.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    int channels = 0;                // 1 or 2
    int bitsPerSample = 0;           // 8 or 16
    int sampleRate = 0;              // frames per second
    std::vector<std::byte> samples;  // interleaved frames, as stored in the file

    size_t frameCount() const {
        return samples.size() / static_cast<size_t>(channels * bitsPerSample / 8);
    }
};

struct WavReadResult {
    PcmSound sound;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Sample rates outside this range are refused as absurd.
inline constexpr int kMinWavSampleRate = 1000;
inline constexpr int kMaxWavSampleRate = 192000;

WavReadResult readWav(std::span<const std::byte> file);

}  // namespace engine
