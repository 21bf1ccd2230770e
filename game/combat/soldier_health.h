// SoldierHealth: the helicopter gunner's health and its bar; at zero the mission fails with "Soldier Died".
#pragma once

#include "engine/audio/audio_clip_name.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class AudioSource;
class Slider;

// One per helicopter scene. The hazard zones take health from it; the helicopter controller's revive
// gives it all back. The failure reaches the mission through its seam, which writes the reason and
// fails only while the clock runs.
class SoldierHealth : public Component {
public:
    static void Describe(ComponentTypeBuilder<SoldierHealth>& type);

    static constexpr float kFullHealth = 100;

    static Ref<SoldierHealth> Instance;

    float totalHealth = kFullHealth;  // never below 0 after a hit
    Ref<Slider> slider;               // the health bar
    bool isDead = false;              // from reaching 0 until the next Revive
    Ref<AudioSource> audio;           // plays the hurt sound
    AudioClipName a1;                 // the hurt sound

    void ApplyDamage(float damage);
    // Full health again, whatever the health started from; the soldier can die again.
    void Revive();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowOnBar(float maximum) const;
};

}  // namespace tusk
