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

ClipVertex between(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.clip + (b.clip - a.clip) * t, a.uv + (b.uv - a.uv) * t};
}

// The part of the triangle in front of the near plane: none, a triangle or a quad. Returns the
// number of corners written to `out`.
int clipNear(const ClipVertex (&corners)[3], ClipVertex (&out)[4]) {
    int count = 0;
    for (size_t i = 0; i < 3; ++i) {
        const ClipVertex& p = corners[i];
        const ClipVertex& q = corners[(i + 1) % 3];
        const bool pIn = p.clip.w >= kNear;
        const bool qIn = q.clip.w >= kNear;
        if (pIn) out[count++] = p;
        if (pIn != qIn) out[count++] = between(p, q, (kNear - p.clip.w) / (q.clip.w - p.clip.w));
    }
    return count;
}

uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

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
    viewProjection_ = glm::perspective(glm::radians(camera.fovY), aspect, kNear, 1000.0f) *
                      glm::lookAt(camera.eye, camera.target, Vec3(0.0f, 1.0f, 0.0f));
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
        const float inverseW = 1.0f / v.clip.w;
        const Vec2 ndc = Vec2(v.clip) * inverseW;
        polygon[i] = {{(ndc.x * 0.5f + 0.5f) * static_cast<float>(columns_),
                       (0.5f - ndc.y * 0.5f) * static_cast<float>(rows_)},
                      inverseW,
                      v.uv * inverseW};
    }
    for (int i = 2; i < count; ++i) fill(polygon[0], polygon[i - 1], polygon[i], surface);
}

void Raster::fill(const Projected& a, const Projected& b, const Projected& c,
                  const Surface& surface) {
    const float area = edge(a.at, b.at, c.at);
    if (std::abs(area) < 1e-6f) return;
    const float y0f = std::min({a.at.y, b.at.y, c.at.y});
    const float y1f = std::max({a.at.y, b.at.y, c.at.y});
    const int y0 = std::max(0, static_cast<int>(std::floor(y0f)));
    const int y1 = std::min(rows_ - 1, static_cast<int>(std::ceil(y1f)));
    // Each barycentric weight is linear across the screen: w = dx * x + dy * y + w0.
    struct Weight {
        float dx, dy, w0;
    };
    auto weight = [area](Vec2 p, Vec2 q) {
        // edge(p, q, s) / area, written out.
        return Weight{-(q.y - p.y) / area, (q.x - p.x) / area,
                      ((q.y - p.y) * p.x - (q.x - p.x) * p.y) / area};
    };
    const Weight weights[3] = {weight(b.at, c.at), weight(c.at, a.at), weight(a.at, b.at)};
    const Vec3 tint(surface.tint.r, surface.tint.g, surface.tint.b);
    Texels texels;
    if (surface.texture != nullptr) {
        texels = {surface.texture->pixels().data(), surface.texture->width(),
                  surface.texture->height(), surface.repeat};
    }
    for (int y = y0; y <= y1; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        // The span of sample centres on this row where every weight is at least 0.
        float from = 0.0f;
        float to = static_cast<float>(columns_);
        for (const Weight& w : weights) {
            const float atRow = w.dy * sy + w.w0;
            if (w.dx == 0.0f) {
                if (atRow < 0.0f) to = -1.0f;
            } else if (w.dx > 0.0f) {
                from = std::max(from, -atRow / w.dx);
            } else {
                to = std::min(to, -atRow / w.dx);
            }
        }
        const int x0 = std::max(0, static_cast<int>(std::ceil(from - 0.5f)));
        const int x1 = std::min(columns_ - 1, static_cast<int>(std::floor(to - 0.5f)));
        if (x1 < x0) continue;
        // Stepping along the row adds each weight's slope.
        const float sx0 = static_cast<float>(x0) + 0.5f;
        float wa = weights[0].dx * sx0 + weights[0].dy * sy + weights[0].w0;
        float wb = weights[1].dx * sx0 + weights[1].dy * sy + weights[1].w0;
        float* depth = inverseW_.data() + static_cast<size_t>(y * columns_);
        bool drawn = false;
        for (int x = x0; x <= x1; ++x, wa += weights[0].dx, wb += weights[1].dx) {
            const float ca = std::max(0.0f, wa);
            const float cb = std::max(0.0f, wb);
            const float cc = std::max(0.0f, 1.0f - ca - cb);
            const float inverseW = ca * a.inverseW + cb * b.inverseW + cc * c.inverseW;
            if (inverseW <= depth[x]) continue;
            depth[x] = inverseW;
            drawn = true;
            const Vec2 uv = (ca * a.uvOverW + cb * b.uvOverW + cc * c.uvOverW) / inverseW;
            const Vec3 colour = colourAt(texels, tint, uv, 1.0f / inverseW);
            uint8_t* rgb = rgb_.data() + (static_cast<size_t>(y * columns_ + x)) * 3;
            rgb[0] = toByte(colour.x);
            rgb[1] = toByte(colour.y);
            rgb[2] = toByte(colour.z);
        }
        if (drawn) {
            drawnX0_ = std::min(drawnX0_, x0);
            drawnX1_ = std::max(drawnX1_, x1);
            drawnY0_ = std::min(drawnY0_, y);
            drawnY1_ = std::max(drawnY1_, y);
        }
    }
}

Vec3 Raster::colourAt(const Texels& texels, Vec3 tint, Vec2 uv, float distance) const {
    Vec3 colour = tint;
    if (texels.data != nullptr) {
        auto texel = [&](float t, int size) {
            const int i = static_cast<int>(std::floor(t * static_cast<float>(size)));
            return texels.repeat ? ((i % size) + size) % size : std::clamp(i, 0, size - 1);
        };
        const uint8_t* p =
            texels.data +
            (texel(uv.y, texels.height) * texels.width + texel(uv.x, texels.width)) * 3;
        colour *= Vec3(p[0], p[1], p[2]) * (1.0f / 255.0f);
    }
    if (distance > haze_.from) {
        const Vec3 far(haze_.color.r, haze_.color.g, haze_.color.b);
        colour += (far - colour) * smoothStep((distance - haze_.from) / (haze_.to - haze_.from));
    }
    return colour;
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
                     const Vec3 average = sum / (covered * 255.0f);
                     return mix(old, {average.x, average.y, average.z, 1.0f}, covered / perPixel);
                 });
}

}  // namespace assetgen
