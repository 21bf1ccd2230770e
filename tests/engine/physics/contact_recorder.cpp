// ContactRecorder: a component that writes down the trigger calls its object gets, with the step of each.
#include "tests/engine/physics/contact_recorder.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace tusk::test {

void ContactRecorder::Note(const char* call, Collider& other) {
    log.push_back({call, other.GetGameObject().name, steps});
}

}  // namespace tusk::test
