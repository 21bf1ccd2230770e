// Terrain mesh building.
#include "engine/render/terrain_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/terrain/height_field.h"
#include "engine/render/detail/facet_builder.h"

namespace tusk {
namespace {

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

float Smooth(float edge0, float edge1, float x) { return glm::smoothstep(edge0, edge1, x); }

// The 2 x 2 cells from sample (x, z) as one block. Its sides on the chunk's border (`border`: the -Z,
// +X, +Z and -X sides) keep their middle sample, so they match the full grid next door; the block is a
// fan from a corner with no middle sample on either of its sides.
template <class AddFace>
void AddCoarseBlock(int x, int z, std::array<bool, 4> border, AddFace addFace) {
    const std::array<glm::ivec2, 4> corners{glm::ivec2(x, z), glm::ivec2(x + 2, z), glm::ivec2(x + 2, z + 2), glm::ivec2(x, z + 2)};
    int start = 0;
    while (border[start] || border[(start + 3) % 4]) ++start;  // no block borders two opposite sides
    std::vector<glm::ivec2> ring;
    for (int i = 0; i < 4; ++i) {
        const int side = (start + i) % 4;
        ring.push_back(corners[side]);
        if (border[side]) ring.push_back((corners[side] + corners[(side + 1) % 4]) / 2);
    }
    for (size_t i = 1; i + 1 < ring.size(); ++i) addFace(ring[0], ring[i], ring[i + 1]);
}

// The ground's normal at a sample, from its neighbours on either side: the same for every face that
// meets there, so light runs on across the faces' edges instead of stepping at them.
Vec3 GroundNormal(const HeightField& field, Vec3 local) {
    const Vec2 spacing = field.Spacing();
    const int last = field.Resolution() - 1;
    const int x = std::clamp(static_cast<int>(std::lround(local.x / spacing.x)), 0, last);
    const int z = std::clamp(static_cast<int>(std::lround(local.z / spacing.y)), 0, last);
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, last), z0 = std::max(z - 1, 0), z1 = std::min(z + 1, last);
    const float dx = (field.HeightAt(x1, z) - field.HeightAt(x0, z)) / ((x1 - x0) * spacing.x);
    const float dz = (field.HeightAt(x, z1) - field.HeightAt(x, z0)) / ((z1 - z0) * spacing.y);
    return glm::normalize(Vec3(-dx, 1, -dz));
}

}  // namespace

Vec3 TerrainColor(const TerrainPalette& palette, float height, Vec3 normal) {
    const float meadow = Smooth(0, std::max(palette.meadowHeight, 0.01f), height);
    Vec3 color = glm::mix(Rgb(palette.grass), Rgb(palette.meadow), meadow);
    color = glm::mix(Rgb(palette.sand), color, Smooth(palette.sandHeight - 0.25f, palette.sandHeight + 0.25f, height));
    color = glm::mix(Rgb(palette.rock), color, Smooth(palette.rockSlope - 0.08f, palette.rockSlope + 0.04f, normal.y));
    const float snow =
        Smooth(palette.snowHeight - 0.5f, palette.snowHeight + 0.5f, height) * Smooth(0.55f, 0.7f, normal.y);
    return glm::mix(color, Rgb(palette.snow), snow);
}

TerrainMesh BuildTerrainMesh(const HeightField& field, const TerrainPalette& palette, Vec3 origin) {
    TerrainMesh out;
    FacetBuilder facets;
    const int cells = field.Resolution() - 1;
    auto addFace = [&](Vec3 a, Vec3 b, Vec3 c) {
        Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        if (normal.y < 0) {
            std::swap(b, c);
            normal = -normal;
        }
        // Nothing may be a value per face: the grid's lines would show as steps, and the one the eye
        // stands on (a player placed at a round spot, looking along it) runs down the middle of the picture.
        auto corner = [&](Vec3 local) {
            MeshVertex v;
            v.position = local + origin;
            v.normal = GroundNormal(field, local);
            v.color = Vec4(TerrainColor(palette, local.y - field.MinHeight(), v.normal), 1);
            return v;
        };
        facets.AddShared(corner(a), corner(b), corner(c));
    };
    auto range = [&](auto addFaces) {
        TerrainRange r{static_cast<uint32_t>(facets.IndexCount()), 0};
        addFaces();
        r.indexCount = static_cast<uint32_t>(facets.IndexCount()) - r.firstIndex;
        return r;
    };
    struct Block {
        int x, z, endX, endZ;
    };
    std::vector<Block> blocks;
    for (int chunkZ = 0; chunkZ < cells; chunkZ += kTerrainChunkCells)
        for (int chunkX = 0; chunkX < cells; chunkX += kTerrainChunkCells)
            blocks.push_back({chunkX, chunkZ, std::min(chunkX + kTerrainChunkCells, cells),
                              std::min(chunkZ + kTerrainChunkCells, cells)});
    // Every chunk's full triangles, then every chunk's coarse ones: neighbours at one level are one run.
    for (const Block& b : blocks) {
        TerrainChunk chunk;
        chunk.full = range([&] {
            for (int z = b.z; z < b.endZ; ++z) {
                for (int x = b.x; x < b.endX; ++x) {
                    addFace(field.Vertex(x, z), field.Vertex(x, z + 1), field.Vertex(x + 1, z));
                    addFace(field.Vertex(x + 1, z), field.Vertex(x, z + 1), field.Vertex(x + 1, z + 1));
                }
            }
        });
        // The triangles are flat between their corners: the corners' box holds the whole chunk.
        Vec3 low(1e30f), high(-1e30f);
        for (int z = b.z; z <= b.endZ; ++z) {
            for (int x = b.x; x <= b.endX; ++x) {
                low = glm::min(low, field.Vertex(x, z));
                high = glm::max(high, field.Vertex(x, z));
            }
        }
        chunk.center = (low + high) * 0.5f + origin;
        chunk.radius = glm::length(high - low) * 0.5f;
        out.chunks.push_back(chunk);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const int width = b.endX - b.x, depth = b.endZ - b.z;
        if (width % 2 != 0 || depth % 2 != 0 || width < 4 || depth < 4) {
            out.chunks[i].coarse = out.chunks[i].full;
            continue;
        }
        out.chunks[i].coarse = range([&] {
            for (int z = b.z; z < b.endZ; z += 2)
                for (int x = b.x; x < b.endX; x += 2)
                    AddCoarseBlock(x, z, {z == b.z, x + 2 == b.endX, z + 2 == b.endZ, x == b.x},
                                   [&](glm::ivec2 p, glm::ivec2 q, glm::ivec2 r) {
                                       addFace(field.Vertex(p.x, p.y), field.Vertex(q.x, q.y), field.Vertex(r.x, r.y));
                                   });
        });
    }
    out.cellSize = std::max(field.Vertex(1, 0).x, field.Vertex(0, 1).z);
    out.mesh = facets.Take();
    return out;
}

}  // namespace tusk
