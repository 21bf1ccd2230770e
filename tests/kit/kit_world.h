// KitWorld: a headless engine with physics and UI on a manual clock, input fed per frame, and kit rigs.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk::test {

// Hands the next frame its input, as the platform backend would in its PollEvents.
class InputFeed final : public EngineSystem {
public:
    std::vector<std::string> keysDown;
    std::vector<std::string> keysUp;
    Vec2 mouseDelta{0, 0};
    std::vector<int> buttonsDown;
    std::vector<int> buttonsUp;
    std::vector<Touch> touches;  // kept frame after frame, as fingers stay down
    bool touchesChanged = false;

    void PollEvents(Engine& engine) override;
};

// A template that spawns an empty object and counts its copies.
class CountingTemplate final : public Template {
public:
    explicit CountingTemplate(std::string name) : name(std::move(name)) {}
    const std::string& Name() const override { return name; }
    Result<GameObject*> Build(Scene& scene, GameObject* parent) const override;
    mutable int built = 0;

private:
    std::string name;
};

class KitWorld : public ::testing::Test {
protected:
    KitWorld();

    // One frame of 1/60 s each; whole seconds of frames land on exact clock values.
    void Frames(int count);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    GameObject& Spawn(const std::string& name, const Vec3& position, GameObject* parent = nullptr);
    // A static box collider, with its tag and layer set before it joins physics.
    GameObject& Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0,
                    const std::string& tag = "Untagged");

    // A gun holder at `position` looking along -Z, with SurfaceImpacts and `count` guns, the first shown.
    WeaponManager& GunHolder(int count, const Vec3& position = {0, 1.5f, 0});
    Weapon& GunOf(WeaponManager& manager, int index) { return *manager.WeaponAt(index); }

    ManualClock clock;
    Engine engine{clock};
    InputFeed& input;
    PhysicsWorld& physics;
    UiSystem& ui;

private:
    int ticks = 0;
};

}  // namespace tusk::test
