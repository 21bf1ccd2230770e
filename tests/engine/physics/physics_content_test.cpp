// Physics components in scene files: every field by its content name reaches the shapes and bodies.
#include <filesystem>
#include <fstream>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

using ::testing::IsEmpty;

// Loads a scene from JSON text and checks that the fields written there arrive in the live
// colliders and bodies. The text is written to a temporary content folder, read by the content
// library and opened by an engine with a physics world. Shapes are then measured from outside, by
// rays cast straight down, while body settings and noise heights are read from the components. The
// objects stand apart from one another, so that a ray meets one of them at most.
constexpr const char* kRange = R"({
  "scene": "Range", "buildIndex": 0,
  "objects": [
    {"name": "Crate", "position": [0, 0, -10],
     "components": [{"type": "BoxCollider", "size": [2, 4, 2], "center": [0, 2, 0]}]},
    {"name": "Zone", "position": [5, 0, -10], "layer": 2,
     "components": [{"type": "SphereCollider", "radius": 1.5, "isTrigger": true}]},
    {"name": "Post", "position": [10, 0, -10],
     "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 4, "direction": 1},
                    {"type": "Rigidbody", "mass": 3, "useGravity": false, "isKinematic": true}]},
    {"name": "Ground", "position": [-20, 0, -60],
     "components": [{"type": "TerrainCollider", "size": [40, 20], "resolution": 2, "heights": [1, 1, 3, 3]}]},
    {"name": "Hills", "position": [100, 0, 0],
     "components": [{"type": "TerrainCollider", "size": [50, 50], "resolution": 17,
                     "seed": 3, "amplitude": 5, "octaves": 2, "wavelength": 10}]}
  ]
})";

// A content folder holding the range scene alone.
class RangeFolder {
public:
    // The folder must exist before the stream opens, as a stream creates files but no folders. The
    // stream is a temporary, so the file is flushed and closed by the end of the statement and can
    // be read at once.
    RangeFolder() {
        std::filesystem::create_directories(folder.Path() / "scenes");
        std::ofstream(folder.Path() / "scenes" / "range.json") << kRange;
    }
    const std::filesystem::path& Path() const { return folder.Path(); }

private:
    test::TempDir folder{"tusk-physics"};
};

TEST(PhysicsContent, PhysicsContent_SceneFieldsShapeCollidersAndBodies) {
    RangeFolder folder;
    ComponentRegistry registry;
    // The component types must be known before the library meets their names in the scene.
    RegisterPhysicsComponents(registry);
    ContentLibrary library(registry);
    ASSERT_TRUE(library.Load(folder.Path()).Ok());
    ASSERT_THAT(library.CheckAll(), IsEmpty());

    ManualClock clock;
    Engine engine(clock);
    // The physics world joins the engine before the scene opens, so it is there when the colliders
    // are created.
    PhysicsWorld& physics = engine.AddSystem(std::make_unique<PhysicsWorld>());
    library.RegisterScenes(engine);
    ASSERT_TRUE(engine.OpenScene("Range").Ok());

    // A ray from y = 20 straight down, so the y of its hit is the height of the shape. It asks for
    // all layers, as the zone's layer is left out by default.
    auto topAt = [&](float x, float z) { return physics.Raycast({x, 20, z}, {0, -1, 0}, 100, AllLayers); };
    // The crate is 4 m high with its centre raised by 2, so it reaches from 0 to 4. It is 2 m
    // wide, so x = 0.9 is still on it and x = 1.1 is past its edge.
    EXPECT_NEAR(topAt(0, -10)->point.y, 4, 1e-4f);
    EXPECT_NEAR(topAt(0.9f, -10)->point.y, 4, 1e-4f);
    EXPECT_EQ(topAt(1.1f, -10), std::nullopt);
    EXPECT_NEAR(topAt(5, -10)->point.y, 1.5f, 1e-4f);
    EXPECT_TRUE(topAt(5, -10)->isTrigger);
    EXPECT_EQ(physics.Raycast({5, 20, -10}, {0, -1, 0}, 100), std::nullopt) << "layer 2 is skipped by default";
    // The height of 4 includes the round caps, so the top is 2 m above the centre.
    EXPECT_NEAR(topAt(10, -10)->point.y, 2, 1e-4f);
    EXPECT_NEAR(topAt(0, -60)->point.y, 1, 1e-4f);
    // The first two heights belong to the edge at z = -60 and the last two to the edge at z = -40.
    // At z = -45 the ray is 15 / 20 of the way across, so the height is 1 + 0.75 × (3 - 1) = 2.5.
    EXPECT_NEAR(topAt(0, -45)->point.y, 2.5f, 1e-4f);

    const Rigidbody& post = *engine.Find("Post")->GetComponent<Rigidbody>();
    EXPECT_EQ(post.Mass(), 3);
    EXPECT_FALSE(post.UseGravity());
    EXPECT_TRUE(post.IsKinematic());

    // Noise made from the same seed and settings must give identical heights, so the expected
    // field is built directly in code and compared without a tolerance.
    const HeightField expected = HeightField::FromNoise({50, 50}, 17, {3, 5, 2, 10});
    EXPECT_EQ(engine.Find("Hills")->GetComponent<TerrainCollider>()->GetHeightField()->Heights(), expected.Heights());
}

}  // namespace
}  // namespace tusk
