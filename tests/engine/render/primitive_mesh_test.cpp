// Tests for the part meshes: closed, facing outward, inside the unit cube, with the volume of their shape.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/render/primitive_mesh.h"

namespace tusk {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Enclosed volume by the divergence theorem: exact for a closed mesh wound outward, off otherwise.
float SignedVolume(const MeshData& mesh) {
    float volume = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                   c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return volume;
}

TEST(PrimitiveMesh, EveryShape_IsClosedWoundOutwardAndHasItsVolume) {
    struct Case {
        PartShape shape;
        float volume;    // of the ideal shape in the unit cube
        float tolerance; // faceting takes some away
    };
    const Case cases[] = {{PartShape::Box, 1, 1e-5f},
                          {PartShape::Sphere, kPi / 6, 0.15f},
                          {PartShape::Cylinder, kPi / 4, 0.14f},
                          {PartShape::Cone, kPi / 12, 0.14f},
                          {PartShape::Capsule, kPi / 6, 0.2f}};
    for (const Case& c : cases) {
        for (PartShading shading : {PartShading::Flat, PartShading::Smooth}) {
            const MeshData mesh = BuildPrimitiveMesh(c.shape, shading);
            SCOPED_TRACE(testing::Message() << "shape " << int(c.shape) << " shading " << int(shading));
            EXPECT_NEAR(SignedVolume(mesh), c.volume, c.volume * c.tolerance);
            // Coarser meshes are rougher (an icosahedron holds 60% of its sphere, a triangular prism
            // 41% of its cylinder, a four-sided capsule far less) but just as closed, and cheaper.
            size_t previous = mesh.TriangleCount();
            for (PartDetail detail : {PartDetail::Coarse, PartDetail::Minimal}) {
                const MeshData coarser = BuildPrimitiveMesh(c.shape, shading, detail);
                EXPECT_GT(SignedVolume(coarser), c.volume * 0.2f);
                EXPECT_LE(SignedVolume(coarser), c.volume * 1.0001f);
                EXPECT_LE(coarser.TriangleCount(), previous);
                previous = coarser.TriangleCount();
            }
            for (const MeshVertex& v : mesh.vertices) {
                EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-5f);
                EXPECT_LE(std::abs(v.position.y), 0.5f + 1e-5f);
                EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-5f);
                EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
            }
        }
    }
}

TEST(PrimitiveMesh, FlatShading_SharesEveryCornerAmongItsFaces_SmoothFollowsTheSurface) {
    for (PartShape shape : {PartShape::Box, PartShape::Sphere, PartShape::Cylinder, PartShape::Cone, PartShape::Capsule}) {
        for (PartDetail detail : {PartDetail::Full, PartDetail::Minimal}) {
            const MeshData flat = BuildPrimitiveMesh(shape, PartShading::Flat, detail);
            SCOPED_TRACE(testing::Message() << "shape " << int(shape) << " detail " << int(detail));
            for (size_t i = 0; i < flat.vertices.size(); ++i)
                for (size_t j = i + 1; j < flat.vertices.size(); ++j)
                    EXPECT_FALSE(flat.vertices[i].position == flat.vertices[j].position &&
                                 flat.vertices[i].stretch == flat.vertices[j].stretch) << i << " " << j;
            // A closed surface of triangles without holes has two more corners than half its faces.
            EXPECT_EQ(flat.vertices.size(), flat.TriangleCount() / 2 + 2);
        }
    }
    const MeshData smooth = BuildPrimitiveMesh(PartShape::Sphere, PartShading::Smooth);
    for (const MeshVertex& v : smooth.vertices) EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1, 1e-4f);
}

TEST(PrimitiveMesh, SmoothCornersSharedByTriangles_AreOneVertex_AndRoundCapsAreFansFromTheRim) {
    for (PartShape shape : {PartShape::Box, PartShape::Sphere, PartShape::Cylinder, PartShape::Capsule}) {
        const MeshData mesh = BuildPrimitiveMesh(shape, PartShading::Smooth, PartDetail::Coarse);
        SCOPED_TRACE(testing::Message() << "shape " << int(shape));
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            for (size_t j = i + 1; j < mesh.vertices.size(); ++j) {
                const MeshVertex &a = mesh.vertices[i], &b = mesh.vertices[j];
                EXPECT_FALSE(a.position == b.position && a.normal == b.normal && a.stretch == b.stretch) << i << " " << j;
            }
        }
    }
    // A box's faces are quads of 4 corners; a smooth sphere has far fewer vertices than corners.
    EXPECT_EQ(BuildPrimitiveMesh(PartShape::Box, PartShading::Smooth).vertices.size(), 24u);
    const MeshData sphere = BuildPrimitiveMesh(PartShape::Sphere, PartShading::Smooth);
    EXPECT_EQ(sphere.vertices.size(), 42u);  // the split icosahedron's points
    // Coarse flat rounds have 4 sides: a cylinder's sides and two caps of 2 triangles, a cone's 4 + 2.
    EXPECT_EQ(BuildPrimitiveMesh(PartShape::Cylinder, PartShading::Flat, PartDetail::Coarse).TriangleCount(), 12u);
    EXPECT_EQ(BuildPrimitiveMesh(PartShape::Cone, PartShading::Flat, PartDetail::Coarse).TriangleCount(), 6u);
}

TEST(PrimitiveMesh, CapsuleHalves_CarryTheStretchThatPullsThemApart) {
    const MeshData mesh = BuildPrimitiveMesh(PartShape::Capsule, PartShading::Smooth);
    for (const MeshVertex& v : mesh.vertices) {
        ASSERT_TRUE(v.stretch == 1 || v.stretch == -1);
        if (std::abs(v.position.y) > 1e-4f) {
            EXPECT_EQ(v.stretch, v.position.y > 0 ? 1 : -1);
        }
    }
}

}  // namespace
}  // namespace tusk
