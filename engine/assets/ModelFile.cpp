#include "engine/assets/ModelFile.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/GltfConversion.h"
#include "engine/core/FileBytes.h"

namespace engine {

namespace {

// What the parser may read besides the model file itself: files below the assets root only.
struct FileAccess {
    std::filesystem::path root;
};

bool insideRoot(const FileAccess& access, const std::string& file) {
    const std::filesystem::path relative =
        std::filesystem::path(file).lexically_normal().lexically_relative(access.root);
    return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

bool fileExists(const std::string& file, void* user) {
    std::error_code error;
    return insideRoot(*static_cast<FileAccess*>(user), file) &&
           std::filesystem::is_regular_file(file, error);
}

// The parser's own expansion goes through the shell's word expansion; a file name is a name.
std::string keepPath(const std::string& path, void*) {
    return path;
}

bool readFile(std::vector<unsigned char>* out, std::string* err, const std::string& file,
              void* user) {
    if (!insideRoot(*static_cast<FileAccess*>(user), file)) {
        if (err) *err += "'" + file + "' lies outside the assets folder\n";
        return false;
    }
    std::string problem;
    if (!readFileBytes(file, asset_limits::kMaxFileBytes, *out, problem)) {
        if (err) *err += "'" + file + "': " + problem + "\n";
        return false;
    }
    return true;
}

bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "the model loader writes no files\n";
    return false;
}

// Pictures are decoded later, by decodePicture under the loader's own limits: the parser's own
// decoder (stb_image) never sees them. One held in a buffer view is left there: the parser hands
// over its bytes before checking that the view lies inside the buffer.
bool keepPictureBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
    if (image->bufferView < 0 && bytes && size > 0) image->image.assign(bytes, bytes + size);
    return true;
}

std::string tidy(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool parse(const std::vector<unsigned char>& bytes, const std::filesystem::path& folder,
           FileAccess& access, tinygltf::Model& model, std::string& problem) {
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(keepPictureBytes, nullptr);
    parser.SetFsCallbacks({fileExists, keepPath, readFile, refuseWrite, &access});
    std::string err;
    std::string warn;
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const auto length = static_cast<unsigned int>(bytes.size());
    const std::string base = folder.string();
    bool ok = false;
    try {
        ok = binary ? parser.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), length, base)
                    : parser.LoadASCIIFromString(&model, &err, &warn,
                                                 reinterpret_cast<const char*>(bytes.data()),
                                                 length, base);
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!ok)
        problem = (binary ? "not a readable .glb file: " : "not a readable glTF file: ") +
                  (err.empty() ? std::string("the parser gave no reason") : tidy(err));
    return ok;
}

// Every material, used or not: a look may be chosen by name for another mesh. One that does not
// hold together is left out with an issue, unless a mesh uses it (which refuses the model).
std::vector<ModelMaterial> convertMaterials(GltfContext& context, LookTable& looks) {
    const std::vector<tinygltf::Material>& materials = context.gltf.materials;
    std::vector<ModelMaterial> converted;
    converted.reserve(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        const std::string name =
            materials[i].name.empty() ? "material" + std::to_string(i) : materials[i].name;
        try {
            converted.push_back({name, looks.look(static_cast<int>(i))});
        } catch (const ModelFormatError& e) {
            context.issues.push_back("material '" + name + "' is left out: " + e.what());
        }
    }
    return converted;
}

ModelAsset convert(GltfContext& context, std::string source) {
    const tinygltf::Model& gltf = context.gltf;
    if (!gltf.extensionsRequired.empty()) {
        std::string names;
        for (const std::string& name : gltf.extensionsRequired) names += " " + name;
        throw ModelFormatError("it needs glTF extensions this game does not read:" + names);
    }
    ModelAsset model;
    model.source = std::move(source);
    const std::vector<std::string> paths = convertNodes(context, model);
    LookTable looks(context);
    std::vector<std::vector<ModelPart>> meshParts(gltf.meshes.size());
    std::vector<bool> converted(gltf.meshes.size(), false);
    for (size_t i = 0; i < gltf.nodes.size(); ++i) {
        const int mesh = gltf.nodes[i].mesh;
        // Only nodes in the scene are built; a mesh is converted once, however many use it.
        if (mesh < 0 || paths[i].empty()) continue;
        const size_t m = static_cast<size_t>(mesh);
        if (!converted[m]) {
            meshParts[m] = convertMesh(context, looks, mesh);
            converted[m] = true;
        }
        model.nodes[i].parts = meshParts[m];
    }
    model.clips = convertClips(context, paths);
    model.materials = convertMaterials(context, looks);
    return model;
}

}  // namespace

ModelFileResult readModelFile(const std::filesystem::path& file,
                              const std::filesystem::path& assetsRoot, std::string source,
                              ModelPictures pictures) {
    ModelFileResult result;
    std::vector<unsigned char> bytes;
    if (!readFileBytes(file, asset_limits::kMaxFileBytes, bytes, result.problem)) return result;
    return readModelBytes(std::move(bytes), std::filesystem::absolute(file).parent_path(),
                          assetsRoot, std::move(source), pictures);
}

ModelFileResult readModelBytes(std::vector<unsigned char> bytes,
                               const std::filesystem::path& folder,
                               const std::filesystem::path& assetsRoot, std::string source,
                               ModelPictures pictures) {
    ModelFileResult result;
    FileAccess access{std::filesystem::absolute(assetsRoot).lexically_normal()};
    tinygltf::Model gltf;
    if (!parse(bytes, folder, access, gltf, result.problem)) return result;
    bytes = {};
    GltfContext context(gltf);
    context.pictures = pictures;
    try {
        result.model = std::make_shared<const ModelAsset>(convert(context, std::move(source)));
    } catch (const ModelFormatError& e) {
        result.problem = e.what();
    } catch (const std::bad_alloc&) {
        result.problem = "it needs more memory than there is";
    }
    result.issues = std::move(context.issues);
    return result;
}

}  // namespace engine
