// IDamageableHelicopter: a helicopter-mode soldier's health bar, its death, the kill count and the removal of its body.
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

// Sits on the soldier's root (tagged "Flesh", layer 0) beside its body box, its AnimalChase and its
// navigation agent. The level's tally drops at the moment of death; the body lies 3 s of game time and
// is then destroyed, and that removal is when the mission checks for a win.
class IDamageableHelicopter : public Component {
public:
    static void Describe(ComponentTypeBuilder<IDamageableHelicopter>& type);

    float TotalHealth = 100;   // never below 0
    AudioClipName DeathSound;  // optional, played 1 s after death
    // Found on this object at creation; the animator may be absent.
    Ref<Animator> EnemyAnimator;
    Ref<BoxCollider> EnemyCollider;
    bool IsDead = false;
    Ref<AnimWithoutAnimator> AnimWithout;
    Ref<AudioSource> AudioS;
    Ref<Slider> slider;    // the soldier's health bar
    float damageGet = 0;  // the last amount taken: it decides which kind of kill the death counts

    void ApplyDamage(float damageAmt);
    void Die();

protected:
    void Awake() override;

private:
    void StopChasing();
    Routine RemoveBody();
};

}  // namespace tusk
