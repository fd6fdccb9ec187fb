/*
 * Builds the game's meshes from a glTF mesh. convertMesh groups the triangle primitives by
 * material, and appendPrimitive adds the primitives of a group one after another to a single Mesh,
 * checking counts and indices on the way. Data that breaks these rules throws ModelFormatError
 * while the mesh is still local, so no half-built part gets out. Primitives of other kinds are
 * only left out, with an issue.
 */
#include <algorithm>

#include "engine/assets/GltfConversion.h"
#include "engine/assets/LeftHanded.h"

namespace engine {

namespace {

int attribute(const tinygltf::Primitive& primitive, const char* name) {
    auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? -1 : it->second;
}

std::vector<Vec3> asVec3s(const std::vector<float>& numbers) {
    // Three floats make one vector, so 6 numbers give 2.
    std::vector<Vec3> out(numbers.size() / 3);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = {numbers[3 * i], numbers[3 * i + 1], numbers[3 * i + 2]};
    }
    return out;
}

// Appends one primitive to `mesh`, mirrored into the game's frame. The indices keep their order:
// mirroring flips the frame's handedness along with the triangle, so a face counter-clockwise
// seen from outside in glTF is counter-clockwise seen from outside in the game's left-handed
// world too (see engine/math/Mesh.h).
void appendPrimitive(GltfContext& context, const tinygltf::Primitive& primitive,
                     const std::string& what, bool withNormals, bool withUvs, Mesh& mesh) {
    const int positionAccessor = attribute(primitive, "POSITION");
    if (positionAccessor < 0) throw ModelFormatError(what + " has no POSITION");
    const std::vector<Vec3> positions = asVec3s(
        readFloats(context, positionAccessor, TINYGLTF_TYPE_VEC3, false, what + " POSITION"));
    const size_t count = positions.size();
    // Taken before any position is added, so it is the number of vertices from earlier primitives,
    // by which the indices are shifted at the end.
    const size_t base = mesh.positions.size();
    if (withNormals) {
        const std::vector<Vec3> normals = asVec3s(readFloats(
            context, attribute(primitive, "NORMAL"), TINYGLTF_TYPE_VEC3, true, what + " NORMAL"));
        // Normals are matched to positions by place alone. One too few here would shift those of
        // every later primitive in the merged mesh.
        if (normals.size() != count)
            throw ModelFormatError(what + " has one NORMAL per vertex missing");
        for (const Vec3& n : normals) mesh.normals.push_back(mirroredPoint(n));
    }
    if (withUvs) {
        const std::vector<float> uvs = readFloats(context, attribute(primitive, "TEXCOORD_0"),
                                                  TINYGLTF_TYPE_VEC2, true, what + " TEXCOORD_0");
        if (uvs.size() != 2 * count) {
            throw ModelFormatError(what + " has one TEXCOORD_0 per vertex missing");
        }
        // Uvs address the picture, not space, so they are not mirrored.
        for (size_t i = 0; i < count; ++i) mesh.uvs.emplace_back(uvs[2 * i], uvs[2 * i + 1]);
    }
    for (const Vec3& p : positions) mesh.positions.push_back(mirroredPoint(p));

    std::vector<uint32_t> indices;
    if (primitive.indices >= 0) {
        indices = readIndices(context, primitive.indices, what + " indices");
    } else {
        // Without indices, every three vertices in a row form a triangle, so the indices are
        // simply 0, 1, 2 and so on.
        indices.resize(count);
        for (size_t i = 0; i < count; ++i) indices[i] = static_cast<uint32_t>(i);
    }
    if (indices.size() % 3 != 0) {
        throw ModelFormatError(what + " has " + std::to_string(indices.size()) +
                               " indices, not whole triangles");
    }
    for (uint32_t index : indices) {
        // Checked against this primitive's own count before shifting; otherwise a bad index could
        // land on a vertex of another primitive and go unnoticed.
        if (index >= count) {
            throw ModelFormatError(what + " has index " + std::to_string(index) +
                                   " out of range (" + std::to_string(count) + " vertices)");
        }
    }
    // With 4 vertices already in the mesh, the triangle 0, 1, 2 is stored as 4, 5, 6.
    const uint32_t offset = static_cast<uint32_t>(base);
    for (size_t t = 0; t < indices.size(); t += 3) {
        mesh.indices.push_back(offset + indices[t]);
        mesh.indices.push_back(offset + indices[t + 1]);
        mesh.indices.push_back(offset + indices[t + 2]);
    }
}

struct PartPrimitives {
    int material = -1;
    std::vector<size_t> primitives;
};

// One primitive without the attribute is enough to drop it from the whole part. convertMesh puts
// at least one primitive in each group, so the answer is never true merely because the list is
// empty.
bool allHave(const tinygltf::Mesh& mesh, const PartPrimitives& part, const char* name) {
    return std::all_of(part.primitives.begin(), part.primitives.end(),
                       [&](size_t p) { return attribute(mesh.primitives[p], name) >= 0; });
}

}  // namespace

// meshIndex must already be in range; convertNodes checks it for every node. Materials 2, 0, 2
// give two parts: primitives 0 and 2 under the mesh's name, then primitive 1 under that name with
// "#1" added. A mesh without triangle primitives gives an empty list.
std::vector<ModelPart> convertMesh(GltfContext& context, LookTable& looks, int meshIndex) {
    const tinygltf::Mesh& source = context.gltf.meshes[static_cast<size_t>(meshIndex)];
    const std::string meshName =
        source.name.empty() ? "mesh" + std::to_string(meshIndex) : source.name;
    // Primitives sharing a material become one part, in the order their materials first appear.
    std::vector<PartPrimitives> grouped;
    for (size_t p = 0; p < source.primitives.size(); ++p) {
        const tinygltf::Primitive& primitive = source.primitives[p];
        // -1 is a mode that was not set, and glTF's default is triangles.
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            context.issues.push_back("mesh '" + meshName + "' primitive " + std::to_string(p) +
                                     " is not made of triangles; it is left out");
            continue;
        }
        auto part = std::find_if(grouped.begin(), grouped.end(), [&](const PartPrimitives& g) {
            return g.material == primitive.material;
        });
        // Inserting may move the vector's storage, so the iterator it returns replaces the old
        // one.
        if (part == grouped.end()) part = grouped.insert(grouped.end(), {primitive.material, {}});
        part->primitives.push_back(p);
    }
    std::vector<ModelPart> parts;
    for (size_t i = 0; i < grouped.size(); ++i) {
        Mesh mesh;
        mesh.name = i == 0 ? meshName : meshName + "#" + std::to_string(i);
        // A merged mesh has normals (or uvs) for every vertex or for none.
        const bool withNormals = allHave(source, grouped[i], "NORMAL");
        const bool withUvs = allHave(source, grouped[i], "TEXCOORD_0");
        for (size_t p : grouped[i].primitives) {
            appendPrimitive(context, source.primitives[p],
                            "mesh '" + meshName + "' primitive " + std::to_string(p), withNormals,
                            withUvs, mesh);
        }
        parts.push_back(
            {std::make_shared<const Mesh>(std::move(mesh)), looks.look(grouped[i].material)});
    }
    return parts;
}

}  // namespace engine
