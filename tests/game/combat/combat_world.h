// CombatWorld: the hunting mission world with physics, a gun of the game's own and a bullet-camera template.
#pragma once

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "tests/game/support/mission_world.h"

namespace tusk {
class IDamageable;
class ShotResolver;
class Weapon;
struct RaycastHit;
}  // namespace tusk

namespace tusk::test {

// The bullet camera: a small trigger sphere with a BulletNew.
class BulletTemplate final : public Template {
public:
    const std::string& Name() const override { return name; }
    Result<GameObject*> Build(Scene& scene, GameObject* parent) const override;

private:
    std::string name = "Bullet";
};

// Level 1 of a hunting mission whose targets stand 10 units apart along x at the origin, each with a
// body box and a head box one unit above it ("Head", tagged "HeadShot").
class CombatWorld : public MissionWorld {
protected:
    CombatWorld();

    static constexpr float kTargetSpacing = 10;

    void OpenLevel(int targets);
    // A gun beside the level (a Weapon with the game's ShotResolver) whose muzzle, its bullet point, is at `muzzle`.
    ShotResolver& MakeGun(const Vec3& muzzle);
    // Hands the gun a layer-0 hit on `shape` at `point`, as the kit's firing step would.
    void Hit(GameObject& shape, const Vec3& point);

    IDamageable& Target(int index);
    GameObject& Head(int index);
    GameObject* Bullet() { return engine.Find("Bullet"); }
    // Every bullet-camera object, in the order they were spawned.
    std::vector<GameObject*> Bullets();

    BulletTemplate bulletTemplate;
    Weapon* gun = nullptr;
};

}  // namespace tusk::test
