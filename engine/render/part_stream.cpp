// Part stream.
#include "engine/render/part_stream.h"

#include <algorithm>

#include "engine/render/primitive_mesh.h"

namespace tusk {
namespace {

int MeshIndex(PartShape shape, PartShading shading, PartDetail detail) {
    return (static_cast<int>(shape) * kPartShadingCount + static_cast<int>(shading)) * kPartDetailCount +
           static_cast<int>(detail);
}

std::array<MeshData, kPartMeshCount> BuildUnitMeshes() {
    std::array<MeshData, kPartMeshCount> meshes;
    for (int s = 0; s < kPartShapeCount; ++s)
        for (int h = 0; h < kPartShadingCount; ++h)
            for (int d = 0; d < kPartDetailCount; ++d) {
                const auto shape = static_cast<PartShape>(s);
                const auto shading = static_cast<PartShading>(h);
                const auto detail = static_cast<PartDetail>(d);
                meshes[MeshIndex(shape, shading, detail)] = BuildPrimitiveMesh(shape, shading, detail);
            }
    return meshes;
}

// Counter-clockwise as seen from `eye`: the side the rasterizer keeps.
bool FacesEye(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& eye) {
    return glm::dot(glm::cross(b - a, c - a), eye - a) > 0;
}

// Round shapes spend their segments on the ring round their Y axis: how many a part needs goes by that
// ring's width on screen, not by its length. A tall, thin grass blade is a few pixels across.
float RingRadius(const PartDraw& part) {
    if (part.shape == PartShape::Sphere) return part.radius;
    const Mat4& model = part.instance.model;
    return std::min(part.radius, 0.5f * std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2]))));
}

}  // namespace

const MeshData& PartStream::UnitMesh(PartShape shape, PartShading shading, PartDetail detail) {
    static const std::array<MeshData, kPartMeshCount> meshes = BuildUnitMeshes();
    return meshes[MeshIndex(shape, shading, detail)];
}

void PartStream::Fill(const std::vector<PartDraw>& parts, const ViewCulling& view) {
    visible.clear();
    for (const PartDraw& part : parts) {
        if (!view.Sees(part.center, part.radius) || view.TooSmall(part.center, part.radius)) continue;
        // A box has no coarser mesh than its own twelve triangles.
        const PartDetail detail =
            part.shape == PartShape::Box ? PartDetail::Full : view.DetailFor(part.center, RingRadius(part));
        visible.push_back({view.Distance(part.center) - part.radius, &part, &UnitMesh(part.shape, part.shading, detail)});
    }
    std::sort(visible.begin(), visible.end(),
              [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
    for (MeshData& mesh : meshes) {
        mesh.vertices.clear();
        mesh.indices.clear();
    }
    for (const Visible& v : visible)
        Bake(v.part->instance, *v.unit, view.Eye(), meshes[static_cast<int>(v.part->shading)]);
}

void PartStream::Bake(const PartInstance& instance, const MeshData& unit, const Vec3& eye, MeshData& mesh) {
    const float shift = instance.normal0.w;
    world.resize(unit.vertices.size());
    for (size_t i = 0; i < unit.vertices.size(); ++i) {
        const MeshVertex& v = unit.vertices[i];
        world[i] = Vec3(instance.model * Vec4(v.position.x, v.position.y + v.stretch * shift, v.position.z, 1));
    }
    // Triangles facing away would be culled after their vertices were shaded: they are dropped here,
    // and so are the vertices only they use.
    remap.assign(unit.vertices.size(), kUnused);
    const glm::mat3 normalMatrix(Vec3(instance.normal0), Vec3(instance.normal1), Vec3(instance.normal2));
    auto vertex = [&](uint32_t i) {
        if (remap[i] == kUnused) {
            remap[i] = static_cast<uint32_t>(mesh.vertices.size());
            MeshVertex out;
            out.position = world[i];
            out.normal = normalMatrix * unit.vertices[i].normal;
            out.color = unit.vertices[i].color * instance.color;
            mesh.vertices.push_back(out);
        }
        return remap[i];
    };
    for (size_t t = 0; t + 2 < unit.indices.size(); t += 3) {
        const uint32_t a = unit.indices[t], b = unit.indices[t + 1], c = unit.indices[t + 2];
        if (!FacesEye(world[a], world[b], world[c], eye)) continue;
        mesh.indices.insert(mesh.indices.end(), {vertex(a), vertex(b), vertex(c)});
    }
}

}  // namespace tusk
