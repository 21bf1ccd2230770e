// BodyShotScript: the indicator's short life.
#include "game/combat/body_shot_script.h"

#include "engine/content/component_registry.h"
#include "engine/core/game_object.h"

namespace tusk {

// Each enabling starts a routine that waits 0.9 game seconds and then deactivates the panel, which
// leaves it ready for the next showing to start a new wait.
void BodyShotScript::Describe(ComponentTypeBuilder<BodyShotScript>&) {}

void BodyShotScript::OnEnable() { StartRoutine(HideLater()); }

Routine BodyShotScript::HideLater() {
    co_await WaitForSeconds{kShownSeconds};
    GetGameObject().SetActive(false);
}

}  // namespace tusk
