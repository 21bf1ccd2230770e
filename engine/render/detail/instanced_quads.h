// InstancedQuads: a vertex array drawing one quad of six vertices per instance, and the GLSL its shaders share.
#pragma once

#include <cstddef>

namespace tusk {

struct RenderStats;

// Prepended to a vertex shader drawn through InstancedQuads: QuadCorner(gl_VertexID) is the corner of the
// quad, from (-1, -1) to (1, 1); Hash3 scatters quads placed by their instance index alone.
extern const char* const kQuadGlsl;

// The quads have no vertex buffer: the shader makes each corner. Per-quad data, when there is any, comes
// from an instance buffer whose attributes advance once per quad.
class InstancedQuads {
public:
    InstancedQuads();
    InstancedQuads(const InstancedQuads&) = delete;
    InstancedQuads& operator=(const InstancedQuads&) = delete;
    ~InstancedQuads();

    // A float attribute of the instance buffer: `components` floats at `offset` in each `stride` bytes.
    void AddInstanceAttribute(unsigned location, int components, size_t stride, size_t offset);
    // Fills the instance buffer for the draws that follow.
    void UploadInstances(const void* data, size_t bytes);
    // `count` quads with the program in use, counted in `stats`.
    void Draw(int count, RenderStats& stats) const;

private:
    unsigned vertexArray = 0;
    unsigned instanceBuffer = 0;  // made by the first AddInstanceAttribute
};

}  // namespace tusk
