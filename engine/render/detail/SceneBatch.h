#pragma once
// Turns a frame's visible mesh shapes into few draws. Small meshes (horse parts, rails, props)
// are moved into world space on the CPU and merged into one vertex stream, in runs that share a
// picture: one draw per run, however many objects move. Large meshes (the ground, the track)
// stay in their own GPU buffers and are drawn alone with their matrix. Each shape takes part in
// the lit view, the shadow map, or both; the shadow map needs no pictures, so all its merged
// casters go in one run. What stands still (scenery, buildings) is not moved into world space
// again: its vertices are copied from the last frame's stream.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/MeshShape.h"
#include "engine/math/Image.h"
#include "engine/math/Math.h"
#include "engine/math/Mesh.h"

namespace engine::render_detail {

// Interleaved as the surface shaders read it (locations 0 to 3).
struct SurfaceVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    std::array<uint8_t, 4> color{255, 255, 255, 255};
};

// Indices [firstIndex, firstIndex + indexCount) of the merged stream, drawn with one picture.
struct SurfaceRun {
    std::shared_ptr<const Image> picture;  // null: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Which of the frame's passes draw a shape.
struct Passes {
    bool lit = true;
    bool shadow = true;
};

struct SoloSurface {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Image> picture;
    Color tint;
    Mat4 model{1.0f};
    Passes passes;
};

// A shape drawn see-through in the lit view, after everything solid.
struct SeeThroughSurface {
    SoloSurface surface;
    float opacity = 1.0f;
    float distance = 0.0f;  // from the camera to its bounds' centre, for drawing far to near
};

std::array<uint8_t, 4> packColor(const Color& color);

class SceneBatch {
public:
    // Meshes with more vertices than this are drawn alone.
    static constexpr size_t kMergeVertexLimit = 1024;

    void clear();
    // `mesh` must be drawable (examineMesh). Held until the next clear().
    void add(const std::shared_ptr<const Mesh>& mesh, const SurfaceLook& look, const Mat4& model,
             Passes passes = {});
    // Writes the merged stream; call once after the last add().
    void finish();

    const std::vector<SurfaceVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    // The lit view's runs, one per picture; the shadow map's merged casters.
    const std::vector<SurfaceRun>& runs() const { return runs_; }
    const SurfaceRun& shadowRun() const { return shadowRun_; }
    const std::vector<SoloSurface>& solos() const { return solos_; }
    // Vertices moved into world space by the last finish(); the rest were last frame's.
    size_t verticesMoved() const { return verticesMoved_; }

private:
    struct Merged {
        const Mesh* mesh;
        Color color;
        Mat4 model;
        Passes passes;
    };
    struct Group {
        std::shared_ptr<const Image> picture;
        std::vector<Merged> members;
        size_t vertexCount = 0;
        size_t indexCount = 0;
    };
    // A merged member as last written: the same mesh, place and colour give the same vertices.
    struct Placed {
        const Mesh* mesh;
        Mat4 model;
        std::array<uint8_t, 4> color;
        bool operator==(const Placed&) const = default;
    };
    struct PlacedHash {
        size_t operator()(const Placed& placed) const;
    };
    // The member's vertices; returns the first one's index.
    uint32_t writeVertices(const Merged& member);
    void moveIntoWorld(const Merged& member, const std::array<uint8_t, 4>& color);
    void writeIndices(const Mesh& mesh, uint32_t base);

    std::vector<Group> groups_;  // in order of first appearance
    size_t groupsInUse_ = 0;
    std::unordered_map<const Image*, size_t> groupOfPicture_;
    std::vector<SurfaceVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SurfaceRun> runs_;
    SurfaceRun shadowRun_;
    std::vector<SoloSurface> solos_;
    std::vector<std::shared_ptr<const Mesh>> heldMeshes_;
    std::vector<std::pair<const Mesh*, uint32_t>> casterBases_;  // finish()'s scratch
    // Last frame's stream and where each member began in it; its meshes are held with it, so a
    // pointer there never names a newer mesh at a reused address.
    std::vector<SurfaceVertex> lastVertices_;
    std::unordered_map<Placed, uint32_t, PlacedHash> lastPlaces_;
    std::unordered_map<Placed, uint32_t, PlacedHash> places_;
    std::vector<std::shared_ptr<const Mesh>> lastHeldMeshes_;
    size_t verticesMoved_ = 0;
};

}  // namespace engine::render_detail
