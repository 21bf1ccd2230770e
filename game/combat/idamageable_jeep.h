// IdamageableJeep: a jeep-mode soldier's health and health bar, its death, the kill count by hit kind and its body's removal.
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
class Slider;

// Sits on the soldier's root object (tagged "Flesh", layer 0) beside its body shape; its head shape is
// a child tagged "HeadShot". Unlike a hunting target it tells the mission of its death at once, so the
// jeep level lowers its counted tally and lets the next soldier out; the body still lies 3 s of game time.
class IdamageableJeep : public Component {
public:
    static void Describe(ComponentTypeBuilder<IdamageableJeep>& type);

    float TotalHealth = 100;  // never below 0
    AudioClipName DeathSound;  // optional, played 1 s after death
    // Found on this object at creation; each may be absent.
    Ref<Animator> EnemyAnimator;
    Ref<BoxCollider> EnemyCollider;
    bool IsDead = false;
    Ref<AnimWithoutAnimator> AnimWithout;
    Ref<AudioSource> AudioS;
    Ref<Slider> slider;    // the health bar, set in the scene
    float damageGet = 0;  // the last amount taken: 200 counts a body shot, 1000 a head shot

    void ApplyDamage(float damageAmt);
    void Die();

protected:
    void Awake() override;

private:
    Routine RemoveBody();
};

}  // namespace tusk
