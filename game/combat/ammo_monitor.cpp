// AmmoMonitor: the empty-gun failure.
#include "game/combat/ammo_monitor.h"

#include "engine/content/component_registry.h"
#include "engine/core/game_object.h"
#include "game/mission/mission_seam.h"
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
    // Only a live mission hears of it; a controller of an unloaded scene reads as absent.
    MissionSeam* mission = MissionSeam::Current();
    if (!counts || !mission) return;
    mission->ReportAmmo(counts->magazineCount, counts->reserveCount);
    if (counts->magazineCount == 0 && counts->reserveCount == 0) mission->ReportFailure(fail_reason::kNoAmmoLeft);
}

}  // namespace tusk
