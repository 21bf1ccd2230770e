// Terrain mesh building.
#include "engine/render/terrain_mesh.h"

#include "engine/physics/height_field.h"
#include "engine/render/facet_builder.h"

namespace tusk {
namespace {

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

float Smooth(float edge0, float edge1, float x) { return glm::smoothstep(edge0, edge1, x); }

// A stable pseudo-random 0..1 per face: the same terrain looks the same every run.
float FaceNoise(uint32_t index) {
    uint32_t h = index * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

}  // namespace

Vec3 TerrainFaceColor(const TerrainPalette& palette, float height, Vec3 normal, uint32_t faceIndex) {
    const float meadow = Smooth(0, std::max(palette.meadowHeight, 0.01f), height);
    Vec3 color = glm::mix(Rgb(palette.grass), Rgb(palette.meadow), meadow);
    color = glm::mix(Rgb(palette.sand), color, Smooth(palette.sandHeight - 0.25f, palette.sandHeight + 0.25f, height));
    color = glm::mix(Rgb(palette.rock), color, Smooth(palette.rockSlope - 0.08f, palette.rockSlope + 0.04f, normal.y));
    const float snow =
        Smooth(palette.snowHeight - 0.5f, palette.snowHeight + 0.5f, height) * Smooth(0.55f, 0.7f, normal.y);
    color = glm::mix(color, Rgb(palette.snow), snow);
    return color * (1 + palette.variation * (FaceNoise(faceIndex) * 2 - 1));
}

TerrainMesh BuildTerrainMesh(const HeightField& field, const TerrainPalette& palette, Vec3 origin) {
    TerrainMesh out;
    FacetBuilder facets;
    const int cells = field.Resolution() - 1;
    // Faces are numbered by their cell, not their place in the mesh: the chunk size leaves the look alone.
    auto addFace = [&](Vec3 a, Vec3 b, Vec3 c, uint32_t face) {
        Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        if (normal.y < 0) {
            std::swap(b, c);
            normal = -normal;
        }
        const float height = (a.y + b.y + c.y) / 3 - field.MinHeight();
        MeshVertex va, vb, vc;
        va.position = a + origin;
        vb.position = b + origin;
        vc.position = c + origin;
        facets.Add(va, vb, vc, normal, Vec4(TerrainFaceColor(palette, height, normal, face), 1));
    };
    for (int chunkZ = 0; chunkZ < cells; chunkZ += kTerrainChunkCells) {
        for (int chunkX = 0; chunkX < cells; chunkX += kTerrainChunkCells) {
            const int endX = std::min(chunkX + kTerrainChunkCells, cells);
            const int endZ = std::min(chunkZ + kTerrainChunkCells, cells);
            TerrainChunk chunk;
            chunk.firstIndex = static_cast<uint32_t>(facets.IndexCount());
            for (int z = chunkZ; z < endZ; ++z) {
                for (int x = chunkX; x < endX; ++x) {
                    const auto cell = static_cast<uint32_t>(z * cells + x);
                    addFace(field.Vertex(x, z), field.Vertex(x, z + 1), field.Vertex(x + 1, z), 2 * cell);
                    addFace(field.Vertex(x + 1, z), field.Vertex(x, z + 1), field.Vertex(x + 1, z + 1), 2 * cell + 1);
                }
            }
            // The triangles are flat between their corners: the corners' box holds the whole chunk.
            Vec3 low(1e30f), high(-1e30f);
            for (int z = chunkZ; z <= endZ; ++z) {
                for (int x = chunkX; x <= endX; ++x) {
                    low = glm::min(low, field.Vertex(x, z));
                    high = glm::max(high, field.Vertex(x, z));
                }
            }
            chunk.indexCount = static_cast<uint32_t>(facets.IndexCount()) - chunk.firstIndex;
            chunk.center = (low + high) * 0.5f + origin;
            chunk.radius = glm::length(high - low) * 0.5f;
            out.chunks.push_back(chunk);
        }
    }
    out.mesh = facets.Take();
    return out;
}

}  // namespace tusk
