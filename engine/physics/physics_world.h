// PhysicsWorld: the engine system that steps rigid bodies, reports trigger contacts and answers ray casts.
//
// Add it to the engine before scene objects wake: colliders and bodies join it when they are enabled.
//   engine.AddSystem(std::make_unique<PhysicsWorld>());
//   if (auto hit = engine.GetSystem<PhysicsWorld>()->Raycast(eye, forward, 140)) ...
//
// Each engine fixed step is one simulation step of exactly Time::fixedDeltaTime game seconds:
//   1. static and kinematic colliders take their objects' current poses (objects moved by position);
//   2. the bodies move; dynamic bodies write their poses back to their objects;
//   3. trigger pairs are found from the real shapes (not their bounding boxes) and their enter, stay and
//      exit calls are delivered, after the step, in a stable order.
// Ray casts see the poses of the last step; SyncTransforms brings in objects moved since.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace tusk {

class Collider;
class GameObject;
class Rigidbody;
enum class ForceMode;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    Vec3 Gravity() const;
    void SetGravity(const Vec3& metresPerSecondSquared);

    // The nearest hit along `direction` (need not be unit length) within `maxDistance` metres, on layers
    // in `layerMask`. A ray starting inside a box, sphere or capsule does not hit it; terrain is hit from above.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = DefaultRaycastLayers, bool hitTriggers = true) const;
    // Every collider the ray hits (its nearest point each), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = DefaultRaycastLayers, bool hitTriggers = true) const;

    // Places static and kinematic colliders at their objects' current poses now, instead of at the next step.
    void SyncTransforms();

    void FixedStep(Engine& engine, float stepSeconds) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void AddCollider(Collider& collider);
    // Ends the collider's trigger pairs with exits, delivered before this returns.
    void RemoveCollider(Collider& collider);
    // After a change of shape, centre or trigger flag; its trigger pairs carry on.
    void RebuildCollider(Collider& collider);

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);
    // The colliders of `object` and below pick their bodies anew.
    void RebuildBodiesOf(GameObject& object);
    Vec3 BodyVelocity(const Rigidbody& body) const;
    Vec3 BodyAngularVelocity(const Rigidbody& body) const;
    void SetBodyVelocity(Rigidbody& body, const Vec3& velocity);
    void PushBody(Rigidbody& body, const Vec3& force, const Vec3* worldPoint, ForceMode mode);

    std::unique_ptr<Impl> impl;
};

}  // namespace tusk
