// The WAV reader on any bytes: a sound it can play or a refusal with a reason.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/WavReader.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::WavReadResult result =
        engine::readWav(std::as_bytes(std::span<const uint8_t>(data, size)));
    // A refused file leaves no sound to check.
    if (!result.ok()) return 0;
    const engine::PcmSound& sound = result.sound;
    fuzz::check(sound.channels == 1 || sound.channels == 2, "a sound is mono or stereo");
    fuzz::check(sound.bitsPerSample == 8 || sound.bitsPerSample == 16, "samples are 8 or 16 bits");
    fuzz::check(sound.sampleRate >= engine::kMinWavSampleRate &&
                    sound.sampleRate <= engine::kMaxWavSampleRate,
                "the sample rate is within the limits");
    // Bytes in one sample of every channel: 16-bit stereo gives 2 * 16 / 8 = 4, 8-bit mono gives
    // 1. The checks above rule out zero, which the remainder below could not divide by.
    const size_t frameBytes = static_cast<size_t>(sound.channels * sound.bitsPerSample / 8);
    fuzz::check(sound.samples.size() % frameBytes == 0, "the samples are whole frames");
    // A length claimed in the file must not yield more sample bytes than the input has.
    fuzz::check(sound.samples.size() <= size, "the samples come from the file");
    return 0;
}
