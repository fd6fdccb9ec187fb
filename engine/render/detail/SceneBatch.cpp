/*
 * Merges a frame's small meshes into one world-space vertex and index stream, grouped by picture,
 * and keeps large ones apart as solos. The calls go clear, then add for each shape, then finish,
 * which writes the stream from the collected groups. Last frame's stream is kept too, so a member
 * with the same mesh, placement and colour is copied from it instead of being transformed again.
 */
#include "engine/render/detail/SceneBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace engine::render_detail {

// Rounds to the nearest step after clamping, so 0.5 becomes 127.5 and then 128, and values above 1
// stay at 255.
std::array<uint8_t, 4> packColor(const Color& color) {
    const auto channel = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void SceneBatch::clear() {
    // Groups keep their member lists' memory from frame to frame.
    for (size_t g = 0; g < groupsInUse_; ++g) {
        groups_[g].members.clear();
        groups_[g].picture.reset();
        groups_[g].vertexCount = 0;
        groups_[g].indexCount = 0;
    }
    groupsInUse_ = 0;
    groupOfPicture_.clear();
    // This frame's stream becomes the one to copy from; the older one is dropped.
    std::swap(lastVertices_, vertices_);
    // The places are offsets into the vertices swapped above, so the two must change over
    // together.
    std::swap(lastPlaces_, places_);
    // Last frame's meshes stay owned because lastPlaces_ knows them by raw address; a new mesh at
    // a freed address could otherwise match stale vertices.
    std::swap(lastHeldMeshes_, heldMeshes_);
    places_.clear();
    verticesMoved_ = 0;
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    shadowRun_ = {};
    solos_.clear();
    heldMeshes_.clear();
}

size_t SceneBatch::PlacedHash::operator()(const Placed& placed) const {
    size_t hash = std::hash<const Mesh*>{}(placed.mesh);
    // The translation tells moving members apart; equality checks the rest.
    for (int axis = 0; axis < 3; ++axis) {
        uint32_t bits = 0;
        std::memcpy(&bits, &placed.model[3][axis], sizeof bits);
        hash = hash * 1000003u ^ bits;
    }
    return hash;
}

void SceneBatch::add(const std::shared_ptr<const Mesh>& mesh, const SurfaceLook& look,
                     const Mat4& model, Passes passes) {
    if (!passes.lit && !passes.shadow) return;
    if (mesh->positions.size() > kMergeVertexLimit) {
        solos_.push_back({mesh, look.picture, look.color, model, passes});
        return;
    }
    // Shapes without a picture share the null key and so form a group of their own.
    auto [at, isNew] = groupOfPicture_.try_emplace(look.picture.get(), groupsInUse_);
    if (isNew) {
        if (groups_.size() == groupsInUse_) groups_.emplace_back();
        groups_[groupsInUse_].picture = look.picture;
        ++groupsInUse_;
    }
    Group& group = groups_[at->second];
    group.members.push_back({mesh.get(), look.color, model, passes});
    group.vertexCount += mesh->positions.size();
    // A lit caster is indexed twice over the same vertices: 36 indices count as 72.
    group.indexCount += mesh->indices.size() * ((passes.lit ? 1 : 0) + (passes.shadow ? 1 : 0));
    heldMeshes_.push_back(mesh);
}

void SceneBatch::finish() {
    size_t vertexTotal = 0;
    size_t indexTotal = 0;
    for (size_t g = 0; g < groupsInUse_; ++g) {
        vertexTotal += groups_[g].vertexCount;
        indexTotal += groups_[g].indexCount;
    }
    vertices_.reserve(vertexTotal);
    indices_.reserve(indexTotal);
    // Shadow casters are indexed after every lit run, in one run of their own.
    casterBases_.clear();
    for (size_t g = 0; g < groupsInUse_; ++g) {
        const Group& group = groups_[g];
        const auto first = static_cast<uint32_t>(indices_.size());
        for (const Merged& member : group.members) {
            const uint32_t base = writeVertices(member);
            if (member.passes.lit) writeIndices(*member.mesh, base);
            if (member.passes.shadow) casterBases_.emplace_back(member.mesh, base);
        }
        const auto count = static_cast<uint32_t>(indices_.size()) - first;
        // A group holding only shadow casters adds no lit indices, so it gets no run.
        if (count > 0) runs_.push_back({group.picture, first, count});
    }
    shadowRun_.firstIndex = static_cast<uint32_t>(indices_.size());
    for (const auto& [mesh, base] : casterBases_) writeIndices(*mesh, base);
    shadowRun_.indexCount = static_cast<uint32_t>(indices_.size()) - shadowRun_.firstIndex;
}

uint32_t SceneBatch::writeVertices(const Merged& member) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    const Placed placed{member.mesh, member.model, packColor(member.color)};
    // Equal members in one frame are each written out; only the first one's place is remembered
    // for the next frame.
    places_.try_emplace(placed, base);
    const auto last = lastPlaces_.find(placed);
    if (last != lastPlaces_.end()) {
        const auto first = lastVertices_.begin() + last->second;
        vertices_.insert(vertices_.end(), first, first + member.mesh->positions.size());
    } else {
        moveIntoWorld(member, placed.color);
    }
    return base;
}

void SceneBatch::moveIntoWorld(const Merged& member, const std::array<uint8_t, 4>& color) {
    const Mesh& mesh = *member.mesh;
    // Normals follow the inverse transpose, so unevenly scaled parts stay lit right.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(member.model)));
    const bool hasNormals = !mesh.normals.empty();
    const bool hasUvs = !mesh.uvs.empty();
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        SurfaceVertex& v = vertices_.emplace_back();
        v.position = Vec3(member.model * Vec4(mesh.positions[i], 1.0f));
        if (hasNormals) {
            const Vec3 turned = normalMatrix * mesh.normals[i];
            const float length = glm::length(turned);
            // A normal too short to scale to unit length is dropped, and the vertex keeps its
            // default one.
            if (length > 1e-12f) v.normal = turned / length;
        }
        // Normals and picture coordinates share the position's index, so an array that isn't empty
        // must be at least as long as the positions.
        if (hasUvs) v.uv = mesh.uvs[i];
        v.color = color;
    }
    verticesMoved_ += mesh.positions.size();
}

void SceneBatch::writeIndices(const Mesh& mesh, uint32_t base) {
    // Shifts the mesh's own numbering to its place in the stream: index 2 with base 100 becomes
    // 102.
    for (uint32_t index : mesh.indices) indices_.push_back(base + index);
}

}  // namespace engine::render_detail
