// GPU meshes.
#include "engine/render/gpu_mesh.h"

#include <cstddef>
#include <utility>

#include "engine/render/detail/gl.h"

namespace tusk {
namespace {

// Keeps an indexed triangle mesh in one vertex array and two buffers, which this object alone
// owns. Create records the vertex layout once; Upload then replaces both buffers' contents and the
// index count, for the constructor and Stream alike. Drawing reads whatever vertex array is bound,
// so Bind must come before Draw or DrawRange. A move hands the GL names over and leaves zeros
// behind, which Release takes as nothing to delete.
void VertexAttribute(unsigned location, int components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) {
    Create();
    Upload(data, GL_STATIC_DRAW);
}

GpuMesh::GpuMesh(GpuMesh&& other) noexcept { *this = std::move(other); }

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        // Frees this mesh's own GL objects before their names are overwritten; without the self
        // check, that would destroy the very data being moved.
        Release();
        vertexArray = std::exchange(other.vertexArray, 0);
        vertexBuffer = std::exchange(other.vertexBuffer, 0);
        indexBuffer = std::exchange(other.indexBuffer, 0);
        indexCount = std::exchange(other.indexCount, 0);
    }
    return *this;
}

GpuMesh::~GpuMesh() { Release(); }

void GpuMesh::Stream(const MeshData& data) {
    // A default-constructed mesh holds no GL objects until its first Stream.
    if (!vertexArray) Create();
    Upload(data, GL_STREAM_DRAW);
}

void GpuMesh::Create() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    VertexAttribute(0, 3, offsetof(MeshVertex, position));
    VertexAttribute(1, 3, offsetof(MeshVertex, normal));
    VertexAttribute(2, 4, offsetof(MeshVertex, color));
    VertexAttribute(3, 1, offsetof(MeshVertex, stretch));
    // The bound vertex array remembers this binding, so Upload gets the index buffer back by
    // binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
}

void GpuMesh::Upload(const MeshData& data, unsigned usage) {
    indexCount = static_cast<int>(data.indices.size());
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(), usage);
    glBindVertexArray(0);
}

void GpuMesh::Release() {
    if (!vertexArray) return;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    vertexArray = vertexBuffer = indexBuffer = 0;
}

void GpuMesh::Bind() const { glBindVertexArray(vertexArray); }

void GpuMesh::Draw() const { DrawRange(0, static_cast<uint32_t>(indexCount)); }

void GpuMesh::DrawRange(uint32_t firstIndex, uint32_t count) const {
    // The last argument is a byte offset into the index buffer: firstIndex 6000 starts at byte
    // 24000.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(firstIndex) * sizeof(uint32_t)));
}

}  // namespace tusk
