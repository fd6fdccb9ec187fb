// ads/horses.png: the field of eight thundering down the home straight of the game's own track,
// seen from a camera car just ahead of them; the background is smeared as the camera pans.

#include <glm/gtc/matrix_transform.hpp>

#include "tools/assetgen/ads/AdPosters.h"
#include "tools/assetgen/ads/ModelPainter.h"
#include "tools/assetgen/ads/NodePose.h"
#include "tools/assetgen/ads/PosterScenery.h"
#include "tools/assetgen/models/TrackModel.h"
#include "tools/assetgen/models/TreeModel.h"

namespace assetgen {

using engine::Color;
using engine::Vec3;

namespace {

constexpr Color kZenith = rgb(0.20f, 0.42f, 0.78f);
constexpr Color kHorizon = rgb(0.74f, 0.85f, 0.94f);

// Ahead of the field near the outside rail, looking back across it to the infield; the field
// is past the finish line, so the line is behind the camera.
constexpr float kAlong = 24.0f;
const Camera kCamera{{-50.5f, 1.5f, 27.0f + kAlong}, {-38.0f, 1.3f, 14.5f + kAlong}, 36.0f};
// The sun behind the camera, on the field's near side.
const Sunlight kLight{{-0.6f, 0.7f, 0.5f}, 0.55f, 0.6f};

void drawScenery(Canvas& canvas) {
    Raster raster(canvas.width(), canvas.height(), kCamera, 1, {kHorizon, 60.0f, 320.0f});
    const GltfModel track = buildTrackModel();
    const ModelPainter trackPainter(track, kLight);
    trackPainter.draw(raster, engine::Mat4(1.0f), nodeMatrices(track));
    // Trees in the infield beyond the far rail, fading into the haze.
    for (int kind = 0; kind < kTreeKinds; ++kind) {
        const GltfModel tree = buildTreeModel(kind);
        const ModelPainter treePainter(tree, kLight);
        const std::vector<engine::Mat4> nodes = nodeMatrices(tree);
        for (int i = kind; i < 24; i += kTreeKinds) {
            // In the infield, a loose double row.
            const float z = 40.0f + kAlong - 8.0f * static_cast<float>(i);
            const float x = -12.0f + 7.0f * static_cast<float>((i * 5) % 4);
            treePainter.draw(raster, glm::translate(engine::Mat4(1.0f), Vec3(x, 0.0f, z)), nodes);
        }
    }
    raster.compositeOnto(canvas);
}

void drawField(Canvas& canvas, PosterHorse& horse) {
    Raster raster(canvas.width(), canvas.height(), kCamera);
    struct Runner {
        int coat, silk;
        float x, z, stride;
    };
    // Every coat once, the leader nearest; strides out of step, as a real field runs.
    const Runner runners[] = {{5, 1, -45.0f, 21.0f, 0.05f}, {3, 4, -42.0f, 19.2f, 0.55f},
                              {0, 2, -46.5f, 17.0f, 0.30f}, {6, 3, -38.8f, 17.2f, 0.80f},
                              {4, 0, -43.2f, 14.8f, 0.15f}, {2, 5, -36.0f, 14.6f, 0.65f},
                              {7, 1, -40.0f, 12.2f, 0.40f}, {1, 4, -45.0f, 11.5f, 0.90f}};
    // Dirt kicked up behind each horse, farthest first, under the horses.
    for (size_t i = std::size(runners); i-- > 0;) {
        const Vec3 heels(runners[i].x, 0.25f, runners[i].z + kAlong - 1.3f);
        for (int puff = 0; puff < 3; ++puff) {
            const auto k = static_cast<float>(puff);
            const Vec3 at = heels + Vec3(-0.5f * k, 0.1f * k, -0.8f * k);
            const engine::Vec2 centre = raster.pixelOf(at);
            const float size = glm::distance(centre, raster.pixelOf(at + Vec3(0.0f, 0.6f, 0.0f)));
            glow(canvas, centre, {size * 2.4f, size * 1.3f}, rgb(0.80f, 0.67f, 0.50f), 0.6f);
        }
    }
    for (const Runner& r : runners) {
        const Vec3 at(r.x, 0.0f, r.z + kAlong);
        horse.draw(raster, {r.coat, r.silk, r.stride, at, 0.0f}, kLight);
    }
    raster.compositeOnto(canvas);
}

}  // namespace

Canvas paintHorsesPoster(PosterHorse& horse) {
    Canvas canvas(kPosterWidth, kPosterHeight, kHorizon);
    verticalGradient(canvas, 0, kPosterHeight / 2, kZenith, kHorizon);
    // Fair-weather clouds, soft-edged.
    const engine::Vec2 clouds[] = {{150, 70}, {205, 55}, {250, 78}, {610, 40},
                                   {660, 28}, {720, 45}, {860, 95}, {900, 85}};
    for (const engine::Vec2& c : clouds) glow(canvas, c, {60, 40}, rgb(1.0f, 1.0f, 1.0f), 0.55f);
    drawScenery(canvas);
    panBlur(canvas, 0, kPosterHeight, 9);
    drawField(canvas, horse);
    calmBottom(canvas, 0.2f, rgb(0.10f, 0.07f, 0.05f));
    return canvas;
}

}  // namespace assetgen
