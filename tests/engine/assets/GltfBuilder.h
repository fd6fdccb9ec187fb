#pragma once
// Small glTF files made in the test: data goes into one binary buffer, the JSON is open for the
// test to fill (and to break). Written as .glb, or as .gltf with the buffer in a data URI.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

class GltfBuilder {
public:
    GltfBuilder();

    nlohmann::json doc;

    // Appends `bytes` as a buffer view; returns its index.
    int view(const std::vector<uint8_t>& bytes);
    // A FLOAT accessor of `type` ("SCALAR", "VEC2", "VEC3", "VEC4") over the values.
    int floats(const std::vector<float>& values, const char* type);
    int indices16(const std::vector<uint16_t>& values);
    // A PNG in a buffer view, as an image and a texture; returns the texture's index.
    int texture(const std::vector<uint8_t>& png);
    int material(nlohmann::json material);
    // A node at the root of the scene (or below `parent`); returns its index.
    int node(nlohmann::json node, int parent = -1);
    // A mesh of one or more primitives.
    int mesh(nlohmann::json primitives, std::string name = "");

    std::vector<uint8_t> glb() const;
    std::string gltf() const;
    void write(const std::filesystem::path& file) const;  // .glb or .gltf by extension

private:
    std::vector<uint8_t> bin_;
};

// A triangle primitive over the positions (and normals, uvs when given).
nlohmann::json trianglePrimitive(GltfBuilder& b, const std::vector<float>& positions,
                                 const std::vector<uint16_t>& indices, int material = -1,
                                 const std::vector<float>& normals = {},
                                 const std::vector<float>& uvs = {});

std::vector<uint8_t> encodePng(int width, int height, int channels,
                               const std::vector<uint8_t>& pixels);
std::vector<uint8_t> encodeJpeg(int width, int height, const std::vector<uint8_t>& rgb);
void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
// The bytes as a data URI (base64) of the given media type.
std::string dataUri(const std::string& mediaType, const std::vector<uint8_t>& bytes);

}  // namespace testing_support
