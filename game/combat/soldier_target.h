// SoldierTarget: what the jeep and helicopter soldiers share — health with its bar, the parts found at creation, the fall.
#pragma once

#include "engine/audio/audio_clip_name.h"
#include "engine/content/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

class Animator;
class AnimWithoutAnimator;
class AudioSource;
class BoxCollider;
class Slider;

// Sits on the soldier's root object (tagged "Flesh", layer 0) beside its body shape; its head shape is
// a child tagged "HeadShot". Each mode's soldier says what its death does.
class SoldierTarget : public Component {
public:
    float TotalHealth = 100;   // never below 0
    AudioClipName DeathSound;  // optional, played 1 s after death
    // Found on this object at creation; each may be absent.
    Ref<Animator> EnemyAnimator;
    Ref<BoxCollider> EnemyCollider;
    bool IsDead = false;
    Ref<AnimWithoutAnimator> AnimWithout;
    Ref<AudioSource> AudioS;
    Ref<Slider> slider;   // the health bar, set in the scene
    float damageGet = 0;  // the last amount taken: it decides which kind of kill the death counts

    // A dead soldier keeps taking hits on its head shape: the bar is set again, nothing else happens.
    void ApplyDamage(float damageAmt);
    virtual void Die() = 0;

protected:
    template <class Soldier>
    static void DescribeFields(ComponentTypeBuilder<Soldier>& type) {
        type.template Field<float>("TotalHealth", &Soldier::TotalHealth)
            .template Field<AudioClipName>("DeathSound", &Soldier::DeathSound)
            .template Field<Ref<Slider>>("slider", &Soldier::slider);
    }

    void Awake() override;
    // The death clip (the animator's "Fall", else clip 1), the body shape off and the soldier dead.
    void Fall();
};

}  // namespace tusk
