/*
 * Gathers glTF JSON in doc and binary data in bin_, and turns the pair into a GLB container or
 * into JSON text with the bytes in a data URI. The adding methods return the new entry's index in
 * its list, and later calls refer to it by that number, so data, materials and meshes are added
 * before whatever uses them. The buffers entry is written only into a copy of doc at output time,
 * so output leaves the builder unchanged and more can be added afterwards.
 */
#include "tests/engine/assets/GltfBuilder.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>

namespace testing_support {

namespace {

// Fills up to the next multiple of four: 5 bytes become 8, while 0 or 8 stay as they are.
void pad(std::vector<uint8_t>& bytes, uint8_t with) {
    while (bytes.size() % 4 != 0) bytes.push_back(with);
}

void putWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes missing from the last group count as zero bits and their digits become '=', so the
        // single byte 0x4D gives "TQ==".
        const size_t left = bytes.size() - i;
        const uint32_t chunk = static_cast<uint32_t>(bytes[i]) << 16 |
                               (left > 1 ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0u) |
                               (left > 2 ? static_cast<uint32_t>(bytes[i + 2]) : 0u);
        out += digits[(chunk >> 18) & 63];
        out += digits[(chunk >> 12) & 63];
        out += left > 1 ? digits[(chunk >> 6) & 63] : '=';
        out += left > 2 ? digits[chunk & 63] : '=';
    }
    return out;
}

// Write callback for stb, which may deliver one picture in several calls; context is the vector
// that gathers the pieces.
void collect(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Scene 0 and its empty node list exist from the start because node() appends to them. Lists such
// as accessors appear at their first push_back.
GltfBuilder::GltfBuilder()
    : doc({{"asset", {{"version", "2.0"}}},
           {"scene", 0},
           {"scenes", nlohmann::json::array({{{"nodes", nlohmann::json::array()}}})},
           {"nodes", nlohmann::json::array()}}) {}

int GltfBuilder::view(const std::vector<uint8_t>& bytes) {
    // Padding comes before byteOffset is read, so a view after one of 5 bytes starts at 8.
    // byteLength leaves the padding out.
    pad(bin_, 0);
    doc["bufferViews"].push_back(
        {{"buffer", 0}, {"byteOffset", bin_.size()}, {"byteLength", bytes.size()}});
    bin_.insert(bin_.end(), bytes.begin(), bytes.end());
    return static_cast<int>(doc["bufferViews"].size()) - 1;
}

int GltfBuilder::floats(const std::vector<float>& values, const char* type) {
    std::vector<uint8_t> bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    // type must be SCALAR or VECn, whose digit is the component count: six floats as VEC3 give a
    // count of 2.
    const size_t width = std::string(type) == "SCALAR" ? 1 : static_cast<size_t>(type[3] - '0');
    // view() adds to doc while this list is already referenced; that holds because nlohmann's
    // default object is a std::map, whose entries stay put when keys are added.
    doc["accessors"].push_back({{"bufferView", view(bytes)},
                                {"componentType", 5126},
                                {"count", values.size() / width},
                                {"type", type}});
    return static_cast<int>(doc["accessors"].size()) - 1;
}

int GltfBuilder::indices16(const std::vector<uint16_t>& values) {
    std::vector<uint8_t> bytes(values.size() * sizeof(uint16_t));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    doc["accessors"].push_back({{"bufferView", view(bytes)},
                                {"componentType", 5123},
                                {"count", values.size()},
                                {"type", "SCALAR"}});
    return static_cast<int>(doc["accessors"].size()) - 1;
}

int GltfBuilder::texture(const std::vector<uint8_t>& png) {
    doc["images"].push_back({{"bufferView", view(png)}, {"mimeType", "image/png"}});
    doc["textures"].push_back({{"source", doc["images"].size() - 1}});
    return static_cast<int>(doc["textures"].size()) - 1;
}

int GltfBuilder::material(nlohmann::json material) {
    doc["materials"].push_back(std::move(material));
    return static_cast<int>(doc["materials"].size()) - 1;
}

int GltfBuilder::node(nlohmann::json node, int parent) {
    doc["nodes"].push_back(std::move(node));
    const int index = static_cast<int>(doc["nodes"].size()) - 1;
    if (parent < 0) {
        doc["scenes"][0]["nodes"].push_back(index);
    } else {
        doc["nodes"][static_cast<size_t>(parent)]["children"].push_back(index);
    }
    return index;
}

int GltfBuilder::mesh(nlohmann::json primitives, std::string name) {
    nlohmann::json m = {{"primitives", std::move(primitives)}};
    if (!name.empty()) m["name"] = std::move(name);
    doc["meshes"].push_back(std::move(m));
    return static_cast<int>(doc["meshes"].size()) - 1;
}

std::vector<uint8_t> GltfBuilder::glb() const {
    nlohmann::json withBuffer = doc;
    std::vector<uint8_t> bin = bin_;
    // The length is taken before padding, while the chunk header further down holds the padded
    // one: 6 bytes of data are a buffer of 6 in a chunk of 8.
    if (!bin.empty()) withBuffer["buffers"] = {{{"byteLength", bin.size()}}};
    const std::string text = withBuffer.dump();
    std::vector<uint8_t> json(text.begin(), text.end());
    // Spaces keep the padded chunk valid JSON, which zero bytes would not.
    pad(json, ' ');
    pad(bin, 0);
    // Twelve bytes of file header, then eight of chunk header before each chunk: 44 of JSON and 8
    // of data give 12 + 8 + 44 + 8 + 8 = 80.
    const size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
    // Made with its magic rather than inserting it into an empty vector, which GCC 12 at -O2
    // takes for an overflow (-Wstringop-overflow, a false positive).
    std::vector<uint8_t> out{'g', 'l', 'T', 'F'};
    out.reserve(total);
    putWord(out, 2);
    putWord(out, static_cast<uint32_t>(total));
    putWord(out, static_cast<uint32_t>(json.size()));
    putWord(out, 0x4E4F534A);
    out.insert(out.end(), json.begin(), json.end());
    if (!bin.empty()) {
        putWord(out, static_cast<uint32_t>(bin.size()));
        putWord(out, 0x004E4942);
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

std::string GltfBuilder::gltf() const {
    nlohmann::json withBuffer = doc;
    if (!bin_.empty()) {
        withBuffer["buffers"] = {
            {{"byteLength", bin_.size()}, {"uri", dataUri("application/octet-stream", bin_)}}};
    }
    return withBuffer.dump(2);
}

void GltfBuilder::write(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    if (file.extension() == ".gltf") {
        std::ofstream(file, std::ios::binary) << gltf();
    } else {
        writeBytes(file, glb());
    }
}

nlohmann::json trianglePrimitive(GltfBuilder& b, const std::vector<float>& positions,
                                 const std::vector<uint16_t>& indices, int material,
                                 const std::vector<float>& normals, const std::vector<float>& uvs) {
    // The data lands in b's buffer at once, so the primitive returned is meaningful only in a mesh
    // of the same builder.
    nlohmann::json attributes = {{"POSITION", b.floats(positions, "VEC3")}};
    if (!normals.empty()) attributes["NORMAL"] = b.floats(normals, "VEC3");
    if (!uvs.empty()) attributes["TEXCOORD_0"] = b.floats(uvs, "VEC2");
    nlohmann::json primitive = {{"attributes", attributes}, {"indices", b.indices16(indices)}};
    if (material >= 0) primitive["material"] = material;
    return primitive;
}

std::vector<uint8_t> encodePng(int width, int height, int channels,
                               const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(collect, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

std::vector<uint8_t> encodeJpeg(int width, int height, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> out;
    // JPEG loses detail even at quality 95, so tests can rely on the size but not on exact pixel
    // values.
    stbi_write_jpg_to_func(collect, &out, width, height, 3, rgb.data(), 95);
    return out;
}

void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps newline bytes unchanged, and the temporary stream closes at the end of the
    // statement, so the file is complete when this returns.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::string dataUri(const std::string& mediaType, const std::vector<uint8_t>& bytes) {
    return "data:" + mediaType + ";base64," + base64(bytes);
}

}  // namespace testing_support
