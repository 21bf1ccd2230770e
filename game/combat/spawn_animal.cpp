// SpawnAnimal: the release loop.
#include "game/combat/spawn_animal.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/combat/animal_chase.h"

namespace tusk {

// Releases chasers one by one at a single spawn point until toSpawn is used up. Start launches the
// loop, and each Release copies the current template, gives the copy its target and advances both
// rotations. Those indices are content fields, so a scene can start either rotation partway
// through its list.
void SpawnAnimal::Describe(ComponentTypeBuilder<SpawnAnimal>& type) {
    type.Field("animals", &SpawnAnimal::animals)
        .Field("spawnPos", &SpawnAnimal::spawnPos)
        .Field("toSpawn", &SpawnAnimal::toSpawn)
        .Field("spawnDelay", &SpawnAnimal::spawnDelay)
        .Field("currentIndex", &SpawnAnimal::currentIndex)
        .Field("currentTargetIndex", &SpawnAnimal::currentTargetIndex)
        .Field("targets", &SpawnAnimal::targets);
}

void SpawnAnimal::Start() { StartRoutine(ReleaseLoop()); }

Routine SpawnAnimal::ReleaseLoop() {
    // The first chaser comes out without a delay: with toSpawn 3 and spawnDelay 5, releases fall
    // at about 0, 5 and 10 s.
    while (toSpawn > 0) {
        Release();
        co_await WaitForSeconds{spawnDelay};
    }
}

// The counters move on even when a copy cannot be made, so a bad entry costs one chaser, not the loop.
void SpawnAnimal::Release() {
    const Template* animal = animals.empty() ? nullptr : At(animals, currentIndex);
    GameObject* point = spawnPos.Get();
    if (animal && point) {
        const Transform& at = point->GetTransform();
        GameObject* copy = GetEngine().Instantiate(*animal, at.Position(), at.Rotation());
        AnimalChase* chase = copy ? copy->GetComponent<AnimalChase>() : nullptr;
        if (chase) {
            chase->target = targets.empty() ? Ref<GameObject>{} : At(targets, currentTargetIndex);
        } else if (copy) {
            log::Write("SpawnAnimal: " + animal->Name() + " has no AnimalChase");
        }
    }
    // The two lists rotate independently: from 0 and 0, three animals and two targets pair as 0-0,
    // 1-1, 2-0, 0-1. The empty checks prevent a modulo by zero.
    if (!animals.empty()) currentIndex = (currentIndex + 1) % static_cast<int>(animals.size());
    --toSpawn;
    if (!targets.empty()) currentTargetIndex = (currentTargetIndex + 1) % static_cast<int>(targets.size());
}

}  // namespace tusk
