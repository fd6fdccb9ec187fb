/*
 * Turns asset paths into shared models and pictures, and builds scene objects from models. A path
 * is first resolved against the root to a file and a key; the key looks up a map that holds
 * failures as well as results, and only a miss reads the file. The quiet loaders hand a problem
 * back as text, and model() and image() log it on top of them. Models reach a world through
 * instantiate() or expand(), which share one builder and differ in who makes the objects.
 */
#include "engine/assets/AssetLibrary.h"

#include "engine/assets/AssetLimits.h"
#include "engine/assets/ModelFile.h"
#include "engine/assets/ModelObjects.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/core/AssetPath.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The log is held by reference, so it must outlive the library.
AssetLibrary::AssetLibrary(std::filesystem::path assetsRoot, Log& log)
    : root_(std::move(assetsRoot)), log_(log) {}

void AssetLibrary::provideTo(World& world) {
    world.provide<AssetLibrary>(*this);
    world.provide<ModelExpander>(*this);
    world.provide<ShapeAssets>(*this);
}

AssetLibrary::LoadedModel AssetLibrary::loadModel(const std::string& path) {
    LoadedModel refused;
    const std::optional<AssetFile> file = resolveAssetPath(root_, path, refused.problem);
    // Refusals cost nothing to repeat and are not kept.
    if (!file) return refused;
    if (auto it = models_.find(file->key); it != models_.end()) return it->second;
    ModelFileResult result = readModelFile(file->file, root_, file->key, {uploader_, pictureRead_});
    // Logged before the result is kept: a later hit in models_ returns above and does not report
    // the same losses again.
    for (const std::string& issue : result.issues) log_.error("model '" + path + "': " + issue);
    LoadedModel loaded{std::move(result.model), std::move(result.problem)};
    return models_.emplace(file->key, std::move(loaded)).first->second;
}

std::shared_ptr<const ModelAsset> AssetLibrary::model(const std::string& path) {
    const LoadedModel loaded = loadModel(path);
    // Runs on each call, so a kept failure is logged again for each request although its file is
    // not read again.
    if (!loaded.model) log_.error("model '" + path + "': " + loaded.problem);
    return loaded.model;
}

std::shared_ptr<const Image> AssetLibrary::loadImage(const std::string& path,
                                                     std::string& problem) {
    const std::optional<AssetFile> file = resolveAssetPath(root_, path, problem);
    if (!file) return nullptr;
    auto it = images_.find(file->key);
    if (it == images_.end()) {
        LoadedImage loaded;
        loaded.image = readImage(file->file, file->key, loaded.problem);
        it = images_.emplace(file->key, std::move(loaded)).first;
    }
    // Set on hits too, so a kept failure gives its reason each time and not just on the first
    // load.
    problem = it->second.problem;
    return it->second.image;
}

std::shared_ptr<Image> AssetLibrary::readImage(const std::filesystem::path& file,
                                               const std::string& key, std::string& problem,
                                               bool mipmapped) {
    std::vector<unsigned char> bytes;
    if (!readFileBytes(file, asset_limits::kMaxFileBytes, bytes, problem)) return nullptr;
    std::shared_ptr<Image> decoded =
        decodePicture(bytes.data(), bytes.size(), key, problem, pictureRead_);
    // Set before the hand-over, so the flag is already in place when the uploader gets the
    // picture.
    if (decoded) decoded->mipmapped = mipmapped;
    handOverPixels(uploader_, decoded);
    return decoded;
}

std::shared_ptr<const Image> AssetLibrary::freshImage(const std::string& path, std::string& problem,
                                                      bool mipmapped) {
    const std::optional<AssetFile> file = resolveAssetPath(root_, path, problem);
    // Goes past images_ both ways: two calls with one path read the file twice and give two
    // separate pictures.
    return file ? readImage(file->file, file->key, problem, mipmapped) : nullptr;
}

std::shared_ptr<const Image> AssetLibrary::image(const std::string& path) {
    std::string problem;
    std::shared_ptr<const Image> loaded = loadImage(path, problem);
    if (!loaded) log_.error("picture '" + path + "': " + problem);
    return loaded;
}

SceneObject* AssetLibrary::instantiate(World& world, const std::string& path, SceneObject* parent) {
    const std::shared_ptr<const ModelAsset> asset = model(path);
    if (!asset) return nullptr;
    SceneObject& root =
        world.createObject(std::filesystem::path(asset->source).stem().string(), parent);
    // The builder gets its objects from this callback; expand() passes one that asks its
    // ObjectMaker instead.
    buildModelObjects(*asset, root, [&world](SceneObject& under, std::string name) -> SceneObject& {
        return world.createObject(std::move(name), &under);
    });
    return &root;
}

// An empty string means success. The root is the caller's and is only filled here, whereas
// instantiate() makes its own; a refusal leaves it untouched.
std::string AssetLibrary::expand(const std::string& source, SceneObject& root, ObjectMaker& maker) {
    const LoadedModel loaded = loadModel(source);
    if (!loaded.model) return loaded.problem;
    buildModelObjects(*loaded.model, root,
                      [&maker](SceneObject& under, std::string name) -> SceneObject& {
                          return maker.makeChild(under, std::move(name));
                      });
    return {};
}

}  // namespace engine
