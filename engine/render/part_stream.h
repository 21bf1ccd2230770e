// PartStream: the visible model parts of a frame baked into world-space triangle lists (one per shading),
// nearest first, with the triangles that face away from the eye left out.
//
// A software vertex stage pays for every vertex and every triangle it is handed, culled or not; here a
// triangle costs a cross product. Nearest first, the parts behind fail the depth test before they are
// shaded.
#pragma once

#include <array>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/render_world.h"
#include "engine/render/view_culling.h"

namespace tusk {

inline constexpr int kPartMeshCount = kPartShapeCount * kPartShadingCount * kPartDetailCount;

class PartStream {
public:
    // Rebuilds the list from the parts `view` sees, each with the detail its size on screen needs.
    void Fill(const std::vector<PartDraw>& parts, const ViewCulling& view);
    // World positions, normals to be normalized, colours: the unit mesh's times the part's. Only the
    // triangles that face the eye are in it.
    const MeshData& Mesh(PartShading shading) const { return meshes[static_cast<int>(shading)]; }
    int PartCount() const { return static_cast<int>(visible.size()); }

    static const MeshData& UnitMesh(PartShape shape, PartShading shading, PartDetail detail);

private:
    struct Visible {
        float distance;  // from the eye to the part's nearest side
        const PartDraw* part;
        const MeshData* unit;
    };

    static constexpr uint32_t kUnused = ~0u;

    void Bake(const PartInstance& instance, const MeshData& unit, const Vec3& eye, MeshData& mesh);

    std::vector<Visible> visible;
    std::array<MeshData, kPartShadingCount> meshes;
    std::vector<Vec3> world;       // the unit mesh's vertices placed, for the part being baked
    std::vector<uint32_t> remap;   // its vertex -> the stream's, or kUnused

};

}  // namespace tusk
