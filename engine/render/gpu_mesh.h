// GpuMesh: a MeshData uploaded once into a vertex array, drawn alone or once per instance.
#pragma once

#include "engine/render/mesh_data.h"

namespace tusk {

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data);
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    ~GpuMesh();

    // Per-instance attributes (locations from kFirstInstanceAttribute on) come from the buffer bound
    // by the caller; this only binds the mesh's own arrays.
    void Bind() const;
    void Draw() const;
    void DrawInstanced(int instanceCount) const;
    int IndexCount() const { return indexCount; }
    bool Empty() const { return indexCount == 0; }

    static constexpr unsigned kFirstInstanceAttribute = 4;

private:
    void Release();

    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
};

}  // namespace tusk
