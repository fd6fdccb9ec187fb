/*
 * Turns a model into the bytes of one .glb. encodeGlb runs a GlbEncoder once, whose write steps
 * fill the JSON document and append raw data to one shared binary buffer. Vertex, index and key
 * data take two hops: addView copies the bytes and records where they lie, then addAccessor
 * describes them as typed elements, and the JSON refers to the returned index. Views and accessors
 * gather in a holding object and join the document after the last write step; container then
 * frames both parts.
 */
#include "tools/assetgen/gltf/GlbWriter.h"

#include <bit>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/assetgen/gltf/JsonNumber.h"

namespace assetgen {

// addView copies floats and indices straight from memory, so the host's byte order becomes the
// file's.
static_assert(std::endian::native == std::endian::little, "glTF binary data is little-endian");

using nlohmann::json;

namespace {

// Numeric codes glTF takes from OpenGL: three component types, then two buffer view targets.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kVertexArray = 34962;
constexpr int kIndexArray = 34963;

// Each value goes through jsonNumber, so 0.1f prints as 0.1 and not as 0.10000000149011612.
json numbers(std::initializer_list<float> values) {
    json list = json::array();
    for (float v : values) list.push_back(jsonNumber(v));
    return list;
}

// Good for one encode: nothing is cleared, so a second call would append all data again. It refers
// to the model without copying it, so the model has to outlive it.
class GlbEncoder {
public:
    explicit GlbEncoder(const GltfModel& model) : model_(model) {}

    std::vector<uint8_t> encode() {
        doc_["asset"] = {{"version", "2.0"}, {"generator", "hr-assetgen"}};
        doc_["scene"] = 0;
        doc_["scenes"] = json::array({{{"nodes", model_.roots}}});
        writeNodes();
        writeMeshes();
        writeMaterials();
        writeTextures();
        writeClips();
        // Has to follow the write steps, which still add entries. An empty list gets no key, as
        // glTF allows no empty accessors or bufferViews array.
        for (const char* key : {"accessors", "bufferViews"}) {
            if (!json_[key].empty()) doc_[key] = json_[key];
        }
        // The length is taken before container pads the data; glTF lets the binary chunk be up to
        // three bytes longer than its buffer.
        if (!binary_.empty()) doc_["buffers"] = json::array({{{"byteLength", binary_.size()}}});
        return container();
    }

private:
    // Returns the index of a new view on the copied bytes. Padding first puts each view at a
    // multiple of 4, which float data needs: after 6 bytes of 16-bit indices come two zeros, and
    // the next view starts at 8.
    int addView(const void* data, size_t bytes, int target) {
        while (binary_.size() % 4 != 0) binary_.push_back(0);
        json view = {{"buffer", 0}, {"byteOffset", binary_.size()}, {"byteLength", bytes}};
        // Images and animation keys pass 0, since a target is meant for vertex and index data.
        if (target != 0) view["target"] = target;
        const auto* begin = static_cast<const uint8_t*>(data);
        binary_.insert(binary_.end(), begin, begin + bytes);
        json_["bufferViews"].push_back(view);
        return static_cast<int>(json_["bufferViews"].size()) - 1;
    }

    // Covers a view from its start with no stride, so elements must be tightly packed. count is in
    // elements: three Vec3 give 3, not 9.
    int addAccessor(int view, int componentType, size_t count, const char* type) {
        json_["accessors"].push_back({{"bufferView", view},
                                      {"componentType", componentType},
                                      {"count", count},
                                      {"type", type}});
        return static_cast<int>(json_["accessors"].size()) - 1;
    }

    int addVec3s(const std::vector<engine::Vec3>& values, bool withBounds) {
        const int view = addView(values.data(), values.size() * sizeof(engine::Vec3), kVertexArray);
        const int accessor = addAccessor(view, kFloat, values.size(), "VEC3");
        // glTF requires bounds on positions; normals go without. They are taken per component: (1,
        // 5, 0) and (3, 2, 0) give min (1, 2, 0) and max (3, 5, 0).
        if (withBounds && !values.empty()) {
            engine::Vec3 lo = values.front(), hi = values.front();
            for (const engine::Vec3& v : values) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            json_["accessors"][accessor]["min"] = numbers({lo.x, lo.y, lo.z});
            json_["accessors"][accessor]["max"] = numbers({hi.x, hi.y, hi.z});
        }
        return accessor;
    }

    // Up to 65535 vertices the highest index is 65534, which fits 16 bits and stays clear of
    // 65535, a value glTF forbids in 16-bit lists. One more vertex and the list takes 32 bits.
    int addIndices(const std::vector<uint32_t>& indices, size_t vertexCount) {
        if (vertexCount <= 0xFFFF) {
            // Narrowing keeps the values only if each index is below vertexCount; 65536 would turn
            // into 0.
            std::vector<uint16_t> shorts(indices.begin(), indices.end());
            const int view = addView(shorts.data(), shorts.size() * 2, kIndexArray);
            return addAccessor(view, kUnsignedShort, shorts.size(), "SCALAR");
        }
        const int view = addView(indices.data(), indices.size() * 4, kIndexArray);
        return addAccessor(view, kUnsignedInt, indices.size(), "SCALAR");
    }

    // Writes a property only where it differs from glTF's default. Nodes keep the model's order,
    // so the indices in children, roots and channels hold unchanged.
    void writeNodes() {
        json nodes = json::array();
        for (const GltfNode& node : model_.nodes) {
            json out = {{"name", node.name}};
            if (!node.children.empty()) out["children"] = node.children;
            if (node.mesh >= 0) out["mesh"] = node.mesh;
            const engine::Vec3& t = node.translation;
            if (t != engine::Vec3(0.0f)) out["translation"] = numbers({t.x, t.y, t.z});
            const engine::Quat& r = node.rotation;
            // This constructor takes w first, so this is the identity; glTF wants w last, hence
            // the order below.
            if (r != engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
                out["rotation"] = numbers({r.x, r.y, r.z, r.w});
            }
            const engine::Vec3& s = node.scale;
            if (s != engine::Vec3(1.0f)) out["scale"] = numbers({s.x, s.y, s.z});
            nodes.push_back(out);
        }
        doc_["nodes"] = nodes;
    }

    // One index picks a vertex from all three attributes, so positions, normals and uvs of a
    // primitive must be equally long.
    void writeMeshes() {
        json meshes = json::array();
        for (const GltfMesh& mesh : model_.meshes) {
            json primitives = json::array();
            for (const GltfPrimitive& primitive : mesh.primitives) {
                const engine::Mesh& m = primitive.mesh;
                // Braced lists are evaluated left to right, so the positions are stored before the
                // normals and the byte layout is fixed.
                json attributes = {{"POSITION", addVec3s(m.positions, true)},
                                   {"NORMAL", addVec3s(m.normals, false)}};
                const int uvView =
                    addView(m.uvs.data(), m.uvs.size() * sizeof(engine::Vec2), kVertexArray);
                attributes["TEXCOORD_0"] = addAccessor(uvView, kFloat, m.uvs.size(), "VEC2");
                // Mode 4 is a triangle list: three indices make one face.
                primitives.push_back({{"attributes", attributes},
                                      {"indices", addIndices(m.indices, m.positions.size())},
                                      {"material", primitive.material},
                                      {"mode", 4}});
            }
            meshes.push_back({{"name", mesh.name}, {"primitives", primitives}});
        }
        doc_["meshes"] = meshes;
    }

    void writeMaterials() {
        json materials = json::array();
        for (const GltfMaterial& material : model_.materials) {
            const engine::Color& c = material.baseColor;
            json pbr = {{"baseColorFactor", numbers({c.r, c.g, c.b, c.a})},
                        {"metallicFactor", jsonNumber(material.metallic)},
                        {"roughnessFactor", jsonNumber(material.roughness)}};
            if (material.texture >= 0) pbr["baseColorTexture"] = {{"index", material.texture}};
            materials.push_back({{"name", material.name}, {"pbrMetallicRoughness", pbr}});
        }
        doc_["materials"] = materials;
    }

    // Image i and texture i both stand for model texture i, so a material's texture index needs no
    // translation.
    void writeTextures() {
        if (model_.textures.empty()) return;
        constexpr int kLinear = 9729, kLinearMipmapLinear = 9987, kRepeat = 10497, kClamp = 33071;
        // Two samplers serve all textures: 0 repeats, 1 clamps. The textures below pick them by
        // position, so their order matters.
        doc_["samplers"] = json::array({{{"magFilter", kLinear},
                                         {"minFilter", kLinearMipmapLinear},
                                         {"wrapS", kRepeat},
                                         {"wrapT", kRepeat}},
                                        {{"magFilter", kLinear},
                                         {"minFilter", kLinearMipmapLinear},
                                         {"wrapS", kClamp},
                                         {"wrapT", kClamp}}});
        json images = json::array();
        json textures = json::array();
        for (size_t i = 0; i < model_.textures.size(); ++i) {
            const GltfTexture& texture = model_.textures[i];
            const int view = addView(texture.png.data(), texture.png.size(), 0);
            images.push_back(
                {{"name", texture.name}, {"bufferView", view}, {"mimeType", "image/png"}});
            textures.push_back({{"source", i}, {"sampler", texture.repeat ? 0 : 1}});
        }
        doc_["images"] = images;
        doc_["textures"] = textures;
    }

    // Each channel gets a sampler that pairs key times with values. Times are compared only with
    // the list stored last, so channels with times A, A, B, A store three lists: A, B and A again.
    void writeClips() {
        if (model_.clips.empty()) return;
        json animations = json::array();
        for (const GltfClip& clip : model_.clips) {
            json channels = json::array();
            json samplers = json::array();
            const std::vector<float>* lastTimes = nullptr;
            int timesAccessor = -1;
            for (const GltfChannel& channel : clip.channels) {
                // Channels of one clip mostly share their key times: store those once.
                if (lastTimes == nullptr || *lastTimes != channel.times) {
                    const int view = addView(channel.times.data(), channel.times.size() * 4, 0);
                    timesAccessor = addAccessor(view, kFloat, channel.times.size(), "SCALAR");
                    // glTF requires bounds on key times. Times increase, so the first and last key
                    // are the bounds; a channel needs at least one key.
                    json_["accessors"][timesAccessor]["min"] = numbers({channel.times.front()});
                    json_["accessors"][timesAccessor]["max"] = numbers({channel.times.back()});
                    lastTimes = &channel.times;
                }
                const bool rotation = channel.property == AnimatedProperty::Rotation;
                // Keys are held as four floats, but translation and scale may store only three, so
                // (1, 2, 3, 0) and (4, 5, 6, 0) become 1 to 6 without gaps.
                std::vector<float> flat;
                for (const engine::Vec4& v : channel.values) {
                    flat.insert(flat.end(), {v.x, v.y, v.z});
                    if (rotation) flat.push_back(v.w);
                }
                const int view = addView(flat.data(), flat.size() * 4, 0);
                const int values =
                    addAccessor(view, kFloat, channel.values.size(), rotation ? "VEC4" : "VEC3");
                const char* path = rotation ? "rotation"
                                   : channel.property == AnimatedProperty::Translation
                                       ? "translation"
                                       : "scale";
                // The sampler is pushed after this, so the list's present size is the index it
                // will get.
                channels.push_back({{"sampler", samplers.size()},
                                    {"target", {{"node", channel.node}, {"path", path}}}});
                samplers.push_back(
                    {{"input", timesAccessor}, {"output", values}, {"interpolation", "LINEAR"}});
            }
            animations.push_back(
                {{"name", clip.name}, {"channels", channels}, {"samplers", samplers}});
        }
        doc_["animations"] = animations;
    }

    // Writes a 12-byte header, then each chunk as length, type and data. Chunk lengths must be
    // multiples of 4; trailing spaces keep the JSON valid.
    std::vector<uint8_t> container() {
        std::string text = doc_.dump();
        while (text.size() % 4 != 0) text.push_back(' ');
        while (binary_.size() % 4 != 0) binary_.push_back(0);
        std::vector<uint8_t> out;
        // Writes the low byte first: 2 becomes 02 00 00 00.
        auto word = [&out](uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8)
                out.push_back(static_cast<uint8_t>(value >> shift));
        };
        // JSON of 101 bytes padded to 104 and 50 binary bytes padded to 52 give 12 + 8 + 104 + 8 +
        // 52 = 184.
        const size_t total = 12 + 8 + text.size() + (binary_.empty() ? 0 : 8 + binary_.size());
        word(0x46546C67u);  // "glTF"
        word(2);
        word(static_cast<uint32_t>(total));
        word(static_cast<uint32_t>(text.size()));
        word(0x4E4F534Au);  // "JSON"
        out.insert(out.end(), text.begin(), text.end());
        // Without data the chunk is left out, matching the absent buffers key in encode.
        if (!binary_.empty()) {
            word(static_cast<uint32_t>(binary_.size()));
            word(0x004E4942u);  // "BIN"
            out.insert(out.end(), binary_.begin(), binary_.end());
        }
        return out;
    }

    const GltfModel& model_;
    json doc_ = json::object();
    // An entry's position in these lists is the index the rest of the JSON uses, so entries may
    // only be appended.
    json json_ = {{"accessors", json::array()}, {"bufferViews", json::array()}};
    std::vector<uint8_t> binary_;
};

}  // namespace

std::vector<uint8_t> encodeGlb(const GltfModel& model) {
    return GlbEncoder(model).encode();
}

}  // namespace assetgen
