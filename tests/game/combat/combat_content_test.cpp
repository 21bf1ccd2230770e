// The combat components in content: a gun with its bullet camera, a protected animal and the next-gun button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"
#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_components.h"
#include "game/combat/bullet_new.h"
#include "game/combat/gun_switch.h"
#include "game/combat/shoot_to_fail.h"
#include "game/combat/shot_resolver.h"
#include "game/game_components.h"
#include "kit/weapons/weapon.h"
#include "kit/kit_components.h"
#include "tests/engine/content/content_folder.h"

namespace tusk::test {
namespace {

// Checks that combat components written as JSON load, pass the library's checks and arrive in an
// opened scene with their fields and references filled in. The template and the scene are written
// to a content folder, the library reads them using the registered component types, and the engine
// opens the scene by its name. The assertions then compare the live components with the objects
// and the template they should point to.
constexpr const char* kBulletTemplate = R"({
  "template": "bullet_camera",
  "root": {"name": "Bullet Camera",
           "components": [{"type": "SphereCollider", "radius": 0.1, "isTrigger": true},
                          {"type": "BulletNew", "speed": 1}]}
})";

// Fields refer to other objects by "id", not by "name": the gun's muzzleFlash holds "muzzle",
// while the test looks the same object up as "Muzzle". The bulletPrefab value instead matches the
// "template" entry of the other string.
constexpr const char* kScene = R"({
  "scene": "GamePlay Main", "buildIndex": 2,
  "objects": [
    {"id": "gun", "name": "Gun",
     "components": [{"type": "Weapon", "muzzleFlash": "muzzle"},
                    {"type": "ShotResolver", "bulletPrefab": "bullet_camera"}],
     "children": [{"id": "muzzle", "name": "Muzzle", "position": [0, 1, -1]}]},
    {"id": "calf", "name": "Calf", "components": [{"type": "BoxCollider"}, {"type": "ShootToFail"}]},
    {"id": "next", "name": "Next Gun",
     "components": [{"type": "Button"}, {"type": "GunSwitch", "switchButton": "next", "nextWeaponIndex": 2}]}
  ]
})";

TEST(CombatContent, GunScene_LoadsTheCombatComponentsAndTheirFields) {
    // The scene mixes component types from several groups, such as colliders, a button, the kit's
    // weapon and the game's own, so all four registrations come before the load.
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    RegisterUiComponents(registry);
    RegisterKitComponents(registry);
    RegisterGameComponents(registry);
    ContentFolder folder;
    folder.Write("templates/bullet_camera.json", kBulletTemplate);
    folder.Write("scenes/mission.json", kScene);
    ContentLibrary library{registry};
    ASSERT_TRUE(library.Load(folder.Path()));
    EXPECT_THAT(library.LoadErrors(), ::testing::IsEmpty());
    EXPECT_THAT(library.CheckAll(), ::testing::IsEmpty());

    // The clock is never advanced and no frame is run, so the checks see the fields as opening the
    // scene left them.
    ManualClock clock;
    Engine engine{clock};
    engine.AddSystem(ProgressStore::InMemory());
    library.RegisterScenes(engine);
    ASSERT_TRUE(engine.OpenScene("GamePlay Main"));
    const ShotResolver& resolver = *engine.Find("Gun")->GetComponent<ShotResolver>();
    // Compares addresses: the resolver must point at the library's own template, so the library
    // has to outlive the scene's use of it.
    EXPECT_EQ(resolver.bulletPrefab, library.FindTemplate("bullet_camera"));
    EXPECT_EQ(ShotResolver::BulletTransform(*engine.Find("Gun")->GetComponent<Weapon>()), engine.Find("Muzzle", true));
    EXPECT_NE(engine.Find("Calf")->GetComponent<ShootToFail>(), nullptr);
    const GunSwitch& gunSwitch = *engine.Find("Next Gun")->GetComponent<GunSwitch>();
    // The JSON names an object, here the one holding the GunSwitch itself, and the field must end
    // up pointing at that object's Button.
    EXPECT_EQ(gunSwitch.switchButton.Get(), engine.Find("Next Gun")->GetComponent<Button>());
    EXPECT_EQ(gunSwitch.nextWeaponIndex, 2);
}

}  // namespace
}  // namespace tusk::test
