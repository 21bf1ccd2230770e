// CrateTemplate: builds its two objects asleep, as templates do.
#include "tests/engine/core/crate_template.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace tusk {

Result<GameObject*> CrateTemplate::Build(Scene& scene, GameObject* parent) const {
    if (fail) return Error{"the crate's model is missing"};
    // The objects are created asleep so that no Awake runs on a half-built crate. Instantiate
    // wakes them once the build is complete.
    GameObject* crate = scene.CreateSleepingObject("Crate", parent);
    crate->tag = "Crate";
    crate->AddComponent<Recorder>(log, "Crate");
    GameObject* lid = scene.CreateSleepingObject("Lid", crate);
    // The offset is local, so the lid follows the crate's position and rotation.
    lid->GetTransform().SetLocalPosition({0, 1, 0});
    return crate;
}

}  // namespace tusk
