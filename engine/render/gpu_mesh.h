// GpuMesh: a MeshData in a vertex array — uploaded once, or streamed anew each frame.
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

    // Replaces the contents with data that lives for one frame (the buffers are orphaned, not waited on).
    void Stream(const MeshData& data);
    void Bind() const;
    void Draw() const;
    // The triangles from index `firstIndex` on, `count` indices.
    void DrawRange(uint32_t firstIndex, uint32_t count) const;
    int IndexCount() const { return indexCount; }
    bool Empty() const { return indexCount == 0; }

private:
    void Create();
    void Upload(const MeshData& data, unsigned usage);
    void Release();

    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
};

}  // namespace tusk
