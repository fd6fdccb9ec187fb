/*
 * Turns a glTF material into the look of a surface: a base colour and, where there is one, a
 * decoded picture. look() follows the indices from material to texture to image, and picture()
 * decodes the image it ends at. An image is tried at most once and the outcome kept, so materials
 * that use the same image share its pixels. A picture that fails to decode costs an issue, not the
 * model.
 */
#include "engine/assets/GltfConversion.h"
#include "engine/assets/PictureDecoder.h"

namespace engine {

SurfaceLook LookTable::look(int material) {
    const tinygltf::Model& gltf = context_.gltf;
    SurfaceLook look;
    // Primitives without a material carry -1 and get the default look; an index past the end is
    // refused instead.
    if (material < 0) return look;
    checkIndex(material, gltf.materials.size(), "material");
    const tinygltf::PbrMetallicRoughness& pbr =
        gltf.materials[static_cast<size_t>(material)].pbrMetallicRoughness;
    const std::vector<double>& factor = pbr.baseColorFactor;
    if (factor.size() == 4) {
        look.color = {static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                      static_cast<float>(factor[2]), static_cast<float>(factor[3])};
    }
    const int texture = pbr.baseColorTexture.index;
    // A negative index means the link is absent, here and for the image below, so the colour
    // stands alone.
    if (texture < 0) return look;
    checkIndex(texture, gltf.textures.size(), "material " + std::to_string(material) + ": texture");
    const int source = gltf.textures[static_cast<size_t>(texture)].source;
    if (source < 0) return look;
    checkIndex(source, gltf.images.size(), "texture " + std::to_string(texture) + ": image");
    look.picture = picture(source);
    return look;
}

std::shared_ptr<const Image> LookTable::picture(int index) {
    const tinygltf::Model& gltf = context_.gltf;
    const size_t slot = static_cast<size_t>(index);
    if (pictures_.empty()) {
        pictures_.resize(gltf.images.size());
        picturesTried_.resize(gltf.images.size(), false);
    }
    // A failed image keeps a null here, so the next material using it gets null at once and the
    // issue is not listed again.
    if (picturesTried_[slot]) return pictures_[slot];
    picturesTried_[slot] = true;

    const tinygltf::Image& image = gltf.images[slot];
    const std::string name =
        image.name.empty() ? "picture " + std::to_string(index) : "picture '" + image.name + "'";
    // A data: URI holds the picture itself, so it is kept out of the message.
    const std::string where = image.uri.empty() || image.uri.rfind("data:", 0) == 0
                                  ? name
                                  : name + " ('" + image.uri + "')";
    const unsigned char* bytes = image.image.data();
    size_t size = image.image.size();
    // Embedded pictures stay in their buffer until the view is known to lie inside it.
    if (image.bufferView >= 0) bytes = bufferViewBytes(gltf, image.bufferView, size);
    if (size == 0) {
        context_.issues.push_back(where + " could not be read; the surface is left plain");
        return nullptr;
    }
    std::string problem;
    std::shared_ptr<Image> decoded = decodePicture(
        bytes, size, image.name.empty() ? name : image.name, problem, context_.pictures.read);
    if (!decoded) {
        context_.issues.push_back(where + ": " + problem + "; the surface is left plain");
    }
    handOverPixels(context_.pictures.uploader, decoded);
    pictures_[slot] = std::move(decoded);
    return pictures_[slot];
}

}  // namespace engine
