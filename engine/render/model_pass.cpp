// Model pass.
#include "engine/render/model_pass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/height_field.h"
#include "engine/render/camera_frame.h"
#include "engine/render/environment.h"
#include "engine/render/gl.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_stats.h"
#include "engine/render/terrain_mesh.h"

namespace tusk {
namespace {

constexpr unsigned kModelAttribute = GpuMesh::kFirstInstanceAttribute;  // 4 columns
constexpr unsigned kNormalAttribute = kModelAttribute + 4;               // 3 columns
constexpr unsigned kColorAttribute = kNormalAttribute + 3;
constexpr unsigned kInstanceVec4Count = 8;

const char* const kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_stretch;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_normal0;
layout(location = 9) in vec4 i_normal1;
layout(location = 10) in vec4 i_normal2;
layout(location = 11) in vec4 i_color;

uniform mat4 u_viewProjection;

out vec3 v_color;

// Lit per vertex: faceted meshes carry face normals, so this is exact for them, and it keeps the
// per-pixel work to a copy — what a software rasterizer (and a phone) needs.
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec3 local = a_position + vec3(0.0, a_stretch * i_normal0.w, 0.0);
    vec4 world = model * vec4(local, 1.0);
    vec3 normal = normalize(mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz) * a_normal);
    v_color = ApplyFog(Shade(a_color.rgb * i_color.rgb, normal), world.xyz);
    gl_Position = u_viewProjection * world;
}
)";

const char* const kFragmentShader = R"(
in vec3 v_color;
out vec4 o_color;

void main() { o_color = vec4(v_color, 1.0); }
)";

// The instance attributes of a draw read the shared buffer from `firstInstance` on.
void PointInstanceAttributes(unsigned buffer, size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (unsigned i = 0; i < kInstanceVec4Count; ++i) {
        const unsigned location = kModelAttribute + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(PartInstance),
                              reinterpret_cast<const void*>(firstInstance * sizeof(PartInstance) + i * sizeof(Vec4)));
        glVertexAttribDivisor(location, 1);
    }
}

// A mesh drawn once without instance arrays reads these constant attributes instead.
void SetConstantInstance(const PartInstance& instance) {
    const float* data = glm::value_ptr(instance.model);
    for (unsigned i = 0; i < 4; ++i) glVertexAttrib4fv(kModelAttribute + i, data + 4 * i);
    glVertexAttrib4fv(kNormalAttribute, glm::value_ptr(instance.normal0));
    glVertexAttrib4fv(kNormalAttribute + 1, glm::value_ptr(instance.normal1));
    glVertexAttrib4fv(kNormalAttribute + 2, glm::value_ptr(instance.normal2));
    glVertexAttrib4fv(kColorAttribute, glm::value_ptr(instance.color));
}

}  // namespace

Result<std::unique_ptr<ModelPass>> ModelPass::Create(GraphicsApi api) {
    auto program = ShaderProgram::Build("model", std::string(kLightingGlsl) + kVertexShader, kFragmentShader, api);
    if (!program) return Error{program.ErrorMessage()};
    return std::unique_ptr<ModelPass>(new ModelPass(std::move(program.Value())));
}

ModelPass::ModelPass(ShaderProgram builtProgram) : program(std::move(builtProgram)) {
    for (int s = 0; s < kPartShapeCount; ++s) {
        for (int h = 0; h < kPartShadingCount; ++h) {
            for (int d = 0; d < kPartDetailCount; ++d) {
                const auto shape = static_cast<PartShape>(s);
                const auto shading = static_cast<PartShading>(h);
                const auto detail = static_cast<PartDetail>(d);
                const MeshData data = BuildPrimitiveMesh(shape, shading, detail);
                const int index = PartBatches::Index(shape, shading, detail);
                primitives[index] = GpuMesh(data);
                primitiveTriangles[index] = static_cast<int>(data.TriangleCount());
            }
        }
    }
    glGenBuffers(1, &instanceBuffer);
}

ModelPass::~ModelPass() { glDeleteBuffers(1, &instanceBuffer); }

void ModelPass::Draw(const RenderWorld& world, const Environment& environment, const CameraFrame& camera,
                     const ViewCulling& view, RenderStats& stats) {
    ++frame;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    program.Use();
    program.Set("u_viewProjection", camera.viewProjection);
    SetEnvironmentUniforms(program, environment, camera.position);
    // Models first: the terrain behind them then fails the depth test instead of being overdrawn.
    DrawParts(world, view, stats);
    DrawTerrains(world, view, stats);
    glBindVertexArray(0);
    std::erase_if(terrainMeshes, [this](const auto& entry) { return entry.second.frame != frame; });
}

void ModelPass::DrawTerrains(const RenderWorld& world, const ViewCulling& view, RenderStats& stats) {
    for (const TerrainRenderer* terrain : world.terrains) {
        const TerrainEntry* entry = TerrainFor(*terrain);
        if (!entry) continue;
        const Mat4 toWorld = terrain->GetTransform().LocalToWorld();
        const float scale = std::max({glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])),
                                      glm::length(Vec3(toWorld[2]))});
        ModelPart plain;
        plain.color = {1, 1, 1, 1};
        SetConstantInstance(MakePartDraw(plain, toWorld).instance);
        entry->mesh.Bind();
        // Chunks lie one after another in the index buffer: neighbours in view go in one draw.
        uint32_t runStart = 0, runCount = 0;
        auto flush = [&] {
            if (runCount == 0) return;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(runCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(runStart) * sizeof(uint32_t)));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(runCount / 3);
            runCount = 0;
        };
        for (const TerrainChunk& chunk : entry->chunks) {
            if (!view.Sees(Vec3(toWorld * Vec4(chunk.center, 1)), chunk.radius * scale)) {
                flush();
                continue;
            }
            if (runCount == 0) runStart = chunk.firstIndex;
            runCount += chunk.indexCount;
        }
        flush();
    }
}

const ModelPass::TerrainEntry* ModelPass::TerrainFor(const TerrainRenderer& terrain) {
    auto field = terrain.Field();
    if (!field || field->Resolution() < 2) return nullptr;
    TerrainEntry& entry = terrainMeshes[terrain.GetHandle().serial];
    entry.frame = frame;
    const Vec3 origin = terrain.FieldOrigin();
    if (entry.field != field.get() || !(entry.palette == terrain.palette) || entry.origin != origin) {
        TerrainMesh built = BuildTerrainMesh(*field, terrain.palette, origin);
        entry.mesh = GpuMesh(built.mesh);
        entry.chunks = std::move(built.chunks);
        entry.field = field.get();
        entry.keepAlive = field;
        entry.palette = terrain.palette;
        entry.origin = origin;
    }
    return &entry;
}

void ModelPass::DrawParts(const RenderWorld& world, const ViewCulling& view, RenderStats& stats) {
    batches.Fill(world.parts, view);
    const size_t total = batches.Count();
    if (total == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, total * sizeof(PartInstance), nullptr, GL_STREAM_DRAW);
    size_t first = 0;
    for (int b = 0; b < kPartMeshCount; ++b) {
        const auto& batch = batches.Batch(b);
        if (batch.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, first * sizeof(PartInstance), batch.size() * sizeof(PartInstance),
                        batch.data());
        primitives[b].Bind();
        PointInstanceAttributes(instanceBuffer, first);
        primitives[b].DrawInstanced(static_cast<int>(batch.size()));
        first += batch.size();
        ++stats.drawCalls;
        stats.partInstances += static_cast<int>(batch.size());
        stats.triangles += primitiveTriangles[b] * static_cast<int>(batch.size());
    }
}

}  // namespace tusk
