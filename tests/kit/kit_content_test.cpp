// Tests on the real content: the gun templates and the practice scene build, and the range plays headless.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "kit/kit_components.h"
#include "kit/props/character_damage_receiver.h"
#include "kit/settings/player_settings.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Loads the real content folder and tests it in two ways: a check of the gun and practice files
// for reported problems, and a short played session in the practice scene. Both depend on the
// component types being registered before anything is loaded. The session sends keyboard and mouse
// input frame by frame and reads the outcome from the ammunition text and the target's health.
const std::filesystem::path kContent = std::filesystem::path(TUSK_SOURCE_DIR) / "content";

// Both tests use this one list. If the range's files come to need components from another group,
// its registration belongs here.
void RegisterEverythingTheRangeUses(ComponentRegistry& registry) {
    RegisterUiComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterAudioComponents(registry);
    RegisterKitComponents(registry);
}

bool IsKitFile(const std::string& problem) {
    for (const char* prefix : {"scenes/practice", "templates/practice_", "templates/gun_"})
        if (problem.find(prefix) != std::string::npos) return true;
    return false;
}

TEST(KitContent, GunTemplatesAndPracticeScene_HaveNoProblems) {
    ComponentRegistry registry;
    RegisterEverythingTheRangeUses(registry);
    ContentLibrary content(registry);
    ASSERT_TRUE(content.Load(kContent).Ok());
    std::vector<std::string> problems;
    for (const std::string& problem : content.CheckAll())
        if (IsKitFile(problem)) problems.push_back(problem);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // Guns that are absent altogether could also leave the problem list empty, so each is looked
    // up by name.
    for (const char* gun : {"gun_0", "gun_1", "gun_2", "gun_3", "gun_4", "gun_5", "gun_6", "gun_heli"})
        EXPECT_NE(content.FindTemplate(gun), nullptr) << gun;
}

// A base of its own, constructed before the world's engine and gone after it: the library must
// outlive every engine that uses its scenes.
struct RangeContent {
    // The library is constructed on a registry that is still empty; this body fills it before a
    // test calls Load.
    RangeContent() { RegisterEverythingTheRangeUses(registry); }
    ComponentRegistry registry;
    ContentLibrary content{registry};
};

// Bases are constructed in the order listed and destroyed in reverse, so swapping these two would
// destroy the library before the engine.
class PracticeRange : public RangeContent, public KitWorld {};

TEST_F(PracticeRange, OpensWithSevenGuns_WalksAndShootsTheFirstTarget) {
    ASSERT_TRUE(content.Load(kContent).Ok());
    content.RegisterScenes(engine);
    const Result<void> opened = engine.OpenScene("Practice");
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    Frames(90);  // the player settles on the ground

    WeaponManager* guns = engine.FindWithTag("gun")->GetComponent<WeaponManager>();
    ASSERT_EQ(guns->WeaponCount(), 7);
    EXPECT_EQ(guns->CurrentWeaponIndex(), 1);
    Text* ammo = engine.Find("Ammo")->GetComponent<Text>();
    EXPECT_EQ(ammo->text, "5 / 25");

    // Walk forward a second, then aim at Target A and fire.
    input.keysDown = {"W"};
    Frames(60);
    input.keysUp = {"W"};
    Frames(1);
    GameObject* player = engine.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_LT(player->GetTransform().Position().z, 5) << "walked forward from z = 8";

    GameObject* target = engine.Find("Target A");
    const Vec3 eye = guns->AimTransform().Position();
    // Aims 1.1 above the target's origin, not at its base.
    const Vec3 toTarget = target->GetTransform().Position() + Vec3(0, 1.1f, 0) - eye;
    // Yaw 0 looks along -Z and a right turn is negative: an offset of (10, 0, -10) gives
    // atan2(-10, 10), or -45 degrees.
    const float yaw = glm::degrees(std::atan2(-toTarget.x, -toTarget.z));
    const float pitch = glm::degrees(std::atan2(toTarget.y, glm::length(Vec2(toTarget.x, toTarget.z))));
    const float perPixel = LookSettings{}.mouseSensitivity;
    // Mouse movement turns the view relative to where it points, so this needs a player still
    // looking straight ahead. The signs flip because moving right lowers yaw: -45 degrees takes 45
    // / perPixel pixels to the right.
    input.mouseDelta = {-yaw / perPixel, -pitch / perPixel};
    Frames(1);
    input.buttonsDown = {0};
    Frames(1);
    input.buttonsUp = {0};
    Frames(1);
    EXPECT_EQ(ammo->text, "4 / 25");
    EXPECT_LT(target->GetComponent<CharacterDamageReceiver>()->health, 100) << "the bolt rifle hit the target";
}

}  // namespace
}  // namespace tusk::test
