/*
 * Packs mono 16-bit samples behind a RIFF header into one byte vector, written strictly front to
 * back, so the sizes are worked out before the data they count.
 */
#include "tools/assetgen/sound/WavFile.h"

#include <string_view>

namespace assetgen {

std::vector<uint8_t> encodeWav(std::span<const int16_t> samples, int sampleRate) {
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto tag = [&out](std::string_view text) {
        for (char c : text) out.push_back(static_cast<uint8_t>(c));
    };
    // Shifts bytes out lowest first, whatever the host's byte order: 22050 (0x5622) in 4 bytes
    // becomes 22 56 00 00.
    auto little = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const auto rate = static_cast<uint32_t>(sampleRate);
    tag("RIFF");
    // Leaves out the 8 bytes up to the end of this field: 44 - 8 = 36.
    little(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    little(16, 4);  // format chunk size
    little(1, 2);   // PCM
    little(1, 2);   // mono
    little(rate, 4);
    little(rate * 2, 4);  // bytes per second
    little(2, 2);         // bytes per frame
    little(16, 2);        // bits per sample
    tag("data");
    little(dataBytes, 4);
    for (int16_t s : samples) little(static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace assetgen
