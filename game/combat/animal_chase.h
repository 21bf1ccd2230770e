// AnimalChase: walks a chaser over the navigation mesh to its goal point and plays its arrival clip there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class NavMeshAgent;

// The goal is asked for every frame, so a goal that moves is followed. Arrival (the rest of the path
// within the agent's stopping distance, and the agent halted) plays clip 2 of the object's
// AnimWithoutAnimator once; leaving the goal again re-arms it. Without a goal nothing happens.
class AnimalChase : public Component {
public:
    static void Describe(ComponentTypeBuilder<AnimalChase>& type);

    static constexpr int kArrivalClip = 2;

    Ref<GameObject> target;  // the goal point, set by SpawnAnimal or in the scene
    Ref<NavMeshAgent> agent;  // on this object, found at start
    bool hasReachedDestination = false;

protected:
    void Start() override;
    void Update() override;

private:
    bool Arrived(const NavMeshAgent& walker) const;
};

}  // namespace tusk
