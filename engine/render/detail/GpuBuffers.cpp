/*
 * Puts interleaved vertices and 32-bit indices into GL buffers, each pair held together by a
 * vertex array. The shared step is describe(), which records a layout into whichever vertex array
 * and array buffer are bound, so the stream and the mesh cache both bind theirs before calling it.
 * A stream keeps its three GL names for life and only swaps the contents, while the cache uploads
 * a mesh through the callback it gives its lookup and deletes the names on sweep or destruction.
 * GL calls run in constructors and destructors too, so the context must be current for both.
 */
#include "engine/render/detail/GpuBuffers.h"

#include <cstdint>

namespace engine::render_detail {

namespace {

// GL takes buffer offsets disguised as pointers.
const void* atOffset(size_t offset) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

// VertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the
// vertex buffer must already be bound. A skipped location stays disabled, and a shader reading it
// gets one constant value for every vertex.
void describe(const GlApi& gl, const VertexLayout& layout) {
    for (GLuint location = 0; location < 4; ++location) {
        const VertexLayout::Input& input = layout.inputs[location];
        if (input.size == 0) continue;
        gl.EnableVertexAttribArray(location);
        gl.VertexAttribPointer(location, input.size, input.type,
                               input.normalized ? GL_TRUE : GL_FALSE,
                               static_cast<GLsizei>(layout.stride), atOffset(input.offset));
    }
}

}  // namespace

VertexLayout surfaceLayout() {
    VertexLayout layout;
    layout.stride = sizeof(SurfaceVertex);
    layout.inputs[0] = {3, GL_FLOAT, false, offsetof(SurfaceVertex, position)};
    layout.inputs[1] = {3, GL_FLOAT, false, offsetof(SurfaceVertex, normal)};
    layout.inputs[2] = {2, GL_FLOAT, false, offsetof(SurfaceVertex, uv)};
    // Normalized, so a colour byte of 255 reaches the shader as 1.0.
    layout.inputs[3] = {4, GL_UNSIGNED_BYTE, true, offsetof(SurfaceVertex, color)};
    return layout;
}

StreamBuffer::StreamBuffer(const GlApi& gl, const VertexLayout& layout) : gl_(gl) {
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.GenBuffers(1, &ibo_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array, so it has to happen while that array
    // is bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    describe(gl_, layout);
    gl_.BindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    gl_.DeleteVertexArrays(1, &vao_);
    gl_.DeleteBuffers(1, &vbo_);
    gl_.DeleteBuffers(1, &ibo_);
}

void StreamBuffer::fill(const void* vertices, size_t vertexBytes, const uint32_t* indices,
                        size_t indexCount) {
    // Must come first: GL_ELEMENT_ARRAY_BUFFER below means the bound vertex array's index buffer,
    // and without this the indices would land in another mesh's.
    gl_.BindVertexArray(vao_);
    // A fresh store each frame lets the driver keep drawing from last frame's meanwhile.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)),
                   indices, GL_STREAM_DRAW);
}

void StreamBuffer::bind() const {
    gl_.BindVertexArray(vao_);
}

GpuMeshCache::~GpuMeshCache() {
    meshes_.releaseAll([this](GpuMesh& gpu) { release(gpu); });
}

const GpuMesh& GpuMeshCache::bind(const std::shared_ptr<const Mesh>& mesh) {
    const GpuMesh& gpu = meshes_.find(mesh, [this](const Mesh& m) { return upload(m); });
    // A fresh upload leaves its array bound but a cached mesh does not, so bind in both cases.
    gl_.BindVertexArray(gpu.vao);
    return gpu;
}

void GpuMeshCache::sweep() {
    meshes_.sweep([this](GpuMesh& gpu) { release(gpu); });
}

GpuMesh GpuMeshCache::upload(const Mesh& mesh) {
    std::vector<SurfaceVertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        // Missing normals or picture coordinates keep the vertex's initial value. When present
        // there must be one per position, which examineMesh checks.
        if (!mesh.normals.empty()) vertices[i].normal = mesh.normals[i];
        if (!mesh.uvs.empty()) vertices[i].uv = mesh.uvs[i];
    }
    GpuMesh gpu;
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gl_.GenVertexArrays(1, &gpu.vao);
    gl_.GenBuffers(1, &gpu.vbo);
    gl_.GenBuffers(1, &gpu.ibo);
    gl_.BindVertexArray(gpu.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(vertices.size() * sizeof(SurfaceVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    describe(gl_, surfaceLayout());
    return gpu;
}

void GpuMeshCache::release(GpuMesh& gpu) {
    gl_.DeleteVertexArrays(1, &gpu.vao);
    gl_.DeleteBuffers(1, &gpu.vbo);
    gl_.DeleteBuffers(1, &gpu.ibo);
}

}  // namespace engine::render_detail
