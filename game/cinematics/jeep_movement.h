// JeepMovement: drives its object straight ahead and clears away the ground pieces it runs into.
#pragma once

#include "engine/core/component.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Collider;

// The object carries a trigger volume (a box whose centre the scene may set apart from the body, e.g.
// trailing it, so a piece leaves only once it is behind the ride); every object tagged "Plane Collider"
// whose collision volume enters it is destroyed. Other tags are left alone.
//
// In a mission the ride runs only while the mission clock runs: it waits through the briefing and the
// intro (else a long read of the briefing would drive the jeep off the laid ground), stands during the
// revive countdown and stops once the mission is won or lost. Without a mission it always runs.
class JeepMovement : public Component {
public:
    static void Describe(ComponentTypeBuilder<JeepMovement>& type);

    static constexpr const char* kGroundPieceTag = "Plane Collider";

    float speed = 100;  // metres per game second along the object's forward axis

    void OnTriggerEnter(Collider& other) override;

protected:
    void Update() override;
};

}  // namespace tusk
