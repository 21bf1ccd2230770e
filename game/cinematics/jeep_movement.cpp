// JeepMovement: the forward drive and the ground pieces' removal.
#include "game/cinematics/jeep_movement.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/mission/mission_seam.h"

namespace tusk {

// Advances the object once per frame by speed times frame time, so the pace does not depend on the
// frame rate: at speed 100, a 0.02 s frame moves it 2 units. Contacts arrive separately and are
// handled even while the drive is held.
void JeepMovement::Describe(ComponentTypeBuilder<JeepMovement>& type) {
    type.Field("speed", &JeepMovement::speed);
}

void JeepMovement::Update() {
    if (const MissionSeam* mission = MissionSeam::Current(); mission && !mission->InPlay()) return;
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Forward() * (speed * GetEngine().time.deltaTime));
}

void JeepMovement::OnTriggerEnter(Collider& other) {
    GameObject& piece = other.GetGameObject();
    // The tag is read from the object that holds the collider, so a shape on an untagged child
    // does not count as its parent's piece.
    if (piece.tag == kGroundPieceTag) GetEngine().Destroy(&piece);
}

}  // namespace tusk
