#pragma once
// Reads one glTF 2.0 model file (.glb, or .gltf with its buffers and pictures embedded or in
// files beside it) into a ModelAsset in the game's frame.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ModelAsset.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/core/PictureUploader.h"

namespace engine {

struct ModelFileResult {
    std::shared_ptr<const ModelAsset> model;  // null when the file is refused
    std::string problem;                      // why it was refused
    std::vector<std::string> issues;          // what was left out of a model that loaded
};

// How a model's pictures are read, and where they go once decoded.
struct ModelPictures {
    PictureUploader* uploader = nullptr;  // when given, takes each (see PictureUploader)
    PictureRead read = PictureRead::Whole;
};

// `assetsRoot` bounds the files a .gltf may point at; `source` names the model in the result.
ModelFileResult readModelFile(const std::filesystem::path& file,
                              const std::filesystem::path& assetsRoot, std::string source,
                              ModelPictures pictures = {});
// The same for the bytes of a model file that lies in `folder` (which files it names are
// relative to).
ModelFileResult readModelBytes(std::vector<unsigned char> bytes,
                               const std::filesystem::path& folder,
                               const std::filesystem::path& assetsRoot, std::string source,
                               ModelPictures pictures = {});

}  // namespace engine
