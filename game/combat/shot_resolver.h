// ShotResolver: the game's share of a gun's shots — the target chain, the last-target and wrong-target rules, auto-fire.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class IDamageable;
class Template;
class Weapon;
struct RaycastHit;

// Sits beside the kit's Weapon on each gun object and joins its hooks when created: the kit hands over
// every layer-0 hit its own props did not take, and calls the auto-fire check after each frame's step.
// Damage amounts are fixed (200 body, 201 head), whatever the gun: they tell the target how it was hit.
class ShotResolver : public Component {
public:
    static void Describe(ComponentTypeBuilder<ShotResolver>& type);

    static constexpr float kAutoFireRange = 140;

    const Template* bulletPrefab = nullptr;  // the bullet camera
    Ref<GameObject> bulletTransform;         // where it is spawned; unset: the last-target shot does nothing
    bool isHelicopter = false;               // set at start in the helicopter mode; never cleared

    // One hit of a shot that reached the game (the second cast of a shot counts the same).
    void HitObject(const RaycastHit& hit, Vec3 directionArg, bool isSecondCast);

protected:
    void Awake() override;
    void Start() override;

private:
    void HitHuntingTarget(const RaycastHit& hit, IDamageable& target);
    void HitWrongTarget();
    void LaunchBulletCamera(const Vec3& hitPoint);
    void AutoFire();

    Ref<Weapon> weapon;
};

}  // namespace tusk
