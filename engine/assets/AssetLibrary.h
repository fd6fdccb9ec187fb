#pragma once
// The game's models and pictures, loaded from the assets folder on first use and kept for the
// run. A world service: provideTo() offers it both as AssetLibrary and as the ModelExpander that
// lets scene files name models ("model": "models/horse.glb").
//
// Asset paths are relative to the assets root; an absolute path or one with ".." is refused.
// Models are glTF 2.0 (.glb, or .gltf whose files lie below the root), converted to the game's
// left-handed frame by mirroring X; pictures are PNG or JPEG, at most 8192 pixels on a side. A
// file that cannot be used gives null and one error naming it and the problem; a model that
// loads without some of its parts (a missing picture) logs each loss once, on first load.
//
// Asset references name something inside a model file after a '#', or a picture alone:
//   mesh  "models/horse.glb#Body"           the mesh of the node at that path below the model
//         "models/horse.glb#Saddle/Jockey/Torso"   root; "#Head#1" is the node's second mesh
//                                          part (the object the model builds as "Head#1")
//   look  "models/horse.glb#Coat"           the material of that name in the model file
//         "textures/coat3.png"              that picture on plain white
// Meshes and looks are shared: every use of a reference gets the same one. A reference that
// names nothing usable gives null and one error naming the reference and the problem.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/ModelAsset.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/core/MeshShape.h"
#include "engine/core/ModelExpander.h"
#include "engine/core/PictureUploader.h"
#include "engine/math/Image.h"

namespace engine {

class Log;
class SceneObject;
class World;

class AssetLibrary final : public ModelExpander, public ShapeAssets {
public:
    AssetLibrary(std::filesystem::path assetsRoot, Log& log);

    const std::filesystem::path& root() const { return root_; }
    // From now on every picture loaded, alone or in a model, goes to `uploader` and keeps no
    // pixels once it has been copied; null (the start) keeps them. Pictures loaded before stay
    // as they are. Set it before the first load and take it away before the uploader goes.
    void setPictureUploader(PictureUploader* uploader) { uploader_ = uploader; }
    // How pictures loaded from now on, alone or in a model, are read: whole (the start), or for
    // a world that draws nothing, from their header alone, with no pixels (see PictureDecoder).
    // Pictures loaded before stay as they are.
    void setPictureRead(PictureRead read) { pictureRead_ = read; }
    // Offers this library to `world` as its AssetLibrary, ModelExpander and ShapeAssets.
    void provideTo(World& world);

    std::shared_ptr<const ModelAsset> model(const std::string& path);
    std::shared_ptr<const Image> image(const std::string& path);
    // The picture read afresh and not kept by the library: it lives (on the GPU too) only as
    // long as its user holds it. For pictures that come and go, such as the ads' creatives.
    // Null with the problem when it cannot be used; nothing is logged. `mipmapped` as in Image.
    std::shared_ptr<const Image> freshImage(const std::string& path, std::string& problem,
                                            bool mipmapped = true);
    // By asset reference (see above).
    std::shared_ptr<const Mesh> mesh(const std::string& reference);
    std::shared_ptr<const SurfaceLook> look(const std::string& reference);
    // The same without logging: the problem is handed back instead.
    std::shared_ptr<const Mesh> findMesh(std::string_view reference, std::string& problem) override;
    std::shared_ptr<const SurfaceLook> findLook(std::string_view reference,
                                                std::string& problem) override;

    // A new object named after the model file ("horse" for models/horse.glb) under `parent` (or
    // at the root of the active scene) with the model's nodes below it. Null, after an error,
    // when the model cannot be loaded.
    SceneObject* instantiate(World& world, const std::string& path, SceneObject* parent = nullptr);

    std::string expand(const std::string& source, SceneObject& root, ObjectMaker& maker) override;

private:
    struct LoadedModel {
        std::shared_ptr<const ModelAsset> model;
        std::string problem;
    };
    struct LoadedImage {
        std::shared_ptr<const Image> image;
        std::string problem;
    };
    // Loads on first request, keyed by the path's canonical spelling; a failure is kept too, so
    // a broken file is read once.
    LoadedModel loadModel(const std::string& path);
    std::shared_ptr<const Image> loadImage(const std::string& path, std::string& problem);
    std::shared_ptr<Image> readImage(const std::filesystem::path& file, const std::string& key,
                                     std::string& problem, bool mipmapped = true);

    std::filesystem::path root_;
    Log& log_;
    PictureUploader* uploader_ = nullptr;
    PictureRead pictureRead_ = PictureRead::Whole;
    std::map<std::string, LoadedModel, std::less<>> models_;
    std::map<std::string, LoadedImage, std::less<>> images_;
    // Looks made of a picture alone, one per picture.
    std::map<const Image*, std::shared_ptr<const SurfaceLook>> pictureLooks_;
};

}  // namespace engine
