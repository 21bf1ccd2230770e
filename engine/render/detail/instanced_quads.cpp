// InstancedQuads: the corner table, the instance buffer and the draw call.
#include "engine/render/detail/instanced_quads.h"

#include "engine/render/detail/gl.h"
#include "engine/render/render_stats.h"

namespace tusk {

// Draws many quads in one call without vertex data: the GLSL turns gl_VertexID into a corner, and
// an optional buffer adds values per instance. At least one attribute must be added before
// UploadInstances, since the first one creates the buffer it fills. Quads placed by index alone
// need only Draw.
const char* const kQuadGlsl = R"(
vec2 QuadCorner(int vertex) {
    vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
    return corners[vertex % 6];
}

vec3 Hash3(float n) {
    return fract(sin(vec3(n, n + 1.31, n + 2.71) * vec3(12.9898, 78.233, 37.719)) * 43758.5453);
}
)";

InstancedQuads::InstancedQuads() { glGenVertexArrays(1, &vertexArray); }

InstancedQuads::~InstancedQuads() {
    glDeleteVertexArrays(1, &vertexArray);
    if (instanceBuffer != 0) glDeleteBuffers(1, &instanceBuffer);
}

void InstancedQuads::AddInstanceAttribute(unsigned location, int components, size_t stride, size_t offset) {
    if (instanceBuffer == 0) glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glEnableVertexAttribArray(location);
    // This call records the bound buffer in the vertex array, so Draw need not bind it, and
    // UploadInstances can replace the contents without describing the attributes again.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
    glBindVertexArray(0);
}

void InstancedQuads::UploadInstances(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

void InstancedQuads::Draw(int count, RenderStats& stats) const {
    glBindVertexArray(vertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += 2 * count;
}

}  // namespace tusk
