#pragma once
// WAV files built byte by byte for audio tests: a sine tone in any of the layouts the reader
// takes, and the helpers to break one at a known offset.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>

namespace testing_support {

struct WavTone {
    int channels = 1;
    int bitsPerSample = 16;
    int sampleRate = 44100;
    int frames = 4400;
    float hertz = 441.0f;         // 100 frames a period at 44100 Hz: 4400 frames loop seamlessly
    float amplitude = 0.5f;       // per channel
    std::string chunkBeforeData;  // a whole extra chunk, header included
};

inline void put16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

inline std::string u32(uint32_t value) {
    std::string bytes(4, '\0');
    put32(bytes, 0, value);
    return bytes;
}

inline std::string u16(uint16_t value) {
    std::string bytes(2, '\0');
    put16(bytes, 0, value);
    return bytes;
}

inline std::string sineSamples(const WavTone& tone) {
    std::string samples;
    for (int frame = 0; frame < tone.frames; ++frame) {
        const double phase = 2.0 * std::numbers::pi * tone.hertz * frame / tone.sampleRate;
        const double value = tone.amplitude * std::sin(phase);
        for (int channel = 0; channel < tone.channels; ++channel) {
            if (tone.bitsPerSample == 8) {
                samples +=
                    static_cast<char>(static_cast<uint8_t>(std::lround(128.0 + 127.0 * value)));
            } else {
                samples +=
                    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767.0 * value))));
            }
        }
    }
    return samples;
}

// The canonical layout: "RIFF" size "WAVE", a 16-byte "fmt " chunk at 12, then (after the extra
// chunk, if any) "data" with its size at 40 and the samples from 44.
inline std::string wavBytes(const WavTone& tone = {}) {
    const auto frameBytes = static_cast<uint16_t>(tone.channels * tone.bitsPerSample / 8);
    const std::string samples = sineSamples(tone);
    std::string body = "WAVE";
    body += "fmt " + u32(16) + u16(1) + u16(static_cast<uint16_t>(tone.channels)) +
            u32(static_cast<uint32_t>(tone.sampleRate)) +
            u32(static_cast<uint32_t>(tone.sampleRate) * frameBytes) + u16(frameBytes) +
            u16(static_cast<uint16_t>(tone.bitsPerSample));
    body += tone.chunkBeforeData;
    body += "data" + u32(static_cast<uint32_t>(samples.size())) + samples;
    if (samples.size() % 2 != 0) body += '\0';
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace testing_support
