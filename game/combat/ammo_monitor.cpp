// AmmoMonitor: the empty-gun failure.
#include "game/combat/ammo_monitor.h"

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/store/progress_store.h"
#include "game/mission/game_manager.h"
#include "game/progress/progress_keys.h"
#include "kit/weapons/ammo_readout.h"

namespace tusk {

void AmmoMonitor::Describe(ComponentTypeBuilder<AmmoMonitor>&) {}

void AmmoMonitor::Awake() {
    readout = GetGameObject().GetComponentInChildren<AmmoReadout>(true);
    AmmoReadout* counts = readout.Get();
    if (!counts) return;
    Ref<AmmoMonitor> self(this);
    counts->onRefreshed.AddListener([self] {
        if (AmmoMonitor* monitor = self.Get()) monitor->CheckAmmo();
    });
}

void AmmoMonitor::CheckAmmo() {
    const AmmoReadout* counts = readout.Get();
    if (!counts || counts->magazineCount != 0 || counts->reserveCount != 0) return;
    // Only a live hunting mission fails here; a controller of an unloaded scene reads as absent.
    GameManager* mission = GameManager::instance.Get();
    if (!mission) return;
    // Each store write is a committed transaction: an empty gun asks every frame, the reason changes once.
    ProgressStore& store = GameProgress(GetEngine());
    if (store.GetString(progress_key::kFailReason) != fail_reason::kNoAmmoLeft)
        store.SetString(progress_key::kFailReason, fail_reason::kNoAmmoLeft);
    mission->Fail();
}

}  // namespace tusk
