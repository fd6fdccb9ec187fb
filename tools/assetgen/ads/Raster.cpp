/*
 * Each triangle goes to clip space, is cut at the near plane, projected to sample positions and
 * filled row by row into a supersampled colour buffer, with 1/w kept as the depth. Because the
 * depth test settles overlaps, triangles may arrive in almost any order. Compositing reads both
 * buffers afterwards and visits only the bounds that filling has widened. Nothing resets the
 * buffers, so one object accumulates one picture.
 */
#include "tools/assetgen/ads/Raster.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/assetgen/anim/Easing.h"

namespace assetgen {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kNear = 0.1f;

struct ClipVertex {
    Vec4 clip;
    Vec2 uv;
};

// Blending linearly is exact here because positions and uvs are both still undivided by w.
ClipVertex between(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.clip + (b.clip - a.clip) * t, a.uv + (b.uv - a.uv) * t};
}

// The part of the triangle in front of the near plane: none, a triangle or a quad. Returns the
// number of corners written to `out`.
int clipNear(const ClipVertex (&corners)[3], ClipVertex (&out)[4]) {
    // Walks the edges in order, keeping each corner in front and adding a point wherever an edge
    // crosses the plane. One corner in front gives 3 points, two give 4, which is why `out` holds
    // 4.
    int count = 0;
    for (size_t i = 0; i < 3; ++i) {
        const ClipVertex& p = corners[i];
        const ClipVertex& q = corners[(i + 1) % 3];
        const bool pIn = p.clip.w >= kNear;
        const bool qIn = q.clip.w >= kNear;
        if (pIn) out[count++] = p;
        // Finds where w reaches kNear: from w 0.3 to -0.1, t is -0.2 / -0.4 = 0.5 and the new w is
        // 0.1. The ends lie on different sides, so the divisor is never zero.
        if (pIn != qIn) out[count++] = between(p, q, (kNear - p.clip.w) / (q.clip.w - p.clip.w));
    }
    return count;
}

// Value arithmetic rather than std::clamp and std::max, whose references to temporaries the
// address sanitizer tracks on the stack: these run for every sample.
float atLeastZero(float v) {
    return v > 0.0f ? v : 0.0f;
}

uint8_t toByte(float value) {
    const float unit = value < 1.0f ? atLeastZero(value) : 1.0f;
    return static_cast<uint8_t>(unit * 255.0f + 0.5f);
}

// Twice the signed area of a, b, p; the sign flips with the winding.
float edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// The buffers are sized from columns_ and rows_, so those members must stay declared ahead of
// them.
Raster::Raster(int width, int height, const Camera& camera, int samples, Haze haze)
    : width_(width),
      height_(height),
      samples_(samples),
      columns_(width * samples),
      rows_(height * samples),
      haze_(haze),
      inverseW_(static_cast<size_t>(columns_ * rows_), 0.0f),
      rgb_(static_cast<size_t>(columns_ * rows_) * 3, 0) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // The far distance only shapes clip z, which nothing here reads, so geometry beyond it is
    // still drawn.
    viewProjection_ = glm::perspective(glm::radians(camera.fovY), aspect, kNear, 1000.0f) *
                      glm::lookAt(camera.eye, camera.target, Vec3(0.0f, 1.0f, 0.0f));
}

Vec2 Raster::pixelOf(Vec3 world) const {
    const Vec4 clip = viewProjection_ * Vec4(world, 1.0f);
    if (clip.w < kNear) return Vec2(-1e6f);
    const Vec2 ndc = Vec2(clip) / clip.w;
    // The y axis flips because picture rows run downwards: ndc (0.5, 0.5) on an 800 by 400 picture
    // gives (600, 100).
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width_),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(height_)};
}

void Raster::triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                      const Surface& surface) {
    const ClipVertex corners[3] = {{viewProjection_ * Vec4(a.position, 1.0f), a.uv},
                                   {viewProjection_ * Vec4(b.position, 1.0f), b.uv},
                                   {viewProjection_ * Vec4(c.position, 1.0f), c.uv}};
    ClipVertex kept[4];
    const int count = clipNear(corners, kept);
    Projected polygon[4];
    for (int i = 0; i < count; ++i) {
        const ClipVertex& v = kept[i];
        // Across the screen 1/w and uv/w vary linearly while w and uv do not, so these are what
        // fill() interpolates.
        const float inverseW = 1.0f / v.clip.w;
        const Vec2 ndc = Vec2(v.clip) * inverseW;
        polygon[i] = {{(ndc.x * 0.5f + 0.5f) * static_cast<float>(columns_),
                       (0.5f - ndc.y * 0.5f) * static_cast<float>(rows_)},
                      inverseW,
                      v.uv * inverseW};
    }
    // Fans out from the first corner: a quad becomes (0, 1, 2) and (0, 2, 3), and a count of 0
    // draws nothing.
    for (int i = 2; i < count; ++i) fill(polygon[0], polygon[i - 1], polygon[i], surface);
}

namespace {

// A barycentric weight is linear across the screen: w = dx * x + dy * y + w0.
struct Weight {
    float dx, dy, w0;
};

// The weight of the corner opposite the edge p -> q: edge(p, q, s) / area, written out.
Weight opposite(Vec2 p, Vec2 q, float area) {
    // Dividing by the signed area makes the weights positive inside for either winding, so both
    // faces get drawn.
    return {-(q.y - p.y) / area, (q.x - p.x) / area,
            ((q.y - p.y) * p.x - (q.x - p.x) * p.y) / area};
}

// Where on a row of sample centres the weight is at least 0, narrowing [from, to].
void narrow(const Weight& w, float y, float& from, float& to) {
    const float atRow = w.dy * y + w.w0;
    if (w.dx == 0.0f) {
        // The weight is constant along this row; if negative, an end of -1 leaves no samples.
        if (atRow < 0.0f) to = -1.0f;
    } else if (w.dx > 0.0f) {
        // A rising weight bounds the span on the left: slope 0.1 and -0.5 at x = 0 start it at 5.
        from = std::max(from, -atRow / w.dx);
    } else {
        to = std::min(to, -atRow / w.dx);
    }
}

inline int wrap(int i, int size, bool repeat) {
    // The remainder keeps the sign of i, hence the second step: -1 with size 4 gives -1, then 3.
    if (repeat) return ((i % size) + size) % size;
    return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

}  // namespace

// Kept to plain local values: the sanitizers of the debug build slow every array and stack
// access down, and the inner loop runs for every sample.
void Raster::fill(const Projected& a, const Projected& b, const Projected& c,
                  const Surface& surface) {
    const float area = edge(a.at, b.at, c.at);
    // A sliver or edge-on triangle would make the weights divide by almost zero.
    if (std::abs(area) < 1e-6f) return;
    // Triangles are not clipped at the picture's sides, so the row and column limits here keep
    // writes inside the buffers.
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.at.y, b.at.y, c.at.y}))));
    const int y1 =
        std::min(rows_ - 1, static_cast<int>(std::ceil(std::max({a.at.y, b.at.y, c.at.y}))));
    const Weight wa = opposite(b.at, c.at, area);
    const Weight wb = opposite(c.at, a.at, area);
    const Weight wc = opposite(a.at, b.at, area);
    const float tr = surface.tint.r;
    const float tg = surface.tint.g;
    const float tb = surface.tint.b;
    const uint8_t* texels = surface.texture != nullptr ? surface.texture->pixels().data() : nullptr;
    const int tw = texels != nullptr ? surface.texture->width() : 1;
    const int th = texels != nullptr ? surface.texture->height() : 1;
    const bool repeat = surface.repeat;
    // The default Haze ends at 2e9, so it skips the haze work altogether.
    const bool hazy = haze_.to < 1e9f;
    for (int y = y0; y <= y1; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        float from = 0.0f;
        float to = static_cast<float>(columns_);
        narrow(wa, sy, from, to);
        narrow(wb, sy, from, to);
        narrow(wc, sy, from, to);
        // Picks the samples whose centres lie within the span: 2.3 to 5.2 gives x0 = 2 (centre
        // 2.5) and x1 = 4 (centre 4.5).
        const int x0 = std::max(0, static_cast<int>(std::ceil(from - 0.5f)));
        const int x1 = std::min(columns_ - 1, static_cast<int>(std::floor(to - 0.5f)));
        if (x1 < x0) continue;
        // Stepping along the row adds each weight's slope.
        const float sx0 = static_cast<float>(x0) + 0.5f;
        float ka = wa.dx * sx0 + wa.dy * sy + wa.w0;
        float kb = wb.dx * sx0 + wb.dy * sy + wb.w0;
        float* depth = inverseW_.data() + static_cast<size_t>(y) * static_cast<size_t>(columns_);
        uint8_t* rgb = rgb_.data() + static_cast<size_t>(y) * static_cast<size_t>(columns_) * 3;
        bool drawn = false;
        for (int x = x0; x <= x1; ++x, ka += wa.dx, kb += wb.dx) {
            // Rounding can push a weight slightly below zero at the ends of a span. The third
            // weight follows from the three summing to 1.
            const float ca = atLeastZero(ka);
            const float cb = atLeastZero(kb);
            const float cc = atLeastZero(1.0f - ca - cb);
            const float inverseW = ca * a.inverseW + cb * b.inverseW + cc * c.inverseW;
            // Larger 1/w is nearer, and the initial 0 loses to any surface. On a tie the earlier
            // triangle stays.
            if (inverseW <= depth[x]) continue;
            depth[x] = inverseW;
            drawn = true;
            float r = tr;
            float g = tg;
            float bl = tb;
            if (texels != nullptr) {
                // Dividing the interpolated uv/w by the interpolated 1/w restores
                // perspective-correct uvs.
                const float w = 1.0f / inverseW;
                const float u = (ca * a.uvOverW.x + cb * b.uvOverW.x + cc * c.uvOverW.x) * w;
                const float v = (ca * a.uvOverW.y + cb * b.uvOverW.y + cc * c.uvOverW.y) * w;
                const int tx =
                    wrap(static_cast<int>(std::floor(u * static_cast<float>(tw))), tw, repeat);
                const int ty =
                    wrap(static_cast<int>(std::floor(v * static_cast<float>(th))), th, repeat);
                const uint8_t* p = texels + (static_cast<size_t>(ty) * static_cast<size_t>(tw) +
                                             static_cast<size_t>(tx)) *
                                                3;
                constexpr float kUnit = 1.0f / 255.0f;
                r *= p[0] * kUnit;
                g *= p[1] * kUnit;
                bl *= p[2] * kUnit;
            }
            if (hazy) {
                // This is w, the depth along the viewing direction rather than the straight-line
                // distance. With haze from 40 to 110, a depth of 75 gives t = 0.5, an even mix.
                const float distance = 1.0f / inverseW;
                if (distance > haze_.from) {
                    const float t = smoothStep((distance - haze_.from) / (haze_.to - haze_.from));
                    r += (haze_.color.r - r) * t;
                    g += (haze_.color.g - g) * t;
                    bl += (haze_.color.b - bl) * t;
                }
            }
            uint8_t* out = rgb + static_cast<size_t>(x) * 3;
            out[0] = toByte(r);
            out[1] = toByte(g);
            out[2] = toByte(bl);
        }
        if (drawn) {
            drawnX0_ = std::min(drawnX0_, x0);
            drawnX1_ = std::max(drawnX1_, x1);
            drawnY0_ = std::min(drawnY0_, y);
            drawnY1_ = std::max(drawnY1_, y);
        }
    }
}

void Raster::compositeOnto(Canvas& canvas) const {
    const int n = samples_;
    const auto perPixel = static_cast<float>(n * n);
    // Only the pixels round what was drawn.
    canvas.shade(drawnX0_ / n, drawnY0_ / n, drawnX1_ / n + 1, drawnY1_ / n + 1,
                 [&](int x, int y, Color old) {
                     float covered = 0.0f;
                     Vec3 sum(0.0f);
                     for (int sy = 0; sy < n; ++sy) {
                         for (int sx = 0; sx < n; ++sx) {
                             const auto i =
                                 static_cast<size_t>((y * n + sy) * columns_ + x * n + sx);
                             if (inverseW_[i] <= 0.0f) continue;
                             covered += 1.0f;
                             sum += Vec3(rgb_[i * 3], rgb_[i * 3 + 1], rgb_[i * 3 + 2]);
                         }
                     }
                     if (covered == 0.0f) return old;
                     // Averages over the covered samples alone, so empty ones don't darken edges.
                     // With one of four samples covered, its full colour is mixed in at 0.25.
                     const Vec3 average = sum / (covered * 255.0f);
                     return mix(old, {average.x, average.y, average.z, 1.0f}, covered / perPixel);
                 });
}

}  // namespace assetgen
