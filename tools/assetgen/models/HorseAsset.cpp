/*
 * Assembles horse, saddle, jockey and their clips in one model. Indices flow downwards: textures
 * feed the materials, materials go in three structs to the add functions, and the rigs and saddle
 * node these return go to the clip builders. The steps depend on each other in that order.
 */
#include "tools/assetgen/models/HorseAsset.h"

#include "tools/assetgen/anim/HorseClips.h"
#include "tools/assetgen/anim/JockeyClips.h"
#include "tools/assetgen/models/HorseModel.h"
#include "tools/assetgen/models/JockeyModel.h"
#include "tools/assetgen/models/Palette.h"
#include "tools/assetgen/models/SaddleModel.h"
#include "tools/assetgen/texture/CoatTextures.h"
#include "tools/assetgen/texture/SilkTextures.h"

namespace assetgen {

namespace {

// The factor multiplies the texture, so white leaves the painted colours as they are.
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kEmbeddedCoat = 1;
constexpr int kEmbeddedSilk = 0;

}  // namespace

GltfModel buildHorseModel() {
    GltfModel model;
    // Atlases clamp so an area's edge never samples its neighbour across the texture's border.
    const int coatTexture = model.addTexture({"coat", paintCoat(kEmbeddedCoat).png(), false});
    const int silkTexture = model.addTexture({"silk", paintSilk(kEmbeddedSilk).png(), true});

    HorseMaterials horse;
    horse.coat = model.addMaterial({"Coat", kWhite, coatTexture, 0.0f, 0.6f});
    horse.hoof = model.addMaterial({"Hoof", linearColor(0.16f, 0.14f, 0.13f), -1, 0.0f, 0.5f});
    horse.eye = model.addMaterial({"Eye", linearColor(0.04f, 0.03f, 0.03f), -1, 0.0f, 0.2f});
    SaddleMaterials saddle;
    saddle.cloth =
        model.addMaterial({"SaddleCloth", linearColor(0.95f, 0.95f, 0.92f), -1, 0.0f, 0.9f});
    saddle.leather =
        model.addMaterial({"Leather", linearColor(0.30f, 0.17f, 0.09f), -1, 0.0f, 0.55f});
    // The only material here with metallic 1; the last two numbers are metallic and roughness.
    saddle.metal = model.addMaterial({"Metal", linearColor(0.72f, 0.72f, 0.74f), -1, 1.0f, 0.35f});
    JockeyMaterials jockey;
    jockey.silk = model.addMaterial({"Silk", kWhite, silkTexture, 0.0f, 0.45f});
    jockey.skin = model.addMaterial({"Skin", linearColor(0.86f, 0.66f, 0.52f), -1, 0.0f, 0.7f});
    jockey.breeches =
        model.addMaterial({"Breeches", linearColor(0.96f, 0.96f, 0.94f), -1, 0.0f, 0.8f});
    jockey.boots = model.addMaterial({"Boots", linearColor(0.06f, 0.05f, 0.05f), -1, 0.0f, 0.35f});

    // addJockey and horseClips both take the saddle's node, so the saddle has to be added before
    // either.
    const HorseRig horseRig = addHorse(model, horse);
    const int saddleNode = addSaddle(model, saddle);
    const JockeyRig jockeyRig = addJockey(model, saddleNode, jockey);
    // By now the horse, saddle and jockey have been added, so the rigs are complete. Horse clips
    // come first in the list, jockey clips after them.
    for (GltfClip& clip : horseClips(model, horseRig, saddleNode))
        model.clips.push_back(std::move(clip));
    for (GltfClip& clip : jockeyClips(model, jockeyRig)) model.clips.push_back(std::move(clip));
    return model;
}

}  // namespace assetgen
