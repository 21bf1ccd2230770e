// ShootToFail: marks an animal that must not be shot; hitting it fails the hunt.
#pragma once

#include "engine/core/component.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Sits on the object that carries the protected animal's collision shape (layer 0, not tagged "Flesh",
// so the level's census never counts it). It has no fields and does nothing itself: the shot code asks for it.
class ShootToFail : public Component {
public:
    static void Describe(ComponentTypeBuilder<ShootToFail>& type);
};

}  // namespace tusk
