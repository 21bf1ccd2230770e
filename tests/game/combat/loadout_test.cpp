// The weapon loadout bridge: the first gun and look limits by mode, auto-fire in the helicopter, the next-gun button.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "game/combat/gun_switch.h"
#include "game/combat/shot_resolver.h"
#include "game/combat/weapon_loadout.h"
#include "kit/player/player_look.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk::test {
namespace {

constexpr int kGuns = 4;
constexpr float kSceneLookLimit = 60;

// The player's body with the scene's look limits and four guns, each with the game's ShotResolver.
class RigTemplate final : public Template {
public:
    const std::string& Name() const override { return name; }
    Result<GameObject*> Build(Scene& scene, GameObject* parent) const override {
        GameObject* body = scene.CreateSleepingObject("Player", parent);
        auto* look = body->AddComponent<PlayerLook>();
        look->minimumX = -kSceneLookLimit;
        look->maximumX = kSceneLookLimit;
        body->AddComponent<WeaponLoadout>();
        GameObject* holder = scene.CreateSleepingObject("Holder", body);
        holder->tag = "gun";
        auto* manager = holder->AddComponent<WeaponManager>();
        for (int i = 0; i < kGuns; ++i) {
            GameObject* gunObject = scene.CreateSleepingObject("Gun " + std::to_string(i), holder);
            gunObject->AddComponent<Weapon>();
            gunObject->AddComponent<ShotResolver>();
            manager->weapons.emplace_back(gunObject);
        }
        return body;
    }

private:
    std::string name = "Rig";
};

class Loadout : public ::testing::Test {
protected:
    Loadout() : store(engine.AddSystem(ProgressStore::InMemory())) {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.RegisterScene("GamePlay Main", 2, [](Scene&) -> Result<void> { return {}; });
        log::SetEchoToStderr(false);
    }

    // No `selectedWeapon`: the key stays as it is (keys are never deleted; absent in a fresh store).
    void Open(int mode, std::optional<int> selectedWeapon) {
        store.SetInt("SelectedMode", mode);
        if (selectedWeapon) store.SetInt("SelectedWeapon", *selectedWeapon);
        ASSERT_TRUE(engine.OpenScene("GamePlay Main"));
        log::TakeRecent();
        player = engine.Instantiate(rig, {0, 0, 0}, glm::identity<Quat>());
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0 / 60);
            engine.Frame();
        }
    }
    WeaponManager& Manager() { return *player->GetComponentInChildren<WeaponManager>(); }

    ManualClock clock;
    Engine engine{clock};
    ProgressStore& store;
    RigTemplate rig;
    GameObject* player = nullptr;
};

TEST_F(Loadout, StartUp_PicksTheGunAndLookLimitsByMode) {
    const struct {
        int mode;
        int selectedWeapon;
        int firstGun;
        float lookLimit;
        bool helicopter;
    } cases[] = {{0, 3, 3, 360, false}, {1, 1, 1, 360, false}, {2, 3, 2, kSceneLookLimit, true}};
    for (const auto& c : cases) {
        Open(c.mode, c.selectedWeapon);
        const std::string log = log::TakeRecent();
        EXPECT_EQ(Manager().CurrentWeaponIndex(), c.firstGun) << "mode " << c.mode;
        for (int i = 0; i < kGuns; ++i)
            EXPECT_EQ(Manager().weapons[static_cast<size_t>(i)]->ActiveSelf(), i == c.firstGun) << i;
        EXPECT_EQ(Manager().CurrentWeapon()->GetGameObject().GetComponent<ShotResolver>()->isHelicopter, c.helicopter);
        const PlayerLook& look = *player->GetComponent<PlayerLook>();
        EXPECT_FLOAT_EQ(look.minimumX, -c.lookLimit);
        EXPECT_FLOAT_EQ(look.maximumX, c.lookLimit);
        EXPECT_EQ(log.find(std::to_string(c.selectedWeapon)) != std::string::npos, !c.helicopter) << log;
    }
}

// A fresh player hunts with the free gun the carousel would show, never with gun 0 it never offers.
TEST_F(Loadout, StartUp_WithoutAStoredGun_TakesTheFreeGun_AndAStoredZeroStays) {
    const struct {
        std::optional<int> stored;
        int firstGun;
    } cases[] = {{std::nullopt, 1}, {0, 0}, {2, 2}};  // the absent key first, while the store is fresh
    for (const auto& c : cases) {
        Open(0, c.stored);
        EXPECT_EQ(Manager().CurrentWeaponIndex(), c.firstGun) << c.stored.value_or(-1);
        EXPECT_EQ(store.HasKey("SelectedWeapon"), c.stored.has_value()) << "the mission only reads the key";
    }
}

// The helicopter's gun shoots by itself only while its aim rests on a target's shape.
TEST_F(Loadout, HelicopterGun_FiresWhenItsAimRestsOnATarget) {
    const struct {
        const char* tag;
        float distance;
        bool fires;
    } cases[] = {{"Flesh", 30, true}, {"HeadShot", 100, true}, {"Untagged", 30, false}, {"Flesh", 150, false}};
    for (const auto& c : cases) {
        Open(2, 1);
        GameObject& box = *engine.CreateObject("Box");
        box.tag = c.tag;
        box.GetTransform().SetPosition({0, 0, -c.distance});
        box.AddComponent<BoxCollider>()->SetSize({4, 4, 4});
        Weapon& gun = *Manager().CurrentWeapon();
        const int before = gun.magazineCount;
        Frames(3);
        EXPECT_EQ(gun.magazineCount < before, c.fires) << c.tag << " at " << c.distance;
    }
}

// Q, the wheel and the next-gun button skip guns the player has not bought or won; the gun carried in
// (here on trial) stays in the cycle. Gun 1 is free even before its key is written.
TEST_F(Loadout, NextGun_CyclesTheOwnedGunsAndTheOneCarriedIn) {
    const struct {
        std::vector<int> keys;  // "GunUnlocked_0".."GunUnlocked_3"; empty: none written yet
        int selectedWeapon;
        std::vector<int> taken;  // the guns one press after another selects
    } cases[] = {
        {{}, 1, {1}},                   // a fresh profile: only the free gun, the press changes nothing
        {{0, 1, 1, 0}, 3, {1, 2, 3}},   // gun 2 bought, gun 3 on trial
        {{0, 2, 0, 1}, 3, {3}},         // a key holding 2 is not owned
        {{1, 1, 0, 0}, 2, {0, 1, 2}},   // round through gun 0 when it is owned
    };
    for (const auto& c : cases) {
        for (size_t gun = 0; gun < c.keys.size(); ++gun) store.SetInt("GunUnlocked_" + std::to_string(gun), c.keys[gun]);
        Open(0, c.selectedWeapon);
        std::vector<int> taken;
        for (size_t i = 0; i < c.taken.size(); ++i) {
            Manager().SelectNextWeapon();
            Frames(60);
            taken.push_back(Manager().CurrentWeaponIndex());
        }
        EXPECT_EQ(taken, c.taken) << "carrying gun " << c.selectedWeapon;
    }
}

TEST_F(Loadout, GunSwitch_ClickPicksTheNextGunAndGSwitchSelectsIt) {
    for (int gun = 0; gun < kGuns; ++gun) store.SetInt("GunUnlocked_" + std::to_string(gun), 1);
    Open(0, 3);
    GameObject& hud = *engine.CreateObject("Switch");
    auto* button = hud.AddComponent<Button>();
    auto& gunSwitch = *hud.AddComponent<GunSwitch>();
    gunSwitch.switchButton = button;
    Frames(1);
    ASSERT_EQ(gunSwitch.weaponScript.Get(), &Manager());
    gunSwitch.GSwitch();  // no click yet: gun 0
    Frames(60);
    EXPECT_EQ(Manager().CurrentWeaponIndex(), 0);
    for (const int expected : {1, 2, 3, 0}) {
        button->Click();
        EXPECT_EQ(gunSwitch.nextWeaponIndex, expected);
        EXPECT_EQ(Manager().CurrentWeaponIndex(), (expected + kGuns - 1) % kGuns);
        gunSwitch.GSwitch();
        Frames(60);
        EXPECT_EQ(Manager().CurrentWeaponIndex(), expected);
    }
}

}  // namespace
}  // namespace tusk::test
