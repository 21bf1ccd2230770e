// BulletNew: the bullet camera — slows the game to a crawl, flies to the last target in real time and hits it there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Collider;
class GameObject;
enum class KillKind;

// Spawned only by the shot code (ShotResolver) for the killing shot on a level's last target; its
// template carries a trigger shape and the visuals. From the moment it exists the game runs at 0.001
// and physics steps shrink with it, so contacts still come 50 times per real second; the flight itself
// uses real time. It deals the hit's damage on contact and counts the shot once more on the mission,
// on top of what the target's own death counts. Removing it, for whatever reason, restores speed 1
// (another bullet still flying takes the crawl back in its next frame).
class BulletNew : public Component {
public:
    static void Describe(ComponentTypeBuilder<BulletNew>& type);

    static constexpr float kSlowMotionScale = 0.001f;
    static constexpr float kNormalFixedStep = 0.02f;  // game seconds
    static constexpr float kSlowSpeed = 1;            // units per real second
    static constexpr float kFastSpeed = 50;
    static constexpr double kSlowFlightSeconds = 3;   // real seconds
    static constexpr double kFastFlightSeconds = 2.5;

    Vec3 targetPosition{0};  // the hit point; written right after spawning
    // The shape the shot hit, written with it: the other shapes of its target are flown through.
    Ref<GameObject> aimedShape;
    float speed = kSlowSpeed;

    // Normal game speed and physics step; for content (nothing in the game calls it).
    void ResetTimeScale();

    void OnTriggerEnter(Collider& other) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HoldSlowMotion();
    Routine SpeedRoutine();
    void Hit(GameObject& shape, KillKind kind);
    void Remove();
};

}  // namespace tusk
