/*
 * Poses, dresses and places one cached horse model for each shot. A fresh ModelPainter per call
 * borrows the model and the pictures, which stay in this object and so outlive it.
 */
#include "tools/assetgen/ads/PosterHorse.h"

#include <glm/gtc/matrix_transform.hpp>

#include "tools/assetgen/ads/NodePose.h"
#include "tools/assetgen/anim/GallopRhythm.h"
#include "tools/assetgen/models/HorseAsset.h"
#include "tools/assetgen/texture/CoatTextures.h"
#include "tools/assetgen/texture/SilkTextures.h"

namespace assetgen {

PosterHorse::PosterHorse() = default;
PosterHorse::~PosterHorse() = default;

void PosterHorse::draw(Raster& raster, const HorseShot& shot, const Sunlight& light) {
    if (!model_) model_ = std::make_unique<GltfModel>(buildHorseModel());
    ModelPainter painter(*model_, light, {"coat", "silk"});
    // A std::map never moves its elements when others are added, so the painter's pointer to a
    // picture stays valid.
    if (!coats_.contains(shot.coat)) coats_.emplace(shot.coat, paintCoat(shot.coat));
    painter.replaceTexture("coat", coats_.at(shot.coat));
    if (shot.silk >= 0) {
        if (!silks_.contains(shot.silk)) silks_.emplace(shot.silk, paintSilk(shot.silk));
        painter.replaceTexture("silk", silks_.at(shot.silk));
    }
    std::vector<ClipMoment> moments;
    if (shot.stride >= 0.0f) {
        // Both clips get the same moment, which keeps the jockey in time with the horse.
        const float seconds = shot.stride * gallop::kStrideSeconds;
        moments = {{"Gallop", seconds}, {"JockeyRide", seconds}};
    }
    // The turn applies first, about the horse's own origin, then the move; a heading of 90 faces
    // +X.
    const engine::Mat4 placement =
        glm::rotate(glm::translate(engine::Mat4(1.0f), shot.at), glm::radians(shot.heading),
                    engine::Vec3(0.0f, 1.0f, 0.0f));
    std::vector<std::string> leaveOut;
    // The silk slot is still null here, and the Saddle subtree is left out.
    if (shot.silk < 0) leaveOut.push_back("Saddle");
    painter.draw(raster, placement, nodeMatrices(*model_, moments), leaveOut);
}

}  // namespace assetgen
