#pragma once
// The game's horse (models/horse.glb as the generator builds it) for posters: any of the coats,
// ridden by a jockey in any of the silks or led bare, galloping or standing. The posters share
// one, which builds the model when first drawn and paints each coat and silk only once.

#include <map>
#include <memory>

#include "tools/assetgen/ads/ModelPainter.h"
#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

struct HorseShot {
    int coat = 0;
    int silk = -1;         // -1: no saddle and no jockey
    float stride = -1.0f;  // part of the gallop stride in [0, 1); below 0 standing
    engine::Vec3 at{0.0f};
    float heading = 0.0f;  // degrees about +Y; 0 faces +Z
};

class PosterHorse {
public:
    PosterHorse();
    ~PosterHorse();

    void draw(Raster& raster, const HorseShot& shot, const Sunlight& light);

private:
    std::unique_ptr<GltfModel> model_;
    std::map<int, Canvas> coats_;
    std::map<int, Canvas> silks_;
};

}  // namespace assetgen
