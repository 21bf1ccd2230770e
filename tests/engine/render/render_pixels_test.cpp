// Tests for the 3D world in real frames: sky, models in front of the camera, looks switched at run time,
// the scope zoom, a gun held in front of the camera lit from the sun's side, a thousand parts in a few
// draws, blob shadows, snow, the lower graphics qualities, no seam down the middle of the ground.
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/terrain/height_field.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/light.h"
#include "engine/render/model_pass.h"
#include "engine/render/snow_particles.h"
#include "engine/render/terrain_renderer.h"
#include "tests/engine/render/render_scene.h"

namespace tusk {
namespace {

bool IsRed(const Color& c) { return c.r > 0.45f && c.r > 2 * c.g && c.r > 2 * c.b; }

int CountPixels(const CapturedImage& image, bool (*test)(const Color&)) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) count += test(image.PixelAt(x, y)) ? 1 : 0;
    return count;
}

TEST(RenderWorldPixels, SkyFillsTheTop_AndAModelInFrontOfTheCameraShowsInTheMiddle) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    scene.AddCamera();
    scene.AddSettings("day");
    scene.AddPart(PartShape::Box, {0, 0, -4}, {1, 1, 1}, {1, 0.1f, 0.1f, 1});
    const CapturedImage image = scene.Shot();
    ASSERT_EQ(image.width, 320);

    const Color sky = image.PixelAt(160, 2);
    EXPECT_GT(sky.b, 0.75f);
    EXPECT_GT(sky.b, sky.r + 0.2f);
    EXPECT_TRUE(IsRed(image.PixelAt(160, 120)));
    EXPECT_FALSE(IsRed(image.PixelAt(20, 120)));
    EXPECT_GT(scene.renderer->LastFrameStats().partInstances, 0);
}

TEST(RenderWorldPixels, SkyLookSwitchedAtRunTime_ChangesTheSkyOfTheNextFrame) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    scene.AddCamera();
    RenderSettings* settings = scene.AddSettings("day");
    const Color day = scene.Shot().PixelAt(160, 10);
    settings->skyLook = "night";
    const Color night = scene.Shot().PixelAt(160, 10);
    settings->skyLook = "dusk";
    const Color dusk = scene.Shot().PixelAt(160, 112);  // just above the warm horizon
    EXPECT_LT(Luma(night), 0.15f);
    EXPECT_GT(Luma(day), Luma(night) + 0.4f);
    EXPECT_GT(dusk.r, dusk.b + 0.2f);
}

TEST(RenderWorldPixels, NarrowerFieldOfView_MagnifiesTheModel) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    Camera* camera = scene.AddCamera({0, 0, 0}, 60);
    scene.AddPart(PartShape::Sphere, {0, 0, -10}, {1, 1, 1}, {1, 0.1f, 0.1f, 1});
    const int wide = CountPixels(scene.Shot(), IsRed);
    camera->fieldOfView = 20;
    const int zoomed = CountPixels(scene.Shot(), IsRed);
    EXPECT_GT(wide, 20);
    // Three times narrower: about nine times the area.
    EXPECT_GT(zoomed, 6 * wide);
}

// A view model rides on the camera, far from the world's origin and turned with the player: whatever the
// part's shading, the half of it toward the sun is the brighter one, the same as out in the world.
TEST(RenderWorldPixels, HeldModel_IsLitFromTheSunsSide) {
    struct Case { PartShading shading; float sunSide; };  // sunSide: +1 the camera's right, -1 its left
    const Case cases[] = {{PartShading::Flat, 1}, {PartShading::Flat, -1}, {PartShading::Smooth, 1}, {PartShading::Smooth, -1}};
    for (const Case& c : cases) {
        RenderScene scene;
        TUSK_REQUIRE_RENDERER(scene);
        scene.AddSettings("day");
        Camera* camera = scene.AddCamera({420, 35, -380});
        Transform& eye = camera->GetTransform();
        eye.SetLocalEulerAngles({-8, 137, 0});
        ModelPart* held = scene.AddPart(PartShape::Sphere, {0, 0, 0}, {0.16f, 0.16f, 0.16f}, {0.55f, 0.5f, 0.45f, 1});
        held->shading = c.shading;
        held->GetGameObject().SetParent(&camera->GetGameObject(), false);
        held->GetTransform().SetLocalPosition({0.05f, -0.04f, -0.5f});
        GameObject* sun = scene.engine.CreateObject("Sun");
        sun->AddComponent<Light>();
        // Shining from the camera's side `sunSide` and a little from above.
        const Vec3 towardSun = glm::normalize(eye.Right() * c.sunSide + Vec3(0, 0.3f, 0));
        sun->GetTransform().SetLocalRotation(glm::quatLookAtRH(-towardSun, Vec3(0, 1, 0)));
        const CapturedImage image = scene.Shot();
        // The sphere's middle row: its on-screen centre and radius from the camera's projection.
        const int cx = 160 + int(0.05f / 0.5f / std::tan(glm::radians(30.0f)) * 120);
        const int cy = 120 + int(0.04f / 0.5f / std::tan(glm::radians(30.0f)) * 120);
        const int r = int(0.08f / 0.5f / std::tan(glm::radians(30.0f)) * 120);
        float left = 0, right = 0;
        for (int dy = -r / 2; dy <= r / 2; ++dy)
            for (int dx = r / 4; dx < 3 * r / 4; ++dx) {
                right += Luma(image.PixelAt(cx + dx, cy + dy));
                left += Luma(image.PixelAt(cx - dx, cy + dy));
            }
        const float sunHalf = c.sunSide > 0 ? right : left, shadeHalf = c.sunSide > 0 ? left : right;
        EXPECT_GT(sunHalf, shadeHalf * 1.25f) << (c.shading == PartShading::Flat ? "flat" : "smooth")
                                               << ", sun on the " << (c.sunSide > 0 ? "right" : "left");
    }
}

TEST(RenderWorldPixels, AThousandParts_CostAFewDrawCalls_NotOnePerPart) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    scene.AddCamera({0, 0, 40});
    for (int i = 0; i < 1000; ++i)  // a wall of 40 x 25 boxes, all in view
        scene.AddPart(PartShape::Box, {i % 40 - 20, i / 40 - 12, 0}, {0.5f, 0.5f, 0.5f}, {0.2f, 0.6f, 0.3f, 1});
    scene.AddPart(PartShape::Capsule, {0, 0, 5}, {1, 2, 1}, {1, 1, 1, 1})->shading = PartShading::Smooth;
    scene.Shot();
    const RenderStats withParts = scene.renderer->LastFrameStats();
    for (const auto& root : scene.engine.ActiveScene().Roots())
        if (root->GetComponent<ModelPart>()) root->SetActive(false);
    scene.Shot();
    const RenderStats without = scene.renderer->LastFrameStats();
    EXPECT_EQ(withParts.partInstances, 1001);
    // One draw per shading and slice of triangles, however many parts they come from.
    const int partTriangles = withParts.triangles - without.triangles;
    EXPECT_GT(partTriangles, 2000);
    const int draws = withParts.drawCalls - without.drawCalls;
    EXPECT_GE(draws, 2);
    EXPECT_LE(draws, 2 + partTriangles / static_cast<int>(ModelPass::kTrianglesPerSlice));
}

TEST(RenderWorldPixels, BlobShadow_DarkensTheTerrainRightUnderItsObject) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    scene.AddCamera({0, 8, 0})->GetTransform().SetEulerAngles({-90, 0, 0});
    auto* terrain = scene.engine.CreateObject("Terrain")->AddComponent<TerrainRenderer>();
    terrain->GetTransform().SetPosition({-20, 0, -20});
    terrain->palette.variation = 0;
    terrain->palette.sandHeight = -1;  // flat ground lies at its own lowest point: grass, not sand
    terrain->SetHeightField(std::make_shared<HeightField>(HeightField::Flat({40, 40}, 9, 1)));
    GameObject* deer = scene.engine.CreateObject("Deer");
    deer->GetTransform().SetPosition({0, 2, 0});
    BlobShadow* shadow = deer->AddComponent<BlobShadow>();
    shadow->radius = 1.5f;
    shadow->opacity = 0.6f;

    const CapturedImage shaded = scene.Shot();
    const Color ground = shaded.PixelAt(20, 120);
    EXPECT_GT(ground.g, ground.r);  // grass
    EXPECT_LT(Luma(shaded.PixelAt(160, 120)), Luma(ground) - 0.1f);
    shadow->SetEnabled(false);
    EXPECT_TRUE(Near(scene.Shot().PixelAt(160, 120), ground, 0.03f));
}

// How far apart columns x and x + 1 are over the rows below the horizon: the mean of the largest
// channel step, in 8-bit levels.
double ColumnStep(const CapturedImage& image, int x, int firstRow) {
    double sum = 0;
    for (int y = firstRow; y < image.height; ++y) {
        const Color a = image.PixelAt(x, y), b = image.PixelAt(x + 1, y);
        sum += 255 * std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    return sum / (image.height - firstRow);
}

// The eye stands on a line of the terrain's grid and looks along it, as a player placed at a round
// spot does: that line then runs straight down the middle of the picture for the whole depth of the
// ground, and the ground must not change colour across it any more than anywhere else — on flat ground
// (brightness varied per face showed there) and on rolling ground whose colour turns with height.
TEST(RenderWorldPixels, Ground_IsNoDifferentAcrossTheMiddleColumns) {
    const struct {
        const char* name;
        HeightField field;
    } grounds[] = {
        {"flat", HeightField::Flat({128, 128}, 65, 1)},
        {"rolling", HeightField::FromNoise({128, 128}, 33, {.seed = 3, .amplitude = 6, .octaves = 2, .wavelength = 40})},
    };
    for (const auto& ground : grounds) {
        SCOPED_TRACE(ground.name);
        RenderScene scene;
        TUSK_REQUIRE_RENDERER(scene);
        const float eyeHeight = ground.field.SampleHeight(64, 128) + 1.7f;
        scene.AddCamera({0, eyeHeight, 0})->GetTransform().SetEulerAngles({-12, 0, 0});
        scene.AddSettings("day");
        auto* terrain = scene.engine.CreateObject("Terrain")->AddComponent<TerrainRenderer>();
        terrain->GetTransform().SetPosition({-64, 0, -128});
        terrain->palette.sandHeight = -1;   // all grass, with the palette's own variation
        terrain->palette.meadowHeight = 3;  // turning to meadow over the rolling ground's rise
        terrain->SetHeightField(std::make_shared<HeightField>(ground.field));
        const CapturedImage image = scene.Shot();
        const int firstRow = image.height * 2 / 3;
        ASSERT_GT(image.PixelAt(image.width / 2, firstRow).g, image.PixelAt(image.width / 2, firstRow).b);  // grass

        const int middle = image.width / 2 - 1;
        double elsewhere = 0;
        for (int x = 0; x + 1 < image.width; ++x)
            if (x != middle) elsewhere = std::max(elsewhere, ColumnStep(image, x, firstRow));
        EXPECT_LE(ColumnStep(image, middle, firstRow), elsewhere + 0.5)
            << "levels between columns " << middle << " and " << middle + 1;
    }
}

TEST(RenderWorldPixels, SnowParticles_FallInFrontOfTheCamera) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    scene.AddCamera();
    scene.AddSettings("dusk");
    auto white = [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    EXPECT_EQ(CountPixels(scene.Shot(), white), 0);
    SnowParticles* snow = scene.engine.CreateObject("Snow")->AddComponent<SnowParticles>();
    snow->count = 4000;
    snow->areaSize = 16;
    snow->flakeSize = 0.08f;
    snow->color = {1, 1, 1, 1};
    EXPECT_GT(CountPixels(scene.Shot(), white), 20);
}

// A slow machine's quality: the fog closes in and what lies past it is not drawn, and the snow is left out.
TEST(RenderWorldPixels, LowerQuality_DrawsLessFar_AndLeavesOutTheSnow) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    scene.AddCamera();
    scene.AddSettings("dusk");  // fog from 60 m to 320 m
    scene.AddPart(PartShape::Box, {0, 0, -200}, {30, 30, 30}, {1, 0.1f, 0.1f, 1});
    SnowParticles* snow = scene.engine.CreateObject("Snow")->AddComponent<SnowParticles>();
    snow->count = 4000;
    snow->areaSize = 16;
    snow->flakeSize = 0.08f;
    snow->color = {1, 1, 1, 1};
    auto white = [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };

    EXPECT_GT(CountPixels(scene.Shot(), white), 20);
    EXPECT_EQ(scene.renderer->LastFrameStats().partInstances, 1);
    scene.renderer->SetQuality({0.5f, false, false});
    EXPECT_EQ(CountPixels(scene.Shot(), white), 0);
    EXPECT_EQ(scene.renderer->LastFrameStats().partInstances, 0) << "200 m lies past the nearer fog's end";
    scene.renderer->SetQuality({0.0f, true, true});
    EXPECT_FLOAT_EQ(scene.renderer->Quality().drawDistance, 0.25f);
}

}  // namespace
}  // namespace tusk
