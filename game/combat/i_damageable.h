// IDamageable: a hunting target's health, its death, the kill count by hit kind and the removal of its body.
#pragma once

#include "engine/audio/audio_clip_name.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Animator;
class AnimWithoutAnimator;
class AudioSource;
class BoxCollider;
class WaypointPathMover;

// Sits on the target's root object (tagged "Flesh", layer 0) beside its body shape. A dead body stays
// tagged and active for 3 s of game time, so the level's census still counts it until it is removed.
class IDamageable : public Component {
public:
    static void Describe(ComponentTypeBuilder<IDamageable>& type);

    float TotalHealth = 100;  // may go below 0
    AudioClipName DeathSound;  // optional, played 1 s after death
    // Found on this object at creation; each may be absent.
    Ref<Animator> EnemyAnimator;
    Ref<BoxCollider> EnemyCollider;
    Ref<WaypointPathMover> MyMove;
    bool IsDead = false;
    Ref<AnimWithoutAnimator> AnimWithout;
    Ref<AudioSource> AudioS;
    float damageGet = 0;  // the last amount taken: it decides which kind of kill the death counts

    void ApplyDamage(float damageAmt);
    void Die();

protected:
    void Awake() override;

private:
    Routine RemoveBody();
};

}  // namespace tusk
