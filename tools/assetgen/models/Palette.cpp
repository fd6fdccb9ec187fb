/*
 * Converts sRGB colours to linear with the standard piecewise curve: 0.5 becomes about 0.214.
 * Alpha is 1.
 */
#include "tools/assetgen/models/Palette.h"

#include <cmath>

namespace assetgen {

namespace {

float toLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : static_cast<float>(std::pow((c + 0.055) / 1.055, 2.4));
}

}  // namespace

engine::Color linearColor(float r, float g, float b) {
    return {toLinear(r), toLinear(g), toLinear(b), 1.0f};
}

}  // namespace assetgen
