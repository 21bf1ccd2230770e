// Render tests for the target markers: what the player sees of an animal with its marker drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/render/model_part.h"
#include "engine/ui/rect_transform.h"
#include "kit/markers/target_markers.h"
#include "kit/settings/player_settings.h"
#include "tests/engine/render/render_scene.h"

namespace tusk {
namespace {

// Renders one animal with its marker off and then on, and compares the two images pixel by pixel.
// Each sighting gets a scene of its own, with a distance and a marker style. The pixels round the
// body's centre must be alike in both images, while the square round the marker's placement must
// differ, so a marker that is missing cannot pass as one that is clear of the body.
struct Sighting {
    float distance;  // metres ahead of the camera
    bool colourBlindSafe;  // the filled star rather than the open chevron
};

// Near and far, in both styles, the marker is drawn over the animal yet leaves the middle of its body
// exactly as it is without markers.
TEST(MarkerPixels, MarkerIsDrawn_ButNeverOverTheCentreOfItsAnimal) {
    const Sighting sightings[] = {{6, false}, {15, false}, {30, false}, {70, false}, {6, true}, {30, true}, {70, true}};
    const Color hide{0.45f, 0.30f, 0.18f, 1};
    for (const Sighting& sighting : sightings) {
        RenderScene scene;
        TUSK_REQUIRE_RENDERER(scene);
        const std::filesystem::path folder =
            std::filesystem::path(TUSK_BINARY_DIR) / "kit-marker-pixels" / (sighting.colourBlindSafe ? "safe" : "plain");
        // Clears what an earlier run saved, so the sighting starts without stored choices. The two
        // styles use separate folders.
        std::filesystem::remove_all(folder);
        auto& settings = scene.engine.AddSystem(std::make_unique<PlayerSettings>(folder / "settings.json"));
        PlayerChoices choices;
        choices.display.colourBlindMarkers = sighting.colourBlindSafe;
        settings.Set(choices);

        scene.AddSettings();
        const Camera* camera = scene.AddCamera({0, 1.2f, 0});
        GameObject* animal = scene.engine.CreateObject("Animal");
        animal->tag = "Flesh";
        animal->GetTransform().SetPosition({0.5f, 0, -sighting.distance});
        GameObject* body = scene.engine.CreateObject("Body", animal);
        body->GetTransform().SetLocalPosition({0, 0.9f, 0});
        ModelPart* part = body->AddComponent<ModelPart>();
        part->size = {0.5f, 0.9f, 1.6f};
        part->color = hide;
        TargetMarkers* markers = scene.AddUi("Markers", {0, 0}, {320, 240})->AddComponent<TargetMarkers>();

        // Both shots come from the same scene with only the marker switch changed between them, so
        // a differing pixel can be put down to the marker.
        markers->SetMarkersOn(false);
        const CapturedImage bare = scene.Shot();
        markers->SetMarkersOn(true);
        const CapturedImage marked = scene.Shot();
        ASSERT_EQ(markers->Placements().size(), 1u);
        // An arrow would mean the animal counts as out of view, and the pixels compared below
        // would not show its body.
        ASSERT_EQ(markers->Placements()[0].arrow, EdgeArrow::None) << sighting.distance;

        const Vec2 screen{320, 240};
        const Vec3 centre = camera->WorldToScreenPoint(body->GetTransform().Position(), screen);
        // The projected centre is rounded to a whole pixel and checked together with its eight
        // neighbours.
        const int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                EXPECT_TRUE(Near(marked.PixelAt(cx + dx, cy + dy), bare.PixelAt(cx + dx, cy + dy)))
                    << "the marker covers the animal's centre at " << sighting.distance << " m, pixel " << cx + dx
                    << ", " << cy + dy << (sighting.colourBlindSafe ? " (star)" : " (chevron)");

        const Vec2 at = markers->Placements()[0].position;
        // Counts changed pixels in a square of about markerSize round the placement. The marker
        // need not fill it: more than 20 are enough.
        const int half = static_cast<int>(markers->markerSize / 2);
        int drawn = 0;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x)
                drawn += Near(marked.PixelAt(int(at.x) + x, int(at.y) + y), bare.PixelAt(int(at.x) + x, int(at.y) + y))
                             ? 0 : 1;
        EXPECT_GT(drawn, 20) << "no marker drawn at " << sighting.distance << " m";
    }
}

}  // namespace
}  // namespace tusk
