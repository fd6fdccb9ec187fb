/*
 * Shrinks an 8-bit picture to half size with a box filter. For each new texel, spanOf picks the
 * source rows and columns, and halfSize averages that block one channel at a time, writing the
 * results in row order without padding.
 */
#include "engine/render/detail/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace engine::render_detail {

namespace {

// Source texels [first, last] along one direction that destination texel `at` covers: two,
// or three at the end of an odd side, so that no source texel is left out.
struct Span {
    int first;
    int last;
};

// A side of 5 halves to 2: texel 0 covers 0 to 1 and texel 1 covers 2 to 4. A side of 1 cannot
// shrink and covers itself.
Span spanOf(int at, int sourceSize, int halfSize) {
    if (sourceSize == 1) return {0, 0};
    const int first = at * 2;
    const int last = at == halfSize - 1 ? sourceSize - 1 : first + 1;
    return {first, last};
}

}  // namespace

Image halfSize(const Image& level) {
    Image half;
    half.name = level.name;
    half.channels = level.channels;
    half.width = std::max(1, level.width / 2);
    half.height = std::max(1, level.height / 2);
    const auto channels = static_cast<size_t>(level.channels);
    const auto sourceRow = static_cast<size_t>(level.width) * channels;
    half.pixels.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) *
                       channels);
    uint8_t* out = half.pixels.data();
    for (int y = 0; y < half.height; ++y) {
        const Span rows = spanOf(y, level.height, half.height);
        for (int x = 0; x < half.width; ++x) {
            const Span columns = spanOf(x, level.width, half.width);
            const int count = (rows.last - rows.first + 1) * (columns.last - columns.first + 1);
            for (size_t c = 0; c < channels; ++c) {
                // At most 9 texels of 255 add up to 2295. Adding half the count rounds to nearest:
                // four texels totalling 10 give (10 + 2) / 4 = 3, not 2.
                int sum = 0;
                for (int sy = rows.first; sy <= rows.last; ++sy) {
                    const uint8_t* row = level.pixels.data() + static_cast<size_t>(sy) * sourceRow;
                    for (int sx = columns.first; sx <= columns.last; ++sx) {
                        sum += row[static_cast<size_t>(sx) * channels + c];
                    }
                }
                *out++ = static_cast<uint8_t>((sum + count / 2) / count);
            }
        }
    }
    return half;
}

}  // namespace engine::render_detail
