// HuntingBot: plays a hunting mission by itself — turns the player's aim and pulls the trigger.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class Transform;
class WeaponManager;

// For headless play-throughs, in the hunting and the jeep mode alike. While the mission clock runs it points the gun holder's aim camera at its
// target and fires through the manager, as the fire button does, so every hit takes the player's road.
// Modes: "hunt" shoots the nearest live target (its head shape with headShots), "miss" shoots into the
// sky, "wrong" shoots a protected animal, "empty" shoots into the sky until the gun holds no round.
// In the helicopter mode "heli" only keeps the aim on the nearest live soldier and leaves the firing to
// the door gun's auto-fire; "lose" does nothing at all, so the soldiers reach the hazard zones.
// At an animal it holds fire, as a careful player would, until the shape it aims at (head or body) is
// the first thing in the line of fire.
// At the last live target it also waits until the level's census counts that one as the last (bodies
// shot before it are removed 3 s after death), so the mission ends on the bullet camera.
class HuntingBot : public Component {
public:
    static void Describe(ComponentTypeBuilder<HuntingBot>& type);

    std::string mode = "hunt";
    bool headShots = false;

    int ShotsFired() const { return shotsFired; }

protected:
    void Update() override;

private:
    // Where to shoot and, at an animal, the collision shape's object aimed at (the sky has none).
    struct Aim {
        Vec3 point{0};
        const GameObject* shape = nullptr;
    };

    std::optional<Aim> ChooseAim(const Vec3& eye) const;
    std::optional<Aim> NearestLiveTarget(const Vec3& eye) const;
    std::optional<Aim> ProtectedAnimal() const;
    bool WantsToFire(const WeaponManager& manager) const;
    bool LineIsClear(const Transform& aim, const Aim& choice, float range) const;
    bool WaitsForTheCensus() const;
    static bool IsLive(const GameObject& target);

    int shotsFired = 0;
};

}  // namespace tusk
