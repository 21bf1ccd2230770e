// KitWorld: frames, input and the standard rigs of the kit tests.
#include "tests/kit/kit_world.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "kit/weapons/ammo_readout.h"
#include "kit/weapons/surface_impacts.h"

namespace tusk::test {

// Runs a headless engine by hand for the kit tests. Tests queue input in the feed and then ask for
// frames; each frame steps the manual clock and runs the engine, which polls the feed and so sees
// the queued events once. The remaining functions build objects, boxes and a gun rig in that
// engine without running a frame themselves.
void InputFeed::PollEvents(Engine& engine) {
    for (const std::string& key : keysDown) engine.input.KeyDown(key);
    for (const std::string& key : keysUp) engine.input.KeyUp(key);
    for (int button : buttonsDown) engine.input.MouseButton(button, true);
    for (int button : buttonsUp) engine.input.MouseButton(button, false);
    if (mouseDelta != Vec2(0, 0)) engine.input.MouseMoved(engine.input.MousePosition() + mouseDelta, mouseDelta);
    if (touchesChanged) engine.input.SetTouches(touches);
    // Key, button and mouse events are dropped once delivered, so they reach a single frame.
    // Touches stay in the list and only their changed flag is reset.
    keysDown.clear();
    keysUp.clear();
    buttonsDown.clear();
    buttonsUp.clear();
    mouseDelta = {0, 0};
    touchesChanged = false;
}

Result<GameObject*> CountingTemplate::Build(Scene& scene, GameObject* parent) const {
    ++built;
    return scene.CreateSleepingObject(name, parent);
}

KitWorld::KitWorld()
    : input(engine.AddSystem(std::make_unique<InputFeed>())),
      physics(engine.AddSystem(std::make_unique<PhysicsWorld>())),
      ui(engine.AddSystem(std::make_unique<UiSystem>(engine))) {
    log::SetEchoToStderr(false);
    log::TakeRecent();
}

void KitWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        ++ticks;
        // The target time comes from the total tick count, not from adding 1/60 again and again,
        // so rounding errors do not pile up: tick 60 aims at exactly 1.0 s.
        clock.Advance(ticks / 60.0 - clock.NowSeconds());
        engine.Frame();
    }
}

GameObject& KitWorld::Spawn(const std::string& name, const Vec3& position, GameObject* parent) {
    GameObject& object = *engine.CreateObject(name, parent);
    // Sets the world position, so a child lands at `position` wherever its parent stands.
    object.GetTransform().SetPosition(position);
    return object;
}

GameObject& KitWorld::Box(const std::string& name, const Vec3& position, const Vec3& size, int layer,
                          const std::string& tag) {
    GameObject& object = Spawn(name, position);
    object.layer = layer;
    object.tag = tag;
    object.AddComponent<BoxCollider>()->SetSize(size);
    physics.SyncTransforms();
    return object;
}

WeaponManager& KitWorld::GunHolder(int count, const Vec3& position) {
    GameObject& holder = Spawn("Gun Holder", position);
    holder.tag = "gun";
    holder.AddComponent<SurfaceImpacts>();
    auto* manager = holder.AddComponent<WeaponManager>();
    holder.AddComponent<AmmoReadout>();
    for (int i = 0; i < count; ++i) {
        GameObject& gun = Spawn("Gun " + std::to_string(i), position, &holder);
        gun.AddComponent<Weapon>();
        manager->weapons.emplace_back(&gun);
    }
    return *manager;
}

}  // namespace tusk::test
