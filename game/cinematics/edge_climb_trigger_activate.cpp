// EdgeClimbTriggerActivate: the switch-on.
#include "game/cinematics/edge_climb_trigger_activate.h"

#include "engine/content/field_codecs.h"
#include "engine/physics/box_collider.h"

namespace tusk {

// The field registered here names the collider to enable. Each entry looks it up afresh, so an
// unset reference does nothing and a repeat entry just asks for the same state again.
void EdgeClimbTriggerActivate::Describe(ComponentTypeBuilder<EdgeClimbTriggerActivate>& type) {
    type.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider&) {
    if (BoxCollider* trigger = triggerToActivate.Get()) trigger->SetEnabled(true);
}

}  // namespace tusk
