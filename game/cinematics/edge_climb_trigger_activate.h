// EdgeClimbTriggerActivate: switches another trigger volume on when anything enters its own.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class BoxCollider;
class Collider;

// No tag test; once on, the other volume stays on (nothing here switches it off again).
class EdgeClimbTriggerActivate : public Component {
public:
    static void Describe(ComponentTypeBuilder<EdgeClimbTriggerActivate>& type);

    Ref<BoxCollider> triggerToActivate;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tusk
