// SoldierHealth: damage, death and revive.
#include "game/combat/soldier_health.h"

#include "engine/audio/audio_clip_name_codec.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/ui/slider.h"
#include "game/mission/mission_seam.h"
#include "game/progress/progress_keys.h"

namespace tusk {

// Keeps the gunner's health, mirrors it on an optional bar and reports a mission failure when it
// runs out. Awake publishes the component through Instance, Start fits the bar to the starting
// health, and after that ApplyDamage and Revive keep both in step.
Ref<SoldierHealth> SoldierHealth::Instance;

void SoldierHealth::Describe(ComponentTypeBuilder<SoldierHealth>& type) {
    type.Field("totalHealth", &SoldierHealth::totalHealth)
        .Field("slider", &SoldierHealth::slider)
        .Field("audio", &SoldierHealth::audio)
        .Field("a1", &SoldierHealth::a1);
}

void SoldierHealth::Awake() { Instance = this; }

// The bar's maximum is the scene's starting health, but Revive resets it to 100: a start of 50
// shows 50 of 50, and 100 of 100 after a revive.
void SoldierHealth::Start() { ShowOnBar(totalHealth); }

void SoldierHealth::ShowOnBar(float maximum) const {
    if (Slider* bar = slider.Get()) {
        bar->maxValue = maximum;
        bar->SetValue(totalHealth);
    }
}

// Hurt sounds never overlap: a new one waits until the last has played out.
void SoldierHealth::ApplyDamage(float damage) {
    totalHealth -= damage;
    if (AudioSource* source = audio.Get(); source && !source->IsPlaying() && !a1.IsEmpty()) source->PlayOneShot(a1);
    if (totalHealth < 0) totalHealth = 0;
    if (Slider* bar = slider.Get()) bar->SetValue(totalHealth);
    // Hits after death still play the sound, but isDead lets the failure be reported once per
    // life.
    if (isDead || totalHealth > 0) return;
    isDead = true;
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportFailure(fail_reason::kSoldierDied);
}

void SoldierHealth::Revive() {
    totalHealth = kFullHealth;
    ShowOnBar(kFullHealth);
    isDead = false;
}

}  // namespace tusk
