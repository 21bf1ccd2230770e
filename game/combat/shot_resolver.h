// ShotResolver: the game's share of a gun's shots — the target chain, the last-target and wrong-target rules, auto-fire.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class Template;
class Weapon;
struct RaycastHit;

// Joins the hooks of every kit Weapon at or below its object when created, so one resolver on the
// player's body serves all of its guns (one on a gun serves that gun): the kit hands over every layer-0 hit
// its own props did not take, and calls the auto-fire check after each frame's step. Damage amounts are
// fixed (200 body, 201 head, 1000 a jeep soldier's head), whatever the gun: they tell the target how it was hit.
//
// A gun's bullet point, where the bullet camera leaves from, is its muzzle (the kit's muzzle-flash point);
// a gun without one makes its last-target shot a miss for the target.
class ShotResolver : public Component {
public:
    static void Describe(ComponentTypeBuilder<ShotResolver>& type);

    static constexpr float kAutoFireRange = 140;

    const Template* bulletPrefab = nullptr;  // the bullet camera
    bool isHelicopter = false;               // set at start in the helicopter mode; never cleared

    // One hit of a shot of `gun` that reached the game (the second cast of a shot counts the same).
    void HitObject(const Weapon& gun, const RaycastHit& hit, Vec3 directionArg, bool isSecondCast);
    static GameObject* BulletTransform(const Weapon& gun);

protected:
    void Awake() override;
    void Start() override;

private:
    void Join(Weapon& gun);
    bool LeftToBulletCamera(const Weapon& gun, const RaycastHit& hit, bool killedByOneHit);
    void HitWrongTarget();
    void LaunchBulletCamera(const Weapon& gun, const RaycastHit& hit);
    void AutoFire(Weapon& gun);
};

}  // namespace tusk
