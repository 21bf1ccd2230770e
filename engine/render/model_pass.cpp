// Model pass.
#include "engine/render/model_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/terrain/height_field.h"
#include "engine/render/camera_frame.h"
#include "engine/render/detail/environment.h"
#include "engine/render/detail/gl.h"
#include "engine/render/render_stats.h"
#include "engine/render/terrain_mesh.h"

namespace tusk {
namespace {

// Three ways to light, all of which keep the per-pixel work small — what a software rasterizer (and a
// phone) needs:
//  SMOOTH:   lit and fogged per vertex; the colours blend across the triangle.
//  GROUND:   the terrain: colour and light per vertex from the ground's own colours and smooth normals,
//            blended across the triangle; fog, bare earth and brightness variation per pixel from the
//            world position. None of them may be a value per face: the grid's lines would show as
//            steps, and the one the eye stands on runs straight down the middle of the picture.
//  PLANE:    a triangle is lit by its own plane, found per pixel from the slopes of the world position:
//            faceted parts then share every corner, a vertex stage pays for half the vertices. The
//            part's colour is flat; fog per pixel.
enum class Lighting { Smooth, Ground, Plane };

const char* const kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;

uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat4 u_normalMatrix;

#if PLANE
flat out vec3 v_color;
#else
out vec3 v_color;
#endif
#if GROUND
out vec3 v_light;
#endif
#if !SMOOTH
out float v_fog;
out vec3 v_world;
#endif

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
#if SMOOTH
    v_color = ApplyFog(Shade(a_color.rgb, normalize(mat3(u_normalMatrix) * a_normal)), world.xyz);
#else
    v_color = a_color.rgb;
#endif
#if GROUND
    v_light = Shade(vec3(1.0), normalize(mat3(u_normalMatrix) * a_normal));
#endif
#if !SMOOTH
    v_world = world.xyz;
    v_fog = FogAmount(world.xyz);
#endif
    gl_Position = u_viewProjection * world;
}
)";

const char* const kFragmentShader = R"(
#if PLANE
flat in vec3 v_color;
#else
in vec3 v_color;
#endif
#if !SMOOTH
in float v_fog;
in vec3 v_world;
#endif
out vec4 o_color;

#if GROUND
in vec3 v_light;
uniform float u_variation;  // the palette's: brightness up or down by at most this share
uniform vec3 u_earth;
uniform float u_earthCover;

float LatticeHash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

// Value noise over a lattice `1 / density` metres wide, eased between its points: soft patches, no edges.
float GroundPatches(vec2 ground, float density) {
    vec2 p = ground * density;
    vec2 cell = floor(p);
    vec2 t = fract(p);
    t = t * t * (3.0 - 2.0 * t);
    float bottom = mix(LatticeHash(cell), LatticeHash(cell + vec2(1.0, 0.0)), t.x);
    float top = mix(LatticeHash(cell + vec2(0.0, 1.0)), LatticeHash(cell + vec2(1.0, 1.0)), t.x);
    return mix(bottom, top, t.y);
}
#endif

void main() {
#if SMOOTH
    o_color = vec4(v_color, 1.0);
#elif GROUND
    // Bare earth where broad patches rise above the cover's threshold, with a soft edge a metre wide.
    float bare = smoothstep(-0.035, 0.035, GroundPatches(v_world.xz + 57.0, 0.07) - (1.0 - u_earthCover));
    vec3 albedo = mix(v_color, u_earth, u_earthCover > 0.0 ? bare : 0.0);
    // Shade is linear in the albedo: the light of a white ground times the ground's colour is its shade.
    vec3 ground = albedo * v_light * (1.0 + u_variation * (GroundPatches(v_world.xz, 0.35) * 2.0 - 1.0));
    o_color = vec4(mix(ground, u_fogColor, v_fog), 1.0);
#else
    vec3 normal = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(normal, u_cameraPosition - v_world) < 0.0) normal = -normal;  // only the front is drawn
    o_color = vec4(mix(Shade(v_color, normal), u_fogColor, v_fog), 1.0);
#endif
}
)";

Result<ShaderProgram> BuildProgram(Lighting lighting, GraphicsApi api) {
    auto define = [&](const char* name, Lighting which) {
        return std::string("#define ") + name + (lighting == which ? " 1\n" : " 0\n");
    };
    const std::string defines =
        define("SMOOTH", Lighting::Smooth) + define("GROUND", Lighting::Ground) + define("PLANE", Lighting::Plane);
    const char* const names[] = {"smooth model", "terrain", "faceted model"};
    return ShaderProgram::Build(names[static_cast<int>(lighting)], defines + kLightingGlsl + kVertexShader,
                                defines + kLightingGlsl + kFragmentShader, api);
}

void SetPlacement(ShaderProgram& program, const Mat4& toWorld) {
    const glm::mat3 linear(toWorld);
    const bool invertible = std::abs(glm::determinant(linear)) > 1e-12f;
    program.Set("u_model", toWorld);
    program.Set("u_normalMatrix", Mat4(invertible ? glm::transpose(glm::inverse(linear)) : glm::mat3(0)));
}

}  // namespace

Result<std::unique_ptr<ModelPass>> ModelPass::Create(GraphicsApi api) {
    auto smooth = BuildProgram(Lighting::Smooth, api);
    if (!smooth) return Error{smooth.ErrorMessage()};
    auto terrain = BuildProgram(Lighting::Ground, api);
    if (!terrain) return Error{terrain.ErrorMessage()};
    auto faceted = BuildProgram(Lighting::Plane, api);
    if (!faceted) return Error{faceted.ErrorMessage()};
    return std::unique_ptr<ModelPass>(new ModelPass(std::move(smooth.Value()), std::move(terrain.Value()),
                                                    std::move(faceted.Value())));
}

ModelPass::ModelPass(ShaderProgram smooth, ShaderProgram terrain, ShaderProgram faceted)
    : smoothProgram(std::move(smooth)), terrainProgram(std::move(terrain)), facetedProgram(std::move(faceted)) {}

ModelPass::~ModelPass() = default;

ShaderProgram& ModelPass::ProgramFor(PartShading shading) {
    return shading == PartShading::Flat ? facetedProgram : smoothProgram;
}

void ModelPass::Draw(const RenderWorld& world, const Environment& environment, const CameraFrame& camera,
                     const ViewCulling& view, RenderStats& stats) {
    ++frame;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (ShaderProgram* program : {&smoothProgram, &terrainProgram, &facetedProgram}) {
        program->Use();
        program->Set("u_viewProjection", camera.viewProjection);
        SetEnvironmentUniforms(*program, environment, camera.position);
    }
    // Models first: the terrain behind them then fails the depth test instead of being overdrawn.
    stream.Fill(world.parts, view);
    stats.partInstances += stream.PartCount();
    DrawParts(PartShading::Smooth, stats);
    DrawParts(PartShading::Flat, stats);
    DrawTerrains(world, view, stats);
    glBindVertexArray(0);
    // The opaque world goes to the rasterizer while the sky and the UI are set up.
    glFlush();
    std::erase_if(terrainMeshes, [this](const auto& entry) { return entry.second.frame != frame; });
}

void ModelPass::DrawParts(PartShading shading, RenderStats& stats) {
    const MeshData& mesh = stream.Mesh(shading);
    if (mesh.indices.empty()) return;
    GpuMesh& gpu = shading == PartShading::Flat ? facetedParts : smoothParts;
    gpu.Stream(mesh);
    ShaderProgram& program = ProgramFor(shading);
    program.Use();
    SetPlacement(program, Mat4(1));
    gpu.Bind();
    const auto indexCount = static_cast<uint32_t>(mesh.indices.size());
    for (uint32_t first = 0; first < indexCount; first += 3 * kTrianglesPerSlice) {
        gpu.DrawRange(first, std::min(3 * kTrianglesPerSlice, indexCount - first));
        glFlush();
        ++stats.drawCalls;
    }
    stats.triangles += static_cast<int>(mesh.TriangleCount());
}

void ModelPass::DrawTerrains(const RenderWorld& world, const ViewCulling& view, RenderStats& stats) {
    terrainProgram.Use();
    for (const TerrainRenderer* terrain : world.terrains) {
        const TerrainEntry* entry = TerrainFor(*terrain);
        if (!entry) continue;
        const Mat4 toWorld = terrain->GetTransform().LocalToWorld();
        const float scale = std::max({glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])),
                                      glm::length(Vec3(toWorld[2]))});
        SetPlacement(terrainProgram, toWorld);
        terrainProgram.Set("u_variation", terrain->palette.variation);
        terrainProgram.Set("u_earth", Vec3(terrain->palette.earth.r, terrain->palette.earth.g, terrain->palette.earth.b));
        terrainProgram.Set("u_earthCover", terrain->palette.earthCover);
        entry->mesh.Bind();
        // Chunks lie one after another in the index buffer: neighbours in view go in one draw.
        uint32_t runStart = 0, runCount = 0;
        auto flush = [&] {
            if (runCount == 0) return;
            entry->mesh.DrawRange(runStart, runCount);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(runCount / 3);
            runCount = 0;
        };
        for (const TerrainChunk& chunk : entry->chunks) {
            const Vec3 center(toWorld * Vec4(chunk.center, 1));
            if (!view.Sees(center, chunk.radius * scale)) {
                flush();
                continue;
            }
            const bool coarse = view.PixelsAcross(center, entry->cellSize * scale) < kCoarseTerrainBelowPixels;
            const TerrainRange& range = coarse ? chunk.coarse : chunk.full;
            if (runCount > 0 && range.firstIndex != runStart + runCount) flush();
            if (runCount == 0) runStart = range.firstIndex;
            runCount += range.indexCount;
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
        entry.cellSize = built.cellSize;
        entry.field = field.get();
        entry.keepAlive = field;
        entry.palette = terrain.palette;
        entry.origin = origin;
    }
    return &entry;
}

}  // namespace tusk
