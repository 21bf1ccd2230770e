// AmmoMonitor: fails the hunt once the current gun and its reserve are both empty.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class AmmoReadout;

// Watches the kit's AmmoReadout at or below its object (on the player's body: the gun holder's) and runs
// after the read-out's refresh each frame, on the counts it copied. It keeps no state: the
// mission's clock latch turns the repeated Fail calls of an empty gun into one failure sequence.
class AmmoMonitor : public Component {
public:
    static void Describe(ComponentTypeBuilder<AmmoMonitor>& type);

    void CheckAmmo();

protected:
    void Awake() override;

private:
    Ref<AmmoReadout> readout;
};

}  // namespace tusk
