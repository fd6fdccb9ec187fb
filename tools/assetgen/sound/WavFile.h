#pragma once
// WAV files: PCM, 16-bit, mono, in the canonical 44-byte header layout.

#include <cstdint>
#include <span>
#include <vector>

namespace assetgen {

std::vector<uint8_t> encodeWav(std::span<const int16_t> samples, int sampleRate);

}  // namespace assetgen
