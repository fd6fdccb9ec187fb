// Meshes and looks by asset reference ("models/horse.glb#Body", "textures/coat3.png").

#include <charconv>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct SplitReference {
    std::string file;
    std::string inside;  // after the first '#'
    // Tells "models/horse.glb#" from "models/horse.glb". Both leave `inside` empty, but findLook()
    // refuses the first and reads the second as a picture.
    bool named = false;  // a '#' was there
};

// Cuts at the first '#', so later ones stay in the inner part: "models/horse.glb#Head#1" gives
// "models/horse.glb" and "Head#1".
SplitReference split(std::string_view reference) {
    const size_t hash = reference.find('#');
    if (hash == std::string_view::npos) return {std::string(reference), {}, false};
    return {std::string(reference.substr(0, hash)), std::string(reference.substr(hash + 1)), true};
}

// "Head#1": node "Head", part 1; nothing when the text has no such suffix.
bool splitPartIndex(std::string_view inside, std::string_view& node, size_t& part) {
    // The last '#' counts here, so a node name may hold others: "Saddle#old#2" is node
    // "Saddle#old", part 2.
    const size_t hash = inside.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == inside.size()) return false;
    const std::string_view digits = inside.substr(hash + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), part);
    // The number must use up all the text: "1a" stops early and "-1" does not parse as unsigned.
    // `part` may have been written by then, so callers use it only after true.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    node = inside.substr(0, hash);
    return true;
}

// The result points into `model` and is valid only as long as the model is. A path without a part
// number means the node's first part.
const ModelPart* findPart(const ModelAsset& model, std::string_view inside, std::string& problem) {
    // A node name may itself hold a '#', so the whole text is tried as a path first.
    if (const ModelNode* node = model.node(inside)) {
        if (!node->parts.empty()) return &node->parts.front();
        problem = "node '" + std::string(inside) + "' has no mesh";
        return nullptr;
    }
    std::string_view nodePath;
    size_t part = 0;
    if (splitPartIndex(inside, nodePath, part)) {
        if (const ModelNode* node = model.node(nodePath)) {
            // Parts count from 0: with two parts "Head#1" is the second and "Head#2" is refused.
            if (part < node->parts.size()) return &node->parts[part];
            problem = "node '" + std::string(nodePath) + "' has " +
                      std::to_string(node->parts.size()) + " mesh part(s); there is no part " +
                      std::to_string(part);
            return nullptr;
        }
    }
    problem = "the model has no node '" + std::string(inside) + "'";
    return nullptr;
}

}  // namespace

std::shared_ptr<const Mesh> AssetLibrary::findMesh(std::string_view reference,
                                                   std::string& problem) {
    const SplitReference ref = split(reference);
    // Refuses both a missing '#' and an empty name after it, before a file is read.
    if (!ref.named || ref.inside.empty()) {
        problem = "a mesh reference names a model node after '#' (\"models/horse.glb#Body\")";
        return nullptr;
    }
    const LoadedModel loaded = loadModel(ref.file);
    if (!loaded.model) {
        problem = "model '" + ref.file + "': " + loaded.problem;
        return nullptr;
    }
    const ModelPart* part = findPart(*loaded.model, ref.inside, problem);
    // On null, findPart() has already written the problem.
    return part ? part->mesh : nullptr;
}

std::shared_ptr<const SurfaceLook> AssetLibrary::findLook(std::string_view reference,
                                                          std::string& problem) {
    const SplitReference ref = split(reference);
    if (!ref.named) {
        std::shared_ptr<const Image> picture = loadImage(ref.file, problem);
        if (!picture) {
            problem = "picture '" + ref.file + "': " + problem;
            return nullptr;
        }
        // The address is a sound key because images_ keeps the picture as long as the library
        // lives, so no other picture can take its place. Two spellings of one path reach the same
        // picture and therefore the same look.
        std::shared_ptr<const SurfaceLook>& look = pictureLooks_[picture.get()];
        // Null means that operator[] has just made the entry; the first request fills it.
        if (!look) look = std::make_shared<const SurfaceLook>(SurfaceLook{Color{}, picture});
        return look;
    }
    if (ref.inside.empty()) {
        problem = "a look reference names a material after '#' (\"models/horse.glb#Coat\")";
        return nullptr;
    }
    const LoadedModel loaded = loadModel(ref.file);
    if (!loaded.model) {
        problem = "model '" + ref.file + "': " + loaded.problem;
        return nullptr;
    }
    const ModelMaterial* material = loaded.model->material(ref.inside);
    if (!material) {
        problem = "the model has no material '" + ref.inside + "'";
        return nullptr;
    }
    // Shares the model's ownership: the look lives as long as the model does.
    return std::shared_ptr<const SurfaceLook>(loaded.model, &material->look);
}

std::shared_ptr<const Mesh> AssetLibrary::mesh(const std::string& reference) {
    std::string problem;
    std::shared_ptr<const Mesh> found = findMesh(reference, problem);
    // Reads, for example, "mesh 'models/horse.glb#Tail': the model has no node 'Tail'".
    if (!found) log_.error("mesh '" + reference + "': " + problem);
    return found;
}

// Differs from findLook() only in logging the problem, once for each failed call.
std::shared_ptr<const SurfaceLook> AssetLibrary::look(const std::string& reference) {
    std::string problem;
    std::shared_ptr<const SurfaceLook> found = findLook(reference, problem);
    if (!found) log_.error("look '" + reference + "': " + problem);
    return found;
}

}  // namespace engine
