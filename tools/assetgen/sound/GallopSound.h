#pragma once
// sounds/gallop.wav: one gallop stride of hoofbeats (four beats, then the silent moment with
// every hoof off the ground), in step with the horse's Gallop clip. It loops seamlessly: beats
// that ring past the end carry on at the start, and the loop point falls where all is quiet.

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kGallopSampleRate = 22050;

std::vector<int16_t> synthesizeGallop();

}  // namespace assetgen
