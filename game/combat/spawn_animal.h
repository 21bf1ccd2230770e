// SpawnAnimal: releases a fixed number of chasers from one spawn point, one at a time, each sent to the next goal.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class Template;

// Templates and goals are taken in turn, each list cycling on its own. The first chaser comes at once,
// the next after `spawnDelay` game seconds, and so on until `toSpawn` are out; released chasers are never
// replaced. Copies belong to the scene, not to the spawner: a spawner hidden with its level stops
// releasing but leaves its chasers running.
class SpawnAnimal : public Component {
public:
    static void Describe(ComponentTypeBuilder<SpawnAnimal>& type);

    std::vector<const Template*> animals;  // each carries an AnimalChase and a NavMeshAgent
    Ref<GameObject> spawnPos;              // position and rotation of every release
    int toSpawn = 10;                      // chasers still to release
    float spawnDelay = 2;                  // game seconds between two releases
    int currentIndex = 0;                  // next template
    int currentTargetIndex = 0;            // next goal
    std::vector<Ref<GameObject>> targets;  // goal points

protected:
    void Start() override;

private:
    Routine ReleaseLoop();
    void Release();
};

}  // namespace tusk
