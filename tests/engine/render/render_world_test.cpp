// Tests for gathering a frame: parts with composed transforms baked into one world-space list, what is
// skipped, and capsules.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/terrain/height_field.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/camera_frame.h"
#include "engine/render/part_stream.h"
#include "engine/render/render_world.h"
#include "engine/render/terrain_renderer.h"

namespace tusk {
namespace {

struct GatherWorld {
    ModelPart* AddPart(PartShape shape, PartShading shading, GameObject* parent = nullptr) {
        auto* part = engine.CreateObject("Part", parent)->AddComponent<ModelPart>();
        part->shape = shape;
        part->shading = shading;
        return part;
    }
    RenderWorld Gather() {
        RenderWorld world;
        GatherRenderWorld(engine, world);
        return world;
    }
    ManualClock clock;
    Engine engine{clock};
};

TEST(PartStream, VisibleParts_GoIntoOneList_SkippingInactiveObjectsAndDisabledParts) {
    GatherWorld w;
    for (int i = 0; i < 3; ++i) w.AddPart(PartShape::Box, PartShading::Flat);
    w.AddPart(PartShape::Sphere, PartShading::Smooth);
    w.AddPart(PartShape::Sphere, PartShading::Flat);
    w.AddPart(PartShape::Cone, PartShading::Flat)->SetEnabled(false);
    GameObject* hidden = w.engine.CreateObject("Hidden");
    w.AddPart(PartShape::Capsule, PartShading::Flat, hidden);
    hidden->SetActive(false);
    for (const auto& root : w.engine.ActiveScene().Roots()) root->GetTransform().SetPosition({0, 0, -10});

    const RenderWorld world = w.Gather();
    EXPECT_EQ(world.parts.size(), 5u);
    PartStream stream;
    stream.Fill(world.parts, ViewCulling());
    EXPECT_EQ(stream.PartCount(), 5);
}

TEST(PartStream, OnlyTrianglesFacingTheEye_AreKept) {
    struct Case {
        Vec3 position;
        size_t triangles;
    };
    // Straight ahead a box shows one face; up and to the right, three.
    for (const Case& c : {Case{{0, 0, -10}, 2}, Case{{5, 5, -10}, 6}}) {
        GatherWorld w;
        w.AddPart(PartShape::Box, PartShading::Flat)->GetTransform().SetPosition(c.position);
        PartStream stream;
        stream.Fill(w.Gather().parts, ViewCulling());
        const MeshData& mesh = stream.Mesh(PartShading::Flat);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles);
        EXPECT_TRUE(stream.Mesh(PartShading::Smooth).indices.empty());
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                       c = mesh.vertices[mesh.indices[i + 2]].position;
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), -a), 0);  // wound to face the eye, at the origin
        }
    }
}

TEST(PartStream, PartsAreBakedIntoWorldSpace_NearestFirst) {
    GatherWorld w;
    Camera* camera = w.engine.CreateObject("Eye")->AddComponent<Camera>();
    ModelPart* far = w.AddPart(PartShape::Box, PartShading::Flat);
    far->GetTransform().SetPosition({0, 0, -30});
    ModelPart* near = w.AddPart(PartShape::Capsule, PartShading::Flat);
    near->GetTransform().SetPosition({1, 0, -6});
    near->size = {1, 3, 1};
    near->color = {1, 0.5f, 0.25f, 1};

    PartStream stream;
    stream.Fill(w.Gather().parts, ViewCulling(CameraFrame::From(*camera, {1280, 720}), 100));
    ASSERT_EQ(stream.PartCount(), 2);
    const std::vector<MeshVertex>& baked = stream.Mesh(PartShading::Flat).vertices;
    // The box's one face comes last, at its front.
    const std::vector<uint32_t>& indices = stream.Mesh(PartShading::Flat).indices;
    const uint32_t boxStart = *std::min_element(indices.end() - 6, indices.end());
    for (size_t i = boxStart; i < baked.size(); ++i) EXPECT_NEAR(baked[i].position.z, -29.5f, 1e-4f);
    // Before it the capsule, its halves slid apart to 3 m tall, in its own colour.
    Vec3 low(1e9f), high(-1e9f);
    for (size_t i = 0; i < boxStart; ++i) {
        low = glm::min(low, baked[i].position);
        high = glm::max(high, baked[i].position);
        EXPECT_EQ(baked[i].color, Vec4(1, 0.5f, 0.25f, 1));
    }
    EXPECT_NEAR(low.y, -1.5f, 1e-4f);
    EXPECT_NEAR(high.y, 1.5f, 1e-4f);
    EXPECT_TRUE(low.x >= 0.5f - 1e-4f && high.x <= 1.5f + 1e-4f && high.x - low.x > 0.9f);
    EXPECT_TRUE(low.z >= -6.5f - 1e-4f && high.z <= -5.5f + 1e-4f);
}

TEST(PartStream, RoundParts_TakeTheirDetailFromTheWidthOfTheirRing) {
    // 3 m tall at 10 m spans some 180 pixels either way; 5 cm across is a few pixels, 1 m some 60.
    auto drawn = [](Vec3 size) {
        GatherWorld w;
        Camera* camera = w.engine.CreateObject("Eye")->AddComponent<Camera>();
        camera->fieldOfView = 60;
        ModelPart* cone = w.AddPart(PartShape::Cone, PartShading::Flat);
        cone->GetTransform().SetPosition({0, 0, -10});
        cone->size = size;
        PartStream stream;
        stream.Fill(w.Gather().parts, ViewCulling(CameraFrame::From(*camera, {1280, 720}), 100));
        return stream.Mesh(PartShading::Flat).TriangleCount();
    };
    const size_t blade = drawn({0.05f, 3, 0.05f}), wide = drawn({1, 3, 1});
    // Seen from the side the same share of sides faces the eye: the thin one has fewer sides.
    EXPECT_LT(blade, wide);
    EXPECT_LE(blade, PartStream::UnitMesh(PartShape::Cone, PartShading::Flat, PartDetail::Minimal).TriangleCount());
}

TEST(RenderWorld, PartInstances_ComposeTheParentsTransformsWithThePartsOffsetAndSize) {
    GatherWorld w;
    GameObject* root = w.engine.CreateObject("Model");
    root->GetTransform().SetLocalPosition({10, 0, 0});
    root->GetTransform().SetLocalEulerAngles({0, 90, 0});
    ModelPart* part = w.AddPart(PartShape::Box, PartShading::Flat, root);
    part->GetTransform().SetLocalPosition({0, 1, 0});
    part->offset = {0, 0, -2};
    part->size = {1, 2, 4};
    part->color = {0.5f, 0.25f, 1, 1};

    const RenderWorld world = w.Gather();
    const PartInstance& instance = world.parts.at(0).instance;
    // Yawed 90 degrees left, the part's -Z offset points along -X.
    EXPECT_NEAR(glm::distance(Vec3(instance.model[3]), Vec3(8, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(Vec3(instance.model[2])), 4, 1e-5f);
    EXPECT_EQ(instance.color, Vec4(0.5f, 0.25f, 1, 1));
    // Normals stay perpendicular to the squashed faces: the normal matrix is the inverse transpose.
    EXPECT_NEAR(glm::length(Vec3(instance.normal2)), 0.25f, 1e-5f);
}

TEST(RenderWorld, Capsules_KeepRoundEndsAndSlideTheirHalvesApart) {
    ModelPart capsule;
    capsule.shape = PartShape::Capsule;
    capsule.size = {1, 3, 1};
    const PartDraw tall = MakePartDraw(capsule, Mat4(1));
    EXPECT_FLOAT_EQ(tall.instance.model[1][1], 1);  // the radius sets the vertical scale
    EXPECT_FLOAT_EQ(tall.instance.normal0.w, 1);    // the unit mesh's 1 tall becomes 3: each half moves up 1
    EXPECT_GE(tall.radius, 1.5f);                   // the culling sphere holds both ends
    capsule.size = {1, 0.6f, 1};
    const PartInstance squat = MakePartDraw(capsule, Mat4(1)).instance;
    EXPECT_FLOAT_EQ(squat.model[1][1], 0.6f);
    EXPECT_FLOAT_EQ(squat.normal0.w, 0);
}

TEST(ViewCulling, PartsOutOfViewOrPastTheFog_AreSkipped_AndSmallFarOnesGetCoarseMeshes) {
    GatherWorld w;
    Camera* camera = w.engine.CreateObject("Eye")->AddComponent<Camera>();
    camera->fieldOfView = 60;
    const ViewCulling view(CameraFrame::From(*camera, {1280, 720}), 100);
    struct Case {
        Vec3 center;
        float radius;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, -10}, 1, true},    {{0, 0, 10}, 1, false},   {{0, 0, 10.5f}, 11, true},  // behind, but big
        {{40, 0, -10}, 1, false},  {{0, 0, -99}, 1, true},   {{0, 0, -102}, 1, false},   // past the fog
        {{0, 30, -40}, 1, false},  {{0, 20, -40}, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.Sees(c.center, c.radius), c.seen) << c.center.x << " " << c.center.y << " " << c.center.z;
    // 1 m across at 10 m covers about 69 pixels of a 720-pixel-high, 60-degree view.
    EXPECT_EQ(view.DetailFor({0, 0, -10}, 0.5f), PartDetail::Full);
    EXPECT_EQ(view.DetailFor({0, 0, -25}, 0.5f), PartDetail::Coarse);
    EXPECT_EQ(view.DetailFor({0, 0, -80}, 0.5f), PartDetail::Minimal);
    EXPECT_FALSE(view.TooSmall({0, 0, -80}, 0.5f));
    EXPECT_TRUE(view.TooSmall({0, 0, -90}, 0.05f));
    EXPECT_TRUE(ViewCulling().Sees({0, 0, 1e6f}, 0));
}

TEST(ViewCulling, FogThatAllButHidesAPart_SkipsIt) {
    GatherWorld w;
    Camera* camera = w.engine.CreateObject("Eye")->AddComponent<Camera>();
    camera->fieldOfView = 60;
    const CameraFrame frame = CameraFrame::From(*camera, {1280, 720});
    const ViewCulling clearAir(frame, 1000);
    const ViewCulling fogged(frame, 1000, 20, 100);
    // Past 20 + 80 * (1 - sqrt(0.02)) = 88.7 m the fog leaves under 2% of the contrast.
    EXPECT_TRUE(fogged.Sees({0, 0, -87}, 1));
    EXPECT_FALSE(fogged.Sees({0, 0, -91}, 1));
    EXPECT_TRUE(clearAir.Sees({0, 0, -91}, 1));
    // A big one reaching back into the thinner fog still shows.
    EXPECT_TRUE(fogged.Sees({0, 0, -120}, 40));
    // The camera's far plane still bounds what is seen when it is nearer than the fog.
    EXPECT_FALSE(ViewCulling(frame, 50, 20, 100).Sees({0, 0, -60}, 1));
}

TEST(RenderWorld, BlobShadows_LieOnTheTerrainUnderTheirObject) {
    GatherWorld w;
    auto* terrain = w.engine.CreateObject("Terrain")->AddComponent<TerrainRenderer>();
    terrain->GetTransform().SetPosition({-50, 3, -50});
    terrain->SetHeightField(std::make_shared<HeightField>(HeightField::Flat({100, 100}, 5, 1.5f)));
    GameObject* deer = w.engine.CreateObject("Deer");
    deer->GetTransform().SetPosition({2, 20, 4});
    deer->AddComponent<BlobShadow>()->radius = 0.8f;
    GameObject* offTerrain = w.engine.CreateObject("Far");
    offTerrain->GetTransform().SetPosition({200, 20, 0});
    offTerrain->AddComponent<BlobShadow>()->groundHeight = -1;

    const RenderWorld world = w.Gather();
    ASSERT_EQ(world.shadows.size(), 2u);
    EXPECT_NEAR(glm::distance(world.shadows[0].center, Vec3(2, 4.5f, 4)), 0, 1e-4f);
    EXPECT_NEAR(world.shadows[0].normal.y, 1, 1e-5f);
    EXPECT_FLOAT_EQ(world.shadows[0].radius, 0.8f);
    EXPECT_NEAR(glm::distance(world.shadows[1].center, Vec3(200, -1, 0)), 0, 1e-4f);
}

}  // namespace
}  // namespace tusk
