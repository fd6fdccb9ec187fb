#pragma once
// Vertex and index buffers on the GPU: fixed ones per shared mesh (drawn alone), and streams
// refilled every frame (the merged surfaces, particles, the interface).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Mesh.h"
#include "engine/render/detail/GlApi.h"
#include "engine/render/detail/SceneBatch.h"
#include "engine/render/detail/SharedCache.h"

namespace engine::render_detail {

// Where each vertex input (0 position, 1 normal, 2 picture coordinates, 3 colour) lies in one
// interleaved vertex; a size of 0 leaves the input off.
struct VertexLayout {
    struct Input {
        GLint size = 0;
        GLenum type = GL_FLOAT;
        bool normalized = false;
        size_t offset = 0;
    };
    size_t stride = 0;
    Input inputs[4];
};

VertexLayout surfaceLayout();

// A vertex array with its own buffers whose contents are replaced every frame.
class StreamBuffer {
public:
    StreamBuffer(const GlApi& gl, const VertexLayout& layout);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Replaces the contents and leaves the vertex array bound.
    void fill(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount);
    void bind() const;

private:
    const GlApi& gl_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
};

// The GPU copy of each shared mesh that is drawn alone, freed once the mesh is gone.
class GpuMeshCache {
public:
    explicit GpuMeshCache(const GlApi& gl) : gl_(gl) {}
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // `mesh` must be drawable (examineMesh). Leaves its vertex array bound.
    const GpuMesh& bind(const std::shared_ptr<const Mesh>& mesh);
    void sweep();

private:
    GpuMesh upload(const Mesh& mesh);
    void release(GpuMesh& gpu);

    const GlApi& gl_;
    SharedCache<Mesh, GpuMesh> meshes_;
};

}  // namespace engine::render_detail
