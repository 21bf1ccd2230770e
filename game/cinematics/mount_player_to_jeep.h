// MountPlayerToJeep: keeps the player on a mount point of a moving vehicle, easing the follow over a few frames.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;

// Runs in LateUpdate, after every Update has moved the vehicle, so the player follows this frame's mount
// point rather than last frame's. Each frame the player closes a share of the gap of
// clamp(20 x game-time frame duration, 0, 1): 40 % at 50 frames a second, all of it at 20 or fewer, none
// while the game stands still. Only the position follows; the player's look stays the player's. With the
// player or the mount point absent, nothing moves.
class MountPlayerToJeep : public Component {
public:
    static void Describe(ComponentTypeBuilder<MountPlayerToJeep>& type);

    Ref<GameObject> player;
    Ref<GameObject> mountPoint;

protected:
    void LateUpdate() override;
};

}  // namespace tusk
